// TModValFilter: the residue filter of the libraries remnant ("余数个数") and needresidue
// ("必选余数"), one class in two variants. A line chooses a divisor and residues; the first
// seven digits of a bet are taken modulo the divisor and the line judges how the chosen
// residues occur.
//   remnant:     K|10/1357:2,3   keep (K) or drop (D) the bets showing 2 or 3 of the chosen
//                                residues (digits 0 are not counted)
//   needresidue: 10/1357:1-5     violated when a chosen residue occurs 1 to 5 times
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

// What tells the two libraries apart; each library's filter holds its own copy.
struct TModValVariant {
  const char* Name;
  bool KindPrefix;  // lines begin with "K|" or "D|"
  bool CountZeros;  // a digit 0 is counted
  bool CountList;   // counts listed after ":" judge the present number; else a range per residue
};

inline constexpr TModValVariant RemnantVariant{"余数个数", true, false, true};
inline constexpr TModValVariant NeedresidueVariant{"必选余数", false, true, false};

// One parsed line.
struct TModFltSet {
  int32_t Divisor = 1;
  std::array<bool, 10> Residue{};   // residue r chosen
  std::array<bool, 10> Position{};  // position p (1 to 9) counted
  int32_t Lower = 0;                // needresidue's range
  int32_t Upper = 0;
  uint32_t Counts = 0;  // remnant: bit n set when the count n is listed
  bool Drop = false;    // remnant: a "D" line
  // The counter each digit or two-digit number goes to (its residue), -1 for none.
  std::array<int8_t, 100> ResidueOf{};
};

struct TModValTables {
  std::vector<TModFltSet> Sets;
};

class TModValFilter : public TLibParsedFilter<TModValTables> {
 public:
  explicit TModValFilter(const TModValVariant& variant);

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Prepare() override;
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  const TModValVariant& Variant() const { return FVariant; }
  // The number of chosen residues present in the bet, for the dialog's line item (the part
  // after "|" for remnant) with every position counted; 0 when the item has no "/", a
  // divisor below 1 or a part that does not convert.
  int32_t ItemValue(std::string_view item, std::string_view bet) const;

  // The line's divisor and residues (the text after the kind prefix); false when they do not
  // convert or the divisor is below 1.
  static bool ParseDivRes(std::string_view text, TModFltSet& set);
  // The listed counts as bits (0 to 31), read as numbers: "1" is not found in "10".
  static uint32_t CountMask(std::string_view text);

 private:
  // The digits of a bet that can be counted: positions above 9 have no flag.
  struct TDigits {
    std::array<uint8_t, 9> Values;
    size_t Count = 0;
  };
  static TDigits ReadDigits(std::string_view chip);
  bool ParseLine(std::string_view line, TModFltSet& set) const;
  void FillResidueTable(TModFltSet& set) const;
  // Counters of the residues 0 to 9 over the bet's counted digits.
  void CountResidues(const TDigits& digits, const TModFltSet& set, std::array<int32_t, 10>& counters) const;
  bool Violated(const TModFltSet& set, const std::array<int32_t, 10>& counters) const;

  TModValVariant FVariant;
};

// The dialog of the filter (forms/NeedresidueForm.cpp): false when cancelled or when no
// window can be shown.
bool RunNeedresidueDialog(TModValFilter& filter);
