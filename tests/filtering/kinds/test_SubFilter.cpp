// 特征串过滤, 差值组合过滤 and 和尾组合: the lines on their bets, the one-walk counts and the
// flat judging against the plain rules, and the range proposal of 特征串过滤.
#include "../filter_test_kinds.h"
#include "pattern_kinds_test.h"
#include "unt_QorFunc.h"
#include "unt_SubFilter.h"

namespace {

using namespace pattern_test;

// Occurrences of a repeated digit do not overlap: "1111" holds "11" twice, not three times. K|
// fails a bet whose count is outside the range and D| one whose count is inside, so "1212000"
// passes D|12:1-1 with its two occurrences. Failures add up over the lines: 1234567 holds one 7
// and one 1, and thus breaks both lines that demand none.
TEST(CharacterFilter, CountsTheStringInTheBet) {
  const char* k = "特征串过滤";
  RunKindCases({}, {
                       {"three 1s hold 11 once", k, "K|11:1-1", "1112345", 0},
                       {"four 1s hold it twice", k, "K|11:2-2", "1111234", 0},
                       {"so 1-7 holds on both", k, "K|11:1-7;K|11:1-7", "1112345", 0},
                       {"a digit string counts digits", k, "K|7:0-0", "1234567", 1},
                       {"no 7 is kept", k, "K|7:0-0", "1234560", 0},
                       {"drop inside the range", k, "D|12:1-1", "1200000", 1},
                       {"two occurrences are outside", k, "D|12:1-1", "1212000", 0},
                       {"longer strings", k, "K|123:1-1", "1231230", 1},
                       {"CR LF", k, "K|7:0-0\r\nK|1:0-0", "1234567", 2},
                       {"bound not a number", k, "K|1:a-2", nullptr, 0},
                       {"no range", k, "K|1:", nullptr, 0},
                       {"empty text", k, "", nullptr, 0},
                   });
}

TEST(CharacterFilter, OneWalkCountsEqualCountFeatureString) {
  // All ten single digits and all hundred pairs, 110 strings in all, are compared for each bet.
  std::vector<std::string> strings;
  for (char a = '0'; a <= '9'; ++a) {
    strings.emplace_back(1, a);
    for (char b = '0'; b <= '9'; ++b) strings.push_back(std::string{a, b});
  }
  std::mt19937 rng(3);
  for (int i = 0; i < 3000; ++i) {
    // Few digits, so that runs and repeats are common; now and then a byte that is no digit.
    std::string bet = RandomOf(rng, i % 7 ? "0112" : "01#1", 1, 12);
    // The array is left uninitialised, so CountShortFeatures has to write the slots of absent
    // strings too, not just raise those it meets.
    int32_t counts[TCharacterFilter::FeatureSlots];
    TCharacterFilter::CountShortFeatures(bet, counts);
    for (const std::string& s : strings)
      ASSERT_EQ(counts[TCharacterFilter::FeatureSlot(s)], TQorFunc::CountFeatureString(bet, s)) << bet << " " << s;
  }
  // Just one or two digits have a slot. The -1 for other strings must be tested before it is used
  // as an index.
  EXPECT_EQ(TCharacterFilter::FeatureSlot("123"), -1);
  EXPECT_EQ(TCharacterFilter::FeatureSlot("1a"), -1);
  TCharacterFilter f;
  // Features of one to three digits mix strings that have a slot with strings that have none. The
  // bounds are drawn separately, so a reversed range such as 1-0 comes up as well.
  ExpectFlatEqualsPlain(f, [](std::mt19937& r) {
    return std::string(r() % 2 ? "K|" : "D|") + RandomOf(r, "0123456789", 1, 3) + ":" + std::to_string(r() % 2) + "-" +
           std::to_string(r() % 3);
  });
}

// The digit 1 occurs 1, 2 and 4 times in the three draws, giving 1-4. The string "11" occurs 0, 1
// and 2 times, giving 0-2.
TEST(CharacterFilter, BatchAssistRewritesTheRangeAfterTheFirstColon) {
  TCharacterFilter f;
  std::vector<std::string> lines = {"K|1:0-7", "D|11:0-7"};
  EXPECT_EQ(f.RunBatchAssist(lines, BatchDrawSet({"1234567", "1100000", "1111000"})), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"K|1:1-4", "D|11:0-2"}));
}

