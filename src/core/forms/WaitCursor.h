// TWaitCursor: the wait cursor for the lifetime of the object, the normal cursor again after
// it however the scope is left.
#pragma once
#include <QApplication>

namespace qorui {
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};
}  // namespace qorui
