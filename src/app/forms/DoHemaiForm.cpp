/*
 * Builds the confirmation window of a group purchase and turns its inputs into a payment. A change
 * of the subscription, the guarantee money or the guarantee kind runs edtOwnerBuyChange, which
 * recomputes all the derived labels in one go from webuser::HemaiView. btnOKClick computes that
 * view again from the inputs, checks the amounts and hands a filled copy of the purchase to Pay.
 * DoHemai sees to the service check and the login before it creates the window, whose constructor
 * already reads the balance.
 */
#include "DoHemaiForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>

#include "GuardedRun.h"
#include "WebUserClient.h"
#include "unt_ShareFunc.h"

TfrmDoHemai::TfrmDoHemai(const TPurchase& purchase, QWidget* parent)
    : TfrmBuyConfirm(purchase, "仅对跟单者公开", parent) {
  setObjectName("frmDoHemai");
  setWindowTitle("合买-确认投注");
  lblChipMoney = new QLabel(
      QString::fromStdString(webuser::ChipMoneyText(purchase.Count, purchase.Multiple, purchase.AmountFen)), this);
  lblChipMoney->setObjectName("lblChipMoney");
  cbxRebate = new QComboBox(this);
  cbxRebate->setObjectName("cbxRebate");
  for (int i = 0; i <= 10; ++i) cbxRebate->addItem(QString::number(i));
  cbxRebate->setCurrentIndex(0);
  // Up to nine digits, or none, so a box holds 999999999 at most. Times 100 that is 99999999900,
  // beyond 32 bits, hence the int64_t in btnOKClick.
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), this);
  edtOwnerBuy = new QLineEdit(this);
  edtOwnerBuy->setObjectName("edtOwnerBuy");
  edtOwnerBuy->setValidator(digits);
  lblPercOwnerBuy = new QLabel(this);
  lblPercOwnerBuy->setObjectName("lblPercOwnerBuy");
  memoChip = new QPlainTextEdit("我发方案你受益，跟的多中\n的多！", this);
  memoChip->setObjectName("memoChip");
  memoChip->setMaximumHeight(60);
  rdbLock1 = new QRadioButton("普通保底", this);
  rdbLock1->setObjectName("rdbLock1");
  edtLockMoney = new QLineEdit(this);
  edtLockMoney->setObjectName("edtLockMoney");
  edtLockMoney->setValidator(digits);
  lblPercLock1 = new QLabel(this);
  lblPercLock1->setObjectName("lblPercLock1");
  rdbLock2 = new QRadioButton("全额保底", this);
  rdbLock2->setObjectName("rdbLock2");
  lblPercLock2 = new QLabel(this);
  lblPercLock2->setObjectName("lblPercLock2");
  // Neither guarantee at start; once one is chosen the two exclude each other.
  auto* locks = new QButtonGroup(this);
  locks->addButton(rdbLock1);
  locks->addButton(rdbLock2);

  // The last widget placed on a line carries row++, so a control added to a line must come before
  // that one or it lands a line lower.
  int row = 0;
  Grid->addWidget(new QLabel("方案金额：", this), row, 0);
  Grid->addWidget(lblChipMoney, row++, 1, 1, 3);
  Grid->addWidget(new QLabel("提成比例：  税后奖金盈利部分的         %", this), row, 0, 1, 2);
  Grid->addWidget(cbxRebate, row++, 2);
  Grid->addWidget(new QLabel("我要认购：", this), row, 0);
  Grid->addWidget(edtOwnerBuy, row, 1);
  Grid->addWidget(lblPercOwnerBuy, row++, 2);
  Grid->addWidget(rdbLock1, row, 0);
  Grid->addWidget(edtLockMoney, row, 1);
  Grid->addWidget(lblPercLock1, row++, 2);
  Grid->addWidget(rdbLock2, row, 0);
  Grid->addWidget(lblPercLock2, row++, 1, 1, 2);
  Grid->addWidget(new QLabel("方案宣传：", this), row, 0);
  Grid->addWidget(memoChip, row++, 1, 1, 3);
  const std::pair<const char*, QLabel*> money[] = {
      {"帐户余额：", lblAccount}, {"应付金额：", lblRealMoney}, {"投注后余额：", lblAccount2}};
  for (const auto& [caption, l] : money) {
    Grid->addWidget(new QLabel(caption, this), row, 0);
    Grid->addWidget(l, row++, 1);
  }

  // Switching from one guarantee to the other toggles both buttons, so the handler runs twice. It
  // only rewrites labels from the current inputs, so a repeat does no harm.
  connect(edtOwnerBuy, &QLineEdit::textChanged, this, [this] { edtOwnerBuyChange(); });
  connect(edtLockMoney, &QLineEdit::textChanged, this, [this] { edtOwnerBuyChange(); });
  connect(rdbLock1, &QRadioButton::toggled, this, [this] { edtOwnerBuyChange(); });
  connect(rdbLock2, &QRadioButton::toggled, this, [this] { edtOwnerBuyChange(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { qorui::RunGuarded([this] { btnOKClick(); }); });
  // The percentage labels were created without text. This first run fills them and needs all the
  // inputs to exist already.
  edtOwnerBuyChange();
}

webuser::TLockKind TfrmDoHemai::LockKind() const {
  return rdbLock1->isChecked()   ? webuser::TLockKind::Normal
         : rdbLock2->isChecked() ? webuser::TLockKind::Full
                                 : webuser::TLockKind::None;
}

// Mixes two units on purpose: the plan's amount and the balance go in as fen, the two boxes as
// whole yuan.
void TfrmDoHemai::edtOwnerBuyChange() {
  const webuser::THemaiView v =
      webuser::HemaiView(FPurchase.AmountFen, webuser::EditNumber(edtOwnerBuy->text().toStdString()),
                         webuser::EditNumber(edtLockMoney->text().toStdString()), LockKind(), BalanceFen());
  lblPercOwnerBuy->setText(QString::fromStdString(v.PercOwnerBuy));
  lblPercLock1->setText(QString::fromStdString(v.PercLock1));
  lblPercLock2->setText(QString::fromStdString(v.PercLock2));
  lblAccount->setText(QString::fromStdString(v.Account));
  lblRealMoney->setText(QString::fromStdString(v.RealMoney));
  lblAccount2->setText(QString::fromStdString(v.Account2));
}

void TfrmDoHemai::btnOKClick() {
  // The box holds yuan and the purchase wants fen: 50 typed becomes 5000. Dividing by 100 again
  // below gives HemaiView the same 50 that edtOwnerBuyChange passes.
  const int64_t buyFen = webuser::EditNumber(edtOwnerBuy->text().toStdString()) * 100;
  const webuser::THemaiView v =
      webuser::HemaiView(FPurchase.AmountFen, buyFen / 100, webuser::EditNumber(edtLockMoney->text().toStdString()),
                         LockKind(), BalanceFen());
  // Without the agreement neither the check nor the payment is reached.
  if (!AgreementAccepted()) return;
  // An empty answer means the amounts are accepted; otherwise it is the text to show. The check
  // gets v.LockFen, the guarantee worked out for the chosen kind, not the raw text of
  // edtLockMoney.
  const std::string refused = webuser::HemaiCheck(FPurchase.AmountFen, buyFen, v.LockFen);
  if (!refused.empty()) {
    TShareFunc::ShowWarning(refused);
    edtOwnerBuy->setFocus();
    return;
  }
  // Works on a copy, so FPurchase stays as it was given and another press starts from the same
  // values.
  TPurchase p = FPurchase;
  p.Privacy = SecrecyGroup->checkedId();
  p.BuyFen = buyFen;
  p.LockFen = v.LockFen;
  p.Rebate = cbxRebate->currentText().toInt();
  // The memo is sent as one line: the preset text, which holds one break, loses it here.
  p.Memo = memoChip->toPlainText().remove('\n').remove('\r').toStdString();
  // The sum to pay is the own subscription plus the guarantee: 5000 fen and 2000 fen make 7000.
  // The lambda holds p by reference, so Pay must be done with it before btnOKClick returns.
  Pay(
      buyFen + v.LockFen, [&p](bool* readable) { return TWebUser::StartPurchaseTogether(p, true, readable); },
      webuser::TogetherDoneText);
}

// Returns true only when the window was accepted; a failed service check or login gives false
// before a window appears.
bool DoHemai(const TPurchase& purchase, QWidget* parent) {
  if (!CheckServiceBase()) return false;
  if (TWebUser::WebUserName.empty()) {
    if (!EnsureLogin(true, parent)) return false;
    TakeLoginCredentials();
  }
  TfrmDoHemai dlg(purchase, parent);
  return dlg.exec() == QDialog::Accepted;
}
