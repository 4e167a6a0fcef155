/*
 * Turns a position mask and a hit range into one bet-mode line and splits such a line back into
 * the boxes of the group filter dialog. Two free functions serve bet-mode dialogs in general: one
 * joins the line or warns, the other takes the tolerance and assistant controls out of use.
 */
#include "FZDTSetForm.h"

#include "unt_ChipCodeModel.h"
#include "unt_ShareFunc.h"

std::string BuildModeLine(const std::string& mask, const std::string& rest) {
  const std::string line = chipmode::BuildMaskLine(mask, rest);
  if (line.empty()) TShareFunc::ShowWarning(chipmode::NoMaskWarning);
  return line;
}

void HideFilterExtras(TfrmSupFltBase& dlg) {
  for (QWidget* w : std::initializer_list<QWidget*>{dlg.chkCanErr, dlg.edtCanErr1, dlg.Label6, dlg.edtCanErr2,
                                                    dlg.chkCanSupErr, dlg.edtCanSupErr1, dlg.lblSupErr,
                                                    dlg.edtCanSupErr2, dlg.QorErrHelpBtn, dlg.btnBatFltAide})
    w->setVisible(false);
  // CondState reads the check boxes even while they are hidden, so both are cleared as well.
  dlg.chkCanErr->setChecked(false);
  dlg.chkCanSupErr->setChecked(false);
  dlg.actErrAssist->setEnabled(false);
  dlg.actFltAssist->setEnabled(false);
}

TfrmFZDTSet::TfrmFZDTSet(QWidget* parent) : TfrmStdFzFltBase(parent) {
  setObjectName("frmFZDTSet");
  setWindowTitle("分组胆拖设置");
  HelpContext = 312;
  lblRange->setText("≤首选任中≤");
  HideFilterExtras(*this);
}

std::string TfrmFZDTSet::BuildItem() {
  return BuildModeLine(GetTeamMask(), GetRangeText());
}

void TfrmFZDTSet::ShowItem(const std::string& line) {
  std::string mask, range;
  // A line that does not split leaves the boxes as they were.
  if (!chipmode::SplitMaskLine(line, mask, range, 100)) return;
  SetTeamMask(mask);
  SetRangeText(range);
}

void TfrmFZDTSet::FormShow() {
  TfrmStdFzFltBase::FormShow();
  QorErrHelpBtn->setVisible(false);
}
