#include "WrapperWindows.h"

#include <QApplication>

#include "FltBaseForm.h"
#include "LotteryDataForm.h"
#include "Unt_Wrapper.h"

std::optional<std::string> PickLotteryData(TdmLottery* dm) {
  TfrmLotteryData form(QApplication::activeWindow(), dm);
  form.SetPickerMode(true);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.GetSelectedResult();
}

void InstallWrapperWindows() {
  WrapperWindows().SelectLotteryData = [] { return PickLotteryData(); };
  // The filter dialogs' "历史" button picks a draw through the same window.
  FltDlgServices().PickDraw = [](QWidget*, std::string& result) {
    std::optional<std::string> picked = PickLotteryData();
    if (picked) result = *picked;
    return picked.has_value();
  };
}
