// The condition-value kinds 振幅过滤, 奇偶过滤 and 单值排除过滤: reading the texts, the
// judgement, the explanation and the swing's range proposal.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../filter_test_kinds.h"
#include "draw_test_history.h"
#include "unt_Filter_Registry.h"
#include "unt_QorFunc.h"
#include "unt_SwingFilter.h"

namespace {

// One row of the table: a kind, its text and a bet, with what is expected of reading the text and
// of judging the bet.
struct TValueCase {
  std::string Kind;
  std::string Text;
  std::vector<std::string> Draws;  // the history; the current issue follows it
  std::string Bet;
  // The expected result of Reset. Where it is false the bet is not judged, so Value and Check in
  // such a row say nothing.
  bool Prepared;
  // The failures GetValue counts. For 单值排除过滤 this can be fewer than the lines that fail: 1234567
  // has 4 odd digits, sum 28 and 3 even digits, which fails all three lines, yet the value is 2
  // under E|0-1 and 1 without an E line.
  int32_t Value;
  // The verdict of CheckChip, 1 for a rejected bet. It differs from Value where failures are
  // tolerated: one failure under E|0-1 gives Value 1 and Check 0.
  int32_t Check;
};

// The swing is built by hand so that it reads the draws of h; the registry's own finds no draw
// source in these tests. The filter is given the address of h.Draws, so h has to outlive it.
std::unique_ptr<TFilter> NewKind(const std::string& kind, TDrawTestHistory& h) {
  if (kind == "振幅过滤") return std::make_unique<TSwingFilter>(h.Ctx, &h.Draws);
  return TFilterRegistry::Create(kind);
}

TEST(ValueKinds, JudgeBetsByTheirConditionValues) {
  // Sums 63 and 28. The second is the one measured against: 9999999 swings 35 from it, though it
  // equals the older draw. With the mask YYnnnnn just 1+2=3 counts, so 2234567, with 4, swings 1.
  const std::vector<std::string> latest = {"9999999", "1234567"};
  const std::vector<TValueCase> cases = {
      // The latest draw's sum is 28: 29 is within 5, 63 is not.
      {"振幅过滤", "K|YYYYYYY:号码和值:0-5", latest, "1234568", true, 0, 0},
      {"振幅过滤", "K|YYYYYYY:号码和值:0-5", latest, "9999999", true, 1, 1},
      {"振幅过滤", "D|YYYYYYY:号码和值:0-5", latest, "1234568", true, 1, 1},
      {"振幅过滤", "K|YYnnnnn:号码和值:1-1", latest, "2234567", true, 0, 0},
      {"振幅过滤", "E|0-1;K|YYYYYYY:号码和值:0-5;D|YYYYYYY:号码和值:0-0;", latest, "9999999", true, 1, 0},
      {"振幅过滤", "E|0-1\r\nK|YYYYYYY:号码和值:0-5\r\nD|YYYYYYY:号码和值:0-0", latest, "9999999", true, 1, 0},
      {"振幅过滤", "E|0-1\r\nK|YYYYYYY:号码和值:0-5\r\nD|YYYYYYY:号码和值:0-0", latest, "1234567", true, 1, 0},
      // No draw before the current issue: measured against the empty text's value.
      {"振幅过滤", "K|YYYYYYY:号码和值:0-5", {}, "1111100", true, 0, 0},
      {"振幅过滤", "K|YYYYYYY:号码和值:0-5", {}, "1111110", true, 1, 1},
      {"振幅过滤", "E|0-0", latest, "1234567", true, 0, 0},
      {"振幅过滤", "K|YYYYYYY:号码和值:0-1a", latest, "1234567", false, 0, 0},
      {"振幅过滤", "K|YYYYYYY:号码个数:0-5", latest, "1234567", false, 0, 0},
      {"振幅过滤", "", latest, "1234567", false, 0, 0},
      // 奇偶: the whole bet's value; an unknown name is always 0, even.
      {"奇偶过滤", "D|号码和值:1", {}, "1234568", true, 1, 1},
      {"奇偶过滤", "D|号码和值:1", {}, "1234567", true, 0, 0},
      {"奇偶过滤", "K|号码和值:1", {}, "1234568", true, 0, 0},
      {"奇偶过滤", "K|号码和值:1", {}, "1234567", true, 1, 1},
      {"奇偶过滤", "D|号码和值:1;K|奇号和值:0;", {}, "1234568", true, 2, 1},
      {"奇偶过滤", "D|号码和值:1\r\nK|奇号和值:0", {}, "1234568", true, 2, 1},
      {"奇偶过滤", "D|没有这个:0", {}, "1234567", true, 1, 1},
      {"奇偶过滤", "D|没有这个:1", {}, "1234567", true, 0, 0},
      {"奇偶过滤", "", {}, "1234567", false, 0, 0},
      // 单值排除: an equal value is a failure; the walk stops once the bet is rejected.
      {"单值排除过滤",
       "E|0-1\r\nYYYYYYY:奇号个数:4\r\nYYYYYYY:号码和值:28\r\nYYYYYYY:偶号个数:3",
       {},
       "1234567",
       true,
       2,
       1},
      {"单值排除过滤", "E|0-1;YYYYYYY:奇号个数:4;YYYYYYY:号码和值:28;YYYYYYY:偶号个数:3;", {}, "1234567", true, 2, 1},
      {"单值排除过滤", "YYYYYYY:奇号个数:4\r\nYYYYYYY:号码和值:28\r\nYYYYYYY:偶号个数:3", {}, "1234567", true, 1, 1},
      {"单值排除过滤", "YYYYYYY:奇号个数:4;YYYYYYY:号码和值:28;YYYYYYY:偶号个数:3;", {}, "1234567", true, 1, 1},
      {"单值排除过滤", "E|0-1\r\nS|0-3\r\nYYnnnnn:奇号个数:1", {}, "1234567", true, 1, 0},
      {"单值排除过滤", "YYYYYYY:奇号个数:0", {}, "2468024", true, 1, 1},
      {"单值排除过滤", "YYYYYYY:奇号个数:0", {}, "1234567", true, 0, 0},
      {"单值排除过滤", "YYYYYYY:没有这个:0", {}, "1234567", true, 1, 1},
      {"单值排除过滤", "YYYYYYY:奇号个数:1a", {}, "1234567", false, 0, 0},
      {"单值排除过滤", "YYYYYYY:奇号个数", {}, "1234567", false, 0, 0},
      {"单值排除过滤", "E|0-1", {}, "1234567", false, 0, 0},
  };
  for (const TValueCase& c : cases) {
    SCOPED_TRACE(c.Kind + " " + c.Text + " on " + c.Bet);
    // A fresh history for each row, declared before the filter so that it is destroyed after it.
    TDrawTestHistory h;
    h.SetDraws(c.Draws);
    std::unique_ptr<TFilter> f = NewKind(c.Kind, h);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, c.Kind);
    f->FilterStr = c.Text;
    // A mismatch here ends the whole test, not just this row, since judging with a text that was
    // read wrongly would tell nothing.
    ASSERT_EQ(f->Reset(), c.Prepared);
    if (!c.Prepared) continue;
    EXPECT_EQ(f->GetValue(c.Bet), c.Value);
    EXPECT_EQ(f->CheckChip(c.Bet), c.Check);
  }
}

