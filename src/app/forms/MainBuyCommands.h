// TBuyCommands: the purchase commands of the main window: "我要代购" (btnDaiGouClick), "发起合买"
// (RzBitBtn1Click), the tool bar's "用户登陆" (SpeedButton9Click), "最新开奖" (zxkjClick) and
// the purchase sub-menus (BuildBuySubMenu; BuildBuyMenu is there but nothing calls it).
#pragma once
#include <QObject>
#include <functional>
#include <string>

#include "unt_WebUser.h"

class TCommandBar;
class TfrmMainBase;
class QMenu;

class TBuyCommands : public QObject {
  Q_OBJECT
 public:
  explicit TBuyCommands(TfrmMainBase& window);

  // Binds and enables the commands and the two buttons (again after a change of user.dat's
  // addresses: "最新开奖" stays disabled while KjUrl is empty).
  void Bind(TCommandBar& bar);
  void btnDaiGouClick();
  void RzBitBtn1Click();
  void SpeedButton9Click();
  void zxkjClick();
  // Kinds 0..3: "购买福彩", "购买体彩", "购买足彩", "购买快频".
  void BuildBuySubMenu(int kind);
  void BuildBuyMenu(QMenu& menu);

  // Where the purchase goes (DoDaigou / DoHemai unless a test sets them).
  std::function<bool(const TPurchase&)> RunDaigou;
  std::function<bool(const TPurchase&)> RunHemai;

 private:
  // The purchase of the current result; false (after its warning) when there is none to buy.
  bool PreparePurchase(TPurchase& purchase);

  TfrmMainBase& FWindow;
  TCommandBar* FBar = nullptr;
};
