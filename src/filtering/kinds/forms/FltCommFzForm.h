// TfrmFltCommFz "分组号码个数过滤": the dialog of the kinds over one vocabulary condition on a
// group of positions (号码个数过滤, 号码和值过滤, 连续号码过滤, 遗漏总值过滤, 断点过滤). Its mode
// (the filter's CountMode) fills the condition list and the range boxes. A line is
//
//     D|YYnnnnn:奇号个数:0-4
//
// The dialog unit registers it as the five kinds' Setup (FilterDialogs()).
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <memory>
#include <string>

#include "StdFzFltBaseForm.h"

class TfrmFltCommFz : public TfrmStdFzFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltCommFz(QWidget* parent = nullptr);

  // The conditions, range items, defaults and help context of the mode (0 to 4); mode 3
  // hides "结果统计". Before the dialog is shown.
  virtual void SetMode(int32_t mode);
  int32_t Mode() const { return FMode; }

  // "name:min-max", and back.
  std::string GetRangeText() override;
  void SetRangeText(const std::string& text) override;
  // "name:mask" for the filter assistant.
  std::string GetAssistCond() override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QLabel* lblCondSet;  // "[条件设置]"
  QComboBox* cbxFzType;
  QLabel* lblRange2;
  QPushButton* btnAddAllItem;  // "全部 =>"

 public slots:
  // A line of every condition of the mode, appended when not yet in the list.
  virtual void btnAddAllItemClick();

 private:
  int32_t FMode = 0;
};

// What the five kinds' Setup does: caption, condition, mode, modal; the condition is taken on
// OK. False for a filter of another family.
bool RunFltCommFz(TFilter& filter);
