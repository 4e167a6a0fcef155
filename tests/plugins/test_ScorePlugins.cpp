// The plug-ins digitclass, pairscore, oddspoints, totalset and patternkind: their libraries
// in Com/ through the host (texts, verdicts, explanations), and their classes linked here
// (batch assist, class texts, the item values).
#include <memory>
#include <string>

#include "plugin_lib.h"
#include "qor_test.h"
#include "unt_DigitclassFilter.h"
#include "unt_Filter_Dll.h"
#include "unt_Gbk.h"
#include "unt_PatternkindFilter.h"
#include "unt_ProGradeFilter.h"
#include "unt_ShareFunc.h"
#include "unt_TotalsetFilter.h"

namespace {

// Checks five scoring plug-ins from outside and from within. The verdict cases give a library's
// full path to a TDllFilter, set FilterStr, call Reset and then CheckChip; the other library cases
// go through TLib by bare name, in the order SetText, Prepare, debug. The remaining tests call the
// filter classes directly and hand BatchAssist condition lines that it rewrites in place.
// TProGradeFilter keeps its position count in static state, so the batch test sets that count
// before it builds a filter.
std::string Lib(const std::string& name) {
  return TShareFunc::GetAppDir() + "Com/" + name + ".so";
}

// Builds the draw set for BatchAssist, with one default DrawArray entry for each draw text.
TBatFltSet Draws(std::vector<std::string> draws) {
  TBatFltSet set;
  // Sized before the move below, because a moved-from vector no longer has a size to rely on.
  set.DrawArray.resize(draws.size());
  set.DrawList = std::move(draws);
  set.OverlayRate = 10000;
  return set;
}

// All 128 seven-bit patterns from 0000000 to 1111111, joined by commas. Whatever pattern a
// seven-digit bet gives, it is in this list, so a condition built on it drops every such bet.
const std::string AllPatterns = [] {
  std::string s;
  for (uint32_t v = 0; v < 128; ++v) {
    if (v) s += ',';
    s += patternkind::TShareFunc::IntToBin(v, 7);
  }
  return s;
}();

// Name, one digit group per position, then the listed patterns. A digit outside its group gives 1:
// with the even digits as groups, 1234567 reads 1010101 and is dropped, while 2345678 reads
// 0101010 and stays.
const std::string OddEven = "奇偶|02468,02468,02468,02468,02468,02468,02468|1010101";

}  // namespace

class ScorePluginsTest : public QorTest {};

TEST_F(ScorePluginsTest, LibrariesAnswerTheirNamesVersionAndAuthorInGbk) {
  const struct {
    const char* Lib;
    const char* Name;
    const char* Author;
  } libs[] = {{"digitclass", "号码组合", "vrelk"},
              {"pairscore", "二码积分", "vrelk"},
              {"oddspoints", "概率积分", "vrelk"},
              {"totalset", "和值组合", "totalset开发组"},
              {"patternkind", "超级码型", "vrelk"}};
  for (const auto& l : libs) {
    TLib lib(l.Lib);
    ASSERT_TRUE(lib.Loaded()) << l.Lib;
    auto raw = lib.Entry<TPluginTextFunc>("GetFilterName");
    // Stops here on a missing entry, since the next line calls through the pointer.
    ASSERT_NE(raw, nullptr);
    // Compares raw bytes with the GBK form, so a library answering in UTF-8 would fail.
    EXPECT_EQ(std::string(raw()), gbk::fromUtf8(l.Name)) << l.Lib;
    EXPECT_EQ(lib.Answer("GetVersion"), "1.0.1") << l.Lib;
    EXPECT_EQ(lib.Answer("GetAuthor"), l.Author) << l.Lib;
    // These entries are only looked up here, not called.
    for (const char* entry : {"SetIIWrapper", "SetFilterStr", "QorPrepare", "QorOpen", "QorFltDebug", "QorExecute"})
      EXPECT_NE(PluginEntry(lib.Handle(), entry), nullptr) << l.Lib << " " << entry;
  }
}

