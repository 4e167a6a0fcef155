// The position kinds: the judgement of a bet, the explanation, the parsing refusals, the range
// proposal, and the index against the plain walk over the lines.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "unt_ChipResult.h"
#include "unt_Filter_Registry.h"
#include "unt_PosFilter.h"
#include "unt_QorResult.h"

namespace {

// One context serves all callers through the returned reference, so a test that changed it would
// change it for the tests after it as well. The random test needs other lengths and therefore
// builds its own.
TQorContext& Ctx7() {
  static TQorContext ctx = [] {
    TQorContext c;
    c.CurLotteryInfo.BaseCodeCount = 7;
    return c;
  }();
  return ctx;
}

// The three kinds built here take the context, which fixes seven positions for them. The remaining
// names go through the registry, so 冷号过滤 and 号码匹配过滤 are judged without a context from this test.
std::unique_ptr<TFilter> Make(const std::string& name) {
  if (name == "定位过滤") return std::make_unique<TFreeFilter>(Ctx7());
  if (name == "交集滤除") return std::make_unique<TIntersectDeleteFilter>(Ctx7());
  if (name == "交集保留") return std::make_unique<TIntersectKeepFilter>(Ctx7());
  return TFilterRegistry::Create(name);
}

// The loop covers what the five names share: the kind carries its registered name, is available,
// and leaves its text alone when Setup fails.
TEST(PosFilter, EachNameCreatesItsKind) {
  for (const char* name : {"定位过滤", "冷号过滤", "号码匹配过滤", "交集滤除", "交集保留"}) {
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, name);
    EXPECT_TRUE(f->Available());
    // No dialog without windows: Setup refuses and keeps the text.
    f->FilterStr = "x";
    EXPECT_FALSE(f->Setup());
    EXPECT_EQ(f->FilterStr, "x");
  }
  // The cast to a reference throws std::bad_cast on a wrong type, so both lines also check that
  // the keeping kind is a TIntersectDeleteFilter that differs in DropMatches. The temporary
  // pointer lives to the end of the full expression, long enough for the member to be read.
  EXPECT_TRUE(dynamic_cast<TIntersectDeleteFilter&>(*TFilterRegistry::Create("交集滤除")).DropMatches);
  EXPECT_FALSE(dynamic_cast<TIntersectDeleteFilter&>(*TFilterRegistry::Create("交集保留")).DropMatches);
}

