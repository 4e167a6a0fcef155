/*
 * Counts digits and adjacent digit pairs in result files and turns the pair counts into table rows
 * and grade text. CountFilePairs fills a TPairCounts that PairRows formats; the texts of such
 * rows, in display order, are what ReGrade and GetGroupedText work on. CountDigitFreq is a
 * separate pass over a file. No state is kept between calls, so the caller carries the counts from
 * one step to the next.
 */
#include "unt_ResultStat.h"

#include <algorithm>
#include <cstdio>

#include "unt_ChipResult.h"
#include "unt_Interfaces.h"

namespace resultstat {

namespace {

constexpr int64_t ProgressStep = 64 * 1024;

std::string Combo(int k) {
  return {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
}

// The casts keep bytes above 127 from comparing as negative where char is signed, which would trim
// them as blanks. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
  return s;
}

}  // namespace

// Adds to counts without clearing them, so several files can be summed; a cancelled pass leaves
// its partial counts behind.
bool CountFilePairs(const std::filesystem::path& file, TPairCounts& counts, IProgress& progress) {
  TChipReader reader(file);
  progress.SetMax(static_cast<int>(std::min<int64_t>(reader.Count(), INT32_MAX)));
  progress.SetProgress(0, false);
  std::string_view bet;
  int64_t read = 0;
  while (reader.Next(bet)) {
    AddPairs(counts, Trim(bet));
    // A file with fewer than 65536 records never reaches the cancel check.
    if (++read % ProgressStep == 0) {
      progress.SetProgress(static_cast<int>(std::min<int64_t>(read, INT32_MAX)), false);
      if (progress.Cancelled()) return false;
    }
  }
  return true;
}

std::vector<TPairRow> PairRows(const TPairCounts& counts, bool group, bool onlyShown) {
  // Both modes share this divisor, since each ordered pair falls into one group. With 8 pairs,
  // "12" seen 3 times and "21" once, the group row "12" shows 4 and 50.00, and "21" shows 0.
  const int64_t pairs = counts.Pairs();
  std::vector<TPairRow> rows;
  for (int k = 1; k <= 100; ++k) {
    const int64_t n = group ? counts.Group(k - 1) : counts.Direct[static_cast<std::size_t>(k - 1)];
    if (n == 0 && onlyShown) continue;
    char share[32];
    std::snprintf(share, sizeof share, "%0.2f",
                  pairs == 0 ? 0.0 : static_cast<double>(n) * 100.0 / static_cast<double>(pairs));
    rows.push_back({std::to_string(k), Combo(k - 1), std::to_string(n), share});
  }
  return rows;
}

std::vector<std::string> ReGrade(const std::vector<std::string>& counts) {
  std::vector<std::string> grades;
  int grade = 1;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Only neighbours are compared, as text, so equal counts must stand together: "9", "9", "4"
    // gives 1, 1, 2.
    if (i > 0 && counts[i] != counts[i - 1]) ++grade;
    grades.push_back(std::to_string(grade));
  }
  return grades;
}

std::string GetGroupedText(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::array<bool, 100> listed{};
  std::string groups;
  int r = rows.empty() ? 0 : 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& [combo, count] = rows[i];
    if (count == "0") {
      r = static_cast<int>(i);
      break;
    }
    // Rows 12 and 34 with count 5, then 07 with count 2, build "1=12 34,2=07 "; the blank after
    // the last combination of a group is cut only when another group follows.
    if (i == 0) {
      groups = std::to_string(r) + "=" + combo + " ";
    } else if (count == rows[i - 1].second) {
      groups += combo + " ";
    } else {
      ++r;
      groups = TrimRight(std::move(groups)) + "," + std::to_string(r) + "=" + combo + " ";
    }
    // Guards the index into listed: a combination that is not two digits stays in its group but
    // marks nothing.
    if (combo.size() == 2 && combo[0] >= '0' && combo[0] <= '9' && combo[1] >= '0' && combo[1] <= '9')
      listed[static_cast<std::size_t>((combo[0] - '0') * 10 + combo[1] - '0')] = true;
  }
  std::string head = "0=";
  bool first = true;
  for (int k = 0; k < 100; ++k) {
    if (listed[static_cast<std::size_t>(k)]) continue;
    if (!first) head += ' ';
    head += Combo(k);
    first = false;
  }
  head += ',';
  if (r >= 100) return head + groups;
  std::string tail;
  for (int n = r + 1; n <= 100; ++n) {
    tail += std::to_string(n) + "=";
    if (n < 100) tail += ',';
  }
  return head + groups + "," + tail;
}

TDigitFreq CountDigitFreq(const std::filesystem::path& file, int positions, bool all, int64_t first, int64_t last) {
  TChipReader reader(file);
  TDigitFreq f;
  f.Counts.assign(static_cast<std::size_t>(std::max(0, positions)), {});
  // Bets is the count of the whole file, even when only a range of records is tallied.
  f.Bets = reader.Count();
  if (!all) {
    first = std::max<int64_t>(first, 1);
    if (first > last) return f;
    reader.Seek(first - 1);
  }
  std::string_view bet;
  // The bound is tested before Next, so no record after last is read; a last beyond the end simply
  // stops with the file.
  for (int64_t k = all ? 1 : first; (all || k <= last) && reader.Next(bet); ++k) {
    const std::string_view b = Trim(bet);
    const std::size_t n = std::min(b.size(), f.Counts.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Characters below '0' wrap to large unsigned values, so the single test d < 10 rejects both
      // sides.
      const unsigned d = static_cast<unsigned char>(b[i]) - '0';
      if (d < 10) ++f.Counts[i][d];
    }
  }
  return f;
}

}  // namespace resultstat
