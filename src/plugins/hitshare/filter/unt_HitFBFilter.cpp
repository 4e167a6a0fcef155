/*
 * Judges bets by the share of a file's forecasts on which they reach a chosen number of hits.
 * Prepare turns each condition line into a set and flattens the forecast files into common
 * character and group tables; GetValue and DoDebug then only read those tables, so Prepare has to
 * succeed first. Each set refers to one contiguous run of forecasts. Shares and bounds are
 * integers, percent times 10000, so the range tests compare exactly.
 */
#include "unt_HitFBFilter.h"

#include <algorithm>

#include "Unit_LotFunc.h"
#include "unt_PluginFiles.h"
#include "unt_TextUtil.h"

namespace {

std::string LotText;
int32_t LotFirst = 0;
int32_t LotSecond = 0;  // also the position count Setup stores

constexpr size_t MaxIntegerDigits = 12;  // far above any percentage, far below int64 overflow

// Both bounds belong to the range. With 5.0~20.0 a share of 200000 (20 %) is inside, so a K line
// is satisfied and a D line is violated. If Lower exceeds Upper nothing is inside: K is then
// violated by every share and D by none.
bool Violated(const TMZFBSet& set, int64_t share) {
  const bool in = set.Lower <= share && share <= set.Upper;
  return in == set.Drop;
}

}  // namespace

THitFBFilter::THitFBFilter() {
  Name = "超级分布";
}

void THitFBFilter::SetLotInfo(const std::string& text, int32_t first, int32_t second) {
  LotText = text;
  LotFirst = first;
  LotSecond = second;
}

void THitFBFilter::SetPosCount(int32_t count) {
  LotSecond = count;
}

