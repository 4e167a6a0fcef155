/*
 * Reduces a bet to the spacings between its digits and counts the condition lines whose pattern
 * those spacings fit. Prepare reads the lottery record and parses each line into a set once;
 * GetValue and DoDebug then use just those tables, so they need a Prepare that succeeded. The
 * assistants' functions go the other way, from a draw through its spacings to the text of a line
 * that ParseLine can read. The lottery record is one object for the whole library, shared by the
 * filters and the static functions.
 */
#include "unt_CodeDisFilter.h"

#include <algorithm>
#include <cstdlib>

#include "unt_LotteryVar.h"
#include "unt_TextUtil.h"

namespace {

TLotteryInfo LibLotteryInfo;

// Only the first characters after ":" are read.
constexpr size_t MaxValuesText = 200;
// The spacing of a position without two digits: only "*" takes it.
constexpr uint8_t NoSpacing = 0xFF;

// Folds ASCII letters alone, independent of the locale, so "zh" equals "ZH" and other bytes must
// be identical.
bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Numbers 0 to 99 pass; 100 is refused because it is the mark for "*". A value above 9 parses, but
// no difference of two digits equals it, so its line matches no bet.
bool ParseValue(std::string_view field, uint8_t& value) {
  if (field == "*") {
    value = CodeDisAny;
    return true;
  }
  int32_t v = 0;
  if (!qor::StrToInt32(field, v) || v < 0 || v >= CodeDisAny) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

TCodeDisFilter::TCodeDisFilter() {
  Name = "间距组合";
}

int32_t TCodeDisFilter::PosCount() {
  return std::max(LibLotteryInfo.BaseCodeCount, 0);
}

void TCodeDisFilter::SetLotteryInfo(const TLotteryInfo& info) {
  LibLotteryInfo = info;
}

const TLotteryInfo& TCodeDisFilter::LotteryInfo() {
  return LibLotteryInfo;
}

// An unknown kind is no parse error: the line gives true with Kind -1 and matches nothing. On
// three positions "ZH:1-*-3" gives Counts[1] = 1, Counts[3] = 1 and Stars = 1. After a false the
// set may be partly filled.
bool TCodeDisFilter::ParseLine(std::string_view line, int32_t n, TCodeDisSet& set) {
  set = TCodeDisSet{};
  if (n <= 0 || static_cast<size_t>(n) > CodeDisMaxPos) return false;
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view kind = line.substr(0, colon);
  set.Kind = SameTextAscii(kind, "ZH") ? CodeDisCombination : (SameTextAscii(kind, "PL") ? CodeDisArrangement : -1);
  std::string_view rest = line.substr(colon + 1, MaxValuesText);
  for (int32_t i = 0; i < n; ++i) {
    const bool last = i == n - 1;
    // The last position takes the whole remainder, so a surplus field lands in its text and is not
    // silently skipped.
    const size_t dash = last ? std::string_view::npos : rest.find('-');
    if (!last && dash == std::string_view::npos) return false;  // fewer fields than positions
    uint8_t& v = set.Values[static_cast<size_t>(i)];
    if (!ParseValue(rest.substr(0, dash), v)) return false;
    if (v == CodeDisAny) {
      ++set.Stars;
    } else if (v < set.Counts.size()) {
      ++set.Counts[v];
    }
    if (!last) rest.remove_prefix(dash + 1);
  }
  return true;
}

// The order matters: the lottery record is refreshed first, because the number of fields expected
// in a line comes from it. Without a Wrapper the record set last stays in force.
bool TCodeDisFilter::Prepare() {
  TCodeDisTables& t = Tables();
  t.Sets.clear();
  if (Wrapper) {
    TLotteryInfo info;
    Wrapper->GetLotteryInfo(info);
    SetLotteryInfo(info);
  }
  t.PosCount = PosCount();
  if (!ParseFilterStr()) return false;
  // Without the lottery's positions no line can be read.
  if (t.PosCount <= 0) return false;
  // One set per line at the same index; DoDebug relies on this to name the line that matched.
  t.Sets.resize(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i)
    if (!ParseLine(Lines[i], t.PosCount, t.Sets[i])) return false;
  return true;
}

// The digits are read in a first pass because position 0 needs the last one. A character that is
// no digit, or is missing, spoils two spacings, its own and the next: "1x3" gives 2, none, none.
// Entries from n on are not written, so callers must not read them.
void TCodeDisFilter::Spacings(std::string_view chip, int32_t n, TArrCodeDis& s) {
  std::array<int, CodeDisMaxPos> d;
  const size_t count = std::min(static_cast<size_t>(std::max(n, 0)), CodeDisMaxPos);
  for (size_t i = 0; i < count; ++i) {
    const char c = i < chip.size() ? chip[i] : ' ';
    d[i] = c >= '0' && c <= '9' ? c - '0' : -1;
  }
  for (size_t i = 0; i < count; ++i) {
    const int a = d[i];
    const int b = d[i == 0 ? count - 1 : i - 1];
    s[i] = a < 0 || b < 0 ? NoSpacing : static_cast<uint8_t>(std::abs(a - b));
  }
}

// Expects n within CodeDisMaxPos and s filled for n positions; neither is checked here.
bool TCodeDisFilter::Matches(const TArrCodeDis& s, int32_t n, const TCodeDisSet& set) {
  const size_t count = static_cast<size_t>(n);
  if (set.Kind == CodeDisArrangement) {
    for (size_t i = 0; i < count; ++i)
      if (set.Values[i] != CodeDisAny && set.Values[i] != s[i]) return false;
    return true;
  }
  if (set.Kind != CodeDisCombination) return false;
  // Each value is taken once, an equal one before a "*": so the spacings match when the
  // "*" values cover every spacing beyond the equal values there are for it.
  std::array<uint8_t, 11> have{};  // spacings 0 to 9; 10: none (only "*" takes it)
  for (size_t i = 0; i < count; ++i) ++have[s[i] < 10 ? s[i] : 10];
  // With "ZH:1-*-3" the bet 145 has spacings 4, 3, 1: the 4 is one excess, covered by the one "*",
  // so it matches. The bet 122 has 1, 1, 0: the second 1 and the 0 make two, so it does not.
  int32_t excess = have[10];
  // A value that finds no equal spacing needs no check of its own: there are as many fields as
  // spacings, so it shows up as an excess elsewhere.
  for (size_t v = 0; v < set.Counts.size(); ++v)
    if (have[v] > set.Counts[v]) excess += have[v] - set.Counts[v];
  return excess <= set.Stars;
}

// The result is the number of matching lines, 0 when the bet passes them all.
int32_t TCodeDisFilter::GetValue(std::string_view chip) {
  const TCodeDisTables& t = Tables();
  TArrCodeDis s;
  Spacings(chip, t.PosCount, s);
  int32_t bad = 0;
  for (const TCodeDisSet& set : t.Sets) bad += Matches(s, t.PosCount, set);
  return bad;
}

void TCodeDisFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const TCodeDisTables& t = Tables();
  TArrCodeDis s;
  Spacings(chip, t.PosCount, s);
  for (size_t i = 0; i < t.Sets.size() && i < Lines.size(); ++i) {
    const bool matched = Matches(s, t.PosCount, t.Sets[i]);
    if (matched) ++result.FailCount;
    if (matched || allLines) result.Items.push_back({Lines[i], matched ? "符合" : "不符合", matched});
  }
}

// The draw 145 with mask "YnY" and prefix "ZH:" gives "ZH:4-*-1". A mask shorter than n leaves "*"
// for the rest, so there are n fields whatever the mask.
std::string TCodeDisFilter::MaskLine(const std::string& prefix, std::string_view draw, std::string_view mask,
                                     int32_t n) {
  n = std::min(std::max(n, 0), static_cast<int32_t>(CodeDisMaxPos));
  TArrCodeDis s;
  Spacings(draw, n, s);
  std::string line = prefix;
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0) line += '-';
    const size_t k = static_cast<size_t>(i);
    line += k < mask.size() && mask[k] == 'Y' && s[k] != NoSpacing ? std::to_string(s[k]) : std::string("*");
  }
  return line;
}

