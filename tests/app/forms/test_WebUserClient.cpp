// The purchase client against the loopback stub: the login and the remembered login, the
// proxy and group purchases from the main window with their signed fields, the failures of a
// purchase, and the windows offscreen (captions, named controls, soft keyboard, sub-menus).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "CommandBar.h"
#include "DoDaigouForm.h"
#include "DoHemaiForm.h"
#include "LoginForm.h"
#include "LotteryDM.h"
#include "MainBuyCommands.h"
#include "MainCommands.h"
#include "MainForm.h"
#include "WebUserClient.h"
#include "http_stub.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_OnlineLogic.h"
#include "unt_ShareVar2.h"
#include "unt_md5.h"

namespace {

namespace fs = std::filesystem;

const std::string Password = "Secr3t!x";
// The login path, the stored secret and the signatures are all compared with this hash and not
// with the typed text.
const std::string P = MD5Hex(Password);

std::string LoginPathOf(const std::string& identifier) {
  // Qt's network layer sends the path's double "/" as one; the stub drops that one.
  return webuser::LoginPath(identifier, P).substr(1);
}

// Decodes a URL-encoded body: "a%3Bb+c" becomes "a;b c". The map sorts its keys, so a test that
// cares about the order in which fields were sent passes a vector for the names.
std::map<std::string, std::string> Form(const std::string& body, std::vector<std::string>* order = nullptr) {
  std::map<std::string, std::string> fields;
  std::stringstream in(body);
  for (std::string item; std::getline(in, item, '&');) {
    const size_t eq = item.find('=');
    std::string value;
    const std::string raw = item.substr(eq + 1);
    for (size_t i = 0; i < raw.size(); ++i) {
      // An escape is decoded only if both hex digits are there: in "%41" i is 0 and 0 + 2 is below
      // the length 3. The index then skips the two digits.
      if (raw[i] == '%' && i + 2 < raw.size()) {
        value += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        value += raw[i] == '+' ? ' ' : raw[i];
      }
    }
    if (order) order->push_back(item.substr(0, eq));
    fields[item.substr(0, eq)] = value;
  }
  return fields;
}

// WhenModal for the purchase dialogs: they fetch the balance (an event loop) before their
// exec(), so the action waits until the dialog is the modal window.
template <class T>
void WhenModal(std::function<void(T&)> act, int tries = 500) {
  // Looks every 10 ms for a modal window of type T and gives up after the tries run out, by
  // default in about five seconds. The action is captured by value because the caller has moved on
  // when the timer fires. It has to be started before the click that opens the dialog, since that
  // click blocks in exec().
  QTimer::singleShot(10, [act, tries] {
    auto* f = qobject_cast<T*>(QApplication::activeModalWidget());
    if (f) {
      act(*f);
    } else if (tries > 0) {
      WhenModal<T>(act, tries - 1);
    } else {
      ADD_FAILURE() << "no modal window";
    }
  });
}

// A silent reply serves the time-out case, where the client has to stop waiting by itself.
THttpStub::TResponse Reply(const std::string& body, bool silent = false) {
  THttpStub::TResponse r;
  r.Body = body;
  r.Silent = silent;
  return r;
}

// The user info, the purchase credentials, the limits and the secret store belong to the whole
// process, not to a window. They are reset before and after each test, so that no login or short
// time-out leaks into the next one.
class WebUserClientTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    ASSERT_TRUE(InitShareVar2(QorCtx()));
    // Sends all purchase traffic to the loopback stub; a window or dialog that reads the address
    // later reaches it too.
    QorCtx().Ini().WriteString("SYSTEM", "BuyUrl", Stub.Base());
    FSaved = webuser::Limits();
    auto store = std::make_unique<webuser::TMemorySecretStore>();
    // The raw pointer is taken before the store is moved away, so that tests can look inside. It
    // may be used only until SetSecretStore gets another store or null.
    Store = store.get();
    webuser::SetSecretStore(std::move(store));
    CurUserInfo() = {};
    TWebUser::WebUserName.clear();
    TWebUser::WebUserPassword.clear();
  }
  void TearDown() override {
    // The window goes first, while the context and the shared state it may use are still there.
    Window.reset();
    webuser::SetSecretStore(nullptr);
    webuser::Limits() = FSaved;
    CurUserInfo() = {};
    TWebUser::WebUserName.clear();
    TWebUser::WebUserPassword.clear();
    QorTest::TearDown();
  }
  // Sets the credentials directly and sends no login request, so the request counts in the tests
  // contain purchase traffic only.
  void LoggedIn() {
    TWebUser::WebUserName = "zhangsan";
    TWebUser::WebUserPassword = P;
    CurUserInfo().NickName = "小张";
  }
  void Balance(const std::string& result) { Stub.Serve(webuser::BalancePath(), "code=0;result=" + result + ";msg="); }
  // The main window on lottery id with the bets as the current result.
  TfrmMain& OpenMain(int32_t lottery, const std::vector<std::string>& bets) {
    {
      // The lottery row must exist before the main window is built, and the database is closed
      // again by then. OR IGNORE leaves a row that is already there as it is.
      TdmLottery dm;
      EXPECT_TRUE(dm.OpenDatabase());
      EXPECT_TRUE(
          dm.ExecSQL("INSERT OR IGNORE INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) VALUES (22, "
                     "'3D', 0, 1, 1)",
                     {}));
      dm.Close();
    }
    // Written before the window is created, so that it starts on this lottery.
    QorCtx().Ini().WriteInteger("SYSTEM", "CurLotteryID", lottery);
    Window = std::make_unique<TfrmMain>(QorCtx());
    Window->show();
    // Set after the construction, so that the test's issue is the one in force whatever the window
    // chose at its start.
    QorCtx().CurIssue = "2024001";
    // An empty list writes no file at all. That differs from a committed result without bets,
    // which a test has to write itself.
    if (!bets.empty()) {
      TChipWriter w(QorCtx().WorkFiles.CurTZ, 3);
      for (const std::string& b : bets) w.Write(b);
      w.Commit();
    }
    // With a price of 2 yuan, three bets at this multiple cost 3 x 2 x 2 = 12 yuan, the amount the
    // purchase tests expect.
    Window->edtChipMul->setValue(2);
    // Drops any prompt raised while the window opened, so a test sees only what its own actions
    // cause.
    Prompt.Shown.clear();
    return *Window;
  }
  // Gives the first request whose path starts with the prefix, or null if there was none. Callers
  // check for null before they read the body unless the request is bound to exist.
  const THttpStub::TRequest* Find(const std::string& prefix) const {
    for (const auto& r : Stub.Requests())
      if (r.Path.rfind(prefix, 0) == 0) return &r;
    return nullptr;
  }
  // Whether some file under the data folder holds the text.
  bool HomeHolds(const std::string& text) const {
    for (const auto& e : fs::recursive_directory_iterator(Home())) {
      if (!e.is_regular_file()) continue;
      if (ReadBytes(e.path()).find(text) != std::string::npos) return true;
    }
    return false;
  }

  THttpStub Stub;
  webuser::TMemorySecretStore* Store = nullptr;
  std::unique_ptr<TfrmMain> Window;

 private:
  webuser::TBuyLimits FSaved;
};

