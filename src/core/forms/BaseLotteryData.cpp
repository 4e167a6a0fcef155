/*
 * Lists the draws of the current lottery and lets the user add, save, delete, clear, import and
 * export them. Selecting a grid row fills the edit fields through qryIssueAfterScroll; EditedIssue
 * and EditedResult read them back for the SQL commands. RunEdit checks and executes an add or a
 * save, while delete and clear run their own SQL. After a successful change by these four,
 * DropStatFrom removes the omission rows that rested on the old history, and RefreshData reloads
 * the grid. The lottery is read from QorCtx() at each call, not kept in the window.
 */
#include "BaseLotteryData.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "LotteryDM.h"
#include "WaitCursor.h"
#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Goes through the date text, so a time of day is lost; text that does not fit the pattern gives
// an invalid QDate, which qryIssueAfterScroll tests for.
QDate ToQDate(double dateTime) {
  return QDate::fromString(Q(qordb::DateToText(dateTime)), "yyyy-MM-dd");
}

double FromQDate(const QDate& d) {
  return qordb::EncodeDate(d.year(), d.month(), d.day());
}

}  // namespace

// ---- the window ----

TfrmBaseLotteryData::TfrmBaseLotteryData(QWidget* parent, TdmLottery* dm)
    : TfrmFileBase(parent), FDm(dm ? dm : dmLottery) {
  // FDm can still be null here when neither dm nor dmLottery is set, so the methods that use it
  // test it first.
  setObjectName("frmLotteryData");
  setWindowTitle("彩票数据维护");
  auto* root = new QVBoxLayout(this);

  pnlTop = new QWidget(this);
  pnlTop->setObjectName("pnlTop");
  auto* top = new QHBoxLayout(pnlTop);
  lblLotteryName = new QLabel(pnlTop);
  lblLotteryName->setObjectName("lblLotteryName");
  btnOK = new QPushButton("确 定", pnlTop);
  btnOK->setObjectName("btnOK");
  btnOK->setVisible(false);
  btnClose = new QPushButton("关 闭", pnlTop);
  btnClose->setObjectName("btnClose");
  btnHelp = new QPushButton("帮 助", pnlTop);
  btnHelp->setObjectName("btnHelp");
  top->addWidget(lblLotteryName, 1);
  top->addWidget(btnOK);
  top->addWidget(btnClose);
  top->addWidget(btnHelp);
  root->addWidget(pnlTop);

  pageData = new QTabWidget(this);
  pageData->setObjectName("pageData");
  auto* page = new QWidget(pageData);
  page->setObjectName("tabIssue");
  auto* grid = new QGridLayout(page);
  cbxIssueYear = new QComboBox(page);
  cbxIssueYear->setObjectName("cbxIssueYear");
  cbxIssueID = new QComboBox(page);
  cbxIssueID->setObjectName("cbxIssueID");
  // Padded to three digits, "001" to "999", because qryIssueAfterScroll looks up characters 5 to 7
  // of the issue by exact text.
  for (int i = 1; i <= 999; ++i) cbxIssueID->addItem(QString("%1").arg(i, 3, 10, QChar('0')));
  cbxIssueID->setCurrentIndex(0);
  dtpEnd = new QDateEdit(QDate::currentDate(), page);
  dtpEnd->setObjectName("dtpEnd");
  dtpEnd->setDisplayFormat("yyyy-MM-dd");
  dtpEnd->setCalendarPopup(true);
  edtResult = new QLineEdit(page);
  edtResult->setObjectName("edtResult");
  edtSale = new QLineEdit("0", page);
  edtSale->setObjectName("edtSale");
  auto* issueBox = new QHBoxLayout;
  issueBox->addWidget(cbxIssueYear);
  issueBox->addWidget(cbxIssueID);
  grid->addWidget(new QLabel("开奖期号：", page), 0, 0);
  grid->addLayout(issueBox, 0, 1);
  grid->addWidget(new QLabel("开奖日期：", page), 0, 2);
  grid->addWidget(dtpEnd, 0, 3);
  grid->addWidget(new QLabel("开奖结果：", page), 1, 0);
  grid->addWidget(edtResult, 1, 1);
  grid->addWidget(new QLabel("销售金额：", page), 1, 2);
  grid->addWidget(edtSale, 1, 3);
  auto* buttons = new QHBoxLayout;
  // The button pointer is taken by reference so that the member itself is set; the order of the
  // calls is the order on screen.
  auto addButton = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(caption, page);
    b->setObjectName(name);
    buttons->addWidget(b);
  };
  addButton(btnAdd, "btnAdd", "添 加");
  addButton(btnReplace, "btnReplace", "保 存");
  addButton(btnDelete, "btnDelete", "删 除");
  addButton(btnInputRec, "btnInputRec", "导 入");
  addButton(btnOutputRec, "btnOutputRec", "导 出");
  addButton(btnClear, "btnClear", "清 空");
  grid->addLayout(buttons, 2, 0, 1, 4);
  pageData->addTab(page, "期号与开奖结果");
  pageData->setCurrentIndex(0);
  root->addWidget(pageData);

  qryIssue = new TIssueModel(this);
  dbgrdKjResult = new QTableView(this);
  dbgrdKjResult->setObjectName("dbgrdKjResult");
  dbgrdKjResult->setModel(qryIssue);
  dbgrdKjResult->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgrdKjResult->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgrdKjResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgrdKjResult->horizontalHeader()->setStretchLastSection(true);
  root->addWidget(dbgrdKjResult, 1);
  resize(620, 480);

  // Must follow setModel, which gives the view a new selection model; a connection made earlier
  // would hang on the old one.
  connect(dbgrdKjResult->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { qryIssueAfterScroll(current.row()); });
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, &TfrmBaseLotteryData::btnHelpClick);
  connect(btnAdd, &QPushButton::clicked, this, &TfrmBaseLotteryData::btnAddClick);
  connect(btnReplace, &QPushButton::clicked, this, &TfrmBaseLotteryData::btnReplaceClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmBaseLotteryData::btnDeleteClick);
  connect(btnClear, &QPushButton::clicked, this, &TfrmBaseLotteryData::btnClearClick);
  connect(btnInputRec, &QPushButton::clicked, this, &TfrmBaseLotteryData::btnInputRecClick);
  connect(btnOutputRec, &QPushButton::clicked, this, &TfrmBaseLotteryData::btnOutputRecClick);
}

