#include "MainBaseForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSplitter>
#include <filesystem>

#include "BaseForm.h"
#include "BatFltSetForm.h"
#include "CommFltFrame.h"
#include "FileBaseForm.h"
#include "FilterPages.h"
#include "FltAssistantForm.h"
#include "FltErrAssistantForm.h"
#include "GuardedRun.h"
#include "LotteryDM.h"
#include "LotterySelectForm.h"
#include "MainCommands.h"
#include "MainRunWindow.h"
#include "WaitCursor.h"
#include "unt_ConfigLogic.h"
#include "unt_OnlineLogic.h"
#include "unt_ShareFunc.h"

namespace {
using qorui::TWaitCursor;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

constexpr int KeyColumnWidth = 59;

// A panel's button "操作列表" that opens its menu.
QToolButton* ListButton(QWidget* parent, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText("操作列表");
  // A click opens the menu at once instead of after a long press. The menu itself is attached
  // later in the constructor, once it exists.
  b->setPopupMode(QToolButton::InstantPopup);
  return b;
}
}  // namespace

// ---------------------------------------------------------------- TResultPageModel

TResultPageModel::TResultPageModel(QObject* parent) : QAbstractTableModel(parent), FRows{mainwin::EmptyResultRow} {}

// The reset calls must enclose the exchange of FRows, or an attached view would keep indexes into
// the old rows. An empty set is replaced by one EmptyResultRow, so row 0 exists at all times and
// ShowPage can select it without a check.
void TResultPageModel::SetRows(std::vector<mainwin::TResultRow> rows) {
  beginResetModel();
  FRows = std::move(rows);
  if (FRows.empty()) FRows.push_back(mainwin::EmptyResultRow);
  endResetModel();
}

void TResultPageModel::SetLines(const std::vector<std::string>& lines) {
  std::vector<mainwin::TResultRow> rows;
  rows.reserve(lines.size());
  for (const std::string& l : lines) rows.push_back(mainwin::SplitResultLine(l));
  SetRows(std::move(rows));
}

// Puts the split line together again: Key "12" and Value "01 05 09" give "12=01 05 09".
QString TResultPageModel::RowText(int row) const {
  const mainwin::TResultRow& r = Row(row);
  return Q(r.Key + "=" + r.Value);
}

int TResultPageModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent must report 0; otherwise a view could treat each
  // cell as the root of another table.
  return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TResultPageModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant TResultPageModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount()) return {};
  const mainwin::TResultRow& r = Row(index.row());
  return Q(index.column() == 0 ? r.Key : r.Value);
}

// ---------------------------------------------------------------- TfrmMainBase

