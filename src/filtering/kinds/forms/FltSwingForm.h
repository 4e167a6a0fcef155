// TfrmFltSwing "振幅过滤": the swing of one condition between the bet and the latest draw, on a
// group of positions:  D|YYYYYYY:号码和值:0-35
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>

#include "StdFzFltBaseForm.h"

class TfrmFltSwing : public TfrmStdFzFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltSwing(QWidget* parent = nullptr);

  void ShowItem(const std::string& line) override;
  // "name:min-max", and back.
  std::string GetRangeText() override;
  void SetRangeText(const std::string& text) override;
  // "name:mask" for the filter assistant.
  std::string GetAssistCond() override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QLabel* lblSwing;  // "[设置条件]"
  QComboBox* cbxSwing;
  QPushButton* btnAddAllItem;  // "全部 =>"

 public slots:
  // The range boxes refilled for the chosen condition, with its defaults.
  virtual void cbxSwingChange();
  // A line of every condition with the current range, appended when not yet in the list.
  virtual void btnAddAllItemClick();
};

bool RunFltSwing(TFilter& filter);