// Works on digits instead of floating point so that decimal ties are exact: "12.34565" stays at
// 123456 (even), "12.34575" goes from 123457 to 123458. value is written only on success.
bool THitFBFilter::ParseScaled(std::string_view text, int64_t& value) {
  text = qor::TrimView(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // One side of the dot may be missing: ".5" and "5." convert, while "." or a lone sign does not.
  if (whole.empty() && frac.empty()) return false;
  if (whole.size() > MaxIntegerDigits) return false;
  int64_t v = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // Missing decimals count as zeros, so "5.0" gives 50000.
  for (size_t i = 0; i < 4; ++i) {
    const char c = i < frac.size() ? frac[i] : '0';
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // The digits after the fourth decide the rounding: above a half up, a half to even.
  int cmp = 0;  // the rest against one half
  for (size_t i = 4; i < frac.size(); ++i) {
    const char c = frac[i];
    if (c < '0' || c > '9') return false;
    if (i == 4) {
      cmp = c > '5' ? 1 : (c < '5' ? -1 : 0);
    } else if (cmp == 0 && c != '0') {
      // After a fifth digit of exactly 5, one later nonzero digit breaks the tie: "0.00005" gives
      // 0, "0.000051" gives 1.
      cmp = 1;
    }
  }
  // cmp is also 0 when there is no fifth digit; the length test keeps an odd value such as
  // "0.0001" from being rounded up.
  if (cmp > 0 || (cmp == 0 && frac.size() > 4 && (v & 1) != 0)) ++v;
  value = negative ? -v : v;
  return true;
}

std::string THitFBFilter::ShareText(int64_t share) {
  std::string text = std::to_string(share / 10000);
  int64_t frac = share % 10000;
  if (frac == 0) return text;
  if (frac < 0) frac = -frac;
  // Adding 10000 preserves leading zeros: 50 becomes "10050", then "0050", and finally "005". The
  // trimming loop ends because frac is not 0 here.
  std::string digits = std::to_string(frac + 10000).substr(1);
  while (digits.back() == '0') digits.pop_back();
  // Integer division loses the sign between -1 and 0: -5000 would otherwise print as "0.5".
  if (share < 0 && share > -10000) text = "-0";
  return text + "." + digits;
}

bool THitFBFilter::ParseLine(std::string_view line, TMZFBSet& set) {
  set = TMZFBSet{};
  set.Drop = !line.empty() && line.front() == 'D';
  const size_t bar = line.find('|');
  const size_t colon = line.find(':');
  const size_t slash = line.find('/');
  if (bar == std::string_view::npos || colon == std::string_view::npos || slash == std::string_view::npos ||
      colon < bar || slash < colon)
    return false;
  const std::string_view mask = line.substr(bar + 1, colon - bar - 1);
  // The mask is indexed by hit count: "nnnnnnYY" chooses 6 and 7. Counts past its end stay
  // unchosen.
  for (size_t h = 0; h < set.Hits.size(); ++h) set.Hits[h] = h < mask.size() && mask[h] == 'Y';
  const std::string_view data = line.substr(colon + 1, slash - colon - 1);
  const size_t dataBar = data.find('|');
  if (dataBar == std::string_view::npos) return false;
  const std::string_view range = data.substr(0, dataBar);
  const std::string_view second = data.substr(dataBar + 1);
  const size_t tilde = range.find('~');
  const size_t tilde2 = second.find('~');
  if (tilde == std::string_view::npos || tilde2 == std::string_view::npos) return false;
  return ParseScaled(range.substr(0, tilde), set.Lower) && ParseScaled(range.substr(tilde + 1), set.Upper) &&
         ParseScaled(second.substr(0, tilde2), set.ErrLower) && ParseScaled(second.substr(tilde2 + 1), set.ErrUpper);
}

// Stores offsets, not pointers, because Chars and Groups keep growing. "1,23,*" adds the
// characters "123*" and three groups of lengths 1, 2 and 1; an empty piece still adds a group, so
// later positions do not shift.
void THitFBFilter::AddForecasts(const std::vector<std::string>& lines, THitFBTables& t) {
  for (const std::string& line : lines) {
    THitFBForecast f;
    f.Compound = line.find(',') != std::string::npos;
    if (!f.Compound) {
      f.Begin = static_cast<uint32_t>(t.Chars.size());
      f.Len = static_cast<uint32_t>(line.size());
      t.Chars += line;
    } else {
      f.Begin = static_cast<uint32_t>(t.Groups.size());
      std::string_view rest(line);
      while (true) {
        const size_t comma = rest.find(',');
        const std::string_view group = rest.substr(0, comma);
        t.Groups.push_back({static_cast<uint32_t>(t.Chars.size()), static_cast<uint32_t>(group.size())});
        t.Chars += group;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      f.Len = static_cast<uint32_t>(t.Groups.size()) - f.Begin;
    }
    t.Forecasts.push_back(f);
  }
}

bool THitFBFilter::Prepare() {
  THitFBTables& t = Tables();
  t = THitFBTables{};
  if (!ParseFilterStr()) return false;
  t.Sets.resize(Lines.size());
  std::vector<std::string> forecasts;
  for (size_t i = 0; i < Lines.size(); ++i) {
    TMZFBSet& set = t.Sets[i];
    if (!ParseLine(Lines[i], set)) return false;
    // ParseLine resets the whole set, so File, First and Count can only be filled in after it.
    set.File = qorplugin::LineFile(Lines[i]);
    // Without a forecast there is no share to judge by.
    if (!qorplugin::ReadTextLines(set.File, forecasts)) return false;
    set.First = static_cast<uint32_t>(t.Forecasts.size());
    AddForecasts(forecasts, t);
    set.Count = static_cast<uint32_t>(t.Forecasts.size()) - set.First;
  }
  return true;
}

// Only the positions present in both the bet and the forecast are compared; surplus ones on either
// side add nothing.
int32_t THitFBFilter::Hits(std::string_view chip, const THitFBForecast& f, const THitFBTables& t) {
  const char* chars = t.Chars.data();
  int32_t hits = 0;
  if (!f.Compound) {
    const size_t n = std::min<size_t>(chip.size(), f.Len);
    for (size_t i = 0; i < n; ++i) hits += chip[i] == chars[f.Begin + i];
    return hits;
  }
  const size_t n = std::min<size_t>(chip.size(), f.Len);
  for (size_t p = 0; p < n; ++p) {
    const THitFBGroup& g = t.Groups[f.Begin + p];
    const char c = chip[p];
    for (uint32_t k = 0; k < g.Len; ++k) {
      const char a = chars[g.Begin + k];
      hits += a == '*' || a == c;
    }
  }
  return hits;
}

int64_t THitFBFilter::Share(std::string_view chip, const TMZFBSet& set, const THitFBTables& t) {
  // No forecasts means a share of 0, which also avoids dividing by zero.
  if (set.Count == 0) return 0;
  int64_t sum = 0;
  for (uint32_t k = 0; k < set.Count; ++k) {
    const int32_t h = Hits(chip, t.Forecasts[set.First + k], t);
    // The bound test comes first because h indexes the array of counters.
    sum += h < HitFBCounters && set.Hits[static_cast<size_t>(h)];
  }
  // 3 matching forecasts of 40 give 3000000 / 40 = 75000, that is 7.5 %.
  return qor::RoundDivHalfEven(sum * 1000000, set.Count);
}

// The result is the number of violated lines, 0 when the bet meets them all.
int32_t THitFBFilter::GetValue(std::string_view chip) {
  const THitFBTables& t = Tables();
  int32_t bad = 0;
  for (const TMZFBSet& set : t.Sets) bad += Violated(set, Share(chip, set, t));
  return bad;
}

void THitFBFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const THitFBTables& t = Tables();
  for (size_t i = 0; i < t.Sets.size() && i < Lines.size(); ++i) {
    const int64_t share = Share(chip, t.Sets[i], t);
    const bool failed = Violated(t.Sets[i], share);
    if (failed) ++result.FailCount;
    // The text is cut at the first slash, so the report shows the condition without its file path.
    // Lines that hold are listed only with allLines.
    if (failed || allLines) result.Items.push_back({Lines[i].substr(0, Lines[i].find('/')), ShareText(share), failed});
  }
}

bool THitFBFilter::Setup() {
  RunHitFBDialog(*this);
  return true;
}