TfrmMainBase::TfrmMainBase(TQorContext& ctx, QWidget* parent) : QMainWindow(parent), Ctx(ctx) {
  setObjectName("frmMainBase");
  qorui::ApplyBaseLook(this);
  // The file dialogs live in a form of their own that stays hidden; as a child of this window it
  // is destroyed with it.
  FFileDialogs = new TfrmFileBase(this);
  FFileDialogs->hide();

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->setContentsMargins(4, 4, 4, 4);

  // The bet panel: TfrmMain puts the lottery, the issue list and the bet-entry frame on top.
  auto* chipHost = new QWidget(central);
  chipHost->setObjectName("pnlChip");
  pnlChip = new QVBoxLayout(chipHost);
  pnlChip->setContentsMargins(0, 0, 0, 0);
  pgcChip = new QTabWidget(chipHost);
  pgcChip->setObjectName("pgcChip");
  tabChipMode = new QWidget;
  tabChipMode->setObjectName("tabChipMode");
  tabChipMode->setLayout(new QVBoxLayout);  // the bet-mode page of the runs goes here
  pgcChip->addTab(tabChipMode, "原单处理");
  pnlChip->addWidget(pgcChip, 1);
  auto* chipButtons = new QHBoxLayout;
  btnChipList = ListButton(chipHost, "btnChipList");
  btnChip = new QPushButton("投注 >>", chipHost);
  btnChip->setObjectName("btnChip");
  btnChip->setEnabled(false);
  chipButtons->addWidget(btnChipList);
  chipButtons->addStretch();
  chipButtons->addWidget(btnChip);
  pnlChip->addLayout(chipButtons);

  // The filter panel.
  auto* filterHost = new QWidget(central);
  filterHost->setObjectName("pnlFilter");
  auto* filterLayout = new QVBoxLayout(filterHost);
  filterLayout->setContentsMargins(0, 0, 0, 0);
  pgcFilter = new QTabWidget(filterHost);
  pgcFilter->setObjectName("pgcFilter");
  tabCommFlt = new QWidget;
  tabCommFlt->setObjectName("tabCommFlt");
  auto* commLayout = new QVBoxLayout(tabCommFlt);
  commLayout->setContentsMargins(0, 0, 0, 0);
  pgcFilter->addTab(tabCommFlt, "常用过滤");
  filterLayout->addWidget(pgcFilter, 1);
  fraFilterPages = new TfraFilterPages(
      Ctx, [this] { return FilterSet.get(); }, pgcFilter, nullptr, filterHost);
  filterLayout->addWidget(fraFilterPages);
  auto* filterButtons = new QHBoxLayout;
  btnFltList = ListButton(filterHost, "btnFltList");
  btnFilter = new QPushButton("过滤", filterHost);
  btnFilter->setObjectName("btnFilter");
  btnFilter->setEnabled(false);  // the filter run enables it
  filterButtons->addWidget(btnFltList);
  filterButtons->addStretch();
  filterButtons->addWidget(btnFilter);
  filterLayout->addLayout(filterButtons);

  auto* resultHost = new QWidget(central);
  resultHost->setObjectName("pnlResult");
  resultHost->setMinimumWidth(200);
  BuildResultArea(resultHost);

  columns->addWidget(chipHost, 0);
  columns->addWidget(filterHost, 0);
  columns->addWidget(resultHost, 1);
  setCentralWidget(central);

  // Both timers fire once, 1 and 5 seconds after FormShow starts them; they are created here but
  // not started.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TfrmMainBase::Timer1Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setSingleShot(true);
  Timer2->setInterval(5000);
  connect(Timer2, &QTimer::timeout, this, &TfrmMainBase::Timer2Timer);

  // Makes a named action whose handler runs through RunGuarded. The member pointer is captured by
  // value in the connected lambda because that lambda outlives this call; the inner one may
  // capture by reference since it is used before the handler returns.
  auto action = [this](const char* name, const char* caption, void (TfrmMainBase::*run)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, run] { qorui::RunGuarded([&] { (this->*run)(); }); });
    return a;
  };
  actFileLotteryType = action("actFileLotteryType", "玩法介绍", &TfrmMainBase::actFileLotteryTypeExecute);
  actFileNewProj = action("actFileNewProj", "新建投注方案", &TfrmMainBase::actFileNewProjExecute);
  actFileLoadProj = action("actFileLoadProj", "调出投注方案", &TfrmMainBase::actFileLoadProjExecute);
  actFileSaveProj = action("actFileSaveProj", "保存投注方案", &TfrmMainBase::actFileSaveProjExecute);
  actFileLoadChipSet = action("actFileLoadChipSet", "调出投注设置", &TfrmMainBase::actFileLoadChipSetExecute);
  actFileSaveChipSet = action("actFileSaveChipSet", "保存投注设置", &TfrmMainBase::actFileSaveChipSetExecute);
  actFileLoadFltSet = action("actFileLoadFltSet", "调出过滤设置", &TfrmMainBase::actFileLoadFltSetExecute);
  actFileSaveFltSet = action("actFileSaveFltSet", "保存过滤设置", &TfrmMainBase::actFileSaveFltSetExecute);
  actUnDo = action("actUnDo", "过滤恢复", &TfrmMainBase::actUnDoExecute);
  // There is nothing to restore at the start; actUnDoExecute later sets the state from what Undo
  // returns.
  actUnDo->setEnabled(false);
  actFileExit = action("actFileExit", "退出", &TfrmMainBase::actFileExitExecute);
  // Null until the command table is installed, so these pointers never hold an indeterminate
  // value.
  mnuFile = nullptr;
  mnuChipFlt = nullptr;
  ToolBar1 = nullptr;
  mnuChipList = new QMenu("操作列表", this);
  mnuChipList->setObjectName("mnuChipList");
  mnuFltList = new QMenu("操作列表", this);
  mnuFltList->setObjectName("mnuFltList");
  btnChipList->setMenu(mnuChipList);
  btnFltList->setMenu(mnuFltList);
  // Has to follow the actions, the panel menus and fraFilterPages, all of which it uses.
  BuildCommands();

  FormCreate();
}

