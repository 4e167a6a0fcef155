// 遗传号码过滤 and 分组特征过滤: the lines on their bets, the flat judging against the plain
// rules, and the range proposal of 遗传号码过滤.
#include "../filter_test_kinds.h"
#include "pattern_kinds_test.h"
#include "unt_InheritFilter.h"

namespace {

using namespace pattern_test;

// Rows are counted back from the empty last issue: G1 is 1234567, G2 is 7654321, and G3 has no
// draw, which makes such a line unusable.
const TDraws InheritDraws = {{"2024001", "7654321"}, {"2024002", "1234567"}, {"2024003", ""}};
const TDraws Ones = {{"2024001", "1111111"}, {"2024002", ""}};

TEST(InheritFilter, JudgesTheCountAgainstTheDrawRowsBack) {
  const char* k = "遗传号码过滤";
  // TW counts equal digits in the same place, JO equal parity, SZ bet digits that occur anywhere
  // in the draw; DX and unknown pairs compare size, so 0000999 agrees with 1234567 in all seven
  // places. Failing lines add up even without an E line, unlike in 历史排除过滤: 1234567 breaks both the
  // K and the D line and gives 2.
  RunKindCases(InheritDraws, {
                                 {"two in place", k, "K|YYYYYYY:G1TW:1-3", "1299999", 0},
                                 {"seven in place", k, "K|YYYYYYY:G1TW:1-3", "1234567", 1},
                                 {"none in place", k, "K|YYYYYYY:G1TW:1-3", "9999999", 1},
                                 {"drop line", k, "D|YYYYYYY:G1TW:1-3", "1299999", 1},
                                 {"masked positions only", k, "K|YYnnnnn:G1TW:2-2", "1299999", 0},
                                 {"two rows back", k, "K|YYYYYYY:G2TW:7-7", "7654321", 0},
                                 {"same parity", k, "K|YYYYYYY:G1JO:7-7", "3412589", 0},
                                 {"DX is the size class", k, "K|YYYYYYY:G1DX:7-7", "0000999", 0},
                                 {"any other pair too", k, "K|YYYYYYY:G1QQ:7-7", "0000999", 0},
                                 {"but not in place", k, "K|YYYYYYY:G1TW:7-7", "0000999", 1},
                                 {"digits of the draw anywhere", k, "K|YYYYYYY:G1SZ:7-7", "7777111", 0},
                                 {"semicolons", k, "K|YYYYYYY:G1TW:1-3;D|YYYYYYY:G1TW:7-7", "1234567", 2},
                                 {"CR LF", k, "K|YYYYYYY:G1TW:1-3\r\nD|YYYYYYY:G1TW:7-7", "1234567", 2},
                                 {"own tolerance on top", k, "E|0-1;K|YYYYYYY:G1TW:1-3", "9999999", 1},
                                 {"too few stored draws", k, "K|YYYYYYY:G3TW:0-7", nullptr, 0},
                                 {"field not four characters", k, "K|YYYYYYY:G1TWX:0-7", nullptr, 0},
                                 {"bound not a number", k, "K|YYYYYYY:G1TW:a-7", nullptr, 0},
                                 {"no mask", k, "K|G1TW:0-7", nullptr, 0},
                                 {"empty text", k, "", nullptr, 0},
                             });
  // SZ counts a bet digit once per position, however often the draw holds it.
  RunKindCases(Ones, {
                         {"SZ once", "遗传号码过滤", "K|YYYYYYY:G1SZ:1-1", "1234567", 0},
                         {"SZ once, drop", "遗传号码过滤", "D|YYYYYYY:G1SZ:1-1", "1234567", 1},
                     });
}

TEST(InheritFilter, FlatCountsEqualTheKindFunctions) {
  // Three draws have numbers, so G1 to G3 all find one, and the star in 8*64200 tests a draw
  // character that is no digit.
  TKindBench bench({{"2024001", "0918273"}, {"2024002", "5550123"}, {"2024003", "8*64200"}, {"2024004", ""}});
  TInheritCodeFilter f(bench.Ctx, &bench.Draws);
  const char* kinds[] = {"TW", "SZ", "JO", "DX", "QQ"};
  // Masks run from one to nine characters, past the end of a bet. The lower bound is 0 to 3 and
  // the upper 2 to 7, so the empty range 3-2 can turn up as well.
  ExpectFlatEqualsPlain(f, [&](std::mt19937& rng) {
    return std::string(rng() % 2 ? "K|" : "D|") + RandomOf(rng, "YYn", 1, 9) + ":G" + std::to_string(1 + rng() % 3) +
           kinds[rng() % 5] + ":" + std::to_string(rng() % 4) + "-" + std::to_string(2 + rng() % 6);
  });
}

TEST(InheritFilter, BatchAssistValuesEveryDrawAgainstTheDrawBeforeIssueMin) {
  TKindBench bench({{"2024001", "1234567"}, {"2024002", "1200000"}, {"2024003", "1230000"}, {"2024004", "9999999"}});
  TInheritCodeFilter f(bench.Ctx, &bench.Draws);
  TBatFltSet set = BatchDrawSet({"1200000", "1230000", "9999999"});
  // The row is counted back once from here, so all three draws are measured against 1234567 of
  // issue 2024001. They share 2, 3 and 0 places with it, which narrows 0-7 to 0-3. Measured
  // against its own predecessor, 1230000 would share six places with 1200000 and the range would
  // end at 6.
  set.IssueMin = "2024002";
  set.IssueMax = "2024004";
  std::vector<std::string> lines = {"K|YYYYYYY:G1TW:0-7"};
  EXPECT_EQ(f.RunBatchAssist(lines, set), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:G1TW:0-3"}));
}

TEST(FzCharactFilter, MatchesTheBetAgainstTheGroupPattern) {
  const char* k = "分组特征过滤";
  // The three lists after the name are the groups A, B and C. With 012,3456,789 the bet 0912345
  // fits AC, while 5012345 starts with a digit of B. Past the seventh digit a group letter has
  // nothing to match and fails, but X still passes.
  RunKindCases({}, {
                       {"0 in A, 9 in C", k, "K|大中小|012,3456,789|AC*****", "0912345", 0},
                       {"5 is no A", k, "K|大中小|012,3456,789|AC*****", "5012345", 1},
                       {"drop of all stars", k, "D|012路|0369,147,258|*******", "1234567", 1},
                       {"keep of all stars", k, "K|012路|0369,147,258|*******", "1234567", 0},
                       {"X matches any digit", k, "K|012路|0369,147,258|AX*****", "3512345", 0},
                       {"group letter past the bet", k, "K|g|0,1,2|*******A", "1234567", 1},
                       {"other letter past the bet", k, "K|g|0,1,2|*******X", "1234567", 0},
                       {"no separators: empty groups", k, "K|AB", "1234567", 1},
                       {"semicolons", k, "K|g|0,1,2|A;D|g|0,1,2|B", "0134567", 0},
                       {"CR LF", k, "K|g|0,1,2|A\r\nK|g|0,1,2|B", "0034567", 1},
                       {"empty text", k, "", nullptr, 0},
                   });
}

TEST(FzCharactFilter, FlatMatchEqualsThePlainRule) {
  TFzCharactFilter f;
  // Each group gets up to five digits, so groups can be empty or share digits, and patterns of up
  // to ten characters run past the bet; the flat form has to agree in these cases too.
  ExpectFlatEqualsPlain(f, [](std::mt19937& rng) {
    return std::string(rng() % 2 ? "K|" : "D|") + "g|" + RandomOf(rng, "0123456789", 0, 5) + "," +
           RandomOf(rng, "0123456789", 0, 5) + "," + RandomOf(rng, "0123456789", 0, 5) + "|" +
           RandomOf(rng, "ABC**X", 0, 10);
  });
}

}  // namespace
