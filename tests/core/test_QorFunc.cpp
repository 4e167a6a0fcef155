/*
 * Checks the numbers that TQorFunc works out for a bet, and TBetValues, which works out the
 * whole-bet values in one pass. A table of hand-worked values pins GetConditionValue and its
 * masked form for the condition codes. Further tests cover text features, ranges that reach a
 * wanted share of draws, history lines read through a draw source, and omission totals. The
 * TBetValues tests then take GetConditionValue as their reference over many bets. They show that
 * the two agree, so whether a value is right rests on the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "unt_QorFunc.h"

namespace {

// A mask of nullptr asks for the whole-bet value.
struct ValueCase {
  int32_t code;
  const char* bet;
  const char* mask;
  // Code 71 shows how a value is worked: each digit times its position, counted from 1. Under
  // YnYnYnY the bet 1234567 gives 1*1 + 3*3 + 5*5 + 7*7 = 84.
  int32_t expected;
};

constexpr const char* kWhole = nullptr;

// Hand-checked values. A = 12345677 (the eight-position bet), B = 1234567 under YnYnYnY
// (the digits 1 3 5 7 at positions 1 3 5 7).
const ValueCase kValueCases[] = {
    // digit counts
    {1, "12345677", kWhole, 5},
    {1, "1234567", "YnYnYnY", 4},
    {1, "12a4", kWhole, 1},
    {2, "12345677", kWhole, 3},
    {2, "1234567", "YnYnYnY", 0},
    {3, "12345677", kWhole, 6},
    {3, "1234567", "YnYnYnY", 4},
    {3, "0468", kWhole, 0},
    {4, "12345677", kWhole, 4},
    {4, "1234567", "YnYnYnY", 2},
    {5, "12345677", kWhole, 4},
    {5, "1234567", "YnYnYnY", 2},
    {6, "12345677", kWhole, 3},
    {6, "1234567", "YnYnYnY", 2},
    {7, "12345677", kWhole, 2},
    {7, "1234567", "YnYnYnY", 2},
    {8, "12345677", kWhole, 1},
    {8, "1234567", "YnYnYnY", 0},
    {8, "6868", "YYnY", 3},
    {9, "12345677", kWhole, 2},
    {9, "1234567", "YnYnYnY", 0},
    {9, "0240", "nYYY", 3},
    // average: divided by the whole length; only N and n exclude
    {10, "12345677", kWhole, 4},
    {10, "1234", kWhole, 2},
    {10, "1238", kWhole, 4},
    {10, "1234", "NNYY", 2},
    {10, "1234567", "YnYnYnY", 2},
    {10, "9999", "N", 7},
    {10, "9999", "nnnn", 0},
    // sums
    {21, "12345677", kWhole, 35},
    {21, "1234567", "YnYnYnY", 16},
    {21, "99999", "YYnYY", 36},
    {21, "1234", "YY", 3},  // positions beyond the mask are not selected
    {22, "12345677", kWhole, 23},
    {22, "1234567", "YnYnYnY", 16},
    {23, "12345677", kWhole, 12},
    {23, "1234567", "YnYnYnY", 0},
    {23, "2468", "nnYY", 14},
    {24, "12345677", kWhole, 25},
    {24, "1234567", "YnYnYnY", 16},
    {25, "12345677", kWhole, 10},
    {25, "1234567", "YnYnYnY", 4},
    {26, "12345677", kWhole, 25},
    {26, "1234567", "YnYnYnY", 12},
    {27, "12345677", kWhole, 8},
    {27, "1234567", "YnYnYnY", 4},
    {28, "12345677", kWhole, 15},
    {28, "1234567", "YnYnYnY", 8},
    {29, "12345677", kWhole, 15},
    {29, "1234567", "YnYnYnY", 6},
    {30, "12345677", kWhole, 17},
    {30, "1234567", "YnYnYnY", 10},
    {31, "12345677", kWhole, 21},
    {31, "1234567", "YnYnYnY", 9},
    {32, "12345677", kWhole, 35},
    {32, "1234567", "YnYnYnY", 16},
    // runs: a skipped position neither counts nor breaks a run
    {41, "12345677", kWhole, 2},
    {41, "1122233", kWhole, 3},
    {41, "7", kWhole, 1},
    {41, "", kWhole, 1},
    {41, "1234567", "YnYnYnY", 1},
    {41, "1213", "YnYn", 2},
    {41, "7", "Y", 1},
    {41, "1234", "nnnn", 0},
    {42, "12345677", kWhole, 2},
    {42, "1357924", kWhole, 5},
    {42, "1234567", "YnYnYnY", 4},
    {43, "12345677", kWhole, 1},
    {43, "1357924", kWhole, 2},
    {43, "1234567", "YnYnYnY", 0},
    {44, "12345677", kWhole, 4},
    {44, "1234567", "YnYnYnY", 2},
    {45, "12345677", kWhole, 4},
    {45, "1234567", "YnYnYnY", 2},
    {46, "12345677", kWhole, 3},
    {46, "1234567", "YnYnYnY", 4},
    // successive digits: only masked; the neighbour is the previous position of the whole bet
    {47, "12345677", kWhole, 0},
    {47, "1234", "nYnY", 2},
    {47, "1234567", "YnYnYnY", 3},
    {47, "1324", "YYYY", 0},
    {48, "4321", kWhole, 0},
    {48, "4321", "YYYY", 3},
    {48, "5432", "YnYY", 2},
    {49, "1357", kWhole, 0},
    {49, "1357", "YYYY", 3},
    {49, "1357", "YnYY", 1},
    {49, "1234567", "YnYnYnY", 0},
    {50, "2468", kWhole, 0},
    {50, "2468", "YYYY", 3},
    {50, "2460", "YYYY", 2},
    {50, "0246", "YYnY", 1},
    // breaks, distances, AC, extremes
    {61, "12345677", kWhole, 6},
    {61, "1122233", kWhole, 2},
    {61, "12a4", kWhole, 2},
    {61, "1234567", "YnYnYnY", 3},
    {61, "1213", "YnYn", 0},
    {62, "12345677", kWhole, 6},
    {62, "1957", "YnnY", 6},
    {62, "1234567", "YnYnYnY", 6},
    {63, "12345677", kWhole, 7},
    {63, "1234567", kWhole, 6},
    {63, "1123355", kWhole, 5},
    {63, "0918", kWhole, 4},
    {63, "5", kWhole, 0},
    {63, "00", kWhole, 1},
    {63, "1#1", kWhole, 1},
    {63, "1234567", "YnYnYnY", 3},
    {63, "1234", "nnnY", 0},
    {64, "12345677", kWhole, 7},
    {64, "1234567", "YnYnYnY", 7},
    {64, "1234", "nnnn", 0},
    {65, "12345677", kWhole, 1},
    {65, "1234567", "YnYnYnY", 1},
    {65, "1234", "nnnn", 9},
    {66, "12345677", kWhole, 6},
    {66, "0918", kWhole, 9},
    {66, "1234567", "YnYnYnY", 6},
    {66, "1234", "nnnn", -9},
    {67, "12345677", kWhole, 1},
    {67, "1111", kWhole, 3},
    {67, "1213", "YYYn", 1},
    {67, "1213", "nYYY", 0},
    // parity and size changes: only masked
    {68, "1234", kWhole, 0},
    {68, "1234", "YYYY", 3},
    {68, "1357", "YYYY", 0},
    {68, "1234", "YnnY", 1},
    {69, "1594", kWhole, 0},
    {69, "1594", "YYYY", 2},
    {69, "1594", "YnnY", 0},
    {69, "1234567", "YnYnYnY", 1},
    // sum tail, position products, routes
    {70, "12345677", kWhole, 5},
    {70, "1234567", "YnYnYnY", 6},
    {71, "12345677", kWhole, 196},
    {71, "1234567", "YnYnYnY", 84},
    {71, "1234", "nnnY", 16},
    {72, "12345677", kWhole, 0},
    {72, "1234567", "YYYYYYY", 0},
    {74, "12345677", kWhole, 9},
    {74, "0369147", kWhole, 18},
    {74, "1234567", "YnYnYnY", 3},
    {75, "12345677", kWhole, 19},
    {75, "0369147", kWhole, 12},
    {75, "1234567", "YnYnYnY", 8},
    {76, "12345677", kWhole, 7},
    {76, "0369147", kWhole, 0},
    {76, "1234567", "YnYnYnY", 5},
    // feature text in place of the mask
    {111, "1111", kWhole, 0},
    {111, "1111", "11", 2},
    {111, "111", "11", 1},
    {111, "12121", "121", 1},
    // computed elsewhere or by the filter kinds
    {501, "1234567", kWhole, 0},
    {501, "1234567", "YYYYYYY", 0},
    {502, "1234567", kWhole, 0},
    {502, "1234567", "YYYYYYY", 0},
    {551, "1234567", kWhole, 0},
    {551, "1234567", "YYYYYYY", 0},
    {552, "1234567", kWhole, 0},
    {552, "1234567", "YYYYYYY", 0},
    // not in the table
    {0, "1234567", kWhole, 0},
    {73, "1234567", "YYYYYYY", 0},
    {-1, "1234567", kWhole, 0},
};

TEST(QorFunc, ValueOfEveryCode) {
  for (const ValueCase& c : kValueCases) {
    // The null pointer only chooses the function and must not reach the masked one, which expects
    // a text.
    const int32_t got =
        c.mask ? TQorFunc::GetConditionValueMasked(c.code, c.bet, c.mask) : TQorFunc::GetConditionValue(c.code, c.bet);
    EXPECT_EQ(got, c.expected) << "code " << c.code << " bet " << c.bet << " mask " << (c.mask ? c.mask : "(whole)");
  }
}

TEST(QorFunc, ValueTableCoversEveryCodeWholeAndMasked) {
  // A code added to ConditionNames fails here until the table has a row for it both with and
  // without a mask.
  std::set<int32_t> whole, masked;
  for (const ValueCase& c : kValueCases) (c.mask ? masked : whole).insert(c.code);
  for (const TConditionName& n : TQorFunc::ConditionNames()) {
    EXPECT_TRUE(whole.count(n.Code)) << n.Code;
    EXPECT_TRUE(masked.count(n.Code)) << n.Code;
  }
}

TEST(QorFunc, WholeValueEqualsMaskedValueWithEveryPositionSelected) {
  // Outside the codes whose whole value is defined apart, the two forms must agree.
  const std::set<int32_t> apart = {10, 47, 48, 49, 50, 68, 69, 111};
  // The last two bets are shorter than the mask, so the surplus Y positions must have no effect.
  for (const char* bet : {"0000000", "9081726", "1234567", "5555123", "13579", "2"})
    for (const TConditionName& n : TQorFunc::ConditionNames()) {
      // For 47 to 50, 68 and 69 the whole-bet value is 0 while the masked one counts, and 111
      // takes a feature text where the others take a mask.
      if (apart.count(n.Code)) continue;
      EXPECT_EQ(TQorFunc::GetConditionValue(n.Code, bet), TQorFunc::GetConditionValueMasked(n.Code, bet, "YYYYYYY"))
          << n.Code << " " << bet;
    }
}

TEST(QorFunc, ConditionCodeByExactName) {
  EXPECT_EQ(TQorFunc::ConditionNames().size(), 52u);
  std::set<int32_t> codes;
  for (const TConditionName& n : TQorFunc::ConditionNames()) {
    EXPECT_EQ(TQorFunc::GetConditionCode(n.Name), n.Code) << n.Name;
    // insert reports false in second when the code is already in the set, which catches two names
    // sharing one code.
    EXPECT_TRUE(codes.insert(n.Code).second) << "duplicate code " << n.Code;
  }
  EXPECT_EQ(TQorFunc::GetConditionCode("奇号个数"), 1);
  EXPECT_EQ(TQorFunc::GetConditionCode("数字AC值"), 63);
  EXPECT_EQ(TQorFunc::GetConditionCode("遗传号码过滤"), 552);
  // Names compare exactly: another letter case, a trailing blank or an empty text gives -1, which
  // is no code of the vocabulary.
  EXPECT_EQ(TQorFunc::GetConditionCode("数字ac值"), -1);
  EXPECT_EQ(TQorFunc::GetConditionCode("号码和值 "), -1);
  EXPECT_EQ(TQorFunc::GetConditionCode("号码AC值"), -1);  // the statistic's name, not the condition's
  EXPECT_EQ(TQorFunc::GetConditionCode(""), -1);
}

TEST(QorFunc, MalformedBetsDoNotCrash) {
  // Non-digits count as no digit; short or long masks, empty bets: every code answers.
  for (const char* bet : {"", "#", "abcdefg", "12\xff\x80", "1234567890123456789012345"})
    for (const TConditionName& n : TQorFunc::ConditionNames()) {
      (void)TQorFunc::GetConditionValue(n.Code, bet);
      (void)TQorFunc::GetConditionValueMasked(n.Code, bet, "");
      (void)TQorFunc::GetConditionValueMasked(n.Code, bet, "YY");
    }
  EXPECT_EQ(TQorFunc::GetConditionValue(21, "abcdefg"), 0);
  // Without a digit the largest stays at its starting value 0 and the smallest at 9. That is also
  // why code 66, largest minus smallest, gives -9 under the mask nnnn.
  EXPECT_EQ(TQorFunc::GetConditionValue(64, "#"), 0);
  EXPECT_EQ(TQorFunc::GetConditionValue(65, "#"), 9);
}

TEST(QorFunc, BreaksCalledDirectly) {
  EXPECT_EQ(TQorFunc::CountOddEvenBreaks("1234567", "YYYYYYY"), 6);
  // The selected digits 1, 3, 5 and 7 are all odd. The skipped even ones between them do not make
  // a break.
  EXPECT_EQ(TQorFunc::CountOddEvenBreaks("1234567", "YnYnYnY"), 0);
  // Digits from 5 upwards are big: small, big, big, small has two changes.
  EXPECT_EQ(TQorFunc::CountBigSmallBreaks("1594", "YYYY"), 2);
  EXPECT_EQ(TQorFunc::CountBigSmallBreaks("1594", ""), 0);
}

TEST(QorFunc, CountFeatureString) {
  const std::tuple<const char*, const char*, int32_t> cases[] = {
      {"1111", "11", 2}, {"111", "11", 1},     {"11111", "11", 2}, {"1234567", "7", 1},
      {"7777", "7", 4},  {"1234567", "", 0},   {"", "1", 0},       {"12", "123", 0},
      {"1212", "12", 2}, {"0000000", "00", 3}, {"#11", "#1", 2},  // a "#" in the feature meets the written marks
      {"1#", "1#", 1},                                            // the mark would not change the text: counted once
      {"###", "#", 1},
  };
  // Matches do not overlap: "11" stands at four places in 11111 but counts twice. An empty
  // feature, or one longer than the bet, counts 0.
  for (const auto& [bet, feature, n] : cases)
    EXPECT_EQ(TQorFunc::CountFeatureString(bet, feature), n) << bet << " / " << feature;
}

TEST(QorFunc, CoverRange) {
  // The index is the value and the entry is how many draws had it. The share is given in
  // hundredths of a percent, so 8500 is 85 %. Of these 100 draws the value 2 alone holds 90.
  const std::vector<int32_t> part = {0, 5, 90, 5};
  EXPECT_EQ(TQorFunc::GetCoverRange(part, false, 8500), "2-2");
  EXPECT_EQ(TQorFunc::GetCoverRange(part, true, 8500), "2");

  std::vector<int32_t> sums(253, 0);  // 号码和值 20, 25 and 31 at 100 %
  sums[20] = sums[25] = sums[31] = 1;
  EXPECT_EQ(TQorFunc::GetCoverRange(sums, false, 10000), "20-31");
  EXPECT_EQ(TQorFunc::GetCoverRange(sums, true, 10000), "20,25,31");

  // Without the two outer tens 80 of 100 draws are left, which is just 8000. The range form may
  // keep empty values at its ends, while the list form leaves them out.
  const std::vector<int32_t> gaps = {10, 0, 40, 40, 0, 10};
  EXPECT_EQ(TQorFunc::GetCoverRange(gaps, false, 8000), "1-4");  // the share reached exactly: stop
  EXPECT_EQ(TQorFunc::GetCoverRange(gaps, true, 8000), "2,3");
  EXPECT_EQ(TQorFunc::GetCoverRange(gaps, false, 7900), "2-3");  // empty ends are trimmed when reached

  // The preferred (high) end cannot go, so the low end goes instead.
  EXPECT_EQ(TQorFunc::GetCoverRange(std::vector<int32_t>{30, 0, 60, 10}, false, 6500), "2-3");

  // Exact shares: 2 of 3 draws is below 0.6667 and above 0.6666.
  const std::vector<int32_t> thirds = {1, 1, 1};
  // Two of three draws are 66.666... %, so 6667 keeps all three values and 6666 lets one go. The
  // comparison must be exact, as a rounded share could fall on the wrong side.
  EXPECT_EQ(TQorFunc::GetCoverRange(thirds, false, 6667), "0-2");
  EXPECT_EQ(TQorFunc::GetCoverRange(thirds, false, 6666), "1-2");

  EXPECT_EQ(TQorFunc::GetCoverRange(std::vector<int32_t>{}, false, 8000), "");
  // Without any draws there is no share to reach, so the answer is empty instead of a range of
  // unused values.
  EXPECT_EQ(TQorFunc::GetCoverRange(std::vector<int32_t>{0, 0, 0}, true, 8000), "");
  EXPECT_EQ(TQorFunc::GetCoverRange(thirds, false, 0), "");         // nothing needs to be kept
  EXPECT_EQ(TQorFunc::GetCoverRange(thirds, false, 12000), "0-2");  // more than all: nothing trimmed
  // The negative entry must not enter the total, which would be -2 here; the 2 draws at value 1
  // are then all there are.
  EXPECT_EQ(TQorFunc::GetCoverRange(std::vector<int32_t>{-4, 2, 0}, false, 10000), "1-1");
}

// The in-memory history, recording what the parser asks for.
class TRecordingDraws : public TMemDrawSource {
 public:
  std::string GetResultBack(int32_t lotteryId, const std::string& issue, int n) override {
    // The call is recorded first and then passed on, so the parser still gets the answers of the
    // real history.
    Calls.push_back({lotteryId, issue, n});
    return TMemDrawSource::GetResultBack(lotteryId, issue, n);
  }
  struct Call {
    int32_t Lottery;
    std::string Issue;
    int32_t N;
  };
  std::vector<Call> Calls;
};

class HisCondLine : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [issue, result] :
         {std::pair{"2024001", "1111111"}, {"2024002", "2222222"}, {"2024003", "3333333"}, {"2024004", ""}})
      Lookup.AddDraw(1, issue, result);
    // The same issue in a second lottery has another result, so a lookup with the wrong lottery
    // shows as 9999999.
    Lookup.AddDraw(2, "2024003", "9999999");
  }
  std::optional<TCodeShotSet> Parse(std::string_view line) {
    // Seen from 2024003 in lottery 1, G0 is 3333333, G1 is 2222222, G2 is 1111111 and G3 has no
    // draw. The undrawn 2024004 lies after it and must play no part.
    return TQorFunc::ParseHisCondLine(line, Lookup, 1, "2024003");
  }
  TRecordingDraws Lookup;
};

TEST_F(HisCondLine, EachKind) {
  // A line holds K or D, the mask, then G with the number of draws back and two letters for the
  // kind, then the range. TW, SZ and JO give kinds 0, 1 and 2. DX gives 3, and so does the unknown
  // tw, so an unknown kind is no error.
  const std::tuple<const char*, bool, int32_t, const char*, int32_t, int32_t, int32_t> cases[] = {
      {"K|YYYYYYY:G1TW:1-3", false, 1, "2222222", 0, 1, 3}, {"D|YYYnnnn:G2SZ:0-2", true, 2, "1111111", 1, 0, 2},
      {"K|nnYYYYY:G0JO:4-7", false, 0, "3333333", 2, 4, 7}, {"D|YYYYYYY:G1DX:2-5", true, 1, "2222222", 3, 2, 5},
      {"K|YYYYYYY:G1tw:0-1", false, 1, "2222222", 3, 0, 1},  // kinds compare exactly
      {"K|YYYYYYY:G3TW:1-3", false, 3, "", 0, 1, 3},         // not enough draws back
  };
  for (const auto& [line, del, offset, draw, kind, lo, hi] : cases) {
    const std::optional<TCodeShotSet> s = Parse(line);
    // ASSERT is needed because the lines below read through the optional.
    ASSERT_TRUE(s) << line;
    EXPECT_EQ(s->IsDel, del) << line;
    EXPECT_EQ(s->IssueOffset, offset) << line;
    EXPECT_EQ(s->ShotCode, draw) << line;
    EXPECT_EQ(s->Kind, kind) << line;
    EXPECT_EQ(s->Min, lo) << line;
    EXPECT_EQ(s->Max, hi) << line;
  }
  EXPECT_EQ(Parse("K|YYYnnnn:G2SZ:0-2")->Mask, "YYYnnnn");
}

TEST_F(HisCondLine, AsksTheLookupForTheCurrentLotteryAndIssue) {
  TQorContext ctx;
  ctx.CurLotteryInfo.LotteryID = 2;
  ctx.CurIssue = "2024003";
  // This form takes the lottery and the issue from the context; the fixture's Parse hands them
  // over one by one.
  const std::optional<TCodeShotSet> s = TQorFunc::ParseHisCondLine("K|YYYYYYY:G0TW:0-7", Lookup, ctx);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ShotCode, "9999999");
  // One line asks for its reference draw only once.
  ASSERT_EQ(Lookup.Calls.size(), 1u);
  EXPECT_EQ(Lookup.Calls[0].Lottery, 2);
  EXPECT_EQ(Lookup.Calls[0].Issue, "2024003");
  EXPECT_EQ(Lookup.Calls[0].N, 0);
}

TEST_F(HisCondLine, IncompleteLinesLeaveFieldsEmpty) {
  // no ":" / ":" first / the field not four characters: no reference draw is read
  for (const char* line : {"K|YYYYYYY", "K|:G1TW:1-3", "K|YYYYYYY:G1T:1-3", "K|YYYYYYY:G1TWX:1-3", ""}) {
    const std::optional<TCodeShotSet> s = Parse(line);
    // An incomplete line still gives a set, with its fields left at 0 or empty. Callers cannot
    // take a returned set as proof of a complete line.
    ASSERT_TRUE(s) << line;
    EXPECT_EQ(s->ShotCode, "") << line;
    EXPECT_EQ(s->IssueOffset, 0) << line;
    EXPECT_EQ(s->Min, 0) << line;
    EXPECT_EQ(s->Max, 0) << line;
  }
  EXPECT_EQ(Parse("K|YYYYYYY:G1T:1-3")->Mask, "YYYYYYY");
  EXPECT_TRUE(Parse("D|YYYYYYY")->IsDel);
  // Calls holds what was asked for since SetUp, so this covers the loop and the two lines after
  // it. It has to stand before the next Parse, which is complete and does ask.
  EXPECT_TRUE(Lookup.Calls.empty());
  // without a D/K prefix nothing is cut off
  EXPECT_EQ(Parse("YYYYYYY:G1TW:1-3")->Mask, "YYYYYYY");
}

TEST_F(HisCondLine, NumbersThatAreNotDecimalFail) {
  // A field that is present but has a bad number fails the whole line, unlike a missing field.
  // 99999999999 fails even when cut to 10 characters, because 9999999999 does not fit 32 bits.
  for (const char* line : {"K|YYYYYYY:GxTW:1-3", "K|YYYYYYY:G1TW:a-3", "K|YYYYYYY:G1TW:1-b", "K|YYYYYYY:G1TW:13",
                           "K|YYYYYYY:G1TW:-3", "K|YYYYYYY:G1TW:1-", "K|YYYYYYY:G1TW:1-99999999999"})
    EXPECT_FALSE(Parse(line)) << line;
  // the upper bound is read from at most 10 characters
  const std::optional<TCodeShotSet> s = Parse("K|YYYYYYY:G1TW:1-12345678901");
  ASSERT_TRUE(s);
  // The 11 digits lose their last one, and 1234567890 is still below the 32-bit limit of
  // 2147483647.
  EXPECT_EQ(s->Max, 1234567890);
}

TEST(QorFunc, MissTotal) {
  // Each cell holds row * 100 + digit, so a total tells which cells were added.
  TArrCodeIntArr miss(8);
  for (int row = 0; row < 8; ++row)
    for (int d = 0; d < 10; ++d) miss[static_cast<size_t>(row)][static_cast<size_t>(d)] = row * 100 + d;
  // 501: row k for position k; 502: row 0 for every position
  EXPECT_EQ(TQorFunc::GetMissTotal(miss, 501, "YYYYYYY", "1234567"), 2800 + 28);
  // Position 1 with digit 1 reads row 1 (101), and position 7 with digit 7 reads row 7 (707).
  EXPECT_EQ(TQorFunc::GetMissTotal(miss, 501, "YnnnnnY", "1234567"), 101 + 707);
  EXPECT_EQ(TQorFunc::GetMissTotal(miss, 502, "YYYYYYY", "1234567"), 28);
  // Only the two nines at positions 3 and 4 are selected, each adding 9 from row 0.
  EXPECT_EQ(TQorFunc::GetMissTotal(miss, 502, "nnYYnnn", "1299999"), 18);
  EXPECT_EQ(TQorFunc::GetMissTotal(miss, 501, "nnnnnnn", "1234567"), 0);
  // Only the omission codes 501 and 502 read the table; code 21 gives 0 here although it has a
  // value elsewhere.
  EXPECT_EQ(TQorFunc::GetMissTotal(miss, 21, "YYYYYYY", "1234567"), 0);
  EXPECT_EQ(TQorFunc::GetMissTotal(miss, 501, "YY", "1234567"), 101 + 202);  // short mask
  // Rows missing from the table add nothing.
  const TArrCodeIntArr shortTable(3, TCodeIntRow{1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // With rows 0 to 2 present, only positions 1 and 2 find theirs, and each adds 1.
  EXPECT_EQ(TQorFunc::GetMissTotal(shortTable, 501, "YYYYYYY", "1234567"), 2);
  EXPECT_EQ(TQorFunc::GetMissTotal(TArrCodeIntArr{}, 502, "YYYYYYY", "1234567"), 0);
}

TEST(QorFunc, FeaturePatterns) {
  EXPECT_EQ(TQorFunc::BetToFeatureString("1234567", fkOddEven), "1010101");
  EXPECT_EQ(TQorFunc::BetToFeatureString("1234567", fkBigSmall), "0000111");
  // The digit 1 counts as prime here, so the pattern starts with 111.
  EXPECT_EQ(TQorFunc::BetToFeatureString("1234567", fkPrime), "1110101");
  // The route is the digit's remainder when divided by 3.
  EXPECT_EQ(TQorFunc::BetToFeatureString("0123456789", fkRoute), "0120120120");
  EXPECT_EQ(TQorFunc::BetToFeatureString("1234567", 1), "");

  const std::tuple<const char*, const char*, int32_t, bool> cases[] = {
      {"1234567", "1010101", fkOddEven, true},  {"1234567", "1*1*1*1", fkOddEven, true},
      {"1234567", "0010101", fkOddEven, false}, {"1234567", "1x1x1x1", fkOddEven, true},  // other characters never fail
      {"1234567", "0000111", fkBigSmall, true}, {"1234567", "0000011", fkBigSmall, false},
      {"1234567", "1110101", fkPrime, true},    {"1234567", "1111101", fkPrime, false},
      {"0123456", "0120120", fkRoute, true},    {"0123456", "012012*", fkRoute, true},
      {"0123456", "0120121", fkRoute, false},   {"0123456", "012012", fkRoute, false},  // short pattern
      {"1234567", "1010", fkOddEven, true},     {"1234567", "0000000", 7, true},  // any other kind: never of the class
      {"1234567", "0001000", 7, false},
  };
  // A pattern shorter than the bet is treated differently by kind: 1010 still fits for odd and
  // even, while 012012 fails for the route. For kind 7 no digit is of the class, so a 0 fits and a
  // 1 fails.
  for (const auto& [bet, pattern, kind, fits] : cases)
    EXPECT_EQ(TQorFunc::MatchFeaturePattern(bet, pattern, kind), fits) << bet << " " << pattern << " " << kind;
}

TEST(QorFunc, CountAndResultPatterns) {
  // These are all the ways to share 2 among three counts, in rising order, each padded to two
  // characters.
  const std::vector<std::string> two = {" 0- 0- 2", " 0- 1- 1", " 0- 2- 0", " 1- 0- 1", " 1- 1- 0", " 2- 0- 0"};
  EXPECT_EQ(TQorFunc::GetCountPatterns(2), two);
  // For n there are (n+1)*(n+2)/2 patterns: 6 for 2 and 36 for 7.
  EXPECT_EQ(TQorFunc::GetCountPatterns(7).size(), 36u);
  // The counts are those of the characters 3, 1 and 0, in that order; the x adds to none of them.
  EXPECT_EQ(TQorFunc::GetResultPattern("3310x"), " 2- 1- 1");
  EXPECT_EQ(TQorFunc::GetResultPattern("33333333333"), "11- 0- 0");
}

TEST(QorFunc, CountChar) {
  EXPECT_EQ(TQorFunc::CountChar("1231", '1'), 2);
  EXPECT_EQ(TQorFunc::CountCharMasked("1231", '1', "nYYY"), 1);
  // Positions beyond the end of the mask are not selected, so the second 1 is not counted.
  EXPECT_EQ(TQorFunc::CountCharMasked("1231", '1', "Y"), 1);
}

// ------------------------------------------------------------------ TBetValues

// Every code of the vocabulary and some outside it, each with its slot.
std::vector<std::pair<int32_t, int32_t>> CodeSlots() {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const TConditionName& n : TQorFunc::ConditionNames()) out.emplace_back(n.Code, TBetValues::Slot(n.Code));
  // These codes are outside the vocabulary, among them gaps between its code groups and values far
  // off. Slot must accept them, and the value read there has to match the 0 of the plain function.
  for (int32_t code : {-1, 0, 11, 33, 40, 60, 73, 77, 100, 1000, -100000})
    out.emplace_back(code, TBetValues::Slot(code));
  return out;
}

// Counts the bets whose one-pass values differ from GetConditionValue for some code; the
// first few are printed.
int CheckBetValues(TBetValues& values, const std::string& bet, const std::vector<std::pair<int32_t, int32_t>>& slots,
                   int& shown) {
  if (!values.Compute(bet)) {
    // shown belongs to the calling test and counts on over its bets, so a general error prints a
    // few lines and not thousands.
    if (shown++ < 5) ADD_FAILURE() << "not computed: " << bet;
    return 1;
  }
  for (const auto& [code, slot] : slots) {
    const int32_t plain = TQorFunc::GetConditionValue(code, bet);
    if (values.Value(slot) != plain) {
      if (shown++ < 5)
        ADD_FAILURE() << "code " << code << " bet " << bet << ": " << values.Value(slot) << " vs " << plain;
      // Stopping at the first wrong code makes the result a number of bets, not of codes.
      return 1;
    }
  }
  return 0;
}

TEST(BetValues, EqualThePlainValueOfEveryCodeOverTheFiveDigitSpace) {
  const auto slots = CodeSlots();
  // One object serves all the bets, so a value left over from the bet before would show as a
  // difference.
  TBetValues values;
  int wrong = 0, shown = 0;
  char buf[6];
  for (int i = 0; i < 100000; ++i) {
    // The leading zeros are part of the bet: 42 becomes "00042", which with its end mark fills the
    // 6 characters.
    std::snprintf(buf, sizeof buf, "%05d", i);
    wrong += CheckBetValues(values, buf, slots, shown);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(BetValues, EqualThePlainValueOfEveryCodeOnRandomBetsOfEveryLength) {
  const auto slots = CodeSlots();
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> digit(0, 9);
  // The length starts at 1 because Compute refuses an empty bet.
  std::uniform_int_distribution<size_t> length(1, TBetValues::MaxLen);
  TBetValues values;
  int wrong = 0, shown = 0;
  std::string bet;
  for (int i = 0; i < 300000; ++i) {
    // Mostly seven positions, the others of any covered length; some with long equal runs.
    bet.assign(i % 4 == 0 ? length(rng) : 7, '0');
    // Every fifth bet uses only the digits 0 and 1, which makes long equal runs likely.
    const int spread = i % 5 == 0 ? 2 : 10;
    for (char& c : bet) c = static_cast<char>('0' + digit(rng) % spread);
    wrong += CheckBetValues(values, bet, slots, shown);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(BetValues, UnsetValuesAreAllWrittenByCompute) {
  const auto slots = CodeSlots();
  // Storage full of a pattern no value takes: a slot Compute leaves unwritten shows it.
  alignas(TBetValues) unsigned char storage[sizeof(TBetValues)];
  int wrong = 0, shown = 0;
  for (const char* bet : {"1234567", "0000000", "98", "1357913579135791357913579135"}) {
    // The storage is filled anew for each bet, as the slots written for the last one would
    // otherwise hide a gap.
    std::memset(storage, 0x5A, sizeof storage);
    // TUnset picks the constructor that leaves the values as they are; one that cleared them would
    // wipe out the pattern.
    TBetValues* values = new (storage) TBetValues(TBetValues::TUnset{});
    wrong += CheckBetValues(*values, bet, slots, shown);
    // An object placed in raw storage is not destroyed by itself, so this has to be done before
    // the storage is filled again.
    values->~TBetValues();
  }
  EXPECT_EQ(wrong, 0);
}

TEST(BetValues, RefuseBetsThePassDoesNotCoverAndKeepTheirValues) {
  TBetValues values;
  ASSERT_TRUE(values.Compute("1234567"));
  const int32_t sum = TBetValues::Slot(21);
  // Slot 0 is the shared zero slot, so the checks of a kept value below mean something only if
  // code 21 has a slot of its own.
  EXPECT_NE(sum, 0);
  EXPECT_EQ(values.Value(sum), 28);
  const std::string longest(TBetValues::MaxLen, '9');
  // The length 8 in the last entry keeps the zero character as part of the bet; without it the
  // text would end at the seventh digit and be accepted.
  for (const std::string& bet : {std::string(), std::string("12a4567"), std::string(" 123456"), std::string("123456 "),
                                 std::string("12\xff"), longest + "9", std::string("1234567\0", 8)}) {
    EXPECT_FALSE(values.Compute(bet)) << bet;
    // A refused bet leaves the values of the last accepted one, 1+2+...+7 = 28. A caller who
    // ignores the answer of Compute therefore reads the values of another bet.
    EXPECT_EQ(values.Value(sum), 28) << bet;
  }
  // MaxLen itself is still covered; the same bet with one more 9 was refused above.
  ASSERT_TRUE(values.Compute(longest));
  EXPECT_EQ(values.Value(sum), 9 * static_cast<int32_t>(TBetValues::MaxLen));
  EXPECT_EQ(values.Value(sum), TQorFunc::GetConditionValue(21, longest));
}

TEST(BetValues, CodesWithoutAWholeValueShareTheZeroSlot) {
  std::set<int32_t> used;
  for (const TConditionName& n : TQorFunc::ConditionNames()) {
    const int32_t slot = TBetValues::Slot(n.Code);
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, TBetValues::SlotCount);
    if (slot != 0) {
      // Two codes in one slot would overwrite each other's value; only slot 0 may be shared.
      EXPECT_TRUE(used.insert(slot).second) << "slot " << slot << " shared by code " << n.Code;
    }
  }
  for (int32_t code : {47, 48, 49, 50, 68, 69, 72, 111, 501, 502, 551, 552, -1, 0, 77, 1 << 30})
    EXPECT_EQ(TBetValues::Slot(code), 0) << code;
  TBetValues values;
  ASSERT_TRUE(values.Compute("9876543"));
  // Compute must keep slot 0 at zero, because codes without a whole-bet value are answered from
  // it.
  EXPECT_EQ(values.Value(0), 0);
}

}  // namespace
