#include "ResultCommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>

#include "AllInOneForm.h"
#include "BaseConfigForm.h"
#include "BatBatFltForm.h"
#include "BatchFltForm.h"
#include "ChipAssistantForm.h"
#include "ChipEditForm.h"
#include "DataStatForm.h"
#include "DllFltManageForm.h"
#include "FltCallbackForm.h"
#include "FltValidateForm.h"
#include "GuardedRun.h"
#include "KJStatForm.h"
#include "LotteryDM.h"
#include "LotteryDataForm.h"
#include "RandSelectForm.h"
#include "ResultPrintForm.h"
#include "ResultStatForm.h"
#include "ResultStatForm3.h"
#include "ShotQueryForm.h"
#include "StatAnalysisForm.h"
#include "StatSetForm.h"
#include "WaitCursor.h"
#include "WindowOwner.h"
#include "unt_Chip_Base.h"
#include "unt_ShareFunc.h"
#include "unt_UnDoList.h"

using namespace rescmd;
using qorui::TWaitCursor;

TResultCommandsUi::TResultCommandsUi(TCommandBar& bar, IResultWindow& window, TQorContext& ctx)
    : QObject(&bar), FBar(bar), FWindow(window), FCtx(ctx) {
  setObjectName("ResultCommands");
  ChipEditor = &TfrmChipEdit::Edit;
  auto bind = [this](const char* command, std::function<void()> run) {
    FBar.Bind(command, [run = std::move(run)](const TCommandDef&) { run(); });
  };
  bind(cmd::LoadResult, [this] { LoadResult(); });
  bind(cmd::SaveResult, [this] { SaveResult(); });
  bind(cmd::SaveToDisk, [this] { SaveToDisk(); });
  FBar.Bind(cmd::Reduce, [this](const TCommandDef& place) { Reduce(place.Tag); });
  bind(cmd::ChipEdit, [this] { ChipEdit(); });
  bind(cmd::ChipAdd, [this] { ChipAdd(); });
  bind(cmd::ChipDelete, [this] { ChipDeleteSelect(); });
  bind(cmd::Copy, [this] { CopyResult(); });
  bind(cmd::ClearResult, [this] { ClearResult(); });
  bind(cmd::ResultSort, [this] { ResultSort(); });
  bind(cmd::ResultChaos, [this] { ResultChaos(); });
  bind(cmd::ChipResultToFs, [this] { ChipResultToFs(); });
  bind(cmd::UpdateStat, [this] { UpdateStat(); });
  FBar.Bind(cmd::LotteryData, [this](const TCommandDef& place) { LotteryData(place.Tag); });
  bind(cmd::RandomCompound, [this] { RandomCompound(); });
  FBar.Bind(cmd::SelectAllCodes, [this](const TCommandDef& place) { FWindow.SelectAllCodes(place.Tag == 1); });
  bind(cmd::SmartPick, [this] {
    TWaitCursor wait;
    FWindow.SmartPick();
  });
  // The hint lists the desktop programs that can stand in (a text editor, a calculator); the first installed one runs.
  FBar.Bind(cmd::RunProgram, [](const TCommandDef& place) {
    for (const QString& name : QString::fromUtf8(place.Hint).split(';', Qt::SkipEmptyParts)) {
      const QString exe = QStandardPaths::findExecutable(name);
      if (!exe.isEmpty() && QProcess::startDetached(exe, QStringList())) return;
    }
    TShareFunc::ShowWarning(std::string("对不起，系统中没有找到可以使用的") + place.Caption + "程序！");
  });
  // Qt widgets carry no help context: the help routine gets the default topic.
  bind(cmd::ChipAssistant, [this] {
    const bool existed = TfrmChipAssistant::Find() != nullptr;
    TfrmChipAssistant* a = TfrmChipAssistant::Open();
    qorui::ShowOwned(a, FWindow.Host());
    if (!existed) a->ShowCodeChart(1);
  });
  bind(cmd::FltCallback, [this] { FltCallback(); });
  bind(cmd::RandSelect, [this] { RandSelect(); });
  bind(cmd::ShotQuery, [this] { ShotQuery(); });
  bind(cmd::KJStat, [this] { KJStat(); });
  bind(cmd::BatBatFlt, [this] { BatBatFlt(); });
  bind(cmd::BatchFlt, [this] { BatchFlt(); });
  FBar.Bind(cmd::Validate, [this](const TCommandDef& place) { Validate(place.Tag); });
  bind(cmd::AllInOne, [this] { AllInOne(); });
  bind(cmd::ResultStat, [this] {
    TfrmResultStat::Execute(ResultStatPages().front(),
                            std::string(static_cast<size_t>(std::max(FCtx.CurLotteryInfo.PosCount(), 0)), 'Y'), 0,
                            FWindow.Host());
  });
  bind(cmd::DataStat, [this] { DataStat(); });
  bind(cmd::StatSet, [this] {
    TfrmStatSet form(FWindow.Host());
    form.exec();
  });
  bind(cmd::ResultAnalysis, [this] {
    TFrmResultAnalysis form(FWindow.Host());
    form.CreateCharts(FCtx.CurLotteryInfo.BaseCodeCount);
    form.exec();
  });
  bind(cmd::ResultStat3, [this] {
    TfrmResultStat3 form(FWindow.Host());
    form.exec();
  });
  bind(cmd::Help, [] { THelpFun::ShowHelp(101); });
  bind(cmd::Print, [this] {
    if (!FWindow.Result().HasCurResult(true)) return;
    TfrmResultPrint::Execute(FCtx, FWindow.Result(), FWindow.Result().ReadChipCount(FCtx.WorkFiles.CurTZ),
                             FWindow.Host());
  });
  bind(cmd::Config, [this] { TfrmBaseConfig::ShowConfig(FWindow.Host()); });
  FBar.Bind(cmd::DllFltManage, [this](const TCommandDef&) { TfrmDllFltManage::ShowManager(0, FWindow.Host()); });

  if (QAbstractItemView* list = FWindow.ResultList()) {
    // Only contiguous selections, so that a delete removes exactly the selected bets.
    list->setSelectionMode(QAbstractItemView::ContiguousSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { qorui::RunGuarded([&] { ResultListMenu(pos); }); });
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { qorui::RunGuarded([this] { ChipEdit(); }); });
  }
}

