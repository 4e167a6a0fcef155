// The library side in process: the entry points of TPluginLibrary over a small filter
// class, the parsed form kept per condition text, the counted wrapper reference, the older
// set and the debug switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "qor_test.h"
#include "unt_ChipDigits.h"
#include "unt_Gbk.h"
#include "unt_PluginLib.h"

namespace {

// Lines "D|<digit>": violated when the bet holds that digit. "D|!" throws while judging;
// "D|?" throws while preparing.
struct TDigitTables {
  unsigned Mask = 0;
  bool Throw = false;
};

class TSdkFilter : public TLibParsedFilter<TDigitTables> {
 public:
  TSdkFilter() { Name = "单元过滤"; }
  bool Prepare() override {
    ++Prepares;
    if (!ParseFilterStr()) return false;
    for (const std::string& line : Lines) {
      if (line == "D|?") throw std::runtime_error("prepare failed");
      if (line == "D|!") {
        Tables().Throw = true;
      } else if (line.size() == 3 && line.starts_with("D|") && line[2] >= '0' && line[2] <= '9') {
        Tables().Mask |= 1u << (line[2] - '0');
      } else {
        return false;
      }
    }
    return true;
  }
  int32_t GetValue(std::string_view chip) override {
    if (Tables().Throw) throw std::runtime_error("judge failed");
    int32_t n = 0;
    for (char c : chip) n += (c >= '0' && c <= '9' && (Tables().Mask >> (c - '0') & 1u)) ? 1 : 0;
    return n;
  }
  void DoDebug(std::string_view, bool, TDebugResult& result) override {
    result.FailCount = static_cast<int32_t>(Lines.size());
  }
  bool Setup() override {
    if (FilterStr == "拒绝") return false;
    FilterStr = "D|5\r\n";
    return true;
  }
  int Prepares = 0;
};

// A callback object that counts its references.
class TCountingWrapper final : public ICallWrapper {
 public:
  int32_t QueryInterface(const TGuid&, void**) override { return QOR_E_NOINTERFACE; }
  int32_t AddRef() override { return ++Refs; }
  int32_t Release() override { return --Refs; }
  bool ErrAssistant(TFilter*, const std::string&, int32_t) override { return false; }
  void BatFltSet(const TBatFltSet&, TBatFltSet&) override {}
  bool HisDataAnalyse(IHtml*, const std::string&, const std::string&) override { return false; }
  bool HisDataRange(IHelp*, const std::string&, const std::string&) override { return false; }
  bool FltAssistant(const std::string&, const std::string&, int32_t) override { return false; }
  const std::string* SelectLotteryData() override { return nullptr; }
  int32_t GetWrapperVer() override { return 1; }
  void GetLotteryInfo(TLotteryInfo&) override {}
  void GetTestDataMap(ITestDataMap*& map) override { map = nullptr; }
  std::string HisCondCreate(IHisCond*, const std::string&, int32_t, const std::string&, const std::string&,
                            int32_t) override {
    return {};
  }
  TFilter* FindFilter(const std::string&) override { return nullptr; }
  void ResultStatCond(std::string&) override {}
  void Reserved() override {}
  int Refs = 0;
};

using TLib = qorplugin::TPluginLibrary<TSdkFilter>;

std::string Gbk(const std::string& utf8) {
  return gbk::fromUtf8(utf8);
}

TEST(PluginLibrary, StartsWithOneFilterObjectAndAnswersGbkTexts) {
  TLib lib("1.0.1", "totalset开发组");
  ASSERT_NE(lib.Filter(), nullptr);
  EXPECT_EQ(lib.Filter()->Name, "单元过滤");
  EXPECT_TRUE(lib.Filter()->FilterStr.empty());
  EXPECT_TRUE(lib.Filter()->MapResult);
  EXPECT_FALSE(lib.Filter()->Wrapper);
  EXPECT_EQ(std::string(lib.GetAuthor()), Gbk("totalset开发组"));
  EXPECT_EQ(std::string(lib.GetVersion()), "1.0.1");
  EXPECT_EQ(std::string(lib.GetFilterName()), Gbk("单元过滤"));
  lib.SetFilterStr(Gbk("D|1\r\n中文").c_str());
  EXPECT_EQ(lib.Filter()->FilterStr, "D|1\r\n中文");
  EXPECT_EQ(std::string(lib.GetFilterStr()), Gbk("D|1\r\n中文"));
  lib.SetFilterStr(nullptr);
  EXPECT_EQ(lib.Filter()->FilterStr, "");
  // Unloading frees it; the entries then do nothing.
  lib.PluginDllProc(0);
  EXPECT_EQ(lib.Filter(), nullptr);
  EXPECT_EQ(lib.QorPrepare(), 0);
  EXPECT_EQ(lib.QorExecute("1"), 0);
  EXPECT_EQ(lib.QorOpen(0), 0);
  EXPECT_EQ(std::string(lib.GetFilterStr()), "");
  lib.PluginDllProc(2);  // thread notifications: nothing
  EXPECT_EQ(lib.Filter(), nullptr);
}

TEST(PluginLibrary, TheWrapperIsACountedReference) {
  TCountingWrapper a, b;
  {
    TLib lib("1", "a");
    lib.SetIIWrapper(&a);
    EXPECT_EQ(a.Refs, 1);
    EXPECT_EQ(lib.Filter()->Wrapper.Get(), &a);
    lib.SetIIWrapper(nullptr);  // ignored
    EXPECT_EQ(lib.Filter()->Wrapper.Get(), &a);
    EXPECT_EQ(a.Refs, 1);
    lib.SetIIWrapper(&b);
    EXPECT_EQ(a.Refs, 0);
    EXPECT_EQ(b.Refs, 1);
  }
  EXPECT_EQ(b.Refs, 0);  // released with the filter object
}

TEST(PluginLibrary, PrepareAndExecuteMapThroughTheOwnTolerance) {
  TLib lib("1", "a");
  struct Case {
    const char* Cond;
    const char* Chip;
    int32_t Prepared, Verdict;
  } cases[] = {
      {"D|1\r\nD|2\r\n", "1200000", 1, 1},
      {"D|1\r\nD|2\r\n", "3000000", 1, 0},
      {"E|1-2\r\nD|1\r\nD|2\r\n", "1200000", 1, 0},
      {"E|1-2\r\nD|1\r\nD|2\r\n", "3000000", 1, 1},
      {"E|0-0\r\nD|1\r\n", "1000000", 1, 1},
      {"D|x\r\n", "1000000", 0, 0},
      {"", "1000000", 0, 0},
      {"D|?\r\n", "1000000", 0, 0},  // an exception in Prepare answers 0
      {"D|!\r\n", "1000000", 1, 0},  // an exception while judging keeps the bet
  };
  for (const Case& c : cases) {
    lib.SetFilterStr(Gbk(c.Cond).c_str());
    EXPECT_EQ(lib.QorPrepare(), c.Prepared) << c.Cond;
    if (c.Prepared) {
      EXPECT_EQ(lib.QorExecute(c.Chip), c.Verdict) << c.Cond << " " << c.Chip;
    }
  }
  EXPECT_EQ(lib.QorExecute(nullptr), 0);
}

TEST(PluginLibrary, EachPreparedTextKeepsItsParsedForm) {
  TLib lib("1", "a");
  const std::string a = Gbk("E|1-1\r\nD|1\r\n");
  const std::string b = Gbk("D|2\r\n");
  lib.SetFilterStr(a.c_str());
  ASSERT_EQ(lib.QorPrepare(), 1);
  lib.SetFilterStr(b.c_str());
  ASSERT_EQ(lib.QorPrepare(), 1);
  EXPECT_EQ(lib.Forms().Count(), 2u);
  const int prepares = lib.Filter()->Prepares;
  // Taking turns bet after bet: each text judges with its own lines and its own E line.
  for (int round = 0; round < 3; ++round) {
    lib.SetFilterStr(a.c_str());
    EXPECT_EQ(lib.QorExecute("1000000"), 0);  // one violated line is within 1-1
    EXPECT_EQ(lib.QorExecute("2000000"), 1);  // none is outside 1-1
    EXPECT_TRUE(lib.Filter()->ErrOn);
    lib.SetFilterStr(b.c_str());
    EXPECT_EQ(lib.QorExecute("1000000"), 0);
    EXPECT_EQ(lib.QorExecute("2000000"), 1);
    EXPECT_FALSE(lib.Filter()->ErrOn);
    ASSERT_EQ(lib.Filter()->Lines.size(), 1u);
    EXPECT_EQ(lib.Filter()->Lines[0], "D|2");
  }
  EXPECT_EQ(lib.Filter()->Prepares, prepares);  // switching parses nothing
  TDebugResult r;
  lib.SetFilterStr(a.c_str());
  lib.QorFltDebug(&r, "1000000", 1);
  EXPECT_EQ(r.FailCount, 1);
  lib.QorFltDebug(nullptr, "1000000", 1);  // no record: nothing

  // A text never prepared keeps the form in use.
  lib.SetFilterStr(Gbk("D|3\r\n").c_str());
  EXPECT_EQ(lib.QorExecute("2000000"), 1);  // a's E line: no violated line is outside 1-1
  EXPECT_EQ(lib.Filter()->FilterStr, "D|3\r\n");
  // Preparing a text anew replaces its old form.
  lib.SetFilterStr(b.c_str());
  ASSERT_EQ(lib.QorPrepare(), 1);
  EXPECT_EQ(lib.Forms().Count(), 2u);
  // A failed prepare leaves the form in use.
  lib.SetFilterStr(Gbk("D|4\r\nD|x\r\n").c_str());
  EXPECT_EQ(lib.QorPrepare(), 0);
  EXPECT_EQ(lib.QorExecute("2000000"), 1);
  EXPECT_EQ(lib.QorExecute("4000000"), 0);
}

TEST(PluginLibrary, FormsAreBoundedAndADroppedFormIsParsedAgainWhenItsTextComesBack) {
  TLib lib("1", "a");
  const std::string a = Gbk("D|1\r\n");
  lib.SetFilterStr(a.c_str());
  ASSERT_EQ(lib.QorPrepare(), 1);
  const size_t texts = qorplugin::TParsedForms::MaxForms + 40;
  for (size_t i = 0; i < texts; ++i) {
    lib.SetFilterStr(Gbk("E|0-" + std::to_string(i + 1) + "\r\nD|2\r\n").c_str());
    ASSERT_EQ(lib.QorPrepare(), 1);
  }
  EXPECT_EQ(lib.Forms().Count(), qorplugin::TParsedForms::MaxForms);
  const int prepares = lib.Filter()->Prepares;
  // a's form was dropped; setting a parses it again, once.
  lib.SetFilterStr(a.c_str());
  EXPECT_EQ(lib.Filter()->Prepares, prepares + 1);
  EXPECT_EQ(lib.QorExecute("1000000"), 1);
  EXPECT_EQ(lib.QorExecute("2000000"), 0);
  // The last text's form stayed; the two take turns without parsing again.
  const std::string last = Gbk("E|0-" + std::to_string(texts) + "\r\nD|2\r\n");
  for (int round = 0; round < 3; ++round) {
    lib.SetFilterStr(last.c_str());
    EXPECT_EQ(lib.QorExecute("2000000"), 0);  // one violated line is within 0-texts
    lib.SetFilterStr(a.c_str());
    EXPECT_EQ(lib.QorExecute("1000000"), 1);
  }
  EXPECT_EQ(lib.Filter()->Prepares, prepares + 1);
  EXPECT_LE(lib.Forms().Count(), qorplugin::TParsedForms::MaxForms);
  // A text never prepared still judges with the form in use.
  lib.SetFilterStr(Gbk("D|3\r\n").c_str());
  EXPECT_EQ(lib.Filter()->Prepares, prepares + 1);
  EXPECT_EQ(lib.QorExecute("1000000"), 1);
  EXPECT_EQ(lib.QorExecute("3000000"), 0);
}

TEST(PluginLibrary, TheDialogsTextIsWhatTheLibraryHoldsAfterwards) {
  TLib lib("1", "a");
  const std::string old = Gbk("D|1\r\n");
  lib.SetFilterStr(old.c_str());
  EXPECT_EQ(lib.QorOpen(0), 1);
  EXPECT_EQ(std::string(lib.GetFilterStr()), "D|5\r\n");
  // Setting the text the dialog started from sets it again: it is not taken as unchanged.
  lib.SetFilterStr(old.c_str());
  EXPECT_EQ(lib.Filter()->FilterStr, "D|1\r\n");
  lib.SetFilterStr(Gbk("拒绝").c_str());
  EXPECT_EQ(lib.QorOpen(0), 0);
  EXPECT_EQ(lib.Filter()->FilterStr, "拒绝");
  // Preparing after the dialog prepares the dialog's text.
  lib.SetFilterStr(old.c_str());
  ASSERT_EQ(lib.QorOpen(0), 1);
  ASSERT_EQ(lib.QorPrepare(), 1);
  EXPECT_EQ(lib.QorExecute("5000000"), 1);
  EXPECT_EQ(lib.QorExecute("1000000"), 0);
}

// ------------------------------------------------------------------ the older set

struct TOldState {
  bool Prepare(const std::string& text) {
    Prepared = text;
    if (text == "抛出") throw std::runtime_error("bad digit");
    return text.starts_with("M");
  }
  int32_t Execute(std::string_view chip) { return chip == "1" ? 999998 : 0; }
  std::string Debug(std::string_view chip, bool all) { return "分布:" + std::string(chip) + (all ? "全" : ""); }
  void Open(std::string& text) { text += "+"; }
  std::string Prepared;
};

TEST(OldPluginLibrary, EntriesWorkOnTheStateAndTheText) {
  qorplugin::TOldPluginLibrary<TOldState> lib("分布概率", "1.01", "vrelk");
  ASSERT_NE(lib.State(), nullptr);
  EXPECT_EQ(std::string(lib.GetFilterName()), Gbk("分布概率"));
  EXPECT_EQ(std::string(lib.GetVersion()), "1.01");
  lib.SetFilterStr(Gbk("M0(10-40|5-50)推荐").c_str());
  EXPECT_EQ(lib.VaskPrepare(), 1);
  EXPECT_EQ(lib.State()->Prepared, "M0(10-40|5-50)推荐");
  EXPECT_EQ(lib.VaskExecute("1"), 999998);
  EXPECT_EQ(std::string(lib.VaskDebug("12", 1)), Gbk("分布:12全"));
  EXPECT_EQ(lib.VaskOpen(0), 1);
  EXPECT_EQ(gbk::toUtf8(lib.GetFilterStr()), "M0(10-40|5-50)推荐+");
  lib.SetFilterStr(Gbk("抛出").c_str());
  EXPECT_EQ(lib.VaskPrepare(), 0);
  lib.PluginDllProc(0);
  EXPECT_EQ(lib.State(), nullptr);
  EXPECT_EQ(lib.VaskExecute("1"), 0);
  EXPECT_EQ(lib.VaskOpen(0), 1);
}

// ------------------------------------------------------------------ the debug switch

TEST(DebugSwitch, OnOnlyWhenTheKeyIsExactlyOne) {
  const std::filesystem::path dir = MakeTempDir();
  const std::string exe = (dir / "qor").string();
  EXPECT_FALSE(qorplugin::ReadDebugSwitch(exe));  // no ini: off, and none is made
  EXPECT_FALSE(std::filesystem::exists(dir / "qor.ini"));
  struct Case {
    const char* Text;
    bool On;
  } cases[] = {
      {"[Settings]\r\nDebugOutput=1\r\n", true},    {"[settings]\r\nDebugOutput=1\r\n", true},
      {"[Settings]\r\nDebugOutput=2\r\n", false},   {"[Settings]\r\nDebugOutput=0\r\n", false},
      {"[Settings]\r\nDebugOutput=yes\r\n", false}, {"[Other]\r\nDebugOutput=1\r\n", false},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "qor.ini", c.Text);
    EXPECT_EQ(qorplugin::ReadDebugSwitch(exe), c.On) << c.Text;
  }
  // The extension of the executable is replaced.
  WriteBytes(dir / "host.ini", "[Settings]\r\nDebugOutput=1\r\n");
  EXPECT_TRUE(qorplugin::ReadDebugSwitch((dir / "host.exe").string()));
  EXPECT_EQ(ReadBytes(dir / "host.ini"), "[Settings]\r\nDebugOutput=1\r\n");
  std::filesystem::remove_all(dir);
}

