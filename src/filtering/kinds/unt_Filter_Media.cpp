/*
 * Judges a bet by how often it hits recommended bets, over all lines together or line by line, and
 * reads, converts and writes the files such lines come from. In both filters Prepare parses the
 * condition text and adds the lines into position-by-character hit tables, and GetValue then sums
 * one cell per position and judges the total. Prepare must therefore succeed before a bet is
 * judged and run again after the text changes. DoDebug reads the same tables, while the import
 * helpers touch no filter state.
 */
#include "unt_Filter_Media.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "Unit_LotFunc.h"
#include "unt_ChipResult.h"
#include "unt_FileUtil.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_Gbk.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

// The average's rounding is defined on the x87 extended type: the borderline averages
// (2.225 -> 2.23) come out differently with a 53-bit quotient.
static_assert(std::numeric_limits<long double>::digits == 64, "the media average needs a 64-bit mantissa");

QOR_REGISTER_FILTER(TShotAvgFilter, "平均命中过滤");
QOR_REGISTER_FILTER(TSupMTFilter, "超级媒体过滤");

namespace qor {

// The comma alone decides the reading: "12,3" is a compound of two groups, while "12" is a single
// bet of two positions, not one group of two digits.
int MediaHits(std::string_view bet, std::string_view line) {
  if (line.find(',') != std::string_view::npos) return TQorResult::CountInCompound(bet, line);
  const size_t n = std::min(bet.size(), line.size());
  int hits = 0;
  for (size_t i = 0; i < n; ++i) hits += bet[i] == line[i] ? 1 : 0;
  return hits;
}

double ShotAverage(int64_t sum, int64_t count) {
  if (count <= 0) return 0;
  // The quotient is rounded in integers first: 8 hits over 3 lines give 80000 / 3, rounded to
  // 26667, so a4 is 2.6667. Divided by a hundredth that is about 266.67, which rounds to 267 and
  // returns 2.67.
  const long double q = static_cast<long double>(RoundDivHalfEven(sum * 10000, count));
  const double a4 = static_cast<double>(q / 10000.0L);
  // 0.01 as the double it is, widened: the binary value decides the halves.
  const long double cent = static_cast<long double>(0.01);
  const long double r = std::nearbyint(static_cast<long double>(a4) / cent);
  return static_cast<double>(r * cent);
}

int64_t TenThousandths(double x) {
  // The upper test below is written negated so that a NaN, which fails every ordering test, also
  // saturates and never reaches the cast.
  const long double v = std::nearbyint(static_cast<long double>(x) * 10000.0L);
  // A bound typed into a condition may be far beyond any average: it saturates instead of overflowing.
  if (!(v < 9.2e18L)) return std::numeric_limits<int64_t>::max();
  if (v < -9.2e18L) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

bool ParseDecimal(std::string_view text, double& value) {
  text = TrimView(text);
  if (text.empty()) return false;
  // Letting only digits and points through keeps signs, exponents and words such as "inf" away
  // from from_chars. The end test below then refuses a second point: "1.2.3" stops after "1.2".
  for (char c : text)
    if (!IsBetDigit(c) && c != '.') return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string DecimalText(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

bool IsLsmFile(const std::string& file) {
  const std::string ext = std::filesystem::path(file).extension().string();
  if (ext.size() != 4 || ext[0] != '.') return false;
  std::string lower;
  for (char c : ext) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == ".lsm";
}

std::vector<std::string> ReadLsmFile(const std::string& file) {
  return SplitLines(gbk::toUtf8(TShareFunc::LoadFileToStr(file)));
}

void WriteLsmFile(const std::string& file, const std::vector<std::string>& lines) {
  WriteFileAtomic(file, gbk::fromUtf8(JoinLines(lines)));
}

std::vector<std::string> LoadShotAvgImport(TChipResult& results, const std::string& file) {
  std::vector<std::string> lines;
  if (IsLsmFile(file)) {
    lines = ReadLsmFile(file);
    TChipResult::ExtractChips(lines);
  } else {
    results.LoadChips(file, lines, false);
  }
  // A line without a bet (a blank line, a line without ":") recommends nothing.
  for (std::string& line : lines) line = Trim(line);
  std::erase_if(lines, [](const std::string& l) { return l.empty(); });
  return lines;
}

std::string MediaImportLine(std::string_view line, std::string_view mask, const TMediaLineSet& set) {
  const bool compound = line.find(',') != std::string_view::npos;
  std::string body;
  // A mask without "n" takes the whole line whatever its length: "123" becomes "1,2,3". With an
  // "n" the mask sets the number of groups, and positions past its end are dropped.
  if (mask.find('n') == std::string_view::npos) {
    if (compound) {
      body = line;
    } else {
      for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0) body += ',';
        body += line[i];
      }
    }
  } else {
    size_t pos = 0;  // the next unread character of the line
    for (size_t i = 0; i < mask.size(); ++i) {
      if (i > 0) body += ',';
      std::string_view part;
      if (compound) {
        // A pos one past the end marks a used-up line; a pos at the end still has one empty group,
        // after a trailing comma. With mask "YnY", "12,3,45" gives "12,#,45" and the shorter
        // "12,3" gives "12,#,#".
        if (pos <= line.size()) {
          const size_t comma = line.find(',', pos);
          const size_t end = comma == std::string_view::npos ? line.size() : comma;
          part = line.substr(pos, end - pos);
          pos = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
        }
      } else if (i < line.size()) {
        part = line.substr(i, 1);
      }
      // The "#" keeps later groups at their positions and is neither a digit nor "*", so Prepare
      // counts no hit for it.
      if (mask[i] == 'Y' && !part.empty())
        body += part;
      else
        body += '#';
    }
  }
  return (set.Keep ? "K|" : "D|") + body + ":" + set.ShotMin + "-" + set.ShotMax + ":" + set.ErrMin + "-" + set.ErrMax;
}

std::vector<std::string> LoadSupMediaImport(const std::string& file, std::string_view mask, const TMediaLineSet& set) {
  std::string upper = file;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const bool convert = upper.find(".TXT") != std::string::npos;
  std::vector<std::string> lines;
  for (const std::string& raw : ReadLsmFile(file)) {
    const std::string line = Trim(raw);
    if (!line.empty()) lines.push_back(convert ? MediaImportLine(line, mask, set) : line);
  }
  return lines;
}

}  // namespace qor

// ---- 平均命中过滤 ----

TShotAvgFilter::TShotAvgFilter() {
  Name = "平均命中过滤";
}

// Reads the optional range line, then adds the bets into FHits. Lines "123" and "12,3,4*" put two
// hits under "1" at the first position, one under "3" at the second and two under "3" at the
// third, so the bet "133" sums to 5 and averages 2.5.
bool TShotAvgFilter::Prepare() {
  LineSupOn = false;
  FHits.clear();
  FPositions = 0;
  FVerdict.clear();
  if (!ParseFilterStr()) return false;
  const std::string& first = Lines.front();
  // Only a first line with a dash is a range; otherwise AvgMin and AvgMax keep their values and
  // the line counts as a bet. The range is erased because Lines.size() is the divisor of the
  // average.
  if (const size_t dash = first.find('-'); dash != std::string::npos) {
    double lo = 0;
    double hi = 0;
    if (!qor::ParseDecimal(std::string_view(first).substr(0, dash), lo) ||
        !qor::ParseDecimal(std::string_view(first).substr(dash + 1, 1000), hi))
      return false;
    AvgMin = lo;
    AvgMax = hi;
    Lines.erase(Lines.begin());
  }
  if (Lines.empty()) return false;
  FMin4 = qor::TenThousandths(AvgMin);
  FMax4 = qor::TenThousandths(AvgMax);

  for (const std::string& line : Lines) {
    const bool compound = line.find(',') != std::string::npos;
    const size_t positions =
        std::min<size_t>(compound ? std::count(line.begin(), line.end(), ',') + 1 : line.size(), 255);
    if (positions > FPositions) {
      FHits.resize(positions * 256, 0);
      FPositions = positions;
    }
    if (!compound) {
      for (size_t i = 0; i < positions; ++i) ++FHits[i * 256 + static_cast<unsigned char>(line[i])];
      continue;
    }
    size_t j = 0;
    for (char c : line) {
      if (c == ',') {
        if (++j == positions) break;
      } else if (IsBetDigit(c)) {
        ++FHits[j * 256 + static_cast<unsigned char>(c)];
      } else if (c == '*') {
        for (char d = '0'; d <= '9'; ++d) ++FHits[j * 256 + static_cast<unsigned char>(d)];
      }
    }
  }

  // A bet takes at most one cell per position, so the largest cells added up are the highest sum
  // possible. For the two lines above that is 2 + 1 + 2 = 5, giving six verdicts. From 262144 on
  // the table stays empty and GetValue rounds for each bet instead.
  int64_t maxSum = 0;
  for (size_t i = 0; i < FPositions; ++i)
    maxSum += *std::max_element(FHits.begin() + static_cast<ptrdiff_t>(i * 256),
                                FHits.begin() + static_cast<ptrdiff_t>((i + 1) * 256));
  if (maxSum < (int64_t{1} << 18)) {
    FVerdict.resize(static_cast<size_t>(maxSum) + 1);
    const auto n = static_cast<int64_t>(Lines.size());
    for (int64_t sum = 0; sum <= maxSum; ++sum)
      FVerdict[static_cast<size_t>(sum)] = Outside(qor::ShotAverage(sum, n)) ? 1 : 0;
  }
  return true;
}

double TShotAvgFilter::Average(std::string_view chip) const {
  return qor::ShotAverage(HitSum(chip), static_cast<int64_t>(Lines.size()));
}

// Comparing integers lets an average of 2.67 built from hundredths equal a typed bound of 2.67,
// even if the two doubles differ in the last bit. Both bounds belong to the range.
bool TShotAvgFilter::Outside(double avg) const {
  const int64_t v = qor::TenThousandths(avg);
  return v < FMin4 || v > FMax4;
}

int32_t TShotAvgFilter::GetValue(std::string_view chip) {
  if (Lines.empty()) return 0;
  const int64_t sum = HitSum(chip);
  if (static_cast<uint64_t>(sum) < FVerdict.size()) return FVerdict[static_cast<size_t>(sum)];
  return Outside(qor::ShotAverage(sum, static_cast<int64_t>(Lines.size()))) ? 1 : 0;
}

void TShotAvgFilter::DoDebug(std::string_view chip, bool /*allLines*/, TDebugResult& result) {
  const double avg = Average(chip);
  char line[96];
  // Two decimals are for display only; judging uses four, so a bound of 1.125 is compared as
  // 11250.
  std::snprintf(line, sizeof line, "媒体数据:%.2f-%.2f", AvgMin, AvgMax);
  TOneDebugResult item;
  item.Line = line;
  item.Value = qor::DecimalText(avg);
  item.Failed = !Lines.empty() && Outside(avg) ? 1 : 0;
  if (item.Failed) ++result.FailCount;
  result.Items.push_back(std::move(item));
}

bool TShotAvgFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

// ---- 超级媒体过滤 ----

TSupMTFilter::TSupMTFilter() {
  Name = "超级媒体过滤";
}

// For "K|1,23,4,5,6,7,8:0-3:0-4" the first two characters go, the text up to the first colon
// becomes the compound, "0-3" the hit range and "0-4" the error band. A first letter other than
// "D" means keep, and one malformed line fails the whole call.
bool TSupMTFilter::Prepare() {
  LineSupOn = false;
  MediaSets.clear();
  FHits.clear();
  FOffset.clear();
  FPositions.clear();
  if (!ParseFilterStr()) return false;
  for (const std::string& text : Lines) {
    TSupMediaSet set;
    set.Drop = !text.empty() && text[0] == 'D';
    std::string_view s = text;
    s.remove_prefix(std::min<size_t>(2, s.size()));
    const size_t colon = s.find(':');
    set.Compound = std::string(s.substr(0, colon));
    std::string_view rest = colon == std::string_view::npos ? std::string_view() : s.substr(colon + 1, 100);
    const size_t dash = rest.find('-');
    const size_t colon2 = rest.find(':', dash == std::string_view::npos ? 0 : dash);
    std::string_view hitMin = rest.substr(0, dash);
    std::string_view hitMax = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
    std::string_view err;
    if (colon2 != std::string_view::npos) {
      // Without a dash, dash + 1 wraps to 0 and the length to colon2, so substr stays in range and
      // the check below rejects the line.
      hitMax = rest.substr(dash + 1, colon2 - dash - 1);
      err = rest.substr(colon2 + 1, 100);
    }
    const size_t dash2 = err.find('-');
    std::string_view errMin = err.substr(0, dash2);
    std::string_view errMax = dash2 == std::string_view::npos ? std::string_view() : err.substr(dash2 + 1, 100);
    if (dash == std::string_view::npos || colon2 == std::string_view::npos || dash2 == std::string_view::npos ||
        !qor::StrToInt32(qor::TrimView(hitMin), set.HitMin) || !qor::StrToInt32(qor::TrimView(hitMax), set.HitMax) ||
        !qor::StrToInt32(qor::TrimView(errMin), set.ErrMin) || !qor::StrToInt32(qor::TrimView(errMax), set.ErrMax))
      return false;

    const std::string& c = set.Compound;
    const size_t positions = std::min<size_t>(std::count(c.begin(), c.end(), ',') + 1, MaxPos);
    FOffset.push_back(FHits.size());
    FPositions.push_back(positions);
    FHits.resize(FHits.size() + positions * Cols, 0);
    // Taken after the resize, which may move the table; FOffset holds indexes for the same reason.
    int32_t* table = FHits.data() + FOffset.back();
    size_t j = 0;
    for (char ch : c) {
      if (ch == ',') {
        if (++j == positions) break;
      } else if (IsBetDigit(ch)) {
        ++table[j * Cols + static_cast<size_t>(ch - '0')];
      } else if (ch == '*') {
        for (size_t d = 0; d < 10; ++d) ++table[j * Cols + d];
      }
    }
    MediaSets.push_back(std::move(set));
  }
  return true;
}

// cols needs room for MaxPos entries, of which only the first n are written. Column 10 takes every
// non-digit, and Prepare never fills it, so such a character scores nothing.
size_t TSupMTFilter::Columns(std::string_view chip, uint8_t* cols) {
  const size_t n = std::min(chip.size(), MaxPos);
  for (size_t i = 0; i < n; ++i) cols[i] = IsBetDigit(chip[i]) ? static_cast<uint8_t>(chip[i] - '0') : 10;
  return n;
}

int32_t TSupMTFilter::HitsAt(size_t k, const uint8_t* cols, size_t n) const {
  const int32_t* row = FHits.data() + FOffset[k];
  const size_t m = std::min(n, FPositions[k]);
  int32_t h = 0;
  for (size_t j = 0; j < m; ++j, row += Cols) h += row[cols[j]];
  return h;
}

int32_t TSupMTFilter::LineHits(size_t k, std::string_view chip) const {
  uint8_t cols[MaxPos];
  const size_t n = Columns(chip, cols);
  return HitsAt(k, cols, n);
}

// A keep line fails when the hits leave the range, a drop line when they lie in it; the failure is
// a super one if the same holds for the error band. For "K" with 0-3 and 0-4, 4 hits only raise
// the count, while 5 hits drop the bet unless LineSupOn allows it.
int32_t TSupMTFilter::GetValue(std::string_view chip) {
  uint8_t cols[MaxPos];
  const size_t n = Columns(chip, cols);
  int32_t count = 0;
  int32_t supers = 0;
  for (size_t k = 0; k < MediaSets.size(); ++k) {
    const TSupMediaSet& s = MediaSets[k];
    const int32_t h = HitsAt(k, cols, n);
    const bool inRange = s.HitMin <= h && h <= s.HitMax;
    if (s.Drop != inRange) continue;
    ++count;
    const bool inBand = s.ErrMin <= h && h <= s.ErrMax;
    if (s.Drop != inBand) continue;
    ++supers;
    // supers never falls, so passing LineSupMax settles the verdict early, whereas LineSupMin can
    // be tested only after the last line.
    if (!LineSupOn || supers > LineSupMax) return FilterDropAll;
  }
  if (LineSupOn && supers < LineSupMin) return FilterDropAll;
  return count;
}

void TSupMTFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  result.Summary.clear();
  for (size_t k = 0; k < MediaSets.size(); ++k) {
    const TSupMediaSet& s = MediaSets[k];
    const int32_t h = LineHits(k, chip);
    // The same tests as in GetValue but without its early exit, so the totals cover every line
    // even when the bet is already lost.
    const bool failed = s.Drop == (s.HitMin <= h && h <= s.HitMax);
    const bool super = failed && s.Drop == (s.ErrMin <= h && h <= s.ErrMax);
    if (!allLines && !failed) continue;
    TOneDebugResult item;
    item.Line = k < Lines.size() ? Lines[k] : std::string();
    item.Value = std::to_string(h);
    if (failed) ++result.FailCount;
    if (super) ++result.SuperCount;
    item.Failed = super ? 2 : failed ? 1 : 0;
    result.Items.push_back(std::move(item));
  }
}

bool TSupMTFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}