// The undo push is handed over as a callback, so it happens when the command asks for it and not
// whenever a handler starts.
TResultCmds TResultCommandsUi::Cmds() {
  return TResultCmds(FCtx, FWindow.Result(), [this] { return FWindow.UndoList().Push(); });
}

// Parses column 0, so " 12" gives 12. A row out of range, including the -1 of an invalid current
// index, and a text that is no positive number all give 0, which callers take as "no bet here".
int64_t TResultCommandsUi::RowNumber(int row) const {
  QAbstractItemView* list = FWindow.ResultList();
  if (!list || !list->model() || row < 0 || row >= list->model()->rowCount()) return 0;
  bool ok = false;
  const qlonglong k = list->model()->index(row, 0).data().toString().trimmed().toLongLong(&ok);
  return ok && k > 0 ? k : 0;
}

// Gives an empty string for a missing row. The length limits that callers apply to the result
// count UTF-8 bytes, not characters.
std::string TResultCommandsUi::RowBet(int row) const {
  QAbstractItemView* list = FWindow.ResultList();
  if (!list || !list->model() || row < 0 || row >= list->model()->rowCount()) return {};
  return list->model()->index(row, 1).data().toString().toStdString();
}

// A single row with a bet shorter than 4 bytes counts as the empty placeholder row. This matches
// ChipEdit, which accepts bets from 4 bytes on.
bool TResultCommandsUi::ListEmpty() const {
  QAbstractItemView* list = FWindow.ResultList();
  const int rows = list && list->model() ? list->model()->rowCount() : 0;
  return rows == 0 || (rows == 1 && RowBet(0).size() < 4);
}

// Every selected cell reports its row, so the loop just keeps the smallest and largest: rows 4, 5
// and 6 give top 4 and bottom 6. On false the two values are not usable rows.
bool TResultCommandsUi::SelectedRows(int& top, int& bottom) const {
  QAbstractItemView* list = FWindow.ResultList();
  if (!list || !list->selectionModel()) return false;
  top = -1;
  bottom = -1;
  for (const QModelIndex& i : list->selectionModel()->selectedIndexes()) {
    if (top < 0 || i.row() < top) top = i.row();
    if (i.row() > bottom) bottom = i.row();
  }
  // With no current row either, row() is -1 and the function answers false.
  if (top < 0) top = bottom = list->currentIndex().row();
  return top >= 0;
}