TEST_F(WebUserClientTest, LoginSucceedsAndFails) {
  // The eight-digit name 12345678 is asked for with a 1 in front, while the seven-digit ones go
  // out as typed. LoginName below still holds the typed form.
  Stub.Serve(LoginPathOf("112345678"), "UserID=12;Msg=;user_name=zhangsan;nickname=小张");
  Stub.Serve(LoginPathOf("1234567"), "UserID=-1");
  Stub.Serve(LoginPathOf("7654321"), "UserID=-1;Msg=密码错误");
  Stub.Serve(LoginPathOf("7777777"), "UserID=5;Msg=");  // no user name

  struct {
    const char* Typed;
    bool Ok;
    const char* Text;
  } cases[] = {{"1234567", false, webuser::LoginFailText},
               {"7654321", false, "密码错误"},
               {"7777777", false, webuser::LoginFailText},
               {"9999999", false, webuser::LoginFailText},  // 404: no reply
               {"12345678", true, ""}};
  // The user info is cleared in each round, so the successful case has to come last: the checks
  // after the loop read what it left.
  for (const auto& c : cases) {
    CurUserInfo() = {};
    Prompt.Shown.clear();
    TfrmLogin dlg;
    dlg.edtID->setText(c.Typed);
    dlg.edtPwd->setText(QString::fromStdString(Password));
    dlg.btnLoginClick();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.Ok) << c.Typed;
    EXPECT_EQ(CurUserInfo().LoggedIn, c.Ok) << c.Typed;
    if (!c.Ok) {
      EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{c.Text}) << c.Typed;
    }
  }
  const TCurUserInfo& user = CurUserInfo();
  EXPECT_EQ(user.UserID, 12);
  EXPECT_EQ(user.UserName, "zhangsan");
  EXPECT_EQ(user.NickName, "小张");
  EXPECT_EQ(user.LoginName, "12345678");
  // Existing users of this field get the hash, ready for a later signature.
  EXPECT_EQ(user.Password, P);  // never the typed password
  // Nothing remembered without the box.
  EXPECT_TRUE(Store->Secrets.empty());

  // Empty fields are asked for, without a request.
  const size_t sent = Stub.Requests().size();
  TfrmLogin dlg;
  dlg.edtID->clear();
  Prompt.Shown.clear();
  dlg.btnLoginClick();
  // The blanks do not make this name empty, so the second click gets past the name and asks for
  // the password.
  dlg.edtID->setText("  a ");
  dlg.btnLoginClick();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"请输入您的用户名！", "请输入您的登录密码！"}));
  EXPECT_EQ(Stub.Requests().size(), sent);
}

