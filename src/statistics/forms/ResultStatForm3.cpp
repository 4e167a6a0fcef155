/*
 * Counts adjacent digit pairs from the current bet file or from a range of draws and shows them as
 * graded table rows. The constructor builds the controls and then loads the issue pickers; nothing
 * is counted until the query button is pressed. A query collects everything into a local
 * TPairCounts first and rewrites the table only when the count is complete and not empty. From
 * then on the table itself is the only store of the result: regrading and the grade text both read
 * the rows back in their displayed order.
 */
#include "ResultStatForm3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "IssuePickers.h"
#include "LotteryDM.h"
#include "unt_DrawSource.h"
#include "unt_ResultStat.h"
#include "unt_ShareFunc.h"

using namespace resultstat;

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The columns: an unnamed one of width 0, then the grade, the combination, its count and share.
constexpr int ColGrade = 1, ColCombo = 2, ColCount = 3;

}  // namespace

// BuildControls has to run first, because FormCreate fills the two issue pickers that it creates.
// FDraws is only borrowed: nothing here deletes it, so a source passed in must outlive the window.
TfrmResultStat3::TfrmResultStat3(QWidget* parent, IDrawSource* draws) : TfrmFileBase(parent), FDraws(draws) {
  setObjectName("frmResultStat3");
  setWindowTitle("投注结果统计");
  BuildControls();
  FormCreate();
}

void TfrmResultStat3::BuildControls() {
  resize(620, 520);
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  top->addWidget(new QLabel("统计类型", this));
  RzComboBox1 = new QComboBox(this);
  RzComboBox1->setObjectName("RzComboBox1");
  RzComboBox1->addItems({"投注结果", "历史数据"});
  top->addWidget(RzComboBox1);
  top->addWidget(new QLabel("统计范围： 从", this));
  cbxIssueMin = new QComboBox(this);
  cbxIssueMin->setObjectName("cbxIssueMin");
  top->addWidget(cbxIssueMin);
  top->addWidget(new QLabel("到", this));
  cbxIssueMax = new QComboBox(this);
  cbxIssueMax->setObjectName("cbxIssueMax");
  top->addWidget(cbxIssueMax);
  top->addWidget(new QLabel("期", this));
  btnQuery = new QPushButton("统计", this);
  btnQuery->setObjectName("btnQuery");
  btnQuery->setDefault(true);
  btnClose = new QPushButton("关 闭", this);
  btnClose->setObjectName("btnClose");
  btnHelp = new QPushButton("帮助", this);
  btnHelp->setObjectName("btnHelp");
  top->addWidget(btnQuery);
  top->addWidget(btnClose);
  top->addWidget(btnHelp);
  root->addLayout(top);

  pageStat = new QTabWidget(this);
  pageStat->setObjectName("pageStat");
  TabSheet1 = new QWidget(pageStat);
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2 = new QWidget(pageStat);
  TabSheet2->setObjectName("TabSheet2");
  pageStat->addTab(TabSheet1, "单码出号统计");
  pageStat->addTab(TabSheet2, "多码组合统计");
  // The first page stays in the tab widget but cannot be chosen, so TabSheet2 is made current
  // explicitly; btnQueryClick does nothing while another page is current.
  pageStat->setTabVisible(0, false);
  pageStat->setCurrentWidget(TabSheet2);
  root->addWidget(pageStat, 1);

  auto* page = new QVBoxLayout(TabSheet2);
  lvwChip = new TBrixListView(TabSheet2);
  lvwChip->setObjectName("lvwChip");
  lvwChip->setToolTip("点击表格标题可排序");
  // The column order is fixed by ColGrade, ColCombo and ColCount and by the AddRow call in
  // CountCombinations; moving a column means changing all of them together.
  lvwChip->SetColumns({{"", 0, 0}, {"序号", 1, 60}, {"组合号码", 0, 90}, {"出现次数", 1, 90}, {"所占比例(%)", 2, 110}});
  PopupMenu1 = new QMenu(lvwChip);
  N1 = PopupMenu1->addAction("重排");
  N1->setObjectName("N1");
  lvwChip->setContextMenuPolicy(Qt::CustomContextMenu);
  // The requested position is relative to the viewport, not to the whole list with its header, so
  // the viewport does the mapping to screen coordinates.
  connect(lvwChip, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(lvwChip->viewport()->mapToGlobal(pos)); });
  connect(N1, &QAction::triggered, this, [this] { N1Click(); });
  page->addWidget(lvwChip, 1);

  auto* options = new QGridLayout();
  rdbCode1 = new QRadioButton("单码", TabSheet2);
  rdbCode1->setObjectName("rdbCode1");
  rdbCode1->hide();
  rdbCode2 = new QRadioButton("二码", TabSheet2);
  rdbCode2->setObjectName("rdbCode2");
  rdbCode2->setChecked(true);
  rdbCode3 = new QRadioButton("三码", TabSheet2);
  rdbCode3->setObjectName("rdbCode3");
  rdbCode3->hide();
  chkOnlyShow = new QCheckBox("只显示已出号组合码", TabSheet2);
  chkOnlyShow->setObjectName("chkOnlyShow");
  RzComboBox2 = new QComboBox(TabSheet2);
  RzComboBox2->setObjectName("RzComboBox2");
  RzComboBox2->addItems({"直选", "组选"});
  lblOutput = new QLabel("导出前             条组合号码", TabSheet2);
  lblOutput->setObjectName("lblOutput");
  lblOutput->hide();
  cbxMax = new QComboBox(TabSheet2);
  cbxMax->setObjectName("cbxMax");
  cbxMax->hide();
  btnOutput = new QPushButton("导出", TabSheet2);
  btnOutput->setObjectName("btnOutput");
  btnOutput->hide();
  RzButton1 = new QPushButton("生成过滤条件", TabSheet2);
  RzButton1->setObjectName("RzButton1");
  // Hidden by default; whoever opens the window for a plug-in has to show it, as it is the only
  // control here that ends the dialog with accept.
  RzButton1->hide();
  options->addWidget(rdbCode1, 0, 0);
  options->addWidget(rdbCode2, 0, 1);
  options->addWidget(rdbCode3, 0, 2);
  options->addWidget(chkOnlyShow, 0, 3);
  options->addWidget(RzComboBox2, 0, 4);
  options->addWidget(new QLabel("（点击表格标题可进行排序）", TabSheet2), 1, 0, 1, 3);
  options->addWidget(lblOutput, 1, 3);
  options->addWidget(cbxMax, 1, 4);
  options->addWidget(btnOutput, 1, 5);
  options->addWidget(RzButton1, 1, 6);
  page->addLayout(options);

  connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  connect(btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowHelp(0); });
  connect(RzButton1, &QPushButton::clicked, this, [this] { accept(); });
}

