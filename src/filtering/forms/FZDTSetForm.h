// TfrmFZDTSet "分组胆拖设置": the settings of the bet mode 分组胆拖. Each line is a position mask,
// ":" and the range of banker positions taken among the mask's positions ("YYnnnnn:1-2"), with
// no "D|"/"K|" prefix; the generator reads the lines joined by ";".
//
// The bet-mode dialogs reuse the group filter dialog but have no filter behind them: the
// tolerance row and the assistant buttons are hidden.
#pragma once
#include <string>

#include "StdFzFltBaseForm.h"

class TfrmFZDTSet : public TfrmStdFzFltBase {
  Q_OBJECT
 public:
  explicit TfrmFZDTSet(QWidget* parent = nullptr);

  // mask + ":" + min-max; empty after the warning when no position is chosen.
  std::string BuildItem() override;
  // "mask:min-max" into the boxes.
  void ShowItem(const std::string& line) override;

 protected:
  void FormShow() override;
};

// A mode line of the mask and the rest; empty after the warning "对不起，请正确设置条件参数！"
// when no position is chosen.
std::string BuildModeLine(const std::string& mask, const std::string& rest);
// Hides the tolerance row and the tolerance and batch assistants of a bet-mode dialog.
void HideFilterExtras(TfrmSupFltBase& dlg);