TEST_F(WebUserClientTest, RememberedLoginRoundTripLeavesNoSecretInFiles) {
  Stub.Serve(LoginPathOf("zhangsan"), "UserID=3;user_name=zhangsan;nickname=zs");
  {
    TfrmLogin dlg;
    dlg.edtID->setText("zhangsan");
    dlg.edtPwd->setText(QString::fromStdString(Password));
    dlg.ChkSavePswd->setChecked(true);
    dlg.btnLoginClick();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
  }
  // The secret is filed under the login name, and its value is the hash.
  EXPECT_EQ(Store->Secrets, (std::map<std::string, std::string>{{"zhangsan", P}}));
  // Cleared so that the next dialog has to rebuild the login from the stored secret.
  CurUserInfo() = {};
  {
    TfrmLogin dlg;
    EXPECT_EQ(dlg.edtID->text(), "zhangsan");
    EXPECT_TRUE(dlg.ChkSavePswd->isChecked());
    // The eight stars only show that a secret is remembered. While HoldsPlaceholder() is true, a
    // login sends the stored hash and not a hash of the stars.
    EXPECT_EQ(dlg.edtPwd->text(), "********");
    EXPECT_TRUE(dlg.HoldsPlaceholder());
    dlg.btnLoginClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(CurUserInfo().Password, P);
  }
  EXPECT_EQ(Stub.Requests().size(), 2u);
  // The same path proves that the same name and hash were sent both times.
  EXPECT_EQ(Stub.Requests()[1].Path, Stub.Requests()[0].Path);
  EXPECT_FALSE(HomeHolds(Password));
  EXPECT_FALSE(HomeHolds(P));
  {
    // An edit of the placeholder drops the remembered secret: "********" is a password then.
    TfrmLogin dlg;
    QTest::keyClick(dlg.edtPwd, Qt::Key_End);
    // The text is now "********x". Its hash leads to a path the stub does not serve, so the login
    // fails, which shows that the remembered secret was no longer used.
    QTest::keyClicks(dlg.edtPwd, "x");
    EXPECT_FALSE(dlg.HoldsPlaceholder());
    Prompt.Shown.clear();
    dlg.ChkSavePswd->setChecked(false);
    dlg.btnLoginClick();
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::LoginFailText});
  }
  // Without a keyring nothing is remembered and the dialog still works.
  webuser::SetSecretStore(nullptr);
  TfrmLogin dlg;
  EXPECT_EQ(dlg.edtPwd->text(), "");
}

TEST_F(WebUserClientTest, ProxyPurchaseFromTheMainWindowSendsTheSignedFieldsInOrder) {
  LoggedIn();
  Balance("100.00");
  Stub.Serve(webuser::AgentPath("zhangsan"), "code=0;result=;msg=");
  TfrmMain& w = OpenMain(22, {"123", "456", "789"});
  EXPECT_TRUE(w.btnBuyChip->isEnabled());
  // Set up before the click, which returns only after the dialog is closed. The labels follow from
  // 3 bets at multiple 2: 12.00 yuan to pay, and 100.00 - 12.00 leaves 88.00.
  WhenModal<TfrmDoDaigou>([](TfrmDoDaigou& f) {
    EXPECT_EQ(f.windowTitle(), "代购-确认投注");
    EXPECT_EQ(f.lblUserName->text(), "[小张]");
    EXPECT_EQ(f.lblIssue->text(), "2024001");
    EXPECT_EQ(f.lblChipCount->text(), "3");
    EXPECT_EQ(f.lblMulti->text(), "2");
    EXPECT_EQ(f.lblChipMoney->text(), "12.00");
    EXPECT_EQ(f.lblAccount->text(), "100.00");
    EXPECT_EQ(f.lblAccount2->text(), "88.00");
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
  });
  EXPECT_EQ(QorCtx().CurLotteryInfo.LotteryID, 22);
  QTest::mouseClick(w.btnBuyChip, Qt::LeftButton);
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::AgentDoneText});
  const THttpStub::TRequest* r = Find("thirdinterface/startPurchaseAgent.action?username=zhangsan");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Method, "POST");
  std::vector<std::string> order;
  auto f = Form(r->Body, &order);
  // The order is checked apart from the values because the map has lost it.
  EXPECT_EQ(order, (std::vector<std::string>{"sid", "sign", "lotid", "issue", "chipmul", "chipmoney", "privacy",
                                             "playType", "pollType", "betcode"}));
  EXPECT_EQ(f["sid"], "58316429571");
  EXPECT_EQ(f["lotid"], "22");
  // The century is dropped from the issue: 2024001 is sent as 24001.
  EXPECT_EQ(f["issue"], "24001");
  EXPECT_EQ(f["chipmul"], "2");
  // The amount goes out in whole yuan, although the dialog shows 12.00.
  EXPECT_EQ(f["chipmoney"], "12");
  EXPECT_EQ(f["playType"], "110");
  EXPECT_EQ(f["pollType"], "01");
  EXPECT_EQ(f["betcode"], "123;456;789");
  // The server's check of the signature.
  EXPECT_EQ(f["sign"], MD5Hex("zhangsan" + f["issue"] + f["chipmul"] + f["chipmoney"] + f["betcode"] + P));
  const auto balance = Form(Find(webuser::BalancePath())->Body);
  // The balance request signs only the name and the hash.
  EXPECT_EQ(balance.at("sign"), MD5Hex("zhangsan" + P));
}

