// The kinds over one vocabulary condition on a group of positions: parsing, the judgement of
// a bet, the explanation, the omission totals and the range proposal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../filter_test_kinds.h"
#include "Unt_Wrapper.h"
#include "unt_CodeCountFilter.h"
#include "unt_Filter_Registry.h"
#include "unt_Filter_Wrapper.h"
#include "unt_QorFunc.h"

namespace {

TEST(CodeCountFilter, EachNameCreatesItsKindWithItsMode) {
  const std::vector<std::pair<std::string, int32_t>> kinds = {
      {"号码个数过滤", 0}, {"号码和值过滤", 1}, {"连续号码过滤", 2}, {"遗漏总值过滤", 3}, {"断点过滤", 4}};
  for (const auto& [name, mode] : kinds) {
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(name);
    auto* k = dynamic_cast<TCodeCountFilter*>(f.get());
    ASSERT_NE(k, nullptr) << name;
    EXPECT_EQ(k->Name, name);
    EXPECT_EQ(k->CountMode, mode) << name;
    // Both sides are truth values, so the omission class must appear for mode 3 and for no other
    // mode in the list.
    EXPECT_EQ(dynamic_cast<TCodeMissFilter*>(f.get()) != nullptr, mode == 3) << name;
    EXPECT_TRUE(k->Available());
    // No dialog in a program without windows: Setup refuses and keeps the text.
    k->FilterStr = "K|YYYYYYY:奇号个数:2-5";
    EXPECT_FALSE(k->Setup());
    EXPECT_EQ(k->FilterStr, "K|YYYYYYY:奇号个数:2-5");
  }
}

TEST(CodeCountFilter, EveryModeOffersConditionsOfTheVocabulary) {
  // The index into CodeCountModes is the mode number itself, so reordering the table would change
  // which filter a mode creates.
  for (int32_t mode = 0; mode < static_cast<int32_t>(CodeCountModes.size()); ++mode) {
    const TCodeCountMode& m = CodeCountModes[static_cast<size_t>(mode)];
    std::unique_ptr<TCodeCountFilter> f = NewCodeCountFilter(mode);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, m.Name);
    EXPECT_EQ(f->CountMode, mode);
    for (std::string_view name : m.Conds) {
      EXPECT_GE(TQorFunc::GetConditionCode(name), 0) << name;
      // Each offered condition makes a line the kind prepares.
      f->FilterStr = "K|YYYYYYY:" + std::string(name) + ":0-" + std::to_string(m.ItemMax);
      EXPECT_TRUE(f->Prepare()) << f->FilterStr;
    }
  }
  // Modes run from 0 to 4, so 5 is the first number without a filter and gives null.
  EXPECT_EQ(NewCodeCountFilter(5), nullptr);
}

// Value is the number of violated lines from GetValue, and Check is the verdict of CheckChip after
// the tolerance. They differ: two violated lines give 2 and 1, while one violated line under E|1-1
// gives 1 and 0.
struct TJudgeCase {
  std::string Text;
  std::string Bet;
  int32_t Value;
  int32_t Check;
};

