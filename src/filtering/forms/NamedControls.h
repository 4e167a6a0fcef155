// Finding the numbered controls of a frame by their names (edtChip1, cbxChip2, ...).
#pragma once
#include <QObject>
#include <QString>
#include <vector>

namespace qorui {
// The children of type T named prefix + number (from 1), at index number - 1; gaps stay null.
template <typename T>
void BindByName(QObject* parent, const QString& prefix, std::vector<T*>& list) {
  list.clear();
  for (T* w : parent->findChildren<T*>()) {
    const QString name = w->objectName();
    if (!name.startsWith(prefix)) continue;
    bool ok = false;
    const int n = name.mid(prefix.size()).toInt(&ok);
    if (!ok || n < 1) continue;
    if (list.size() < static_cast<std::size_t>(n)) list.resize(static_cast<std::size_t>(n), nullptr);
    list[n - 1] = w;
  }
}
}  // namespace qorui