TEST(PosFilter, JudgesBetsAndExplainsTheSameLines) {
  struct Case {
    const char* Kind;
    const char* Text;
    const char* Bet;
    // GetValue's count of failures. For the position kinds each line counts by itself, duplicates
    // included; an intersection kind gives one 0 or 1 for the whole text.
    int32_t Value;
    // The verdict once the tolerance is applied, 1 for a dropped bet. Both bounds of E| matter:
    // under E|2-2 two failures keep the bet and a single one drops it.
    int32_t Check;
  };
  // For 号码匹配过滤 the bet 0199999 hits two of the four digit positions. Two lies in 2-3, so D| fails
  // the bet and K| keeps it; 0123999 hits four and turns both answers round. For the intersection
  // kinds one fitting line settles the bet: 交集滤除 then reports 1, and 交集保留 reports 1 when no line
  // fits.
  const Case cases[] = {
      {"定位过滤", "12*****;1******", "1234567", 2, 1},
      {"定位过滤", "12*****\r\n1******", "1934567", 1, 1},
      {"定位过滤", "12*****\r\n1******", "2234567", 0, 0},
      {"定位过滤", "E|2-2\r\n12*****\r\n1******", "1234567", 2, 0},
      {"定位过滤", "E|2-2;12*****;1******", "1934567", 1, 1},
      // A short pattern leaves the last positions free; a position beyond the bet fails.
      {"定位过滤", "12", "1234567", 1, 1},
      {"定位过滤", "*******8", "1234567", 0, 0},
      {"定位过滤", "12*****", "12", 1, 1},
      {"定位过滤", "1234567;1234567;7654321;12*****", "1234567", 3, 1},
      {"冷号过滤", "089,17,#,#,#,#,#:0-1", "0134567", 1, 1},
      {"冷号过滤", "089,17,#,#,#,#,#:0-1", "0234567", 0, 0},
      {"冷号过滤", "*,*,#,#,#,#,#:2-2;0,1,2,3,4,5,6:0-0", "0134567", 1, 1},
      {"号码匹配过滤", "D|0,1,2,3,#,#,#:2-3", "0199999", 1, 1},
      {"号码匹配过滤", "D|0,1,2,3,#,#,#:2-3", "0123999", 0, 0},
      {"号码匹配过滤", "K|0,1,2,3,#,#,#:2-3", "0199999", 0, 0},
      {"号码匹配过滤", "K|0,1,2,3,#,#,#:2-3", "0123999", 1, 1},
      {"交集保留", "YYnnnnn:01,23,0,0,0,0,0", "4599999", 1, 1},
      {"交集保留", "YYnnnnn:01,23,0,0,0,0,0", "1399999", 0, 0},
      {"交集滤除", "YYnnnnn:01,23,0,0,0,0,0", "1399999", 1, 1},
      {"交集滤除", "YYYYYYY:1234567\r\nYnnnnnn:1\r\nnnnnnnY:0,0,0,0,0,0,789", "1234567", 1, 1},
      {"交集滤除", "E|1-1\r\nYYYYYYY:1234567\r\nnnnnnnY:7", "1234567", 1, 0},
      {"交集保留", "E|1-1\r\nYYYYYYY:1234567", "1234568", 1, 0},
      {"交集滤除", "S|0-2\r\nnnYnnnn:003", "1234567", 1, 1},
      // A bet of another length or with other characters is walked.
      {"交集滤除", "YYnnnnn:01,23,0,0,0,0,0", "13", 1, 1},
      {"交集滤除", "YYnnnnn:01,23,0,0,0,0,0", "13x", 1, 1},
      {"交集滤除", "YYnnnnn:01,23,0,0,0,0,0", "1x", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Kind) + " " + c.Text + " " + c.Bet);
    std::unique_ptr<TFilter> f = Make(c.Kind);
    f->FilterStr = c.Text;
    ASSERT_TRUE(f->Prepare());
    EXPECT_EQ(f->GetValue(c.Bet), c.Value);
    EXPECT_EQ(f->CheckChip(c.Bet), c.Check);
    TDebugResult r;
    f->Debug(c.Bet, true, r);
    EXPECT_EQ(r.Verdict, c.Check);
    // The item sums are compared only for the other kinds. An intersection kind's value speaks for
    // the whole text, so it need not equal the number of marked lines.
    const bool intersect = std::string(c.Kind).starts_with("交集");
    if (!intersect) {
      EXPECT_EQ(r.FailCount, c.Value);
      int32_t failed = 0;
      for (const TOneDebugResult& item : r.Items) failed += item.Failed;
      EXPECT_EQ(failed, c.Value);
    }
  }
}

// The bet 0134567 has its 0 in "089" and its 1 in "17", while "#" adds nothing: two hits, outside
// 0-1, so the first line fails. On the second line "0" and "*" also give two hits, but 1-2 allows
// them, so that line appears only when all lines are asked for.
TEST(PosFilter, ExplainsWithTheLinesValues) {
  TCoolFilter cool;
  cool.FilterStr = "089,17,#,#,#,#,#:0-1\r\n0,*,#,#,#,#,#:1-2";
  ASSERT_TRUE(cool.Prepare());
  TDebugResult r;
  cool.Debug("0134567", false, r);
  ASSERT_EQ(r.Items.size(), 1u);
  EXPECT_EQ(r.Items[0].Line, "089,17,#,#,#,#,#:0-1");
  EXPECT_EQ(r.Items[0].Value, "2");
  // The result object is used again on purpose: Debug has to replace the earlier items, otherwise
  // three would be counted here instead of two.
  cool.Debug("0134567", true, r);
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[1].Value, "2");
  EXPECT_EQ(r.Items[1].Failed, 0);

  TFreeFilter free(Ctx7());
  free.FilterStr = "12*****\r\n3******";
  ASSERT_TRUE(free.Prepare());
  free.Debug("1234567", true, r);
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[0].Value, "符合");
  EXPECT_EQ(r.Items[1].Value, "不符合");

  // The intersection items keep their marks: a fitting line of 交集保留 is no failure.
  TIntersectKeepFilter keep(Ctx7());
  keep.FilterStr = "YYnnnnn:12\r\nYYnnnnn:34";
  // The bet 1299999 fits the first line and not the second. One fitting line is enough to keep it,
  // so the verdict is 0 although the second item shows "0".
  ASSERT_TRUE(keep.Prepare());
  keep.Debug("1299999", true, r);
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[0].Value, "1");
  EXPECT_EQ(r.Items[1].Value, "0");
  EXPECT_EQ(r.Items[0].Failed + r.Items[1].Failed, 0);
  EXPECT_EQ(r.Verdict, 0);
  // No line fits, so the bet is dropped, yet the short listing stays empty. With this kind the
  // verdict must be read from Verdict and not from the presence of items.
  keep.Debug("5699999", false, r);
  EXPECT_TRUE(r.Items.empty());
  EXPECT_EQ(r.Verdict, 1);
}

