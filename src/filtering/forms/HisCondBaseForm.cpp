/*
 * Runs the dialog that turns chosen draws or bets into filter condition lines. On the first show
 * the issue pickers are filled and the draws between them are loaded; bets can be imported on a
 * second page. Generating takes the checked codes of the active page into SelCodes, asks
 * CanCreate, and lets the derived class write lines through BuildConditions, which are added to
 * lstFilter. Execute creates the form through a factory and RunModal collects those lines after
 * OK, so a derived class supplies the conditions and the file reader, not the flow.
 */
#include "HisCondBaseForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "IssuePickers.h"
#include "LotteryDM.h"
#include "ShotConunt2fra.h"
#include "WaitCursor.h"
#include "unt_DrawSource.h"
#include "unt_Filter_Base.h"
#include "unt_FltDlgLogic.h"
#include "unt_HisCondLogic.h"
#include "unt_ShareFunc.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one of them by accident.
  b->setAutoDefault(false);
  return b;
}

constexpr const char* ImportFilter = "文本文件(*.txt)|*.txt|投注结果文件(*.qor)|*.qor|所有文件(*.*)|*";

}  // namespace

TfrmHisCondBase::TfrmHisCondBase(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmHisCondBase");
  setWindowTitle("历史过滤条件生成");
  auto* lay = new QVBoxLayout(this);

  auto* header = new QVBoxLayout;
  lblTitle = new QLabel("历史过滤条件生成", this);
  lblTitle->setObjectName("lblTitle");
  QFont bold = lblTitle->font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  lblDesc = new QLabel("根据历史开奖号码及用户所设置的参数自动生成过滤条件。", this);
  lblDesc->setObjectName("lblDesc");
  header->addWidget(lblTitle);
  header->addWidget(lblDesc);
  lay->addLayout(header);

  auto* body = new QHBoxLayout;
  lay->addLayout(body, 1);

  // The codes: past draws or given bets.
  auto* left = new QVBoxLayout;
  pgcCode = new QTabWidget(this);
  pgcCode->setObjectName("pgcCode");
  tabRec = new QWidget;
  tabRec->setObjectName("tabRec");
  auto* recLay = new QVBoxLayout(tabRec);
  auto* range = new QHBoxLayout;
  cbxIssueMin = new QComboBox(tabRec);
  cbxIssueMin->setObjectName("cbxIssueMin");
  cbxIssueMax = new QComboBox(tabRec);
  cbxIssueMax->setObjectName("cbxIssueMax");
  btnQuery = NewButton(tabRec, "btnQuery", "刷新");
  range->addWidget(cbxIssueMin, 1);
  range->addWidget(new QLabel("－", tabRec));
  range->addWidget(cbxIssueMax, 1);
  range->addWidget(btnQuery);
  recLay->addLayout(range);
  lvwRec = new TBrixListView(tabRec);
  lvwRec->setObjectName("lvwRec");
  lvwRec->setToolTip("已选投注复式");
  lvwRec->SetCheckable(true);
  // btnQueryClick adds its cells in this order, and GetSelectedCodes reads the numbers from column
  // 2, so a change of columns must be made in those places too.
  lvwRec->SetColumns({{"选", 0, 30}, {"期号", 0, 70}, {"开奖号码", 0, 90}});
  recLay->addWidget(lvwRec, 1);
  pgcCode->addTab(tabRec, "历史开奖号码");

  tabChip = new QWidget;
  tabChip->setObjectName("tabChip");
  auto* chipLay = new QVBoxLayout(tabChip);
  lstChip = new QListWidget(tabChip);
  lstChip->setObjectName("lstChip");
  chipLay->addWidget(lstChip, 1);
  auto* chipRow = new QHBoxLayout;
  lblChipListInfo = new QLabel("0/0", tabChip);
  lblChipListInfo->setObjectName("lblChipListInfo");
  btnDelChip = NewButton(tabChip, "btnDelChip", "删除");
  btnClearChip = NewButton(tabChip, "btnClearChip", "清空");
  btnLoadChip = NewButton(tabChip, "btnLoadChip", "导入");
  chipRow->addWidget(lblChipListInfo, 1);
  for (QPushButton* b : {btnDelChip, btnClearChip, btnLoadChip}) chipRow->addWidget(b);
  chipLay->addLayout(chipRow);
  pgcCode->addTab(tabChip, "指定开奖号码");
  left->addWidget(pgcCode, 1);

  auto* checks = new QHBoxLayout;
  btnCheckAll = NewButton(this, "btnCheckAll", "全选");
  btnUnCheckAll = NewButton(this, "btnUnCheckAll", "全清");
  btnInverse = NewButton(this, "btnInverse", "反选");
  for (QPushButton* b : {btnCheckAll, btnUnCheckAll, btnInverse}) checks->addWidget(b);
  left->addLayout(checks);
  body->addLayout(left, 3);

  // The generator's own pages and the button that runs it.
  auto* middle = new QVBoxLayout;
  pnlSetting = new QWidget(this);
  pnlSetting->setObjectName("pnlSetting");
  // The panel gets a layout but no content here; a derived constructor adds its pages to it.
  auto* settingLay = new QVBoxLayout(pnlSetting);
  settingLay->setContentsMargins(0, 0, 0, 0);
  middle->addWidget(pnlSetting, 1);
  btnCreateFlt = NewButton(this, "btnCreateFlt", "生成过滤条件 =>");
  middle->addWidget(btnCreateFlt);
  body->addLayout(middle, 2);

  auto* right = new QVBoxLayout;
  lblFilter = new QLabel("过滤条件生成结果：", this);
  lblFilter->setObjectName("lblFilter");
  lstFilter = new QListWidget(this);
  lstFilter->setObjectName("lstFilter");
  btnClearFlt = NewButton(this, "btnClearFlt", "清空");
  right->addWidget(lblFilter);
  right->addWidget(lstFilter, 1);
  right->addWidget(btnClearFlt, 0, Qt::AlignRight);
  body->addLayout(right, 3);

  auto* bottom = new QHBoxLayout;
  chkIsDelRepeatFlt = new QCheckBox("按[确定]返回时删除重复的过滤条件", this);
  chkIsDelRepeatFlt->setObjectName("chkIsDelRepeatFlt");
  chkIsDelRepeatFlt->setChecked(true);
  bottom->addWidget(chkIsDelRepeatFlt);
  bottom->addStretch();
  btnHelp = NewButton(this, "btnHelp", "帮 助");
  btnOK = NewButton(this, "btnOK", "确定(&O)");
  btnCancel = NewButton(this, "btnCancel", "取消(&C)");
  for (QPushButton* b : {btnHelp, btnOK, btnCancel}) bottom->addWidget(b);
  lay->addLayout(bottom);
  resize(860, 480);

  connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
  connect(btnLoadChip, &QPushButton::clicked, this, [this] { btnLoadChipClick(); });
  connect(btnDelChip, &QPushButton::clicked, this, [this] {
    // Deleting a QListWidgetItem takes it out of its list, and with no current item this deletes a
    // null pointer, which does nothing. The label is refreshed by hand because the count can
    // change while the current row number stays the same.
    delete lstChip->currentItem();
    UpdateChipListInfo();
  });
  connect(btnClearChip, &QPushButton::clicked, this, [this] {
    lstChip->clear();
    UpdateChipListInfo();
  });
  connect(lstChip, &QListWidget::currentRowChanged, this, [this] { UpdateChipListInfo(); });
  connect(btnCheckAll, &QPushButton::clicked, this, [this] { CheckRows(1); });
  connect(btnUnCheckAll, &QPushButton::clicked, this, [this] { CheckRows(0); });
  connect(btnInverse, &QPushButton::clicked, this, [this] { CheckRows(2); });
  connect(btnCreateFlt, &QPushButton::clicked, this, [this] { btnCreateFltClick(); });
  connect(btnClearFlt, &QPushButton::clicked, lstFilter, &QListWidget::clear);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [this] { THelpFun::ShowHelp(HelpContext); });
}

