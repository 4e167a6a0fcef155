// TProGradeFilter, the code score filters: a bet is read as a sequence of codes, a line's
// score table gives each code a score, and the line keeps the bets whose score sum lies in
// its range.
//  - pairscore "二码积分": the pairs of neighbouring digits, 直选 as written, 组选 the smaller
//    digit first: 直选:0=00 01,3=12 23,5=45:2-15.
//  - oddspoints "概率积分": 10 × position + digit per position: 0=10 12,2=11 21,4=17:2-48.
// A code listed in two entries scores by the first.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

enum class TGradeVariant { Pair, Odds };

// The codes a variant's tables hold: pairscore 0 to 103, oddspoints 8 to 79.
struct TGradeCodes {
  int32_t Low, High;
};
TGradeCodes GradeCodes(TGradeVariant v);

// One parsed line.
struct TFilterCodeGrade {
  std::array<uint8_t, 104> Score{};  // by code; codes outside the variant's range score 0
  int32_t Lower = 0;
  int32_t Upper = 0;
  int32_t Mode = 0;  // pairscore: 1 直选, 2 组选, 0 any other text (scores 0)
};

struct TProGradeTables {
  std::vector<TFilterCodeGrade> Recs;
};

class TProGradeFilter : public TLibParsedFilter<TProGradeTables> {
 public:
  explicit TProGradeFilter(TGradeVariant variant);

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Answers true also after a cancel.
  bool Setup() override;
  bool Prepare() override;
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  TGradeVariant Variant() const { return FVariant; }
  // False when a score, a code or a bound does not convert.
  static bool ParseLine(TGradeVariant variant, std::string_view line, TFilterCodeGrade& rec);
  static int32_t ScoreSum(TGradeVariant variant, std::string_view chip, const TFilterCodeGrade& rec);
  // The score sum of the bet on the dialog's item; 0 when it does not parse.
  static int32_t ItemValue(TGradeVariant variant, std::string_view item, std::string_view bet);

  // The positions of the current lottery, from the host's record in Setup; it sizes the
  // dialog's lists and the batch assist's histogram (0: nothing to assist).
  static int32_t PosCount();
  static void SetPosCount(int32_t n);

 private:
  TGradeVariant FVariant;
};

// The dialog (forms/frmProGrade.cpp); false when no window can be shown.
bool RunProGradeDialog(TProGradeFilter& filter);