// One unusable line refuses the whole text, as in "0,1:0-1;0,1", where the second part has no
// range. A text that holds just a tolerance is accepted by 定位过滤 and refused by 交集滤除, which has
// nothing to intersect with.
TEST(PosFilter, PrepareRefusesUnusableTexts) {
  struct Case {
    const char* Kind;
    const char* Text;
    bool Ok;
  };
  const Case cases[] = {
      {"定位过滤", "", false},
      {"定位过滤", "E|0-1", true},  // no pattern: fails no bet
      {"冷号过滤", "", false},
      {"冷号过滤", "0,1:0-1;0,1", false},
      {"冷号过滤", "0,1:01", false},
      {"冷号过滤", "0,1:a-1", false},
      {"冷号过滤", "0,1:0-1x", false},
      {"冷号过滤", "E|0-0;0,1:0-1", true},
      {"号码匹配过滤", "D|0,1:2", false},
      {"号码匹配过滤", "K|0,1:2-3", true},
      {"交集滤除", "", false},
      {"交集滤除", "E|0-1", false},
      {"交集滤除", "E|0-1\r\nS|0-1", false},
      {"交集保留", "YYnnnnn:12", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Kind) + " " + c.Text);
    std::unique_ptr<TFilter> f = Make(c.Kind);
    f->FilterStr = c.Text;
    EXPECT_EQ(f->Prepare(), c.Ok);
  }
  // With no pattern the failure count is 0, which lies inside 0-1, so the bet is kept.
  TFreeFilter none(Ctx7());
  none.FilterStr = "E|0-1";
  ASSERT_TRUE(none.Prepare());
  EXPECT_EQ(none.CheckChip("1234567"), 0);
}

// On the four draws the first condition hits 2, 1, 1 and 2 positions, which gives 1-2. The second
// hits 2, 1, 0 and 2, which gives 0-2.
TEST(PosFilter, BatchAssistProposesTheRangeAfterTheFirstColon) {
  TBatFltSet set;
  set.DrawList = {"0134567", "0234567", "9999999", "0199999"};
  set.DrawArray.resize(set.DrawList.size());
  // The rate is in hundredths of a percent. 10000 lets the range cover all four draws, with no
  // trimming at either end.
  set.OverlayRate = 10000;
  std::vector<std::string> lines = {"089,17,#,#,#,#,#:0-0;0,1,#,#,#,#,#:5-6"};
  TCoolFilter cool;
  // One element holding two conditions joined by a semicolon comes back as two elements, and the
  // result counts the conditions rewritten.
  EXPECT_EQ(cool.BatchAssist(lines, set), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"089,17,#,#,#,#,#:1-2", "0,1,#,#,#,#,#:0-2"}));
  // The D| mark does not turn the proposal round. The hits are 0, 0, 2 and 0, and the range is
  // their span, 0-2.
  lines = {"D|9,9,#,#,#,#,#:0-0"};
  TShotNumFilter shot;
  EXPECT_EQ(shot.BatchAssist(lines, set), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"D|9,9,#,#,#,#,#:0-2"}));
}