TEST_F(ScorePluginsTest, VerdictsThroughTheHost) {
  struct Case {
    const char* Lib;
    // Several lines are separated by CR LF; a leading E line sets how many of the others may fail.
    // Two failing patternkind lines pass under E|2-2 and drop the bet under E|0-0.
    std::string Cond;
    const char* Chip;
    // What Reset must return. Where it is false, CheckChip is not called and the Verdict beside it
    // is only a filler.
    bool Prepared;
    int32_t Verdict;  // CheckChip: 0 keep, 1 drop
  } cases[] = {
      // digitclass: odd, big and prime counts against the pattern.
      {"digitclass", "K|4*5", "1234567", true, 0},  // class 435
      {"digitclass", "K|4*5", "2468024", true, 1},  // class 022
      {"digitclass", "D|***", "1234567", true, 1},
      {"digitclass", "K|***", "1234567", true, 0},
      {"digitclass", "K|", "9999999", true, 0},  // an empty pattern matches every bet
      {"digitclass", "D|", "0000000", true, 1},
      {"digitclass", "K|770", "9999999", true, 0},  // nine is odd and big, not prime
      {"digitclass", "K|000", "0000000", true, 0},
      {"digitclass", "K|000", "0000001", true, 1},
      // Ten positions: a count of 10 matches only "*".
      {"digitclass", "K|1**", "1111111111", true, 1},
      {"digitclass", "K|*0*", "1111111111", true, 0},
      {"digitclass", "K|***", "1111111111", true, 0},
      {"digitclass", "K|4*5*", "1234567", true, 0},
      {"digitclass", "K|4*50", "1234567", true, 1},  // nothing past the third count equals "0"
      // pairscore: scores of neighbouring pairs.
      {"pairscore", "直选:0=,3=12 23:6-6", "1234567", true, 0},
      {"pairscore", "直选:0=,3=12 23:6-6", "7654321", true, 1},
      {"pairscore", "组选:1=12:1-1", "1200000", true, 0},
      {"pairscore", "组选:1=12:1-1", "2100000", true, 0},
      {"pairscore", "组选:1=12:1-1", "3100000", true, 1},
      {"pairscore", "直选:1=12:1-1", "2100000", true, 1},                    // 直选 keeps the order
      {"pairscore", "直选:2=12,5=12:2-2", "1234567", true, 0},               // the first entry scores
      {"pairscore", "直选:3=12:0-99\r\n任选:3=12:3-3", "1234567", true, 1},  // an unknown mode scores 0
      {"pairscore", "任选:3=12:0-0", "1234567", true, 0},
      {"pairscore", "直选:00 01:0-0", "1234567", true, 0},  // no "=": an empty table
      {"pairscore", "直选:3=12:6", "1234567", false, 0},
      {"pairscore", "直选:x=12:0-6", "1234567", false, 0},
      {"pairscore", "直选:3=1a:0-6", "1234567", false, 0},
      {"pairscore", "直选:3=12", "1234567", false, 0},
      // oddspoints: 10 × position + digit.
      {"oddspoints", "5=11 22:10-10", "1234567", true, 0},
      {"oddspoints", "5=11 22:10-10", "1200000", true, 0},
      {"oddspoints", "5=11 22:10-10", "2134567", true, 1},
      {"oddspoints", "1=77,9=77:1-1", "0000007", true, 0},
      {"oddspoints", "5=11 22", "1234567", false, 0},
      // totalset: distinct chosen sums of two digits at the chosen positions.
      {"totalset", "K-YYYYYYY|SUM2=9:1~1", "1234567", true, 0},  // 2+7, 3+6, 4+5 count once
      {"totalset", "K-YYYYYYY|SUM2=9:1~1", "1111111", true, 1},
      {"totalset", "K-YYnnnnn|SUM2=3,5:2~2", "1234567", true, 1},
      {"totalset", "K-YYnnnnn|SUM2=3,5:2~2", "1400000", true, 1},
      {"totalset", "K-YYYYYYY|SUM2=9", "1234567", true, 0},  // range 1~21
      {"totalset", "K-YYYYYYY|SUM2=9", "1111111", true, 1},
      {"totalset", "D-YYYYYYY|SUM2= 2 , 300:1~1", "1111111", true, 1},  // blanks around, 300 ignored
      {"totalset", "K-YYYYYYYY|SUM2=2:1~1", "1111111", true, 0},        // an eighth mask character
      {"totalset", "K-|SUM2=9:1~1", "1234567", false, 0},
      {"totalset", "K-YYYYYYY|=9:1~1", "1234567", false, 0},
      {"totalset", "K-YYYYYYY|SUM2=9,x:1~1", "1234567", false, 0},
      {"totalset", "K-YYYYYYY|SUM2=9:1-1", "1234567", false, 0},
      // patternkind: class patterns to drop.
      {"patternkind", OddEven, "1234567", true, 1},
      {"patternkind", OddEven, "2345678", true, 0},
      {"patternkind", "全|0,0,0,0,0,0,0|" + AllPatterns, "1234567", true, 1},
      {"patternkind", "全|0,0,0,0,0,0,0|" + AllPatterns, "0000000", true, 1},
      {"patternkind", "短|02468,02468,02468|0000111", "135", true, 1},  // three bits: 7
      {"patternkind", "短|02468,02468,02468|0000111", "1350000", true, 0},
      {"patternkind", "E|2-2\r\n" + OddEven + "\r\n" + OddEven, "1234567", true, 0},
      {"patternkind", "E|0-0\r\n" + OddEven + "\r\n" + OddEven, "1234567", true, 1},
      {"patternkind", "奇偶", "1234567", false, 0},
  };
  // One host per library, built at its first case and reused. Each Reset therefore has to replace
  // the condition left by the case before, including after a refused one.
  std::map<std::string, std::unique_ptr<TDllFilter>> hosts;
  for (const Case& c : cases) {
    auto& f = hosts[c.Lib];
    if (!f) f = std::make_unique<TDllFilter>("", Lib(c.Lib));
    ASSERT_TRUE(f->Loaded()) << c.Lib;
    f->FilterStr = c.Cond;
    // Reset has to follow every change of FilterStr and come before CheckChip, as it is the step
    // that parses the text.
    EXPECT_EQ(f->Reset(), c.Prepared) << c.Lib << " " << c.Cond;
    if (c.Prepared) {
      EXPECT_EQ(f->CheckChip(c.Chip), c.Verdict) << c.Lib << " " << c.Cond << " " << c.Chip;
    }
  }
  // Refused conditions are reported by Reset's result alone; none of them may raise a message.
  EXPECT_TRUE(Prompt.Shown.empty());
}

