// TfrmFZDJSet "分组叠加设置": the settings of the bet mode 分组叠加. Each line is a position mask,
// ":", the codes in comma form (one group per position, from the bet-entry frame), ":" and the
// range of hits of a bet in those codes at the mask's positions ("YYYnnnn:12,34,5,#,#,#,#:1-3").
// The caller opens it with fraChipCode1->MarkCodes(compound, true), so only the compound's
// digits can be chosen.
#pragma once
#include <string>

#include "ChipCodeFrame.h"
#include "StdFzFltBaseForm.h"

class TfrmFZDJSet : public TfrmStdFzFltBase {
  Q_OBJECT
 public:
  explicit TfrmFZDJSet(QWidget* parent = nullptr);

  // mask + ":" + GetRangeText; empty after the warning when no position is chosen.
  std::string BuildItem() override;
  // Splits mask and the rest at the first ":".
  void ShowItem(const std::string& line) override;
  // The frame's comma form + ":" + min-max.
  std::string GetRangeText() override;
  // "codes:min-max": the codes into the frame, then the bounds.
  void SetRangeText(const std::string& text) override;

  TfraChipCode* fraChipCode1;
  QPushButton* btnCodeAll;    // "号码全选"
  QPushButton* btnCodeClear;  // "号码全清"

 protected:
  void FormShow() override;
};
