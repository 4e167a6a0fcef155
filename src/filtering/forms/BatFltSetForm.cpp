/*
 * Builds the batch-assist settings dialog and turns its controls into a TBatFltSet. Execute
 * creates the form, runs it and calls FillSet only after OK. The first show fills the issue boxes
 * and then the history grid. ChosenDraws reads whichever tab is in front, so both the empty check
 * on OK and the final set follow the current tab. Database access sits in FillIssueBoxes and
 * btnRefreshKjClick, which turn an exception into a warning. Reading a file of bets is left to the
 * virtual LoadChipFile.
 */
#include "BatFltSetForm.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QShowEvent>

#include "InputForm.h"
#include "IssuePickers.h"
#include "LotteryDM.h"
#include "Unit_LotFunc.h"
#include "unt_FltAssistant.h"
#include "unt_FltDlgLogic.h"
#include "unt_HisCondLogic.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace {
constexpr const char* ImportFilter = "投注结果文件(*.txt)|*.txt|投注结果文件(*.qor)|*.qor";
constexpr const char* KeyDeleteSup = "DeleteSup";
constexpr const char* KeyOverlayRate = "OverlayRate";
constexpr int DefOverlayRate = 100;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  // QPushButtons in a QDialog are autoDefault unless told otherwise, and Enter typed in a combo
  // box or the spin box could then press one of them.
  b->setAutoDefault(false);
  return b;
}
}  // namespace