TEST(ValueKinds, SetupWithoutADialogRefusesAndTheSwingNeedsADrawSource) {
  for (const char* name : {"振幅过滤", "奇偶过滤", "单值排除过滤"}) {
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(name);
    ASSERT_NE(f, nullptr);
    // No kind could read this text, so finding it again below shows that the refused Setup left
    // FilterStr alone.
    f->FilterStr = "x";
    EXPECT_FALSE(f->Setup());
    EXPECT_EQ(f->FilterStr, "x");
  }
  std::unique_ptr<TFilter> swing = TFilterRegistry::Create("振幅过滤");
  // The kind still counts as available without a draw source; it is Prepare that fails, even on a
  // well-formed text.
  EXPECT_TRUE(swing->Available());
  swing->FilterStr = "K|YYYYYYY:号码和值:0-5";
  EXPECT_FALSE(swing->Prepare()) << "no data module in the tests";
}

TEST(SwingFilter, ReadsTheLatestDrawAndExplainsTheSwings) {
  TDrawTestHistory h;
  h.SetDraws({"9999999", "1234567", "0000000"});
  // The current issue is the third stored one, so the latest draw before it is 1234567. The stored
  // 0000000 belongs to the current issue itself and must not be read.
  h.Ctx.CurIssue = "2024003";
  TSwingFilter f(h.Ctx, &h.Draws);
  f.FilterStr = "K|YYYYYYY:号码和值:0-5\r\nD|nnnnnYY:号码和值:0-2";
  ASSERT_TRUE(f.Prepare());
  EXPECT_EQ(f.LastDraw, "1234567");
  ASSERT_EQ(f.Conds.size(), 2u);
  // The mask nnnnnYY takes the last two digits of 1234567: 6+7=13.
  EXPECT_EQ(f.Conds[1].Last, 13);
  TDebugResult r;
  // The sum is 33 against 28, a swing of 5, which K keeps within 0-5. The last two digits give 18
  // against 13, also 5, and D drops just swings of 0-2, so both lines pass.
  f.DoDebug("1234599", true, r);
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[0].Value, "5");
  EXPECT_EQ(r.Items[0].Failed, 0);
  EXPECT_EQ(r.Items[1].Line, "D|nnnnnYY:号码和值:0-2");
  EXPECT_EQ(r.Items[1].Value, "5");
  EXPECT_EQ(r.Items[1].Failed, 0);
  TDebugResult failing;
  // Both swings are 0: inside K's range, which passes, and inside D's range, which fails. With
  // false as the second argument the passing line is left out.
  f.DoDebug("1234567", false, failing);
  ASSERT_EQ(failing.Items.size(), 1u);
  EXPECT_EQ(failing.Items[0].Value, "0");
  EXPECT_EQ(failing.FailCount, 1);
}

