// What the kind dialogs' tests share: running a kind's Setup with an action on its dialog, and
// the items of a combo box.
#pragma once
#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "unt_Filter_Base.h"

namespace kind_dialog_test {

inline QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Runs the filter's Setup; while its modal dialog is up, act gets it (any other modal window
// is closed). Answers Setup's answer; seen tells whether the dialog was of type TDialog.
template <class TDialog>
bool RunSetup(TFilter& filter, const std::function<void(TDialog&)>& act, bool& seen) {
  auto shown = std::make_shared<bool>(false);
  QTimer::singleShot(0, [shown, act] {
    auto* dlg = qobject_cast<TDialog*>(QApplication::activeModalWidget());
    if (!dlg) {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    *shown = true;
    act(*dlg);
  });
  const bool ok = filter.Setup();
  seen = *shown;
  return ok;
}

}  // namespace kind_dialog_test
