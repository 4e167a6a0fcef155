// Acting on a modal window from a window test: the action runs once the window of type T is
// the active modal widget, that is, inside its exec().
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

template <class T>
void WhenModal(std::function<void(T&)> act) {
  QTimer::singleShot(0, [act] {
    auto* f = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    act(*f);
  });
}