// A K line is violated when the value lies outside its range, a D line when it lies inside. For
// 1234567 under YYnnnnn only 1 and 2 count, giving one odd digit, so K with 2-2 is violated. Sums
// work the same way: 1234567 adds up to 28 and 9999999 to 63, so only the second leaves 10-40. The
// cases also show that a semicolon, a semicolon with \x07 and a line break all separate lines.
TEST(CodeCountFilter, JudgesEachLineOnItsMaskedPositions) {
  const std::vector<TJudgeCase> cases = {
      {"K|YYYYYYY:奇号个数:2-5", "1234567", 0, 0},  // four odd digits: kept
      {"D|YYYYYYY:奇号个数:2-5", "1234567", 1, 1},
      {"K|YYnnnnn:奇号个数:2-2", "1234567", 1, 1},  // only 1 and 2 count
      {"K|YYnnnnn:奇号个数:2-2", "1334567", 0, 0},
      {"D|YYnnnnn:断点数:0-0", "1134567", 1, 1},
      {"D|YYnnnnn:断点数:0-0", "1234567", 0, 0},
      // No whole-bet value exists for runs and breaks of a class: the masked value counts.
      {"K|YYYYYYY:升连号个数:0-0", "1234567", 1, 1},
      {"K|YYYYYYY:降连号个数:0-0", "7654321", 1, 1},
      {"K|YYYYYYY:奇偶断点:6-6", "1212121", 0, 0},
      {"E|0-1", "1234567", 0, 0},
      {"E|0-1", "9999999", 0, 0},
      {"E|0-0;K|YYYYYYY:号码和值:10-40", "1234567", 0, 0},
      {"E|0-0;K|YYYYYYY:号码和值:10-40", "9999999", 1, 1},
      {"E|0-0;\x07K|YYYYYYY:号码和值:10-40", "9999999", 1, 1},
      {"E|0-0\r\nK|YYYYYYY:号码和值:10-40", "9999999", 1, 1},
      {"E|1-1\r\nK|YYYYYYY:号码和值:10-40", "9999999", 1, 0},
      // Two violated lines, no own tolerance: every line is walked.
      {"K|YYYYYYY:号码和值:0-5\r\nD|YYYYYYY:奇号个数:0-7", "1234567", 2, 1},
      {"K|YYYYYYY:号码和值:0-2147483647", "9999999", 0, 0},
  };
  for (const TJudgeCase& c : cases) {
    TCodeCountFilter f;
    f.FilterStr = c.Text;
    ASSERT_TRUE(f.Reset()) << c.Text;
    EXPECT_EQ(f.GetValue(c.Bet), c.Value) << c.Text << " on " << c.Bet;
    EXPECT_EQ(f.CheckChip(c.Bet), c.Check) << c.Text << " on " << c.Bet;
  }
}

// Parsing is all or nothing. The upper bound 2147483648 is refused because it is one above the
// largest int32_t, which the judging cases accept.
TEST(CodeCountFilter, RefusesTextsItCannotReadWhole) {
  const std::vector<std::string> texts = {
      "",
      "K|YYYYYYY:号码个数:0-4",  // not a condition of the vocabulary
      "S|0-3\r\nK|YYYYYYY:奇号个数:2-5",
      "E|0-1\r\nS|0-3",
      "K|YYYYYYY奇号个数2-5",
      "K|YYYYYYY:奇号个数",
      "K|YYYYYYY:奇号个数:25",
      "K|YYYYYYY:奇号个数:a-5",
      "K|YYYYYYY:奇号个数:2-",
      "K|YYYYYYY:奇号个数:2-5x",
      "K|YYYYYYY:奇号个数:2-2147483648",
      "K|YYYYYYY:奇号个数:2-5\r\nK|YYYYYYY:号码个数:0-4",
  };
  for (const std::string& text : texts) {
    TCodeCountFilter f;
    // A good line is prepared first so that Conds is filled. The check after the bad text then
    // proves that the old conditions are dropped as well, not just that none were added.
    f.FilterStr = "K|YYYYYYY:奇号个数:2-5";
    ASSERT_TRUE(f.Prepare());
    f.FilterStr = text;
    EXPECT_FALSE(f.Prepare()) << text;
    EXPECT_TRUE(f.Conds.empty()) << "no half-read condition: " << text;
  }
}

TEST(CodeCountFilter, ReadsTheFieldsOfEachLine) {
  TSeqCodeCountFilter f;
  // The space before 3 is skipped when the number is read but stays in the stored line. The E line
  // sets the tolerance and appears in neither Conds nor Lines, and a mask shorter than seven
  // positions is accepted.
  f.FilterStr = "E|1-2\r\nD|YnYnnnn:最大号码连续: 3-12\r\nX|nnY:偶连号个数:0-4";
  ASSERT_TRUE(f.Prepare());
  EXPECT_TRUE(f.ErrOn);
  ASSERT_EQ(f.Conds.size(), 2u);
  EXPECT_TRUE(f.Conds[0].Drop);
  EXPECT_EQ(f.Conds[0].Mask, "YnYnnnn");
  EXPECT_EQ(f.Conds[0].Min, 3);
  EXPECT_EQ(f.Conds[0].Max, 12);
  EXPECT_FALSE(f.Conds[1].Drop) << "any letter but D keeps";
  EXPECT_EQ(f.Conds[1].Mask, "nnY");
  EXPECT_NE(f.Conds[0].Code, f.Conds[1].Code);
  EXPECT_EQ(f.Lines, (std::vector<std::string>{"D|YnYnnnn:最大号码连续: 3-12", "X|nnY:偶连号个数:0-4"}));
}

