// The range proposal shared by the kinds' BatchAssist: the histogram, the draws walked and
// where the range goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unt_RangeAssist.h"

namespace {

// The draws are mere filler, because the tests supply the values through a callback. Both lists
// get the same length, and the default rate keeps all the draws.
TBatFltSet Draws(size_t count, int64_t rate = 10000) {
  TBatFltSet set;
  set.DrawList.assign(count, "0000000");
  set.DrawArray.resize(count);
  set.OverlayRate = rate;
  return set;
}

struct TProposeCase {
  const char* What;
  std::vector<int32_t> Values;  // the line's value on draw j
  qor::TRangePlace Place;
  std::string Line;
  std::string Expected;
  // The number of lines ProposeRanges reports as rewritten; a line left as it was does not count.
  int32_t Rewritten;
};

TEST(RangeAssist, RewritesTheRangeOfEachLineFromItsHistogram) {
  using enum qor::TRangePlace;
  // Of 300, 4, -1 and 252 only 4 and 252 are counted, so the range is 4-252. With 253 and -5
  // nothing is counted, and the old range stays rather than turning into an empty one.
  const std::vector<TProposeCase> cases = {
      {"after the name", {3, 5, 4}, AfterSecondColon, "K|YYYYYYY:号码和值:0-63", "K|YYYYYYY:号码和值:3-5", 1},
      {"after the first colon", {3, 5, 4}, AfterFirstColon, "1,2:0-9", "1,2:3-5", 1},
      {"values beyond the table count nowhere",
       {300, 4, -1, 252},
       AfterSecondColon,
       "D|Y:遗漏:1-2",
       "D|Y:遗漏:4-252",
       1},
      {"nothing counted", {253, -5}, AfterSecondColon, "K|Y:遗漏:1-2", "K|Y:遗漏:1-2", 0},
      {"no second colon", {1, 2}, AfterSecondColon, "K|Y:1-2", "K|Y:1-2", 0},
  };
  for (const TProposeCase& c : cases) {
    std::vector<std::string> lines = {c.Line};
    // There are as many draws as values, which keeps the index j inside Values.
    const int32_t n =
        qor::ProposeRanges(lines, Draws(c.Values.size()), c.Place, [&](size_t, size_t j) { return c.Values[j]; });
    EXPECT_EQ(n, c.Rewritten) << c.What;
    EXPECT_EQ(lines.front(), c.Expected) << c.What;
  }
}

TEST(RangeAssist, WalksAsManyDrawsAsBothListsHoldAndTrimsToTheRate) {
  std::vector<std::pair<size_t, size_t>> asked;
  std::vector<std::string> lines = {"K|Y:a:0-0", "K|Y:b:0-0"};
  TBatFltSet set = Draws(5, 7500);
  // The lists now differ, with five draws against four entries. The walk ends at the shorter one,
  // so the value 99 is not asked for.
  set.DrawArray.resize(4);
  const std::vector<int32_t> values = {1, 2, 3, 10, 99};
  EXPECT_EQ(qor::ProposeRanges(lines, set, qor::TRangePlace::AfterSecondColon,
                               [&](size_t i, size_t j) {
                                 asked.emplace_back(i, j);
                                 // Adding the line's index gives each line values of its own, so a
                                 // histogram carried over from the first line would show in the
                                 // second range.
                                 return values[j] + static_cast<int32_t>(i);
                               }),
            2);
  EXPECT_EQ(asked.size(), 8u) << "four draws per line";
  // 75 % of four draws keeps three: the low end goes first.
  EXPECT_EQ(lines, (std::vector<std::string>{"K|Y:a:2-10", "K|Y:b:3-11"}));
}

}  // namespace
