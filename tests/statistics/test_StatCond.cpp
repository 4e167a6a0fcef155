// The condition chart: values per code, the caption rules, the three modes and the failures.
#include <gtest/gtest.h>

#include "unt_ChipResult.h"
#include "unt_QorFunc.h"
#include "unt_QorResult.h"
#include "unt_StatCond.h"

namespace {

// Describes lottery 1 with the given number of base digits, each up to 9. Use() gives the same
// shape to the data source and to the chart arguments, so a test for another length, such as nine
// positions, needs one changed parameter.
TLotteryInfo Shape(int base, int spec = 0) {
  TLotteryInfo info;
  info.LotteryID = 1;
  info.LotteryName = "测试";
  info.BaseCodeCount = base;
  info.BaseCodeMax = 9;
  info.SpecCodeCount = spec;
  return info;
}

// Holds the draws in a memory source, so no database is needed. Use() must run before Run(),
// because Run() charts the History that Use() copied out of the source. Args lives as long as the
// test, so a Mask, Caption or ShowMode set once still applies to later runs in that test until it
// is overwritten.
class StatCond : public ::testing::Test {
 protected:
  // Issues 2009001, 2009002, ... with the results ("" = not drawn).
  void Use(const std::vector<std::string>& results, int base = 7) {
    Src.AddLottery(Shape(base));
    for (size_t k = 0; k < results.size(); ++k) Src.AddDraw(1, std::to_string(2009001 + k), results[k]);
    History = Src.GetDraws(1);
    Args.Info = Shape(base);
  }
  // An empty lower bound leaves the range open at the start, so the whole History is charted.
  TCondChart Run(int32_t code, const std::string& lower = "") {
    Args.Code = code;
    return BuildCondChart(Args, History, lower, Src);
  }
  static std::vector<int32_t> Values(const TArrStatRec& recs) {
    std::vector<int32_t> v;
    for (const auto& r : recs) v.push_back(r.Value);
    return v;
  }
  static std::vector<int32_t> Values(const TChartLine& line) {
    std::vector<int32_t> v;
    for (const auto& p : line) v.push_back(p.Value);
    return v;
  }

