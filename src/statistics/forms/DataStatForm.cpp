/*
 * Lets the user pick a statistic in a tree and shows its rows for an issue range in a sortable
 * table. Tree nodes hold only a position in FStats, which owns the statistic objects, so tree and
 * list are filled and emptied together. The issue pickers are filled at construction, while the
 * tree waits for the first show. A tree click or the query button ends in tvwStatClick, which
 * finds the statistic and passes it to FillList to read the draws, compute and refill the table.
 * Errors on that path become one warning at the click handler.
 */
#include "DataStatForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "IssuePickers.h"
#include "KeptWindow.h"
#include "LotteryDM.h"
#include "unt_DrawSource.h"
#include "unt_ShareFunc.h"

using namespace codelost;

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

constexpr int StatRole = Qt::UserRole + 1;  // index into the window's statistics, -1 for a group

}  // namespace

TfrmDataStat::TfrmDataStat(QWidget* parent, IDrawSource* draws) : TfrmBase(parent), FDraws(draws) {
  setObjectName("frmDataStat");
  setWindowTitle("数据统计");
  setModal(false);
  // The controls must exist before FormCreate, which fills the two issue pickers.
  BuildControls();
  FormCreate();
}

TfrmDataStat::~TfrmDataStat() = default;

TfrmDataStat* TfrmDataStat::Open() {
  // Closing only hides the window: the one kept is shown again, as a new one would stand
  // while hidden, so the program does not grow by a window per use.
  if (TfrmDataStat* kept = qorui::FindKept<TfrmDataStat>()) {
    // A window still on screen keeps its rows and selection. Renewing only a hidden one also
    // ensures that a show event follows, which rebuilds the emptied tree. Showing the window is
    // left to the caller.
    if (!kept->isVisible()) kept->Renew();
    return kept;
  }
  return qorui::KeepUntilExit(new TfrmDataStat(nullptr));
}

void TfrmDataStat::Renew() {
  BrixListView1->Rows()->Clear();
  tvwStat->clear();
  FStats.clear();
  // Without this reset FormShow would return early and the tree would stay empty.
  FTreeBuilt = false;
  FormCreate();
}

