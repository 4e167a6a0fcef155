// TfrmStatSet "统计参数设置": the statistics settings of section SYSTEM. The chart settings take
// effect at once; a new default issue count only at the next start.
#pragma once
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "BaseForm.h"

class TfrmStatSet : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmStatSet(QWidget* parent = nullptr);

  void btnAddAll1Click();

  QSpinBox* edt1;  // 彩票默认统计期数
  QCheckBox* rzchckbxShowBgIMG;
  QCheckBox* rzchckbxColorChart;
  QPushButton* btnAddAll1;  // "确定"
  QPushButton* btnAddAll2;  // "取消"

 protected:
  void FormShow();
  void showEvent(QShowEvent* e) override;
};
