// The online commands against the loopback stub: draw, history and rule scripts with their
// messages and what they leave in the database, the update check with the signed updater,
// and the cancel of a download.
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "AdoBaseDM.h"
#include "CommandBar.h"
#include "DownLoadForm.h"
#include "LotteryDM.h"
#include "OnlineCommands.h"
#include "ed25519_key.h"
#include "http_stub.h"
#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_OnlineLogic.h"

namespace {

namespace fs = std::filesystem;

// Path and query are kept as one literal because the tests compare it with Stub.Paths() character
// by character; a changed parameter order in the request fails them.
const std::string IssuePath = "api/DownIssue.jsp?softid=98&LotID=10001";
const std::string UpdatePath = "api/isUpdated.jsp?softid=95&ver=1.0";
// The escapes are the GBK bytes of the name on the right, two to a character: C6DF, D0C7, B2CA.
// UTF-8 escapes would be nine bytes long and the stub would have nothing under that path.
const std::string HistoryFile = "data/qor/His/%C6%DF%D0%C7%B2%CA.sql";  // 七星彩

// Gives one statement without semicolon or line end, so callers can join several with "\r\n" or
// put two on one line. The issue goes in unescaped, so pass plain digits; LotteryID 1 is the one
// Issues() counts.
std::string Insert(const char* issue) {
  return std::string("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, Result, Sale) VALUES (1, '") + issue +
         "', '2099-01-01 20:30:00', '1234567', 0)";
}

// Sends the bytes exactly as given, unlike ServeScript, which converts to GBK first. The
// wrong-encoding cases depend on that.
THttpStub::TResponse Body(const std::string& bytes) {
  THttpStub::TResponse r;
  r.Body = bytes;
  return r;
}

// Binds one TOnlineCommands to a stub server, a scripted desktop and an open database, and
// replaces its callbacks by counters and recorders. A test serves replies, runs a command, then
// looks at the prompts, the requested paths and the rows. gtest builds a new object for each test,
// so the counters start at zero.
class OnlineCommandsTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    // The limits are shared by the whole process. They are copied before the first change so that
    // TearDown can put them back whatever a test sets.
    FSaved = online::Limits();
    PointServersAt(QorCtx().Ini(), Stub.Base());
    QorCtx().Ini().WriteBool("SYSTEM", "rdbUseSysProxy", false);
    QorCtx().Desktop = &Desktop;
    // A failure here ends SetUp and gtest skips the test body, but TearDown still runs, then with
    // Cmds null.
    ASSERT_TRUE(Dm.OpenDatabase()) << Dm.LastError();
    QorCtx().CurLotteryInfo = Dm.GetLotteryInfo(1);
    // HistoryFile has this lottery's name built in, so with another lottery under ID 1 the history
    // tests would serve a path that is not requested.
    ASSERT_EQ(QorCtx().CurLotteryInfo.LotteryName, "七星彩");
    // Neither file is written here. The update tests create what they need: an installed updater
    // under program, or the public key beside it in the home folder.
    online::Limits().ProgramUpdater = HomeFile("program/Renovex.exe");
    online::Limits().UpdaterKeyFile = HomeFile("updater.pub");
    TOnlineCommands::THooks hooks;
    hooks.Dm = [this] { return &Dm; };
    hooks.ShowLotteryInfo = [this] { ++Shown; };
    hooks.RefreshIssues = [this] { ++Refreshed; };
    // CloseAnswer is read at the moment of the call, so a test can change the answer between two
    // checks.
    hooks.AskClose = [this] {
      ++CloseAsked;
      return CloseAnswer;
    };
    hooks.CloseWindow = [this] { ++Closed; };
    // Host is the widget under which the cancel test looks for the download window.
    Cmds = std::make_unique<TOnlineCommands>(&Host, std::move(hooks), QorCtx());
    // Says yes without opening a dialog and notes the version; an empty Asked therefore proves
    // that the question was not put.
    Cmds->AskUpdate = [this](const std::string& ver, const std::string&) {
      Asked.push_back(ver);
      return true;
    };
    // Notes the call and reports success without launching anything. Started grows with each call,
    // while StartArgs keeps the last arguments only.
    Cmds->StartProgram = [this](const std::string& program, const std::vector<std::string>& args) {
      Started.push_back(program);
      StartArgs = args;
      return true;
    };
  }
  void TearDown() override {
    // The commands go first because their hook hands out &Dm; the database closes only when
    // nothing can ask for it any more.
    Cmds.reset();
    Dm.Close();
    online::Limits() = FSaved;
    QorTest::TearDown();
  }
  // Every own table's rows.
  std::string Dump() {
    std::string out;
    for (const std::string& t : qordb::OwnTables()) {
      out += "[" + t + "]";
      for (const auto& row : Dm.OpenQuery("SELECT * FROM \"" + t + "\"").Rows) {
        // Each value ends with a bar and each row with a line break, under its table name, so
        // comparing two dumps shows a changed, added or lost row.
        for (const TDbValue& v : row) out += v.AsString() + "|";
        out += "\n";
      }
    }
    return out;
  }
  // The fallback -1 is a value COUNT(*) cannot give, so a query without a result is not mistaken
  // for an empty table.
  int Issues() { return Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 1", -1); }
  bool NoScriptLeft() const { return !fs::exists(HomeFile("~down.sql")) && !fs::exists(HomeFile("~team.sql")); }
  // Source literals are UTF-8, while the commands refuse scripts in that encoding, so the text is
  // converted on the way to the stub.
  void ServeScript(const std::string& path, const std::string& utf8) { Stub.Serve(path, gbk::fromUtf8(utf8)); }
  // Runs the check and waits for its end.
  void CheckForUpdate(bool manual) {
    // The spy has to exist before the command starts, or a check that ends inside the call would
    // go unseen.
    QSignalSpy done(Cmds.get(), &TOnlineCommands::UpdateCheckDone);
    Cmds->actRenovexExecute(manual);
    // wait() looks for a further signal. After a check that has already ended it would sit out the
    // five seconds and fail, hence the test first.
    if (done.isEmpty()) {
      ASSERT_TRUE(done.wait(5000));
    }
  }
  // The updater and its signature on the stub; the key in the program folder unless told.
  void ServeUpdater(const std::string& reply, bool goodSignature = true, bool key = true) {
    Stub.Serve(UpdatePath, reply);
    // A real shell script that writes its arguments to a file, so a test can start it and read
    // back what it was given.
    const std::string program = "#!/bin/sh\necho \"$@\" > '" + HomeFile("args") + "'\n";
    Stub.Serve("down/Renovex.exe", program);
    // The bad signature is a genuine one made over the program plus "x": its form is right and
    // only the signed content differs.
    Stub.Serve("down/Renovex.exe.sig", Key.Sign(goodSignature ? program : program + "x"));
    // With key false nothing is written, but a key from an earlier call stays; the caller has to
    // remove it.
    if (key) WriteBytes(HomeFile("updater.pub"), Key.PublicPem());
  }

  // Members are destroyed in reverse order, so what Cmds refers to is declared above it.
  THttpStub Stub;
  TScriptedDesktop Desktop;
  TdmLottery Dm;
  QWidget Host;
  TTestSigningKey Key;
  std::unique_ptr<TOnlineCommands> Cmds;
  int Shown = 0, Refreshed = 0, CloseAsked = 0, Closed = 0;
  bool CloseAnswer = true;
  std::vector<std::string> Asked, Started, StartArgs;

 private:
  online::TOnlineLimits FSaved;
};