// Random line sets against random bets: the index answers as the walk over the lines.
TEST(PosFilter, IndexAnswersAsTheWalk) {
  // The fixed seed repeats the same sequence on each run, so a failing set of lines can be
  // reproduced.
  std::mt19937 gen(26);
  auto pick = [&](const std::string& from) { return from[gen() % from.size()]; };
  // About one bet in five gets a length of 0 to 9 instead of the lottery's, and about one
  // character in twenty is no digit. Such bets check that GetValue still agrees with the walk away
  // from the regular form.
  auto randomBet = [&](int length) {
    std::string bet;
    const int n = gen() % 5 == 0 ? static_cast<int>(gen() % 10) : length;
    for (int j = 0; j < n; ++j) bet += gen() % 20 == 0 ? pick(",*a") : static_cast<char>('0' + gen() % 10);
    return bet;
  };
  for (int round = 0; round < 300; ++round) {
    TQorContext ctx;
    ctx.CurLotteryInfo.BaseCodeCount = 5 + static_cast<int>(gen() % 5);
    const int length = ctx.CurLotteryInfo.PosCount();
    // Even rounds test the patterns of 定位过滤. Odd rounds alternate between the two intersection
    // kinds by the remainder of four.
    const bool intersect = round % 2 == 1;
    std::vector<std::string> lines;
    const int count = 1 + static_cast<int>(gen() % 40);
    for (int i = 0; i < count; ++i) {
      if (!lines.empty() && gen() % 6 == 0) {
        lines.push_back(lines[gen() % lines.size()]);  // a duplicate
        continue;
      }
      std::string line;
      // The line's length of 3 to 9 is drawn apart from the lottery's position count, so patterns
      // come out shorter and longer than the bet.
      const int n = 3 + static_cast<int>(gen() % 7);
      if (!intersect) {
        // Mostly few digits per pattern, so bets of the small digit range fit often; every third
        // set mostly digits, whose tuples are too many for a plain table.
        const unsigned stars = round % 3 == 0 ? 8 : 3;
        // With 8 a quarter of the positions are "*", with 3 two thirds are.
        for (int j = 0; j < n; ++j) line += gen() % stars < 2 ? '*' : (gen() % 15 ? pick("0123") : pick("x#,"));
      } else {
        for (int j = 0; j < n; ++j) line += gen() % 2 ? 'n' : pick("YYYxN");
        line += ':';
        if (gen() % 2) {
          for (int j = 0; j < n; ++j) line += gen() % 12 ? pick("0123") : pick("#*");
        } else {
          // The number of groups may be one below or one above the mask's length, and a group may
          // be empty, so the index must treat uneven lines as the walk does.
          const int groups = n - 1 + static_cast<int>(gen() % 3);
          for (int j = 0; j < groups; ++j) {
            if (j > 0) line += ',';
            const int digits = static_cast<int>(gen() % 4);
            for (int k = 0; k < digits; ++k) line += gen() % 10 ? pick("0123") : pick("9#");
          }
        }
      }
      lines.push_back(line);
    }
    std::unique_ptr<TSupFilter> f;
    if (!intersect)
      f = std::make_unique<TFreeFilter>(ctx);
    else if (round % 4 == 1)
      f = std::make_unique<TIntersectDeleteFilter>(ctx);
    else
      f = std::make_unique<TIntersectKeepFilter>(ctx);
    f->FilterStr = qor::JoinLines(lines);
    ASSERT_TRUE(f->Prepare());
    for (int b = 0; b < 200; ++b) {
      std::string bet = randomBet(length);
      // Bets from the small digit range, so that many lines fit.
      for (char& c : bet)
        if (IsBetDigit(c) && gen() % 2) c = static_cast<char>('0' + gen() % 4);
      // Now and then a bet taking a line's digits, so that lines with many digits fit too.
      if (gen() % 4 == 0) {
        // The digits come from the lines the filter holds after Prepare, the same ones the walk
        // below reads.
        const std::string& l = f->Lines[gen() % f->Lines.size()];
        // The mask before the colon holds no digits to copy. Each generated intersection line has
        // a colon, so the search succeeds.
        const size_t from = intersect ? l.find(':') + 1 : 0;
        for (size_t j = 0; j < bet.size() && from + j < l.size(); ++j)
          if (IsBetDigit(l[from + j])) bet[j] = l[from + j];
      }
      int32_t walk = 0;
      if (!intersect) {
        for (const std::string& l : f->Lines) walk += TChipResult::IsMatch(l, bet) ? 1 : 0;
      } else {
        // The lines are joined by "or": several fitting lines still give one match, unlike the sum
        // taken for 定位过滤.
        bool matched = false;
        for (const std::string& l : f->Lines) {
          const std::string t = qor::Trim(l);
          const size_t colon = t.find(':');
          matched = matched || TQorResult::MatchesPattern(t.substr(0, colon), bet, t.substr(colon + 1));
        }
        // The bet fails if a match was found and matches are dropped, or if none was found and
        // matches are kept. Comparing the two flags covers both kinds.
        walk = matched == static_cast<TIntersectDeleteFilter&>(*f).DropMatches ? 1 : 0;
      }
      ASSERT_EQ(f->GetValue(bet), walk) << "lines:\n" << f->FilterStr << "bet " << bet;
    }
  }
}

}  // namespace
