/*
 * Counts, for each condition line, how many of its chosen sums arise from pairs of digits at the
 * chosen positions of a bet, and tests that count against the line's range. ParseLine turns a line
 * into a record, and PairSumCount and Violated work on records alone. Prepare has to fill the
 * records before GetValue and DoDebug read them; BatchAssist calls it itself, while ItemValue
 * parses its own line.
 */
#include "unt_TotalsetFilter.h"

#include <algorithm>
#include <bit>

#include "unt_Filter_Base.h"
#include "unt_PluginAssist.h"

namespace {

constexpr size_t HistogramSize = 220;

// A keep line fails outside its range and a drop line inside it. With 1~8 and a count of 9, in is
// false: it equals Drop of a K line, which fails, and differs from that of a D line, which passes.
bool Violated(const TTotalsetRec& rec, int32_t c) {
  const bool in = c >= rec.Lower && c <= rec.Upper;
  return in == rec.Drop;
}

}  // namespace

TTotalsetFilter::TTotalsetFilter() {
  Name = "和值组合";
}

// The record is reset first so that nothing of an earlier line remains; after a false result it
// may be partly filled. Any first character other than D means keep.
bool TTotalsetFilter::ParseLine(std::string_view line, TTotalsetRec& rec) {
  rec = TTotalsetRec{};
  rec.Drop = !line.empty() && line.front() == 'D';
  line = line.size() > 2 ? line.substr(2) : std::string_view();
  const size_t bar = line.find('|');
  if (bar == std::string_view::npos || bar == 0) return false;
  // Characters past the seventh are ignored, and a shorter mask leaves the remaining positions
  // off.
  const std::string_view mask = line.substr(0, std::min<size_t>(bar, 7));
  for (size_t k = 0; k < mask.size(); ++k) rec.Positions[k] = mask[k] == 'Y';
  line.remove_prefix(bar + 1);
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  line.remove_prefix(eq + 1);
  const size_t colon = line.find(':');
  std::string_view sums = line.substr(0, colon);
  while (true) {
    const size_t comma = sums.find(',');
    int32_t v = 0;
    if (!qor::StrToInt32(qor::TrimView(sums.substr(0, comma)), v)) return false;
    // The set holds 0 to 255; larger sums are ignored.
    if (v >= 0 && v <= 255) rec.Sums.set(static_cast<size_t>(v));
    // Only these sums can arise from two digits, so PairSumCount needs no others. The sums 9,10,11
    // set bits 9 to 11, and a repeated sum sets the same bit again.
    if (v >= 0 && v <= 18) rec.DigitSums |= 1u << v;
    if (comma == std::string_view::npos) break;
    sums.remove_prefix(comma + 1);
  }
  std::string_view range = colon == std::string_view::npos ? std::string_view() : qor::TrimView(line.substr(colon + 1));
  if (range.empty()) range = "1~21";
  const size_t tilde = range.find('~');
  if (tilde == std::string_view::npos) return false;
  return qor::StrToInt32(range.substr(0, tilde), rec.Lower) &&
         qor::StrToInt32(qor::TrimView(range.substr(tilde + 1, 10)), rec.Upper);
}

// With positions 1 to 3 chosen, a bet starting 189 forms 1+8=9, 1+9=10 and 8+9=17; of the chosen
// sums 9,10,11 two occur, so the result is 2.
int32_t TTotalsetFilter::PairSumCount(std::string_view chip, const TTotalsetRec& rec) {
  // The sums the pairs give, as bits; a chosen sum counts once however many pairs give it.
  uint32_t formed = 0;
  const size_t n = std::min(chip.size(), rec.Positions.size());
  for (size_t s = 0; s < n; ++s) {
    // Skipping other characters keeps the shift below within 0 to 18, inside the 32 bits.
    if (!rec.Positions[s] || chip[s] < '0' || chip[s] > '9') continue;
    for (size_t i = s + 1; i < n; ++i)
      if (rec.Positions[i] && chip[i] >= '0' && chip[i] <= '9') formed |= 1u << ((chip[s] - '0') + (chip[i] - '0'));
  }
  return std::popcount(formed & rec.DigitSums);
}

bool TTotalsetFilter::Prepare() {
  return PrepareRecs(Tables().Recs, ParseLine);
}

// Each violated line adds one, so 0 means that the bet passes them all.
int32_t TTotalsetFilter::GetValue(std::string_view chip) {
  int32_t bad = 0;
  for (const TTotalsetRec& rec : Tables().Recs) bad += Violated(rec, PairSumCount(chip, rec));
  return bad;
}

void TTotalsetFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const std::vector<TTotalsetRec>& recs = Tables().Recs;
  // Records and lines are paired by index, so the loop ends with the shorter list.
  for (size_t i = 0; i < recs.size() && i < Lines.size(); ++i) {
    const int32_t c = PairSumCount(chip, recs[i]);
    const bool failed = Violated(recs[i], c);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], std::to_string(c), failed});
  }
}

int32_t TTotalsetFilter::ItemValue(std::string_view item, std::string_view bet) {
  TTotalsetRec rec;
  return ParseLine(item, rec) ? PairSumCount(bet, rec) : 0;
}

// Replaces FilterStr by the given lines, since Prepare works on the filter's own text.
int32_t TTotalsetFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  const std::vector<TTotalsetRec>& recs = Tables().Recs;
  return qorplugin::AssistRanges(
      lines, Lines, set, HistogramSize, [&](size_t i, std::string_view draw) { return PairSumCount(draw, recs[i]); },
      [](std::string& line, std::string text) {
        // Only the new range text is converted, so the dash in the head K- stays: 2-5 turns
        // SUM2=9:1~21 into SUM2=9:2~5.
        std::replace(text.begin(), text.end(), '-', '~');
        // A line without a range gets one rather than losing its head.
        const size_t colon = line.find(':');
        line = colon == std::string::npos ? line + ":" + text : line.substr(0, colon + 1) + text;
        return true;
      });
}

bool TTotalsetFilter::Setup() {
  RunTotalsetDialog(*this);
  return true;
}
