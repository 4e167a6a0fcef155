// "文件下载": a file appears only when complete; failures show their message when asked, a
// cancel shows nothing; the silent text download.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "DownLoadForm.h"
#include "http_stub.h"
#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_OnlineLogic.h"

namespace {

namespace fs = std::filesystem;

// Runs TfrmDownLoad against an HTTP stub and checks three outcomes together: the returned flag,
// what is left on disk and the texts recorded by Prompt. A test first registers replies with Stub,
// then calls DownFile or DownText, which return once the transfer has ended. The online limits are
// shared by the whole process and the tests lower them, so the fixture saves them before a test
// and puts them back after it.
class DownLoadFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().Ini().WriteBool("SYSTEM", "rdbUseSysProxy", false);
    // Copied before a test body can lower a limit; otherwise a FileMax of 100 would still hold in
    // the tests that follow.
    FSaved = online::Limits();
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so the limits come back even when a test stops
    // early.
    online::Limits() = FSaved;
    QorTest::TearDown();
  }
  // Files of the data folder (besides the target): nothing half-written stays.
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> names;
    // The target is listed too when it exists, so a successful download expects exactly
    // "~down.sql" and a failed one an empty list.
    for (const auto& e : fs::directory_iterator(Home())) names.push_back(e.path().filename().string());
    // The directory iterator gives no fixed order; sorting makes the list comparable with a
    // literal one.
    std::sort(names.begin(), names.end());
    return names;
  }
  THttpStub Stub;

 private:
  online::TOnlineLimits FSaved;
};

TEST_F(DownLoadFormTest, CompleteFilesOnlyAndTheirMessages) {
  online::Limits().FileMax = 100;
  THttpStub::TResponse cut;
  cut.Body = "abc";
  // Three bytes arrive where 50 are announced, so the reply ends short and must count as a
  // failure, not as a small file.
  cut.AnnouncedLength = 50;
  THttpStub::TResponse missing;
  missing.Status = 404;
  THttpStub::TResponse big;
  // One byte above the FileMax of 100 set at the top, which gives the "too large" text instead of
  // the network one.
  big.Body = std::string(101, 'x');
  Stub.Serve("good", "INSERT 1");
  Stub.Serve("cut", cut);
  Stub.Serve("missing", missing);
  Stub.Serve("big", big);
  struct {
    const char* Path;
    bool Ok;
    std::string Message;
  } cases[] = {
      {"good", true, ""},
      {"cut", false, online::NetFailText},
      {"missing", false, online::NetFailText},
      {"big", false, online::TooLargeText},
  };
  const std::string target = HomeFile("~down.sql");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    Prompt.Shown.clear();
    // An older file stands at the target before each case: success must replace its content,
    // failure must leave no file there, not even the old one.
    WriteBytes(target, "old");
    EXPECT_EQ(TfrmDownLoad::DownFile(Stub.Base() + c.Path, target, true, true, false), c.Ok);
    EXPECT_EQ(fs::exists(target), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(ReadBytes(target), "INSERT 1");
    }
    EXPECT_EQ(Prompt.Texts(), c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
    EXPECT_EQ(FolderFiles(), c.Ok ? std::vector<std::string>{"~down.sql"} : std::vector<std::string>{});
  }
  // Without "show errors" nothing is shown.
  Prompt.Shown.clear();
  EXPECT_FALSE(TfrmDownLoad::DownFile(Stub.Base() + "missing", target, false, false, false));
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(DownLoadFormTest, PlaceholderAddressesNameTheirSettingAndMovedFilesArrive) {
  TExtIniFile& ini = QorCtx().Ini();
  for (const char* key : {"daturl", "hisurl", "adurl"}) ini.WriteString("SYSTEM", key, "");
  // The fourth case below uses this host, so its message has to name ForumUrl, the setting that
  // holds the address.
  ini.WriteString("SYSTEM", "ForumUrl", "http://forum.invalid/");
  THttpStub other;
  other.Serve("s.sql", "INSERT 2");
  THttpStub::TResponse hop;
  hop.Status = 301;
  hop.Location = other.Base() + "s.sql";
  Stub.Serve("moved", hop);
  struct {
    std::string Url;
    bool Ok;
    std::string Message;
  } cases[] = {
      {"http://data.qor.invalid/down/Renovex.exe", false, online::UnsetServerText("daturl")},
      {"http://his.qor.invalid/data/qor/LotRule.sql", false, online::UnsetServerText("hisurl")},
      {"http://ad.qor.invalid/cms/khd/khd.html", false, online::UnsetServerText("adurl")},
      {"http://forum.invalid/x", false, online::UnsetServerText("ForumUrl")},
      {"http://script.invalid/s.sql", false, online::UnsetServerText(nullptr)},  // named by a server's list
      {"ftp://127.0.0.1/s.sql", false, online::NetFailText},
      {Stub.Base() + "moved", true, ""},  // to another server: followed
  };
  const std::string target = HomeFile("~down.sql");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Url);
    Prompt.Shown.clear();
    EXPECT_EQ(TfrmDownLoad::DownFile(c.Url, target, true, true, false), c.Ok);
    EXPECT_EQ(Prompt.Texts(), c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
  }
  // The redirected download is the last case and the only one that succeeds, so the file must hold
  // the second server's body.
  EXPECT_EQ(ReadBytes(target), "INSERT 2");
}

