/*
 * Counts how often each residue occurs among a bet's digits and judges the result per line.
 * Prepare parses the lines into sets, each with a ready table from digit to counter; GetValue,
 * DoDebug and BatchAssist read these sets and depend on it. For a bet the path is ReadDigits,
 * CountResidues, then Violated. FVariant decides the line format, whether zeros count, and which
 * of the two verdicts applies.
 */
#include "unt_ModValFilter.h"

#include <algorithm>

#include "Unit_LotFunc.h"
#include "unt_CPShareFunc.h"
#include "unt_ChipDigits.h"
#include "unt_Filter_Base.h"

namespace {

// Positions 1 to 7 are counted.
constexpr std::string_view CountedPositions = "YYYYYYY";
constexpr size_t HistogramSize = 220;

// Repeats do not add up: with 1357 chosen, the digits 1, 1 and 3 give 2.
int32_t Present(const TModFltSet& set, const std::array<int32_t, 10>& counters) {
  int32_t n = 0;
  for (size_t r = 0; r < counters.size(); ++r) n += set.Residue[r] && counters[r] > 0;
  return n;
}

}  // namespace

uint32_t TModValFilter::CountMask(std::string_view text) {
  uint32_t mask = 0;
  while (true) {
    const size_t comma = text.find(',');
    int32_t v = 0;
    // An entry that does not convert or lies outside 0 to 31 is skipped without failing the list.
    // The bound also keeps the shift within the mask.
    if (qor::StrToInt32(qor::TrimView(text.substr(0, comma)), v) && v >= 0 && v < 32) mask |= 1u << v;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return mask;
}

TModValFilter::TModValFilter(const TModValVariant& variant) : FVariant(variant) {
  Name = variant.Name;
}

bool TModValFilter::ParseDivRes(std::string_view text, TModFltSet& set) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  // The divisor must be at least 1 because FillResidueTable takes remainders by it.
  if (!qor::StrToInt32(text.substr(0, slash), set.Divisor) || set.Divisor < 1) return false;
  set.Residue.fill(false);
  // Without a colon after the slash the residues stay empty and the call still succeeds. A missing
  // colon in a range line is refused later, in ParseLine.
  const size_t colon = text.find(':');
  const std::string_view residues =
      colon == std::string_view::npos || colon < slash ? std::string_view() : text.substr(slash + 1, colon - slash - 1);
  for (char c : residues) {
    if (c < '0' || c > '9') return false;
    set.Residue[static_cast<size_t>(c - '0')] = true;
  }
  return true;
}

bool TModValFilter::ParseLine(std::string_view line, TModFltSet& set) const {
  std::string_view rest = line;
  if (FVariant.KindPrefix) {
    set.Drop = !line.empty() && line.front() == 'D';
    const size_t bar = line.find('|');
    if (bar != std::string_view::npos) rest = line.substr(bar + 1);
  }
  set.Position.fill(false);
  TLotFunc::MaskFlags(CountedPositions, set.Position);
  if (!ParseDivRes(rest, set)) return false;
  // Needs the divisor, so it can only run after ParseDivRes has succeeded.
  FillResidueTable(set);
  const size_t colon = rest.find(':');
  if (FVariant.CountList) {
    set.Counts = CountMask(colon == std::string_view::npos ? rest : rest.substr(colon + 1));
    return true;
  }
  if (colon == std::string_view::npos) return false;
  const std::string_view range = rest.substr(colon + 1);
  const size_t dash = range.find('-');
  if (dash == std::string_view::npos) return false;
  // The upper bound is read from at most two characters after the dash.
  return qor::StrToInt32(range.substr(0, dash), set.Lower) && qor::StrToInt32(range.substr(dash + 1, 2), set.Upper);
}

bool TModValFilter::Prepare() {
  TModValTables& t = Tables();
  // The old sets go first, so a failing ParseFilterStr leaves none behind. Later, set i belongs to
  // Lines[i].
  t.Sets.clear();
  if (!ParseFilterStr()) return false;
  t.Sets.resize(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i)
    if (!ParseLine(Lines[i], t.Sets[i])) return false;
  return true;
}

TModValFilter::TDigits TModValFilter::ReadDigits(std::string_view chip) {
  TDigits d;
  // The count is capped at the array's nine places. Values beyond Count are not filled and must
  // not be read.
  d.Count = std::min(qorplugin::ChipDigits(chip, d.Values), d.Values.size());
  return d;
}

