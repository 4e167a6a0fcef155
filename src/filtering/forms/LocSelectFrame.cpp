/*
 * Shows check boxes for a range of positions and converts them to and from a mask. Cover sets the
 * range FFirst to FLast, adds boxes that are lacking and hides those outside; SetMask and
 * ShowAllPositions go through it, and the other methods work on the range it left. Positions count
 * from 1 and the vectors from 0, hence the "pos - 1".
 */
#include "LocSelectFrame.h"

#include <QGridLayout>
#include <QMouseEvent>

#include "NamedControls.h"
#include "unt_ChipCodeModel.h"

TLocSelect::TLocSelect(QWidget* parent) : TfraBase(parent) {
  setObjectName("LocSelect");
  FGrid = new QGridLayout(this);
  FGrid->setContentsMargins(4, 4, 4, 4);
  btnAll = new QToolButton(this);
  btnAll->setObjectName("btnAll");
  btnAll->setText("全");
  btnInvert = new QToolButton(this);
  btnInvert->setObjectName("btnInvert");
  btnInvert->setText("反");
  connect(btnAll, &QToolButton::clicked, this, &TLocSelect::SelectAll);
  connect(btnInvert, &QToolButton::clicked, this, &TLocSelect::Invert);
  AddBoxes(TChipCodeModel::MinRows);
}

void TLocSelect::AddBoxes(int count) {
  if (count <= static_cast<int>(NumBall.size())) return;
  for (int i = static_cast<int>(NumBall.size()) + 1; i <= count; ++i) {
    auto* box = new QCheckBox(QString("%1").arg(i, 2, 10, QChar('0')), this);
    box->setObjectName(QString("NumBall%1").arg(i));
    auto* name = new QLabel(QString("第%1位").arg(i), this);
    name->setObjectName(QString("LocName%1").arg(i));
    name->setAlignment(Qt::AlignCenter);
    FGrid->addWidget(name, 0, i - 1);
    FGrid->addWidget(box, 1, i - 1);
  }
  // Adding the buttons again moves them behind the new last box: with 7 positions the boxes take
  // columns 0 to 6 and the buttons column 7.
  FGrid->addWidget(btnAll, 0, count);
  FGrid->addWidget(btnInvert, 1, count);
  qorui::BindByName(this, "NumBall", NumBall);
  qorui::BindByName(this, "LocName", LocName);
}

void TLocSelect::Cover(int first, int last) {
  // Raising first to 1 keeps "pos - 1" from going negative. A last below first, as from an empty
  // mask, hides every box.
  FFirst = std::max(first, 1);
  FLast = last;
  AddBoxes(FLast);
  for (std::size_t k = 0; k < NumBall.size(); ++k) {
    const int pos = static_cast<int>(k) + 1;
    const bool covered = pos >= FFirst && pos <= FLast;
    NumBall[k]->setVisible(covered);
    LocName[k]->setVisible(covered);
  }
}

void TLocSelect::SetMask(const std::string& mask, int first) {
  Cover(first, static_cast<int>(mask.size()));
  // The mask is indexed by position, not from first: "nnYnY" with first 3 checks boxes 3 and 5 and
  // clears 4. GetMask then gives "YnY", only the covered part.
  for (int pos = FFirst; pos <= FLast; ++pos) NumBall[pos - 1]->setChecked(mask[pos - 1] == 'Y');
}

std::string TLocSelect::GetMask() const {
  std::string mask;
  for (int pos = FFirst; pos <= FLast && pos <= static_cast<int>(NumBall.size()); ++pos)
    mask += NumBall[pos - 1]->isChecked() ? 'Y' : 'n';
  return mask;
}

void TLocSelect::ShowAllPositions() {
  // Only the range and the visibility change here; check marks stay, including those of boxes that
  // were hidden.
  Cover(1, QorCtx().CurLotteryInfo.PosCount());
}

void TLocSelect::SelectAll() {
  for (int pos = FFirst; pos <= FLast; ++pos) NumBall[pos - 1]->setChecked(true);
}

void TLocSelect::Invert() {
  for (int pos = FFirst; pos <= FLast; ++pos) NumBall[pos - 1]->setChecked(!NumBall[pos - 1]->isChecked());
}

void TLocSelect::mouseReleaseEvent(QMouseEvent* e) {
  TfraBase::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) ShowAllPositions();
}
