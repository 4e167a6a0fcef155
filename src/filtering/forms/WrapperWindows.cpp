#include "WrapperWindows.h"

#include <QApplication>

#include "FltBaseForm.h"
#include "HisCondInterfaceForm.h"
#include "LotteryDataForm.h"
#include "ResultStatForm3.h"
#include "Unt_Wrapper.h"

std::optional<std::string> PickLotteryData(TdmLottery* dm) {
  TfrmLotteryData form(QApplication::activeWindow(), dm);
  form.SetPickerMode(true);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.GetSelectedResult();
}

void InstallWrapperWindows() {
  WrapperWindows().SelectLotteryData = [] { return PickLotteryData(); };
  // The plug-in's text is the prefix; its type items fill the combo box, its value items the
  // value list, its page is the one shown first.
  WrapperWindows().HisCondCreate = [](IHisCond* face, const std::string& text, int32_t helpContext,
                                      const std::string& typeItems, const std::string& valueItems,
                                      int32_t page) -> std::optional<std::string> {
    std::string lines;
    if (!TfrmHisCondFace::Execute(face, text, lines, page, valueItems, typeItems, helpContext)) return std::nullopt;
    return lines;
  };
  // A plug-in's grade text: the pair statistics with its "生成过滤条件" button; cancel answers nothing.
  WrapperWindows().ResultStatCond = []() -> std::optional<std::string> {
    TfrmResultStat3 form(QApplication::activeWindow());
    form.RzButton1->show();
    if (form.exec() != QDialog::Accepted) return std::nullopt;
    return form.GetGroupedText();
  };
  // The filter dialogs' "历史" button picks a draw through the same window.
  FltDlgServices().PickDraw = [](QWidget*, std::string& result) {
    std::optional<std::string> picked = PickLotteryData();
    if (picked) result = *picked;
    return picked.has_value();
  };
}
