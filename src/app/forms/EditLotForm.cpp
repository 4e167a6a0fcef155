/*
 * Builds the modal dialog for one lottery type and passes its values to FEditor, which holds the
 * identifier and the grades. The three linked position controls are read together as a TPosCounts,
 * adjusted by that struct and written back with their signals blocked, so one user change gives
 * one adjustment. The grade buttons hand their rule to the editor at once and refill the grid from
 * it, while the type's own fields reach the editor when btnSave is clicked. The constructor
 * creates all widgets before it connects them, and loads the type last.
 */
#include "EditLotForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// The list holds the numbers from..to in order. A selected value outside that range matches no
// item and leaves the first one, from, current.
QComboBox* MakeDigits(QWidget* parent, const char* name, int from, int to, int selected) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (int d = from; d <= to; ++d) c->addItem(QString::number(d));
  c->setCurrentText(QString::number(selected));
  return c;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int from, int to, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(from, to);
  s->setValue(value);
  return s;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  // In a dialog, Enter in a line edit clicks an auto-default button. Without this line, Enter in
  // edtLotName could insert or delete a grade.
  b->setAutoDefault(false);
  return b;
}

// A label and a box per row.
void AddRows(QGroupBox* group, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* layout = new QGridLayout(group);
  int r = 0;
  for (const auto& [label, box] : rows) {
    layout->addWidget(new QLabel(label, group), r, 0);
    layout->addWidget(box, r++, 1);
  }
}

// Reads the shown number, not the index: cbxCodeCount starts at 1, so its item 6 reads 7. An empty
// box gives 0.
int Value(const QComboBox* c) {
  return c->currentText().toInt();
}

// The height at which a grid shows rows rows, its header and a horizontal scroll bar without
// scrolling.
int GridHeight(const QTableWidget* grid, int rows) {
  // With a frame of 1, a header of 24, a section size of 24, a scroll bar of 16 and 8 rows this is
  // 2 + 24 + 192 + 16 = 234 pixels.
  return 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height() +
         rows * grid->verticalHeader()->defaultSectionSize() +
         grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
}

// currentIndexChanged also fires on changes made by code, hence the blocker. A number that is not
// in the list leaves the selection as it was.
void SetValue(QComboBox* c, int v) {
  const QSignalBlocker block(c);
  c->setCurrentText(QString::number(v));
}

}  // namespace

