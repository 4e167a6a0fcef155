#include "MainCommands.h"

#include <QMenu>
#include <QPushButton>

#include "ChipCodeFrame.h"
#include "CommandBar.h"
#include "FileBaseForm.h"
#include "FilterPages.h"
#include "GuardedRun.h"
#include "LotteryDM.h"
#include "MainBaseForm.h"
#include "MainForm.h"
#include "MainRunActions.h"
#include "ResultCommands.h"

namespace {

// The main window as the result commands see it.
class TMainResultWindow : public QObject, public IResultWindow {
 public:
  explicit TMainResultWindow(TfrmMainBase& w) : QObject(&w), W(w) { setObjectName("MainResultWindow"); }

  QWidget* Host() override { return &W; }
  QAbstractItemView* ResultList() override { return W.lstResult; }
  void ShowResultPage(const std::string& file, int page, bool refresh) override {
    W.ShowResultPage(file, page, refresh);
  }
  void ShowLotteryInfo() override { W.ShowLotteryInfo(W.Context().CurLotteryInfo); }
  int CurPage() override { return W.edtCurPage->text().toInt(); }
  void ShowEmptyResult() override {
    W.ResultModel->SetRows({});
    W.lblResultCount->setText("0");
  }
  std::string GetChipCodeAt(int index) override { return W.GetChipCodeAt(index); }
  void SetChipText(const std::string& text) override { W.SetChipText(text); }
  std::string StripPlusSign(const std::string& text) override { return W.StripPlusSign(text); }
  void SelectAllCodes(bool on) override {
    if (TfraChipCode* f = Frame()) f->SelectAllCodes(on);
  }
  void SmartPick() override {
    TfraChipCode* f = Frame();
    if (!f) return;
    for (int pos = 1; pos <= f->Model().PosCount(); ++pos) f->SmartSelect(pos);
  }
  TChipBase& Chip() override { return *W.Chip; }
  TChipResult& Result() override { return *W.ResultClass; }
  TUnDoList& UndoList() override { return *W.UndoList; }
  TdmLotteryBase* Dm() override { return W.Dm && W.Dm->Connected() ? W.Dm.get() : nullptr; }
  std::string GetOpenFile(const std::string& filter, const std::string& dir) override {
    if (W.ChooseOpenFile) return W.ChooseOpenFile(filter, dir);
    return Dialogs().GetOpenFile(filter, dir);
  }
  std::string GetSaveFile(const std::string& filter, const std::string& dir, const std::string& name,
                          const std::string& ext) override {
    if (W.ChooseSaveFile) return TfrmFileBase::FinishSaveName(W.ChooseSaveFile(filter, dir, name), ext);
    return Dialogs().GetSaveFile(filter, dir, name, ext);
  }
  TFilterFactoryBase* CollectFilters() override {
    if (!W.FilterSet) return nullptr;
    if (W.fraFilterPages) W.fraFilterPages->CollectFilters();
    return W.FilterSet.get();
  }

 private:
  TfraChipCode* Frame() {
    auto* main = qobject_cast<TfrmMain*>(&W);
    return main ? main->fraChipCode1 : nullptr;
  }
  TfrmFileBase& Dialogs() {
    // Created on first use and then reused; the window owns it as a child.
    if (!FDialogs) FDialogs = new TfrmFileBase(&W);
    return *FDialogs;
  }

  TfrmMainBase& W;
  TfrmFileBase* FDialogs = nullptr;
};

}  // namespace

TResultCommandsUi* InstallMainCommands(TfrmMainBase& w) {
  QList<QAction*> runs;
  // Without RunActions the list stays empty and the bar is built without the run commands.
  if (TMainRunActions* r = w.RunActions)
    runs = {r->actChipExecute, r->actFilterExecute, r->N48, r->N51, r->actFltModel};
  auto* bar = new TCommandBar(&w, {{TCmdArea::ChipMenu, w.mnuChipList}, {TCmdArea::FilterMenu, w.mnuFltList}}, runs);
  w.mnuFile = bar->Menu(TCmdArea::MainMenu, "文件(&F)");
  w.mnuFile->setObjectName("mnuFile");
  w.mnuChipFlt = bar->Menu(TCmdArea::MainMenu, "投注过滤(&T)");
  w.mnuChipFlt->setObjectName("mnuChipFlt");
  w.ToolBar1 = bar->ToolBar();
  auto* ui = new TResultCommandsUi(*bar, *new TMainResultWindow(w));
  QObject::connect(w.btnSaveResult, &QPushButton::clicked, ui, [ui] { qorui::RunGuarded([ui] { ui->SaveResult(); }); });
  w.btnSaveResult->setEnabled(true);
  return ui;
}

TCommandBar* MainCommandBar(TfrmMainBase& w) {
  // Depends on the bar's object name. Searching direct children keeps a bar nested deeper in the
  // window from being found.
  return w.findChild<TCommandBar*>("CommandBar", Qt::FindDirectChildrenOnly);
}