// Fills the issue pickers. A source handed in by the caller is used without a connection test,
// while the data module is asked only when connected. With neither, the pickers receive an empty
// list and no warning appears; a warning comes only from an exception.
void TfrmResultStat3::FormCreate() {
  try {
    const TQorContext& ctx = QorCtx();
    IDrawSource* source = FDraws ? FDraws : dmLottery;
    std::vector<std::string> list;
    if (source && (FDraws || dmLottery->Connected())) list = source->GetIssueList(ctx.CurLotteryInfo.LotteryID);
    qorui::FillIssuePickers(cbxIssueMin, cbxIssueMax, list, ctx.CurIssue, ctx.DefaultIssues);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
}

void TfrmResultStat3::btnQueryClick() {
  if (pageStat->currentWidget() != TabSheet2) return;
  CountCombinations();
}

// Counts into a local object, then rebuilds the table from it. The order and "only show" options
// are read once, at the end, so changing them has no effect until the next query.
void TfrmResultStat3::CountCombinations() {
  TQorContext& ctx = QorCtx();
  IProgress& progress = *ctx.Progress;
  TPairCounts counts;
  bool done = true;
  try {
    if (RzComboBox1->currentIndex() == 0) {
      progress.SetInfo(PairProgressText);
      // Only the file count can be cancelled; it then returns false and the partial counts are
      // dropped below. The draws branch leaves done at true.
      done = CountFilePairs(ctx.WorkFiles.CurTZ, counts, progress);
      progress.Close();
    } else {
      IDrawSource* source = FDraws ? FDraws : dmLottery;
      if (!source) throw std::runtime_error(NoSourceText);
      const std::string low = cbxIssueMin->currentText().toStdString();
      const std::string high = cbxIssueMax->currentText().toStdString();
      // The source delivers the draws of the whole lottery and the range is cut here. Issues
      // compare as text, which matches their order only at equal length: "099" is below "100", but
      // "99" is above it. Draws without a result are skipped, and a lower end above the upper one
      // matches nothing.
      for (const TLotIssueInfo& d : source->GetDraws(ctx.CurLotteryInfo.LotteryID)) {
        const std::string result = drawcalc::Trimmed(d.Result);
        if (!result.empty() && d.Issue >= low && d.Issue <= high) AddPairs(counts, result);
      }
    }
  } catch (const std::exception&) {
    // An exception may have skipped the Close above, so the progress display is closed here before
    // the message appears. Whatever failed, the user sees NoSourceText and the old table.
    progress.Close();
    TShareFunc::ShowWarning(NoSourceText);
    return;
  }
  // A cancelled count would be wrong for every combination: the table stays as it was.
  if (!done || counts.Bets == 0) return;
  // Reached only with at least one counted bet, so the old rows are never cleared for an empty
  // result.
  TBrixRowModel* model = lvwChip->Rows();
  model->Clear();
  for (const TPairRow& r : PairRows(counts, RzComboBox2->currentIndex() == 1, chkOnlyShow->isChecked()))
    model->AddRow({QString(), Q(r.Grade), Q(r.Combo), Q(r.Count), Q(r.Share)});
}

// Works in two passes: all counts are gathered in row order, then the grades are written back by
// the same row index. ReGrade must therefore return one grade per count. Only the grade column
// changes; the rows stay where they are.
void TfrmResultStat3::N1Click() {
  TBrixRowModel* model = lvwChip->Rows();
  std::vector<std::string> counts;
  for (int r = 0; r < model->rowCount(); ++r) counts.push_back(model->Text(r, ColCount).toStdString());
  const std::vector<std::string> grades = ReGrade(counts);
  for (int r = 0; r < model->rowCount(); ++r) model->SetText(r, ColGrade, Q(grades[static_cast<std::size_t>(r)]));
}

void TfrmResultStat3::btnCloseClick() {
  reject();
}

// Passes combination and count of each row, in row order, to the free function of the same name.
// The grade column is not passed on, and the namespace prefix is needed to avoid calling this
// method again.
std::string TfrmResultStat3::GetGroupedText() const {
  const TBrixRowModel* model = lvwChip->Rows();
  std::vector<std::pair<std::string, std::string>> rows;
  for (int r = 0; r < model->rowCount(); ++r)
    rows.emplace_back(model->Text(r, ColCombo).toStdString(), model->Text(r, ColCount).toStdString());
  return resultstat::GetGroupedText(rows);
}

void TfrmResultStat3::GetGroupedText(std::string& text) const {
  text = GetGroupedText();
}
