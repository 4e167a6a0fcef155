// The draw-history kinds 开奖记录过滤 and 冷温热号过滤: reading the texts, the judgement against
// the draws, the explanation, and the 开奖记录 table against the plain walk.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "draw_test_history.h"
#include "lottery_db_fixture.h"
#include "unt_Filter_Factory.h"
#include "unt_Filter_Registry.h"
#include "unt_KjRecFilter.h"

namespace {

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> Record = {"1234567", "0000000", "1234560", "1234567"};
// Position 1 holds "1" in 5 of 40 draws (12.5 %), "0" in the others.
const std::vector<std::string> Warm40 = Concat(Repeat("1000000", 5), Repeat("0000000", 35));
// "1" in 13 of 200 (6.5 %).
const std::vector<std::string> Cold200 = Concat(Repeat("1000000", 13), Repeat("0000000", 187));
// "1" once in 8 draws: 12.5 % of the 8, 5 % of a window of 20.
const std::vector<std::string> Eight = Concat(Repeat("1000000", 1), Repeat("0000000", 7));

struct TDrawCase {
  std::string Kind;
  std::string Text;
  std::vector<std::string> Draws;
  std::string Bet;
  bool Prepared;
  int32_t Value;
  bool NoDrawBefore = false;  // the current issue is the first stored one
};

TEST(DrawKinds, JudgeBetsAgainstTheStoredDraws) {
  const std::vector<TDrawCase> cases = {
      // A stored draw fails once, however often it was drawn; others pass.
      {"开奖记录过滤", "D0", Record, "1234567", true, 1},
      {"开奖记录过滤", "D0", Record, "7654321", true, 0},
      {"开奖记录过滤", "E|0-5\r\nD0", Record, "1234567", true, 2},
      {"开奖记录过滤", "E|0-0", Record, "1234567", true, 0},
      {"开奖记录过滤", "D8;D9;", Record, "1234567", true, 0},
      // "*" equals the draw's digit.
      {"开奖记录过滤", "D0", Record, "12345*7", true, 1},
      {"开奖记录过滤", "E|0-9\r\nD1", Record, "12345*7", true, 1},  // only 1234560
      {"开奖记录过滤", "E|0-9\r\nD1", Record, "1234568", true, 3},
      {"开奖记录过滤", "E|0-0\r\nD0;D1;", Record, "1234568", true, 1},
      {"开奖记录过滤", "E|0-0\r\nD0\r\nD1", Record, "1234568", true, 1},
      {"开奖记录过滤", "E|0-9\r\nD0;D1;", Record, "1234568", true, 3},
      {"开奖记录过滤", "E|0-9\r\nD0\r\nD1", Record, "1234568", true, 3},
      {"开奖记录过滤", "D0;Dx;", Record, "1234567", false, 0},
      {"开奖记录过滤", "D", Record, "1234567", false, 0},
      {"开奖记录过滤", "", Record, "1234567", false, 0},
      // Warm is 7 to 12 percent: 12.5 rounds to 12; cold is up to 6: 6.5 rounds to 6.
      {"冷温热号过滤", "LWR:40\r\nWH:1-1", Warm40, "1000000", true, 0},
      {"冷温热号过滤", "LWR:40\r\nWH:1-1", Warm40, "0000000", true, 1},
      {"冷温热号过滤", "LWR:40;RH:7-7;", Warm40, "1000000", true, 1},
      // More items than one pass over the bet counts at once.
      {"冷温热号过滤", "LWR:40;RH:7-7;WH:1-1;LH:0-0;RH:0-7;WH:0-0;LH:1-7;", Warm40, "1000000", true, 3},
      {"冷温热号过滤", "LWR:40;RH:7-7;WH:1-1;LH:0-0;RH:0-7;WH:0-0;LH:1-7;", Warm40, "2000000", true, 3},
      {"冷温热号过滤", "LWR:200\r\nLH:1-1", Cold200, "1000000", true, 0},
      {"冷温热号过滤", "LWR:200\r\nwh:0-0", Cold200, "1000000", true, 0},
      {"冷温热号过滤", "LWR:200;LH:1-1;", Cold200, "1000000", true, 0},
      // A window beyond the stored draws takes all of them.
      {"冷温热号过滤", "LWR:20\r\nWH:1-1", Eight, "1000000", true, 0},
      {"冷温热号过滤", "LWR:20\r\nLH:1-1", Eight, "1000000", true, 1},
      // Nothing before the current issue: every count is 0.
      {"冷温热号过滤", "LWR:20\r\nRH:1-4\r\nWH:0-3\r\nLH:1-3", Eight, "1000000", true, 2, true},
      {"冷温热号过滤", "E|0-1\r\nLWR:20\r\nRH:1-1a", Eight, "1000000", false, 0},
      {"冷温热号过滤", "LWR:20\r\nXH:1-1", Eight, "1000000", false, 0},
      {"冷温热号过滤", "LWR:20\r\n:1-1", Eight, "1000000", false, 0},
      {"冷温热号过滤", "LWR:20\r\nRH:1", Eight, "1000000", false, 0},
      {"冷温热号过滤", "LWR:x\r\nRH:1-4", Eight, "1000000", false, 0},
      {"冷温热号过滤", "E|0-1", Eight, "1000000", false, 0},
  };
  for (const TDrawCase& c : cases) {
    SCOPED_TRACE(c.Kind + " " + c.Text + " on " + c.Bet);
    TDrawTestHistory h;
    h.SetDraws(c.Draws);
    if (c.NoDrawBefore) h.Ctx.CurIssue = TDrawTestHistory::Issue(0);
    std::unique_ptr<TDrawKindBase> f;
    if (c.Kind == "开奖记录过滤")
      f = std::make_unique<TKjRecFilter>(h.Ctx, &h.Draws);
    else
      f = std::make_unique<THotCodeFilter>(h.Ctx, &h.Draws);
    f->FilterStr = c.Text;
    ASSERT_EQ(f->Reset(), c.Prepared);
    if (c.Prepared) {
      EXPECT_EQ(f->GetValue(c.Bet), c.Value);
    }
  }
}

TEST(DrawKinds, RegisterUnderTheirNamesAndNeedADrawSource) {
  for (const char* name : {"开奖记录过滤", "冷温热号过滤"}) {
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, name);
    EXPECT_NE(dynamic_cast<TDrawKindBase*>(f.get()), nullptr);
    // No data module in the tests: nothing to judge against.
    f->FilterStr = "LWR:20\r\nRH:1-4";
    EXPECT_FALSE(f->Prepare());
    f->FilterStr = "D0";
    EXPECT_FALSE(f->Setup()) << "no dialog without windows";
    EXPECT_EQ(f->FilterStr, "D0");
  }
}

