#include "WrapperWindows.h"

#include <QApplication>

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
}
