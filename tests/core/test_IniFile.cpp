/*
 * Checks how TExtIniFile finds, inserts, replaces and saves settings, and how InitShareVar2 sets
 * up the program's settings at start-up. Where a test needs a given file, Make writes it to the
 * test home before the object is built. Results are then compared as single values or as the whole
 * line list, so the place of a write counts as much as its content. Where the saved state matters,
 * a second object or a raw byte read looks at the disk instead of asking the writer.
 */
#include <filesystem>

#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

namespace {

class IniFileTest : public QorTest {
 protected:
  std::string Path() { return HomeFile("t.ini"); }
  // Writes the lines as the program would find them on disk (GBK, CR LF).
  void Make(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its CR LF too, and an empty string in the list becomes an empty line,
    // which is what ends a section.
    for (const auto& l : lines) text += l + "\r\n";
    WriteBytes(Path(), gbk::fromUtf8(text));
  }
};

struct ReadCase {
  const char* name;
  std::vector<std::string> lines;
  // Where expected equals def the key must not have been found. The empty-value case uses "d" as
  // def so that a found but empty value can be told from a missing one.
  std::string section, key, def, expected;
};

TEST_F(IniFileTest, ReadStringRules) {
  const std::vector<ReadCase> cases = {
      {"section name without regard to case", {"[system]", "DefaultIssues=50"}, "SYSTEM", "DefaultIssues", "30", "50"},
      {"key with regard to case", {"[SYSTEM]", "defaultissues=50"}, "SYSTEM", "DefaultIssues", "30", "30"},
      {"empty line ends a section", {"[A]", "x=1", "", "y=2"}, "A", "y", "d", "d"},
      {"header with a leading blank is no header", {" [A]", "x=1"}, "A", "x", "d", "d"},
      {"empty value is not the default", {"[A]", "x="}, "A", "x", "d", ""},
      {"first of two same-named sections", {"[A]", "x=1", "[a]", "x=2"}, "A", "x", "d", "1"},
      {"value keeps its blanks and later =", {"[A]", "k= a=b "}, "A", "k", "d", " a=b "},
      {"next header ends the section", {"[A]", "[B]", "x=1"}, "A", "x", "d", "d"},
      {"Chinese section and value", {"[过滤插件]", "余数=1.0&_&作者"}, "过滤插件", "余数", "", "1.0&_&作者"},
      {"missing section", {"[A]", "x=1"}, "B", "x", "d", "d"},
  };
  for (const auto& c : cases) {
    Make(c.lines);
    TExtIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(c.section, c.key, c.def), c.expected) << c.name;
  }
}

TEST_F(IniFileTest, IntegerAndBoolReads) {
  // The blank after t=1 matters: WriteBool stores true as "1 ", so ReadBool has to accept that
  // form.
  Make({"[A]", "i=42", "bad=4x", "empty=", "t=1 ", "f=0", "other=yes", "neg=-7"});
  TExtIniFile ini(Path());
  EXPECT_EQ(ini.ReadInteger("A", "i", 0), 42);
  // The text must be a number as a whole: "4x" gives the default 9, not 4.
  EXPECT_EQ(ini.ReadInteger("A", "bad", 9), 9);
  EXPECT_EQ(ini.ReadInteger("A", "empty", 9), 9);
  EXPECT_EQ(ini.ReadInteger("A", "neg", 0), -7);
  EXPECT_TRUE(ini.ReadBool("A", "t", false));
  EXPECT_FALSE(ini.ReadBool("A", "f", true));
  // A text that is neither 1 nor 0 gives the default. Asking with both defaults rules out a fixed
  // answer.
  EXPECT_TRUE(ini.ReadBool("A", "other", true));
  EXPECT_FALSE(ini.ReadBool("A", "other", false));
  EXPECT_TRUE(ini.ReadBool("A", "missing", true));
}

TEST_F(IniFileTest, WritesSaveAtOnceInGbkWithCrLf) {
  {
    TExtIniFile ini(Path());
    ini.WriteBool("SYSTEM", "Flag", true);
    ini.WriteBool("SYSTEM", "Off", false);
    ini.WriteString("过滤", "常用过滤", "奇号个数:2-5;");
  }
  // True is stored with a blank behind the 1, false as a bare 0. New sections follow in the order
  // of their first write, with no empty line between them.
  EXPECT_EQ(ReadBytes(Path()), gbk::fromUtf8("[SYSTEM]\r\nFlag=1 \r\nOff=0\r\n[过滤]\r\n常用过滤=奇号个数:2-5;\r\n"));
  TExtIniFile again(Path());
  EXPECT_TRUE(again.ReadBool("SYSTEM", "Flag", false));
  EXPECT_EQ(again.ReadString("过滤", "常用过滤", ""), "奇号个数:2-5;");
}

TEST_F(IniFileTest, WriteInsertsBeforeTheEmptyLineThatEndsTheSection) {
  Make({"[A]", "x=1", "", "y=2"});
  TExtIniFile ini(Path());
  // y=2 lies behind the empty line and so outside [A]. The write finds no y there and adds one,
  // leaving the stray line alone.
  ini.WriteString("A", "y", "3");
  EXPECT_EQ(ini.ReadString("A", "y", "d"), "3");
  EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[A]", "x=1", "y=3", "", "y=2"}));
}

