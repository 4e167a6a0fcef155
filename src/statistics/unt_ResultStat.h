// The bet-result statistics: how often each two-digit combination stands as adjacent digits in
// bets or draws (直选 in order, 组选 the smaller digit first), the dense grades of a sorted table
// (重排) and its grade text, and how often each digit stands at each position of a result file.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class IProgress;

namespace resultstat {

inline constexpr const char* PairProgressText = "正在生成统计图表，请稍等 ...";
inline constexpr const char* NoSourceText = "无投注结果请先投注或选择历史数据进行统计!";

// Only the ordered pairs are counted per bet; the group counts and the number of pairs follow
// from them, which keeps the pass over 10^7 bets to one increment per pair.
struct TPairCounts {
  std::array<int64_t, 100> Direct{};  // 10a + b for the digits a, b in this order
  int64_t Bets = 0;

  // 组选: 10 min + max counts both orders; a combination whose first digit is greater is 0.
  int64_t Group(int k) const {
    const int a = k / 10, b = k % 10;
    if (a > b) return 0;
    return a == b ? Direct[static_cast<std::size_t>(k)]
                  : Direct[static_cast<std::size_t>(k)] + Direct[static_cast<std::size_t>(b * 10 + a)];
  }
  // Adjacent digit pairs counted.
  int64_t Pairs() const {
    int64_t n = 0;
    for (int64_t c : Direct) n += c;
    return n;
  }
};

// Counts the adjacent digit pairs of one bet; a pair with a character that is no digit is none.
inline void AddPairs(TPairCounts& c, std::string_view bet) {
  ++c.Bets;
  if (bet.size() < 2) return;
  unsigned prev = static_cast<unsigned char>(bet[0]) - '0';
  for (std::size_t i = 1; i < bet.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(bet[i]) - '0';
    if (prev < 10 && d < 10) ++c.Direct[prev * 10 + d];
    prev = d;
  }
}

// Streams a result file's bets into the counts, moving the progress every 64 Ki records and
// polling its cancel there; false when cancelled. Throws EChipFileError for a missing or damaged file.
bool CountFilePairs(const std::filesystem::path& file, TPairCounts& counts, IProgress& progress);

// A table row: grade, combination, count, share of all pairs counted ("%0.2f").
struct TPairRow {
  std::string Grade, Combo, Count, Share;
};

// The rows of the combinations "00".."99" (grade k = 1..100) by 直选 or 组选 counts; onlyShown
// leaves out the combinations that never came.
std::vector<TPairRow> PairRows(const TPairCounts& counts, bool group, bool onlyShown);

// Dense grades of counts in display order: 1 for the first, the next one where a count changes.
std::vector<std::string> ReGrade(const std::vector<std::string>& counts);

// The grade text of the rows in display order (combination, count text): "0=" and the
// combinations not listed, then the groups of equal counts by grade, then the empty grades up to
// 100. A count of "0" ends the walk.
std::string GetGroupedText(const std::vector<std::pair<std::string, std::string>>& rows);

// How often each digit stands at each position (1..positions) of the counted records.
struct TDigitFreq {
  std::vector<std::array<int64_t, 10>> Counts;
  int64_t Bets = 0;  // the file's record count
};

// Counts the records first..last (1-based, inclusive; all when all is set) of a result file over
// the first positions characters of each trimmed record; a character that is no digit is not
// counted. Throws EChipFileError for a missing or damaged file.
TDigitFreq CountDigitFreq(const std::filesystem::path& file, int positions, bool all, int64_t first, int64_t last);

}  // namespace resultstat