TEST_F(OnlineCommandsTest, TwoScriptsRunInOrder) {
  // The list mixes two separators, "<br>" and ";", and ends with an ftp address. The single
  // success message shows that this entry is passed over without counting as a failure.
  Stub.Serve(IssuePath, Stub.Base() + "s/1.sql<br>" + Stub.Base() + "s/2.sql;ftp://127.0.0.1/3.sql");
  ServeScript("s/1.sql", Insert("2099001") + "\r\n");
  // The second script counts on the first one's row.
  ServeScript("s/2.sql", "UPDATE LotteryIssue SET Result = '7654321' WHERE Issue = '2099001'\r\n" + Insert("2099002"));
  Cmds->actDataDownloadKJExecute(true);
  EXPECT_EQ(Stub.Paths(), (std::vector<std::string>{IssuePath, "s/1.sql", "s/2.sql"}));
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"彩票期号及开奖数据更新成功，感谢使用！"});
  EXPECT_EQ(Prompt.Shown[0].Kind, "info");
  EXPECT_EQ(Issues(), 2);
  // Proves the order: had the second script run first, its UPDATE would have matched no row and
  // the result would still be 1234567.
  EXPECT_EQ(Dm.GetStrValue("SELECT Result FROM LotteryIssue WHERE Issue = '2099001'", ""), "7654321");
  // Two scripts ran, yet the window is refreshed once for the whole command.
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Refreshed, 1);
  EXPECT_TRUE(NoScriptLeft());
}

