// What the pattern kinds' tests share: a filter of a kind over given draws, the table row that
// prepares a text and judges a bet, and the check that the flat judging equals the plain rules.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unt_CodeEigenFilter.h"
#include "unt_DrawSource.h"
#include "unt_Filter_Registry.h"
#include "unt_InheritFilter.h"

namespace pattern_test {

using TDraws = std::vector<std::pair<std::string, std::string>>;  // issue, result ("" undrawn)

struct TKindCase {
  const char* What;
  const char* Kind;
  std::string Text;
  const char* Bet;  // nullptr: Prepare must fail
  int32_t Value;    // GetValue
};

// Lottery 1 (seven positions) with the draws; the current issue is the last one given.
class TKindBench {
 public:
  explicit TKindBench(const TDraws& draws) {
    Ctx.CurLotteryInfo.LotteryID = 1;
    Ctx.CurLotteryInfo.BaseCodeCount = 7;
    for (const auto& [issue, result] : draws) {
      Draws.AddDraw(1, issue, result);
      Ctx.CurIssue = issue;
    }
  }
  // The kinds that read draws get this bench's; the others come from the registry.
  std::unique_ptr<TFilter> Make(const std::string& kind) {
    if (kind == "遗传号码过滤") return std::make_unique<TInheritCodeFilter>(Ctx, &Draws);
    if (kind == "历史排除过滤") return std::make_unique<THisItemFilter>(Ctx, &Draws);
    return TFilterRegistry::Create(kind);
  }
  TQorContext Ctx;
  TMemDrawSource Draws;
};

inline void RunKindCases(const TDraws& draws, const std::vector<TKindCase>& cases) {
  TKindBench bench(draws);
  for (const TKindCase& c : cases) {
    SCOPED_TRACE(std::string(c.What) + ": " + c.Text);
    std::unique_ptr<TFilter> f = bench.Make(c.Kind);
    ASSERT_NE(f, nullptr);
    f->FilterStr = c.Text;
    if (!c.Bet) {
      EXPECT_FALSE(f->Prepare());
      continue;
    }
    ASSERT_TRUE(f->Prepare());
    EXPECT_EQ(f->GetValue(c.Bet), c.Value) << c.Bet;
  }
}

// Random digit bets of 5 to 9 positions (the lines are written for 7).
inline std::string RandomBet(std::mt19937& rng) {
  std::string bet(5 + rng() % 5, '0');
  for (char& ch : bet) ch = static_cast<char>('0' + rng() % 10);
  return bet;
}

// The parts written one after another (GCC 12 warns wrongly on chains of string +).
inline std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}

inline std::string RandomOf(std::mt19937& rng, const std::string& alphabet, size_t minLen, size_t maxLen) {
  std::string s(minLen + rng() % (maxLen - minLen + 1), ' ');
  for (char& ch : s) ch = alphabet[rng() % alphabet.size()];
  return s;
}

// For texts of random lines (makeLine) and random bets: GetValue, judged on the flat form,
// equals the violated lines that DoDebug counts with the plain rule.
template <class TMakeLine>
void ExpectFlatEqualsPlain(TFilter& f, TMakeLine makeLine, unsigned seed = 7) {
  std::mt19937 rng(seed);
  for (int text = 0; text < 200; ++text) {
    f.FilterStr.clear();
    for (int line = 0; line < 5; ++line) f.FilterStr += makeLine(rng) + "\r\n";
    ASSERT_TRUE(f.Prepare()) << f.FilterStr;
    for (int b = 0; b < 50; ++b) {
      const std::string bet = RandomBet(rng);
      TDebugResult r;
      f.DoDebug(bet, false, r);
      ASSERT_EQ(f.GetValue(bet), r.FailCount) << f.FilterStr << " / " << bet;
    }
  }
}

}  // namespace pattern_test
