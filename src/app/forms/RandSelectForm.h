// TfrmRandSelect "随机选注" on TfrmRandSelectBase: reduces the current result file to a random,
// alternate or evenly spaced selection, optionally to what an amount of money buys. Its choices
// live in qor.ini, section "frmRandSelect", keys = control names.
#pragma once
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "BaseForm.h"
#include "unt_ResultTools.h"

class TfrmRandSelectBase : public TfrmBase {
  Q_OBJECT
 public:
  explicit TfrmRandSelectBase(QWidget* parent = nullptr);

  virtual void btnSrartClick() {}

  QGroupBox* grpMoney;  // "投注总金额(&M)"
  QRadioButton* rdbMoneyLimit;
  QRadioButton* rdbMoneyNoLimit;
  QLineEdit* edtMoney1;
  QGroupBox* grpRange;  // "选注范围(&S)"
  QRadioButton* rdbAll;
  QRadioButton* rdbJiShu;
  QRadioButton* rdbOuShu;
  QRadioButton* rdbEquality;
  QPushButton* btnSrart;  // "开始选注"
  QPushButton* btnClose;  // "关 闭"
  QPushButton* btnHelp;   // "帮 助"
};

class TfrmRandSelect : public TfrmRandSelectBase {
  Q_OBJECT
 public:
  // showPage shows page 1 of the current result with new counts after the pick.
  explicit TfrmRandSelect(QWidget* parent = nullptr, std::function<void()> showPage = {}, TQorContext& ctx = QorCtx());

  void btnSrartClick() override;
  // The choices as the pick takes them.
  restools::TRandSelectSet Settings() const;

  void done(int result) override;

 private:
  void ReadSettings();
  void WriteSettings();

  TQorContext& FCtx;
  std::function<void()> FShowPage;
};