TEST_F(OnlineCommandsTest, DrawDownloadsThatRunNothing) {
  const std::string kjNone =
      "彩票数据更新完毕，但本次未更新任何数据！\r\n可能您的彩票期号已经更新，或者服务商未提供最新数据下载！";
  // Puts the limit within reach of a small body: 1001 bytes is one too many, while the other
  // replies fit.
  online::Limits().FileMax = 1000;
  THttpStub::TResponse missing;
  missing.Status = 404;
  THttpStub::TResponse cut;
  // The body is a complete INSERT, so running the partial file would leave a row and Dump() would
  // differ.
  cut.Body = gbk::fromUtf8(Insert("2099001"));
  // Announces exactly the limit, which is still allowed, so this case fails for the missing bytes
  // and not for its size.
  cut.AnnouncedLength = 1000;
  THttpStub::TResponse big;
  big.Body = std::string(1001, ' ');
  // The first two cases end at the issue reply. The next three report the failed download and then
  // that nothing was updated. The encoding cases give one message with the reason in its second
  // line. The UTF-16 bytes carry an explicit length of 6 because they contain zero bytes.
  struct {
    const char* Name;
    std::string IssueReply;
    THttpStub::TResponse Script;
    std::vector<std::string> Texts;
  } cases[] = {
      {"marker", "[i]您的期号已是最新", {}, {"[i]您的期号已是最新"}},
      {"no list", "abc", {}, {online::IssueFailText}},
      {"404", Stub.Base() + "s.sql", missing, {online::NetFailText, kjNone}},
      {"cut", Stub.Base() + "s.sql", cut, {online::NetFailText, kjNone}},
      {"too large", Stub.Base() + "s.sql", big, {online::TooLargeText, kjNone}},
      {"utf-16",
       Stub.Base() + "s.sql",
       Body(std::string("\xFF\xFEI\0N\0", 6)),
       {"彩票数据更新完毕，但本次未更新任何数据！\r\n脚本是 UTF-16 编码的文本，不是 GBK 文本。"}},
      {"utf-8",
       Stub.Base() + "s.sql",
       Body("INSERT INTO LotteryInfo (LotteryID, LotteryName) VALUES (9, '排列三')"),
       {"彩票数据更新完毕，但本次未更新任何数据！\r\n脚本是 UTF-8 编码的文本，不是 GBK 文本。"}},
  };
  const std::string before = Dump();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prompt.Shown.clear();
    // Only this counter is reset for each case; Shown runs on, so its check after the loop covers
    // all the cases.
    Refreshed = 0;
    Stub.Serve(IssuePath, gbk::fromUtf8(c.IssueReply));
    Stub.Serve("s.sql", c.Script);
    Cmds->actDataDownloadKJExecute(true);
    EXPECT_EQ(Prompt.Texts(), c.Texts);
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(NoScriptLeft());
    EXPECT_EQ(Refreshed, 1);  // in every case
  }
  EXPECT_EQ(Shown, 0);
}