void TfrmBaseLotteryData::SetPickerMode(bool on) {
  btnOK->setVisible(on);
}

// Reloads on every show, so a window that was hidden picks up a change of the current lottery.
void TfrmBaseLotteryData::showEvent(QShowEvent* e) {
  TfrmFileBase::showEvent(e);
  RefreshData();
  lblLotteryName->setText(Q(QorCtx().CurLotteryInfo.LotteryName));
}

int TfrmBaseLotteryData::CurrentRow() const {
  const QModelIndex i = dbgrdKjResult->currentIndex();
  return i.isValid() ? i.row() : -1;
}

// Shows the draws in the reverse of the order GetDraws returns. The row number is read before the
// list is replaced.
void TfrmBaseLotteryData::RefreshData() {
  const int row = CurrentRow();
  TArrIssue issues;
  if (FDm) issues = FDm->GetDraws(QorCtx().CurLotteryInfo.LotteryID);
  std::reverse(issues.begin(), issues.end());
  const int count = static_cast<int>(issues.size());
  qryIssue->SetIssues(std::move(issues));
  // With no rows the upper bound of the clamp below would be -1, under its lower bound, which
  // std::clamp does not allow. The edit fields keep their contents.
  if (count == 0) return;
  // No selection (-1) becomes row 0. If the last of 10 rows (row 9) was deleted, count is 9 and
  // the target is 8.
  const int target = std::clamp(row, 0, count - 1);
  {
    // Silences currentRowChanged, so the fields are filled just once, by the direct call below,
    // which also works when the row number has not changed.
    const QSignalBlocker block(dbgrdKjResult->selectionModel());
    dbgrdKjResult->setCurrentIndex(qryIssue->index(target, 0));
    dbgrdKjResult->selectRow(target);
  }
  qryIssueAfterScroll(target);
}

