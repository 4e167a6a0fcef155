// Running a kind's Setup with an action on the dialog it opens, and the item lists of its boxes.
#pragma once
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>
#include <functional>

#include "unt_Filter_Base.h"
#include "when_modal.h"

namespace kinddlg {

// The filter's Setup with act on the dialog it opens; answers Setup's answer.
template <class TDialog>
bool RunSetup(TFilter& filter, const std::function<void(TDialog&)>& act) {
  bool seen = false;
  WhenModal<TDialog>([&seen, act](TDialog& d) {
    seen = true;
    act(d);
  });
  const bool ok = filter.Setup();
  EXPECT_TRUE(seen) << "no dialog";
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