TEST_F(OnlineCommandsTest, HistoryScriptsOfOtherStatementsRunNothing) {
  const std::string hisNone =
      "对不起，历史开奖结果更新失败！\r\n可能您的历史开奖结果已经是完整的，或者服务器未提供历史数据下载！";
  const std::string one = "\r\n另有 1 行语句不符合要求，未执行。";
  // In the third case a permitted INSERT shares its line with a DROP: the line counts as one and
  // the INSERT does not run either. In the last, "SELECT 1" and the comment line are counted and
  // the blank line is not, which gives 2.
  struct {
    std::string Script;
    std::string Text;
  } cases[] = {
      {"DROP TABLE LotteryIssue", hisNone + one},
      {"ATTACH DATABASE '" + HomeFile("x.db") + "' AS x", hisNone + one},
      {Insert("2099003") + "; DROP TABLE LotteryInfo", hisNone + one},
      {"SELECT 1\r\n\r\n-- note", hisNone + "\r\n另有 2 行语句不符合要求，未执行。"},
  };
  const std::string before = Dump();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    Prompt.Shown.clear();
    ServeScript(HistoryFile, c.Script);
    Cmds->actDataDownloadHisKJExecute();
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{c.Text});
    EXPECT_EQ(Prompt.Shown.back().Kind, "warning");
    EXPECT_EQ(Dump(), before);
    // Dump() reads the program's own tables only, so a file made by ATTACH needs a check of its
    // own.
    EXPECT_FALSE(fs::exists(HomeFile("x.db")));
    EXPECT_TRUE(NoScriptLeft());
  }
}

TEST_F(OnlineCommandsTest, HistoryAndRulesThatRun) {
  // Lines are judged one by one: the INSERT runs, the DROP beside it is skipped and counted, and
  // the final line end adds nothing to the count.
  ServeScript(HistoryFile, Insert("2099004") + "\r\nDROP TABLE LotteryInfo\r\n");
  Cmds->actDataDownloadHisKJExecute();
  EXPECT_EQ(Prompt.Texts(),
            std::vector<std::string>{"恭喜，历史开奖结果更新成功！\r\n另有 1 行语句不符合要求，未执行。"});
  EXPECT_EQ(Issues(), 1);
  EXPECT_EQ(Shown, 1);

  Prompt.Shown.clear();
  // Sets the name the row already has, and success is still expected; the message therefore does
  // not depend on a changed value.
  ServeScript("data/qor/LotRule.sql", "UPDATE LotteryInfo SET LotteryName = '七星彩' WHERE LotteryID = 1");
  Cmds->actDataLotRuleUpdateExecute();
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"恭喜，彩票玩法在线升级成功！"});
  Prompt.Shown.clear();
  ServeScript("data/qor/LotRule.sql", "");
  Cmds->actDataLotRuleUpdateExecute();
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"对不起，更新彩票玩法失败！\r\n可能您的彩票玩法已经更新，"
                                                     "或者服务器未提供最新数据下载！"});
  EXPECT_TRUE(NoScriptLeft());
}