bool TfrmHisCondBase::Execute(const TFormFactory& createForm, const std::string& prefix, int helpContext,
                              std::string& lines) {
  // Cleared first, so a factory that returns no form leaves no old lines with the caller.
  lines.clear();
  std::unique_ptr<TfrmHisCondBase> form = createForm(QApplication::activeWindow());
  if (!form) return false;
  // Set before the modal run, because the lines are generated while the form is open.
  form->LinePrefix = prefix;
  return form->RunModal(helpContext, lines);
}

bool TfrmHisCondBase::RunModal(int helpContext, std::string& lines) {
  lines.clear();
  // A context of 0 or below keeps the value the form already has.
  if (helpContext > 0) HelpContext = helpContext;
  if (exec() != QDialog::Accepted) return false;
  // Read after exec returns, while the form and its list still exist.
  lines = ResultLines();
  return true;
}

std::string TfrmHisCondBase::ResultLines() const {
  std::vector<std::string> items;
  for (int i = 0; i < lstFilter->count(); ++i) items.push_back(lstFilter->item(i)->text().toStdString());
  // Repeats stay visible in lstFilter and are dropped just from the returned copy: of three lines
  // with two equal, two go back when the box is checked and three when it is not.
  if (chkIsDelRepeatFlt->isChecked()) items = hiscond::RemoveRepeated(items);
  return hiscond::JoinCrLf(items);
}

