// 遗传号码过滤 (TInheritCodeFilter) and 分组特征过滤 (TFzCharactFilter).
//
// 遗传号码过滤 counts how many positions of a bet inherit from the draw one, two or three
// rows back from the current issue:
//
//     K|YYYYYYY:G1TW:1-3
//
// "G", the rows back, the kind (TW same digit in place, SZ a digit of that draw anywhere, JO
// same parity, anything else same size class), then the range. 分组特征过滤 matches the bet
// against a pattern of three named digit groups:
//
//     D|012路|0369,147,258|AB*****
//
// "D" first drops the bets that fit, anything else keeps only those.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_DrawSource.h"
#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"
#include "unt_PatternSet.h"
#include "unt_QorFunc.h"

class TInheritCodeFilter : public TSupFilter {
 public:
  // By default the program's context and the data module's draws.
  explicit TInheritCodeFilter(TQorContext& ctx = QorCtx(), IDrawSource* draws = nullptr);

  // Violated lines, every line walked; reads only what Prepare built.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // Reads each line's reference draw; false for an empty text, a malformed line, a bound that
  // does not convert or a line with no draw that many rows back.
  bool Prepare() override;
  // Values every draw of the set against the one draw the line's rows back from IssueMin.
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  void SetDrawSource(IDrawSource* draws) { FDraws = draws; }

  // The kind's count of the bet against the line's reference draw.
  static int32_t InheritValue(const TCodeShotSet& c, std::string_view bet);
  // InheritValue as per-position sets: the count is CountInSets of them.
  static std::vector<qor::TColumnSet> InheritSets(const TCodeShotSet& c);

  std::vector<TCodeShotSet> Conds;

 private:
  IDrawSource* Draws() const;

  TQorContext& FCtx;
  IDrawSource* FDraws;
  std::vector<std::vector<qor::TColumnSet>> FSets;  // per line
};

struct TFzCharactSet {
  bool Drop = false;
  std::string GroupName;  // shown only
  std::string GroupA;
  std::string GroupB;
  std::string GroupC;
  std::string Pattern;  // "A", "B", "C" or "*" per position
};

class TFzCharactFilter : public TSupFilter {
 public:
  TFzCharactFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // False only for an empty text.
  bool Prepare() override;

  // One line after its two leading characters. Every field ends at its separator; a missing
  // separator leaves that field empty and the rest unread, so the pattern is still read.
  static TFzCharactSet ParseLine(std::string_view line);
  // Whether every pattern position passes: "A", "B" or "C" needs the bet's digit there in that
  // group, and fails beyond the bet's end; any other character passes.
  static bool Matches(const TFzCharactSet& c, std::string_view bet);
  // Matches as per-position sets (see MatchesSets).
  static std::vector<qor::TColumnSet> PatternSets(const TFzCharactSet& c);
  // Past the bet's end only a set of every column passes.
  static bool MatchesSets(std::span<const qor::TColumnSet> sets, std::string_view bet);
  // The same over the bet's columns (qor::BetColumns).
  static bool MatchesColumns(std::span<const qor::TColumnSet> sets, const uint8_t* cols, size_t n);

  std::vector<TFzCharactSet> Conds;

 private:
  std::vector<std::vector<qor::TColumnSet>> FSets;
};