TEST(KjRecFilter, PrepareStartsFromAnEmptyDiffSetAndHoldsTheDraws) {
  TDrawTestHistory h;
  h.SetDraws(Record);
  TKjRecFilter f(h.Ctx, &h.Draws);
  f.FilterStr = "E|0-0\r\nD0;D2;D9;";
  ASSERT_TRUE(f.Prepare());
  EXPECT_EQ(f.DiffSet, 0b101);
  EXPECT_EQ(f.Lines, Record);
  EXPECT_TRUE(f.HasTable());
  f.FilterStr = "D1";
  ASSERT_TRUE(f.Prepare());
  EXPECT_EQ(f.DiffSet, 0b10) << "an older text's items stay behind";
  EXPECT_EQ(f.GetValue("1234567"), 1);
  // A draw of another shape keeps the walk, with the same answers.
  h.Draws.AddDraw(1, "2024005", "12345");
  h.Ctx.CurIssue = "2024006";
  ASSERT_TRUE(f.Prepare());
  EXPECT_FALSE(f.HasTable());
  EXPECT_EQ(f.GetValue("1234568"), 1);
  EXPECT_EQ(f.GetValue("7777777"), 0);
}

TEST(KjRecFilter, ExplainsEveryDrawOrOnlyThoseAtAChosenDistance) {
  TDrawTestHistory h;
  h.SetDraws(Record);
  TKjRecFilter f(h.Ctx, &h.Draws);
  f.FilterStr = "D1";
  ASSERT_TRUE(f.Prepare());
  TDebugResult all;
  f.DoDebug("1234568", true, all);
  ASSERT_EQ(all.Items.size(), 4u);
  const std::vector<std::string> values = {"1", "7", "1", "1"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(all.Items[i].Line, Record[i]);
    EXPECT_EQ(all.Items[i].Value, values[i]);
    EXPECT_EQ(all.Items[i].Failed, values[i] == "1" ? 1 : 0);
  }
  EXPECT_EQ(all.FailCount, 3);
  TDebugResult failing;
  f.DoDebug("1234568", false, failing);
  ASSERT_EQ(failing.Items.size(), 3u);
  EXPECT_EQ(failing.Items[1].Line, "1234560");
  EXPECT_EQ(failing.FailCount, 3);
}

