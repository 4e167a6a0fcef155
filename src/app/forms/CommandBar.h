// TCommandBar: the menus, the tool bar and the three popup menus of the main window, built from
// the command table. Every place is a QAction named as in the table; handlers are bound per
// command and receive the place's tag and hint.
//
// A window that already made an action of a place's name (with its own handler) keeps it: the
// bar puts that action in its place, and the command's other places trigger it.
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
  // popups: menus of the window to fill instead of new ones (the panels' "操作列表"); own: the
  // window's actions held by its helpers (its direct children are found by name anyway).
  explicit TCommandBar(QMainWindow* window, const std::map<TCmdArea, QMenu*>& popups = {},
                       const QList<QAction*>& own = {});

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
  std::map<std::string, QAction*> FOwn;  // actions the window made, by command
};