  TMemDrawSource Src;
  TArrIssue History;
  TCondChartArgs Args;
};

TEST_F(StatCond, SwingRuleChartsTheDifferenceToThePreviousDraw) {
  Use({"3000000", "5000000", "5000000", "2000000"});
  Args.Caption = "振幅过滤-第一位";
  const TCondChart c = Run(ccCodePos + 1);
  // The caption, not the code, switches position 1 from its digit to the swing. The first draw has
  // no predecessor and charts its own digit 3, then come |5-3| = 2, |5-5| = 0 and |2-5| = 3, which
  // average 8 / 4 = 2.0.
  EXPECT_EQ(Values(c.Recs), (std::vector<int32_t>{3, 2, 0, 3}));
  EXPECT_EQ(Values(c.Lines[0]), (std::vector<int32_t>{3, 2, 0, 3}));
  // Chart labels drop the century, so 2009001 becomes 09001. The table mode below keeps the full
  // issue as its key.
  EXPECT_EQ(c.Lines[0][0].Label, "09001");
  EXPECT_EQ(c.MinValue, 0);
  EXPECT_EQ(c.MaxValue, 3);
  EXPECT_DOUBLE_EQ(c.AvgValue, 2.0);
  EXPECT_FALSE(c.Ended);
}

TEST_F(StatCond, ParityRuleKeepsOnlyOddOrEven) {
  Use({"1234567", "1111111", "0000001"});  // sums 28, 7, 1
  Args.Caption = "奇偶过滤";
  // Code 21 gives the digit sum, and the caption reduces it to its parity: 28 is even and charts
  // 0, 7 and 1 are odd and chart 1.
  EXPECT_EQ(Values(Run(21).Recs), (std::vector<int32_t>{0, 1, 1}));
}

TEST_F(StatCond, HistogramCountsValuesInTextOrder) {
  TArrStatRec recs;
  // Keys are strings and sort as text, so "10" and "11" come before "2". A value seen again raises
  // the count of its record: 2 and 10 each occur twice here and end at 2.
  for (int v : {9, 2, 10, 3, 11, 2, 10}) CountHistogramValue(recs, v);
  std::vector<std::string> keys;
  for (const auto& r : recs) keys.push_back(r.Key);
  EXPECT_EQ(keys, (std::vector<std::string>{"10", "11", "2", "3", "9"}));
  EXPECT_EQ(Values(recs), (std::vector<int32_t>{2, 1, 2, 1, 1}));

  Use({"1111123", "1111124", "1100000", "1111122", "1111123"});  // sums 10, 11, 2, 9, 10
  Args.ShowMode = smHistogram;
  const TCondChart c = Run(21);
  ASSERT_EQ(c.Recs.size(), 4u);
  EXPECT_EQ(c.Recs[0].Key, "10");
  EXPECT_EQ(c.Recs[0].Value, 2);
  EXPECT_EQ(c.Recs[3].Key, "9");
  // The three figures describe the charted sums, not the bar heights. The largest count is 2 while
  // MaxValue is 11, and the average is (10 + 11 + 2 + 9 + 10) / 5 = 8.4.
  EXPECT_EQ(c.MinValue, 2);
  EXPECT_EQ(c.MaxValue, 11);
  EXPECT_DOUBLE_EQ(c.AvgValue, 42.0 / 5);
  for (const auto& line : c.Lines) EXPECT_TRUE(line.empty());
}

TEST_F(StatCond, TableModeKeepsTheFullIssueAndTheDraw) {
  Use({"1234567", "", "7654321"});
  Args.ShowMode = smTable;
  Args.Mask = "YYnnnnn";
  // The mask admits positions 1 and 2. 1234567 offers 1 and 2, 7654321 offers 7 and 6, so both
  // count one odd digit. The undrawn 2009002 leaves no record, which puts 2009003 at index 1.
  const TCondChart c = Run(1);  // odd digits among the first two
  ASSERT_EQ(c.Recs.size(), 2u);
  EXPECT_EQ(c.Recs[0].Key, "2009001");
  EXPECT_EQ(c.Recs[0].Draw, "1234567");
  EXPECT_EQ(c.Recs[0].Value, 1);
  EXPECT_EQ(c.Recs[1].Key, "2009003");
  EXPECT_EQ(c.Recs[1].Value, 1);
}

TEST_F(StatCond, EmptyRangeLeavesTheNoRowValues) {
  Use({"1234567", "7654321"});
  // The bound lies after the last issue, 2009002. With no rows the minimum stays at 100 and the
  // maximum at 0, and Ended stays false because an empty range is not a failure.
  const TCondChart c = Run(1, "2009003");
  EXPECT_TRUE(c.Recs.empty());
  EXPECT_EQ(c.MinValue, 100);
  EXPECT_EQ(c.MaxValue, 0);
  EXPECT_EQ(c.AvgValue, 0);
  EXPECT_FALSE(c.Ended);
}

TEST_F(StatCond, DigitChartsPerPosition) {
  Use({"1234567", "9876543"});
  struct Case {
    int32_t Code;
    std::vector<int32_t> Value, Second;
  };
  // The odd, big and prime codes chart a 0/1 flag and put the digit itself on the second series.
  // For ccCodeBig + 4 the digits 4 and 6 give flags 0 and 1, so big starts above 4, and ccCodeBig
  // + 5 shows that 5 is already big. The plain position code leaves the second series empty.
  const std::vector<Case> cases = {
      {ccCodePos + 3, {3, 7}, {}},       {ccCodeOdd + 2, {0, 0}, {2, 8}}, {ccCodeOdd + 1, {1, 1}, {1, 9}},
      {ccCodeBig + 5, {1, 1}, {5, 5}},   {ccCodeBig + 4, {0, 1}, {4, 6}}, {ccCodePrime + 7, {1, 1}, {7, 3}},
      {ccCodePrime + 6, {0, 0}, {6, 4}},
  };
  for (const auto& c : cases) {
    const TCondChart chart = Run(c.Code);
    EXPECT_EQ(Values(chart.Recs), c.Value) << c.Code;
    EXPECT_EQ(Values(chart.Lines[1]), c.Second) << c.Code;
  }
}

TEST_F(StatCond, AllPositionsChartPutsPositionKOnSeriesK) {
  Use({"123456789", "987654321"}, 9);
  const TCondChart c = Run(ccCodeAll);
  ASSERT_EQ(c.Lines.size(), 9u);
  EXPECT_EQ(Values(c.Lines[0]), (std::vector<int32_t>{1, 9}));
  EXPECT_EQ(Values(c.Lines[7]), (std::vector<int32_t>{8, 2}));
  EXPECT_EQ(Values(c.Lines[8]), (std::vector<int32_t>{9, 1}));
}

// With seven positions there are still eight lines, so code that walks c.Lines has to accept an
// empty one.
TEST_F(StatCond, SevenPositionsLeaveTheEighthSeriesEmpty) {
  Use({"1234567"});
  const TCondChart c = Run(ccCodeAll);
  ASSERT_EQ(c.Lines.size(), 8u);
  EXPECT_EQ(Values(c.Lines[6]), (std::vector<int32_t>{7}));
  EXPECT_TRUE(c.Lines[7].empty());
}

TEST_F(StatCond, OmissionTotalsUseTheRowsOfThePreviousIssue) {
  Use({"1234567", "2345678", "", "1111111", "9876543"});
  Args.Mask = "YYYYYYY";
  // Both totals look up the omission rows of the issue directly before, not of the last drawn one.
  // Record 2 is 2009004, whose predecessor 2009003 has no result, so it charts 0. Record 3 is
  // 2009005 and uses the rows of 2009004.
  for (int32_t code : {ccPosMissTotal, ccDigitMissTotal}) {
    const TCondChart c = Run(code);
    ASSERT_EQ(c.Recs.size(), 4u);
    EXPECT_EQ(c.Recs[0].Value, 0) << "no issue before the first";
    EXPECT_EQ(c.Recs[1].Value, TQorFunc::GetMissTotal(Src.GetMissStat(1, "2009001"), code, Args.Mask, "2345678"));
    EXPECT_GT(c.Recs[1].Value, 0);
    EXPECT_EQ(c.Recs[2].Value, 0) << "the issue before was not drawn";
    EXPECT_EQ(c.Recs[3].Value, TQorFunc::GetMissTotal(Src.GetMissStat(1, "2009004"), code, Args.Mask, "9876543"));
    EXPECT_GT(c.Recs[3].Value, 0);
  }
}

TEST_F(StatCond, BandChartCountsDrawDigitsAmongTheBandDigits) {
  Use({"1111111", "2222222", "1234567", "1200000"});
  Args.Mask = "2期热号";
  const TCondChart c = Run(ccBandHits);
  // The mask holds a band text here. For 1234567 the two draws before give digits 1 and 2 at each
  // position, 14 in all, and positions 1 and 2 hit. For 1200000 the window is 2222222 and 1234567;
  // both have 2 at position 2, so the band holds 14 - 1 = 13 digits. The first draw has no window
  // and charts 0.
  EXPECT_EQ(Values(c.Recs), (std::vector<int32_t>{0, 0, 2, 2}));
  EXPECT_EQ(Values(c.Lines[1]), (std::vector<int32_t>{0, 7, 14, 13}));
  // The same through the data source's own pick, for a cold band.
  Args.Mask = "3期冷号";
  const TCondChart cold = Run(ccBandHits);
  for (size_t k = 0; k < cold.Recs.size(); ++k) {
    const std::string issue = std::to_string(2009001 + k);
    // The arguments spell out the cold band: a window of 3 issues and the percentages 0 to 6. All
    // draws have results, so record k and History[k] are the same issue.
    const std::string pick = Src.RatePick(1, issue, 3, 0, 6);
    EXPECT_EQ(cold.Recs[k].Value, TQorResult::CountInCompound(History[k].Result, pick)) << issue;
    EXPECT_EQ(cold.Lines[1][k].Value, TChipResult::DigitCount(pick)) << issue;
  }
}

TEST_F(StatCond, BandTextWithoutANumberEndsTheChart) {
  Use({"1111111", "2222222"});
  for (const char* mask : {"x期冷号", "期热号", ""}) {
    Args.Mask = mask;
    const TCondChart c = Run(ccBandHits);
    // The minimum and maximum are the same as for an empty range, so Ended is what tells a caller
    // that the text could not be parsed.
    EXPECT_TRUE(c.Ended) << mask;
    EXPECT_TRUE(c.Recs.empty());
    EXPECT_EQ(c.MinValue, 100);
    EXPECT_EQ(c.MaxValue, 0);
    for (const auto& line : c.Lines) EXPECT_TRUE(line.empty());
  }
  TBandSpec band;
  ASSERT_TRUE(ParseBandText("12期温号", band));
  EXPECT_EQ(band.Issues, 12);
  EXPECT_EQ(band.LowPct, 7);
  EXPECT_EQ(band.HighPct, 12);
  // A text with a number but no band name still parses. The struct is reused and held 12 from the
  // line before, so the 0 also shows that an old limit does not survive.
  ASSERT_TRUE(ParseBandText("5期", band));
  EXPECT_EQ(band.HighPct, 0);
}

TEST_F(StatCond, InheritedChartComparesWithTheDrawOffsetBack) {
  Use({"1234567", "1234000", "", "9234000", "1111111"});
  // The text after the colon gives the distance back and the kind of comparison. With G1TW,
  // 1234000 agrees with 1234567 in its first four positions and charts 4.
  Args.Mask = "YYYYYYY:G1TW";
  EXPECT_EQ(Values(Run(ccInherited).Recs), (std::vector<int32_t>{0, 4, 0, 0}));  // 4th: the issue before is undrawn
  // The distance counts issues, undrawn ones included. 2009004 is compared with 2009002, while
  // 2009005 meets the undrawn 2009003 and charts 0.
  Args.Mask = "YYYYYYY:G2SZ";
  EXPECT_EQ(Values(Run(ccInherited).Recs),
            (std::vector<int32_t>{0, 0, TChipResult::MaskCommonCount("1234000", "9234000", "YYYYYYY"), 0}));
  Args.Mask = "YYYYnnn:G1JO";
  EXPECT_EQ(Run(ccInherited).Recs[1].Value, TQorResult::CountOddEvenMatch("1234567", "1234000", "YYYYnnn"));
  // A distance that is not a number ends the chart, as a band text without a number does.
  Args.Mask = "YYYYYYY:GxTW";
  EXPECT_TRUE(Run(ccInherited).Ended);
}

// Doubles the digit sum so that the charted value can't be mistaken for the built-in sum: 1000000
// gives 2, not 1.
class TTwiceSum : public IHelp {
 public:
  int32_t ItemValue(const std::string& bet) override { return 2 * TQorFunc::GetConditionValue(21, bet); }
};

TEST_F(StatCond, InterfaceValueIsChartedTwice) {
  Use({"1000000", "2000000"});
  TTwiceSum intf;
  Args.ValueIntf = &intf;
  const TCondChart c = Run(ccValueIntf);
  EXPECT_EQ(Values(c.Recs), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(Values(c.Lines[1]), (std::vector<int32_t>{2, 4}));
  // Without an interface the chart still runs and gives 0 for each draw instead of ending. Args
  // holds a plain pointer to a local object, which has to outlive the runs that use it.
  Args.ValueIntf = nullptr;
  EXPECT_EQ(Values(Run(ccValueIntf).Recs), (std::vector<int32_t>{0, 0}));
}

}  // namespace
