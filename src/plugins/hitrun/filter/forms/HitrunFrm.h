// TfrmHitrun "连续命中" (help 1020): the bet file, the positions compared and the range of
// the longest run; "容错助手" is offered, "过滤助手" is not.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ItemGroups.h"
#include "LibSupFltBaseForm.h"
#include "LocSelect2Frame.h"

class TfrmHitrun : public TfrmLibSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmHitrun(QWidget* parent = nullptr);

  std::unique_ptr<TFilter> CreateFilter() override;
  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;

  QPushButton* RzBitBtn1;  // "添加投注文件路径"
  QComboBox* RzComboBox1;
  QLabel* lblWarning;
  TNumLocSelect* NumLocSelect1;
  QComboBox* cbxMin;
  QComboBox* cbxFilterName;
  QComboBox* cbxMax;
  QRadioButton* rdbKeep;
  QRadioButton* rdbDel;
  TCheckGroup* chkgrpVal;  // hidden, part of no line

 protected:
  // Bounds 0 to 999, the library's positions.
  void FormShow() override;
};
