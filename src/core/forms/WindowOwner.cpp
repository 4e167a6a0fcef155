#include "WindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qorui {

namespace {

// Windows the window manager stacks on their own; popups, tool tips and the like have owners by type.
bool IsOwnable(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

class TWindowOwners : public QObject {
 public:
  using QObject::QObject;

 protected:
  // The show event comes before the native window is mapped: the owner set here is the one the
  // window manager sees.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && !w->parentWidget() && !qobject_cast<QMainWindow*>(w) && IsOwnable(w)) {
        const QWindow* handle = w->windowHandle();
        if (!handle || !handle->transientParent()) SetOwner(w, ImpliedOwner(w));
      }
    }
    return false;
  }
};

}  // namespace

void SetOwner(QWidget* w, QWidget* owner) {
  if (!w || !owner || !w->isWindow() || w->parentWidget()) return;
  QWidget* top = owner->window();
  if (top == w || !top->windowHandle()) return;
  w->winId();  // the native window, so that it has a handle to own
  if (QWindow* handle = w->windowHandle()) handle->setTransientParent(top->windowHandle());
}

void ShowOwned(QWidget* w, QWidget* owner) {
  SetOwner(w, owner);
  w->show();
  w->raise();
  w->activateWindow();
}

QWidget* ImpliedOwner(const QWidget* w) {
  // Not the progress window or another tool window: they come and go while their owner stays.
  auto usable = [w](QWidget* c) {
    c = c ? c->window() : nullptr;
    return c && c != w && c->isVisible() && c->windowType() != Qt::Tool ? c : nullptr;
  };
  if (QWidget* active = usable(QApplication::activeWindow())) return active;
  if (QWidget* modal = usable(QApplication::activeModalWidget())) return modal;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(top) && usable(top)) return top;
  return nullptr;
}

void InstallWindowOwners() {
  static QPointer<TWindowOwners> owners;
  if (owners) return;
  owners = new TWindowOwners(qApp);
  qApp->installEventFilter(owners);
}

}  // namespace qorui
