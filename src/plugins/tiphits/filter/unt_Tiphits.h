// The condition of "分布概率": for chosen hit counts k, the allowed share of recommended bets
// ("媒体推荐投注") that a bet hits exactly k times.
//
//     M0(10-40|5-50)M1(20-60|10-70)E0-1S0-0TJ1234567|0,1,2,3,4,5,6|
//
// A block Mk(lower-upper|tolerance lower-tolerance upper) in percent; E a-b the blocks allowed
// outside their range, S a-b those allowed outside their tolerance range; TJ the bets, each
// ended by "|". A share is (bets hit exactly k times) × 100 div (bets).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One block of the condition.
struct TMDBlock {
  int32_t Hits = 0;
  int32_t Lower = 0;
  int32_t Upper = 0;
  int32_t TolLower = 0;
  int32_t TolUpper = 0;
};
using TArrMD = std::vector<TMDBlock>;

// A range part (E or S) of the condition.
struct TMDRange {
  bool On = false;
  int32_t Min = 0;
  int32_t Max = 0;
};

// The verdict beyond the second range.
inline constexpr int32_t TiphitsDropAll = 999998;
inline constexpr int MaxHitCount = 7;

struct TTiphitsCondition {
  TArrMD Blocks;
  TMDRange Own;     // E
  TMDRange Second;  // S
  std::vector<std::string> Bets;
};

// Parses text; false when it is not usable (no block, a bound that does not convert, a block
// whose ranges are not nested, b < a, an S range narrower than the E range, no recommended bet).
bool ParseTiphitsCondition(std::string_view text, TTiphitsCondition& cond);
// The condition text of the parts, as the dialog builds it.
std::string BuildTiphitsCondition(const TTiphitsCondition& cond);
// The hits of a bet on one recommended bet (a compound when it holds ",").
int32_t TiphitsHits(std::string_view bet, std::string_view recommended);

// The library's state: the condition's parsed parts.
class TTiphitsState {
 public:
  bool Prepare(const std::string& text);
  // 0 keep, 1 drop, TiphitsDropAll beyond the second range; allocates nothing.
  int32_t Execute(std::string_view chip) const;
  // One line per block (only those outside their range unless allLines), fields separated by
  // character 7, CR LF after each.
  std::string Debug(std::string_view chip, bool allLines) const;
  // The dialog over text; text changes when it is accepted.
  void Open(std::string& text);

  const TTiphitsCondition& Condition() const { return FCond; }

 private:
  // counters[k]: the recommended bets the chip hits exactly k times (k up to 7).
  void Count(std::string_view chip, std::array<int32_t, MaxHitCount + 1>& counters) const;
  int32_t Share(const std::array<int32_t, MaxHitCount + 1>& counters, int32_t k) const;

  TTiphitsCondition FCond;
};

// The dialog "命中分布概率过滤" (forms/FltSetup.cpp); false when no window can be shown or it
// was cancelled.
bool RunFltSetupDialog(std::string& text);
