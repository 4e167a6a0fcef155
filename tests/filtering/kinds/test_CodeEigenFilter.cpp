// 数字特征过滤 and 历史排除过滤: the lines on their bets, the flat pattern against
// MatchFeaturePattern, and the draw values fixed at preparation.
#include "lottery_db_fixture.h"
#include "pattern_kinds_test.h"
#include "qor_test.h"
#include "unt_CodeEigenFilter.h"
#include "unt_Filter_Factory.h"
#include "unt_QorFunc.h"

namespace {

using namespace pattern_test;

// No draws are passed, because this kind judges the digits of the bet alone. A star accepts any
// digit, so a K line of stars keeps 1234567 while the same stars on a D line drop it.
TEST(CodeEigenFilter, MatchesTheFeaturePattern) {
  const char* k = "数字特征过滤";
  // Odd, big and prime digits are written 1, their opposites 0, and a route is the digit modulo 3.
  // On 1234567 the pattern 1*0**1* breaks at the third place, where 0 wants an even digit and
  // finds 3; 3450000 has routes 0, 1, 2 and fits 012****.
  RunKindCases({}, {
                       {"only stars, keep", k, "K|数字奇偶特征:*******", "1234567", 0},
                       {"only stars, drop", k, "D|数字大小特征:*******", "1234567", 1},
                       {"3 is not even", k, "K|数字奇偶特征:1*0**1*", "1234567", 1},
                       {"odd, even, odd", k, "K|数字奇偶特征:1*0**1*", "1000010", 0},
                       {"big and small", k, "K|数字大小特征:10*****", "5400000", 0},
                       {"1 is prime, 0 composite", k, "K|数字质合特征:10*****", "1000000", 0},
                       {"routes 0, 1, 2", k, "K|012路特征:012****", "3450000", 0},
                       {"1 is no route 0", k, "K|012路特征:012****", "1450000", 1},
                       {"semicolons", k, "K|数字奇偶特征:1******;D|数字奇偶特征:0******", "1000000", 0},
                       {"CR LF", k, "K|数字奇偶特征:1******\r\nK|数字奇偶特征:0******", "1000000", 1},
                       {"unknown kind", k, "K|数字特征:1******", nullptr, 0},
                       {"no colon", k, "K|数字奇偶特征", nullptr, 0},
                       {"empty text", k, "", nullptr, 0},
                   });
}

TEST(CodeEigenFilter, FlatPatternEqualsMatchFeaturePattern) {
  TCodeEigenFilter f;
  ExpectFlatEqualsPlain(f, [](std::mt19937& r) {
    // Pattern lengths from 0 to 10 reach both below and above the seven digits of a bet, and 2 and
    // x add characters that the two-class kinds do not use.
    return std::string(r() % 2 ? "K|" : "D|") + std::string(EigenKinds[r() % 4].Name) + ":" +
           RandomOf(r, "01**2x", 0, 10);
  });
}

// The last issue has no number yet and is the one being filtered. Counting back from it, G0 means
// 9999999 (sum 63) and G1 means 1234567 (sum 28); G2 finds no draw.
const TDraws HisDraws = {{"2024001", "1234567"}, {"2024002", "9999999"}, {"2024003", ""}};

TEST(HisItemFilter, FailsTheBetsEqualToTheDrawsValue) {
  const char* k = "历史排除过滤";
  // Equality with the draw's value is the failure here. 9999999 equals the latest draw in both sum
  // and count of odd digits, yet the value stays 1 until an E line sets the filter's own
  // tolerance; with E|0-2 both lines are counted.
  RunKindCases(HisDraws, {
                             {"sum of the latest draw", k, "G0:号码和值", "9999999", 1},
                             {"another sum", k, "G0:号码和值", "1234567", 0},
                             {"one draw further", k, "G1:号码和值", "1234567", 1},
                             {"without own tolerance it stops at 1", k, "G0:号码和值\r\nG0:奇号个数", "9999999", 1},
                             {"with it every line counts", k, "E|0-2;G0:号码和值;G0:奇号个数", "9999999", 2},
                             {"k beyond the past draws", k, "G2:号码和值", nullptr, 0},
                             {"unknown condition", k, "G0:号码", nullptr, 0},
                             {"no number", k, "G:号码和值", nullptr, 0},
                             {"colon first", k, ":号码和值", nullptr, 0},
                             {"empty text", k, "", nullptr, 0},
                         });
}

TEST(HisItemFilter, WholeBetPassEqualsTheConditionValues) {
  TKindBench bench({{"2024001", "0918273"}, {"2024002", "5550123"}, {"2024003", ""}});
  THisItemFilter f(bench.Ctx, &bench.Draws);
  // Without this own tolerance GetValue would stop at the first failing line and could not be
  // compared with DoDebug's count over all lines.
  std::string text = "E|0-99\r\n";
  // The parity of the code picks the row, so even codes are judged against 5550123 and odd codes
  // against 0918273.
  for (const TConditionName& c : TQorFunc::ConditionNames())
    if (c.Code < 100) text += Cat({"G", std::to_string(c.Code % 2), ":", c.Name, "\r\n"});
  f.FilterStr = text;
  ASSERT_TRUE(f.Prepare());
  std::mt19937 rng(11);
  for (int i = 0; i < 2000; ++i) {
    const std::string bet = RandomBet(rng);
    TDebugResult r;
    f.DoDebug(bet, false, r);
    ASSERT_EQ(f.GetValue(bet), r.FailCount) << bet;
  }
}

class PatternPlanTest : public LotteryDbTest {};

TEST_F(PatternPlanTest, APlanOfTheSevenKindsRunsThroughTheFilterSet) {
  AddIssue("2009001", "7654321");
  AddIssue("2009002", "1234567");
  AddIssue("2009003", "");
  // Must be set before PrepareAll, which fixes the draw values: seen from 2009003, one row back is
  // 1234567 and two back is 7654321.
  QorCtx().CurIssue = "2009003";
  const std::vector<std::pair<std::string, std::string>> plan = {
      {"遗传号码过滤", "K|YYYYYYY:G1TW:0-3"},
      {"分组特征过滤", "D|012路|0369,147,258|AAA****"},
      {"特征串过滤", "D|88:1-7"},
      {"差值组合过滤", "D|YYnnnnn:SUB=0"},
      {"和尾组合", "K|YYYYYYY:SE=012345678"},
      {"数字特征过滤", "D|数字奇偶特征:1111111"},
      {"历史排除过滤", "G1:号码和值"},
  };
  TFilterFactory set;
  for (const auto& [name, text] : plan) set.GetFilter(name)->FilterStr = text;
  ASSERT_TRUE(set.PrepareAll());
  ASSERT_EQ(set.RunCount(), 7);
  // After the two kept bets, each bet breaks exactly one plan line, in plan order, so a kind that
  // stopped working shows up as one wrong verdict. 7654321 has sum 28 like the draw two back;
  // 7654320 has 27 and stays.
  const std::vector<std::pair<std::string, bool>> bets = {
      {"1200999", false},                     // kept by every line
      {"7654320", false}, {"1234000", true},  // four in place
      {"3630000", true},                      // three of route 0 in front
      {"1288001", true},                      // 88
      {"1100000", true},                      // equal first digits
      {"1200006", true},                      // sum tail 9
      {"1315131", true},                      // all odd
      {"7654321", true},                      // the sum of the draw two back
  };
  for (const auto& [bet, dropped] : bets) EXPECT_EQ(set.Execute(bet), dropped) << bet;
}

}  // namespace
