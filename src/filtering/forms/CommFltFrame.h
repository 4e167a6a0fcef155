// TfrmCommFlt: the common filter's frame with its form: 17 rows from CommRows, the buttons
// "选择", "容错" and "↓批量过滤助手". Rows 3, 8 and 14 get their items when the controls are
// bound; the batch assistant runs a TCommFilter.
#pragma once
#include "CommFltBaseFrame.h"

class TfrmCommFlt : public TfrmCommFltBase {
  Q_OBJECT
 public:
  explicit TfrmCommFlt(QWidget* parent = nullptr);

 protected:
  void BindControls() override;
  std::unique_ptr<TCommFilterBase> CreateFilter() override;
};