void TfrmDataStat::BuildControls() {
  resize(860, 560);
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  auto* buttons = new QHBoxLayout();
  RzButton1 = new QPushButton("全部展开", this);
  RzButton1->setObjectName("RzButton1");
  RzButton2 = new QPushButton("全部合并", this);
  RzButton2->setObjectName("RzButton2");
  buttons->addWidget(RzButton1);
  buttons->addWidget(RzButton2);
  left->addLayout(buttons);
  tvwStat = new QTreeWidget(this);
  tvwStat->setObjectName("tvwStat");
  tvwStat->setHeaderHidden(true);
  tvwStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvwStat->setFixedWidth(180);
  left->addWidget(tvwStat, 1);
  pnlControl = new QWidget(this);
  pnlControl->setObjectName("pnlControl");
  left->addWidget(pnlControl);
  root->addLayout(left);

  auto* right = new QVBoxLayout();
  auto* top = new QHBoxLayout();
  top->addWidget(new QLabel("统计范围：", this));
  top->addWidget(new QLabel("从", this));
  cbxFrom = new QComboBox(this);
  cbxFrom->setObjectName("cbxFrom");
  top->addWidget(cbxFrom);
  top->addWidget(new QLabel("期", this));
  top->addWidget(new QLabel("到", this));
  cbxTo = new QComboBox(this);
  cbxTo->setObjectName("cbxTo");
  top->addWidget(cbxTo);
  top->addWidget(new QLabel("期", this));
  btnQuery = new QPushButton("统计", this);
  btnQuery->setObjectName("btnQuery");
  btnQuery->setDefault(true);
  btnClose = new QPushButton("关 闭", this);
  btnClose->setObjectName("btnClose");
  top->addWidget(btnQuery);
  top->addWidget(btnClose);
  top->addStretch(1);
  right->addLayout(top);
  BrixListView1 = new TBrixListView(this);
  BrixListView1->setObjectName("BrixListView1");
  right->addWidget(BrixListView1, 1);
  pnlDesc = new QWidget(this);
  pnlDesc->setObjectName("pnlDesc");
  auto* desc = new QHBoxLayout(pnlDesc);
  desc->setContentsMargins(0, 0, 0, 0);
  lblNote = new QLabel(pnlDesc);
  lblNote->setObjectName("lblNote");
  desc->addWidget(lblNote);
  right->addWidget(pnlDesc);
  root->addLayout(right, 1);

  connect(RzButton1, &QPushButton::clicked, this, [this] { RzButton1Click(); });
  connect(RzButton2, &QPushButton::clicked, this, [this] { RzButton2Click(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  // The button and the tree share one handler, which reads the current node itself, so the button
  // reruns the selected statistic after the range was changed.
  connect(btnQuery, &QPushButton::clicked, this, [this] { tvwStatClick(); });
  connect(tvwStat, &QTreeWidget::itemClicked, this, [this] { tvwStatClick(); });
  // The selected statistic shows its own image.
  connect(tvwStat, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    const QIcon stat = style()->standardIcon(QStyle::SP_FileIcon);
    // StatOf is null for a group, so groups keep their folder icon. The node being left gets its
    // plain icon back before the new one is marked.
    if (before && StatOf(before)) before->setIcon(0, stat);
    if (now && StatOf(now)) now->setIcon(0, style()->standardIcon(QStyle::SP_ArrowRight));
  });
}

// Runs from the constructor and from Renew. A draw source given to the constructor goes first,
// then the data module if it is connected; with neither, the pickers are filled from an empty
// list. A failure is shown as a warning and the window still opens.
void TfrmDataStat::FormCreate() {
  try {
    const TQorContext& ctx = QorCtx();
    std::vector<std::string> list;
    if (FDraws)
      list = FDraws->GetIssueList(ctx.CurLotteryInfo.LotteryID);
    else if (dmLottery && dmLottery->Connected())
      list = dmLottery->GetIssueList(ctx.CurLotteryInfo.LotteryID);
    qorui::FillIssuePickers(cbxFrom, cbxTo, list, ctx.CurIssue, ctx.DefaultIssues);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
  }
}

void TfrmDataStat::showEvent(QShowEvent* e) {
  TfrmBase::showEvent(e);
  FormShow();
}

void TfrmDataStat::FormShow() {
  // Show events can come repeatedly, for instance after hiding; the flag stops a second run from
  // adding the groups and statistics again.
  if (FTreeBuilt) return;
  FTreeBuilt = true;
  BuildTree();
}

void TfrmDataStat::BuildTree() {
  const TLotteryInfo& info = QorCtx().CurLotteryInfo;
  const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon statIcon = style()->standardIcon(QStyle::SP_FileIcon);
  QTreeWidgetItem* group = nullptr;
  // Sets the group that later calls of add attach to, so the order of the calls below decides the
  // tree's layout.
  const auto addGroup = [&](const char* caption) {
    group = new QTreeWidgetItem(tvwStat, QStringList{QString::fromUtf8(caption)});
    group->setIcon(0, groupIcon);
    // The -1 is needed: an unset value would read as 0 and make the group stand for the first
    // statistic.
    group->setData(0, StatRole, -1);
  };
  const auto add = [&](std::unique_ptr<TCodeLost> stat) {
    auto* node = new QTreeWidgetItem(group, QStringList{Q(stat->GetName())});
    node->setIcon(0, statIcon);
    // The size before the push is the new statistic's position. The first group's entry gets 0,
    // the second group's get 1 to 3 and the third group's 4 to 10.
    node->setData(0, StatRole, static_cast<int>(FStats.size()));
    FStats.push_back(std::move(stat));
  };
  addGroup("常规号码遗漏");
  add(TCodeLost::Create<TOneCodeLost>(info));
  addGroup("号码和值遗漏");
  add(TCodeLost::Create<TSumCodeLost>(info));
  add(TCodeLost::Create<TAverageLost>(info));
  add(TCodeLost::Create<TSumEndLost>(info));
  addGroup("号码特征遗漏");
  add(TCodeLost::Create<TOddCountLost>(info));
  add(TCodeLost::Create<codelost::TEvenCount>(info));
  add(TCodeLost::Create<TBigCountLost>(info));
  add(TCodeLost::Create<TLitCountLost>(info));
  add(TCodeLost::Create<TPrimeCountLost>(info));
  add(TCodeLost::Create<TBreakPointLost>(info));
  add(TCodeLost::Create<TReCodeLost>(info));
}

TCodeLost* TfrmDataStat::StatOf(QTreeWidgetItem* node) const {
  if (!node) return nullptr;
  const int k = node->data(0, StatRole).toInt();
  // The range check covers both the -1 of a group and a position beyond the list.
  return k >= 0 && k < static_cast<int>(FStats.size()) ? FStats[static_cast<std::size_t>(k)].get() : nullptr;
}

// Clicking a group opens it, moves the selection to its first child and runs that child: the
// second group leads to position 1, TSumCodeLost. Selecting the child in code does not emit
// itemClicked, so the handler is not entered again.
void TfrmDataStat::tvwStatClick() {
  QTreeWidgetItem* node = tvwStat->currentItem();
  if (!node) return;
  try {
    node->setExpanded(true);
    TCodeLost* stat = StatOf(node);
    if (QTreeWidgetItem* child = node->child(0)) {
      tvwStat->setCurrentItem(child);
      if (!stat) stat = StatOf(child);
    }
    if (!stat) return;
    FillList(*stat);
  } catch (const std::exception&) {
    // The user sees one fixed text, whatever the exception said.
    TShareFunc::ShowWarning(CodeLostErrorText);
  }
}

// Hands the statistic two lists, the whole history and the chosen range, and replaces the table
// only once the result is there.
void TfrmDataStat::FillList(const TCodeLost& stat) {
  IDrawSource* source = FDraws ? FDraws : dmLottery;
  if (!source) throw ECodeLostError();
  const std::string from = cbxFrom->currentText().toStdString();
  const std::string to = cbxTo->currentText().toStdString();
  TLostDraws all, range;
  for (const TLotIssueInfo& d : source->GetDraws(QorCtx().CurLotteryInfo.LotteryID)) {
    std::string result = drawcalc::Trimmed(d.Result);
    // A draw without a result counts in neither list.
    if (result.empty()) continue;
    // Issues are compared as text with both ends included: from 005 to 010 takes 007. The order
    // matches the numeric one only for issues of equal length, and a lower end above the upper one
    // gives an empty range. The result is copied here because the next step moves it away.
    if (d.Issue >= from && d.Issue <= to) range.push_back(result);
    all.push_back(std::move(result));
  }
  // Computed before the list is touched, so that a failed run keeps the rows shown.
  const std::vector<TLostRow> rows = stat.FillList(all, range);
  std::vector<TBrixColumn> columns;
  // The column's Kind becomes the Tag that chooses the comparison when its header is clicked.
  for (const TLostColumn& c : stat.AddColumns()) columns.push_back({Q(c.Caption), c.Kind, c.Width});
  TBrixRowModel* model = BrixListView1->Rows();
  // The old rows go before the columns change, so they never appear under the new captions.
  // SetColumns also forgets the previous sort, and the rows first stand in the order the statistic
  // returned them.
  model->Clear();
  BrixListView1->SetColumns(columns);
  for (const TLostRow& row : rows) {
    QStringList texts;
    for (const std::string& t : row) texts << Q(t);
    model->AddRow(texts);
  }
  // The shares run to 15 significant digits.
  BrixListView1->FitColumns();
}

void TfrmDataStat::RzButton1Click() {
  tvwStat->expandAll();
}

void TfrmDataStat::RzButton2Click() {
  tvwStat->collapseAll();
}

void TfrmDataStat::btnCloseClick() {
  close();
}