// Splits the issue by position: "2024015" selects "2024" and "015". A part missing from its combo
// gives index -1, which clears that combo's selection.
void TfrmBaseLotteryData::qryIssueAfterScroll(int row) {
  if (row < 0 || row >= qryIssue->rowCount()) return;
  const TLotIssueInfo& d = qryIssue->Issues()[static_cast<size_t>(row)];
  const QString issue = Q(d.Issue);
  cbxIssueYear->setCurrentIndex(cbxIssueYear->findText(issue.left(4)));
  cbxIssueID->setCurrentIndex(cbxIssueID->findText(issue.mid(4, 3)));
  const QDate date = ToQDate(d.EndTime);
  // A draw without a usable date leaves the date field at its previous value.
  if (d.EndTime != 0 && date.isValid()) dtpEnd->setDate(date);
  edtResult->setText(Q(d.Result));
  edtSale->setText(QString::number(d.Sale));
}

std::string TfrmBaseLotteryData::EditedIssue() const {
  return (cbxIssueYear->currentText() + cbxIssueID->currentText()).toStdString();
}

std::string TfrmBaseLotteryData::EditedResult() const {
  return TdmLottery::StoredResult(QorCtx().CurLotteryInfo, edtResult->text().trimmed().toStdString());
}

std::string TfrmBaseLotteryData::GetCurResult() {
  const int row = CurrentRow();
  return row < 0 || row >= qryIssue->rowCount() ? std::string() : qryIssue->Issues()[static_cast<size_t>(row)].Result;
}

// Shows the warning itself, so callers that get an empty command stop without a second message.
bool TfrmBaseLotteryData::SaleValue(int32_t& sale) {
  if (qordb::ToInt32(edtSale->text().toStdString(), sale)) return true;
  TShareFunc::ShowWarning("对不起，销售金额必须为一整数！");
  edtSale->setFocus();
  return false;
}

TSqlCommand TfrmBaseLotteryData::GetInsertSQL() {
  int32_t sale = 0;
  if (!SaleValue(sale)) return {};
  // The values are bound by position and must stay in the order ?1 to ?5.
  return {"INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, Result, Sale) VALUES (?1, ?2, ?3, ?4, ?5)",
          {QorCtx().CurLotteryInfo.LotteryID, EditedIssue(), qordb::DateTimeToIso(FromQDate(dtpEnd->date())),
           EditedResult(), sale}};
}

// The issue is only the key in the WHERE clause: saving overwrites the draw named by the two
// combos, whichever row is selected, and cannot renumber a draw.
TSqlCommand TfrmBaseLotteryData::GetUpdateSQL() {
  int32_t sale = 0;
  if (!SaleValue(sale)) return {};
  return {"UPDATE LotteryIssue SET EndTime = ?1, Result = ?2, Sale = ?3 WHERE LotteryID = ?4 AND Issue = ?5",
          {qordb::DateTimeToIso(FromQDate(dtpEnd->date())), EditedResult(), sale, QorCtx().CurLotteryInfo.LotteryID,
           EditedIssue()}};
}

// A result that does not fit the lottery is refused before anything is written; an empty one
// passes, so an issue can be stored before its draw.
bool TfrmBaseLotteryData::RunEdit(const TSqlCommand& cmd, const std::string& issue, bool needRow) {
  if (!FDm || !TdmLottery::IsValidResult(QorCtx().CurLotteryInfo, EditedResult())) return false;
  // An UPDATE that matches no row is no SQL error, so needRow turns zero changes into a failure.
  // LastChanges is read before DropStatFrom can run further statements.
  if (!FDm->ExecSQL(cmd) || (needRow && FDm->LastChanges() == 0)) return false;
  FDm->DropStatFrom(QorCtx().CurLotteryInfo.LotteryID, issue);
  return true;
}