TEST_F(OnlineCommandsTest, CancelEndsTheCommandAndKeepsWhatRan) {
  THttpStub::TResponse slow;
  slow.Body = std::string(2000, ' ');
  // The stub stops after 100 of 2000 bytes, which keeps the download open with some progress until
  // Cancel is pressed.
  slow.HoldAfter = 100;
  Stub.Serve(IssuePath, Stub.Base() + "s/1.sql\r\n" + Stub.Base() + "s/2.sql\r\n" + Stub.Base() + "s/3.sql");
  ServeScript("s/1.sql", Insert("2099001"));
  Stub.Serve("s/2.sql", slow);
  ServeScript("s/3.sql", Insert("2099003"));
  // The command does not return before it ends, so the click has to come from a timer that fires
  // in the event loop running meanwhile.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* w = Host.findChild<TfrmDownLoad*>();
    // The window of the slow script (the first one's may still be open).
    if (w && w->isVisible() && w->pb->maximum() == 2000 && w->pb->value() > 0) {
      // Stopped before the click, so that a later tick cannot press the button again.
      poll.stop();
      QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    }
  });
  poll.start(20);
  Cmds->actDataDownloadKJExecute(true);
  EXPECT_TRUE(Prompt.Shown.empty());
  // Script 1 had run before the cancel and its row stays; nothing is rolled back, and script 3 is
  // not even requested.
  EXPECT_EQ(Issues(), 1);
  EXPECT_EQ(Stub.Paths(), (std::vector<std::string>{IssuePath, "s/1.sql", "s/2.sql"}));
  EXPECT_TRUE(NoScriptLeft());
}

TEST_F(OnlineCommandsTest, ForcedUpdateFetchesVerifiesAndStartsTheUpdaterUnasked) {
  // Result 9 starts the update without a question, while result 1 in a later test asks first. The
  // space in the address is deliberate; it has to arrive as "?".
  ServeUpdater("result=9;ver=2.0;url=http://u/a b");
  Cmds->StartProgram = nullptr;  // the real start: the fixture updater records its arguments
  CheckForUpdate(false);
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(CloseAsked, 1);
  EXPECT_EQ(Closed, 1);
  // The updater is a separate process, so its file is awaited for up to 200 times 20 ms, about
  // four seconds.
  for (int i = 0; i < 200 && !fs::exists(HomeFile("args")); ++i) QTest::qWait(20);
  // The shell creates the file before echo fills it; the short pause avoids reading it empty.
  QTest::qWait(50);
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  // echo joins the arguments with single spaces and adds the line end, so the whole command line
  // is checked as one string.
  EXPECT_EQ(ReadBytes(HomeFile("args")), online::RenovexArguments(self, "")[0] + " http://u/a?b vov 1\n");
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_EQ(Stub.Paths(), (std::vector<std::string>{UpdatePath, "down/Renovex.exe", "down/Renovex.exe.sig"}));

  // The copy stays and is checked again before the next start; nothing is fetched again.
  Cmds->StartProgram = [this](const std::string& program, const std::vector<std::string>&) {
    Started.push_back(program);
    return true;
  };
  CheckForUpdate(true);
  EXPECT_EQ(Started, std::vector<std::string>{HomeFile("Renovex.exe")});
  // Three requests from the first run and one from the second: the check is repeated, but neither
  // the program nor its signature.
  EXPECT_EQ(Stub.Paths().size(), 4u);
}

TEST_F(OnlineCommandsTest, UnsignedUpdaterIsDeletedAndNotStarted) {
  struct {
    const char* Name;
    bool GoodSignature;
    bool Key;
  } cases[] = {{"bad signature", false, true}, {"no key", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prompt.Shown.clear();
    // Clears the key of the previous case, without which "no key" would find one. Removing an
    // absent file is no error.
    fs::remove(HomeFile("updater.pub"));
    ServeUpdater("result=9;ver=2.0;url=U", c.GoodSignature, c.Key);
    CheckForUpdate(false);
    EXPECT_TRUE(Started.empty());
    EXPECT_EQ(Closed, 0);
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{online::NetFailText});
    // Both files must go, or the next check could find the rejected copy in the place where a
    // verified one is kept.
    EXPECT_FALSE(fs::exists(HomeFile("Renovex.exe")));
    EXPECT_FALSE(fs::exists(HomeFile("Renovex.exe.sig")));
  }
}

