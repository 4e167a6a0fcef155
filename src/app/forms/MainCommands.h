// The command table installed on the main window: its menus, tool bar and the panels' menus
// built from the table, the window's own actions in their places, and the result commands
// bound to its result list, bet-entry frame, generator, undo list and data module.
#pragma once

class TfrmMainBase;
class TResultCommandsUi;
class TCommandBar;

// Called once by the window while it builds its commands; the objects live as its children.
TResultCommandsUi* InstallMainCommands(TfrmMainBase& window);
// The command bar of a window that installed it; null otherwise.
TCommandBar* MainCommandBar(TfrmMainBase& window);