TEST_F(WebUserClientTest, GroupPurchaseWithFullGuarantee) {
  LoggedIn();
  Balance("50");
  // The path contains the default memo text, so the reply is found only if the user left that text
  // unchanged.
  Stub.Serve(webuser::TogetherPath("zhangsan", "我发方案你受益，跟的多中的多！"), "code=0;result=;msg=");
  TfrmMain& w = OpenMain(22, {"123", "456", "789"});
  WhenModal<TfrmDoHemai>([this](TfrmDoHemai& f) {
    EXPECT_EQ(f.windowTitle(), "合买-确认投注");
    EXPECT_EQ(f.lblChipMoney->text(), "共 3 注，2 倍，12.00 元");
    EXPECT_EQ(f.cbxRebate->count(), 11);
    EXPECT_FALSE(f.rdbLock1->isChecked() || f.rdbLock2->isChecked());
    // 0: refused by the 1% rule, before any purchase request.
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    EXPECT_EQ(Prompt.LastText(), webuser::OnePercentText);
    // The field takes digits only, so the x is dropped.
    QTest::keyClicks(f.edtOwnerBuy, "6x");
    EXPECT_EQ(f.edtOwnerBuy->text(), "6");
    // The guarantee covers what the own share leaves open: 12 - 6 = 6 yuan, or 50%. The buyer is
    // charged for both, 6 + 6 = 12, and 50 - 12 leaves 38.
    f.rdbLock2->setChecked(true);
    EXPECT_EQ(f.lblPercLock2->text(), "金额￥6元(50.00%)");
    EXPECT_EQ(f.lblRealMoney->text(), "12.00");
    EXPECT_EQ(f.lblAccount2->text(), "38.00");
    // The eleven entries start at 0, so index 3 is sent as a rebate of 3.
    f.cbxRebate->setCurrentIndex(3);
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
  });
  QTest::mouseClick(w.btnUnionBuy, Qt::LeftButton);
  EXPECT_EQ(Prompt.LastText(), webuser::TogetherDoneText);
  const THttpStub::TRequest* r = Find("thirdinterface/startPurchaseTogether.action?username=zhangsan&memo=");
  ASSERT_NE(r, nullptr);
  auto f = Form(r->Body);
  EXPECT_EQ(f["buy"], "6");
  EXPECT_EQ(f["lock"], "6");
  EXPECT_EQ(f["rebate"], "3");
  // Share, guarantee and rebate are signed after the bets and before the hash. The memo is sent in
  // the path and is not part of the signature.
  EXPECT_EQ(f["sign"], MD5Hex("zhangsan" + f["issue"] + f["chipmul"] + f["chipmoney"] + f["betcode"] + f["buy"] +
                              f["lock"] + f["rebate"] + P));
}

TEST_F(WebUserClientTest, FailedPurchasesSayWhy) {
  LoggedIn();
  struct {
    const char* Name;
    const char* Balance;
    THttpStub::TResponse Reply;
    std::string Text;
    // After a missing reply the order may have reached the server, so OK is disabled to keep it
    // from being sent twice. A clear refusal or a low balance leaves it enabled.
    bool OkStaysEnabled;
  } cases[] = {
      {"low balance", "5.00", Reply(""), webuser::LowBalanceText, true},
      {"refused", "100", Reply("code=1;msg=本期已截止"), "本期已截止", true},
      {"empty reply", "100", Reply(""), std::string(webuser::NetFailText) + webuser::MaybeSentText, false},
      {"time-out", "100", Reply("", true), std::string(webuser::NetFailText) + webuser::MaybeSentText, false},
  };
  // Keeps the silent case short. TearDown puts the saved limits back.
  webuser::Limits().WaitMs = 400;
  TfrmMain& w = OpenMain(22, {"123", "456", "789"});
  for (auto& c : cases) {
    Balance(c.Balance);
    Stub.Serve(webuser::AgentPath("zhangsan"), c.Reply);
    Prompt.Shown.clear();
    // The answer to the top-up question, which the low balance raises; No keeps the dialog open.
    Prompt.Answers = {mbNo};
    const size_t before = Stub.Requests().size();
    bool okEnabled = false;
    WhenModal<TfrmDoDaigou>([&](TfrmDoDaigou& f) {
      QTest::mouseClick(f.btnOK, Qt::LeftButton);
      // Read right after the click, while the dialog still exists.
      okEnabled = f.btnOK->isEnabled();
      // A failed purchase does not close the dialog, so the callback has to, or the click on the
      // main window would never return.
      f.reject();
    });
    QTest::mouseClick(w.btnBuyChip, Qt::LeftButton);
    EXPECT_EQ(Prompt.LastText(), c.Text) << c.Name;
    EXPECT_EQ(okEnabled, c.OkStaysEnabled) << c.Name;
    // The low balance asks first and sends no purchase.
    EXPECT_EQ(Stub.Requests().size() - before, std::string(c.Name) == "low balance" ? 1u : 2u) << c.Name;
  }
  // Yes to the top-up question opens the top-up page.
  TScriptedDesktop desktop;
  // The desktop only records the addresses it is asked to open. It is a local object, so the
  // context must let go of it before the test ends.
  QorCtx().Desktop = &desktop;
  Balance("5.00");
  Prompt.Answers = {mbYes};
  // There is no reject() here: after Yes the dialog has to close by itself.
  WhenModal<TfrmDoDaigou>([](TfrmDoDaigou& f) { QTest::mouseClick(f.btnOK, Qt::LeftButton); });
  QTest::mouseClick(w.btnBuyChip, Qt::LeftButton);
  EXPECT_EQ(desktop.Opened, std::vector<std::string>{Stub.Base() + "usercenter/accmanage/charge.jsp"});
  QorCtx().Desktop = nullptr;
  QorCtx().UseNullInterfaces();
  // Set after UseNullInterfaces, so that the test's prompt is the one left in the context.
  QorCtx().Prompt = &Prompt;
}

