/*
 * Runs the 21 digit statistics through one table of expected names, maxima and values, then checks
 * their edge cases one by one. A statistic reads a result such as "1234567" together with a mask
 * in which "Y" selects a position. Maxima that grow with the number of positions depend on
 * SetPosCount, while the values asked for here come from the two strings alone. AllStats builds
 * new objects on each call, so a position count set in one test does not carry over to another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Test1.h"

namespace {

// One row of the table: a statistic with the maximum and the two values expected of it. The row
// owns its object, so rows can be moved but not copied.
struct StatCase {
  std::unique_ptr<TOneBase> stat;
  const char* name;
  int32_t max;  // the largest value, or per position when perPos
  bool perPos;
  int32_t allOf;   // 1234567, every position selected
  int32_t masked;  // 9182737 under YYnYYnY: the digits 9 1 2 7 7 at positions 1 2 4 5 7
};

std::vector<StatCase> AllStats() {
  std::vector<StatCase> v;
  // max: a fixed value, or negative for -max per position (P = 7 gives 7 x -max).
  auto add = [&](std::unique_ptr<TOneBase> s, const char* name, int32_t max, int32_t all, int32_t masked) {
    // The sign carries the kind of maximum: -9 is stored as 9 with perPos set and gives 63 for
    // seven positions, while a plain 9 stays 9.
    v.push_back({std::move(s), name, max < 0 ? -max : max, max < 0, all, masked});
  };
  add(std::make_unique<TSum>(), "号码和值", -9, 28, 26);
  add(std::make_unique<TSumEnd>(), "和尾数", 9, 8, 6);
  add(std::make_unique<TOddCount>(), "奇号个数", -1, 4, 4);
  add(std::make_unique<TEvenCount>(), "偶号个数", -1, 3, 1);
  // Digits from 5 up count as big: 5 6 7 in the first result, 9 7 7 in the masked one.
  add(std::make_unique<TBigCount>(), "大号个数", -1, 3, 3);
  add(std::make_unique<TLitCount>(), "小号个数", -1, 4, 2);
  // The digit 1 counts as prime here, so 1 2 3 5 7 give 5, and the masked 1 2 7 7 give 4.
  add(std::make_unique<TPrime>(), "质号个数", -1, 5, 4);
  add(std::make_unique<TMaxCode>(), "最大号码", 9, 7, 9);
  add(std::make_unique<TMinCode>(), "最小号码", 9, 1, 1);
  add(std::make_unique<TMaxMinSub>(), "极号间距", 9, 6, 8);
  add(std::make_unique<TMaxDis>(), "跨度", 9, 6, 8);
  add(std::make_unique<TAverage>(), "平均值", 9, 4, 5);  // 26 / 5 selected
  // Each digit is multiplied by its position: 9*1 + 1*2 + 2*4 + 7*5 + 7*7 = 103 for the masked
  // case.
  add(std::make_unique<TBitMulSum>(), "位积和", 255, 140, 103);
  // Distances run between selected neighbours: 9 to 1, 1 to 2, 2 to 7 and 7 to 7 give 8 + 1 + 5 +
  // 0 = 14.
  add(std::make_unique<TSumNearDis>(), "邻号间距和", -9, 6, 14);
  add(std::make_unique<TSumNearDisEnd>(), "邻号间距和尾", 9, 6, 4);
  add(std::make_unique<TACSum>(), "号码AC值", 15, 6, 7);  // 0 1 2 5 6 7 8
  add(std::make_unique<TReCodeCount>(), "重号个数", -1, 0, 1);
  add(std::make_unique<TBreakPoint>(), "断点数", 9, 6, 3);
  add(std::make_unique<TMaxOddCount>(), "最大奇号连续", -1, 1, 2);  // 9 1, then position 3 ends it
  add(std::make_unique<TMaxEvenCount>(), "最大偶号连续", -1, 1, 1);
  add(std::make_unique<TMaxPrimeCount>(), "最大质号连续", -1, 3, 2);
  return v;
}

TEST(Test1, EveryStatisticNameMaxAndValue) {
  std::vector<StatCase> stats = AllStats();
  ASSERT_EQ(stats.size(), 21u);
  std::set<std::string_view> names;
  for (StatCase& c : stats) {
    const IOneStat& s = *c.stat;
    EXPECT_EQ(s.GetStatName(), c.name);
    EXPECT_TRUE(names.insert(s.GetStatName()).second) << "duplicate name " << c.name;
    // The count has to be set before the maximum is read, as per-position maxima are 0 until then.
    c.stat->SetPosCount(7);
    EXPECT_EQ(s.GetMaxValue(), c.perPos ? 7 * c.max : c.max) << c.name;
    EXPECT_EQ(s.GetStatValue("1234567", "YYYYYYY"), c.allOf) << c.name;
    EXPECT_EQ(s.GetStatValue("9182737", "YYnYYnY"), c.masked) << c.name;
  }
}

TEST(Test1, MaximaFollowThePositionCount) {
  for (StatCase& c : AllStats()) {
    EXPECT_EQ(c.stat->GetMaxValue(), c.perPos ? 0 : c.max) << c.name << " before P is set";
    c.stat->SetPosCount(5);
    EXPECT_EQ(c.stat->GetMaxValue(), c.perPos ? 5 * c.max : c.max) << c.name;
  }
}

TEST(Test1, NothingSelected) {
  // With no digit to look at, the largest stays 0 and the smallest stays 9, which is why both
  // spreads come out as 0 - 9 = -9.
  const std::vector<std::pair<const char*, int32_t>> expected = {{"号码和值", 0},     {"最大号码", 0}, {"最小号码", 9},
                                                                 {"极号间距", -9},    {"跨度", -9},    {"号码AC值", 0},
                                                                 {"平均值", 0},  // no division by zero
                                                                 {"最大奇号连续", 0}, {"断点数", 0},   {"重号个数", 0}};
  std::vector<StatCase> stats = AllStats();
  for (const auto& [name, value] : expected)
    for (const StatCase& c : stats)
      if (c.stat->GetStatName() == name) {
        EXPECT_EQ(c.stat->GetStatValue("1234567", "nnnnnnn"), value) << name;
        EXPECT_EQ(c.stat->GetStatValue("1234567", ""), value) << name << " (empty mask)";
      }
}

TEST(Test1, EdgeCases) {
  TReCodeCount re;
  TBreakPoint br;
  TACSum ac;
  // Seven digits with four different ones, 1 2 3 5, leave three repeats.
  EXPECT_EQ(re.GetStatValue("1123355", "YYYYYYY"), 3);
  EXPECT_EQ(br.GetStatValue("1123355", "YYYYYYY"), 3);
  // The different distances are 0 1 2 3 4, so five; a single selected digit has no pair and gives
  // 0.
  EXPECT_EQ(ac.GetStatValue("1123355", "YYYYYYY"), 5);
  EXPECT_EQ(ac.GetStatValue("1234567", "nnnYnnn"), 0);

  // Unselected positions are skipped by the distance sum but end the runs.
  TSumNearDis near;
  TMaxOddCount odd;
  // The selected digits are 1 5 9 3, so the distances are 4 + 4 + 6 = 14.
  EXPECT_EQ(near.GetStatValue("1357913", "YnYnYnY"), 14);
  EXPECT_EQ(odd.GetStatValue("1357913", "YnYnYnY"), 1);
  EXPECT_EQ(odd.GetStatValue("1357913", "YYYYYYY"), 7);
  EXPECT_EQ(odd.GetStatValue("1357913", "YYYnYYY"), 3);
  EXPECT_EQ(odd.GetStatValue("13a5713", "YYYYYYY"), 4);  // a non-digit ends the run too

  // Only "Y" selects.
  TSum sum;
  EXPECT_EQ(sum.GetStatValue("1234567", "yyyyyyy"), 0);
  // Positions beyond the end of a short mask are not selected, which leaves 1 + 2.
  EXPECT_EQ(sum.GetStatValue("1234567", "YY"), 3);

  TAverage avg;
  EXPECT_EQ(avg.GetStatValue("23", "YY"), 2);  // 2.5 to the even 2
  EXPECT_EQ(avg.GetStatValue("34", "YY"), 4);  // 3.5 to the even 4
  // The divisor is the number of selected digits: 18 / 2 = 9, not 18 / 7.
  EXPECT_EQ(avg.GetStatValue("9000009", "YnnnnnY"), 9);
}

}  // namespace