// After a normal close the owned objects are already gone and FreeOwned finds only null pointers;
// a window destroyed without closing releases them here, without saving. The temporary files are
// deleted after the objects that may work on them.
TfrmMainBase::~TfrmMainBase() {
  FreeOwned();
  FormDestroy();
}

void TfrmMainBase::BuildResultArea(QWidget* host) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  ResultModel = new TResultPageModel(this);
  lstResult = new QTableView(host);
  lstResult->setObjectName("lstResult");
  lstResult->setModel(ResultModel);
  lstResult->horizontalHeader()->hide();
  lstResult->verticalHeader()->hide();
  lstResult->verticalHeader()->setDefaultSectionSize(18);
  lstResult->setColumnWidth(0, KeyColumnWidth);
  // The keys grow to eight digits and more: each page widens the column to its widest key.
  connect(ResultModel, &QAbstractItemModel::modelReset, lstResult,
          [this] { qorui::FitColumn(lstResult, 0, KeyColumnWidth); });
  lstResult->horizontalHeader()->setStretchLastSection(true);
  lstResult->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstResult->setSelectionMode(QAbstractItemView::ContiguousSelection);
  lstResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(lstResult, 1);

  edtCurPage = new QLineEdit("1", host);
  edtCurPage->setObjectName("edtCurPage");
  edtCurPage->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtCurPage));
  edtCurPage->setFixedWidth(48);
  edtCurPage->installEventFilter(this);
  lblTotalPage = new QLabel("0", host);
  lblTotalPage->setObjectName("lblTotalPage");
  lblResultCount = new QLabel("0", host);
  lblResultCount->setObjectName("lblResultCount");
  auto* pageRow = new QHBoxLayout;
  pageRow->addWidget(edtCurPage);
  pageRow->addWidget(new QLabel("/", host));
  pageRow->addWidget(lblTotalPage);
  pageRow->addStretch();
  pageRow->addWidget(new QLabel("共", host));
  pageRow->addWidget(lblResultCount);
  pageRow->addWidget(new QLabel("注", host));
  layout->addLayout(pageRow);

  auto* pageButtons = new QHBoxLayout;
  btnPriorPage = new QPushButton("<<上页", host);
  btnPriorPage->setObjectName("btnPriorPage");
  btnGotoPage = new QPushButton("跳到", host);
  btnGotoPage->setObjectName("btnGotoPage");
  btnNextPage = new QPushButton("下页>>", host);
  btnNextPage->setObjectName("btnNextPage");
  const std::pair<QPushButton*, int> buttons[] = {
      {btnPriorPage, mainwin::PriorPageTag}, {btnGotoPage, mainwin::GotoPageTag}, {btnNextPage, mainwin::NextPageTag}};
  for (const auto& [b, tag] : buttons) {
    b->setProperty("Tag", tag);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, this, [this, tag] { qorui::RunGuarded([&] { btnPriorPageClick(tag); }); });
    pageButtons->addWidget(b);
  }
  layout->addLayout(pageButtons);

  edtChipMul = new QSpinBox(host);
  edtChipMul->setObjectName("edtChipMul");
  edtChipMul->setRange(1, 9999);
  edtChipMul->setValue(1);
  btnSaveResult = new QPushButton("保存投注", host);
  btnSaveResult->setObjectName("btnSaveResult");
  btnBuyChip = new QPushButton("我要代购", host);
  btnBuyChip->setObjectName("btnBuyChip");
  btnUnionBuy = new QPushButton("发起合买", host);
  btnUnionBuy->setObjectName("btnUnionBuy");
  auto* mulRow = new QHBoxLayout;
  mulRow->addWidget(new QLabel("倍数", host));
  mulRow->addWidget(edtChipMul);
  mulRow->addWidget(btnSaveResult, 1);
  layout->addLayout(mulRow);
  auto* buyRow = new QHBoxLayout;
  buyRow->addWidget(btnBuyChip);
  buyRow->addWidget(btnUnionBuy);
  layout->addLayout(buyRow);
  for (QPushButton* b : {btnSaveResult, btnBuyChip, btnUnionBuy}) {
    b->setEnabled(false);  // the result commands and the purchase client enable them
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
}