// A difference is the earlier marked digit minus the later one, sign included: 2 and 5 give -3,
// which SUB=3 does not cover. For 和尾组合 only the last digit of the marked sum counts, so 0, 10 and
// 20 all satisfy SE=0. In SE=0369 each character is a tail of its own, and 1+2+0=3 is among them.
TEST(SubFilter, JudgesDifferencesAndSumTails) {
  const char* d = "差值组合过滤";
  const char* s = "和尾组合";
  RunKindCases({}, {
                       {"equal first digits dropped", d, "D|YYnnnnn:SUB=0", "1134567", 1},
                       {"others not", d, "D|YYnnnnn:SUB=0", "1234567", 0},
                       {"keep only them", d, "K|YYnnnnn:SUB=0", "1234567", 1},
                       {"kept", d, "K|YYnnnnn:SUB=0", "1134567", 0},
                       {"2 - 5 is not 3", d, "K|YYnnnnn:SUB=3", "2500000", 1},
                       {"but -3", d, "K|YYnnnnn:SUB=-3", "2500000", 0},
                       {"any pair of the mask", d, "K|YnnnnnY:SUB=-6,9", "1234567", 0},
                       {"without = the rest is the list", d, "K|YYnnnnn:0", "1134567", 1},
                       {"sum 0", s, "K|YYYnnnn:SE=0", "0000000", 0},
                       {"sum 10", s, "K|YYYnnnn:SE=0", "1900000", 0},
                       {"sum 20", s, "K|YYYnnnn:SE=0", "9920000", 0},
                       {"sum 3", s, "K|YYYnnnn:SE=0", "1200000", 1},
                       {"tails written together", s, "D|YYYnnnn:SE=0369", "1200000", 1},
                       {"semicolons", s, "K|YYYnnnn:SE=0;K|nnnnYYY:SE=5", "0000005", 0},
                       {"CR LF", d, "K|YYnnnnn:SUB=0\r\nK|nnnnnYY:SUB=-1", "1234567", 1},
                       {"semicolons", d, "K|YYnnnnn:SUB=0;K|nnnnnYY:SUB=-1", "1234567", 1},
                       {"CR LF", s, "K|YYYnnnn:SE=0\r\nK|nnnnYYY:SE=5", "0000005", 0},
                       {"empty text", s, "", nullptr, 0},
                   });
}

TEST(SubFilter, FlatJudgingEqualsThePlainRules) {
  auto list = [](std::mt19937& r) {
    // Besides plain numbers the list offers spellings such as "03", "-0" and " 2", a value of two
    // digits and one entry that is no number. The flat form has to read each of them just as the
    // plain rule does.
    const char* entries[] = {"0", "1", "-1", "3", "-3", "9", "-9", "03", "-0", "10", " 2", "x"};
    std::string s;
    // One to four entries are drawn, and repeats are possible.
    for (int i = 0, n = 1 + static_cast<int>(r() % 4); i < n; ++i) {
      if (i) s += ',';
      s += entries[r() % 12];
    }
    return s;
  };
  TSubFilter sub;
  ExpectFlatEqualsPlain(sub, [&](std::mt19937& r) {
    // About half the mask characters are "Y", and a mask can have a single position. Masks with
    // fewer than two marked positions, which form no pair, therefore turn up too.
    return Cat({r() % 2 ? "K|" : "D|", RandomOf(r, "YYnN", 1, 9), ":SUB=", list(r)});
  });
  TSumEndFilter sumEnd;
  ExpectFlatEqualsPlain(sumEnd, [](std::mt19937& r) {
    // The list of tails may be empty, since its length starts at 0.
    return Cat({r() % 2 ? "K|" : "D|", RandomOf(r, "YYnN", 1, 9), ":SE=", RandomOf(r, "0123456789", 0, 4)});
  });
}

}  // namespace
