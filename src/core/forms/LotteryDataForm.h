// TfrmLotteryData: the draw-history window with the draw-record text import and export.
#pragma once
#include "BaseLotteryData.h"

class TfrmLotteryData : public TfrmBaseLotteryData {
  Q_OBJECT
 public:
  explicit TfrmLotteryData(QWidget* parent = nullptr, TdmLottery* dm = nullptr);

  int ImportRecords(const std::string& fileName) override;
  int ExportRecords(const std::string& fileName) override;
  // The picker's answer: the Result of the selected row.
  std::string GetSelectedResult() { return GetCurResult(); }
};
