// TQorResult: the digit-lottery result class. It reads text result files and the program's
// export, counts compounds, writes the export text, and holds the compound and draw matching
// that the filters and the prize query use.
#pragma once
#include <string>
#include <string_view>

#include "unt_ChipResult.h"

class TQorResult : public TChipResult {
 public:
  explicit TQorResult(TQorContext& ctx = QorCtx()) : TChipResult(ctx) {}

  // A plain text result file, or an export when its first line holds "Qor".
  bool ReadTextFile(const std::string& file, TList& compounds, TList& singles) override;
  // Product of the lengths of the trimmed comma groups (an empty text 1); saturates at the largest count.
  int64_t CountChips(std::string_view text) override;
  std::string FormatChipCount(std::string_view text) override;
  // Result files of this lottery hold no text compounds to expand.
  void UncombineTextFile2(const std::string&) override {}
  bool SaveAsText(const std::string& outFile, const std::string& resultFile, const std::string& note,
                  const std::string& separator, int groupSize, int blankInterval, int compoundCols,
                  int singleCols) override;
  TStrArrayChip GetComplementCodes(const TStrArrayChip& codes) override;

  // Matches of the bet's digits in the compound's comma groups ("*" matches every digit).
  static int CountInCompound(std::string_view bet, std::string_view compound);
  // The same, the mask's "Y" positions taking the groups in order.
  static int CountInCompoundMasked(std::string_view bet, std::string_view compound, std::string_view mask);
  // Equal positions of draw and bet as text, "+1"/"+0" appended for the special part when specCount > 0.
  static void GetMatchCount(std::string_view draw, std::string_view bet, std::string& output, int specCount);
  // The longest run of equal positions, with the same suffix.
  static void GetMaxRunMatch(std::string_view draw, std::string_view bet, std::string& output, int specCount);
  static int CountBigSmallMatch(std::string_view first, std::string_view second, std::string_view mask);
  static int CountOddEvenMatch(std::string_view first, std::string_view second, std::string_view mask);
  // Whether two positions not marked "n" differ (first minus second) by a value of the comma list.
  static bool HasPairDifference(std::string_view bet, std::string_view mask, std::string_view differences);
  static bool MatchesPattern(std::string_view mask, std::string_view bet, std::string_view pattern);
  // Whether the last digit of the sum at the positions not marked "n" occurs in the tail text.
  static bool HasSumTail(std::string_view bet, std::string_view mask, std::string_view tails);
};