// RunActions must exist before the filter button is connected, because the button triggers an
// action that belongs to it.
void TfrmMainBase::BuildCommands() {
  RunActions = new TMainRunActions(MainRunsSource(*this), *fraFilterPages, this);
  connect(btnFilter, &QPushButton::clicked, RunActions->actFilterExecute, &QAction::trigger);
  // The menus, tool bar and panel menus come from the command table.
  InstallMainCommands(*this);
  menuBar()->addMenu(fraFilterPages->mnuFuncPlugin);  // hidden
}

// The order matters: the agent data must be loaded before the caption is made from it, and the
// work files are set up before the undo list is built on the same context.
void TfrmMainBase::FormCreate() {
  online::LoadAgentInfo(TShareFunc::GetAppFile("user.dat"), Ctx.AgentOEM);
  setWindowTitle(Q(mainwin::MainCaption(Ctx.AgentOEM.agent)));
  FSetup = mainwin::SetupWorkFiles(Ctx);
  UndoList = std::make_unique<TUnDoList>(Ctx);
}

// True only for a module that exists and is connected; Dm is null after FreeOwned.
bool TfrmMainBase::DmReady() const {
  return Dm && Dm->Connected();
}

void TfrmMainBase::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Restoring a hidden or minimized window can send further show events; only the first one may
  // load the lottery and the last project, or the user's present work would be replaced.
  if (FShown) return;
  FShown = true;
  FormShow();
}

// The filter rows and pages and the current lottery are prepared before the project is loaded,
// since loading fills that same window. The existence test uses the error-code overload, so an
// unreadable path counts as a missing file instead of throwing. The timers start after the
// loading, which therefore does not use up their delay.
void TfrmMainBase::FormShow() {
  BindSupFltRows();
  InitFilterPages();
  LoadCurLottery();
  TExtIniFile& ini = Ctx.Ini();
  std::error_code ec;
  if (ini.ReadBool(syskeys::Section, syskeys::AutoLoadProj, syskeys::DefAutoLoadProj) &&
      std::filesystem::exists(Ctx.WorkFiles.LastProj, ec))
    LoadProject(Ctx.WorkFiles.LastProj);
  Timer1->start();
  Timer2->start();
  for (int kind = 0; kind <= 3; ++kind) BuildBuySubMenu(kind);
}

void TfrmMainBase::BindSupFltRows() {
  fraFilterPages->BindSupFltRows();
}

void TfrmMainBase::InitFilterPages() {
  // An index below 0 means the frame is not in the layout yet, so a second call does not insert it
  // again.
  if (frmCommFlt && tabCommFlt->layout()->indexOf(frmCommFlt) < 0) {
    tabCommFlt->layout()->addWidget(frmCommFlt);
    frmCommFlt->show();
  }
  fraFilterPages->SetCommFlt(frmCommFlt);
  if (frmCommFlt) {
    // A row's label asks the filter assistant for its condition under the common filter's caption.
    frmCommFlt->SetAskRangeHook([](const std::string& name, int helpContext) {
      return TFltAssistant::Execute(TFilterFactoryBase::CommFilterName, name, helpContext);
    });
    frmCommFlt->SetBatFltSetHook([](TBatFltSet& set) { return TfrmBatFltSetBase::Execute(set); });
  }
  // The hooks let the filter frame reach the window's bet text and project functions without
  // knowing its class. They are set before InitFilterPages so that they are in place while the
  // pages are built. Those capturing this rely on the frame being a child of this window.
  TfraFilterPages::THooks hooks;
  hooks.ChipText = [this] { return GetChipText(); };
  hooks.TotalErrAssistant = [](TFilterFactoryBase& set) { return TfrmFltErrAssistant::ExecuteTotal(set); };
  hooks.SaveProject = [this](const std::string& file) { return SaveProject(file); };
  hooks.LoadFilterSettings = [this](const std::string& file) { return LoadFilterSettings(file); };
  fraFilterPages->SetHooks(std::move(hooks));
  fraFilterPages->InitFilterPages();
  RunActions->UpdateAssistant();
}

void TfrmMainBase::BuildBuySubMenu(int /*kind*/) {
  // The purchase menus come with the purchase client.
}

TFilterPages TfrmMainBase::ReadFilterPages() {
  return fraFilterPages->ReadPages();
}

void TfrmMainBase::ShowFilterPages(const TFilterPages& pages) {
  fraFilterPages->ShowPages(pages);
}

void TfrmMainBase::ClearFilterPages() {
  fraFilterPages->ClearPages();
}

// ---------------------------------------------------------------- the result list

