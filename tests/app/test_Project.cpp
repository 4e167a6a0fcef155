// Project files: the round trip of bet and filter settings, saving one part over an existing
// file, refused and failed saves that keep the old file, the last project that keeps what it
// can, and files that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qor_test.h"
#include "unt_Filter_Factory.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_Project.h"
#include "unt_QorChip.h"

namespace {

namespace fs = std::filesystem;

// The window's side: settings in, what was shown back out.
class TFakeWindow : public IProjectWindow {
 public:
  explicit TFakeWindow(TQorContext& ctx) : FCtx(ctx) {}
  TChipSettingsInput ChipSettingsInput() override { return Input; }
  bool ReadChipSettings(TChipBase& chip) override { return ::ReadChipSettings(FCtx, chip, Input); }
  void ShowChipSettings(const TChipBase& chip) override {
    // The fields are taken in the order issue, compound, mode, mode settings, the same order in
    // which Input is filled.
    Shown = {chip.Issue, chip.Compound, chip.Mode, chip.Settings};
    ++ShownCount;
  }
  TFilterPages ReadFilterPages() override { return Pages; }
  // Showing writes into the field that ReadFilterPages reads, so a load changes what the next save
  // stores. The bet settings differ: Input is read and Shown is written.
  void ShowFilterPages(const TFilterPages& pages) override { Pages = pages; }

  TChipSettingsInput Input;
  TChipSettingsInput Shown;
  int ShownCount = 0;
  TFilterPages Pages;

 private:
  TQorContext& FCtx;
};

// Plan files give a one-line condition back as lines; the common filter reads both forms.
std::string OneLine(std::string text) {
  // Each carriage return becomes ";" and the rest stays, so a condition line ended by "\r"
  // compares equal to the one-line form ended by ";".
  for (char& c : text)
    if (c == '\r') c = ';';
  return text;
}

// The sections of an ini file, in order.
std::vector<std::string> Sections(const std::string& file) {
  TExtIniFile ini(file);
  std::vector<std::string> out;
  for (const std::string& l : ini.Lines())
    if (l.size() > 2 && l.front() == '[') out.push_back(l.substr(1, l.find(']') - 1));
  return out;
}

class ProjectTest : public QorTest {
 protected:
  // Seven positions with digits up to 9 match the seven comma-separated parts of the compound in
  // Fill; the tests for refusals depend on the rest being valid.
  void SetUp() override {
    QorTest::SetUp();
    TLotteryInfo& info = QorCtx().CurLotteryInfo;
    info.LotteryID = 1;
    info.LotteryName = "七星彩";
    info.BaseCodeCount = 7;
    info.BaseCodeMax = 9;
  }
  // A window with a compound, a common filter, two advanced rows and the total tolerance.
  static void Fill(TFakeWindow& w) {
    w.Input = {"2009001", "0,1,2,3,4,5,6", "全排列", ""};
    w.Pages.CommFilterStr = "奇号个数:2-5;";
    w.Pages.CommCanErrStr = "奇号个数|";
    // The array counts from 0 and the rows of the page from 1, so index 9 below is row 10.
    w.Pages.SupRows[2] = {true, "D|1-20", true};  // row 3, 号码和值过滤
    w.Pages.SupRows[9] = {true, "D|0123456", false};
    w.Pages.TotalErr = true;
    w.Pages.TotalErrMin = 1;
    w.Pages.TotalErrMax = 3;
  }

