/*
 * Asks the user whether to install a new version and offers its change log. Execute is the usual
 * way in: it creates the dialog, fills in version and log address, and waits for the answer.
 */
#include "RenovexDialogForm.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "GuardedRun.h"
#include "unt_LotteryVar.h"
#include "unt_OnlineLogic.h"
#include "unt_ShareFunc.h"

TfrmRenovexDialog::TfrmRenovexDialog(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmRenovexDialog");
  setWindowTitle("消息提示");
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  lblCaption = new QLabel(this);
  lblCaption->setObjectName("lblCaption");
  lblCaption->setMinimumWidth(300);
  btnOK = new QPushButton("确定(&O)", this);
  btnOK->setObjectName("btnOK");
  // Enter confirms the update unless another button has the focus.
  btnOK->setDefault(true);
  btnCancel = new QPushButton("取消(&C)", this);
  btnCancel->setObjectName("btnCancel");
  btnLog = new QPushButton("升级日志", this);
  btnLog->setObjectName("btnLog");
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(lblCaption, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnLog);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Opening the log does not finish the dialog, so the user can read it and then decide.
  connect(btnLog, &QPushButton::clicked, this, [this] { qorui::RunGuarded([this] { btnLogClick(); }); });
}

// Call this before showing the dialog; until then the caption is empty and the log button knows no
// address of its own.
void TfrmRenovexDialog::SetVersion(const std::string& version, const std::string& logUrl) {
  lblCaption->setText(QString::fromStdString(online::RenovexCaption(version)));
  FLogUrl = logUrl;
}

void TfrmRenovexDialog::btnLogClick() {
  // Without a log address the forum page from the settings is used; if that is empty too, the
  // button does nothing.
  const std::string url = FLogUrl.empty() ? online::SettingUrl(QorCtx().Ini(), online::ForumUrlKey) : FLogUrl;
  if (!url.empty()) TShareFunc::OpenUrl(url);
}

bool TfrmRenovexDialog::Execute(const std::string& version, const std::string& logUrl, QWidget* parent) {
  TfrmRenovexDialog dialog(parent);
  dialog.SetVersion(version, logUrl);
  // Only the OK button's accept gives true. Cancel, Escape and closing the window all count as no.
  return dialog.exec() == QDialog::Accepted;
}