TEST_F(WebUserClientTest, BalanceFailuresWarnAndCountZero) {
  // Without credentials there is no request at all.
  EXPECT_EQ(TWebUser::GetRemainingFee(), 0);
  EXPECT_TRUE(Stub.Requests().empty());
  LoggedIn();
  // Amounts are counted in fen: " 12.50 " is trimmed and gives 1250. A third decimal or a missing
  // result is refused and not rounded. A failure returns 0 like an empty account, so only the
  // warning tells the two apart.
  struct {
    const char* Reply;
    int64_t Fen;
    std::vector<std::string> Texts;
  } cases[] = {{"code=0;result= 12.50 ;msg=", 1250, {}},
               {"oops", 0, {webuser::FeeReplyText}},
               {"code=0;result=12.505;msg=", 0, {webuser::FeeAmountText}},
               {"code=0;msg=", 0, {webuser::FeeAmountText}}};
  for (const auto& c : cases) {
    Stub.Serve(webuser::BalancePath(), c.Reply);
    Prompt.Shown.clear();
    EXPECT_EQ(TWebUser::GetRemainingFee(), c.Fen) << c.Reply;
    EXPECT_EQ(Prompt.Texts(), c.Texts) << c.Reply;
  }
}

TEST_F(WebUserClientTest, ToolBarLoginSetsThePurchaseCredentials) {
  // The server's user name differs from the typed one, which shows that the purchase credentials
  // take zs01 and not zhangsan.
  Stub.Serve(LoginPathOf("zhangsan"), "UserID=3;user_name=zs01;nickname=zs");
  TfrmMain& w = OpenMain(22, {});
  WhenModal<TfrmLogin>([](TfrmLogin& f) {
    f.edtID->setText("zhangsan");
    f.edtPwd->setText(QString::fromStdString(Password));
    QTest::mouseClick(f.btnLogin, Qt::LeftButton);
  });
  MainCommandBar(w)->Action("tbnUserLogin")->trigger();
  EXPECT_EQ(TWebUser::WebUserName, "zs01");
  EXPECT_EQ(TWebUser::WebUserPassword, P);
  // Cancelled: the credentials stay as they were.
  WhenModal<TfrmLogin>([](TfrmLogin& f) { QTest::mouseClick(f.btnCancel, Qt::LeftButton); });
  MainCommandBar(w)->Action("tbnUserLogin")->trigger();
  EXPECT_EQ(TWebUser::WebUserName, "zs01");
}

TEST_F(WebUserClientTest, NothingIsSentForAnotherLotteryNoBetsOrAPlainHttpBase) {
  LoggedIn();
  {
    TfrmMain& w = OpenMain(1, {"123"});
    QTest::mouseClick(w.btnBuyChip, Qt::LeftButton);
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::NotBuyableText});
    // The window is destroyed here on purpose: OpenMain builds the new window before its
    // assignment deletes the old one, so two main windows would otherwise exist for a moment.
    Window.reset();
  }
  {
    TfrmMain& w = OpenMain(22, {});
    TChipWriter(QorCtx().WorkFiles.CurTZ, 3).Commit();  // a result of no bets
    QTest::mouseClick(w.btnUnionBuy, Qt::LeftButton);
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::EmptyResultText});
    Window.reset();
  }
  {
    TfrmMain& w = OpenMain(22, {"123"});
    // Changed after the window was opened, so the address has to be read at the time of the click.
    // The login dialog below must refuse it in the same way.
    QorCtx().Ini().WriteString("SYSTEM", "BuyUrl", "http://buy.qor.invalid/");
    QTest::mouseClick(w.btnBuyChip, Qt::LeftButton);
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::HttpsText});
    Prompt.Shown.clear();
    TfrmLogin dlg;
    dlg.edtID->setText("a");
    dlg.edtPwd->setText("b");
    dlg.btnLoginClick();
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::HttpsText});
  }
  // Covers all three blocks: each refusal has to come before the balance is even asked for.
  EXPECT_TRUE(Stub.Requests().empty());
}

