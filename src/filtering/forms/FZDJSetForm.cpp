/*
 * Extends the base group dialog with a digit frame, so a line holds a team mask, the chosen digits
 * and a range. BuildItem and ShowItem convert the whole line, and GetRangeText and SetRangeText
 * handle the part after the mask, passing the range itself to the base class.
 */
#include "FZDJSetForm.h"

#include <QBoxLayout>

#include "FZDTSetForm.h"
#include "unt_ChipCodeModel.h"

TfrmFZDJSet::TfrmFZDJSet(QWidget* parent) : TfrmStdFzFltBase(parent) {
  setObjectName("frmFZDJSet");
  setWindowTitle("分组叠加设置");
  HelpContext = 313;
  lblRange->setText("≤分组复式命中≤");
  fraChipCode1 = new TfraChipCode(pnlSetting);
  fraChipCode1->setObjectName("fraChipCode1");
  fraChipCode1->SetLotteryInfo(QorCtx().CurLotteryInfo);
  // Inserting at an index needs QBoxLayout, so the panel's layout must be one; the cast does not
  // check it.
  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  box->insertWidget(0, fraChipCode1);
  auto* codes = new QHBoxLayout;
  btnCodeAll = NewButton(pnlSetting, "btnCodeAll", "号码全选");
  btnCodeClear = NewButton(pnlSetting, "btnCodeClear", "号码全清");
  codes->addWidget(btnCodeAll);
  codes->addWidget(btnCodeClear);
  codes->addStretch();
  box->insertLayout(1, codes);
  connect(btnCodeAll, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAllCodes(true); });
  connect(btnCodeClear, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAllCodes(false); });
  HideFilterExtras(*this);
}

std::string TfrmFZDJSet::GetRangeText() {
  // The class qualifier matters: without it the method would call itself.
  return fraChipCode1->GetChipText() + ":" + TfrmStdFzFltBase::GetRangeText();
}

void TfrmFZDJSet::SetRangeText(const std::string& text) {
  std::string codes, range;
  // A text that can't be split leaves both digits and range unchanged.
  if (!chipmode::SplitMaskLine(text, codes, range, std::string::npos)) return;
  fraChipCode1->SetChipText(codes);
  TfrmStdFzFltBase::SetRangeText(range);
}

std::string TfrmFZDJSet::BuildItem() {
  return BuildModeLine(GetTeamMask(), GetRangeText());
}

void TfrmFZDJSet::ShowItem(const std::string& line) {
  std::string mask, rest;
  // The codes of every position must survive, so the rest is not cut.
  if (!chipmode::SplitMaskLine(line, mask, rest, std::string::npos)) return;
  SetTeamMask(mask);
  SetRangeText(rest);
}

void TfrmFZDJSet::FormShow() {
  // The base runs first, so the button ends up hidden whatever the base does with it.
  TfrmStdFzFltBase::FormShow();
  QorErrHelpBtn->setVisible(false);
}
