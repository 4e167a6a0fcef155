// TfrmDoDaigou "代购-确认投注": the confirmation of a proxy purchase.
#pragma once
#include "BuyConfirmBase.h"

class TfrmDoDaigou : public TfrmBuyConfirm {
  Q_OBJECT
 public:
  explicit TfrmDoDaigou(const TPurchase& purchase, QWidget* parent = nullptr);
  void btnOKClick();

  QLabel* lblIssue;
  QLabel* lblChipCount;
  QLabel* lblMulti;
  QLabel* lblChipMoney;
};