// On failure the typed values stay for correction. On success RefreshData refills the fields from
// the row number selected before, which need not be the new draw.
void TfrmBaseLotteryData::btnAddClick() {
  const TSqlCommand cmd = GetInsertSQL();
  if (cmd.Empty()) return;
  if (RunEdit(cmd, EditedIssue(), false))
    RefreshData();
  else
    TShareFunc::ShowWarning("对不起，彩票期号信息添加失败！\r\n请检查是否该期数据已经存在，或者数据输入错误。");
}

void TfrmBaseLotteryData::btnReplaceClick() {
  const TSqlCommand cmd = GetUpdateSQL();
  if (cmd.Empty()) return;
  if (RunEdit(cmd, EditedIssue(), true))
    RefreshData();
  else
    TShareFunc::ShowWarning("对不起，本期数据保存失败！");
}

void TfrmBaseLotteryData::btnDeleteClick() {
  const int row = CurrentRow();
  if (!FDm || row < 0 || row >= qryIssue->rowCount()) return;
  const int32_t lottery = QorCtx().CurLotteryInfo.LotteryID;
  // The key comes from the selected row, not from the combos, so editing those does not alter
  // which draw is deleted.
  const std::string issue = qryIssue->Issues()[static_cast<size_t>(row)].Issue;
  if (FDm->ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?1 AND Issue = ?2", {lottery, issue}))
    FDm->DropStatFrom(lottery, issue);
  RefreshData();
}

// Nothing is deleted unless the answer is mbYes. DropStatFrom is then called without an issue,
// which drops all omission rows of the lottery.
void TfrmBaseLotteryData::btnClearClick() {
  const TLotteryInfo& info = QorCtx().CurLotteryInfo;
  if (TShareFunc::ShowQuestion(
          "确实要删除 [" + info.LotteryName + "] 全部彩票期号和开奖数据吗？\r\n" + "数据删除后将无法恢复，请谨慎使用！",
          mbYes | mbNo) != mbYes)
    return;
  if (FDm && FDm->ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?1", {info.LotteryID}))
    FDm->DropStatFrom(info.LotteryID);
  RefreshData();
}

void TfrmBaseLotteryData::btnInputRecClick() {
  const std::string file = GetOpenFile("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*", QorCtx().WorkDir);
  if (file.empty()) return;
  {
    // The inner block ends the wait cursor before the list is reloaded. Exceptions are caught here
    // because they must not leave a Qt slot.
    qorui::TWaitCursor wait;
    try {
      ImportRecords(file);
    } catch (const std::exception& e) {
      TShareFunc::ShowWarning(e.what());
    }
  }
  // Runs after a failed import too, so the grid shows what the database now holds.
  RefreshData();
}

void TfrmBaseLotteryData::btnOutputRecClick() {
  const TQorContext& ctx = QorCtx();
  std::string dir = ctx.WorkFiles.UserDir;
  // A relative UserDir is appended to WorkDir as plain text, so WorkDir has to end with "/":
  // "/data/" and "out" give "/data/out".
  if (!dir.empty() && dir.front() != '/') dir = ctx.WorkDir + dir;
  const std::string file =
      GetSaveFile("文本文件(*.txt)|*.txt", dir, ctx.CurLotteryInfo.LotteryName + "开奖记录.txt", "txt");
  if (file.empty()) return;
  qorui::TWaitCursor wait;
  try {
    ExportRecords(file);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
}

void TfrmBaseLotteryData::btnHelpClick() {
  // The topic number is a dynamic property of the button; when it is not set, toInt gives 0.
  THelpFun::ShowHelp(btnHelp->property("helpContext").toInt());
}
