// Running a kind's Setup with an action on the dialog it opens.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "unt_Filter_Base.h"

namespace kinddlg {

// While the next modal dialog is up, act gets it; answers whether it was a TDialog.
template <class TDialog>
std::shared_ptr<bool> WhenDialog(const std::function<void(TDialog&)>& act) {
  auto seen = std::make_shared<bool>(false);
  QTimer::singleShot(0, [seen, act] {
    auto* dlg = qobject_cast<TDialog*>(QApplication::activeModalWidget());
    if (!dlg) {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    *seen = true;
    act(*dlg);
  });
  return seen;
}

// The filter's Setup with act on its dialog; answers Setup's answer.
template <class TDialog>
bool RunSetup(TFilter& filter, const std::function<void(TDialog&)>& act) {
  const auto seen = WhenDialog<TDialog>(act);
  const bool ok = filter.Setup();
  EXPECT_TRUE(*seen) << "no dialog";
  return ok;
}

inline QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

inline QStringList Numbers(int first, int last) {
  QStringList items;
  for (int i = first; i <= last; ++i) items << QString::number(i);
  return items;
}

template <class TNames>
QStringList Names(const TNames& names) {
  QStringList items;
  for (const auto& n : names) items << QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
  return items;
}

}  // namespace kinddlg