TEST_F(DownLoadFormTest, CancelMidTransferLeavesNoFileAndNoMessage) {
  THttpStub::TResponse slow;
  slow.Body = std::string(4000, 's');
  // The stub stops after 1000 of 4000 bytes, which keeps the transfer open until the click on
  // cancel and fixes the progress value at 1000.
  slow.HoldAfter = 1000;
  Stub.Serve("slow", slow);
  QWidget main;
  main.show();
  TfrmDownLoad* seen = nullptr;
  int progress = 0;
  QTimer poll;
  // DownFile does not return while the window is up, so the checks and the click run from a timer
  // that fires during the call.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* w = main.findChild<TfrmDownLoad*>();
    // Ticks pass without effect until the window is visible and has counted some bytes; an earlier
    // click would not test a cancel in mid-transfer.
    if (!w || !w->isVisible() || w->pb->value() <= 0) return;
    // Only compared with null after DownFile has returned, never dereferenced there, as the window
    // may be gone by then.
    seen = w;
    progress = w->pb->value();
    EXPECT_EQ(w->windowTitle(), "文件下载");
    EXPECT_EQ(w->pb->maximum(), 4000);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->windowModality(), Qt::WindowModal);
    if (const char* dir = std::getenv("QOR_SHOT_DIR")) {
      QTest::qWait(300);
      w->grab().save(QString(dir) + "/download.png");
    }
    // Stopped before the click, so that no later tick clicks the button a second time.
    poll.stop();
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
  });
  poll.start(20);
  const std::string target = HomeFile("~down.sql");
  bool cancelled = false;
  EXPECT_FALSE(TfrmDownLoad::DownFile(Stub.Base() + "slow", target, true, true, false, &main, &cancelled));
  EXPECT_TRUE(cancelled);
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(progress, 1000);
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(DownLoadFormTest, SilentTextDownloadDecodesGbk) {
  // The two characters take 2 bytes each in GBK, 4 in all, and fit the cap of 10; the 11 bytes of
  // "long" exceed it by one.
  online::Limits().TextMax = 10;
  Stub.Serve("t", gbk::fromUtf8("彩期"));
  Stub.Serve("long", std::string(11, 'x'));
  EXPECT_EQ(TfrmDownLoad::DownText(Stub.Base() + "t"), "彩期");
  EXPECT_EQ(TfrmDownLoad::DownText(Stub.Base() + "long"), "");
  // No reply is registered for "none"; a missing page gives the same silent empty text as one that
  // is too long.
  EXPECT_EQ(TfrmDownLoad::DownText(Stub.Base() + "none"), "");
  EXPECT_TRUE(Prompt.Shown.empty());
}

}  // namespace