// The addresses of the purchase service: "{S}" is the port of the service stub on 127.0.0.1,
// "{O}" of a stub on 127.0.0.2 that plays another host, "{V}" of the service stub on ::1.
struct TAddressCase {
  std::string Url;
  bool Allowed;
};
const TAddressCase AddressCases[] = {
    {"http://localhost:1@127.0.0.2:{O}/", false},  // a reader of the text sees "localhost"
    {"http://user:pw@127.0.0.1:{S}/", false},
    {"http://@127.0.0.1:{S}/", false},  // an empty user-info part is one too
    {"https://user@buy.example/", false},
    {"http://127.0.0.1.example.invalid/", false},
    {"http://[::1]:{V}/", true},
    {"HTTP://LOCALHOST:{S}/", true},
    {"http://localhost%2f@127.0.0.2:{O}/", false},
    {"http://127.0.0.2:{O}#@localhost:{S}/", false},  // the path would land in the fragment
    {"http://127.0.0.2:{O}\\@localhost:{S}/", false},
    {"http://127.0.0.1:{S}/buy here/", false},
    {"http://127.0.0.1:{S}/buy\there/", false},
    {"http://127.0.0.1:{S}/buy\x7fhere/", false},
    {"http://127.0.0.1 :{S}/", false},
    {"https://", false},
    {"ftp://127.0.0.1:{S}/", false},
    {"http://buy.example/", false},
};

std::string Fill(std::string url, const std::map<std::string, uint16_t>& ports) {
  for (const auto& [name, port] : ports)
    for (size_t at; (at = url.find(name)) != std::string::npos;) url.replace(at, name.size(), std::to_string(port));
  return url;
}

// The three signed requests answered as a working service would.
void ServeTheService(THttpStub& stub) {
  stub.Serve(LoginPathOf("zhangsan"), "UserID=3;user_name=zhangsan;nickname=zs");
  stub.Serve(webuser::BalancePath(), "code=0;result=9.50;msg=");
  stub.Serve(webuser::AgentPath("zhangsan"), "code=0;result=;msg=");
}

TPurchase OneBet() {
  TPurchase p;
  p.Lottery = 22;
  p.Count = 1;
  p.AmountFen = 200;
  p.Issue = "2024001";
  p.Bets = "123";
  p.PlayType = "110";
  p.PollType = "01";
  return p;
}

// The login dialog's button with a typed identifier and password.
void TypeLogin() {
  TfrmLogin dlg;
  dlg.edtID->setText("zhangsan");
  dlg.edtPwd->setText(QString::fromStdString(Password));
  dlg.btnLoginClick();
}

TEST(SignedAddress, OneRuleJudgesTheHostQtConnectsTo) {
  for (const TAddressCase& c : AddressCases) {
    const std::string url = Fill(c.Url, {{"{S}", 8001}, {"{O}", 8002}, {"{V}", 8003}});
    EXPECT_EQ(SignedAddressAllowed(url), c.Allowed) << url;
  }
  struct {
    const char* Url;
    bool Allowed;
  } more[] = {
      {"http://localhost:1@127.0.0.2/", false},
      {"http://user:pw@127.0.0.1/", false},
      {"http://localhost%2f@127.0.0.2/", false},
      {"http://127.0.0.2#@localhost/", false},
      {"http://127.0.0.2\\@localhost/", false},
      {"", false},
      {"https://x.invalid/", true},  // the rule's part; the transport refuses the placeholder
      {"https://buy.example/thirdinterface/a.action?username=%E5%BC%A0&x=1", true},
      {"http://127.0.0.1:80/", true},
      {"http://127.0.0.2/", true},  // all of 127.0.0.0/8
      {"http://localhost/", true},
      {"http://[::1]/", true},
      {"http://localhost./", false},
      {"http://buy.invalid/", false},
      {"http://127.0.0.1.x.com/", false},
      {"http://128.0.0.1/", false},
      {"http://[::2]/", false},
  };
  for (const auto& c : more) EXPECT_EQ(SignedAddressAllowed(c.Url), c.Allowed) << c.Url;

  // A redirect hop keeps scheme, host and port.
  const QUrl from("https://buy.example/a");
  struct {
    const char* Target;
    bool Allowed;
  } hops[] = {
      {"https://buy.example/b?x=1", true}, {"https://buy.example:443/b", true}, {"https://buy.example:8443/b", false},
      {"https://other.example/b", false},  {"http://buy.example/b", false},     {"https://u@buy.example/b", false},
      {"https://BUY.EXAMPLE/b", true},
  };
  for (const auto& h : hops) EXPECT_EQ(SignedAddressAllowed(QUrl(h.Target), &from), h.Allowed) << h.Target;
  const QUrl loop("http://127.0.0.1:8001/a");
  EXPECT_FALSE(SignedAddressAllowed(QUrl("http://127.0.0.2:8001/a"), &loop));
  EXPECT_FALSE(SignedAddressAllowed(QUrl("http://127.0.0.1:8002/a"), &loop));
  EXPECT_FALSE(SignedAddressAllowed(QUrl("http://localhost:8001/a"), &loop));
}

