// Windows made at first use and kept until the program ends (closing only hides them): the
// one kept is found again instead of making another.
#pragma once
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace qorui {

// The kept top-level window of class T (and, when name is given, of that object name).
template <class T>
T* FindKept(const QString& name = {}) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (name.isEmpty() || w->objectName() == name)
      if (auto* t = qobject_cast<T*>(w)) return t;
  return nullptr;
}

// Keeps a window made without a parent until the program ends, then deletes it.
template <class T>
T* KeepUntilExit(T* w) {
  QPointer<T> kept = w;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [kept] { delete kept.data(); });
  return w;
}

}  // namespace qorui
