// The bet merge "合并投注" without its window: bets of several result files in one flat buffer,
// how often each bet occurs (sort the records, then count the runs), and the bets whose count
// lies in a range returned as the current result.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryVar.h"

inline constexpr const char* MergeTooFewText = "当前投注结果小于2注，无法进行合并处理！";
inline constexpr const char* MergeProgressText = "正在进行合并投注，请稍等 ...";
inline constexpr const char* MergeNoResultText = "对不起，当前投注结果为空！";

// Bets of one width, blank-padded, one after the other.
class TBetBuffer {
 public:
  int Width() const { return FWidth; }
  int64_t Count() const { return FCount; }
  std::string_view Bet(int64_t i) const {
    return std::string_view(FData.data() + i * FWidth, static_cast<size_t>(FWidth));
  }
  // The bet's number within the file it came from (1 for the first bet of each file).
  int64_t Number(int64_t i) const;
  // A trimmed bet; a longer one widens the buffer. Empty bets are left out.
  void Add(std::string_view bet);
  // Starts the numbering of the bets added next at 1.
  void StartFile();
  // Appends the bets of a result file (binary, or text for a ".txt" name); answers how many.
  // Throws EChipFileError for a missing or damaged binary file.
  int64_t AddFile(TQorContext& ctx, const std::string& path);
  void Clear();
  bool AllDigits() const { return FAllDigits; }

 private:
  void Widen(int width);

  std::vector<char> FData;
  std::vector<int64_t> FFileStarts;
  int FWidth = 0;
  int64_t FCount = 0;
  bool FAllDigits = true;
};

// The rows of the merge: each distinct bet once, in sorted order, with its count.
struct TMergeResult {
  TBetBuffer Bets;
  std::vector<int32_t> Counts;
};

// progress may be null.
TMergeResult MergeBets(const TBetBuffer& bets, IProgress* progress);
// The bets whose count lies in [min, max] as the binary current result (through a temporary
// file); answers how many were written.
int64_t ReturnBets(TQorContext& ctx, const TMergeResult& merged, int32_t min, int32_t max);
// The text "保存" writes (UTF-8): the header row and one line per row, cells joined by two blanks.
std::string MergeText(const TMergeResult& merged);