// A source set by the caller wins over the data module, which counts only while connected. The
// result can be null, so callers test it before reading.
IDrawSource* TfrmHisCondBase::Source() const {
  if (DrawSource) return DrawSource;
  return dmLottery && dmLottery->Connected() ? dmLottery : nullptr;
}

void TfrmHisCondBase::showEvent(QShowEvent* e) {
  TfrmFileBase::showEvent(e);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored; they must not reload the draws and lose the user's checks.
  if (FShown || e->spontaneous()) return;
  // Set before FormShow, so that a further show event during a warning box cannot start the
  // loading again.
  FShown = true;
  FormShow();
}

// The order matters: btnQueryClick reads its range from the pickers that FillIssueRange has just
// filled. Running this at show time rather than in the constructor also lets overrides in derived
// classes take effect.
void TfrmHisCondBase::FormShow() {
  FillIssueRange();
  btnQueryClick();
}

void TfrmHisCondBase::FillIssueRange() {
  const TQorContext& ctx = QorCtx();
  std::vector<std::string> list;
  try {
    if (IDrawSource* src = Source()) list = src->GetIssueList(ctx.CurLotteryInfo.LotteryID);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(std::string("读取历史数据失败：") + e.what());
  }
  // Runs after a failed read or without a source as well, then with an empty issue list.
  qorui::FillIssuePickers(cbxIssueMin, cbxIssueMax, list, ctx.CurIssue, ctx.DefaultIssues);
}

void TfrmHisCondBase::btnQueryClick() {
  qorui::TWaitCursor wait;
  // The old draws and rows go before the read, so a failure leaves an empty list instead of draws
  // from another range.
  Issues.clear();
  lvwRec->Rows()->Clear();
  try {
    if (IDrawSource* src = Source())
      Issues = src->GetIssueRange(QorCtx().CurLotteryInfo.LotteryID, cbxIssueMin->currentText().toStdString(),
                                  cbxIssueMax->currentText().toStdString());
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(std::string("读取历史数据失败：") + e.what());
  }
  // An empty picker would open the range; with no issues listed there is nothing to show.
  if (cbxIssueMin->count() == 0) Issues.clear();
  // Rows are added in the order of Issues, so row r shows Issues[r]. The empty first cell belongs
  // to the check column.
  for (const TLotIssueInfo& draw : Issues) lvwRec->Rows()->AddRow({QString(), Q(draw.Issue), Q(draw.Result)});
}