// The order matters: the page is loaded before the last row is selected, so that the selection
// lands on the new rows. UndoEnabled can only switch undo on; when it is false the command keeps
// its state.
void TResultCommandsUi::Apply(const TCmdOutcome& out) {
  if (out.UndoEnabled) FBar.SetEnabled(cmd::UnDo, true);
  if (out.ClearList) FWindow.ShowEmptyResult();
  if (out.ShowPage) {
    // A page named by the outcome wins, otherwise the current one stays, but never below 1: Page 0
    // with current page 3 gives 3, with current page 0 gives 1.
    const int page = out.Page > 0 ? out.Page : std::max(1, FWindow.CurPage());
    FWindow.ShowResultPage(FCtx.WorkFiles.CurTZ, page, out.RefreshCounts);
  }
  if (out.SelectLastRow) {
    QAbstractItemView* list = FWindow.ResultList();
    if (list && list->model() && list->model()->rowCount() > 0)
      list->setCurrentIndex(list->model()->index(list->model()->rowCount() - 1, 1));
  }
}

void TResultCommandsUi::LoadResult() {
  const std::string file = FWindow.GetOpenFile(ResultFileFilter, ProjectFolder(FCtx));
  // An empty name means no file was chosen. The wait cursor starts after this, so it does not
  // cover the file dialog.
  if (file.empty()) return;
  TWaitCursor wait;
  Apply(Cmds().LoadResult(file));
}

void TResultCommandsUi::SaveResult() {
  // Checked first, so that nobody is asked for a file name when there is nothing to save.
  if (!FWindow.Result().HasCurResult(true)) return;
  const std::string file = FWindow.GetSaveFile(ResultFileFilter, ProjectFolder(FCtx), DefaultResultName(FCtx), "qor");
  if (file.empty()) return;
  TWaitCursor wait;
  Apply(Cmds().SaveResult(file));
}

void TResultCommandsUi::SaveToDisk() {
  TWaitCursor wait;
  Apply(Cmds().SaveToDisk());
}

void TResultCommandsUi::Reduce(int kind) {
  const std::string base = FWindow.GetChipCodeAt(1);
  Apply(Cmds().Reduce(FWindow.Chip(), kind, base));
}

// Edits the current row, whatever else is selected. A row without a number or with a bet of 3
// bytes or less is ignored, and a cancelled editor leaves the result unchanged.
void TResultCommandsUi::ChipEdit() {
  QAbstractItemView* list = FWindow.ResultList();
  if (!list || !ChipEditor) return;
  const int row = list->currentIndex().row();
  const int64_t number = RowNumber(row);
  const std::string bet = RowBet(row);
  if (number <= 0 || bet.size() <= 3) return;
  std::string text;
  if (!ChipEditor(FWindow.Host(), FWindow.StripPlusSign(bet), text)) return;
  Apply(Cmds().EditChip(number, text));
}

void TResultCommandsUi::ChipAdd() {
  if (!FWindow.Result().HasCurResult(true) || !ChipEditor) return;
  std::string text;
  if (!ChipEditor(FWindow.Host(), {}, text)) return;
  Apply(Cmds().AddChips(text));
}

// Translates list rows into bet numbers: rows 2 to 4 showing 13 to 15 become DeleteRange(13, 15).
// This relies on the contiguous selection mode, because everything between the two ends goes. If
// the bottom row has no number, last is 0 and nothing is deleted.
void TResultCommandsUi::ChipDeleteSelect() {
  int top = 0, bottom = 0;
  if (ListEmpty() || !SelectedRows(top, bottom)) return;
  const int64_t first = RowNumber(top), last = RowNumber(bottom);
  if (first <= 0 || last < first) return;
  Apply(Cmds().DeleteRange(first, last));
}

// Copies the bets as the list shows them, so it reaches only rows of the displayed page. An empty
// list leaves the clipboard alone.
void TResultCommandsUi::CopyResult() {
  int top = 0, bottom = 0;
  if (ListEmpty() || !SelectedRows(top, bottom)) return;
  std::vector<std::string> bets;
  for (int r = top; r <= bottom; ++r) bets.push_back(RowBet(r));
  QGuiApplication::clipboard()->setText(QString::fromStdString(CopyText(bets)));
}

void TResultCommandsUi::ClearResult() {
  Apply(Cmds().ClearAll(FWindow.Chip()));
}

void TResultCommandsUi::ResultSort() {
  TWaitCursor wait;
  Apply(Cmds().Sort());
}

void TResultCommandsUi::ResultChaos() {
  TWaitCursor wait;
  Apply(Cmds().Shuffle());
}

