// TfraChipSingle: one single bet, a combo box per position (cbxChip<i>, items "0".."9" and "*")
// under the label "第i位". It shows as many positions as the lottery has.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <string>
#include <vector>

#include "BaseFrame.h"
#include "unt_LotteryVar.h"

class QGridLayout;

class TfraChipSingle : public TfraBase {
  Q_OBJECT
 public:
  explicit TfraChipSingle(QWidget* parent = nullptr);

  // Finds lblBit<i> and cbxChip<i> by their names.
  virtual void BindControls();
  // Position i is shown when i <= BaseCodeCount + SpecCodeCount.
  void SetLotteryInfo(const TLotteryInfo& info);
  // The texts of the shown boxes.
  std::string GetCode() const;
  // Box i selects character i of the text; a character that is no item leaves the box as it was.
  void SetCode(const std::string& text);

  std::vector<QLabel*> lblBit;
  std::vector<QComboBox*> cbxChip;

 protected:
  // Adds the positions up to count (at least seven exist).
  void AddPositions(int count);

 private:
  QGridLayout* FGrid;
  int FShown = 7;
};
