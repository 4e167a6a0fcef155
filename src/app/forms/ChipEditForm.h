// TfrmChipEdit "投注编辑": the bet editor of the result commands. The bet-entry frame in the
// base's group edits one bet or compound; the main window writes the answer back into the
// result file.
#pragma once
#include <string>

#include "BaseChipEditForm.h"
#include "ChipCodeFrame.h"

class TfrmChipEdit : public TfrmBaseChipEdit {
  Q_OBJECT
 public:
  explicit TfrmChipEdit(QWidget* parent = nullptr);

  // Comma form, or one character per position.
  void SetChipText(const std::string& text) { fraChipCode1->SetChipText(text); }
  // The frame's compound in comma form, "#" for an empty position.
  std::string GetChipText() override { return fraChipCode1->GetChipText(); }
  void SelectAllCodes(bool on) override { fraChipCode1->SelectAllCodes(on); }

  // The editor as the commands use it: modal, every position required, preset shown (empty:
  // none); false when cancelled, else text holds the compound.
  static bool Edit(QWidget* parent, const std::string& preset, std::string& text);

  TfraChipCode* fraChipCode1;
};