TEST(HotCodeFilter, ItemsHoldTheClassDigitsPerPositionAndExplainTheirCounts) {
  TDrawTestHistory h;
  h.SetDraws(Warm40);
  THotCodeFilter f(h.Ctx, &h.Draws);
  f.FilterStr = "LWR:40\r\nRH:7-7\r\nWH:1-3";
  ASSERT_TRUE(f.Prepare());
  EXPECT_EQ(f.Window, 40);
  ASSERT_EQ(f.Items.size(), 2u);
  EXPECT_EQ(f.Items[0].Groups, "0,0,0,0,0,0,0");
  EXPECT_EQ(f.Items[1].Groups, "1,#,#,#,#,#,#");
  EXPECT_EQ(f.Lines, (std::vector<std::string>{"RH:7-7", "WH:1-3"}));
  TDebugResult r;
  f.DoDebug("1000000", true, r);
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[0].Line, "RH:7-7");
  EXPECT_EQ(r.Items[0].Value, "6");
  EXPECT_EQ(r.Items[0].Failed, 1);
  EXPECT_EQ(r.Items[1].Value, "1");
  EXPECT_EQ(r.Items[1].Failed, 0);
  TDebugResult failing;
  f.DoDebug("1000000", false, failing);
  EXPECT_EQ(failing.Items.size(), 1u);
  EXPECT_EQ(failing.FailCount, 1);
  // "*" in the bet is no digit of any class; a shorter bet counts its own positions.
  EXPECT_EQ(f.GetValue("*000000"), 2);
  EXPECT_EQ(f.GetValue("1"), 1);
}

