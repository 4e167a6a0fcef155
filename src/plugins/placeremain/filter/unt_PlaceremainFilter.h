// TPlaceremainFilter "定位余数": each position of a bet has its own allowed residues under a
// common divisor, and a line keeps (K) or drops (D) the bets by how many positions hit their
// set. K|9/135,024,,,,,9:2,3 keeps the bets where 2 or 3 positions hit: position 1 with a
// residue 1, 3 or 5, position 2 with 0, 2 or 4, position 7 with 9. The bet is read one digit
// per character.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

// One parsed line.
struct TDisFltRec {
  bool Drop = false;
  int32_t Divisor = 1;
  std::vector<uint16_t> Sets;  // element k: the allowed residues (bits 0 to 15) of position k + 1
  uint16_t Counts = 0;         // the allowed numbers of hit positions (bits 0 to 15)
};

struct TPlaceremainTables {
  std::vector<TDisFltRec> Recs;
};

class TPlaceremainFilter : public TLibParsedFilter<TPlaceremainTables> {
 public:
  TPlaceremainFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Answers true also after a cancel.
  bool Setup() override;
  bool Prepare() override;
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  // One line; false when it does not parse (the divisor is not one or two characters or below
  // 1, the sets part is shorter than five characters, or a part does not convert).
  static bool ParseLine(std::string_view line, TDisFltRec& rec);
  // The number of positions of the bet that hit their set.
  static int32_t Hits(std::string_view chip, const TDisFltRec& rec);
  // The hits of the bet on the dialog's line item; 0 when the item does not parse.
  static int32_t ItemValue(std::string_view item, std::string_view bet);
};

// The dialog (forms/PlaceremainForm.cpp); false when no window can be shown.
bool RunPlaceremainDialog(TPlaceremainFilter& filter);