void TfrmMainBase::ShowEmptyList() {
  // An empty set still leaves one row in the list, the EmptyResultRow put in by SetRows.
  ResultModel->SetRows({});
}

// An empty name stands for the current result file. False means only that reading failed: a
// missing file or a missing ResultClass gives true and leaves the list, the page number and the
// counts as they are.
bool TfrmMainBase::ShowPage(const std::string& name, int page, bool refreshCounts) {
  const std::string file = name.empty() ? Ctx.WorkFiles.CurTZ : name;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || !ResultClass) return true;
  bool ok = true;
  try {
    // A damaged file is refused here, before the list changes.
    TChipReader probe(file, TCountWord::FileEnd);
    TChipResult::TList lines;
    // The page is read into a local list first, so an exception here skips the lines below and the
    // list keeps its old page and page number.
    ResultClass->ReadPage(lines, file, page);
    ResultModel->SetLines(lines);
    edtCurPage->setText(QString::number(page));
    lstResult->setCurrentIndex(ResultModel->index(0, 0));
  } catch (const std::exception&) {
    ok = false;
  }
  // Done after a failed read too, because the counts come from the file and not from the list.
  if (refreshCounts) RefreshResultCount();
  return ok;
}

void TfrmMainBase::ShowResultPage(const std::string& file, int page, bool refreshCounts) {
  ShowPage(file, page, refreshCounts);
}

void TfrmMainBase::RefreshResultCount() {
  if (!ResultClass) return;
  // The counts describe the current result file even when ShowPage was given another name.
  const std::string& file = Ctx.WorkFiles.CurTZ;
  lblResultCount->setText(QString::number(ResultClass->ReadChipCount(file)));
  lblTotalPage->setText(QString::number(ResultClass->PageCount(file)));
}

// The target is worked out from the texts of the page edit and the total label, so the total must
// have been refreshed before paging. A refused number gives a warning and changes neither the edit
// nor the list.
void TfrmMainBase::btnPriorPageClick(int tag) {
  int page = 1;
  if (!mainwin::TargetPage(edtCurPage->text().toStdString(), tag, lblTotalPage->text().toInt(), page)) {
    Ctx.Prompt->ShowWarning(mainwin::PageNumberWrongText);
    return;
  }
  const QString before = edtCurPage->text();
  edtCurPage->setText(QString::number(page));
  // A page that cannot be read leaves the edit on the page the list shows.
  if (!ShowPage(std::string(), page, false)) edtCurPage->setText(before);
}

// Handles the Enter keys of the main block and the keypad alike. Returning true swallows the key,
// so the edit does not process it a second time; other events go on to the base class.
bool TfrmMainBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtCurPage && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      btnPriorPageClick(mainwin::GotoPageTag);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- projects

template <class TRun>
bool TfrmMainBase::WithProject(TRun run) {
  // Cleared first so that a text left by an earlier failure cannot be taken for this one's.
  FProjectError.clear();
  // FreeOwned releases both objects, so a command arriving after closing ends here with a message
  // instead of using null pointers.
  if (!Chip || !FilterSet) {
    FProjectError = "主窗口已关闭";
    return false;
  }
  TProjectFiles project(Ctx, *this, *Chip, *FilterSet);
  const bool ok = run(project);
  // The text has to be copied now, because project is destroyed at the end of this call.
  if (!ok) FProjectError = project.ErrorText();
  return ok;
}

// This and the following wrappers differ only in the TProjectFiles method they run. Capturing by
// reference is enough because WithProject calls the lambda before it returns.
bool TfrmMainBase::LoadProject(const std::string& file) {
  return WithProject([&](TProjectFiles& p) { return p.LoadProject(file); });
}
bool TfrmMainBase::SaveProject(const std::string& file) {
  return WithProject([&](TProjectFiles& p) { return p.SaveProject(file); });
}
bool TfrmMainBase::LoadChipSettings(const std::string& file) {
  return WithProject([&](TProjectFiles& p) { return p.LoadChipSettings(file); });
}
bool TfrmMainBase::SaveChipSettings(const std::string& file) {
  return WithProject([&](TProjectFiles& p) { return p.SaveChipSettings(file); });
}
bool TfrmMainBase::LoadFilterSettings(const std::string& file) {
  return WithProject([&](TProjectFiles& p) { return p.LoadFilterSettings(file); });
}
bool TfrmMainBase::SaveFilterSettings(const std::string& file, bool replaceFile) {
  return WithProject([&](TProjectFiles& p) { return p.SaveFilterSettings(file, replaceFile); });
}

