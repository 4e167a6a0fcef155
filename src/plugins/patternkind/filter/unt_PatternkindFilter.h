// TPatternkindFilter "超级码型": a line splits the digits of each of seven positions into
// class 0 (the digits listed for it) and class 1, reads a bet as the binary number of its
// class bits (position 1 the most significant) and drops the bets whose pattern it lists:
// 奇偶|02468,02468,02468,02468,02468,02468,02468|1010101,0101010.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

// One parsed line.
struct TPatternkindFltSet {
  std::string Name;
  std::array<uint16_t, 7> Class0{};  // per position, the class-0 digits as bits 0 to 9
  std::bitset<256> Patterns;
};

struct TPatternkindTables {
  std::vector<TPatternkindFltSet> Recs;
};

namespace patternkind {
// The library's text helpers.
struct TShareFunc {
  // The number of a binary text: each "1" a 1 bit, any other character a 0 bit.
  static uint32_t BinToInt(std::string_view text);
  // The binary text of v with digits digits.
  static std::string IntToBin(uint32_t v, int digits);
};
}  // namespace patternkind

class TPatternkindFilter : public TLibParsedFilter<TPatternkindTables> {
 public:
  TPatternkindFilter();

  // The number of listed patterns the bet has; stops once the count is rejected.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Answers true also after a cancel.
  bool Setup() override;
  bool Prepare() override;

  // False without a "|".
  static bool ParseLine(std::string_view line, TPatternkindFltSet& rec);
  // The class bits of the first seven characters; a shorter bet gives fewer bits.
  static uint32_t PatternOf(std::string_view chip, const TPatternkindFltSet& rec);
};

// The dialog (forms/FltPatternkindForm.cpp); false when no window can be shown.
bool RunPatternkindDialog(TPatternkindFilter& filter);
