/*
 * Turns each bet into a seven-bit class pattern and counts the lines that list it. ParseLine
 * stores the class-0 digits as bit masks and the patterns as a bitset, so matching is one
 * PatternOf call and one bit test per line. Prepare must have filled the records before GetValue
 * or DoDebug reads them.
 */
#include "unt_PatternkindFilter.h"

#include <algorithm>

uint32_t patternkind::TShareFunc::BinToInt(std::string_view text) {
  uint32_t v = 0;
  // The first character ends up as the highest bit: 0101010 gives 42.
  for (const char c : text) v = (v << 1) | (c == '1' ? 1u : 0u);
  return v;
}

std::string patternkind::TShareFunc::IntToBin(uint32_t v, int digits) {
  std::string s(static_cast<size_t>(std::max(digits, 0)), '0');
  // Fills from the right and drops bits beyond the width, so 5 in seven digits is 0000101.
  for (size_t i = s.size(); i-- > 0; v >>= 1) s[i] = (v & 1u) ? '1' : '0';
  return s;
}

TPatternkindFilter::TPatternkindFilter() {
  Name = "超级码型";
}

bool TPatternkindFilter::ParseLine(std::string_view line, TPatternkindFltSet& rec) {
  rec = TPatternkindFltSet{};
  const size_t bar = line.find('|');
  if (bar == std::string_view::npos) return false;
  rec.Name = std::string(line.substr(0, bar));
  line.remove_prefix(bar + 1);
  const size_t next = line.find('|');
  std::string_view classes = line.substr(0, next);
  std::string_view patterns = next == std::string_view::npos ? std::string_view() : line.substr(next + 1);
  // An empty field leaves its mask 0, which makes every digit there class 1. The text 02468 sets
  // bits 0, 2, 4, 6 and 8, so the mask is 341.
  for (size_t p = 0; p < rec.Class0.size() && !classes.empty(); ++p) {
    const size_t comma = classes.find(',');
    for (const char c : classes.substr(0, comma))
      if (c >= '0' && c <= '9') rec.Class0[p] |= static_cast<uint16_t>(1u << (c - '0'));
    classes = comma == std::string_view::npos ? std::string_view() : classes.substr(comma + 1);
  }
  while (!patterns.empty()) {
    const size_t comma = patterns.find(',');
    const std::string_view piece = patterns.substr(0, comma);
    // Up to eight characters fit the set; seven positions never give more.
    if (!piece.empty() && piece.size() <= 8) rec.Patterns.set(patternkind::TShareFunc::BinToInt(piece));
    patterns = comma == std::string_view::npos ? std::string_view() : patterns.substr(comma + 1);
  }
  return true;
}

uint32_t TPatternkindFilter::PatternOf(std::string_view chip, const TPatternkindFltSet& rec) {
  uint32_t v = 0;
  const size_t n = std::min<size_t>(chip.size(), 7);
  for (size_t p = 0; p < n; ++p) {
    const char c = chip[p];
    // The digit test guards the shift; any other character counts as class 1. With 02468
    // everywhere, 1234567 becomes 1010101, which is 85.
    const bool class0 = c >= '0' && c <= '9' && ((rec.Class0[p] >> (c - '0')) & 1u);
    v = (v << 1) | (class0 ? 0u : 1u);
  }
  return v;
}

bool TPatternkindFilter::Prepare() {
  return PrepareRecs(Tables().Recs, ParseLine);
}

int32_t TPatternkindFilter::GetValue(std::string_view chip) {
  int32_t count = 0;
  for (const TPatternkindFltSet& rec : Tables().Recs) {
    if (!rec.Patterns[PatternOf(chip, rec)]) continue;
    // Stopping early means the result can be lower than the number of matching lines.
    if (IsRejected(++count)) break;
  }
  return count;
}

void TPatternkindFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const std::vector<TPatternkindFltSet>& recs = Tables().Recs;
  // Unlike GetValue this visits every line, so FailCount is the full number of matches.
  for (size_t i = 0; i < recs.size() && i < Lines.size(); ++i) {
    const bool matched = recs[i].Patterns[PatternOf(chip, recs[i])];
    if (matched) ++result.FailCount;
    if (matched || allLines) result.Items.push_back({Lines[i], matched ? "符合" : "不符合", matched});
  }
}

bool TPatternkindFilter::Setup() {
  RunPatternkindDialog(*this);
  return true;
}