TEST_F(WebUserClientTest, EveryRequestKeepsToTheAddressRule) {
  THttpStub other(QHostAddress("127.0.0.2"));
  THttpStub v6(QHostAddress(QHostAddress::LocalHostIPv6));
  for (THttpStub* s : {&Stub, &v6, &other}) ServeTheService(*s);
  const std::map<std::string, uint16_t> ports = {{"{S}", Stub.Port()}, {"{O}", other.Port()}, {"{V}", v6.Port()}};
  const TPurchase purchase = OneBet();

  std::vector<TAddressCase> cases(std::begin(AddressCases), std::end(AddressCases));
  cases.push_back({"", false});  // the shipped placeholder, never asked
  for (const TAddressCase& c : cases) {
    const std::string url = Fill(c.Url, ports);
    SCOPED_TRACE(url);
    QorCtx().Ini().WriteString("SYSTEM", "BuyUrl", url);
    const int before[] = {Stub.Connections(), other.Connections(), v6.Connections()};
    const std::string refusal = url.empty() ? online::UnsetServerText("BuyUrl") : webuser::HttpsText;
    const std::vector<std::string> refused = {refusal};

    CurUserInfo() = {};
    TWebUser::WebUserName.clear();
    Prompt.Shown.clear();
    TypeLogin();
    EXPECT_EQ(CurUserInfo().LoggedIn, c.Allowed);
    EXPECT_EQ(Prompt.Texts(), c.Allowed ? std::vector<std::string>{} : refused);

    LoggedIn();
    Prompt.Shown.clear();
    EXPECT_EQ(TWebUser::GetRemainingFee(), c.Allowed ? 950 : 0);
    EXPECT_EQ(Prompt.Texts(), c.Allowed ? std::vector<std::string>{} : refused);
    Prompt.Shown.clear();
    EXPECT_EQ(TWebUser::StartPurchaseAgent(purchase, true), c.Allowed);
    EXPECT_EQ(Prompt.Texts(), c.Allowed ? std::vector<std::string>{} : refused);

    // The other host never hears a thing; a refused address opens no connection at all.
    EXPECT_EQ(other.Connections(), before[1]);
    if (!c.Allowed) {
      EXPECT_EQ(Stub.Connections(), before[0]);
      EXPECT_EQ(v6.Connections(), before[2]);
    }
  }
  EXPECT_TRUE(other.Requests().empty());
  // The two allowed addresses carried all three requests each, to their own stub.
  const std::vector<std::string> three = {LoginPathOf("zhangsan"), webuser::BalancePath(),
                                          webuser::AgentPath("zhangsan")};
  EXPECT_EQ(Stub.Paths(), three);
  EXPECT_EQ(v6.Paths(), three);
}

TEST_F(WebUserClientTest, SignedRequestsFollowNoRedirectToAnotherPort) {
  THttpStub elsewhere;  // 127.0.0.1 on another port
  ServeTheService(elsewhere);
  const std::string login = LoginPathOf("zhangsan");
  const TPurchase purchase = OneBet();
  for (int status : {301, 302, 307, 308}) {
    SCOPED_TRACE(status);
    for (const std::string& path : {login, webuser::BalancePath(), webuser::AgentPath("zhangsan")}) {
      THttpStub::TResponse hop;
      hop.Status = status;
      hop.Location = elsewhere.Base() + path;
      Stub.Serve(path, hop);
    }
    const size_t asked = Stub.Requests().size();

    CurUserInfo() = {};
    Prompt.Shown.clear();
    TypeLogin();
    EXPECT_FALSE(CurUserInfo().LoggedIn);
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::LoginFailText});

    LoggedIn();
    Prompt.Shown.clear();
    EXPECT_EQ(TWebUser::GetRemainingFee(), 0);
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{webuser::FeeReplyText});
    Prompt.Shown.clear();
    EXPECT_FALSE(TWebUser::StartPurchaseAgent(purchase, true));
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{std::string(webuser::NetFailText) + webuser::MaybeSentText});

    // Each request reached the service, which sent it on; nothing went there.
    EXPECT_EQ(Stub.Requests().size() - asked, 3u);
    EXPECT_EQ(elsewhere.Connections(), 0);
  }
}

