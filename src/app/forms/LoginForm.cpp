#include "LoginForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "GuardedRun.h"
#include "WebUserClient.h"
#include "unt_HttpClient.h"
#include "unt_IniFile.h"
#include "unt_LotteryVar.h"
#include "unt_OnlineLogic.h"
#include "unt_Random.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"
#include "unt_md5.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

TfrmLogin::TfrmLogin(QWidget* parent) : TfrmSkinBase(parent) {
  setObjectName("frmLogin");
  setWindowTitle("用户登录");
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("用户名：", this), 0, 0);
  edtID = new QLineEdit(this);
  edtID->setObjectName("edtID");
  grid->addWidget(edtID, 0, 1);
  grid->addWidget(new QLabel("密  码：", this), 1, 0);
  edtPwd = new QLineEdit(this);
  edtPwd->setObjectName("edtPwd");
  edtPwd->setEchoMode(QLineEdit::Password);
  grid->addWidget(edtPwd, 1, 1);
  ChkSavePswd = new QCheckBox("自动保存密码", this);
  ChkSavePswd->setObjectName("ChkSavePswd");
  grid->addWidget(ChkSavePswd, 2, 1);
  Body->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  btnLogin = new QPushButton("登 录", this);
  btnLogin->setObjectName("btnLogin");
  btnLogin->setDefault(true);
  btnCancel = new QPushButton("取 消", this);
  btnCancel->setObjectName("btnCancel");
  btnRegister = new QPushButton("免费注册", this);
  btnRegister->setObjectName("btnRegister");
  btnKeyBoard = new QPushButton("软 键 盘", this);
  btnKeyBoard->setObjectName("btnKeyBoard");
  for (QPushButton* b : {btnLogin, btnCancel, btnRegister, btnKeyBoard}) buttons->addWidget(b);
  Body->addLayout(buttons);

  pnlKeyBoard = new QWidget(this);
  pnlKeyBoard->setObjectName("pnlKeyBoard");
  auto* keys = new QGridLayout(pnlKeyBoard);
  keys->setSpacing(2);
  keys->setContentsMargins(0, 4, 0, 0);
  for (int i = 0; i < webuser::KeyCount; ++i) {
    auto* key = new QPushButton(pnlKeyBoard);
    key->setObjectName(QString("btnKey%1").arg(i + 1));
    key->setFixedSize(26, 24);
    // The password field keeps the focus while keys are clicked.
    key->setFocusPolicy(Qt::NoFocus);
    // Nine keys to a row: index 10 lands in row 1, column 1. Shift, space and back sit in row 6,
    // so there is room for 54 keys above them.
    keys->addWidget(key, i / 9, i % 9);
    connect(key, &QPushButton::clicked, this, [this, key] { btnKey1Click(key); });
    btnKeys[i] = key;
  }
  btnShift = new QPushButton("Shift", pnlKeyBoard);
  btnShift->setObjectName("btnShift");
  btnBack = new QPushButton("退格", pnlKeyBoard);
  btnBack->setObjectName("btnBack");
  btnSpace = new QPushButton("空格", pnlKeyBoard);
  btnSpace->setObjectName("btnSpace");
  // The text to type, since the caption of this key is a word and would be typed itself.
  btnSpace->setProperty("Hint", " ");
  keys->addWidget(btnShift, 6, 0, 1, 3);
  keys->addWidget(btnSpace, 6, 3, 1, 3);
  keys->addWidget(btnBack, 6, 6, 1, 3);
  for (QPushButton* b : {btnShift, btnBack, btnSpace}) b->setFocusPolicy(Qt::NoFocus);
  Body->addWidget(pnlKeyBoard);

  connect(btnLogin, &QPushButton::clicked, this, [this] { qorui::RunGuarded([this] { btnLoginClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnRegister, &QPushButton::clicked, this, [this] { btnRegisterClick(); });
  connect(btnKeyBoard, &QPushButton::clicked, this, [this] { btnKeyBoardClick(); });
  connect(btnSpace, &QPushButton::clicked, this, [this] { btnKey1Click(btnSpace); });
  connect(btnShift, &QPushButton::clicked, this, [this] {
    // Stays on until the next click; the layout is kept and only the captions change.
    FShift = !FShift;
    ShowKeyCaptions();
  });
  connect(btnBack, &QPushButton::clicked, this, [this] {
    // The placeholder goes as a whole, because a part of it would be taken for a typed password.
    if (FPlaceholder) {
      FPlaceholder = false;
      edtPwd->clear();
    } else {
      edtPwd->backspace();
    }
    edtPwd->setFocus();
  });
  // Any edit of the password drops the remembered secret.
  connect(edtPwd, &QLineEdit::textEdited, this, [this] { FPlaceholder = false; });

  // A new widget counts as hidden until shown, and the handler below would then open the keyboard
  // instead of closing it.
  pnlKeyBoard->setVisible(true);
  btnKeyBoardClick();  // starts hidden

  // The remembered login; a keyring that does not answer remembers nothing.
  const TExtIniFile& ini = QorCtx().Ini();
  ChkSavePswd->setChecked(ini.ReadBool(webuser::LoginSection, webuser::RecPswdKey, false));
  edtID->setText(Q(ini.ReadString(webuser::LoginSection, webuser::LastUserKey, "")));
  if (ChkSavePswd->isChecked() && !edtID->text().isEmpty()) {
    std::string p;
    // An MD5 text has 32 characters; a stored secret of another length is ignored and the field
    // stays empty.
    if (webuser::SecretStore().Read(edtID->text().toStdString(), p) && p.size() == 32) {
      FRemembered = p;
      FPlaceholder = true;
      edtPwd->setText(webuser::Placeholder);
    }
  }
}

void TfrmLogin::LayKeys() {
  const auto layout = webuser::KeyboardLayout(qor::ProgramRandom());
  std::copy(layout.begin(), layout.end(), FLayout);
  ShowKeyCaptions();
}

void TfrmLogin::ShowKeyCaptions() {
  for (int i = 0; i < webuser::KeyCount; ++i) {
    char c = FLayout[i];
    // Only letters change, 'q' to 'Q'. FLayout keeps the small letter, so the next Shift brings it
    // back.
    if (FShift && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // A blank or zero entry gives a key without a caption, which adds no character when clicked.
    btnKeys[i]->setText(c == ' ' || c == 0 ? QString() : QString(QChar(c)));
  }
}

void TfrmLogin::btnKeyBoardClick() {
  // isVisible would be false as long as the dialog itself is not shown, as in the constructor.
  if (!pnlKeyBoard->isHidden()) {
    const int h = pnlKeyBoard->sizeHint().height();
    pnlKeyBoard->hide();
    // The window shrinks by the panel but not below its minimum: 300 high with a panel of 170 and
    // a minimum of 150 gives 150, not 130.
    resize(width(), std::max(minimumSizeHint().height(), height() - h));
  } else {
    LayKeys();
    pnlKeyBoard->show();
    resize(width(), height() + pnlKeyBoard->sizeHint().height());
  }
}

void TfrmLogin::btnKey1Click(QPushButton* key) {
  const QVariant hint = key->property("Hint");
  const QString text = hint.isValid() ? hint.toString() : key->text();
  if (FPlaceholder) {
    FPlaceholder = false;
    edtPwd->clear();
  }
  // Appends at the end wherever the cursor was, and the cursor then follows.
  edtPwd->setText(edtPwd->text() + text);
  edtPwd->setFocus();
  edtPwd->setCursorPosition(static_cast<int>(edtPwd->text().size()));
}

void TfrmLogin::PresetPassword(const std::string& password) {
  // Both go, so that the login hashes the given password and does not send the remembered one.
  FPlaceholder = false;
  FRemembered.clear();
  edtPwd->setText(Q(password));
}

void TfrmLogin::btnRegisterClick() {
  TShareFunc::OpenUrl(online::DataServerUrl(QorCtx().Ini()) + webuser::RegisterPath);
}

void TfrmLogin::btnLoginClick() {
  const std::string typed = qor::Trim(edtID->text().toStdString());
  if (typed.empty()) {
    TShareFunc::ShowInfo("请输入您的用户名！");
    edtID->setFocus();
    return;
  }
  const std::string password = qor::Trim(edtPwd->text().toStdString());
  if (!FPlaceholder && password.empty()) {
    TShareFunc::ShowInfo("请输入您的登录密码！");
    edtPwd->setFocus();
    return;
  }
  if (!CheckServiceBase()) return;
  const std::string identifier = webuser::LoginIdentifier(typed);
  const std::string p = FPlaceholder ? FRemembered : MD5Hex(password);

  btnLogin->setEnabled(false);  // one request at a time
  const THttpReply reply =
      THttpTransfer::Fetch(SignedRequest(webuser::ServiceBase(QorCtx().Ini()) + webuser::LoginPath(identifier, p)));
  btnLogin->setEnabled(true);
  const std::string body = reply.Ok() && webuser::ValidUtf8Text(reply.Body) ? reply.Body : std::string();
  const webuser::TLoginReply r = webuser::ParseLoginReply(body);

  TCurUserInfo& user = CurUserInfo();
  user.LoginName = typed;
  user.NickName = typed;
  user.UserID = r.UserID;
  user.LoggedIn = r.LoggedIn();
  if (!user.LoggedIn) {
    TShareFunc::ShowInfo(r.Msg.empty() || r.UserID > 0 ? webuser::LoginFailText : r.Msg);
    return;
  }
  user.Password = p;
  user.UserName = r.UserName;
  user.NickName = r.NickName;
  try {
    TExtIniFile& ini = QorCtx().Ini();
    ini.WriteBool(webuser::LoginSection, webuser::RecPswdKey, ChkSavePswd->isChecked());
    ini.WriteString(webuser::LoginSection, webuser::LastUserKey, user.LoginName);
  } catch (const std::exception&) {
  }
  if (ChkSavePswd->isChecked())
    webuser::SecretStore().Write(user.LoginName, p);
  else
    webuser::SecretStore().Remove(user.LoginName);
  accept();
}

bool ShowLoginDialog(const std::string& identifier, const std::string& password, QWidget* parent) {
  TfrmLogin dlg(parent);
  // Set after the constructor has restored the last login, so given values replace the remembered
  // ones.
  if (!identifier.empty()) dlg.edtID->setText(Q(identifier));
  if (!password.empty()) dlg.PresetPassword(password);
  return dlg.exec() == QDialog::Accepted;
}
