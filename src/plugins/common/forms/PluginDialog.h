// Pieces the plug-in dialogs share: the keep/drop row and the Setup of those that take the
// library's lottery.
#pragma once
#include <QHBoxLayout>
#include <QRadioButton>
#include <QString>

#include "LibSupFltBaseForm.h"
#include "unt_LotteryVar.h"

namespace qorplugin {

// The row "保留" (checked) / "滤除　符合条件的投注" of a line's kind, stretched at its end;
// the caller adds it to its layout.
QHBoxLayout* NewKeepDelRow(QWidget* parent, QRadioButton*& keep, QRadioButton*& del);

// Runs TDialog on filter's condition, titled with the filter's name and given its library;
// onInfo gets the library's lottery before the dialog shows. False when it cannot open.
template <class TDialog, class TFlt, class TOnInfo>
bool RunLotteryDialog(TFlt& filter, TOnInfo onInfo) {
  return qorui::RunLibDialog<TDialog>([&](TDialog& dlg) {
    dlg.setWindowTitle(QString::fromStdString(filter.Name));
    dlg.LoadCondition(filter.FilterStr);
    dlg.SetWrapper(filter.Wrapper.Get());
    if (filter.Wrapper) {
      TLotteryInfo info;
      filter.Wrapper->GetLotteryInfo(info);
      onInfo(info);
    }
    dlg.exec();
    if (!dlg.Cancelled) filter.FilterStr = dlg.GetCondition();
  });
}

}  // namespace qorplugin