// The same library instance is refused first and then accepted, so a failed Prepare must not block
// the next one.
TEST_F(ScorePluginsTest, PatternkindPrepareFailsWithoutABar) {
  TLib lib("patternkind");
  lib.SetText("奇偶");
  EXPECT_EQ(lib.Prepare(), 0);
  lib.SetText(OddEven);
  EXPECT_EQ(lib.Prepare(), 1);
}

// The value shown is the computed one, not the verdict. Pairs 12 and 23 score 3 each, so both
// pairscore lines show 6 and only the range 0-5 fails. For patternkind the failing line is the one
// marked 符合, because a matching pattern is a reason to drop.
TEST_F(ScorePluginsTest, DebugExplainsTheLines) {
  const struct {
    const char* Lib;
    std::string Cond;
    // Lines that reject 1234567. It must equal both FailCount and the number of items returned
    // when only failures are asked for.
    int32_t Fails;
    std::vector<std::pair<std::string, std::string>> Items;  // line, value; all lines asked for
  } cases[] = {
      {"pairscore",
       "直选:0=,3=12 23:0-5\r\n直选:0=,3=12 23:6-6",
       1,
       {{"直选:0=,3=12 23:0-5", "6"}, {"直选:0=,3=12 23:6-6", "6"}}},
      {"digitclass", "K|435", 0, {{"K|435", "435"}}},
      {"totalset", "K-YYYYYYY|SUM2=9,1:2~2", 1, {{"K-YYYYYYY|SUM2=9,1:2~2", "1"}}},
      {"patternkind",
       OddEven + "\r\n奇偶|02468,02468,02468,02468,02468,02468,02468|0000000",
       1,
       {{OddEven, "符合"}, {"奇偶|02468,02468,02468,02468,02468,02468,02468|0000000", "不符合"}}},
  };
  for (const auto& c : cases) {
    TLib lib(c.Lib);
    lib.SetText(c.Cond);
    ASSERT_EQ(lib.Prepare(), 1) << c.Lib;
    auto debug = lib.Entry<TQorFltDebugFunc>("QorFltDebug");
    TDebugResult failed;
    // With 0 as last argument only failing lines come back; the call with 1 below returns every
    // line.
    debug(&failed, "1234567", 0);
    EXPECT_EQ(failed.FailCount, c.Fails) << c.Lib;
    EXPECT_EQ(failed.Items.size(), static_cast<size_t>(c.Fails)) << c.Lib;
    for (const auto& item : failed.Items) EXPECT_TRUE(item.Failed) << c.Lib;
    TDebugResult all;
    debug(&all, "1234567", 1);
    // Must hold before the loop, which indexes all.Items by the expected length.
    ASSERT_EQ(all.Items.size(), c.Items.size()) << c.Lib;
    for (size_t i = 0; i < c.Items.size(); ++i) {
      EXPECT_EQ(all.Items[i].Line, c.Items[i].first) << c.Lib;
      EXPECT_EQ(all.Items[i].Value, c.Items[i].second) << c.Lib;
    }
  }
}

