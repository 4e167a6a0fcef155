#include "LotterySelectForm.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "EditLotForm.h"
#include "LotteryDM.h"
#include "unt_LotteryEdit.h"
#include "unt_ShareFunc.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QLineEdit* MakeReadOnly(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  return e;
}

// Wide enough for its whole text, so a long name or region is not cut.
void FitToText(QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
  const QMargins m = e->textMargins();
  // 4: the edit's own margin beside its text, 2: the cursor.
  const QSize text(e->fontMetrics().horizontalAdvance(e->text()) + m.left() + m.right() + 4 + 2,
                   e->fontMetrics().height());
  e->setMinimumWidth(e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, e).width());
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

// Only builds and connects the widgets. No lottery data is read here; that waits for the first
// show, so creating the dialog needs dm to exist but runs no query on it.
TfrmLotterySelect::TfrmLotterySelect(TdmLottery& dm, int32_t currentID, QWidget* parent)
    : TfrmBase(parent), FDm(dm), FCurrentID(currentID) {
  setObjectName("frmLotterySelect");
  setWindowTitle("选择彩票类型");
  resize(640, 460);

  pgcMain = new QTabWidget(this);
  pgcMain->setObjectName("pgcMain");
  auto* tabInfo = new QWidget(pgcMain);
  tabInfo->setObjectName("tabInfo");
  auto* tabMap = new QWidget(pgcMain);
  tabMap->setObjectName("tabMap");
  pgcMain->addTab(tabInfo, " 彩票类型 ");
  pgcMain->addTab(tabMap, " 地图查看 ");

  tvwLottery = new QTreeWidget(tabInfo);
  tvwLottery->setObjectName("tvwLottery");
  tvwLottery->setHeaderHidden(true);
  tvwLottery->setSelectionMode(QAbstractItemView::SingleSelection);
  tvwLottery->setMinimumWidth(180);

  edtLtName = MakeReadOnly(tabInfo, "edtLtName");
  edtArea = MakeReadOnly(tabInfo, "edtArea");
  edtBaseCodeCount = MakeReadOnly(tabInfo, "edtBaseCodeCount");
  edtBaseCodeMin = MakeReadOnly(tabInfo, "edtBaseCodeMin");
  edtBaseCodeMax = MakeReadOnly(tabInfo, "edtBaseCodeMax");
  edtSpecCodeCount = MakeReadOnly(tabInfo, "edtSpecCodeCount");
  edtSpecCodeMin = MakeReadOnly(tabInfo, "edtSpecCodeMin");
  edtSpecCodeMax = MakeReadOnly(tabInfo, "edtSpecCodeMax");

  grdBonus = new QTableWidget(0, 4, tabInfo);
  grdBonus->setObjectName("grdBonus");
  grdBonus->setHorizontalHeaderLabels({"奖金等级", "奖等名称", "中奖规则", "奖金"});
  grdBonus->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdBonus->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdBonus->verticalHeader()->hide();
  grdBonus->horizontalHeader()->setStretchLastSection(true);

  // Two columns of labelled edits: the name and the base positions left, the region and the special ones right.
  const std::pair<const char*, QLineEdit*> cells[] = {
      {"彩票名称：", edtLtName},
      {"所属地区：", edtArea},
      {"基本号码个数：", edtBaseCodeCount},
      {"特别号码个数：", edtSpecCodeCount},
      {"基本号码最小值：", edtBaseCodeMin},
      {"特别号码最小值：", edtSpecCodeMin},
      {"基本号码最大值：", edtBaseCodeMax},
      {"特别号码最大值：", edtSpecCodeMax},
  };
  auto* details = new QGridLayout;
  // Pair i goes to row i / 2, the label in column 0 or 2 and its edit right beside it. For i = 5
  // that is row 2, label in column 2, edit in column 3, so the order of the array decides the
  // layout.
  for (int i = 0; i < static_cast<int>(std::size(cells)); ++i) {
    details->addWidget(new QLabel(cells[i].first, tabInfo), i / 2, (i % 2) * 2);
    details->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
  }

  auto* right = new QVBoxLayout;
  right->addLayout(details);
  right->addWidget(new QLabel("中奖说明：", tabInfo));
  right->addWidget(grdBonus, 1);
  auto* infoLayout = new QHBoxLayout(tabInfo);
  infoLayout->addWidget(tvwLottery);
  infoLayout->addLayout(right, 1);

  imgMap = new QLabel(tabMap);
  imgMap->setObjectName("imgMap");
  imgMap->setAlignment(Qt::AlignCenter);
  auto* mapLayout = new QVBoxLayout(tabMap);
  mapLayout->addWidget(imgMap);

  btnExpand = MakeButton(this, "btnExpand", "全部展开");
  btnCollapse = MakeButton(this, "btnCollapse", "全部折叠");
  btnAdd = MakeButton(this, "btnAdd", "新 增");
  btnEdit = MakeButton(this, "btnEdit", "修 改");
  btnDelete = MakeButton(this, "btnDelete", "删 除");
  btnOK = MakeButton(this, "btnOK", "确 定");
  btnCancel = MakeButton(this, "btnCancel", "取 消");
  btnOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {btnExpand, btnCollapse, btnAdd, btnEdit, btnDelete}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pgcMain, 1);
  layout->addLayout(buttons);

  connect(tvwLottery, &QTreeWidget::itemClicked, this, [this] { tvwLotteryClick(); });
  connect(btnExpand, &QPushButton::clicked, tvwLottery, &QTreeWidget::expandAll);
  // After collapsing, the click handling runs as well, so the details are filled from whichever
  // node is current then.
  connect(btnCollapse, &QPushButton::clicked, this, [this] {
    tvwLottery->collapseAll();
    tvwLotteryClick();
  });
  connect(btnOK, &QPushButton::clicked, this, &TfrmLotterySelect::OKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnAdd, &QPushButton::clicked, this, &TfrmLotterySelect::AddClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmLotterySelect::EditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmLotterySelect::DeleteClick);
}

