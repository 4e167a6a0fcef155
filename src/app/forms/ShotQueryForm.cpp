/*
 * Checks the current result file for winning bets against an entered draw and lists the database's
 * winning rows in a sortable grid. TfrmBaseShotQuery lays out the controls and wires the buttons,
 * while TfrmShotQuery loads issues and grades and does the work. TShotRowsModel reads the rows
 * from the database page by page, so it is reopened after a query to pick up new ones. Without a
 * connected database the window still opens, but with no issues or rows and with the query button
 * disabled.
 */
#include "ShotQueryForm.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <filesystem>

#include "LotteryDM.h"
#include "WaitCursor.h"
#include "WrapperWindows.h"
#include "unt_QorResult.h"
#include "unt_ResultCmds.h"
#include "unt_ShareFunc.h"

using qorui::TWaitCursor;

namespace {
constexpr const char* Section = "frmShotQuery";

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

// A null or disconnected database is stored as null, which Reset shows as an empty grid.
void TShotRowsModel::Open(TdmAdoBase* dm) {
  FDm = dm && dm->Connected() ? dm : nullptr;
  Reset();
}

// Loads the first page and the total row count. Errors are caught inside the reset bracket, so
// endResetModel still runs and the views see an empty model instead of an unfinished reset.
void TShotRowsModel::Reset() {
  beginResetModel();
  FRows.clear();
  FTotal = 0;
  try {
    if (FDm) {
      FTotal = shotq::RowCount(*FDm);
      FRows = shotq::FetchRows(*FDm, FSortColumn, FAscending, PageRows, 0);
    }
  } catch (const std::exception& e) {
    FRows.clear();
    FTotal = 0;
    TShareFunc::ShowWarning(e.what());
  }
  endResetModel();
}

int TShotRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TShotRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shotq::Columns().size());
}

QVariant TShotRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= static_cast<int>(FRows.size())) return {};
  const shotq::TShotRow& r = FRows[static_cast<std::size_t>(index.row())];
  // The case numbers must follow the order of shotq::Columns. A column added there shows blank
  // cells until it gets a case here.
  switch (index.column()) {
    case 0:
      return QVariant::fromValue<qlonglong>(r.ChipID);
    case 1:
      return Q(r.ChipStr);
    case 2:
      return Q(r.WinName);
    case 3:
      return QVariant::fromValue<qlonglong>(r.WinGrade);
    case 4:
      return QVariant::fromValue<qlonglong>(r.WinBonus);
    default:
      return {};
  }
}

QVariant TShotRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(shotq::Columns().size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  return Q(shotq::ColumnTitles()[static_cast<std::size_t>(section)]);
}

bool TShotRowsModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && static_cast<int64_t>(FRows.size()) < FTotal;
}

// Appends the next page, using the number of rows already held as the offset: with 100 rows
// loaded, reading goes on at offset 100.
void TShotRowsModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent) || !FDm) return;
  std::vector<shotq::TShotRow> more;
  try {
    more = shotq::FetchRows(*FDm, FSortColumn, FAscending, PageRows, static_cast<int64_t>(FRows.size()));
  } catch (const std::exception&) {
    more.clear();
  }
  if (more.empty()) {
    // An empty or failed page lowers the total to the rows held. canFetchMore then answers false;
    // otherwise the view would keep asking for rows that don't arrive.
    FTotal = static_cast<int64_t>(FRows.size());
    return;
  }
  const int first = static_cast<int>(FRows.size());
  // The last index is inclusive: 50 new rows after 100 held ones are announced as 100 to 149. Qt
  // needs this call before FRows grows.
  beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
  for (auto& r : more) FRows.push_back(std::move(r));
  endInsertRows();
}

// Only part of the rows may be in memory, so sorting them here would give a wrong order. The
// database sorts instead, and the grid starts again at the first page.
void TShotRowsModel::sort(int column, Qt::SortOrder order) {
  FSortColumn = column;
  FAscending = order == Qt::AscendingOrder;
  Reset();
}