TEST(SwingFilter, BatchAssistMeasuresEachDrawAgainstTheOneBeforeIt) {
  TDrawTestHistory h;
  h.SetDraws({"9000000", "3000000", "5000000", "5000000", "2000000"});  // sums 9, 3, 5, 5, 2
  TSwingFilter f(h.Ctx, &h.Draws);
  // The four draws of the issue range. The draw of 2024001, sum 9, is not listed but is still
  // needed as the one before the first.
  TBatFltSet set = BatchDrawSet({"3000000", "5000000", "5000000", "2000000"});
  set.IssueMin = "2024002";
  set.IssueMax = "2024005";
  // Swings 6, 2, 0, 3; from the draw before IssueMax the first would be 2 and the range 0-3.
  std::vector<std::string> lines = {"K|YYYYYYY:号码和值:0-63"};
  EXPECT_EQ(f.RunBatchAssist(lines, set), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:号码和值:0-6"}));
  lines = {"K|YYYYYYY:号码个数:0-63"};
  // 号码个数 is no condition the swing can read, so no line is given a range and the count is 0.
  EXPECT_EQ(f.RunBatchAssist(lines, set), 0);
}

TEST(SwingFilter, BatchAssistFollowsIssueOrderWhateverTheListsOrder) {
  TDrawTestHistory h;
  h.SetDraws({"9000000", "3000000", "5000000", "5000000", "2000000"});  // sums 9, 3, 5, 5, 2
  struct TCase {
    const char* Name;
    std::vector<std::string> Draws;
    std::string Range;
  };
  const std::vector<TCase> cases = {
      // Swings 6, 2, 0, 3 either way round.
      {"oldest first", {"3000000", "5000000", "5000000", "2000000"}, "0-6"},
      {"newest first", {"2000000", "5000000", "5000000", "3000000"}, "0-6"},
      // Typed draws have no issues: each follows the one listed before it, the first the draw
      // before the range (9): swings 4 and 3.
      {"typed", {"5000000", "2000000"}, "3-4"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSwingFilter f(h.Ctx, &h.Draws);
    // The list goes in as the case orders it. Taken literally, the newest-first one would swing 7,
    // 3, 0, 2 from the 9 and give 0-7 instead of 0-6.
    TBatFltSet set = BatchDrawSet(c.Draws);
    set.IssueMin = "2024002";
    set.IssueMax = "2024005";
    // The draws are zero after their first digit, so the mask Ynnnnnn sees the same sums as the
    // full one and both lines must get the same range. The letter before the bar plays no part in
    // it.
    std::vector<std::string> lines = {"K|YYYYYYY:号码和值:0-63", "D|Ynnnnnn:号码和值:0-0"};
    EXPECT_EQ(f.RunBatchAssist(lines, set), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:号码和值:" + c.Range, "D|Ynnnnnn:号码和值:" + c.Range}));
  }
}

// The one pass over the bet answers what each code's own value gives.
TEST(JOFilter, ParitiesOfTheOnePassEqualTheConditionValues) {
  std::mt19937 gen(13);
  // Shapes the random bets below don't have: empty, with a star, shorter and longer than seven
  // positions.
  std::vector<std::string> bets = {"", "12*4567", "1234", "99999999999"};
  for (int i = 0; i < 200; ++i) {
    std::string b(7, '0');
    for (char& c : b) c = static_cast<char>('0' + gen() % 10);
    bets.push_back(b);
  }
  for (std::string_view name : JOConds) {
    const int32_t code = TQorFunc::GetConditionCode(name);
    ASSERT_GE(code, 0) << name;
    TJOFilter f;
    // A D line with 1 fails exactly when the value is odd, so with this single line GetValue is
    // the parity itself.
    f.FilterStr = "D|" + std::string(name) + ":1";
    ASSERT_TRUE(f.Prepare());
    for (const std::string& bet : bets) {
      // Comparing with 0 rather than 1 also holds for a negative odd value, whose remainder is -1
      // in C++.
      const int32_t odd = TQorFunc::GetConditionValue(code, bet) % 2 != 0 ? 1 : 0;
      EXPECT_EQ(f.GetValue(bet), odd) << name << " on " << bet;
    }
    TDebugResult r;
    f.DoDebug("1234567", true, r);
    ASSERT_EQ(r.Items.size(), 1u);
    // The explanation shows the parity, not the value: a sum of 28 appears as 0.
    EXPECT_EQ(r.Items[0].Value, TQorFunc::GetConditionValue(code, "1234567") % 2 != 0 ? "1" : "0");
  }
}

TEST(OneValDelFilter, ExplainsEveryLineWithoutStopping) {
  TOneValDelFilter f;
  // For 1234567 the first two lines match and fail. The third sees just the digits 1 and 2, counts
  // one even digit against its 0, and passes.
  f.FilterStr = "YYYYYYY:奇号个数:4\r\nYYYYYYY:号码和值:28\r\nYYnnnnn:偶号个数:0";
  ASSERT_TRUE(f.Prepare());
  ASSERT_EQ(f.Conds.size(), 3u);
  EXPECT_EQ(f.Conds[2].Mask, "YYnnnnn");
  EXPECT_EQ(f.Conds[1].Value, 28);
  TDebugResult all;
  f.DoDebug("1234567", true, all);
  ASSERT_EQ(all.Items.size(), 3u);
  EXPECT_EQ(all.Items[1].Value, "28");
  EXPECT_EQ(all.Items[2].Value, "1");
  // There is no E line, so GetValue would stop at the first failure; DoDebug goes on and counts
  // both.
  EXPECT_EQ(all.FailCount, 2);
  TDebugResult failing;
  f.DoDebug("1234567", false, failing);
  EXPECT_EQ(failing.Items.size(), 2u);
}

}  // namespace