// 0 covers a missing data module as well as a cancelled dialog, so callers test for a positive
// result. The dialog keeps a reference to *dmLottery, which must therefore outlive exec().
int32_t TfrmLotterySelect::Execute(QWidget* parent, int32_t currentID) {
  if (!dmLottery) return 0;
  TfrmLotterySelect f(*dmLottery, currentID, parent);
  return f.exec() == QDialog::Accepted ? f.ChosenID() : 0;
}

// Qt sends a show event at every showing; FShown limits the loading to the first, so a later one
// keeps the tree and the selection.
void TfrmLotterySelect::showEvent(QShowEvent* e) {
  TfrmBase::showEvent(e);
  if (FShown) return;
  FShown = true;
  FormShow();
}

// LoadTree must come first: it sets the current node silently, and tvwLotteryClick then reads that
// node to fill the details.
void TfrmLotterySelect::FormShow() {
  LoadTree(FCurrentID);
  tvwLotteryClick();
  LoadMap();
}

void TfrmLotterySelect::LoadMap() {
  QPixmap map;
  if (map.load(Q(TShareFunc::GetAppFile("Soft/map.bmp")))) {
    imgMap->setPixmap(map);
  } else {
    imgMap->setPixmap(QPixmap());
    imgMap->setText("对不起，地图文件丢失，请重新安装本软件！");
  }
}

void TfrmLotterySelect::LoadTree(int32_t selectID) {
  // Covers clear() as well as the inserts, so no handler sees a half-built tree. The nested
  // blocker in SelectNode restores the blocked state it found, not an unblocked one.
  const QSignalBlocker block(tvwLottery);
  tvwLottery->clear();
  const QIcon regionIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon lotteryIcon = style()->standardIcon(QStyle::SP_FileIcon);
  QTreeWidgetItem* region = nullptr;
  QTreeWidgetItem* selected = nullptr;
  for (const TLotteryTreeRow& row : LoadLotteryTree(FDm)) {
    // A new region node starts whenever the name differs from the preceding row's, so the rows of
    // a region must be adjacent. Rows A, A, B give two region nodes, while A, B, A would give
    // three.
    if (!region || region->text(0) != Q(row.AreaName)) {
      region = new QTreeWidgetItem(tvwLottery, {Q(row.AreaName)});
      region->setIcon(0, regionIcon);
      region->setData(0, Qt::UserRole, row.AreaID);
      region->setData(0, KindRole, nkRegion);
    }
    auto* node = new QTreeWidgetItem(region, {Q(row.LotteryName)});
    node->setIcon(0, lotteryIcon);
    node->setData(0, Qt::UserRole, row.LotteryID);
    node->setData(0, KindRole, nkLottery);
    // Should the identifier occur twice, the first node wins. An identifier that is not found
    // leaves selected null, and then no node is selected here.
    if (!selected && row.LotteryID == selectID) selected = node;
  }
  if (selected) {
    selected->parent()->setExpanded(true);
    SelectNode(selected);
  }
}

void TfrmLotterySelect::SelectNode(QTreeWidgetItem* node) {
  const QSignalBlocker block(tvwLottery);
  tvwLottery->setCurrentItem(node);
}

int32_t TfrmLotterySelect::SelectedLotteryID() const {
  const QTreeWidgetItem* node = tvwLottery->currentItem();
  // Regions keep their AreaID under the same role. Without the kind check, region 3 would pass for
  // lottery type 3 and could be edited or deleted as such.
  if (!node || node->data(0, KindRole).toInt() != nkLottery) return 0;
  return node->data(0, Qt::UserRole).toInt();
}

