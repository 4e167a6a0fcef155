// TfraChipEigen: a feature pattern, one combo box per position whose items the caller gives
// (数字特征过滤). Item 0 stands for "*", item 1 for "1", item 3 for "2", any other for "0".
#pragma once
#include <string>

#include "ChipSingleFrame.h"

class TfraChipEigen : public TfraChipSingle {
  Q_OBJECT
 public:
  explicit TfraChipEigen(QWidget* parent = nullptr);

  // One character per shown position: "*" item 0, "1" item 1, "2" item 3, "0" any other.
  std::string GetPattern() const;
  // Positions 1 to 7 while the text lasts: "*" item 0, "1" item 1, "2" item 3, any other item 2.
  void SetPattern(const std::string& pattern);
  // Every position 1 to 7 gets the items (one per line) and selects item 0.
  void SetItems(const std::string& items);
};