TEST(ChipDigits, ReadsABetByTheBytesRule) {
  struct Case {
    const char* Bet;
    size_t Count;
    std::vector<uint8_t> Digits;
  } cases[] = {
      {"1234567", 7, {1, 2, 3, 4, 5, 6, 7}},
      {"123", 3, {1, 2, 3}},
      {" 12345 ", 5, {qorplugin::NoDigit, 1, 2, 3, 4}},  // trimmed 5: read from the untrimmed text
      {"12a4567", 7, {1, 2, qorplugin::NoDigit, 4, 5, 6, 7}},
      {"01 02 13 14", 4, {1, 2, 13, 14}},  // two-digit numbers
      {" 1 02 03 04", 3, {1, 2, 3}},       // a leading blank is skipped
      {"1 x2", 1, {qorplugin::NoDigit}},   // "1 " is no number
      {"12345678", 3, {12, 45, 78}},       // 8 characters: (8 + 1) / 3 numbers
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 9> digits{};
    const size_t n = qorplugin::ChipDigits(c.Bet, digits);
    EXPECT_EQ(n, c.Count) << c.Bet;
    EXPECT_EQ(std::vector<uint8_t>(digits.begin(), digits.begin() + std::min(n, digits.size())), c.Digits) << c.Bet;
  }
  // The array is never written past its end.
  std::array<uint8_t, 3> small{};
  EXPECT_EQ(qorplugin::ChipDigits("1234567", std::span<uint8_t>(small.data(), 2)), 7u);
  EXPECT_EQ(small[2], 0);
}

}  // namespace
