// The kinds that compare a bet position by position with digit sets or bets written into the
// condition:
//   TFreeFilter "定位过滤": each line a pattern of digits and "*" (12*****); each pattern the
//     bet fits counts one failure.
//   TCoolFilter "冷号过滤": the cold digits per position and a range (089,17,#,#,#,#,#:0-1); a
//     line fails when the bet's count of cold positions lies outside the range.
//   TShotNumFilter "号码匹配过滤": the same count with "D|" (drop inside) or "K|" (keep inside).
//   TIntersectDeleteFilter "交集滤除" and TIntersectKeepFilter "交集保留": each line a position
//     mask and a bet or compound (YYnnnnn:01,23,0,0,0,0,0); the first drops the bets that fit
//     any line, the second keeps only those.
// In the first three a ";" is a line break.
//
// 定位 and 交集 texts may hold 10^5 lines and more, so Prepare builds an index for the bets of
// the lottery's length that are all digits: the lines grouped by the positions they test,
// each group a table of the digit tuples there. Any other bet is judged by the plain walk
// over the lines, which gives the same answers.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"

namespace qor {
class TPatternIndex;
class TIntersectIndex;

// One cold or match line as a table: per position, the characters of its group that count
// for each digit (the digit itself and "*"), as TQorResult::CountInCompound counts them.
class TCompoundCounter {
 public:
  void Assign(std::string_view codes);
  int32_t Count(std::string_view bet) const {
    const size_t n = bet.size() < FTable.size() ? bet.size() : FTable.size();
    int32_t c = 0;
    for (size_t j = 0; j < n; ++j) {
      const unsigned d = static_cast<unsigned char>(bet[j]) - '0';
      if (d < 10) c += FTable[j][d];
    }
    return c;
  }

 private:
  std::vector<std::array<int32_t, 10>> FTable;
};
}  // namespace qor

// The record of a match line.
struct TShotNumSet {
  std::string Codes;
  bool Drop = false;
  int32_t Min = 0;
  int32_t Max = 0;
};

// The record of an intersection line.
struct TFltIntersectionSet {
  std::string Chip;  // after the first ":"
  std::string Mask;  // before it
};

// The kinds read the lottery's length from ctx at Prepare: it is the length the index serves.
class TFreeFilter : public TSupFilter {
 public:
  explicit TFreeFilter(TQorContext& ctx = QorCtx());
  ~TFreeFilter() override;

  // The patterns the bet fits (TChipResult::IsMatch).
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // False only for an empty text; no pattern left fails no bet.
  bool Prepare() override;

 private:
  TQorContext& FCtx;
  std::unique_ptr<qor::TPatternIndex> FIndex;
};

class TCoolFilter : public TSupFilter {
 public:
  TCoolFilter();

  // The lines whose count lies outside their range.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // False for an empty text, a line without ":" or "-" or a bound that does not convert.
  bool Prepare() override;
  // Each line's range from the set's draws (the text after the first ":").
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  // Text: one digit group per position, joined by ","; Word is not used.
  std::vector<TCommZoneSet> Conds;

 private:
  std::vector<qor::TCompoundCounter> FCounters;
};

class TShotNumFilter : public TSupFilter {
 public:
  TShotNumFilter();

  // The lines violated: a Drop line with the count inside, a keep line with it outside.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  bool Prepare() override;
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  std::vector<TShotNumSet> Conds;

 private:
  std::vector<qor::TCompoundCounter> FCounters;
};

class TIntersectDeleteFilter : public TSupFilter {
 public:
  explicit TIntersectDeleteFilter(TQorContext& ctx = QorCtx());
  ~TIntersectDeleteFilter() override;

  // 1 when the bet fits a line (TQorResult::MatchesPattern) and DropMatches, or fits none and
  // not DropMatches; else 0.
  int32_t GetValue(std::string_view chip) override;
  // Every line walked; FailCount is GetValue's answer, so Debug's verdict is the run's.
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override { return true; }
  // ParseFilterStr: false for an empty text or no condition line left.
  bool Prepare() override;

  std::vector<TFltIntersectionSet> Conds;
  bool DropMatches = true;

 protected:
  TIntersectDeleteFilter(TQorContext& ctx, const char* name, bool dropMatches);

 private:
  bool Matched(std::string_view chip) const;

  TQorContext& FCtx;
  std::unique_ptr<qor::TIntersectIndex> FIndex;
};

class TIntersectKeepFilter : public TIntersectDeleteFilter {
 public:
  explicit TIntersectKeepFilter(TQorContext& ctx = QorCtx()) : TIntersectDeleteFilter(ctx, "交集保留", false) {}
};
