// TCommandBar: the menus, the tool bar and the three popup menus of the main window, built from
// the command table. Every place is a QAction named as in the table; handlers are bound per
// command and receive the place's tag and hint.
#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "unt_CommandTable.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

class TCommandBar : public QObject {
  Q_OBJECT
 public:
  using THandler = std::function<void(const TCommandDef& place)>;

  // Builds onto the window's menu bar and a new tool bar "ToolBar1"; the bar is the window's child.
  explicit TCommandBar(QMainWindow* window);

  // The action of a place by its name; null when the table has none.
  QAction* Action(const QString& name) const;
  // Every place of a command.
  QList<QAction*> Places(const std::string& command) const;
  // A menu by its path: "投注结果(&R)" or a popup's sub-menu "投注结果缩水" (with its area).
  QMenu* Menu(TCmdArea area, const QString& path) const;
  QMenu* Popup(TCmdArea area) const;
  QToolBar* ToolBar() const { return FToolBar; }

  // Runs handler when a place of the command is triggered.
  void Bind(const std::string& command, THandler handler);
  bool IsBound(const std::string& command) const { return FHandlers.count(command) != 0; }
  // Enables or disables every place of a command.
  void SetEnabled(const std::string& command, bool on);

 private:
  QMenu* EnsureMenu(TCmdArea area, const QString& path);
  void Trigger(const TCommandDef& place);

  QMainWindow* FWindow;
  QToolBar* FToolBar;
  std::map<TCmdArea, QMenu*> FPopups;
  QHash<QString, QMenu*> FMenus;  // area number + "|" + path
  QHash<QString, QAction*> FActions;
  std::map<std::string, QList<QAction*>> FPlaces;
  std::map<std::string, THandler> FHandlers;
};
