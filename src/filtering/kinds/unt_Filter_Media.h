// The media kinds: bets judged against bets recommended elsewhere (媒体推荐).
//   TShotAvgFilter "平均命中过滤": the average number of hits of the bet over the recommended
//     bets must lie in a decimal range (first line "min-max", then one bet per line).
//   TSupMTFilter "超级媒体过滤": each line a recommended compound with a hit range and a wider
//     error band ("K|1,23,4,5,6,7,8:0-3:0-4"); the "s" range judges the lines failed beyond it.
// Also the recommendation file *.lsm the two share, and the imports of their dialogs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"

class TChipResult;

namespace qor {
// Hits of a bet against one recommended line: a line holding "," is a compound (the
// characters of each position's group equal to the bet's digit or "*"), any other line a
// single bet (positions with the same character).
int MediaHits(std::string_view bet, std::string_view line);
// The average of sum hits over count lines as the filter judges it: four decimals, then
// two, each rounded half to even on the binary values in extended precision.
double ShotAverage(int64_t sum, int64_t count);
// x × 10000 rounded half to even in extended precision: the unit of the range comparison.
int64_t TenThousandths(double x);
// A decimal number with a point ("1.5", ".5", "3"), blanks around it allowed. False for
// anything else (no sign, no exponent, nothing after the number).
bool ParseDecimal(std::string_view text, double& value);
// The shortest text of a value with at most 15 significant digits: 2.5, 3, 2.67.
std::string DecimalText(double value);

// Whether the file is a recommendation file (extension ".lsm" in any case).
bool IsLsmFile(const std::string& file);
// The lines of a recommendation file (GBK, LF or CR LF). Throws std::runtime_error with a
// message for the user when it cannot be read.
std::vector<std::string> ReadLsmFile(const std::string& file);
// Writes the lines as GBK, each ended by CR LF, replacing the file only when complete.
void WriteLsmFile(const std::string& file, const std::vector<std::string>& lines);
// What "导入文件" of 平均命中过滤 takes from a file: the compounds of a recommendation file,
// the bets of a result file (text or binary). Throws what the reader throws.
std::vector<std::string> LoadShotAvgImport(TChipResult& results, const std::string& file);

// The box texts with which 超级媒体过滤 turns an imported bet into a condition line.
struct TMediaLineSet {
  bool Keep = true;
  std::string ShotMin = "0";
  std::string ShotMax = "3";
  std::string ErrMin = "0";
  std::string ErrMax = "4";
};
// One imported line as a condition line: the positions the mask ("Y"/"n") leaves out, and
// those the line lacks, become "#".
std::string MediaImportLine(std::string_view line, std::string_view mask, const TMediaLineSet& set);
// What "导入文件" of 超级媒体过滤 takes from a file: the lines of a ".txt" file (by name, in any
// case) as condition lines, those of any other file as they are; blank lines are left out.
// Throws std::runtime_error with a message for the user when it cannot be read.
std::vector<std::string> LoadSupMediaImport(const std::string& file, std::string_view mask, const TMediaLineSet& set);
}  // namespace qor

class TShotAvgFilter : public TSupFilter {
 public:
  TShotAvgFilter();

  bool Prepare() override;
  // 1 when the rounded average is outside AvgMin..AvgMax, else 0.
  int32_t GetValue(std::string_view chip) override;
  // Always one item, the range and the average.
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;

  // The hits of the bet against every prepared line, added.
  int64_t HitSum(std::string_view chip) const {
    const size_t n = chip.size() < FPositions ? chip.size() : FPositions;
    const int32_t* row = FHits.data();
    int64_t sum = 0;
    for (size_t i = 0; i < n; ++i, row += 256) sum += row[static_cast<unsigned char>(chip[i])];
    return sum;
  }
  double Average(std::string_view chip) const;

  double AvgMin = 0;
  double AvgMax = 0;

 private:
  bool Outside(double avg) const;

  // [position][byte]: the hits a bet's character there scores over all lines, so a bet
  // costs one look-up per position whatever the number of lines.
  std::vector<int32_t> FHits;
  size_t FPositions = 0;
  int64_t FMin4 = 0;  // the bounds in ten-thousandths
  int64_t FMax4 = 0;
  // The verdict of every sum the lines can give (1: outside), so judging a bet does not
  // round; empty when the lines could give too many sums.
  std::vector<uint8_t> FVerdict;
};

// One condition line of 超级媒体过滤.
struct TSupMediaSet {
  std::string Compound;
  bool Drop = false;
  int32_t HitMin = 0;
  int32_t HitMax = 0;
  int32_t ErrMin = 0;
  int32_t ErrMax = 0;
};

class TSupMTFilter : public TSupFilter {
 public:
  TSupMTFilter();

  bool Prepare() override;
  // The failed lines; FilterDropAll for a failure beyond the error band that the "s" range
  // does not allow.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;

  // The bet's hits against the compound of line k (CountInCompound).
  int32_t LineHits(size_t k, std::string_view chip) const;

  std::vector<TSupMediaSet> MediaSets;

 private:
  static constexpr size_t MaxPos = 255;  // the longest bet record
  static constexpr size_t Cols = 11;     // digits 0-9, then any other character
  // The column of each character of the bet, for at most MaxPos positions; answers how many.
  static size_t Columns(std::string_view chip, uint8_t* cols);
  int32_t HitsAt(size_t k, const uint8_t* cols, size_t n) const;

  // Per line [position][column]: the characters of the group that count for that digit.
  std::vector<int32_t> FHits;
  std::vector<size_t> FOffset;     // the line's first row in FHits
  std::vector<size_t> FPositions;  // the line's groups
};
