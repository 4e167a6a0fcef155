// Owners of windows: every window the program opens is kept in front of the window that opened
// it. A window with a Qt parent has its owner already; one made without (the reused assistant,
// statistics and validation windows, dialogs made in logic that knows no window) gets its
// owner's window as its transient parent, which is what window managers keep it above.
#pragma once

class QWidget;

namespace qorui {
// Makes owner's window the transient parent of the top-level window w (nothing for a window
// with a Qt parent, or without an owner).
void SetOwner(QWidget* w, QWidget* owner);
// SetOwner, then shows the window, raises and activates it: a window shown again comes to the
// front of its owner.
void ShowOwned(QWidget* w, QWidget* owner);
// The window a top-level window being shown belongs to when nobody named one: the active
// window, else the active modal one, else the visible main window; nullptr for none.
QWidget* ImpliedOwner(const QWidget* w);
// From now on every top-level window shown without a parent or transient parent (main windows
// aside) is owned by ImpliedOwner.
void InstallWindowOwners();
}  // namespace qorui