TEST(CodeCountFilter, ExplainsAllOrOnlyTheViolatedLines) {
  TCodeCountFilter f;
  f.FilterStr = "K|YYYYYYY:奇号个数:2-5\r\nK|YYYYYYY:号码和值:0-5";
  ASSERT_TRUE(f.Prepare());
  TDebugResult all;
  // With true, the lines that hold are listed too. The odd digits 1, 3, 5 and 7 give 4, which is
  // within 2-5, while the sum 28 is outside 0-5, so only the second line counts as failed.
  f.DoDebug("1234567", true, all);
  ASSERT_EQ(all.Items.size(), 2u);
  EXPECT_EQ(all.Items[0].Line, "K|YYYYYYY:奇号个数:2-5");
  EXPECT_EQ(all.Items[0].Value, "4");
  EXPECT_EQ(all.Items[0].Failed, 0);
  EXPECT_EQ(all.Items[1].Value, "28");
  EXPECT_EQ(all.Items[1].Failed, 1);
  EXPECT_EQ(all.FailCount, 1);

  TDebugResult failed;
  // With false, only the violated line is listed. Debug also fills the verdict, which is 1 because
  // one line fails and no tolerance is given.
  f.Debug("1234567", false, failed);
  ASSERT_EQ(failed.Items.size(), 1u);
  EXPECT_EQ(failed.Items[0].Line, "K|YYYYYYY:号码和值:0-5");
  EXPECT_EQ(failed.FailCount, 1);
  EXPECT_EQ(failed.Verdict, 1);
}

TEST(CodeCountFilter, BatchAssistProposesTheRangeAfterTheConditionName) {
  TTotalsetFilter f;
  std::vector<std::string> lines = {"K|YYYYYYY:号码和值:0-63"};
  // The return value is the number of lines rewritten. The draws sum to 28 and 7, so the range
  // becomes 7-28, and the old bounds have no influence on it.
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"1234567", "1111111"})), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:号码和值:7-28"}));

  // Each line is valued on its own mask. The first two digits hold 1, 2 and 0 odd digits, giving
  // 0-2; the last two sum to 13, 2 and 6, giving 2-13. The letter in front and the mask are kept.
  lines = {"D|YYnnnnn:奇号个数:0-7", "K|nnnnnYY:号码和值:0-63"};
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"1234567", "1111111", "2468024"})), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"D|YYnnnnn:奇号个数:0-2", "K|nnnnnYY:号码和值:2-13"}));

  // No draws, and lines that do not prepare: nothing rewritten.
  lines = {"K|YYYYYYY:号码和值:0-63"};
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({})), 0);
  TBatFltSet unsized = BatchDrawSet({"1234567"});
  // The draws are still in the set, but without their DrawArray entries nothing may be proposed.
  unsized.DrawArray.clear();
  EXPECT_EQ(f.RunBatchAssist(lines, unsized), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:号码和值:0-63"}));
  lines = {"K|YYYYYYY:号码个数:0-63"};
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"1234567"})), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:号码个数:0-63"}));
}

TEST(CodeCountFilter, OnlyTheCountFilterIsOfferedToPlugins) {
  auto* found = dynamic_cast<TCodeCountFilter*>(FindWrapperFilter("号码个数过滤"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->CountMode, 0);
  TWrapper wrapper;
  // Both lookups must return the same object, not two equal ones, so a plugin works on the very
  // filter that FindWrapperFilter gives.
  EXPECT_EQ(wrapper.FindFilter("号码个数过滤"), found);
  EXPECT_EQ(wrapper.FindFilter("号码和值过滤"), nullptr);
}

// ---------------------------------------------------------------- 遗漏总值过滤

class CodeMissFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ctx.CurLotteryInfo.LotteryID = 1;
    Ctx.CurLotteryInfo.BaseCodeCount = 7;
    Ctx.CurLotteryInfo.BaseCodeMax = 9;
    Draws.AddDraw(1, "2024001", "0123456");
    Draws.AddDraw(1, "2024002", "1234567");
    Draws.AddDraw(1, "2024003", "2345678");
  }
  // The two totals of the bet, as DoDebug shows them.
  static std::vector<std::string> Totals(TCodeMissFilter& f, const std::string& bet) {
    TDebugResult r;
    // Passing true lists both lines whether violated or not, so the result has the two totals in
    // line order.
    f.DoDebug(bet, true, r);
    std::vector<std::string> values;
    for (const auto& item : r.Items) values.push_back(item.Value);
    return values;
  }
  // The filter reads this context at each Prepare, so a test can change CurIssue after
  // constructing the filter and prepare again.
  TQorContext Ctx;
  TMemDrawSource Draws;
  // The range 0-0 with K makes every total above zero a violation, so GetValue counts how many of
  // the two totals are not zero.
  const std::string Both = "K|YYYYYYY:同位遗漏总值:0-0\r\nK|YYYYYYY:数字遗漏总值:0-0";
};

