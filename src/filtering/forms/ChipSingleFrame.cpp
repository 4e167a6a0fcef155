/*
 * Builds one column per position, a label above a combo box, and reads or writes the boxes as a
 * string with one character each. Columns are added but never removed: a lottery with fewer
 * positions hides the surplus, and FShown keeps hidden boxes out of GetCode.
 */
#include "ChipSingleFrame.h"

#include <QGridLayout>

#include "NamedControls.h"
#include "unt_ChipCodeModel.h"

TfraChipSingle::TfraChipSingle(QWidget* parent) : TfraBase(parent) {
  setObjectName("fraChipSingle");
  FGrid = new QGridLayout(this);
  FGrid->setContentsMargins(4, 4, 4, 4);
  AddPositions(TChipCodeModel::MinRows);
}

void TfraChipSingle::AddPositions(int count) {
  // Starts after the existing boxes, so a count already reached adds nothing.
  for (int i = static_cast<int>(cbxChip.size()) + 1; i <= count; ++i) {
    auto* l = new QLabel(QString("第%1位").arg(i), this);
    l->setObjectName(QString("lblBit%1").arg(i));
    l->setAlignment(Qt::AlignCenter);
    auto* c = new QComboBox(this);
    c->setObjectName(QString("cbxChip%1").arg(i));
    c->addItems({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*"});
    // The start selection is the last of the 11 items, "*" at index 10.
    c->setCurrentIndex(c->count() - 1);
    FGrid->addWidget(l, 0, i - 1);
    FGrid->addWidget(c, 1, i - 1);
    // Refreshes the vectors, whose size the next call takes as the number of existing positions.
    BindControls();
  }
}

void TfraChipSingle::BindControls() {
  qorui::BindByName(this, "lblBit", lblBit);
  qorui::BindByName(this, "cbxChip", cbxChip);
}

void TfraChipSingle::SetLotteryInfo(const TLotteryInfo& info) {
  FShown = std::max(info.PosCount(), 0);
  AddPositions(FShown);
  for (std::size_t i = 0; i < cbxChip.size(); ++i) {
    const bool shown = static_cast<int>(i) < FShown;
    if (i < lblBit.size() && lblBit[i]) lblBit[i]->setVisible(shown);
    if (cbxChip[i]) cbxChip[i]->setVisible(shown);
  }
}

std::string TfraChipSingle::GetCode() const {
  std::string code;
  for (int i = 0; i < FShown && i < static_cast<int>(cbxChip.size()); ++i)
    if (cbxChip[i]) code += cbxChip[i]->currentText().toStdString();
  return code;
}

void TfraChipSingle::SetCode(const std::string& text) {
  // Hidden boxes are written too, and boxes beyond the end of the text keep their selection.
  for (std::size_t i = 0; i < text.size() && i < cbxChip.size(); ++i) {
    if (!cbxChip[i]) continue;
    const int k = cbxChip[i]->findText(QString(QChar(text[i])));
    if (k >= 0) cbxChip[i]->setCurrentIndex(k);
  }
}
