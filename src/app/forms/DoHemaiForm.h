// TfrmDoHemai "合买-确认投注": the confirmation of a group purchase with its commission, own
// subscription, memo and guarantee.
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "BuyConfirmBase.h"

class TfrmDoHemai : public TfrmBuyConfirm {
  Q_OBJECT
 public:
  explicit TfrmDoHemai(const TPurchase& purchase, QWidget* parent = nullptr);
  void edtOwnerBuyChange();
  void btnOKClick();

  QLabel* lblChipMoney;
  QComboBox* cbxRebate;
  QLineEdit* edtOwnerBuy;
  QLabel* lblPercOwnerBuy;
  QPlainTextEdit* memoChip;
  QRadioButton* rdbLock1;  // "普通保底"
  QLineEdit* edtLockMoney;
  QLabel* lblPercLock1;
  QRadioButton* rdbLock2;  // "全额保底"
  QLabel* lblPercLock2;

 private:
  webuser::TLockKind LockKind() const;
};
