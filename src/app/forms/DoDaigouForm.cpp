/*
 * Confirms a purchase and pays for it: DoDaigou makes sure of a service address and a login, then
 * runs the dialog, which shows the amounts and balance. The OK button hands the payment call to
 * the inherited Pay, and the result is true only when the dialog ends as accepted.
 */
#include "DoDaigouForm.h"

#include <QGridLayout>

#include "GuardedRun.h"
#include "WebUserClient.h"

TfrmDoDaigou::TfrmDoDaigou(const TPurchase& purchase, QWidget* parent) : TfrmBuyConfirm(purchase, "隐身", parent) {
  setObjectName("frmDoDaigou");
  setWindowTitle("代购-确认投注");
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  lblIssue = label("lblIssue", QString::fromStdString(purchase.Issue));
  lblChipCount = label("lblChipCount", QString::number(purchase.Count));
  lblMulti = label("lblMulti", QString::number(purchase.Multiple));
  const QString amount = QString::fromStdString(webuser::FormatFen(purchase.AmountFen));
  lblChipMoney = label("lblChipMoney", amount);
  lblRealMoney->setText(amount);
  lblAccount->setText(QString::fromStdString(webuser::FormatFen(BalanceFen())));
  // Works in whole fen and formats last: a balance of 1000 and an amount of 300 leave 700.
  lblAccount2->setText(QString::fromStdString(webuser::FormatFen(BalanceFen() - purchase.AmountFen)));
  const std::pair<const char*, QLabel*> rows[] = {{"期号：", lblIssue},         {"注数：", lblChipCount},
                                                  {"倍数：", lblMulti},         {"投注金额：", lblChipMoney},
                                                  {"应付金额：", lblRealMoney}, {"帐户余额：", lblAccount},
                                                  {"投注后余额：", lblAccount2}};
  int row = 0;
  Grid->addWidget(new QLabel("投注类型：   单式文件上传", this), row++, 0, 1, 2);
  for (const auto& [caption, l] : rows) {
    Grid->addWidget(new QLabel(caption, this), row, 0);
    // row advances only here, so a caption and its value share a row.
    Grid->addWidget(l, row++, 1);
  }
  connect(btnOK, &QPushButton::clicked, this, [this] { qorui::RunGuarded([this] { btnOKClick(); }); });
}

void TfrmDoDaigou::btnOKClick() {
  if (!AgreementAccepted()) return;
  // A copy takes the chosen privacy, leaving FPurchase unchanged. The callback refers to this
  // local, so Pay must finish with it before returning.
  TPurchase p = FPurchase;
  p.Privacy = SecrecyGroup->checkedId();
  Pay(
      p.AmountFen, [&p](bool* readable) { return TWebUser::StartPurchaseAgent(p, true, readable); },
      webuser::AgentDoneText);
}

bool DoDaigou(const TPurchase& purchase, QWidget* parent) {
  if (!CheckServiceBase()) return false;
  // An existing user name skips the login.
  if (TWebUser::WebUserName.empty()) {
    if (!EnsureLogin(true, parent)) return false;
    TakeLoginCredentials();
  }
  TfrmDoDaigou dlg(purchase, parent);
  return dlg.exec() == QDialog::Accepted;
}