TfrmBaseShotQuery::TfrmBaseShotQuery(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmShotQuery");
  setWindowTitle("中奖查询");
  resize(720, 520);
  auto* outer = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  top->addWidget(new QLabel("查询范围：", this));
  cbxFW = new QComboBox(this);
  cbxFW->setObjectName("cbxFW");
  top->addWidget(cbxFW);
  top->addSpacing(16);
  top->addWidget(new QLabel("第", this));
  cbxIssue = new QComboBox(this);
  cbxIssue->setObjectName("cbxIssue");
  cbxIssue->setMinimumContentsLength(8);
  top->addWidget(cbxIssue);
  top->addWidget(new QLabel("期", this));
  top->addStretch(1);
  outer->addLayout(top);

  fraChipSingle1 = new TfraChipSingle(this);
  fraChipSingle1->setObjectName("fraChipSingle1");
  outer->addWidget(fraChipSingle1);

  auto* buttons = new QHBoxLayout();
  btnQuery = Button(this, "btnQuery", "中奖查询");
  btnComplexInput = Button(this, "btnComplexInput", "历史记录");
  btnSave = Button(this, "btnSave", "保存结果");
  btnClose = Button(this, "btnClose", "关 闭");
  btnHelp = Button(this, "btnHelp", "帮 助");
  for (QPushButton* b : {btnQuery, btnComplexInput, btnSave, btnClose, btnHelp}) buttons->addWidget(b);
  buttons->addStretch(1);
  outer->addLayout(buttons);

  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName("DBGrid1");
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSortingEnabled(true);
  DBGrid1->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  outer->addWidget(DBGrid1, 1);
  // A pane that wraps: the summary of many grades is wider than the window.
  stpInfo = new QLabel(this);
  stpInfo->setObjectName("stpInfo");
  stpInfo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  stpInfo->setWordWrap(true);
  stpInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  outer->addWidget(stpInfo);

  connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
  connect(btnComplexInput, &QPushButton::clicked, this, [this] { btnComplexInputClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowHelp(0); });
  // Only the user's own choice of an issue takes its draw.
  connect(cbxIssue, &QComboBox::activated, this, [this] { cbxIssueChange(); });
}

TfrmShotQuery::TfrmShotQuery(QWidget* parent, TdmLottery* dm, TQorContext& ctx)
    : TfrmBaseShotQuery(parent), FCtx(ctx), FDm(dm ? dm : dmLottery) {
  // Treating a disconnected database as none lets the other methods test FDm for null only.
  if (FDm && !FDm->Connected()) FDm = nullptr;
  fraChipSingle1->SetLotteryInfo(FCtx.CurLotteryInfo);
  // PickDraw and ChooseSaveFile are replaceable members, so their callers test that they are set
  // before calling them.
  PickDraw = [this] { return PickLotteryData(FDm); };
  ChooseSaveFile = [this](const std::string& dir, const std::string& name) {
    return GetSaveFile("文本文件(*.txt)|*.txt", dir, name, "txt");
  };

  {
    const QSignalBlocker block(cbxIssue);
    std::vector<std::string> issues;
    try {
      if (FDm) issues = FDm->GetIssueList(FCtx.CurLotteryInfo.LotteryID);
    } catch (const std::exception&) {
      issues.clear();
    }
    for (const auto& i : issues) cbxIssue->addItem(Q(i));
    const int at = cbxIssue->findText(Q(FCtx.CurIssue));
    // Falls back to the first issue when CurIssue isn't listed, and to no selection when the list
    // is empty.
    cbxIssue->setCurrentIndex(at >= 0 ? at : (cbxIssue->count() > 0 ? 0 : -1));
  }
  const bool graded = LoadGrades();
  btnQuery->setEnabled(graded);
  if (!graded) FCtx.Prompt->ShowWarning(shotq::NoGradesWarning);

  // The grid shows the rows the database already holds, before a query has run in this window.
  FModel = new TShotRowsModel(this);
  DBGrid1->setModel(FModel);
  FModel->Open(FDm);
}