// The table answers what the early-stopping walk answers, for every tolerance, however it was
// built: by the draws' neighbours, by the transform of their histogram, or as Prepare chooses.
TEST(KjRecFilter, TheTableAnswersAsTheWalk) {
  using TBuild = TKjRecFilter::TTableBuild;
  std::mt19937 gen(27);
  auto digits = [&](size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + gen() % 10);
    return s;
  };
  const struct {
    TBuild Build;
    size_t Len;
    int Draws;
    int MaxK;  // the items are drawn from D0 to D<MaxK>
  } rounds[] = {
      {TBuild::Neighbours, 7, 60, 4}, {TBuild::Neighbours, 7, 60, 3},   {TBuild::Transform, 7, 60, 7},
      {TBuild::Transform, 7, 300, 7}, {TBuild::Auto, 7, 300, 5},        {TBuild::Neighbours, 5, 60, 7},
      {TBuild::Transform, 5, 60, 7},  {TBuild::Neighbours, 4, 3000, 7}, {TBuild::Transform, 4, 3000, 7},
      {TBuild::Transform, 3, 40, 7},  {TBuild::Neighbours, 1, 20, 7},   {TBuild::Transform, 1, 20, 7},
  };
  for (const auto& r : rounds) {
    TDrawTestHistory h;
    std::vector<std::string> draws;
    for (int i = 0; i < r.Draws; ++i) draws.push_back(digits(r.Len));
    for (int i = 0; i < r.Draws / 6; ++i) draws.push_back(draws[gen() % draws.size()]);  // duplicates
    h.SetDraws(draws);
    TKjRecFilter f(h.Ctx, &h.Draws);
    f.Build = r.Build;
    std::string text;
    for (int k = 0; k <= r.MaxK; ++k)
      if (gen() % 2) text += "D" + std::to_string(k) + ";";
    if (text.empty()) text = "D" + std::to_string(r.MaxK) + ";";
    f.FilterStr = text;
    SCOPED_TRACE(std::to_string(static_cast<int>(r.Build)) + " len " + std::to_string(r.Len) + " " +
                 std::to_string(r.Draws) + " draws " + text);
    ASSERT_TRUE(f.Prepare());
    ASSERT_TRUE(f.HasTable());
    // Every bet of a short lottery; else bets near a draw as often as not, so counts above the
    // tolerances come up.
    std::vector<std::string> bets;
    if (r.Len <= 4) {
      for (int b = 0, n = r.Len == 1 ? 10 : r.Len == 3 ? 1000 : 10000; b < n; ++b) {
        std::string bet = std::to_string(b);
        bets.push_back(std::string(r.Len - bet.size(), '0') + bet);
      }
    } else {
      for (int b = 0; b < 300; ++b) {
        std::string bet = b % 2 ? digits(r.Len) : draws[gen() % draws.size()];
        if (b % 4 == 0) bet[gen() % r.Len] = static_cast<char>('0' + gen() % 10);
        bets.push_back(bet);
      }
    }
    int differing = 0;
    for (const std::string& bet : bets) {
      f.ErrOn = false;
      f.ErrMax = 0;
      differing += f.GetValue(bet) != f.WalkCount(bet);
      f.ErrOn = true;
      f.ErrMin = 0;
      f.ErrMax = 2;
      differing += f.GetValue(bet) != f.WalkCount(bet);
      const int32_t open = f.CountValue(bet, 1, "");
      EXPECT_EQ(f.ErrMax, INT_MAX);
      differing += open != f.WalkCount(bet);
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace

namespace {

// The five kinds of the draw history and the condition values in one plan, with the
// program's own data module over a fresh database.
class DrawKindsPlanTest : public LotteryDbTest {};

TEST_F(DrawKindsPlanTest, APlanOfTheFiveKeepsAndDropsAsEachKindSays) {
  for (int i = 0; i < 8; ++i) AddIssue(TDrawTestHistory::Issue(static_cast<size_t>(i)), i == 0 ? "1000000" : "0000000");
  AddIssue("2024009", "1234567");
  QorCtx().CurIssue = "2024010";
  const std::vector<std::pair<std::string, std::string>> plan = {
      {"开奖记录过滤", "D0;"},                  // no stored draw
      {"冷温热号过滤", "LWR:20\r\nLH:0-5"},     // at most 5 cold digits
      {"振幅过滤", "K|YYYYYYY:号码和值:0-30"},  // latest sum 28
      {"奇偶过滤", "D|号码和值:1"},             // no odd sum
      {"单值排除过滤", "YnYnnnn:奇号个数:2"},   // not both odd at 1 and 3
  };
  TFilterFactory set;
  for (const auto& [name, text] : plan) {
    TFilter* f = set.Add(TFilterRegistry::Create(name));
    ASSERT_NE(f, nullptr) << name;
    f->FilterStr = text;
  }
  set.SetTotalErr(false, 0, 0);
  ASSERT_TRUE(set.PrepareAll()) << set.ErrorText();
  const std::vector<std::pair<std::string, bool>> bets = {
      {"0000002", false},  // kept by all five: one cold digit, swing 26, even sum
      {"1234567", true},   // a stored draw
      {"0000000", true},   // a stored draw as well
      {"8888888", true},   // sum 56: swings 28
      {"0000001", true},   // odd sum
      {"1010002", true},   // odd at 1 and 3
      {"2345678", true},   // cold digits at every position
  };
  for (const auto& [bet, dropped] : bets) EXPECT_EQ(set.Execute(bet), dropped) << bet;
}

}  // namespace
