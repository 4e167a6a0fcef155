// 特征串过滤 (TCharacterFilter), 差值组合过滤 (TSubFilter) and 和尾组合 (TSumEndFilter).
//
//     K|12:0-1              the string 12 occurs at most once in the bet
//     D|YYnnnnn:SUB=0,1     drop the bets whose first digit minus the second is 0 or 1
//     K|YYYnnnn:SE=0369     keep the bets whose first three digits sum to a tail 0, 3, 6 or 9
//
// "D" first drops the bets inside the condition, anything else keeps only those.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"
#include "unt_PatternSet.h"

class TCharacterFilter : public TSupFilter {
 public:
  TCharacterFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // False for an empty text or a bound that does not convert.
  bool Prepare() override;
  // Proposes the range after each line's first ":" from the strings' counts in the draws.
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  // The counts of every one- and two-digit string in one walk over the bet, as
  // TQorFunc::CountFeatureString counts them: [d] for the digit d, [10 + 10a + b] for "ab".
  static constexpr size_t FeatureSlots = 110;
  static void CountShortFeatures(std::string_view bet, int32_t (&counts)[FeatureSlots]);
  // The slot of a one- or two-digit string, -1 for any other.
  static int32_t FeatureSlot(std::string_view feature);

  // Word: 1 for a drop line; Text: the string; Min and Max the range.
  std::vector<TCommZoneSet> Conds;

 private:
  int32_t Count(size_t line, std::string_view chip, const int32_t* counts) const;

  std::vector<int32_t> FSlots;  // per line
  bool FShortOnly = false;      // every line has a slot
};

// One line of 差值组合 and 和尾组合.
struct TSubSet {
  bool Drop = false;
  std::string Mask;
  std::string ValueList;  // "0,-3" differences or "0369" tails
};

class TSubFilter : public TSupFilter {
 public:
  TSubFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // False only for an empty text.
  bool Prepare() override;

  // The line's condition on the bet (TQorResult::HasPairDifference or HasSumTail).
  virtual bool Holds(const TSubSet& c, std::string_view bet) const;
  // One line after its two leading characters: the mask before the first ":", the list after
  // the first "=" (the whole rest without one).
  static TSubSet ParseLine(std::string_view line);

  std::vector<TSubSet> Conds;

 protected:
  explicit TSubFilter(bool sumTail);

 private:
  // The positions the mask does not mark "n", and the differences (bit v + 9) or tails (bit t).
  struct TFlatLine {
    std::vector<uint8_t> Positions;
    uint32_t Values = 0;
  };
  static TFlatLine Flatten(const TSubSet& c, bool sumTail);
  bool FlatHolds(const TFlatLine& f, const uint8_t* cols, size_t n) const;

  bool FSumTail;
  std::vector<TFlatLine> FFlat;
};

class TSumEndFilter : public TSubFilter {
 public:
  TSumEndFilter();
  bool Holds(const TSubSet& c, std::string_view bet) const override;
};
