#include "WrapperWindows.h"

#include <QApplication>

#include "BatFltSetForm.h"
#include "FltAssistantForm.h"
#include "FltBaseForm.h"
#include "FltErrAssistantForm.h"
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
  // The assistants and the batch-filter settings, for the plug-ins' callbacks and for the
  // filter dialogs' buttons alike.
  WrapperWindows().ErrAssistant = [](TFilter& filter, const std::string& name, int32_t helpContext) {
    TfrmFltErrAssistant::Execute(filter, name, helpContext);
  };
  WrapperWindows().BatFltSet = [](TBatFltSet& set) { return TfrmBatFltSetBase::Execute(set); };
  WrapperWindows().HisDataAnalyse = [](IHtml* face, const std::string& name, const std::string& line) {
    TFltAssistant::ShowHistory(face, name, line);
  };
  WrapperWindows().HisDataRange = [](IHelp* face, const std::string& name, const std::string& line) {
    TFltAssistant::ExecuteForWindow(face, name, line, 0);
  };
  WrapperWindows().FltAssistant = [](const std::string& name, const std::string& cond, int32_t helpContext) {
    TFltAssistant::Execute(name, cond, helpContext);
  };
  TFltDlgServices& services = FltDlgServices();
  services.FltAssistant = [](const std::string& name, const std::string& cond, int helpContext) {
    return TFltAssistant::Execute(name, cond, helpContext);
  };
  services.ExecuteForWindow = [](IHelp* help, const std::string& name, const std::string& line, int helpContext) {
    return TFltAssistant::ExecuteForWindow(help, name, line, helpContext);
  };
  services.ShowHistory = [](IHtml* html, const std::string& name, const std::string& line) {
    TFltAssistant::ShowHistory(html, name, line);
  };
  services.ErrAssistant = [](TFilter& filter, const std::string& name, int helpContext) {
    return TfrmFltErrAssistant::Execute(filter, name, helpContext);
  };
  services.BatFltSet = [](TBatFltSet& set) { return TfrmBatFltSetBase::Execute(set); };
  // The filter dialogs' "历史" button picks a draw through the same window.
  FltDlgServices().PickDraw = [](QWidget*, std::string& result) {
    std::optional<std::string> picked = PickLotteryData();
    if (picked) result = *picked;
    return picked.has_value();
  };
}