// True means the caller may go on. An unmodified project is not asked about at all.
bool TfrmMainBase::AskSaveProject() {
  if (!Ctx.ProjModified) return true;
  switch (Ctx.Prompt->ShowQuestion(mainwin::AskSaveProjectText, mbYes | mbNo | mbCancel, mbYes)) {
    case mbYes:
      actFileSaveProjExecute();
      return true;
    case mbNo:
      return true;
    // Cancel and any answer other than yes or no keep the caller from going on.
    default:
      return false;
  }
}

// A ChooseOpenFile function, when set, takes the place of the dialog. Callers read an empty result
// as no file chosen and do nothing.
std::string TfrmMainBase::OpenFile(const std::string& filter, const std::string& dir) {
  if (ChooseOpenFile) return ChooseOpenFile(filter, dir);
  return FFileDialogs->GetOpenFile(filter, dir);
}

std::string TfrmMainBase::SaveFile(const std::string& filter, const std::string& dir, const std::string& name,
                                   const std::string& ext) {
  // A replacement chooser is not told the extension, so its name goes through FinishSaveName here;
  // the dialog form receives ext itself.
  if (ChooseSaveFile) return TfrmFileBase::FinishSaveName(ChooseSaveFile(filter, dir, name), ext);
  return FFileDialogs->GetSaveFile(filter, dir, name, ext);
}

void TfrmMainBase::actFileNewProjExecute() {
  ClearFilterPages();
  ShowEmptyList();
  lblResultCount->setText("0");
  // Cleared last, so a change marked while the pages were being emptied does not survive.
  Ctx.ProjModified = false;
}

// The modified flag drops only after a successful load; a cancelled choice or a failed load leaves
// it as it was.
void TfrmMainBase::actFileLoadProjExecute() {
  const std::string file = OpenFile(mainwin::ProjectFilter, FSetup.ChipDir);
  if (file.empty()) return;
  if (LoadProject(file))
    Ctx.ProjModified = false;
  else
    Ctx.Prompt->ShowWarning(mainwin::ProjectLoadFailedText);
}

std::string TfrmMainBase::AskSaveName(const char* filter, const std::string& dir, const char* suffix, const char* ext) {
  return SaveFile(filter, dir, mainwin::DefaultProjectName(Ctx.CurIssue, Ctx.CurLotteryInfo.LotteryName, suffix), ext);
}

void TfrmMainBase::actFileSaveProjExecute() {
  const std::string file =
      AskSaveName(mainwin::ProjectFilter, FSetup.ChipDir, mainwin::ProjectSuffix, mainwin::ProjectExt);
  if (file.empty()) return;
  if (SaveProject(file)) {
    Ctx.Prompt->ShowInfo(mainwin::ProjectSavedText);
    Ctx.ProjModified = false;
  } else {
    Ctx.Prompt->ShowWarning(mainwin::ProjectSaveFailedText);
  }
}

void TfrmMainBase::LoadSettingsPart(bool (TfrmMainBase::*load)(const std::string&), const char* failedText) {
  const std::string file = OpenFile(mainwin::SettingsFilter, std::string());
  if (file.empty()) return;
  if ((this->*load)(file))
    Ctx.ProjModified = true;  // the window no longer shows the project last loaded or saved
  else
    Ctx.Prompt->ShowWarning(std::string(failedText) + "\r\n\r\n" + FProjectError);
}

void TfrmMainBase::actFileLoadChipSetExecute() {
  LoadSettingsPart(&TfrmMainBase::LoadChipSettings, mainwin::ChipSetLoadFailedText);
}

void TfrmMainBase::actFileSaveChipSetExecute() {
  const std::string file =
      AskSaveName(mainwin::SettingsFilter, std::string(), mainwin::ProjectSuffix, mainwin::SettingsExt);
  if (!file.empty()) SaveChipSettings(file);
}

void TfrmMainBase::actFileLoadFltSetExecute() {
  LoadSettingsPart(&TfrmMainBase::LoadFilterSettings, mainwin::FltSetLoadFailedText);
}

void TfrmMainBase::actFileSaveFltSetExecute() {
  const std::string file =
      AskSaveName(mainwin::SettingsFilter, std::string(), mainwin::FilterSetSuffix, mainwin::SettingsExt);
  if (!file.empty()) SaveFilterSettings(file, true);
}

