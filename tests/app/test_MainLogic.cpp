// The main window's rules without the window: caption, page arithmetic, result rows, the work
// files set up at creation and the clean-up at destruction.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AdoBaseDM.h"
#include "qor_test.h"
#include "unt_FileUtil.h"
#include "unt_MainLogic.h"

namespace {

namespace fs = std::filesystem;

// Checks the main window's rules as plain functions, then its file handling in the fixture's home
// folder. The first tests feed fixed texts and numbers to the caption, paging, row and title
// helpers, which need no set-up. The folder tests share the context of QorTest: SetupWorkFiles
// turns the work file names into full paths and makes folders, and the two delete functions run on
// folders filled with names to remove and near misses to keep.
TEST(MainCaption, AgentTagAsTheNameIsWritten) {
  struct TCase {
    std::string Agent, Caption;
  };
  // Brackets decide: an empty name adds no tag, a plain name is wrapped in 【】, and a name that
  // already holds round brackets of either width, or 【】, goes in unchanged.
  const TCase cases[] = {
      {"", "vov 1.0"},
      {"张三", "vov【张三】 1.0"},
      {"张三(北京)", "vov张三(北京) 1.0"},
      {"张三（北京）", "vov张三（北京） 1.0"},
      {"【张三】", "vov【张三】 1.0"},
  };
  for (const TCase& c : cases) EXPECT_EQ(mainwin::MainCaption(c.Agent), c.Caption) << c.Agent;
}

TEST(TargetPage, ButtonsStayWithinThePages) {
  struct TCase {
    const char* Edit;
    int Tag;
    int Total;
    bool Ok;
    int Page;
  };
  using namespace mainwin;
  // The target is held between 1 and Total, and 1 wins when Total is 0. Text that is no int gives
  // false, so 99999999999 is refused while 2147483647 is read and then limited to 3.
  const TCase cases[] = {
      {"3", NextPageTag, 3, true, 3},   // "下页>>" on the last page stays
      {"1", PriorPageTag, 3, true, 1},  // "<<上页" on the first page stays
      {"7", GotoPageTag, 3, true, 3},   // "跳到" beyond the end shows the last page
      {"2", NextPageTag, 3, true, 3},
      {"2", PriorPageTag, 3, true, 1},
      {"0", GotoPageTag, 3, true, 1},
      {"5", GotoPageTag, 0, true, 1},  // no pages: page 1
      {" 2 ", GotoPageTag, 3, true, 2},
      {"abc", GotoPageTag, 3, false, 0},
      {"", GotoPageTag, 3, false, 0},
      {"2147483647", NextPageTag, 3, true, 3},  // no overflow past the largest number
      {"99999999999", GotoPageTag, 3, false, 0},
  };
  for (const TCase& c : cases) {
    int page = 0;
    EXPECT_EQ(TargetPage(c.Edit, c.Tag, c.Total, page), c.Ok) << c.Edit << " " << c.Tag;
    // A refused text leaves no page to compare.
    if (c.Ok) {
      EXPECT_EQ(page, c.Page) << c.Edit << " " << c.Tag;
    }
  }
}

TEST(ResultRows, PageLinesAndTheEmptyRow) {
  // The key keeps its leading blank, and a plus sign stays in the value; StripPlusSign takes it
  // out separately.
  EXPECT_EQ(mainwin::SplitResultLine(" 12=0123456"), (mainwin::TResultRow{" 12", "0123456"}));
  EXPECT_EQ(mainwin::SplitResultLine(" 3=01234+5"), (mainwin::TResultRow{" 3", "01234+5"}));
  EXPECT_EQ(mainwin::EmptyResultRow.Key + "=" + mainwin::EmptyResultRow.Value, " =");
  EXPECT_FALSE(mainwin::RowHasBet(mainwin::EmptyResultRow));
  EXPECT_TRUE(mainwin::RowHasBet({" 1", "0000000"}));
  EXPECT_EQ(mainwin::StripPlusSign("01234+56"), "0123456");
  EXPECT_EQ(mainwin::StripPlusSign("0123456"), "0123456");
}

TEST(IssueTime, DateAndDrawWord) {
  // The fraction 0.85 is the time of day and does not show; a date of 0 means none and gives an
  // empty text.
  EXPECT_EQ(mainwin::IssueTimeText(qordb::EncodeDate(2009, 1, 2) + 0.85), "2009-01-02 开奖");
  EXPECT_EQ(mainwin::IssueTimeText(0), "");
}

TEST(ProjectTexts, DefaultNamesAndQuestion) {
  EXPECT_EQ(mainwin::DefaultProjectName("2009001", "七星彩", mainwin::ProjectSuffix), "2009001七星彩投注方案");
  EXPECT_EQ(mainwin::DefaultProjectName("2009001", "七星彩", mainwin::FilterSetSuffix), "2009001七星彩过滤方案");
  EXPECT_STREQ(mainwin::AskSaveProjectText,
               "当前投注方案被修改，是否需要将当前投注方案保存？\r\n\r\n[是] 保存当前投注方案，继续操作\r\n"
               "[否] 不保存当前投注方案，继续操作\r\n[取消] 取消当前操作\r\n");
}

class MainSetupTest : public QorTest {};

TEST_F(MainSetupTest, WorkFilesAbsoluteOnceAndFoldersMade) {
  TQorContext& ctx = QorCtx();
  ctx.Ini().WriteBool("SYSTEM", "ShowFltInfo", false);
  const mainwin::TMainSetup setup = mainwin::SetupWorkFiles(ctx);
  // The names are already absolute by now; adding WorkDir a second time would break the paths
  // checked below.
  mainwin::SetupWorkFiles(ctx);  // a second window of one process
  EXPECT_EQ(ctx.WorkFiles.CurTZ, ctx.WorkDir + "~CurTZ.qor");
  EXPECT_EQ(ctx.WorkFiles.LastProj, ctx.WorkDir + "LastProj.tmp");
  EXPECT_EQ(ctx.WorkFiles.FltCheck, ctx.WorkDir + "~FltCheck.htm");
  EXPECT_EQ(setup.ChipDir, ctx.WorkDir + "user/");
  EXPECT_EQ(ctx.WorkFiles.UserDir, setup.ChipDir);
  EXPECT_TRUE(fs::is_directory(ctx.WorkDir + "Soft"));
  EXPECT_TRUE(fs::is_directory(setup.ChipDir));
  EXPECT_TRUE(ctx.ShowChipInfo);
  EXPECT_FALSE(ctx.ShowFltInfo);

  // Written without a closing slash; the set-up adds it.
  ctx.Ini().WriteString("SYSTEM", "DefaultChipDir", (Home() / "plans").string());
  EXPECT_EQ(mainwin::SetupWorkFiles(ctx).ChipDir, (Home() / "plans").string() + "/");
}

TEST_F(MainSetupTest, CleanUpDeletesOnlyTheWindowsOwnFiles) {
  // A leading tilde is not enough: ~undo with a number and .int, the ~ name ending in .mod and
  // ~model.tmp go, while the work files and ~notes.txt stay.
  const char* gone[] = {"~undo1.int", "~undo12.int", "~号码和值过滤_3.mod", "~model.tmp"};
  const char* kept[] = {"~CurTZ.qor", "~FltTZ.qor", "~TempTZ.qor", "~FltCheck.htm", "LastProj.tmp",
                        "qor.ini",    "undo1.int",  "notes.mod",   "~notes.txt"};
  for (const char* n : gone) WriteBytes(Home() / n, "x");
  for (const char* n : kept) WriteBytes(Home() / n, "x");
  fs::create_directories(Home() / "data");
  WriteBytes(Home() / "data" / "~undo1.int", "x");  // below the folder: not touched

  mainwin::DeleteOwnTempFiles(Home().string() + "/");
  for (const char* n : gone) EXPECT_FALSE(fs::exists(Home() / n)) << n;
  for (const char* n : kept) EXPECT_TRUE(fs::exists(Home() / n)) << n;
  EXPECT_TRUE(fs::exists(Home() / "data" / "~undo1.int"));
  mainwin::DeleteOwnTempFiles("");  // no folder: nothing at all
}

// The pattern is a leading dot, the target's name, three numbers and .tmp, optionally with
// -journal. Thus .~CurTZ.qor.1.2.tmp stays for having two numbers, and .1.2.3.tmp for having no
// name. The home and data folders are searched, the user folder is not.
TEST_F(MainSetupTest, StartUpDeletesExactlyTheWritersStaleTemporaries) {
  fs::create_directories(Home() / "data");
  fs::create_directories(Home() / "user");
  // What killed runs leave: the writers' temporaries and a database creation's journal.
  const fs::path gone[] = {Home() / ".~CurTZ.qor.4242.918273645.0.tmp",
                           Home() / ".~FltTZ.qor.77.1.12.tmp",
                           Home() / ".~undo1.int.5.6.7.tmp",
                           Home() / ".qor.ini.1.2.3.tmp",
                           Home() / "data" / ".qor.db.99.12345.0.tmp",
                           Home() / "data" / ".qor.db.99.12345.0.tmp-journal"};
  // Names that only look alike, the work files themselves, and a folder below.
  const fs::path kept[] = {Home() / "~CurTZ.qor",
                           Home() / "~CurTZ.qor.1.2.3.tmp",
                           Home() / ".~CurTZ.qor.1.2.tmp",
                           Home() / ".~CurTZ.qor.1.x.3.tmp",
                           Home() / ".~CurTZ.qor.1.2.3.tmp.bak",
                           Home() / ".1.2.3.tmp",
                           Home() / "notes.tmp",
                           Home() / "data" / "qor.db",
                           Home() / "data" / "qor.db-journal",
                           Home() / "user" / ".plan.chp.1.2.3.tmp"};
  for (const auto& p : gone) WriteBytes(p, "x");
  for (const auto& p : kept) WriteBytes(p, "x");
  mainwin::DeleteStaleTemporaries(Home().string() + "/");
  for (const auto& p : gone) EXPECT_FALSE(fs::exists(p)) << p;
  for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  // The names the writers really make are among those deleted.
  EXPECT_TRUE(qor::IsTempPathName(qor::TempPathBeside(Home() / "~TempTZ.qor").filename().string()));
  // A target name outside ASCII must be recognised as well.
  EXPECT_TRUE(qor::IsTempPathName(qor::TempPathBeside(Home() / "过滤方案.flt").filename().string()));
}

}  // namespace
