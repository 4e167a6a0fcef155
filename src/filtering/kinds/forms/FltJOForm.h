// TfrmFltJO "奇偶过滤": the parity of one condition's value on the whole bet:  D|号码和值:1
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "SupFltBaseForm.h"

class TfrmFltJO : public TfrmSupFltBase {
  Q_OBJECT
 public:
  explicit TfrmFltJO(QWidget* parent = nullptr);

  void ShowItem(const std::string& line) override;
  std::string BuildItem() override;
  // "Y" for every position of the current lottery: the condition takes the whole bet.
  std::string GetAssistCond() override;
  std::unique_ptr<TFilter> CreateFilter() override;

  QLabel* lblSelItem;  // "类型选择"
  QComboBox* cbxSelItem;
  QLabel* lblJO;  // "奇偶选择"
  QRadioButton* radJS;
  QRadioButton* radOS;
  QLabel* lblOperate;  // "[过滤操作]"
  QRadioButton* radKeep;
  QRadioButton* radDel;
  QPushButton* btnAddAllItem;  // "全部 =>"

 public slots:
  // The filter assistant on "name:" and the all-"Y" mask; its answer is not used.
  void btnHisFltClick() override;
  virtual void btnAddAllItemClick();
};

bool RunFltJO(TFilter& filter);