TEST_F(OnlineCommandsTest, OfferedUpdateAsksAndTheCloseQuestionCanStopIt) {
  ServeUpdater("result=1;ver=3.1;url=U;LogUrl=http://log/");
  // An updater installed with the program runs as it is.
  fs::create_directories(HomeFile("program"));
  WriteBytes(HomeFile("program/Renovex.exe"), "installed");
  // The three rounds differ in their answers: update yes and close no, then update no, then both
  // yes. Only the last starts the updater.
  CloseAnswer = false;
  CheckForUpdate(false);
  EXPECT_EQ(Asked, std::vector<std::string>{"3.1"});
  EXPECT_EQ(CloseAsked, 1);
  EXPECT_TRUE(Started.empty());
  CloseAnswer = true;
  Cmds->AskUpdate = [](const std::string&, const std::string&) { return false; };
  CheckForUpdate(false);
  // Still 1: after a no to the update, the close question is not reached.
  EXPECT_EQ(CloseAsked, 1);
  Cmds->AskUpdate = [](const std::string&, const std::string&) { return true; };
  CheckForUpdate(false);
  EXPECT_EQ(Started, std::vector<std::string>{HomeFile("program/Renovex.exe")});
  // The address is the second argument. at() throws instead of reading past the end if nothing was
  // started.
  EXPECT_EQ(StartArgs.at(1), "U");
  // Three checks and no download, since the installed updater was used.
  EXPECT_EQ(Stub.Paths(), std::vector<std::string>(3, UpdatePath));
}

TEST_F(OnlineCommandsTest, NoUpdateShowsItsMessageOnlyWhenAsked) {
  Stub.Serve(UpdatePath, "result=0;msg=M");
  CheckForUpdate(false);
  EXPECT_TRUE(Prompt.Shown.empty());
  CheckForUpdate(true);
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"M"});
  EXPECT_EQ(Prompt.Shown[0].Kind, "info");
  // A failed request is no reply: nothing shown, and the next check may start at once.
  Prompt.Shown.clear();
  THttpStub::TResponse missing;
  missing.Status = 404;
  Stub.Serve(UpdatePath, missing);
  CheckForUpdate(true);
  EXPECT_FALSE(Cmds->UpdateChecking());
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(OnlineCommandsTest, SilentServerEndsTheCheckWithNothingAndTheWindowStaysUsable) {
  // Shortens the time limit for an unanswered request, well inside the three seconds the test
  // waits below.
  online::Limits().WaitMs = 300;
  THttpStub::TResponse silent;
  silent.Silent = true;
  Stub.Serve(UpdatePath, silent);
  // CheckForUpdate() would wait for the end, and the state during the check is what matters here,
  // so the spy is set up by hand.
  QSignalSpy done(Cmds.get(), &TOnlineCommands::UpdateCheckDone);
  Cmds->actRenovexExecute(true);
  // The command returns at once; one check at a time.
  EXPECT_TRUE(Cmds->UpdateChecking());
  // Issued while the first check is running; the single path at the end shows that it sent no
  // request.
  Cmds->actRenovexExecute(true);
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(10);
  ASSERT_TRUE(done.wait(3000));
  // A 10 ms timer could tick about 30 times in 300 ms. Asking for more than 5 leaves room for a
  // slow machine and still fails if the check blocks the event loop.
  EXPECT_GT(ticks, 5);
  EXPECT_FALSE(Cmds->UpdateChecking());
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_EQ(Stub.Paths(), std::vector<std::string>{UpdatePath});
}

TEST_F(OnlineCommandsTest, OfflineManualCheckAsksAndSilentOneEnds) {
  Desktop.Online = false;
  Stub.Serve(UpdatePath, "result=0;msg=M");
  CheckForUpdate(false);
  EXPECT_TRUE(Prompt.Shown.empty());
  // Queued before the check because the question is answered from this list; the answer no ends
  // the check without a request.
  Prompt.Answers = {mbNo};
  CheckForUpdate(true);
  EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{online::OfflineAskText});
  EXPECT_TRUE(Stub.Requests().empty());
}

