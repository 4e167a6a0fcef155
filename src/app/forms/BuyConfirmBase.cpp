/*
 * Builds the common part of a purchase confirmation and carries the payment through. The
 * constructor makes the widgets and fetches the balance, which Pay() later compares with the cost
 * before it runs the caller's request. btnOK is not connected here, so a derived window has to
 * start the purchase itself, with AgreementAccepted() and Pay() as its steps.
 */
#include "BuyConfirmBase.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

// The purchase is copied; lastSecrecy is only the caption of the fourth secrecy choice.
TfrmBuyConfirm::TfrmBuyConfirm(const TPurchase& purchase, const char* lastSecrecy, QWidget* parent)
    : TfrmFileBase(parent), FPurchase(purchase) {
  auto* layout = new QVBoxLayout(this);
  lblUserName = new QLabel("[" + QString::fromStdString(CurUserInfo().NickName) + "]", this);
  lblUserName->setObjectName("lblUserName");
  layout->addWidget(lblUserName);
  Grid = new QGridLayout;
  layout->addLayout(Grid);

  grpBMLX = new QGroupBox("保密类型", this);
  grpBMLX->setObjectName("grpBMLX");
  auto* secrecy = new QHBoxLayout(grpBMLX);
  SecrecyGroup = new QButtonGroup(this);
  const char* captions[] = {"公开\u3000", "保密", "截止后公开", lastSecrecy};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(captions[i]), grpBMLX);
    b->setObjectName(QString("rdbBMLX%1").arg(i));
    // The index is also the button's group id, so SecrecyGroup->checkedId() gives 0 to 3 in
    // caption order.
    SecrecyGroup->addButton(b, i);
    secrecy->addWidget(b);
  }
  SecrecyGroup->button(0)->setChecked(true);
  layout->addWidget(grpBMLX);

  auto* agreement = new QHBoxLayout;
  chkAgree = new QCheckBox("我接受", this);
  chkAgree->setObjectName("chkAgree");
  chkAgree->setChecked(true);
  lblAgreement = new QLabel("<a href=\"agreement\">《vrelk资讯网代购合买协议》</a>", this);
  lblAgreement->setObjectName("lblAgreement");
  // The href is a mere marker; the handler gets the real address from the settings at each click.
  connect(lblAgreement, &QLabel::linkActivated, this,
          [] { TShareFunc::OpenUrl(webuser::AgreementUrl(QorCtx().Ini())); });
  agreement->addWidget(chkAgree);
  agreement->addWidget(lblAgreement);
  agreement->addStretch();
  layout->addLayout(agreement);

  auto* buttons = new QHBoxLayout;
  lblPay = new QLabel("<a href=\"pay\">立即充值</a>", this);
  lblPay->setObjectName("lblPay");
  connect(lblPay, &QLabel::linkActivated, this, [this] { lblPayClick(); });
  btnOK = new QPushButton("确认投注", this);
  btnOK->setObjectName("btnOK");
  btnCancel = new QPushButton("取消投注", this);
  btnCancel->setObjectName("btnCancel");
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(lblPay);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  // These labels are in no layout yet.
  lblAccount = new QLabel(this);
  lblAccount->setObjectName("lblAccount");
  lblAccount2 = new QLabel(this);
  lblAccount2->setObjectName("lblAccount2");
  lblRealMoney = new QLabel(this);
  lblRealMoney->setObjectName("lblRealMoney");

  // The balance call blocks the window from appearing, so the wait cursor shows meanwhile.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FBalanceFen = TWebUser::GetRemainingFee();
  QApplication::restoreOverrideCursor();
}

void TfrmBuyConfirm::lblPayClick() {
  TShareFunc::OpenUrl(webuser::ServiceBase(QorCtx().Ini()) + webuser::ChargePath);
}

bool TfrmBuyConfirm::AgreementAccepted() {
  if (chkAgree->isChecked()) return true;
  TShareFunc::ShowWarning(webuser::AgreementText);
  chkAgree->setFocus();
  return false;
}

// A balance equal to the cost is enough: 500 against 500 goes on, 499 asks about topping up. "Yes"
// opens the top-up page and closes the dialog as rejected; "no" leaves it open.
bool TfrmBuyConfirm::Pay(int64_t costFen, const std::function<bool(bool* readable)>& request, const char* doneText) {
  if (FBalanceFen < costFen) {
    if (TShareFunc::ShowQuestion(webuser::LowBalanceText, mbYes | mbNo) == mbYes) {
      lblPayClick();
      reject();
    }
    return false;
  }
  // Both buttons are off during the request, so a second click cannot start another purchase or
  // close the dialog under it.
  btnOK->setEnabled(false);
  btnCancel->setEnabled(false);
  // Starts true, so a request that never sets it counts as readable. A readable failure allows
  // another try; after an unreadable one only cancelling remains.
  bool readable = true;
  const bool ok = request(&readable);
  btnCancel->setEnabled(true);
  btnOK->setEnabled(readable);
  if (!ok) return false;
  TShareFunc::ShowInfo(doneText);
  accept();
  return true;
}
