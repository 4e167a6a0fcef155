// TfrmOneValDel "单值排除过滤": one value of a condition on a group of positions, a bet of that
// value counting as a failure:  YYYYYYY:奇号个数:2
// The base's range boxes and keep/drop buttons are hidden; the filter assistant's range still
// lands in the hidden boxes.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>

#include "StdFzFltBaseForm.h"

class TfrmOneValDel : public TfrmStdFzFltBase {
  Q_OBJECT
 public:
  explicit TfrmOneValDel(QWidget* parent = nullptr);

  void ShowItem(const std::string& line) override;
  // "mask:name:value"; empty, after the warning, for a mask without "Y".
  std::string BuildItem() override;
  std::string GetAssistCond() override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QLabel* lblItem;  // "排除符合以下条件的单值"
  QComboBox* cbxItem;
  QComboBox* cbxVal;
  QPushButton* btnAddAllItem;  // "全部 =>"

 public slots:
  virtual void btnAddAllItemClick();
};

bool RunOneValDel(TFilter& filter);