void TfrmHisCondBase::CheckRows(int mode) {
  // The same three buttons serve both lists, and the list on the hidden page keeps its checks.
  if (pgcCode->currentWidget() == tabRec) {
    if (mode == 2)
      lvwRec->InvertChecks();
    else
      lvwRec->CheckAll(mode == 1);
    return;
  }
  if (mode == 2)
    qorui::InvertCheckItems(lstChip);
  else
    qorui::CheckAllItems(lstChip, mode == 1);
}

std::string TfrmHisCondBase::GetSelectedCodes() {
  std::vector<std::string> codes;
  // Checks on the page that is not showing are ignored, so switching pages changes what gets
  // generated.
  if (pgcCode->currentWidget() == tabChip) {
    for (int i = 0; i < lstChip->count(); ++i)
      if (lstChip->item(i)->checkState() == Qt::Checked)
        codes.push_back(lstChip->item(i)->text().trimmed().toStdString());
  } else {
    TBrixRowModel* rows = lvwRec->Rows();
    for (int r = 0; r < rows->rowCount(); ++r)
      if (rows->Checked(r)) codes.push_back(rows->Text(r, 2).trimmed().toStdString());
  }
  return hiscond::JoinCrLf(codes);
}

void TfrmHisCondBase::UpdateChipListInfo() {
  // currentRow counts from 0 and is -1 without a current item: row 2 of 10 shows "3/10", and an
  // empty list shows "0/0".
  lblChipListInfo->setText(QString("%1/%2").arg(lstChip->currentRow() + 1).arg(lstChip->count()));
}

void TfrmHisCondBase::btnLoadChipClick() {
  TQorContext& ctx = QorCtx();
  const std::string file = GetOpenFile(ImportFilter, hiscond::DefaultChipDir(ctx));
  // An empty name means no file was chosen.
  if (file.empty()) return;
  std::vector<std::string> lines;
  if (!LoadChipFile(file, lines)) return;
  // Lines are checked against the lottery's BaseCodeCount before the list is touched, so a file
  // without a usable code leaves the earlier bets in place.
  const std::vector<std::string> kept = hiscond::KeepSingleCodes(lines, ctx.CurLotteryInfo.BaseCodeCount);
  if (kept.empty()) {
    TShareFunc::ShowWarning("对不起，要导入的文件中没有任何合法的单式结果！");
    return;
  }
  // The question is put just when there are bets to lose; otherwise the new codes are added below
  // the old ones.
  if (lstChip->count() > 0 && qor::AskClearBeforeLoad(ctx)) lstChip->clear();
  for (const std::string& code : kept) {
    auto* item = new QListWidgetItem(Q(code), lstChip);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item shows a check box once it has a check state. Imported bets start unchecked, so
    // the user must tick them before generating.
    item->setCheckState(Qt::Unchecked);
  }
  if (lstChip->currentRow() < 0) lstChip->setCurrentRow(0);
  UpdateChipListInfo();
  // Reported when lines were dropped: 7 kept out of 10 gives a message with 7, while 10 out of 10
  // stays silent.
  if (kept.size() < lines.size()) TShareFunc::ShowInfo(hiscond::ImportDoneText(static_cast<int>(kept.size())));
}

void TfrmHisCondBase::btnCreateFltClick() {
  // SelCodes must be set before CanCreate and BuildConditions, since it is the member through
  // which a derived class gets the chosen codes.
  SelCodes = qor::SplitLines(GetSelectedCodes());
  if (SelCodes.empty()) {
    TShareFunc::ShowWarning("对不起，请至少选择一期开奖号码！");
    lvwRec->setFocus();
    return;
  }
  if (!CanCreate()) return;
  std::vector<std::string> lines;
  BuildConditions(lines);
  // New lines are added to those of earlier runs, so conditions from several settings can be
  // gathered; running the same settings twice can give repeats, which ResultLines can remove.
  for (const std::string& line : lines) lstFilter->addItem(Q(line));
}

void TfrmHisCondBase::btnOKClick() {
  // With an empty list the dialog stays open, so the user can still generate conditions or cancel.
  if (lstFilter->count() == 0) {
    TShareFunc::ShowWarning("对不起，生成的过滤条件为空！");
    return;
  }
  accept();
}