// The class is the counts of odd, big and prime digits written one after another. The digit 1
// counts as prime: 1234567 has 1, 2, 3, 5 and 7, hence 435, and ten ones give 10, 0, 10, written
// 10010.
TEST_F(ScorePluginsTest, DigitclassClassTextsAndExplanation) {
  const struct {
    const char* Bet;
    const char* Class;
  } cases[] = {{"1234567", "435"}, {"0000000", "000"}, {"9999999", "770"}, {"2468024", "022"}, {"1111111111", "10010"}};
  for (const auto& c : cases)
    EXPECT_EQ(TDigitclassFilter::ClassText(TDigitclassFilter::ClassOf(c.Bet)), c.Class) << c.Bet;
  std::string text;
  EXPECT_TRUE(TDigitclassFilter::Explain("D|4*5", "1234567", text));  // whatever the kind
  EXPECT_EQ(text, "奇号/大号/质号:435");
  // Four odd digits do not match the leading 0, so the answer is false.
  EXPECT_FALSE(TDigitclassFilter::Explain("K|0**", "1234567", text));
}

TEST_F(ScorePluginsTest, ScoreBatchAssistCountsEveryReachableSum) {
  // The count is static and shared by all TProGradeFilter objects. Seven positions make six
  // neighbouring pairs.
  TProGradeFilter::SetPosCount(7);
  {
    // Six pairs 11 at level 100 sum to 600, the histogram's last counter.
    TProGradeFilter f(TGradeVariant::Pair);
    std::vector<std::string> lines = {"直选:100=11:0-5", "组选:1=12:0-0"};
    // The result counts the lines that were evaluated, not those whose text changed: the second
    // line keeps 0-0 and is still counted. An E line, as in the next block, is not.
    EXPECT_EQ(f.BatchAssist(lines, Draws({"1111111", "1111111"})), 2);
    EXPECT_EQ(lines[0], "直选:100=11:600-600");
    EXPECT_EQ(lines[1], "组选:1=12:0-0");
  }
  {
    // oddspoints: seven codes at 70 each reach 10 × 7² = 490.
    TProGradeFilter f(TGradeVariant::Odds);
    std::string all;
    // Codes 10 to 79 are ten digits for each of seven positions, so any seven-digit draw matches
    // exactly one code per position.
    for (int c = 10; c <= 79; ++c) {
      if (!all.empty()) all += ' ';
      all += std::to_string(c);
    }
    std::vector<std::string> lines = {"E|0-1", "70=" + all + ":0-1", "1=11:0-0"};
    EXPECT_EQ(f.BatchAssist(lines, Draws({"1234567", "2234567"})), 2);
    EXPECT_EQ(lines[0], "E|0-1");
    EXPECT_EQ(lines[1], "70=" + all + ":490-490");
    // The new range runs from the lowest to the highest draw value. Code 11 wants a 1 in the first
    // position: 1234567 scores 1 and 2234567 scores 0.
    EXPECT_EQ(lines[2], "1=11:0-1");
  }
  {
    // A sum past the histogram counts nowhere; no counted draw rewrites nothing.
    TProGradeFilter f(TGradeVariant::Pair);
    // Six pairs at 255 sum to 1530, well beyond the last counter at 600.
    std::vector<std::string> lines = {"直选:255=11:0-5"};
    EXPECT_EQ(f.BatchAssist(lines, Draws({"1111111"})), 0);
    EXPECT_EQ(lines[0], "直选:255=11:0-5");
  }
  // With a count of zero no draw is counted. Under seven positions the line below would have
  // become 6-6, so its unchanged text shows the effect of the count.
  TProGradeFilter::SetPosCount(0);
  {
    TProGradeFilter f(TGradeVariant::Pair);
    std::vector<std::string> lines = {"直选:1=11:0-5"};
    EXPECT_EQ(f.BatchAssist(lines, Draws({"1111111"})), 0);
    EXPECT_EQ(lines[0], "直选:1=11:0-5");
  }
}