// Fills FGrades and the range box; the answer decides whether querying is possible. The entry for
// all grades goes in first, even without a database, because btnQueryClick takes index 0 to mean
// no restriction.
bool TfrmShotQuery::LoadGrades() {
  FGrades.clear();
  {
    const QSignalBlocker block(cbxFW);
    cbxFW->clear();
    cbxFW->addItem(shotq::AllGrades);
  }
  if (!FDm) return false;
  bool ok = false;
  try {
    ok = shotq::LoadGrades(*FDm, FCtx.CurLotteryInfo.LotteryID, FGrades);
  } catch (const std::exception&) {
    ok = false;
  }
  const QSignalBlocker block(cbxFW);
  for (const auto& g : FGrades) cbxFW->addItem(Q(g.GradeName));
  cbxFW->setCurrentIndex(0);
  return ok;
}

std::string TfrmShotQuery::GetWinCode() {
  return fraChipSingle1->GetCode();
}

void TfrmShotQuery::SetWinCode(const std::string& text) {
  fraChipSingle1->SetCode(text);
}

void TfrmShotQuery::showEvent(QShowEvent* e) {
  TfrmBaseShotQuery::showEvent(e);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored. Skipping them keeps a draw the user is editing from being overwritten by the saved
  // one.
  if (e->spontaneous()) return;
  const std::string last = FCtx.Ini().ReadString(Section, "LastChip", "");
  if (!last.empty()) SetWinCode(last);
}

// Qt's accept and reject both end in done, so the draw is saved either way. A failed write gives a
// warning but doesn't stop the dialog from closing.
void TfrmShotQuery::done(int result) {
  try {
    FCtx.Ini().WriteString(Section, "LastChip", GetWinCode());
  } catch (const std::exception& e) {
    FCtx.Prompt->ShowWarning(e.what());
  }
  TfrmBaseShotQuery::done(result);
}

void TfrmShotQuery::cbxIssueChange() {
  if (!FDm || cbxIssue->currentIndex() < 0) return;
  try {
    SetWinCode(FDm->GetResultBack(FCtx.CurLotteryInfo.LotteryID, cbxIssue->currentText().toStdString(), 0));
  } catch (const std::exception& e) {
    FCtx.Prompt->ShowWarning(e.what());
  }
}

void TfrmShotQuery::btnComplexInputClick() {
  if (!PickDraw) return;
  // An empty optional means no draw was picked, and the entered one stays.
  if (const std::optional<std::string> draw = PickDraw()) SetWinCode(*draw);
}

// Returns an empty string both without a database and when the run didn't take place, so the
// caller has one case to test. The grades must have been marked by SelectGrades beforehand.
std::string TfrmShotQuery::RunQuery() {
  if (!FDm) return {};
  TQorResult result(FCtx);
  const shotq::TShotRun run = shotq::RunQuery(FCtx, *FDm, result, GetWinCode(), FGrades);
  return run.Ran ? run.Message : std::string();
}

// The grades are selected before the run that uses them, and the model is reopened after it. The
// inner block ends the wait cursor before the message box appears.
void TfrmShotQuery::btnQueryClick() {
  if (!std::filesystem::exists(FCtx.WorkFiles.CurTZ)) {
    FCtx.Prompt->ShowInfo(shotq::NoResultText);
    return;
  }
  std::string message;
  {
    TWaitCursor wait;
    shotq::SelectGrades(
        FGrades, cbxFW->currentIndex() <= 0 ? std::string(shotq::AllGrades) : cbxFW->currentText().toStdString());
    message = RunQuery();
    FModel->Open(FDm);
  }
  // A refused or failed run has shown its own message.
  if (message.empty()) return;
  // The pane gets the message with its line breaks turned into spaces, while the message box keeps
  // them.
  stpInfo->setText(Q(message).replace("\r\n", " "));
  FCtx.Prompt->ShowInfo(message);
}

// Tests the total row count, not the rows loaded so far. SaveRows is given the database and the
// file name only, so the grid's loaded pages and sort order don't affect what it writes.
void TfrmShotQuery::btnSaveClick() {
  if (!FDm || FModel->TotalRows() == 0) {
    FCtx.Prompt->ShowInfo(shotq::EmptyRows);
    return;
  }
  const std::string file =
      ChooseSaveFile ? ChooseSaveFile(rescmd::ProjectFolder(FCtx), FCtx.CurIssue + "中奖查询结果") : std::string();
  if (file.empty()) return;
  TWaitCursor wait;
  if (!shotq::SaveRows(*FDm, file)) FCtx.Prompt->ShowWarning(shotq::SaveFailed);
}