// The window slides by one position and does not wrap round. For the draw 145, prefix "PL:", width
// 2 and three positions, the lines are "PL:4-3-*" and "PL:*-3-1". A width of 0 or less, or above
// posCount, gives an empty text.
std::string TCodeDisFilter::WindowLines(const std::string& prefix, std::string_view draw, int width, int posCount,
                                        int32_t n) {
  std::string lines;
  for (int i = 0; width > 0 && i + width <= posCount; ++i) {
    std::string mask(static_cast<size_t>(posCount), 'n');
    for (int k = i; k < i + width; ++k) mask[static_cast<size_t>(k)] = 'Y';
    if (!lines.empty()) lines += "\r\n";
    lines += MaskLine(prefix, draw, mask, n);
  }
  return lines;
}

// The spacings are written before the match is judged, so false with a text means a mismatch and
// false without one an unreadable line. A position without a spacing shows as "?".
bool TCodeDisFilter::Explain(std::string_view line, int32_t n, std::string_view bet, std::string& text) {
  text.clear();
  TCodeDisSet set;
  if (!ParseLine(line, n, set)) return false;
  TArrCodeDis s;
  Spacings(bet, n, s);
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0) text += ' ';
    const uint8_t v = s[static_cast<size_t>(i)];
    text += v == NoSpacing ? std::string("?") : std::to_string(v);
  }
  return Matches(s, n, set);
}

bool TCodeDisFilter::Setup() {
  return RunCodeDisDialog(*this);
}