TEST_F(CodeMissFilterTest, TotalsAreTakenAsOfTheIssueBeforeTheCurrentOne) {
  TCodeMissFilter f(Ctx, &Draws);
  f.FilterStr = Both;
  Ctx.CurIssue = "2024004";
  ASSERT_TRUE(f.Prepare());
  // As of 2024003, digit 0 was last drawn two issues earlier in the first position and never in
  // the other six, where it counts 3: 2 + 6 * 3 = 20. Over all positions it is 2 issues old, and
  // seven zeros make 14.
  EXPECT_EQ(Totals(f, "0000000"), (std::vector<std::string>{"20", "14"}));
  EXPECT_EQ(f.MissTable.size(), 8u);
  EXPECT_EQ(f.GetValue("0000000"), 2);

  // Nothing stored before the current issue: the issue's own omissions.
  Ctx.CurIssue = "2024001";
  ASSERT_TRUE(f.Prepare());
  // In 0123456 the zero stands in the first position, so the other six omit it once each, giving
  // 6. Drawn somewhere in the issue, it has no omission as a digit, so only the first line is
  // violated.
  EXPECT_EQ(Totals(f, "0000000"), (std::vector<std::string>{"6", "0"}));
  EXPECT_EQ(f.GetValue("0000000"), 1);

  // As of another issue; the table stays as of it.
  EXPECT_EQ(f.GetValueEx("0000000", "2024004"), 2);
  EXPECT_EQ(Totals(f, "0000000"), (std::vector<std::string>{"20", "14"}));
}

TEST_F(CodeMissFilterTest, WithoutADrawSourceEveryTotalIsZero) {
  TCodeMissFilter f(Ctx);
  f.FilterStr = Both;
  Ctx.CurIssue = "2024004";
  // A missing draw source is not an error: Prepare succeeds and the omissions count as zero.
  ASSERT_TRUE(f.Prepare());
  EXPECT_EQ(Totals(f, "0000000"), (std::vector<std::string>{"0", "0"}));
}

TEST_F(CodeMissFilterTest, BatchAssistValuesEveryLineOnTheSameWalkBack) {
  TCodeMissFilter f(Ctx, &Draws);
  Ctx.CurIssue = "2024004";
  TBatFltSet set = BatchDrawSet({"0123456", "1234567", "2345678"});
  // The walk starts at this issue and pairs the draws with the issues going backwards.
  set.IssueMax = "2024003";
  std::vector<std::string> lines = {"K|YYYYYYY:数字遗漏总值:30-80", "K|YYYYYYY:同位遗漏总值:30-80"};
  EXPECT_EQ(f.RunBatchAssist(lines, set), 2);
  // The newest draw as of 2024002, the next as of 2024001, the oldest with nothing before it.
  EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:数字遗漏总值:0-2", "K|YYYYYYY:同位遗漏总值:0-14"}));

  // An undrawn issue in the walk has no omissions: its draw is valued 0.
  Draws.AddDraw(1, "2024002", "");
  lines = {"K|YYYYYYY:同位遗漏总值:30-80"};
  set.DrawList = {"1234567", "2345678"};
  // DrawArray is cut to the two draws now in DrawList.
  set.DrawArray.resize(2);
  EXPECT_EQ(f.RunBatchAssist(lines, set), 1);
  // 2345678 is valued as of the undrawn 2024002 and gives 0, while 1234567 as of 2024001 still
  // gives 7.
  EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:同位遗漏总值:0-7"}));

  // A line without a range does not prepare, so nothing is rewritten.
  lines = {"K|YYYYYYY:同位遗漏总值"};
  EXPECT_EQ(f.RunBatchAssist(lines, set), 0);
}

}  // namespace
