/*
 * Turns a row of position check boxes into a mask of "Y" and "n" and back. Count() is asked afresh
 * on each use, so the methods follow a change of the current lottery unless SetPosCount has fixed
 * a number. Boxes are added when needed and never deleted; ShowPositions hides the surplus ones.
 */
#include "LocSelect2Frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "NamedControls.h"
#include "unt_ChipCodeModel.h"
#include "unt_LotteryVar.h"

TNumLocSelect::TNumLocSelect(QWidget* parent) : TfraBase(parent) {
  setObjectName("NumLocSelect");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  grpLoc = new QGroupBox("[号码位选择]", this);
  grpLoc->setObjectName("grpLoc");
  lay->addWidget(grpLoc);
  auto* row = new QHBoxLayout(grpLoc);
  FBoxes = new QHBoxLayout;
  row->addLayout(FBoxes);
  row->addStretch();
  btnAll = new QToolButton(grpLoc);
  btnAll->setObjectName("btnAll");
  btnAll->setText("全选");
  btnInvert = new QToolButton(grpLoc);
  btnInvert->setObjectName("btnInvert");
  btnInvert->setText("反选");
  row->addWidget(btnAll);
  row->addWidget(btnInvert);
  connect(btnAll, &QToolButton::clicked, this, &TNumLocSelect::SelectAll);
  connect(btnInvert, &QToolButton::clicked, this, &TNumLocSelect::Invert);
  AddBoxes(TChipCodeModel::MinRows);
}

int TNumLocSelect::Count() const {
  // A negative FPosCount falls back to the current lottery, while 0 is a count of its own and
  // covers no position.
  return std::max(FPosCount >= 0 ? FPosCount : QorCtx().CurLotteryInfo.PosCount(), 0);
}

void TNumLocSelect::SetPosCount(int count) {
  FPosCount = count;
  ShowPositions();
}

void TNumLocSelect::SetMask(const std::string& mask) {
  const int n = Count();
  AddBoxes(n);
  // Positions past the end of the mask are unchecked: with 7 positions, "YnY" checks boxes 1 and 3
  // and clears the other five.
  for (int i = 0; i < n; ++i) NumLoc[i]->setChecked(i < static_cast<int>(mask.size()) && mask[i] == 'Y');
}

void TNumLocSelect::AddBoxes(int count) {
  for (int i = static_cast<int>(NumLoc.size()) + 1; i <= count; ++i) {
    auto* box = new QCheckBox(QString::number(i), grpLoc);
    box->setObjectName(QString("NumLoc%1").arg(i));
    FBoxes->addWidget(box);
    // The list is rebuilt from the object names, so a box needs its name and its parent before
    // this call.
    qorui::BindByName(this, "NumLoc", NumLoc);
  }
}

std::string TNumLocSelect::GetMask() const {
  std::string mask;
  // This const method adds no boxes, so a position without one yet is read as "n".
  for (int i = 0; i < Count(); ++i) mask += i < static_cast<int>(NumLoc.size()) && NumLoc[i]->isChecked() ? 'Y' : 'n';
  return mask;
}

void TNumLocSelect::ShowPositions() {
  const int n = Count();
  AddBoxes(n);
  // Hiding leaves the check mark alone, so a box that is shown again later still has its old
  // state.
  for (int i = 0; i < static_cast<int>(NumLoc.size()); ++i) NumLoc[i]->setVisible(i < n);
}

void TNumLocSelect::SelectAll() {
  // Growing first keeps the indexes below inside NumLoc.
  AddBoxes(Count());
  for (int i = 0; i < Count(); ++i) NumLoc[i]->setChecked(true);
}

void TNumLocSelect::Invert() {
  AddBoxes(Count());
  for (int i = 0; i < Count(); ++i) NumLoc[i]->setChecked(!NumLoc[i]->isChecked());
}