TEST_F(WebUserClientTest, LoginWindowCaptionsAndSoftKeyboard) {
  TfrmLogin dlg;
  EXPECT_EQ(dlg.windowTitle(), "用户登录");
  EXPECT_EQ(dlg.lblTitle->text(), "用户登录");
  EXPECT_EQ(dlg.property("Skin").toString(), "LibqXP");
  for (auto [name, text] : {std::pair{"btnLogin", "登 录"},
                            {"btnCancel", "取 消"},
                            {"btnRegister", "免费注册"},
                            {"btnKeyBoard", "软 键 盘"},
                            {"btnBack", "退格"},
                            {"btnShift", "Shift"}}) {
    auto* b = dlg.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->text(), text);
  }
  EXPECT_EQ(dlg.ChkSavePswd->text(), "自动保存密码");
  EXPECT_EQ(dlg.edtPwd->echoMode(), QLineEdit::Password);
  // The dialog is never shown in this test, so isVisible() would be false in any case. isHidden()
  // tells whether the panel itself is switched off.
  EXPECT_TRUE(dlg.pnlKeyBoard->isHidden());

  dlg.btnKeyBoardClick();
  EXPECT_FALSE(dlg.pnlKeyBoard->isHidden());
  std::string chars;
  int blanks = 0;
  // The keys are read in the order of their numbers, so the captions joined together must equal
  // KeyChars. With 9 of the 54 keys blank, 45 characters remain.
  for (int i = 1; i <= 54; ++i) {
    auto* key = dlg.findChild<QPushButton*>(QString("btnKey%1").arg(i));
    ASSERT_NE(key, nullptr) << i;
    const std::string text = key->text().toStdString();
    ASSERT_LE(text.size(), 1u);
    text.empty() ? ++blanks : (chars += text, 0);
  }
  EXPECT_EQ(blanks, 9);
  EXPECT_EQ(chars, webuser::KeyChars);

  // Finds a key by its present caption. Shift changes the captions, so 'B' can be found only after
  // it was pressed, and a character without a key gives null.
  auto keyOf = [&](char c) {
    for (QPushButton* k : dlg.btnKeys)
      if (k->text() == QString(QChar(c))) return k;
    return static_cast<QPushButton*>(nullptr);
  };
  QTest::mouseClick(keyOf('a'), Qt::LeftButton);
  QTest::mouseClick(dlg.btnShift, Qt::LeftButton);
  ASSERT_NE(keyOf('B'), nullptr);
  QTest::mouseClick(keyOf('B'), Qt::LeftButton);
  QTest::mouseClick(keyOf('1'), Qt::LeftButton);
  QTest::mouseClick(dlg.btnSpace, Qt::LeftButton);
  EXPECT_EQ(dlg.edtPwd->text(), "aB1 ");
  // The text is "aB1 " before this. The two steps back remove the blank and the 1, and the cursor
  // must end up behind the B.
  QTest::mouseClick(dlg.btnBack, Qt::LeftButton);
  QTest::mouseClick(dlg.btnBack, Qt::LeftButton);
  EXPECT_EQ(dlg.edtPwd->text(), "aB");
  EXPECT_EQ(dlg.edtPwd->cursorPosition(), 2);
  dlg.btnKeyBoardClick();
  EXPECT_TRUE(dlg.pnlKeyBoard->isHidden());

  TScriptedDesktop desktop;
  QorCtx().Desktop = &desktop;
  // The registration address is built from this base when the button is clicked.
  QorCtx().Ini().WriteString("SYSTEM", "daturl", "https://data.example.invalid/");
  QTest::mouseClick(dlg.btnRegister, Qt::LeftButton);
  EXPECT_EQ(desktop.Opened,
            std::vector<std::string>{"https://data.example.invalid/api/Soft2Web.jsp?softid=999&act=RegUser"});
  QorCtx().UseNullInterfaces();
  QorCtx().Prompt = &Prompt;
}

TEST_F(WebUserClientTest, PurchaseMenusAndTheirCommands) {
  QorCtx().Ini().WriteString("SYSTEM", "BuyFcUrl", "1|双色球;x|坏;|空;2|3D");
  TfrmMain& w = OpenMain(22, {});
  TCommandBar* bar = MainCommandBar(w);
  ASSERT_NE(bar, nullptr);
  QAction* fc = bar->Action("mnuBuyFC");
  ASSERT_TRUE(fc && fc->menu());
  EXPECT_TRUE(fc->isVisible());
  EXPECT_TRUE(fc->isEnabled());
  const QList<QAction*> items = fc->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "双色球");
  EXPECT_EQ(items[0]->property("Tag").toInt(), 1);
  EXPECT_EQ(items[1]->text(), "3D");
  EXPECT_EQ(items[1]->property("Tag").toInt(), 2);
  for (const char* empty : {"mnuBuyTC", "mnuBuyZC", "mnuBuyKP"}) EXPECT_FALSE(bar->Action(empty)->isVisible()) << empty;
  EXPECT_TRUE(bar->Action("tbnUserLogin")->isEnabled());

  // "最新开奖" is disabled while user.dat gives no KjUrl, and opens it when it does.
  TScriptedDesktop desktop;
  QorCtx().Desktop = &desktop;
  EXPECT_EQ(QorCtx().AgentOEM.KjUrl, "");
  EXPECT_FALSE(bar->Action("actLastDraws")->isEnabled());
  bar->Action("actLastDraws")->trigger();
  w.BuyCommands->zxkjClick();
  EXPECT_TRUE(desktop.Opened.empty());
  QorCtx().AgentOEM.KjUrl = "https://kj.example.invalid/";
  w.BuyCommands->Bind(*bar);
  EXPECT_TRUE(bar->Action("actLastDraws")->isEnabled());
  bar->Action("actLastDraws")->trigger();
  EXPECT_EQ(desktop.Opened, std::vector<std::string>{"https://kj.example.invalid/"});
  QorCtx().UseNullInterfaces();
  QorCtx().Prompt = &Prompt;
}

}  // namespace
