// TfrmLogin "用户登录": the login to the purchase service with the remembered login and the
// soft keyboard. The dialog holds the remembered secret (p) only in a member, never in a
// visible property; the typed password lives only in edtPwd.
#pragma once
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "SkinBaseForm.h"

class TfrmLogin : public TfrmSkinBase {
  Q_OBJECT
 public:
  explicit TfrmLogin(QWidget* parent = nullptr);

  void btnLoginClick();
  void btnKeyBoardClick();
  void btnKey1Click(QPushButton* key);
  void btnRegisterClick();
  // A password given by the caller replaces the remembered one.
  void PresetPassword(const std::string& password);
  // Whether edtPwd still shows the placeholder of the remembered secret.
  bool HoldsPlaceholder() const { return FPlaceholder; }

  QLineEdit* edtID;
  QLineEdit* edtPwd;
  QCheckBox* ChkSavePswd;
  QPushButton* btnLogin;     // "登 录"
  QPushButton* btnCancel;    // "取 消"
  QPushButton* btnRegister;  // "免费注册"
  QPushButton* btnKeyBoard;  // "软 键 盘"
  QWidget* pnlKeyBoard;
  QPushButton* btnKeys[54];
  QPushButton* btnShift;
  QPushButton* btnBack;   // "退格"
  QPushButton* btnSpace;  // "空格"

 private:
  void LayKeys();
  void ShowKeyCaptions();

  std::string FRemembered;
  bool FPlaceholder = false;
  bool FShift = false;
  char FLayout[54] = {};
};
