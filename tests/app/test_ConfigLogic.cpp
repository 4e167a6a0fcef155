// The options of section SYSTEM as the settings dialog reads and writes them, and the
// system facts it shows.
#include "qor_test.h"
#include "unt_ConfigLogic.h"
#include "unt_IniFile.h"

namespace {

// Settings travel as a TConfigSettings: LoadConfigSettings fills it from the ini file,
// SaveConfigSettings writes it back and may refuse one value through the prompt, and
// ApplyConfigSettings copies some of it into the running context. The tests read the raw keys
// beside the loaded struct, so a mistake made alike in loading and saving still shows. The system
// facts are parsed from fixed texts, and only the last test asks the real machine.
class ConfigLogicTest : public QorTest {
 protected:
  TExtIniFile& Ini() { return QorCtx().Ini(); }
  // The folder passed here is what DefaultChipDir becomes when its key is missing.
  TConfigSettings Load() { return LoadConfigSettings(Ini(), "/data/user/"); }
};

TEST_F(ConfigLogicTest, MissingKeysReadAsTheirDefaults) {
  const TConfigSettings s = Load();
  EXPECT_EQ(s.PageConfig, 0);
  EXPECT_TRUE(s.ShowExceed);
  EXPECT_TRUE(s.AutoUpdateInfo);
  EXPECT_EQ(s.DefaultChipDir, "/data/user/");
  EXPECT_TRUE(s.ShowChipInfo);
  EXPECT_TRUE(s.ShowFltInfo);
  EXPECT_FALSE(s.UncombineBeforeFlt);
  EXPECT_TRUE(s.AutoLoadProj);
  EXPECT_EQ(s.UndoSteps, -1);  // RecordEdit 0, the undo depth the main window reads as its default
  EXPECT_FALSE(s.UseProxy);
  EXPECT_EQ(s.ProxyIP, "");
  EXPECT_EQ(s.ProxyPort, "");
  EXPECT_TRUE(s.UseSysProxy);
  EXPECT_FALSE(s.NotUseProxy);
  // The main window reads these keys with the same defaults.
  EXPECT_EQ(syskeys::DefRecordEdit, 0);
  EXPECT_EQ(syskeys::DefCurLotteryID, 1);
  EXPECT_EQ(syskeys::DefaultChipDirDefault(QorCtx()), QorCtx().WorkDir + "user/");
}

TEST_F(ConfigLogicTest, EveryKeyIsWrittenUnderItsName) {
  // Every value except NotUseProxy differs from what a missing key loads as, so a forgotten key
  // would also break the comparison after loading.
  TConfigSettings s;
  s.PageConfig = 2;
  s.ShowExceed = false;
  s.AutoUpdateInfo = false;
  s.DefaultChipDir = "/home/me/投注/";
  s.ShowChipInfo = false;
  s.ShowFltInfo = false;
  s.UncombineBeforeFlt = true;
  s.AutoLoadProj = false;
  s.UndoSteps = 3;
  s.UseProxy = true;
  s.ProxyIP = "10.0.0.1";
  s.ProxyPort = "8080";
  s.UseSysProxy = false;
  s.NotUseProxy = false;
  ASSERT_TRUE(SaveConfigSettings(Ini(), s, Prompt));
  const std::pair<const char*, const char*> keys[] = {
      {"pageConfig", "2"},          {"chkShowExceed", "0"},
      {"chkAutoUpdateInfo", "0"},   {"DefaultChipDir", "/home/me/投注/"},
      {"ShowChipInfo", "0"},        {"ShowFltInfo", "0"},
      {"UncombineBeforeFlt", "1 "}, {"AutoLoadProj", "0"},
      {"RecordEdit", "4"},          {"rdbUseProxy", "1 "},
      {"edtProxyIP", "10.0.0.1"},   {"edtProxyPort", "8080"},
      {"rdbUseSysProxy", "0"},      {"rdbNotUseProxy", "0"},
  };
  // The raw text is compared: true is stored as "1 " with a trailing blank and false as "0". The
  // fallback "missing" exposes a key that was not written at all.
  for (const auto& [key, value] : keys) EXPECT_EQ(Ini().ReadString("SYSTEM", key, "missing"), value) << key;
  EXPECT_EQ(Load(), s);
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(ConfigLogicTest, UndoStepsAreStoredPlusOne) {
  TConfigSettings s = Load();
  s.UndoSteps = 5;
  ASSERT_TRUE(SaveConfigSettings(Ini(), s, Prompt));
  EXPECT_EQ(Ini().ReadInteger("SYSTEM", "RecordEdit", 0), 6);
  EXPECT_EQ(Load().UndoSteps, 5);
  // One step is the smallest value accepted, and it is stored as 2.
  s.UndoSteps = 1;
  ASSERT_TRUE(SaveConfigSettings(Ini(), s, Prompt));
  EXPECT_EQ(Ini().ReadInteger("SYSTEM", "RecordEdit", 0), 2);
}

TEST_F(ConfigLogicTest, FewerThanOneUndoStepIsRefusedAndTheRestSaved) {
  // A valid 6 is stored first, so that a refused value overwriting it would be noticed.
  Ini().WriteInteger("SYSTEM", "RecordEdit", 6);
  // -1 is also what loading gives when RecordEdit is missing, so saving untouched defaults is
  // refused as well.
  for (int steps : {0, -1}) {
    // Without this the second pass would find two messages where one is expected.
    Prompt.Shown.clear();
    TConfigSettings s = Load();
    s.UndoSteps = steps;
    s.ShowFltInfo = false;
    // False reports the refused undo steps only; the other settings are written all the same, as
    // the ShowFltInfo check confirms.
    EXPECT_FALSE(SaveConfigSettings(Ini(), s, Prompt));
    EXPECT_EQ(Prompt.Texts(), std::vector<std::string>{"恢复次数设置最少要设置为1次"});
    EXPECT_EQ(Ini().ReadInteger("SYSTEM", "RecordEdit", 0), 6) << steps;
    EXPECT_FALSE(Ini().ReadBool("SYSTEM", "ShowFltInfo", true));
  }
}

TEST_F(ConfigLogicTest, ApplySetsTheFolderAndTheSummarySwitches) {
  TConfigSettings s;
  s.DefaultChipDir = "/home/me/bets/";
  s.ShowChipInfo = false;
  s.ShowFltInfo = true;
  // Starting from false, the true expected below can only come from the call.
  QorCtx().ShowFltInfo = false;
  ApplyConfigSettings(s, QorCtx());
  EXPECT_EQ(QorCtx().WorkFiles.UserDir, "/home/me/bets/");
  EXPECT_FALSE(QorCtx().ShowChipInfo);
  EXPECT_TRUE(QorCtx().ShowFltInfo);
}

TEST(SystemFactsTest, MemoryFromMemInfo) {
  uint64_t total = 1, available = 1;
  ParseMemInfo("MemTotal:       24680652 kB\nMemFree:        23402672 kB\nMemAvailable:   24077488 kB\n", total,
               available);
  EXPECT_EQ(total, 24680652ull * 1024);
  EXPECT_EQ(available, 24077488ull * 1024);
  // An older kernel without MemAvailable: the free memory.
  ParseMemInfo("MemTotal: 2048 kB\nMemFree: 1024 kB\nMemAvailableX: 9 kB\n", total, available);
  // The MemAvailableX line must not pass for MemAvailable, so the result is 1024 kB from MemFree
  // and not 9 kB.
  EXPECT_EQ(total, 2048u * 1024);
  EXPECT_EQ(available, 1024u * 1024);
  // An empty text must set both outputs to 0 and not leave the values of the previous call.
  ParseMemInfo("", total, available);
  EXPECT_EQ(total, 0u);
  EXPECT_EQ(available, 0u);
}

TEST(SystemFactsTest, MemoryTextIsRoundedMegabytes) {
  // Halves round up: 1.5 MB becomes 2 MB, and one byte less becomes 1 MB. The last case is about
  // 24102.2 MB.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0 MB"},
      {1048576, "1 MB"},
      {1048576 + 524287, "1 MB"},
      {1048576 + 524288, "2 MB"},
      {24680652ull * 1024, "24102 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(MemoryText(bytes), text) << bytes;
}

TEST(SystemFactsTest, ProcessorTypesTheDialogNamesElseOther) {
  // A name needs both the GenuineIntel vendor and a family of 3, 4 or 5. Family 5 from another
  // vendor, family 6 and a text without these fields all give the general type.
  const std::pair<const char*, const char*> cases[] = {
      {"processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 3\n", "Intel 80386"},
      {"processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 4\n", "Intel 80486"},
      {"processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 5\nmodel name\t: Pentium\n", "Intel Pentium"},
      {"processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel name\t: Intel(R) Core(TM) i7\n", "其他类型"},
      {"processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: 5\n", "其他类型"},
      {"processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n", "其他类型"},
      // The first processor's block decides.
      {"processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 5\n\nprocessor\t: 1\ncpu family\t: 6\n",
       "Intel Pentium"},
      {"", "其他类型"},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(ParseCpuType(text), type) << text;
  EXPECT_EQ(CpuText({0, 0, "其他类型", 8}), "其他类型 × 8");
}

TEST(SystemFactsTest, ThisMachineHasMemoryAndProcessors) {
  // The values depend on the machine running the test, so only bounds and their relation are
  // checked.
  const TSystemFacts f = ReadSystemFacts();
  EXPECT_GT(f.TotalMemory, 0u);
  EXPECT_LE(f.AvailableMemory, f.TotalMemory);
  EXPECT_GE(f.CpuCount, 1);
  EXPECT_FALSE(f.CpuType.empty());
}

}  // namespace
