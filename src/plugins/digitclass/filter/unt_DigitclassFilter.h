// TDigitclassFilter "号码组合": a bet's class is its counts of odd, big ("5" to "9") and prime
// ("1", "2", "3", "5", "7") characters, written one after the other (1234567 gives 435). A
// line K|4*5 keeps (D| drops) the bets whose class matches the pattern, "*" matching any count.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

// One parsed line: per count (odd, big, prime) the count it asks for.
struct TDigitclassRec {
  static constexpr int8_t Any = -1;    // "*" or no character
  static constexpr int8_t Never = -2;  // a character no count equals
  bool Drop = false;
  std::array<int8_t, 3> Want{Any, Any, Any};
  bool Unmatchable = false;  // a character past the third that is not "*"
};

// The three counts of a bet.
struct TDigitClass {
  int32_t Odd = 0, Big = 0, Prime = 0;
};

struct TDigitclassTables {
  std::vector<TDigitclassRec> Recs;
};

class TDigitclassFilter : public TLibParsedFilter<TDigitclassTables> {
 public:
  TDigitclassFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Answers true also after a cancel.
  bool Setup() override;
  bool Prepare() override;

  static TDigitclassRec ParseLine(std::string_view line);
  static TDigitClass ClassOf(std::string_view chip);
  // "435": the three counts in decimal.
  static std::string ClassText(const TDigitClass& c);
  // Each pattern character is compared with its count as a number, so a count of 10 or more
  // (bets of ten or more positions) matches only "*".
  static bool Matches(const TDigitclassRec& rec, const TDigitClass& c);
  // Whether the bet's class matches the item's pattern, whatever its kind, and the text
  // "奇号/大号/质号:" + class.
  static bool Explain(std::string_view item, std::string_view bet, std::string& text);
};

// The dialog (forms/DigitclassForm.cpp); false when no window can be shown.
bool RunDigitclassDialog(TDigitclassFilter& filter);