  // Members are constructed in the order they are declared, so the window, the chip and the filter
  // set have to stand before Project, which is built from them.
  TFakeWindow Window{QorCtx()};
  TQorChip Chip{QorCtx()};
  TFilterFactory FilterSet{QorCtx()};
  TProjectFiles Project{QorCtx(), Window, Chip, FilterSet};
};

TEST_F(ProjectTest, SaveAndLoadRoundTrip) {
  Fill(Window);
  const std::string file = HomeFile("a.chp");
  ASSERT_TRUE(Project.SaveProject(file)) << Project.ErrorText();
  // The order of the sections matters here too, since the vectors are compared element by element.
  EXPECT_EQ(Sections(file), (std::vector<std::string>{"投注", "过滤", "容错"}));

  // The file is loaded into a second window, chip and filter set, so a value cannot match merely
  // because it was still there from the save.
  TFakeWindow other(QorCtx());
  TQorChip chip(QorCtx());
  TFilterFactory set(QorCtx());
  TProjectFiles load(QorCtx(), other, chip, set);
  // Set beforehand, so the false below has to come from the load.
  QorCtx().ProjModified = true;
  ASSERT_TRUE(load.LoadProject(file)) << load.ErrorText();
  EXPECT_FALSE(QorCtx().ProjModified);
  EXPECT_EQ(other.Shown.Issue, "2009001");
  EXPECT_EQ(other.Shown.ChipText, "0,1,2,3,4,5,6");
  EXPECT_EQ(other.Shown.ModeName, "全排列");
  EXPECT_EQ(OneLine(other.Pages.CommFilterStr), "奇号个数:2-5;");
  EXPECT_EQ(other.Pages.CommCanErrStr, "奇号个数|");
  // The rows that were not set are compared as well: a row the file does not name has to come back
  // unchecked and empty.
  for (int i = 0; i < SupFltRowCount; ++i) {
    EXPECT_EQ(other.Pages.SupRows[i].Checked, Window.Pages.SupRows[i].Checked) << "row " << i + 1;
    EXPECT_EQ(other.Pages.SupRows[i].Condition, Window.Pages.SupRows[i].Condition) << "row " << i + 1;
    EXPECT_EQ(other.Pages.SupRows[i].Tolerant, Window.Pages.SupRows[i].Tolerant) << "row " << i + 1;
  }
  EXPECT_TRUE(other.Pages.TotalErr);
  EXPECT_EQ(other.Pages.TotalErrMin, 1);
  EXPECT_EQ(other.Pages.TotalErrMax, 3);
}

TEST_F(ProjectTest, TotalToleranceRangeStoredEvenWhenOff) {
  Fill(Window);
  Window.Pages.TotalErr = false;
  Window.Pages.TotalErrMin = 2;
  Window.Pages.TotalErrMax = 6;
  const std::string file = HomeFile("b.chp");
  ASSERT_TRUE(Project.SaveFilterSettings(file, true));
  // The prefix N marks the tolerance as off while the range 2-6 is still written, so it is there
  // again when the user turns it on.
  EXPECT_EQ(TExtIniFile(file).ReadString("容错", "总容错", ""), "N|2-6");
}

TEST_F(ProjectTest, SaveFilterSettingsOverAProjectKeepsOnlyFilters) {
  Fill(Window);
  const std::string file = HomeFile("p.chp");
  ASSERT_TRUE(Project.SaveProject(file));
  // Fewer filters now: the file must not keep the row that is gone.
  Window.Pages.SupRows[9] = {};
  // This save replaces the whole file, so the bet section goes too. SaveChipSettings, in the next
  // test, leaves the other sections in place.
  ASSERT_TRUE(Project.SaveFilterSettings(file, true));
  EXPECT_EQ(Sections(file), (std::vector<std::string>{"过滤", "容错"}));
  TExtIniFile ini(file);
  EXPECT_EQ(ini.ReadString("过滤", "号码和值过滤", ""), "D|1-20");
  // The default "none" tells a key that is gone from one that is present but empty.
  EXPECT_EQ(ini.ReadString("过滤", "开奖记录过滤", "none"), "none");
}

TEST_F(ProjectTest, SaveChipSettingsRewritesOnlyTheBetSection) {
  Fill(Window);
  const std::string file = HomeFile("p.chp");
  ASSERT_TRUE(Project.SaveProject(file));
  // Read before the second save, so the filter row can be compared with what the file really held.
  const std::string filters = TExtIniFile(file).ReadString("过滤", "号码和值过滤", "");
  Window.Input.ChipText = "9,8,7,6,5,4,3";
  ASSERT_TRUE(Project.SaveChipSettings(file));
  EXPECT_EQ(Sections(file), (std::vector<std::string>{"投注", "过滤", "容错"}));
  TExtIniFile ini(file);
  EXPECT_EQ(ini.ReadString("投注", "投注复式", ""), "9,8,7,6,5,4,3");
  EXPECT_EQ(ini.ReadString("过滤", "号码和值过滤", ""), filters);

  // A file of its own gets the bet section alone.
  ASSERT_TRUE(Project.SaveChipSettings(HomeFile("c.vaskp")));
  EXPECT_EQ(Sections(HomeFile("c.vaskp")), (std::vector<std::string>{"投注"}));
}

TEST_F(ProjectTest, RefusedOrFailedSaveKeepsTheOldFile) {
  Fill(Window);
  const std::string file = HomeFile("p.chp");
  ASSERT_TRUE(Project.SaveProject(file));
  // The raw bytes are kept, so a rewrite with equal settings but a different layout would be
  // noticed too.
  const std::string before = ReadBytes(file);

  Window.Input.ChipText = "0,1,#,3,4,5,6";  // a position without digits
  EXPECT_FALSE(Project.SaveProject(file));
  EXPECT_FALSE(Project.SaveChipSettings(file));
  EXPECT_EQ(ReadBytes(file), before);

  Window.Input.ChipText = "0,1,2,3,4,5,6";
  // The compound is valid again, so this refusal comes from the mode alone.
  Window.Input.ModeName = "冷号注水";  // its settings are missing
  EXPECT_FALSE(Project.SaveProject(file));
  EXPECT_FALSE(Project.ErrorText().empty());
  EXPECT_EQ(ReadBytes(file), before);

  // A folder that does not exist: false, nothing raised, no stray file.
  Window.Input.ModeName = "全排列";
  EXPECT_FALSE(Project.SaveProject(HomeFile("none/p.chp")));
  EXPECT_FALSE(Project.ErrorText().empty());
  // A name with a leading dot here would be a temporary file left behind by the failed save.
  for (const auto& e : fs::directory_iterator(Home())) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST_F(ProjectTest, LastProjectKeepsRefusedBetSettings) {
  Fill(Window);
  Window.Input.ChipText = "0,#,2,3,4,5,6";
  // Both the "#" position and this mode without its settings make SaveProject refuse, as the test
  // above shows; the last project has to take them as they are.
  Window.Input.ModeName = "冷号注水";
  const std::string file = QorCtx().WorkFiles.LastProj;
  ASSERT_TRUE(Project.SaveLastProject(file)) << Project.ErrorText();

  TFakeWindow other(QorCtx());
  TQorChip chip(QorCtx());
  TFilterFactory set(QorCtx());
  TProjectFiles load(QorCtx(), other, chip, set);
  // The load must not judge the settings either: it returns true and shows them as they were
  // typed.
  ASSERT_TRUE(load.LoadProject(file)) << load.ErrorText();
  EXPECT_EQ(other.Shown.ChipText, "0,#,2,3,4,5,6");
  EXPECT_EQ(other.Shown.ModeName, "冷号注水");
  EXPECT_EQ(OneLine(other.Pages.CommFilterStr), "奇号个数:2-5;");
  EXPECT_TRUE(other.Pages.SupRows[2].Checked);
}

TEST_F(ProjectTest, UnreadableFilesAnswerFalseWithAReason) {
  // The length of 19 takes in the 18 bytes of the literal and its closing zero, so the junk also
  // holds a NUL byte.
  WriteBytes(Home() / "junk.chp", std::string("\x01\x02 not a project \xff", 19));
  // Written by hand in GBK, with a filter section and no bets, so only the filter loader can
  // accept it.
  WriteBytes(Home() / "filters.vaskp", gbk::fromUtf8("[过滤]\r\n号码和值过滤=D|1-20\r\n"));
  Fill(Window);
  ASSERT_TRUE(Project.SaveChipSettings(HomeFile("chip.vaskp")));

  struct TCase {
    const char* File;
    // What the three loaders answer for the file, in the order in which the loop calls them.
    bool Project, Chip, Filters;
  };
  const TCase cases[] = {
      {"missing.chp", false, false, false},
      {"junk.chp", false, false, false},
      {"filters.vaskp", false, false, true},
      {"chip.vaskp", false, true, false},  // a project needs both parts
  };
  for (const TCase& c : cases) {
    const std::string file = HomeFile(c.File);
    Window.ShownCount = 0;
    EXPECT_EQ(Project.LoadProject(file), c.Project) << c.File;
    EXPECT_EQ(Project.LoadChipSettings(file), c.Chip) << c.File;
    if (!c.Chip) {
      // Checked right after the failing call, since the next loader works on the same object and
      // may change the text.
      EXPECT_FALSE(Project.ErrorText().empty()) << c.File;
    }
    EXPECT_EQ(Project.LoadFilterSettings(file), c.Filters) << c.File;
    if (!c.Filters) {
      EXPECT_FALSE(Project.ErrorText().empty()) << c.File;
    }
  }
  // The filter file's row reached the pages.
  EXPECT_TRUE(Window.Pages.SupRows[2].Checked);
  EXPECT_EQ(Window.Pages.SupRows[2].Condition, "D|1-20");
}

}  // namespace
