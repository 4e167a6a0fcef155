// The Setup of a built-in kind as its dialog runs it: the dialog over the filter's text,
// captioned with the filter's name; on OK the new text is stored and the answer is true.
#pragma once
#include <QApplication>
#include <QString>

#include "unt_Filter_Base.h"

namespace qorui {
template <class TDialog>
bool RunKindDialog(TFilter& filter) {
  TDialog dlg(QApplication::activeWindow());
  dlg.setWindowTitle(QString::fromStdString(filter.Name));
  dlg.LoadCondition(filter.FilterStr);
  dlg.exec();
  if (dlg.Cancelled) return false;
  filter.FilterStr = dlg.GetCondition();
  return true;
}
}  // namespace qorui
