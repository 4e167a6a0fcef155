// TfrmBuyConfirm: what the two purchase confirmations share: the agreement link and box, the
// user name, the balance fetched once at creation, the secrecy group, the top-up link, the
// buttons "确认投注" and "取消投注", and the purchase request itself (one at a time; a request
// without a readable reply keeps "确认投注" disabled, it may have gone through).
#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "FileBaseForm.h"
#include "unt_WebUser.h"

class QGridLayout;

class TfrmBuyConfirm : public TfrmFileBase {
  Q_OBJECT
 public:
  TfrmBuyConfirm(const TPurchase& purchase, const char* lastSecrecy, QWidget* parent);

  int64_t BalanceFen() const { return FBalanceFen; }
  // "立即充值": the service's top-up page.
  void lblPayClick();

  QLabel* lblAgreement;
  QCheckBox* chkAgree;  // "我接受"
  QLabel* lblUserName;
  QLabel* lblAccount;
  QLabel* lblAccount2;
  QLabel* lblRealMoney;
  QGroupBox* grpBMLX;
  QButtonGroup* SecrecyGroup;
  QLabel* lblPay;
  QPushButton* btnOK;      // "确认投注"
  QPushButton* btnCancel;  // "取消投注"

 protected:
  // The agreement check; false after its warning.
  bool AgreementAccepted();
  // Pays costFen by the request: the request when the balance covers it, else the top-up
  // question. true when the purchase went through (after the success text).
  bool Pay(int64_t costFen, const std::function<bool(bool* readable)>& request, const char* doneText);
  // The rows of the derived window go here, between the user name and the buttons.
  QGridLayout* Grid;
  TPurchase FPurchase;

 private:
  int64_t FBalanceFen = 0;
};