TEST_F(IniFileTest, WriteReplacesAndAppends) {
  Make({"[A]", "x=1", "[B]", "z=1"});
  TExtIniFile ini(Path());
  ini.WriteString("a", "x", "2");    // replaced in the first section, name matched without case
  ini.WriteString("A", "w", "5");    // inserted before [B]
  ini.WriteString("B", "q", "6");    // header not last: appended at the end
  ini.WriteString("New", "k", "v");  // new section appended as given
  EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[A]", "x=2", "w=5", "[B]", "z=1", "q=6", "[New]", "k=v"}));
}

TEST_F(IniFileTest, WriteOnlyTouchesTheFirstOfTwoSections) {
  Make({"[A]", "x=1", "[A]", "x=2"});
  TExtIniFile ini(Path());
  // Reads take the first of two same-named sections, so a value stored in the second would not be
  // seen again.
  ini.WriteString("A", "x", "9");
  EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[A]", "x=9", "[A]", "x=2"}));
}

TEST_F(IniFileTest, EraseSectionRemovesItsTrailingEmptyLines) {
  Make({"[A]", "x=1", "", "", "[B]", "y=2"});
  TExtIniFile ini(Path());
  ini.EraseSection("a");
  EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[B]", "y=2"}));
  TExtIniFile reread(Path());
  EXPECT_EQ(reread.Lines(), (std::vector<std::string>{"[B]", "y=2"}));
  ini.EraseSection("Missing");  // nothing changes
  EXPECT_EQ(ini.Lines().size(), 2u);
}

TEST_F(IniFileTest, ReadSectionNeedsTheFileOnDisk) {
  TExtIniFile fresh(Path());
  std::vector<std::string> keys;
  fresh.ReadSection("A", keys);
  EXPECT_TRUE(keys.empty());
  Make({"[A]", "x=1", "noequals", "y=2", "", "z=3"});
  TExtIniFile ini(Path());
  // ReadSection appends to the list and does not clear it. A line without = comes back whole as a
  // key, and z is not reached because the empty line ends the section.
  keys = {"kept"};
  ini.ReadSection("A", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"kept", "x", "noequals", "y"}));
}

TEST_F(IniFileTest, FailedSaveThrowsAndLeavesTheFile) {
  std::filesystem::create_directories(HomeFile("ro"));
  std::string p = HomeFile("ro/x.ini");
  TExtIniFile ini(p);
  // This write has to succeed while the folder is still writable, so that there is a stored 1 for
  // the failed save to leave alone.
  ini.WriteString("A", "x", "1");
  std::filesystem::permissions(HomeFile("ro"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  EXPECT_THROW(ini.WriteString("A", "x", "2"), std::runtime_error);
  // A new object reads the disk; ini itself is not asked, as its memory may differ after the
  // failed save.
  EXPECT_EQ(TExtIniFile(p).ReadString("A", "x", ""), "1");
}

TEST_F(IniFileTest, InMemoryObjectNeverWrites) {
  TExtIniFile ini = TExtIniFile::InMemory();
  ini.WriteString("A", "x", "1");
  EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
  EXPECT_TRUE(ini.IsInMemory());
}

TEST_F(IniFileTest, StartUpCreatesTheSettingsAndReadsItsThreeValues) {
  TQorContext ctx;
  ctx.Prompt = &Prompt;
  // Neither sub nor dir is made here, so start-up has to create both levels. The path has no slash
  // at its end, yet WorkDir must have one.
  std::filesystem::path sub = Home() / "sub" / "dir";
  ::setenv("QOR_HOME", sub.c_str(), 1);
  WriteBytes(Home() / "unused", "");
  ASSERT_TRUE(InitShareVar2(ctx));
  EXPECT_EQ(ctx.WorkDir, sub.string() + "/");
  EXPECT_TRUE(std::filesystem::exists(sub / "qor.ini"));
  EXPECT_EQ(ctx.DefaultIssues, 30);
  EXPECT_TRUE(ctx.ShowChartBackImage);
  ctx.SysIni->WriteInteger("SYSTEM", "DefaultIssues", 50);
  ctx.SysIni->WriteBool("SYSTEM", "ColorChart", false);
  std::filesystem::permissions(sub / "qor.ini", std::filesystem::perms::owner_read);
  // The second context plays the next program start: 50 has to come from the file, since the
  // default is 30.
  TQorContext again;
  again.Prompt = &Prompt;
  ASSERT_TRUE(InitShareVar2(again));
  EXPECT_EQ(again.DefaultIssues, 50);
  EXPECT_FALSE(again.ColorChart);
  again.SysIni->WriteInteger("SYSTEM", "X", 1);  // read-only attribute was cleared
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(IniFileTest, StartUpFailureShowsTheMessageAndGoesOnInMemory) {
  WriteBytes(Home() / "file", "x");
  std::filesystem::path bad = Home() / "file" / "below";  // a folder below a file cannot be made
  ::setenv("QOR_HOME", bad.c_str(), 1);
  TQorContext ctx;
  ctx.Prompt = &Prompt;
  EXPECT_FALSE(InitShareVar2(ctx));
  // A failed start still leaves a usable settings object, so code that reads or writes settings
  // needs no null check.
  ASSERT_NE(ctx.SysIni, nullptr);
  EXPECT_TRUE(ctx.SysIni->IsInMemory());
  EXPECT_EQ(Prompt.LastText(), "INI创建出现异常!代码位置usv2119!");
  ctx.SysIni->WriteString("SYSTEM", "k", "v");  // never crashes
}

}  // namespace