// With divisor 4 the digit 7 goes to counter 3 and the digit 4 to counter 0. The digit 0 also goes
// to counter 0, but only when the variant counts zeros; otherwise it gets -1.
void TModValFilter::FillResidueTable(TModFltSet& set) const {
  for (size_t d = 0; d < set.ResidueOf.size(); ++d) {
    const size_t r = d % static_cast<size_t>(set.Divisor);
    // A residue of 10 or more (a divisor above 10 on two-digit numbers) has no counter.
    const bool counted = r < 10 && (d != 0 || FVariant.CountZeros);
    set.ResidueOf[d] = counted ? static_cast<int8_t>(r) : int8_t{-1};
  }
}

void TModValFilter::CountResidues(const TDigits& digits, const TModFltSet& set,
                                  std::array<int32_t, 10>& counters) const {
  counters.fill(0);
  for (size_t i = 0; i < digits.Count; ++i) {
    const uint8_t d = digits.Values[i];
    // Position flags start at 1 while the digits start at 0, hence i + 1.
    if (d >= set.ResidueOf.size() || !set.Position[i + 1]) continue;  // no digit, or not counted here
    const int8_t r = set.ResidueOf[d];
    if (r >= 0) ++counters[static_cast<size_t>(r)];
  }
}

// For a count list, K with 2 and 3 listed has the mask 12; 2 present residues are found, so the
// line holds, while a D line would fail. For a range, a single chosen residue inside it is enough:
// with 1-5, one that occurs twice violates the line.
bool TModValFilter::Violated(const TModFltSet& set, const std::array<int32_t, 10>& counters) const {
  if (FVariant.CountList) {
    const bool found = (set.Counts >> Present(set, counters)) & 1u;
    return found == set.Drop;
  }
  for (size_t r = 0; r < counters.size(); ++r)
    if (set.Residue[r] && counters[r] >= set.Lower && counters[r] <= set.Upper) return true;
  return false;
}

int32_t TModValFilter::GetValue(std::string_view chip) {
  // The digits do not depend on the line, so they are read once for all sets. The result is the
  // number of violated lines.
  const TDigits digits = ReadDigits(chip);
  int32_t bad = 0;
  std::array<int32_t, 10> counters;
  for (const TModFltSet& set : Tables().Sets) {
    CountResidues(digits, set, counters);
    bad += Violated(set, counters);
  }
  return bad;
}

void TModValFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const std::vector<TModFltSet>& sets = Tables().Sets;
  const TDigits digits = ReadDigits(chip);
  std::array<int32_t, 10> counters;
  for (size_t i = 0; i < sets.size() && i < Lines.size(); ++i) {
    CountResidues(digits, sets[i], counters);
    // The explanation fails a line exactly when the verdict does.
    const bool failed = Violated(sets[i], counters);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], std::to_string(Present(sets[i], counters)), failed});
  }
}

int32_t TModValFilter::ItemValue(std::string_view item, std::string_view bet) const {
  if (FVariant.KindPrefix) {
    const size_t bar = item.find('|');
    if (bar != std::string_view::npos) item.remove_prefix(bar + 1);
  }
  TModFltSet set;
  // Only divisor and residues are parsed, so the counts or range of the item have no influence on
  // the value.
  if (!ParseDivRes(item, set)) return 0;
  FillResidueTable(set);
  set.Position.fill(true);
  set.Position[0] = false;
  std::array<int32_t, 10> counters;
  CountResidues(ReadDigits(bet), set, counters);
  return Present(set, counters);
}

int32_t TModValFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  // Tolerance lines on top of the caller's list are not condition lines.
  if (lines.size() < Lines.size()) lines = Lines;
  // Condition lines sit at the end of lines, so set i rewrites the entry offset places further on.
  const size_t offset = lines.size() - Lines.size();
  const std::vector<TModFltSet>& sets = Tables().Sets;
  const size_t draws = std::min(set.DrawArray.size(), set.DrawList.size());
  std::array<int32_t, HistogramSize> histogram;
  std::array<int32_t, 10> counters;
  int32_t rewritten = 0;
  for (size_t i = 0; i < sets.size(); ++i) {
    histogram.fill(0);
    for (size_t j = 0; j < draws; ++j) {
      CountResidues(ReadDigits(set.DrawList[j]), sets[i], counters);
      // Present returns at most 10, one for each counter, so the index stays inside the histogram.
      ++histogram[static_cast<size_t>(Present(sets[i], counters))];
    }
    const std::string text = TCPBaseFunc::GetCoverRange(histogram, FVariant.CountList, set.OverlayRate);
    if (text.empty()) continue;
    std::string& line = lines[i + offset];
    line = line.substr(0, line.find(':') + 1) + text;
    ++rewritten;
  }
  return rewritten;
}

bool TModValFilter::Setup() {
  return RunNeedresidueDialog(*this);
}