TEST_F(ScorePluginsTest, TotalsetBatchAssistWritesTheRangeWithTildes) {
  TTotalsetFilter f;
  std::vector<std::string> lines = {"K-YYYYYYY|SUM2=9,2:1~1", "D-YYYYYYY|SUM2=9", "K-YYYYYYY|SUM2=x:1~1"};
  // One line that does not parse makes the result 0 for the whole batch, although the other two
  // are valid.
  EXPECT_EQ(f.BatchAssist(lines, Draws({"1234567", "1111111"})), 0);  // the third does not parse
  lines.pop_back();
  EXPECT_EQ(f.BatchAssist(lines, Draws({"1234567", "1111111", "1234567"})), 2);
  // 1234567 reaches 9 but not 2, and 1111111 reaches 2 but not 9. Each draw has one chosen sum, so
  // the range stays 1~1.
  EXPECT_EQ(lines[0], "K-YYYYYYY|SUM2=9,2:1~1");
  EXPECT_EQ(lines[1], "D-YYYYYYY|SUM2=9:0~1");  // a line without a range gets one
}

TEST_F(ScorePluginsTest, ItemValuesOfTheDialogs) {
  EXPECT_EQ(TProGradeFilter::ItemValue(TGradeVariant::Pair, "直选:0=,3=12 23:6-6", "1234567"), 6);
  EXPECT_EQ(TProGradeFilter::ItemValue(TGradeVariant::Odds, "5=11 22:10-10", "1200000"), 10);
  // Codes 11 and 22 would score 10 as above, but a condition without a range does not parse and
  // gives 0.
  EXPECT_EQ(TProGradeFilter::ItemValue(TGradeVariant::Odds, "5=11 22", "1200000"), 0);
  // 2+7 gives 9 and 6+7 gives 13; no two of these digits sum to 2, so two sums count.
  EXPECT_EQ(TTotalsetFilter::ItemValue("K-YYYYYYY|SUM2=9,13,2:1~1", "1234567"), 2);
  // The leftmost character is the highest bit: 64+16+4+1 = 85. The reverse direction pads with
  // leading zeros to the given width, as 42 needs only six bits.
  EXPECT_EQ(patternkind::TShareFunc::BinToInt("1010101"), 85u);
  EXPECT_EQ(patternkind::TShareFunc::IntToBin(42, 7), "0101010");
}
