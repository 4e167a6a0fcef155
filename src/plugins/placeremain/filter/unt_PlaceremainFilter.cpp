/*
 * Judges a bet by how many of its positions hit their residue set. Prepare turns each text line
 * into a record holding the divisor, one bit set per position and the allowed hit numbers.
 * GetValue and DoDebug read those records from Tables(), so Prepare has to succeed before them.
 * Hits does the counting for both, and Violated turns the number into a verdict. BatchAssist runs
 * the same counting over past draws to write new hit numbers into the lines.
 */
#include "unt_PlaceremainFilter.h"

#include <algorithm>
#include <array>

#include "unt_CPShareFunc.h"
#include "unt_Filter_Base.h"

namespace {

constexpr size_t HistogramSize = 220;

// Calls piece for every part of text + "," cut at ",", as the lines are written.
template <class TPiece>
bool EachPiece(std::string_view text, TPiece piece) {
  // A comma at the very end adds no empty piece, so "2,3," gives "2" and "3". An empty text still
  // gives one empty piece.
  while (true) {
    const size_t comma = text.find(',');
    if (!piece(text.substr(0, comma))) return false;
    if (comma == std::string_view::npos || comma + 1 == text.size()) return true;
    text.remove_prefix(comma + 1);
  }
}

bool Violated(const TDisFltRec& rec, int32_t hits) {
  const bool in = hits <= 15 && ((rec.Counts >> hits) & 1u);
  // A K line fails when the number is not listed and a D line when it is. With 2 and 3 listed, 1
  // hit gives in = false, which equals Drop = false, so the K line is violated.
  return in == rec.Drop;
}

}  // namespace

TPlaceremainFilter::TPlaceremainFilter() {
  Name = "定位余数";
}

bool TPlaceremainFilter::ParseLine(std::string_view line, TDisFltRec& rec) {
  rec = TDisFltRec{};
  rec.Drop = !line.empty() && line.front() == 'D';
  const size_t bar = line.find('|');
  if (bar != std::string_view::npos) line.remove_prefix(bar + 1);
  const size_t slash = line.find('/');
  // A missing "/" gives npos and fails here too.
  if (slash != 1 && slash != 2) return false;
  // A divisor below 1 leaves no residue to take.
  if (!qor::StrToInt32(line.substr(0, slash), rec.Divisor) || rec.Divisor < 1) return false;
  const std::string_view after = line.substr(slash + 1);
  const size_t colon = after.find(':');
  if (colon == std::string_view::npos || colon < 5) return false;
  const bool setsOk = EachPiece(after.substr(0, colon), [&](std::string_view piece) {
    uint16_t set = 0;
    for (char c : piece) {
      if (c < '0' || c > '9') return false;
      // "024" sets bits 0, 2 and 4, which is 21. An empty piece pushes 0, so that position can
      // never hit but still keeps its place in the order.
      set |= static_cast<uint16_t>(1u << (c - '0'));
    }
    rec.Sets.push_back(set);
    return true;
  });
  if (!setsOk) return false;
  return EachPiece(after.substr(colon + 1), [&](std::string_view piece) {
    int32_t v = 0;
    if (!qor::StrToInt32(piece, v)) return false;
    // A 16-bit set holds 0 to 15; larger counts are never met.
    if (v >= 0 && v <= 15) rec.Counts |= static_cast<uint16_t>(1u << v);
    return true;
  });
}

bool TPlaceremainFilter::Prepare() {
  TPlaceremainTables& t = Tables();
  t.Recs.clear();
  if (!ParseFilterStr()) return false;
  // Record i belongs to Lines[i]; DoDebug and BatchAssist pair them by this index.
  t.Recs.resize(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i)
    if (!ParseLine(Lines[i], t.Recs[i])) return false;
  return true;
}

int32_t TPlaceremainFilter::Hits(std::string_view chip, const TDisFltRec& rec) {
  const size_t n = std::min(chip.size(), rec.Sets.size());
  int32_t hits = 0;
  for (size_t k = 0; k < n; ++k) {
    const char c = chip[k];
    if (c < '0' || c > '9') continue;  // not a digit: no hit
    // With divisor 4 a digit 7 leaves 3, so bit 3 of the position's set decides.
    const int32_t r = (c - '0') % rec.Divisor;
    hits += r <= 15 && ((rec.Sets[k] >> r) & 1u);
  }
  return hits;
}

int32_t TPlaceremainFilter::GetValue(std::string_view chip) {
  int32_t bad = 0;
  for (const TDisFltRec& rec : Tables().Recs) bad += Violated(rec, Hits(chip, rec));
  return bad;
}

void TPlaceremainFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const std::vector<TDisFltRec>& recs = Tables().Recs;
  for (size_t i = 0; i < recs.size() && i < Lines.size(); ++i) {
    const int32_t h = Hits(chip, recs[i]);
    const bool failed = Violated(recs[i], h);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], std::to_string(h), failed});
  }
}

int32_t TPlaceremainFilter::ItemValue(std::string_view item, std::string_view bet) {
  TDisFltRec rec;
  return ParseLine(item, rec) ? Hits(bet, rec) : 0;
}

int32_t TPlaceremainFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  // Tolerance lines on top of the caller's list are not condition lines.
  if (lines.size() < Lines.size()) lines = Lines;
  // The records match the last entries of lines. With 5 entries and 3 condition lines the offset
  // is 2, and record 0 rewrites lines[2].
  const size_t offset = lines.size() - Lines.size();
  const std::vector<TDisFltRec>& recs = Tables().Recs;
  const size_t draws = std::min(set.DrawArray.size(), set.DrawList.size());
  std::array<int32_t, HistogramSize> histogram;
  int32_t rewritten = 0;
  for (size_t i = 0; i < recs.size(); ++i) {
    histogram.fill(0);
    for (size_t j = 0; j < draws; ++j) {
      const int32_t h = Hits(set.DrawList[j], recs[i]);
      if (h < static_cast<int32_t>(histogram.size())) ++histogram[static_cast<size_t>(h)];
    }
    const std::string text = TCPBaseFunc::GetCoverRange(histogram, true, set.OverlayRate);
    if (text.empty()) continue;
    std::string& line = lines[i + offset];
    // Only the part after the colon is replaced; kind, divisor and sets stay as they were.
    line = line.substr(0, line.find(':') + 1) + text;
    ++rewritten;
  }
  return rewritten;
}

bool TPlaceremainFilter::Setup() {
  RunPlaceremainDialog(*this);
  return true;
}