TfrmEditLot::TfrmEditLot(TdmLottery& dm, int32_t lotteryID, QWidget* parent) : TfrmBase(parent), FEditor(dm) {
  setObjectName("frmEditLot");
  setWindowTitle("玩法编辑");
  resize(620, 560);

  edtLotName = Named(new QLineEdit(this), "edtLotName");
  rdbFc = Named(new QRadioButton("福彩", this), "rdbFc");
  rdbTc = Named(new QRadioButton("体彩", this), "rdbTc");
  rdbFc->setChecked(true);

  grpBase = Named(new QGroupBox("基本号码", this), "grpBase");
  // The values set here and below are what a new type starts with, as ShowType leaves them alone
  // in that case: seven base codes from 0 to 9 and no special ones.
  cbxCodeCount = MakeDigits(grpBase, "cbxCodeCount", 1, 7, 7);
  cbxMinCode = MakeDigits(grpBase, "cbxMinCode", 0, 9, 0);
  cbxMaxCode = MakeDigits(grpBase, "cbxMaxCode", 0, 9, 9);
  AddRows(grpBase, {{"基本号码个数：", cbxCodeCount}, {"最小投注号码：", cbxMinCode}, {"最大投注号码：", cbxMaxCode}});

  chkHaveTM = Named(new QCheckBox("是否包含特码", this), "chkHaveTM");
  grpSpec = Named(new QGroupBox("特别号码", this), "grpSpec");
  cbbSpecCodeMin = MakeDigits(grpSpec, "cbbSpecCodeMin", 0, 9, 0);
  cbbSpecCodeMax = MakeDigits(grpSpec, "cbbSpecCodeMax", 0, 9, 9);
  cbbSpecCodeCount = MakeDigits(grpSpec, "cbbSpecCodeCount", 0, 6, 0);
  AddRows(
      grpSpec,
      {{"特别号码个数：", cbbSpecCodeCount}, {"最小投注号码：", cbbSpecCodeMin}, {"最大投注号码：", cbbSpecCodeMax}});

  grpGrade = Named(new QGroupBox("编辑资金等级", this), "grpGrade");
  edtGrade = MakeSpin(grpGrade, "edtGrade", 1, 8, 1);
  edtBonusName = Named(new QLineEdit("一等奖", grpGrade), "edtBonusName");
  edtShot1 = MakeSpin(grpGrade, "edtShot1", 1, 8, 1);
  chkShotTM1 = Named(new QCheckBox("命中特码", grpGrade), "chkShotTM1");
  chkORShot = Named(new QCheckBox("或者命中", grpGrade), "chkORShot");
  edtShot2 = MakeSpin(grpGrade, "edtShot2", 1, 8, 1);
  chkShotTM2 = Named(new QCheckBox("命中特码", grpGrade), "chkShotTM2");
  // The upper limit still fits the int of a QSpinBox. Zero is a valid entry and stands for a
  // floating prize, as the label beside the box says.
  edtBonus = MakeSpin(grpGrade, "edtBonus", 0, 2000000000, 0);
  btnInsertGrade = MakeButton(grpGrade, "btnInsertGrade", "插入(&I)");
  btnSaveGrade = MakeButton(grpGrade, "btnSaveGrade", "保存(&S)");
  btnDeleteGrade = MakeButton(grpGrade, "btnDeleteGrade", "删除(&D)");
  auto* gradeLayout = new QGridLayout(grpGrade);
  gradeLayout->addWidget(new QLabel("奖金等级：", grpGrade), 0, 0);
  gradeLayout->addWidget(edtGrade, 0, 1);
  gradeLayout->addWidget(new QLabel("奖等名称：", grpGrade), 0, 2);
  gradeLayout->addWidget(edtBonusName, 0, 3, 1, 3);
  gradeLayout->addWidget(new QLabel("奖等规则：", grpGrade), 1, 0);
  gradeLayout->addWidget(new QLabel("命中", grpGrade), 1, 1);
  gradeLayout->addWidget(edtShot1, 1, 2);
  gradeLayout->addWidget(new QLabel("个基码", grpGrade), 1, 3);
  gradeLayout->addWidget(chkShotTM1, 1, 4);
  gradeLayout->addWidget(chkORShot, 2, 1);
  gradeLayout->addWidget(edtShot2, 2, 2);
  gradeLayout->addWidget(new QLabel("个基码", grpGrade), 2, 3);
  gradeLayout->addWidget(chkShotTM2, 2, 4);
  gradeLayout->addWidget(new QLabel("中奖金额：", grpGrade), 3, 0);
  gradeLayout->addWidget(edtBonus, 3, 1, 1, 2);
  gradeLayout->addWidget(new QLabel("元(浮动奖金添0)", grpGrade), 3, 3, 1, 2);
  auto* gradeButtons = new QHBoxLayout;
  for (QPushButton* b : {btnInsertGrade, btnSaveGrade, btnDeleteGrade}) gradeButtons->addWidget(b);
  gradeLayout->addLayout(gradeButtons, 4, 0, 1, 6);

  grdBonus = Named(new QTableWidget(0, 6, this), "grdBonus");
  grdBonus->setHorizontalHeaderLabels({"奖金等级", "奖等名称", "中奖规则", "奖等规则", "奖金说明", "中奖金额"});
  grdBonus->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdBonus->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdBonus->setSelectionMode(QAbstractItemView::SingleSelection);
  grdBonus->verticalHeader()->hide();
  grdBonus->horizontalHeader()->setStretchLastSection(true);
  // Every grade a prize table can hold (edtGrade's range) shows without scrolling.
  grdBonus->verticalHeader()->setDefaultSectionSize(grdBonus->fontMetrics().height() + 8);
  // GridHeight multiplies the section size of the vertical header, so that size has to be set
  // before this call.
  grdBonus->setMinimumHeight(GridHeight(grdBonus, edtGrade->maximum()));

  btnSave = MakeButton(this, "btnSave", "保 存");
  btnClose = MakeButton(this, "btnClose", "关 闭");

  auto* top = new QGridLayout;
  top->addWidget(new QLabel("彩票玩法名称：", this), 0, 0);
  top->addWidget(edtLotName, 0, 1, 1, 2);
  top->addWidget(new QLabel("彩票发行机构：", this), 1, 0);
  top->addWidget(rdbFc, 1, 1);
  top->addWidget(rdbTc, 1, 2);
  auto* positions = new QHBoxLayout;
  positions->addWidget(grpBase);
  auto* specColumn = new QVBoxLayout;
  specColumn->addWidget(chkHaveTM);
  specColumn->addWidget(grpSpec);
  positions->addLayout(specColumn);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(positions);
  layout->addWidget(grpGrade);
  layout->addWidget(grdBonus, 1);
  layout->addLayout(buttons);

  // The box already shows the new number when this runs. Counts takes all three controls, SetSpec
  // applies the number to the group, and SetCounts shows whatever the group has become.
  connect(cbbSpecCodeCount, &QComboBox::currentIndexChanged, this, [this] {
    TPosCounts c = Counts();
    c.SetSpec(Value(cbbSpecCodeCount));
    SetCounts(c);
  });
  connect(cbxCodeCount, &QComboBox::currentIndexChanged, this, [this] {
    TPosCounts c = Counts();
    c.SetBase(Value(cbxCodeCount));
    SetCounts(c);
  });
  // A toggle goes the same way as the two count boxes. SetCounts ends in UpdateEnabling, so the
  // special group follows the check mark without a connection of its own.
  connect(chkHaveTM, &QCheckBox::toggled, this, [this](bool on) {
    TPosCounts c = Counts();
    c.SetHaveTM(on);
    SetCounts(c);
  });
  connect(chkORShot, &QCheckBox::toggled, this, &TfrmEditLot::UpdateEnabling);
  connect(btnInsertGrade, &QPushButton::clicked, this, [this] {
    // GradeValues reads the disabled controls too, so the state of chkHaveTM goes along to tell
    // MakeBonusGrade whether the special code applies.
    FEditor.InsertGrade(MakeBonusGrade(GradeValues(), chkHaveTM->isChecked()));
    ReloadGrid();
  });
  connect(btnSaveGrade, &QPushButton::clicked, this, [this] {
    const int64_t id = CurrentGradeID();
    // Zero means that no grade row is current; there is nothing to update then.
    if (id == 0) return;
    FEditor.UpdateGrade(id, MakeBonusGrade(GradeValues(), chkHaveTM->isChecked()));
    ReloadGrid();
  });
  connect(btnDeleteGrade, &QPushButton::clicked, this, [this] {
    const int64_t id = CurrentGradeID();
    if (id == 0) return;
    FEditor.DeleteGrade(id);
    ReloadGrid();
  });
  connect(btnSave, &QPushButton::clicked, this, &TfrmEditLot::SaveClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  // Load has to run before ShowType, which asks FEditor.IsNew(). The handlers are already
  // connected here, so ShowType sets the linked controls through SetCounts.
  ShowType(FEditor.Load(lotteryID));
  ReloadGrid();
}

// The result comes from the editor and not from exec(), so the identifier is returned the same way
// after saving and after closing.
int32_t TfrmEditLot::EditLotteryType(TdmLottery& dm, int32_t lotteryID, QWidget* parent) {
  TfrmEditLot f(dm, lotteryID, parent);
  f.exec();
  return f.LotteryID();
}

void TfrmEditLot::ShowType(const TLotteryTypeEdit& t) {
  if (!FEditor.IsNew()) {
    edtLotName->setText(Q(t.Name));
    (t.Fc ? rdbFc : rdbTc)->setChecked(true);
    SetValue(cbxMinCode, t.BaseMin);
    SetValue(cbxMaxCode, t.BaseMax);
    SetValue(cbbSpecCodeMin, t.SpecMin);
    SetValue(cbbSpecCodeMax, t.SpecMax);
    // The order is base count, special flag, special count, the same as in Counts().
    SetCounts({t.BaseCount, t.HaveTM, t.SpecCount});
  }
  // Needed for a new type as well: chkHaveTM starts unchecked, and this call is what greys out the
  // special group.
  UpdateEnabling();
}

TPosCounts TfrmEditLot::Counts() const {
  return {Value(cbxCodeCount), chkHaveTM->isChecked(), Value(cbbSpecCodeCount)};
}

// Writes the counts back without running the user's handlers again.
void TfrmEditLot::SetCounts(const TPosCounts& c) {
  SetValue(cbxCodeCount, c.Base);
  SetValue(cbbSpecCodeCount, c.Spec);
  {
    const QSignalBlocker block(chkHaveTM);
    chkHaveTM->setChecked(c.HaveTM);
  }
  UpdateEnabling();
}

// The second rule is open only when the type has a special code and chkORShot is checked. Only the
// enabled state changes: clearing chkHaveTM keeps the mark in chkORShot, so checking it again
// reopens edtShot2 and chkShotTM2.
void TfrmEditLot::UpdateEnabling() {
  const bool tm = chkHaveTM->isChecked();
  grpSpec->setEnabled(tm);
  chkShotTM1->setEnabled(tm);
  chkORShot->setEnabled(tm);
  const bool alt = tm && chkORShot->isChecked();
  edtShot2->setEnabled(alt);
  chkShotTM2->setEnabled(alt);
}

TLotteryTypeEdit TfrmEditLot::TypeValues() const {
  TLotteryTypeEdit t;
  t.Name = edtLotName->text().toStdString();
  t.Fc = rdbFc->isChecked();
  t.BaseCount = Value(cbxCodeCount);
  t.BaseMin = Value(cbxMinCode);
  t.BaseMax = Value(cbxMaxCode);
  t.HaveTM = chkHaveTM->isChecked();
  t.SpecMin = Value(cbbSpecCodeMin);
  t.SpecMax = Value(cbbSpecCodeMax);
  t.SpecCount = Value(cbbSpecCodeCount);
  return t;
}

// Takes the controls as they stand, whether enabled or not. GradeID is the prize level from 1 to
// 8, not the identifier of a stored grade, which CurrentGradeID supplies.
TGradeRule TfrmEditLot::GradeValues() const {
  TGradeRule g;
  g.GradeID = edtGrade->value();
  g.GradeName = edtBonusName->text().toStdString();
  g.Shot1 = edtShot1->value();
  g.ShotTM1 = chkShotTM1->isChecked();
  g.ORShot = chkORShot->isChecked();
  g.Shot2 = edtShot2->value();
  g.ShotTM2 = chkShotTM2->isChecked();
  g.Bonus = edtBonus->value();
  return g;
}

// Keeps the same grade current across a refill by its ID, not by its row. With IDs 11, 12, 13 and
// 12 current, an update finds 12 again; after 12 is deleted nothing matches and row 0 (11) becomes
// current. An empty list gives -1, which leaves no current row.
void TfrmEditLot::ReloadGrid() {
  // Has to be read before the rows are replaced, since the ID is stored in the cells.
  const int64_t current = CurrentGradeID();
  const std::vector<TBonusGrade> grades = FEditor.Grades();
  int currentRow = grades.empty() ? -1 : 0;
  grdBonus->setRowCount(static_cast<int>(grades.size()));
  for (int r = 0; r < static_cast<int>(grades.size()); ++r) {
    const TBonusGrade& g = grades[static_cast<size_t>(r)];
    const QStringList cells{
        QString::number(g.GradeID),   Q(g.GradeName), Q(g.GradeMemo), Q(g.ShotType), Q(g.GradeBounsMemo),
        QString::number(g.GradeBouns)};
    // The table owns its items and deletes the one that setItem replaces, so a refill needs no
    // clearing first.
    for (int c = 0; c < cells.size(); ++c) grdBonus->setItem(r, c, new QTableWidgetItem(cells[c]));
    // The first cell shows the prize level but carries the stored grade's ID, which CurrentGradeID
    // reads back.
    grdBonus->item(r, 0)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(g.ID));
    if (g.ID == current && current != 0) currentRow = r;
  }
  grdBonus->setCurrentCell(currentRow, 0);
}

// Zero is the answer for no current row or a row without a first cell, so callers must treat it as
// "none" and not as an ID.
int64_t TfrmEditLot::CurrentGradeID() const {
  const int row = grdBonus->currentRow();
  if (row < 0 || !grdBonus->item(row, 0)) return 0;
  return grdBonus->item(row, 0)->data(Qt::UserRole).toLongLong();
}

void TfrmEditLot::SaveClick() {
  // A failed save keeps the window open with the user's values; the editor has said why.
  if (FEditor.Save(TypeValues())) accept();
}