void TResultCommandsUi::ChipResultToFs() {
  Apply(Cmds().ResultToCompound([this](const std::string& text) { FWindow.SetChipText(text); }));
}

void TResultCommandsUi::UpdateStat() {
  TdmLotteryBase* dm = FWindow.Dm();
  if (!dm) return;
  TWaitCursor wait;
  Apply(Cmds().RebuildDrawStat(*dm));
}

void TResultCommandsUi::LotteryData(int page) {
  TfrmLotteryData form(FWindow.Host(), dynamic_cast<TdmLottery*>(FWindow.Dm()));
  form.pageData->setCurrentIndex(page);
  form.exec();
  // Draws entered or imported there belong in the window's issue list.
  FWindow.ShowLotteryInfo();
}

void TResultCommandsUi::RandomCompound() {
  std::string text;
  FWindow.Chip().RandomCompound(text);
  FWindow.SetChipText(text);
  // This handler changes the bet text without going through TResultCmds and Apply, so it marks the
  // project as modified itself.
  FCtx.ProjModified = true;
}

// Updates the edit and delete commands for the row under the pointer, then shows the menu. With
// popup false everything but showing the menu is done.
void TResultCommandsUi::ResultListMenu(const QPoint& pos, bool popup) {
  QAbstractItemView* list = FWindow.ResultList();
  if (!list) return;
  const QModelIndex index = list->indexAt(pos);
  if (index.isValid() && !ListEmpty()) {
    const bool onBet = RowBet(index.row()).size() > 3;
    FBar.SetEnabled(cmd::ChipEdit, onBet);
    FBar.SetEnabled(cmd::ChipDelete, onBet);
    int top = 0, bottom = 0;
    // A selection of several rows is kept, so that the menu can act on the whole block. Otherwise
    // the row under the pointer becomes current, and ChipEdit and ChipDeleteSelect then refer to
    // it.
    if (!SelectedRows(top, bottom) || top == bottom) list->setCurrentIndex(index);
  }
  if (popup)
    if (QMenu* menu = FBar.Popup(TCmdArea::ResultMenu)) menu->popup(list->viewport()->mapToGlobal(pos));
}

// Starts at page 1 because a rewritten result may have fewer pages than the one on display.
void TResultCommandsUi::ShowFirstPage() {
  FWindow.ShowResultPage(FCtx.WorkFiles.CurTZ, 1, true);
}

void TResultCommandsUi::FltCallback() {
  TfrmFltCallback form(
      FWindow.Host(), [this] { ShowFirstPage(); }, FCtx);
  form.exec();
}

void TResultCommandsUi::RandSelect() {
  TfrmRandSelect form(
      FWindow.Host(), [this] { ShowFirstPage(); }, FCtx);
  form.exec();
}

void TResultCommandsUi::ShotQuery() {
  TfrmShotQuery form(FWindow.Host(), dynamic_cast<TdmLottery*>(FWindow.Dm()), FCtx);
  form.exec();
}

void TResultCommandsUi::KJStat() {
  const bool existed = TfrmKJStat::Find() != nullptr;
  TfrmKJStat* k = TfrmKJStat::Open();
  qorui::ShowOwned(k, FWindow.Host());
  if (existed)
    k->btnQueryClick();
  else
    k->ShowFirst();
}

void TResultCommandsUi::BatBatFlt() {
  TfrmBatBatFlt form(
      FWindow.Host(), [this] { ShowFirstPage(); }, FCtx);
  form.exec();
}

void TResultCommandsUi::BatchFlt() {
  TfrmBatchFlt form(
      FWindow.Host(), [this] { ShowFirstPage(); }, FCtx);
  form.exec();
}

void TResultCommandsUi::Validate(int kind) {
  TFilterFactoryBase* set = FWindow.CollectFilters();
  TfrmFltValidate* view = TfrmFltValidate::Open();
  view->SetFilterSet(set);
  view->Validate(kind);
  qorui::ShowOwned(view, FWindow.Host());
}

void TResultCommandsUi::AllInOne() {
  TfrmAllInOne form(FWindow.Host(), FCtx);
  // Unlike the tools that receive a callback, this form refreshes the list only after it was
  // accepted.
  if (form.exec() == QDialog::Accepted) ShowFirstPage();
}

void TResultCommandsUi::DataStat() {
  // The window of an earlier use is shown again, kept by the application: the main window owns it on
  // screen only.
  TfrmDataStat* f = TfrmDataStat::Open();
  qorui::ShowOwned(f, FWindow.Host());
}
