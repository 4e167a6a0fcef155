/*
 * Hands a text to a top-level window of this program, found by its title and by having the
 * receiving slot, so the sender needs no knowledge of the window's class.
 */
#include "RangeMessage.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace qorui {

namespace {

constexpr const char* ReceiverSlot = "ReceiveRangeMessage(QString)";

bool Receives(const QWidget* w, const QString& caption) {
  return w->windowTitle() == caption && w->metaObject()->indexOfMethod(ReceiverSlot) >= 0;
}

}  // namespace

bool SendRangeMessage(const std::string& caption, const std::string& text) {
  const QString title = QString::fromStdString(caption);
  QWidget* target = nullptr;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    if (!Receives(w, title)) continue;
    // A visible match wins at once; otherwise the first hidden one is kept.
    if (w->isVisible()) {
      target = w;
      break;
    }
    if (!target) target = w;
  }
  if (!target) return false;
  // The direct connection runs the slot before this returns.
  return QMetaObject::invokeMethod(target, "ReceiveRangeMessage", Qt::DirectConnection,
                                   Q_ARG(QString, QString::fromStdString(text)));
}

}  // namespace qorui
