/*
 * Puts one bet-entry frame into the inherited group box and runs the editor as a stack-built modal
 * dialog, so the caller's text is written only after an edit that was not cancelled.
 */
#include "ChipEditForm.h"

#include <QLayout>

#include "unt_LotteryVar.h"

TfrmChipEdit::TfrmChipEdit(QWidget* parent) : TfrmBaseChipEdit(parent) {
  setObjectName("frmChipEdit");
  fraChipCode1 = new TfraChipCode(grpChip);
  fraChipCode1->setObjectName("fraChipCode1");
  grpChip->layout()->addWidget(fraChipCode1);
  fraChipCode1->SetLotteryInfo(QorCtx().CurLotteryInfo);
}

bool TfrmChipEdit::Edit(QWidget* parent, const std::string& preset, std::string& text) {
  TfrmChipEdit form(parent);
  form.MustComplete = true;
  if (!preset.empty()) form.SetChipText(preset);
  form.exec();
  if (form.Cancelled) return false;
  text = form.GetChipText();
  return true;
}
