/*
 * Builds the main window's menus, tool bar and popup menus from the rows of the command table,
 * then routes triggered actions to handlers by command name. The constructor prepares the popups
 * and main menus first, because the rows are hung into them. Each row becomes a new action, a
 * separator, a sub-menu's own action, or an action the window already had. Handlers are looked up
 * only when an action fires, so Bind may be called long after construction. A command can sit in
 * several places, and FPlaces ties these together so that SetEnabled reaches them all.
 */
#include "CommandBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "GuardedRun.h"

namespace {
// The area number is part of the key because the same path can occur in two areas and must then
// give two separate menus.
QString Key(TCmdArea area, const QString& path) {
  return QString::number(static_cast<int>(area)) + "|" + path;
}
}  // namespace

TCommandBar::TCommandBar(QMainWindow* window, const std::map<TCmdArea, QMenu*>& popups, const QList<QAction*>& own)
    : QObject(window), FWindow(window) {
  // Actions passed in by the caller win over the window's direct children. An action held deeper
  // in the window is not found here and has to come in through own. Table names need to be unique:
  // a second row with the same name would find the action just made for the first.
  auto ownAction = [window, &own](const char* name) -> QAction* {
    for (QAction* a : own)
      if (a && a->objectName() == name) return a;
    return window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
  };
  setObjectName("CommandBar");
  FToolBar = window->addToolBar("ToolBar1");
  FToolBar->setObjectName("ToolBar1");
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const std::pair<TCmdArea, const char*> names[] = {
      {TCmdArea::ChipMenu, "pmnChip"}, {TCmdArea::FilterMenu, "pmnFilter"}, {TCmdArea::ResultMenu, "pmnResult"}};
  for (const auto& [area, name] : names) {
    auto given = popups.find(area);
    // A popup handed in by the window is filled in place and keeps its object name if it has one.
    // A missing or null entry gets a new menu.
    QMenu* menu = given != popups.end() && given->second ? given->second : new QMenu(PopupCaption, window);
    if (menu->objectName().isEmpty()) menu->setObjectName(name);
    FPopups[area] = menu;
  }
  // Creating the main menus before any row is read fixes their order on the menu bar, whatever
  // order the rows come in.
  for (const std::string& caption : MainMenus()) EnsureMenu(TCmdArea::MainMenu, QString::fromStdString(caption));

  for (const TCommandDef& def : CommandTable()) {
    const QString caption = QString::fromUtf8(def.Caption);
    // The buttons beside the issue list belong to the window, which takes their actions by name.
    QWidget* owner = def.Area == TCmdArea::IssueBar  ? nullptr
                     : def.Area == TCmdArea::ToolBar ? static_cast<QWidget*>(FToolBar)
                                                     : EnsureMenu(def.Area, def.Menu);
    QAction* action = nullptr;
    // Rows without a caption and separators outside the tool bar use owner as a menu, so they must
    // belong to an area that has one. Neither kind enters FPlaces, so SetEnabled does not reach
    // them.
    if (caption.isEmpty()) {
      // The sub-menu itself (filled by its own issue).
      action = static_cast<QMenu*>(owner)->menuAction();
    } else if (caption == "-") {
      action = def.Area == TCmdArea::ToolBar ? FToolBar->addSeparator() : static_cast<QMenu*>(owner)->addSeparator();
    } else if (QAction* mine = ownAction(def.Name)) {
      // The window's own action, with its handler and its state.
      action = mine;
      if (*def.Shortcut && mine->shortcut().isEmpty()) mine->setShortcut(QKeySequence(QString::fromUtf8(def.Shortcut)));
      mine->setProperty("Tag", def.Tag);
      if (owner) owner->addAction(mine);
      FPlaces[def.Command].push_back(mine);
      // Keeps the first own action of a command; emplace ignores later ones. Trigger falls back on
      // it when no handler is bound.
      FOwn.emplace(def.Command, mine);
      mine->setVisible(!def.Hidden);
      FActions.insert(def.Name, mine);
      // Skips the common ending below, which would set the enabled state from the table and
      // overwrite the one the window chose.
      continue;
    } else {
      action = new QAction(caption, window);
      if (*def.Shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(def.Shortcut)));
      if (*def.Hint) action->setToolTip(QString::fromUtf8(def.Hint));
      action->setProperty("Tag", def.Tag);
      if (owner) owner->addAction(action);
      // The lambda holds a reference to the table row, not a copy, so the rows must live as long
      // as the bar.
      connect(action, &QAction::triggered, this, [this, &def] { Trigger(def); });
      FPlaces[def.Command].push_back(action);
    }
    action->setObjectName(def.Name);
    action->setEnabled(def.State != TCmdState::Later);
    action->setVisible(!def.Hidden);
    FActions.insert(def.Name, action);
  }
}

// Returns the menu for a path and creates the missing levels on the way. For "A/B" the title is
// "B" and the parent comes from a recursive call with "A"; a path without a slash hangs directly
// under the menu bar or the area's popup. An empty path means the popup itself, and at() throws
// for an area that has none.
QMenu* TCommandBar::EnsureMenu(TCmdArea area, const QString& path) {
  if (path.isEmpty()) return FPopups.at(area);
  if (QMenu* m = FMenus.value(Key(area, path))) return m;
  const int slash = path.lastIndexOf('/');
  const QString title = path.mid(slash + 1);
  QMenu* menu = nullptr;
  if (slash < 0 && area == TCmdArea::MainMenu) {
    menu = FWindow->menuBar()->addMenu(title);
  } else {
    QMenu* parent = slash < 0 ? FPopups.at(area) : EnsureMenu(area, path.left(slash));
    menu = parent->addMenu(title);
  }
  menu->setObjectName("mnu" + title);
  FMenus.insert(Key(area, path), menu);
  return menu;
}

QAction* TCommandBar::Action(const QString& name) const {
  return FActions.value(name);
}

QList<QAction*> TCommandBar::Places(const std::string& command) const {
  auto it = FPlaces.find(command);
  return it == FPlaces.end() ? QList<QAction*>{} : it->second;
}

// Knows only menus that have a path; the popups themselves come from Popup. Unlike EnsureMenu it
// creates nothing and gives null for an unknown path.
QMenu* TCommandBar::Menu(TCmdArea area, const QString& path) const {
  return FMenus.value(Key(area, path));
}

QMenu* TCommandBar::Popup(TCmdArea area) const {
  auto it = FPopups.find(area);
  return it == FPopups.end() ? nullptr : it->second;
}

// A second Bind for the same command replaces the first handler.
void TCommandBar::Bind(const std::string& command, THandler handler) {
  FHandlers[command] = std::move(handler);
}

void TCommandBar::SetEnabled(const std::string& command, bool on) {
  for (QAction* a : Places(command)) a->setEnabled(on);
}

// A bound handler comes first and gets the row that was triggered, so it can tell places of one
// command apart. Without one, the window's own action is fired. With neither, nothing happens.
void TCommandBar::Trigger(const TCommandDef& place) {
  auto it = FHandlers.find(place.Command);
  if (it != FHandlers.end() && it->second) {
    qorui::RunGuarded([&] { it->second(place); });
    return;
  }
  auto own = FOwn.find(place.Command);
  if (own != FOwn.end()) own->second->trigger();
}