TEST_F(OnlineCommandsTest, PlaceholderServersSayWhichSettingIsMissing) {
  // The shipped settings: every server a placeholder under .invalid.
  for (const char* key : {"daturl", "hisurl"}) QorCtx().Ini().WriteString("SYSTEM", key, "");
  // The command object was built in SetUp, so the changed server setting is handed to it here.
  Cmds->SetDataServer(online::DataServerUrl(QorCtx().Ini()));
  const std::string dat = online::UnsetServerText("daturl"), his = online::UnsetServerText("hisurl");
  // The draws and the update check name daturl, history and rules name hisurl. The silent check
  // shows nothing, as it does when offline.
  struct {
    const char* Name;
    std::function<void()> Run;
    std::vector<std::string> Texts;
  } cases[] = {
      {"draws", [this] { Cmds->actDataDownloadKJExecute(false); }, {dat}},
      {"history", [this] { Cmds->actDataDownloadHisKJExecute(); }, {his}},
      {"rules", [this] { Cmds->actDataLotRuleUpdateExecute(); }, {his}},
      {"update check", [this] { CheckForUpdate(true); }, {dat}},
      {"silent update check", [this] { CheckForUpdate(false); }, {}},
  };
  for (const auto& c : cases) {
    Prompt.Shown.clear();
    c.Run();
    EXPECT_EQ(Prompt.Texts(), c.Texts) << c.Name;
    // The message must not send the user to the firewall when the cause is a missing setting.
    for (const std::string& text : Prompt.Texts()) EXPECT_EQ(text.find("防火墙"), std::string::npos) << c.Name;
  }
  EXPECT_FALSE(Cmds->UpdateChecking());
  EXPECT_EQ(Issues(), 0);
  EXPECT_TRUE(Stub.Requests().empty());
}

TEST_F(OnlineCommandsTest, WebPagesOpenOnlyWithAnAddress) {
  QMainWindow w;
  TCommandBar bar(&w);
  // Bind() sets the enabled state from the addresses present at that moment, which is why it is
  // called again after they are filled in.
  Cmds->Bind(bar);
  for (const char* name : {"actDownIssueData", "actDownHistory", "actDownRules", "actSoftUpdate", "tbnDownIssueData"})
    EXPECT_TRUE(bar.Action(name)->isEnabled()) << name;
  const char* pages[] = {"actHomePage", "actForum", "actGuestBook"};
  for (const char* name : pages) {
    EXPECT_FALSE(bar.Action(name)->isEnabled()) << name;
    // Triggering a disabled QAction does nothing, so the direct OpenSetting() below tests the
    // command itself without an address.
    bar.Action(name)->trigger();
  }
  Cmds->OpenSetting(online::GuestBookUrlKey);
  EXPECT_TRUE(Desktop.Opened.empty());
  QorCtx().AgentOEM.HomePageUrl = "http://home.example/";
  QorCtx().Ini().WriteString("SYSTEM", "ForumUrl", "http://forum.example/f.html");
  // The blanks around the address are expected to be gone when it is opened.
  QorCtx().Ini().WriteString("SYSTEM", "GuestBookUrl", " http://forum.example/gb.html ");
  Cmds->Bind(bar);
  for (const char* name : pages) {
    EXPECT_TRUE(bar.Action(name)->isEnabled()) << name;
    bar.Action(name)->trigger();
  }
  EXPECT_EQ(Desktop.Opened, (std::vector<std::string>{"http://home.example/", "http://forum.example/f.html",
                                                      "http://forum.example/gb.html"}));
  // The address sits in the shared context and this fixture's TearDown does not reset it.
  QorCtx().AgentOEM.HomePageUrl.clear();
}

}  // namespace