TfrmBatFltSetBase::TfrmBatFltSetBase(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmBatFltSet");
  setWindowTitle("批量过滤助手设置");
  resize(420, 460);
  auto* outer = new QVBoxLayout(this);

  pgcDraw = new QTabWidget(this);
  pgcDraw->setObjectName("pgcDraw");
  tabChip = new QWidget;
  tabChip->setObjectName("tabChip");
  auto* chipLay = new QVBoxLayout(tabChip);
  lstChip = new QListWidget(tabChip);
  lstChip->setObjectName("lstChip");
  lstChip->setSelectionMode(QAbstractItemView::ExtendedSelection);
  chipLay->addWidget(lstChip, 1);
  auto* chipRow = new QHBoxLayout;
  lblChipListInfo = new QLabel("0/0", tabChip);
  lblChipListInfo->setObjectName("lblChipListInfo");
  btnLoadChip = NamedButton(tabChip, "btnLoadChip", "导入");
  btnInput1 = NamedButton(tabChip, "btnInput1", "录入");
  btnDelChip = NamedButton(tabChip, "btnDelChip", "删除");
  btnClearChip = NamedButton(tabChip, "btnClearChip", "清空");
  chipRow->addWidget(lblChipListInfo, 1);
  for (QPushButton* b : {btnLoadChip, btnInput1, btnDelChip, btnClearChip}) chipRow->addWidget(b);
  chipLay->addLayout(chipRow);
  pgcDraw->addTab(tabChip, "指定开奖号码");

  tabHistory = new QWidget;
  tabHistory->setObjectName("tabHistory");
  auto* hisLay = new QVBoxLayout(tabHistory);
  auto* range = new QHBoxLayout;
  cbxIssueMin = new QComboBox(tabHistory);
  cbxIssueMin->setObjectName("cbxIssueMin");
  cbxIssueMin->setEditable(true);
  cbxIssueMax = new QComboBox(tabHistory);
  cbxIssueMax->setObjectName("cbxIssueMax");
  cbxIssueMax->setEditable(true);
  btnRefreshKj = NamedButton(tabHistory, "btnRefreshKj", "刷新");
  range->addWidget(new QLabel("统计范围：", tabHistory));
  range->addWidget(cbxIssueMin, 1);
  range->addWidget(new QLabel("－", tabHistory));
  range->addWidget(cbxIssueMax, 1);
  range->addWidget(btnRefreshKj);
  hisLay->addLayout(range);
  // Column 0 holds the issue and column 1 its result; ChosenDraws reads column 1, so the two must
  // keep this order.
  IssueModel = new QStandardItemModel(0, 2, this);
  IssueModel->setHorizontalHeaderLabels({"期号", "开奖号码"});
  grdIssue = new QTableView(tabHistory);
  grdIssue->setObjectName("grdIssue");
  grdIssue->setModel(IssueModel);
  grdIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdIssue->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdIssue->verticalHeader()->hide();
  grdIssue->horizontalHeader()->setStretchLastSection(true);
  hisLay->addWidget(grdIssue, 1);
  pgcDraw->addTab(tabHistory, "历史开奖号码");
  outer->addWidget(pgcDraw, 1);

  auto* options = new QHBoxLayout;
  chkDeleteSup = new QCheckBox("自动排除离群值", this);
  chkDeleteSup->setObjectName("chkDeleteSup");
  edtOverlayRate = new QSpinBox(this);
  edtOverlayRate->setObjectName("edtOverlayRate");
  edtOverlayRate->setRange(1, 100);
  edtOverlayRate->setSuffix(" %");
  options->addWidget(chkDeleteSup);
  options->addStretch(1);
  options->addWidget(new QLabel("覆盖率：", this));
  options->addWidget(edtOverlayRate);
  outer->addLayout(options);

  auto* buttons = new QHBoxLayout;
  btnOK = NamedButton(this, "btnOK", "确定(&O)");
  btnCancel = NamedButton(this, "btnCancel", "取消(&C)");
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  outer->addLayout(buttons);

  connect(btnRefreshKj, &QPushButton::clicked, this, [this] { btnRefreshKjClick(); });
  connect(btnLoadChip, &QPushButton::clicked, this, [this] { btnLoadChipClick(); });
  connect(btnInput1, &QPushButton::clicked, this, [this] { btnInput1Click(); });
  connect(btnDelChip, &QPushButton::clicked, this, [this] { btnDelChipClick(); });
  connect(btnClearChip, &QPushButton::clicked, this, [this] { btnClearChipClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstChip, &QListWidget::currentRowChanged, this, [this] { UpdateChipListInfo(); });

  TQorContext& ctx = QorCtx();
  DefaultIssues = ctx.DefaultIssues;
  const TExtIniFile& ini = ctx.Ini();
  chkDeleteSup->setChecked(ini.ReadBool(fltassist::BatFltSection, KeyDeleteSup, false));
  // The spin box clamps what the settings file holds to its range of 1 to 100, so a stored 250
  // shows as 100 and a stored 0 as 1.
  edtOverlayRate->setValue(ini.ReadInteger(fltassist::BatFltSection, KeyOverlayRate, DefOverlayRate));
}

std::unique_ptr<TfrmBatFltSetBase> TfrmBatFltSetBase::CreateForm() {
  // No parent, since the unique_ptr owns the form and deletes it.
  return std::make_unique<TfrmBatFltSet>(nullptr);
}

bool TfrmBatFltSetBase::Execute(TBatFltSet& set) {
  std::unique_ptr<TfrmBatFltSetBase> f = CreateForm();
  if (f->exec() != QDialog::Accepted) return false;
  f->FillSet(set);
  return true;
}

void TfrmBatFltSetBase::showEvent(QShowEvent* e) {
  TfrmFileBase::showEvent(e);
  // A spontaneous event comes from the window system, for example on restoring a minimised window;
  // FShown keeps a later show from resetting the range the user chose.
  if (e->spontaneous() || FShown) return;
  FShown = true;
  pgcDraw->setCurrentWidget(tabHistory);
  // The boxes come first because the refresh reads its range from their texts.
  FillIssueBoxes();
  btnRefreshKjClick();
}

void TfrmBatFltSetBase::FillIssueBoxes() {
  const TQorContext& ctx = QorCtx();
  // Stays empty without a connection or after a failed read; the pickers are still set up, with
  // CurIssue and DefaultIssues to go by.
  std::vector<std::string> list;
  try {
    if (dmLottery && dmLottery->Connected()) list = dmLottery->GetIssueList(ctx.CurLotteryInfo.LotteryID);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(std::string("读取历史数据失败：") + e.what());
  }
  qorui::FillIssuePickers(cbxIssueMin, cbxIssueMax, list, ctx.CurIssue, DefaultIssues);
}

void TfrmBatFltSetBase::btnRefreshKjClick() {
  // Emptied before anything can fail, so a missing connection or a failed read leaves no rows of
  // an earlier range, and OK on this tab then refuses.
  IssueModel->removeRows(0, IssueModel->rowCount());
  if (!dmLottery || !dmLottery->Connected()) return;
  TArrIssue rows;
  try {
    const std::string first = cbxIssueMin->currentText().toStdString();
    const std::string second = cbxIssueMax->currentText().toStdString();
    // The query takes the lower issue first, while the user may fill the boxes either way round;
    // BatFltGridRows gets the two texts as entered.
    const auto [lower, upper] = fltassist::OrderedIssues(first, second);
    rows = fltassist::BatFltGridRows(dmLottery->GetIssueRange(QorCtx().CurLotteryInfo.LotteryID, lower, upper), first,
                                     second);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(std::string("读取历史数据失败：") + e.what());
    return;
  }
  for (const TLotIssueInfo& d : rows)
    IssueModel->appendRow({new QStandardItem(Q(d.Issue)), new QStandardItem(Q(d.Result))});
}

std::vector<std::string> TfrmBatFltSetBase::ChosenDraws() const {
  std::vector<std::string> draws;
  if (pgcDraw->currentWidget() == tabChip) {
    for (int i = 0; i < lstChip->count(); ++i) draws.push_back(lstChip->item(i)->text().toStdString());
  } else {
    // These are the rows of the last refresh: an issue picked in the boxes afterwards changes
    // nothing here until btnRefreshKj is clicked.
    for (int r = 0; r < IssueModel->rowCount(); ++r)
      draws.push_back(qor::Trim(IssueModel->item(r, 1)->text().toStdString()));
  }
  return draws;
}

void TfrmBatFltSetBase::FillSet(TBatFltSet& set) const {
  fltassist::FillBatFltSet(set, ChosenDraws(), chkDeleteSup->isChecked(), edtOverlayRate->value(),
                           cbxIssueMin->currentText().toStdString(), cbxIssueMax->currentText().toStdString());
}

void TfrmBatFltSetBase::btnOKClick() {
  if (ChosenDraws().empty()) {
    TShareFunc::ShowWarning("对不起，开奖号码不能为空！");
    return;
  }
  TExtIniFile& ini = QorCtx().Ini();
  try {
    ini.WriteBool(fltassist::BatFltSection, KeyDeleteSup, chkDeleteSup->isChecked());
    ini.WriteInteger(fltassist::BatFltSection, KeyOverlayRate, edtOverlayRate->value());
  } catch (const std::exception& e) {
    // The settings of this run still apply; only their memory for the next one is lost.
    TShareFunc::ShowWarning(std::string("对不起，保存设置失败：") + e.what());
  }
  accept();
}

void TfrmBatFltSetBase::UpdateChipListInfo() {
  // currentRow counts from 0 and is -1 without a current line, so the third of ten reads "3/10"
  // and an empty list "0/0".
  lblChipListInfo->setText(QString("%1/%2").arg(lstChip->currentRow() + 1).arg(lstChip->count()));
}

// A cancelled file choice, a failed load or a file without bets ends this before the list is
// touched, so old lines are cleared only once there are new ones to add.
void TfrmBatFltSetBase::btnLoadChipClick() {
  TQorContext& ctx = QorCtx();
  const std::string file = GetOpenFile(ImportFilter, hiscond::DefaultChipDir(ctx));
  if (file.empty()) return;
  std::vector<std::string> codes;
  if (!LoadChipFile(file, codes)) return;
  if (codes.empty()) {
    TShareFunc::ShowWarning("对不起，要导入的文件中没有任何合法的单式结果！");
    return;
  }
  // The question is asked only when there are lines to lose. Declining appends the import to them,
  // and a bet already listed is then added again.
  if (lstChip->count() > 0 && qor::AskClearBeforeLoad(ctx)) lstChip->clear();
  for (const std::string& code : codes) lstChip->addItem(Q(code));
  if (lstChip->currentRow() < 0) lstChip->setCurrentRow(0);
  // Needed although currentRowChanged updates the label too: appending below an unchanged current
  // row raises the count without that signal.
  UpdateChipListInfo();
  TShareFunc::ShowInfo(hiscond::ImportDoneText(static_cast<int>(codes.size())));
}

void TfrmBatFltSetBase::btnInput1Click() {
  // The program's input box, or one of our own where none was made (a plug-in's host).
  std::unique_ptr<TfrmInput> own;
  TfrmInput* input = frmInput();
  if (!input) {
    own = std::make_unique<TfrmInput>(this);
    input = own.get();
  }
  input->setWindowTitle("输入投注");
  input->SetInfo("请按数字格式输入一个复式投注结果，例如：\r\n● 123456");
  input->SetValue("");
  input->exec();
  if (input->Cancelled) return;
  // The input box cuts a text without blank or "," into pairs, so only a bet typed with
  // separators ("1,2,3,4,5,6,7") comes back as a single bet.
  const std::string chip = TLotFunc::FormatMultiChip(input->GetValue());
  // One character per base position is demanded: with BaseCodeCount 7, a formatted text of 7
  // characters is added and one of 6 or 8 is refused.
  if (static_cast<int>(chip.size()) != QorCtx().CurLotteryInfo.BaseCodeCount) {
    TShareFunc::ShowWarning("对不起，号码格式有误！");
    return;
  }
  lstChip->addItem(Q(chip));
  lstChip->setCurrentRow(lstChip->count() - 1);
  UpdateChipListInfo();
}

void TfrmBatFltSetBase::btnDelChipClick() {
  const QList<QListWidgetItem*> selected = lstChip->selectedItems();
  // Deleting a QListWidgetItem also takes it out of its list. selectedItems returned a separate
  // list of pointers, so the shrinking widget does not disturb the loop.
  for (QListWidgetItem* item : selected) delete item;
  UpdateChipListInfo();
}

void TfrmBatFltSetBase::btnClearChipClick() {
  lstChip->clear();
  UpdateChipListInfo();
}

// Two stages can fail, each with its own message: reading the file into lines, then checking them
// against BaseCodeCount. One bad line rejects the whole file, and the caller then ignores codes.
// True with codes empty is left to btnLoadChipClick to report.
bool TfrmBatFltSet::LoadChipFile(const std::string& file, std::vector<std::string>& codes) {
  codes.clear();
  std::vector<std::string> lines;
  std::string error;
  if (!hiscond::LoadCodeFile(file, lines, error)) {
    TShareFunc::ShowWarning("对不起，打开文件失败！\r\n" + error);
    return false;
  }
  std::string bad;
  if (!fltassist::ImportChipLines(lines, QorCtx().CurLotteryInfo.BaseCodeCount, codes, bad)) {
    TShareFunc::ShowWarning("对不起，“" + bad + "”不是合法的单式结果，文件没有导入！");
    return false;
  }
  return true;
}