// Works on the current node, not on a clicked one, so it also serves as the refresh after
// LoadTree. Without a current node the details are emptied.
void TfrmLotterySelect::tvwLotteryClick() {
  QTreeWidgetItem* node = tvwLottery->currentItem();
  if (!node) {
    ClearDetails();
    return;
  }
  node->setExpanded(true);
  if (node->data(0, KindRole).toInt() == nkRegion) {
    if (node->childCount() == 0) {
      ClearDetails();
      return;
    }
    // A region has no details of its own, so the selection moves to its first type. Clicking a
    // region with three types makes the first one current and shows it.
    node = node->child(0);
    SelectNode(node);
  }
  ShowLottery(node);
}

void TfrmLotterySelect::ClearDetails() {
  for (QLineEdit* e : {edtLtName, edtArea, edtBaseCodeCount, edtBaseCodeMin, edtBaseCodeMax, edtSpecCodeCount,
                       edtSpecCodeMin, edtSpecCodeMax})
    e->clear();
  grdBonus->setRowCount(0);
}

void TfrmLotterySelect::ShowLottery(QTreeWidgetItem* node) {
  const int32_t id = node->data(0, Qt::UserRole).toInt();
  const TLotteryInfo info = FDm.GetLotteryInfo(id);
  edtLtName->setText(Q(info.LotteryName));
  edtArea->setText(node->parent() ? node->parent()->text(0) : QString());
  edtBaseCodeCount->setText(QString::number(info.BaseCodeCount));
  edtBaseCodeMin->setText(QString::number(info.BaseCodeMin));
  edtBaseCodeMax->setText(QString::number(info.BaseCodeMax));
  edtSpecCodeCount->setText(QString::number(info.SpecCodeCount));
  edtSpecCodeMin->setText(QString::number(info.SpecCodeMin));
  edtSpecCodeMax->setText(QString::number(info.SpecCodeMax));
  for (QLineEdit* e : {edtLtName, edtArea, edtBaseCodeCount, edtBaseCodeMin, edtBaseCodeMax, edtSpecCodeCount,
                       edtSpecCodeMin, edtSpecCodeMax})
    FitToText(e);

  const std::vector<TBonusGrade> grades = LoadBonusGrades(FDm, FDm.GetResultID(id));
  grdBonus->setRowCount(static_cast<int>(grades.size()));
  for (int r = 0; r < static_cast<int>(grades.size()); ++r) {
    const TBonusGrade& g = grades[static_cast<size_t>(r)];
    const QStringList cells{QString::number(g.GradeID), Q(g.GradeName), Q(g.GradeMemo), Q(g.GradeBounsMemo)};
    for (int c = 0; c < cells.size(); ++c) grdBonus->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  // The rules are long texts: their column shows them whole (the grid scrolls sideways instead).
  qorui::FitColumn(grdBonus, 2, 0);
}

// FChosenID is written only right before accept(), so a refused or cancelled dialog still reports
// 0. A region as the current node is refused with its own message.
void TfrmLotterySelect::OKClick() {
  const QTreeWidgetItem* node = tvwLottery->currentItem();
  if (!node) {
    TShareFunc::ShowWarning("对不起，请选择彩票类型！");
    return;
  }
  if (node->data(0, KindRole).toInt() != nkLottery) {
    TShareFunc::ShowWarning("对不起，请正确选择彩票类型！");
    return;
  }
  FChosenID = node->data(0, Qt::UserRole).toInt();
  accept();
}

void TfrmLotterySelect::AddClick() {
  const int32_t id = TfrmEditLot::EditLotteryType(FDm, -1, this);
  if (id <= 0) return;  // nothing saved: the tree and the selection stay
  LoadTree(id);
  tvwLotteryClick();
}

// The tree is reloaded whatever the editor returns, since the name or region of the type may have
// changed, and the same identifier is selected again.
void TfrmLotterySelect::EditClick() {
  const int32_t id = SelectedLotteryID();
  if (id <= 0 || !CheckCanEditLottery(id)) return;
  TfrmEditLot::EditLotteryType(FDm, id, this);
  LoadTree(id);
  tvwLotteryClick();
}

void TfrmLotterySelect::DeleteClick() {
  const int32_t id = SelectedLotteryID();
  // The permission check runs only for a real type; it gets FCurrentID because the type in use in
  // the main window must stay.
  if (id <= 0 || !CheckCanDeleteLottery(id, FCurrentID, QorCtx().Ini())) return;
  if (!DeleteLotteryType(FDm, id)) {
    TShareFunc::ShowWarning("删除玩法失败!");
    return;
  }
  TShareFunc::ShowInfo("删除玩法成功!");
  // The deleted node cannot be selected again, so the selection returns to the main window's
  // current type.
  LoadTree(FCurrentID);
  tvwLotteryClick();
}
