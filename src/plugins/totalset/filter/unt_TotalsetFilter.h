// TTotalsetFilter "和值组合": from the digits at the chosen positions all sums of two are
// formed, and a line counts how many distinct sums of its set occur among them (each at most
// once). K-YYYYYYY|SUM2=9,10,11:1~8 keeps (D- drops) the bets whose count lies in 1 to 8; a
// line without a range uses 1~21.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

// One parsed line.
struct TTotalsetRec {
  int32_t Kind = 2;
  std::array<bool, 12> Positions{};  // index 0 = position 1; only the first 7 are ever set
  std::bitset<256> Sums;
  uint32_t DigitSums = 0;  // the chosen sums two digits can give (0 to 18), as bits
  int32_t Lower = 0;
  int32_t Upper = 0;
  bool Drop = false;
};

struct TTotalsetTables {
  std::vector<TTotalsetRec> Recs;
};

class TTotalsetFilter : public TLibParsedFilter<TTotalsetTables> {
 public:
  TTotalsetFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Answers true also after a cancel.
  bool Setup() override;
  bool Prepare() override;
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  // False when the mask or the label is missing or a number does not convert.
  static bool ParseLine(std::string_view line, TTotalsetRec& rec);
  // The number of distinct chosen sums among the pairs of chosen positions.
  static int32_t PairSumCount(std::string_view chip, const TTotalsetRec& rec);
  // The count of the bet on the dialog's item; 0 when it does not parse.
  static int32_t ItemValue(std::string_view item, std::string_view bet);
};

// The dialog (forms/TotalsetltForm.cpp); false when no window can be shown.
bool RunTotalsetDialog(TTotalsetFilter& filter);
