// TQorFunc: the vocabulary of digit-lottery conditions. A filter resolves a condition name to
// its code once (GetConditionCode) and then asks for the code's value on every bet, over the
// whole bet or over the positions a mask selects. The value functions allocate nothing and
// never throw; a bet character that is not a digit counts as no digit at all.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "unt_CPShareFunc.h"
#include "unt_DrawSource.h"
#include "unt_LotteryVar.h"

// One parsed history-condition line such as "K|YYYYYYY:G1TW:1-3".
struct TCodeShotSet {
  std::string ShotCode;  // the reference draw
  std::string Mask;
  bool IsDel = false;       // the line began with "D"
  int32_t IssueOffset = 0;  // draws back from the current issue
  int32_t Kind = 0;         // 0 "TW", 1 "SZ", 2 "JO", 3 anything else
  int32_t Min = 0;
  int32_t Max = 0;
};

struct TConditionName {
  std::string_view Name;
  int32_t Code;
};

// Feature kinds of MatchFeaturePattern and BetToFeatureString.
enum : int32_t { fkOddEven = 0, fkBigSmall = 2, fkPrime = 4, fkRoute = 16 };

class TQorFunc : public TCPBaseFunc {
 public:
  TQorFunc() = delete;

  // Code of a condition name (exact bytes), -1 for any other name.
  static int32_t GetConditionCode(std::string_view name);
  // Every name of the vocabulary with its code, in code order.
  static std::span<const TConditionName> ConditionNames();

  // Value of the code over the whole bet; 0 for a code without a whole-bet value.
  static int32_t GetConditionValue(int32_t code, std::string_view bet);
  // Value of the code over the positions whose mask character is "Y" (code 10: the positions
  // not marked "N"/"n"; code 111: the third argument is the feature text). A position beyond
  // the mask is not selected.
  static int32_t GetConditionValueMasked(int32_t code, std::string_view bet, std::string_view mask);

  // Occurrences of feature in the bet; occurrences may overlap unless they share their last
  // character ("11" occurs twice in "1111", once in "111"). 0 for an empty feature.
  static int32_t CountFeatureString(std::string_view bet, std::string_view feature);

  // Parses one history-condition line and reads its reference draw from draws. nullopt when a
  // number of the line is not decimal (the caller's condition error).
  static std::optional<TCodeShotSet> ParseHisCondLine(std::string_view line, IDrawSource& draws, int32_t lotteryId,
                                                      std::string_view curIssue);
  // The same for the context's current lottery and issue.
  static std::optional<TCodeShotSet> ParseHisCondLine(std::string_view line, IDrawSource& draws,
                                                      const TQorContext& ctx);

  // Code 501: sum over the "Y" positions k of row k's entry for the bet's digit at k; code 502:
  // the same from row 0; other codes 0. Rows missing from the table add nothing.
  static int32_t GetMissTotal(const TArrCodeIntArr& missTable, int32_t code, std::string_view mask,
                              std::string_view bet);

  // Whether the bet fits the pattern ("*" any digit; "1"/"0" of the class or not; for the
  // routes "0", "1", "2").
  static bool MatchFeaturePattern(std::string_view bet, std::string_view pattern, int32_t kind);
  // One character per position: "1"/"0" for the class of the kind, or the route digit; empty for
  // another kind.
  static std::string BetToFeatureString(std::string_view bet, int32_t kind);

  // Codes 68 and 69 (changes of parity / of big and small between successive selected positions).
  static int32_t CountOddEvenBreaks(std::string_view bet, std::string_view mask);
  static int32_t CountBigSmallBreaks(std::string_view bet, std::string_view mask);

  // Every split of posCount into three non-negative counts, "%2d-%2d-%2d" each.
  static std::vector<std::string> GetCountPatterns(int32_t posCount);
  // The counts of "3", "1" and "0" in text, "%2d-%2d-%2d".
  static std::string GetResultPattern(std::string_view text);
};

// Every whole-bet value of one bet from a single pass over it, for callers that ask many codes
// of each bet (the common filter). Resolve a code to its slot once; after Compute(bet),
// Value(slot) equals TQorFunc::GetConditionValue(code, bet).
class TBetValues {
 public:
  // Longest bet the pass covers (its per-position sums stay below 256).
  static constexpr size_t MaxLen = 28;
  static constexpr int32_t SlotCount = 41;

  // The slot of a code; every code without a whole-bet value shares slot 0, which holds 0.
  static int32_t Slot(int32_t code);

  // Values all 0.
  TBetValues() : V{} {}
  // Values unset until a Compute that answers true: a copy on a judging call's stack, which
  // clearing would cost as much as half the values.
  struct TUnset {};
  explicit TBetValues(TUnset) {}

  // False, leaving the values as they were, for a bet the pass does not cover: empty, longer
  // than MaxLen, or with a byte that is not a digit. Ask GetConditionValue for such a bet.
  bool Compute(std::string_view bet);
  int32_t Value(int32_t slot) const { return V[static_cast<size_t>(slot)]; }

 private:
  std::array<int32_t, SlotCount> V;
};
