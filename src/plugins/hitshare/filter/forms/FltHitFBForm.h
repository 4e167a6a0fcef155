// TfrmFltHitFB "超级分布" (help 1009): the forecast file, the chosen hit counts and the
// share range; the second tolerance row is shown, the assistant buttons are not.
#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ItemGroups.h"
#include "LibSupFltBaseForm.h"

class TfrmFltHitFB : public TfrmLibSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltHitFB(QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  // Empty after a warning when no hit count is checked.
  std::string BuildItem() override;

  QPushButton* RzBitBtn1;  // "添加投注文件路径"
  QComboBox* RzComboBox1;
  QGroupBox* grpSetting;  // "过滤条件设置(&S)"
  TCheckGroup* grpShot;   // "命中场数(&F)", 0 to 7
  QLineEdit* edtMinVal;
  QLineEdit* edtMaxVal;
  QLineEdit* edtErrMinVal;  // hidden
  QLineEdit* edtErrMaxVal;  // hidden
  QRadioButton* rdbKeep;
  QRadioButton* rdbDel;
};