// ---------------------------------------------------------------- undo, lottery, timers

void TfrmMainBase::actUnDoExecute() {
  // Undo can also be called directly, past the disabled action, so the state is tested here again;
  // UndoList is null after closing.
  if (!actUnDo->isEnabled() || !UndoList) return;
  TWaitCursor wait;
  bool more = false;
  bool ok = true;
  try {
    // Stored before the page is shown, so when only ShowPage fails the action still tells whether
    // another step is left. If Undo itself throws, more stays false and the action is disabled.
    more = UndoList->Undo();
    ok = ShowPage(std::string(), 1, true);
  } catch (const std::exception&) {
    ok = false;
  }
  actUnDo->setEnabled(more);
  if (!ok) Ctx.Prompt->ShowWarning(mainwin::UndoFailedText);
}

void TfrmMainBase::actFileLotteryTypeExecute() {
  // SelectLottery, when set, takes the place of the dialog. Both get the current type's
  // identifier, and a result of 0 means that none was chosen.
  const int32_t id = SelectLottery ? SelectLottery(this, Ctx.CurLotteryInfo.LotteryID)
                                   : TfrmLotterySelect::Execute(this, Ctx.CurLotteryInfo.LotteryID);
  if (id > 0 && DmReady()) {
    TWaitCursor wait;
    // The context takes the new type before ShowLotteryInfo runs, so code called from there
    // already finds it in Ctx.
    Ctx.CurLotteryInfo = Dm->GetLotteryInfo(id);
    ShowLotteryInfo(Ctx.CurLotteryInfo);
    AfterLotteryChange();
  }
  AfterLotteryChange();
}

void TfrmMainBase::Timer1Timer() {
  Timer1->stop();
}

void TfrmMainBase::Timer2Timer() {
  Timer2->stop();
  // Runs only when the setting is on and a check function was given; calling an empty function
  // object would throw.
  if (Ctx.Ini().ReadBool(syskeys::Section, syskeys::AutoUpdateInfo, syskeys::DefAutoUpdateInfo) && SilentUpdateCheck)
    SilentUpdateCheck();
}

// ---------------------------------------------------------------- closing

void TfrmMainBase::CloseAfterQuestion() {
  // Must be set before close(), which delivers the close event during the call; closeEvent then
  // skips FormCloseQuery and the user is not asked twice.
  FCloseAsked = true;
  close();
}

void TfrmMainBase::closeEvent(QCloseEvent* e) {
  // The query is skipped when the window was already closed or the question was already answered.
  // A refusal ignores the event, which keeps the window open with its objects intact.
  if (!FClosed && !FCloseAsked && !FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

// Runs once, however often the window is closed. The timers stop first so that none fires into
// released objects, and both saves come before FreeOwned because they need the objects it
// destroys.
void TfrmMainBase::FormClose() {
  if (FClosed) return;
  FClosed = true;
  Timer1->stop();
  Timer2->stop();
  // Each step on its own: a failure of one never keeps the last project from being written.
  try {
    SaveCurLottery();
  } catch (const std::exception&) {
  }
  try {
    // The setting that loads the last project at the start also decides whether it is written
    // here, so with it off the file stays untouched.
    if (Ctx.Ini().ReadBool(syskeys::Section, syskeys::AutoLoadProj, syskeys::DefAutoLoadProj) && Chip && FilterSet) {
      TProjectFiles project(Ctx, *this, *Chip, *FilterSet);
      project.SaveLastProject(Ctx.WorkFiles.LastProj);
    }
  } catch (const std::exception&) {
  }
  FreeOwned();
}

// May be called repeatedly: resetting an empty pointer and deleting null do nothing. The data
// module goes last, after the objects that may still use it.
void TfrmMainBase::FreeOwned() {
  Chip.reset();
  FilterSet.reset();
  delete frmCommFlt;
  // Set to null because this is a plain pointer; the call from the destructor would otherwise
  // delete the frame again.
  frmCommFlt = nullptr;
  UndoList.reset();
  ResultClass.reset();
  // The global pointer is cleared before its module is freed, but only when it refers to this
  // window's module; one belonging to another owner is left alone.
  if (dmLottery == Dm.get()) dmLottery = nullptr;
  Dm.reset();
}

void TfrmMainBase::FormDestroy() {
  mainwin::DeleteOwnTempFiles(Ctx.WorkDir);
}
