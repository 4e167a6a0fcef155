/*
 * Finds how long a bet keeps the same number of hits, above 0, over consecutive bets of a file,
 * and compares that length with each line's range. Prepare does the costly part once: it parses
 * the lines, reads their files and copies the compared characters into flat tables that the sets
 * share, each set holding its own start offsets. LongestRun works from these tables alone, so
 * GetValue and DoDebug need a successful Prepare first; BatchAssist runs it itself.
 */
#include "unt_HitrunFilter.h"

#include <algorithm>
#include <array>
#include <bit>

#include "unt_CPShareFunc.h"
#include "unt_PluginFiles.h"
#include "unt_TextUtil.h"

namespace {

// One count for the whole library. Parsing does not use it: the positions compared come from the
// mask in the line.
int LibPosCount = 0;

// Stands where a file's bet has no character: no bet character equals it.
constexpr char NoChar = '\0';

constexpr uint32_t WordLanes = 8;
constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of every byte of x that is 0.
constexpr uint64_t ZeroBytes(uint64_t x) {
  // Per byte, 0x7F plus 0x7F is 0xFE, so no sum carries into the next byte. The byte 0x00 gives
  // 0x7F and, inverted, 0x80; 0x01 gives 0x80, then 0xFF with Low7, and inverted 0.
  return ~(((x & Low7) + Low7) | x | Low7);
}

// Both bounds belong to the range. With 2-15 a run of 3 violates a D line and not a K line. If
// Lower is above Upper nothing is inside, so a K line is violated by any run.
bool Violated(const TOneFilter& set, int32_t run) {
  const bool in = set.Lower <= run && run <= set.Upper;
  return in == set.Drop;
}

}  // namespace

THitrunFilter::THitrunFilter() {
  Name = "连续命中";
}

int THitrunFilter::PosCount() {
  return LibPosCount;
}

void THitrunFilter::SetPosCount(int count) {
  LibPosCount = std::max(count, 0);
}

// Cuts at the first ":", "=" and "/", which must stand in this order; later ones belong to the
// file name. Any first character but D means keep.
bool THitrunFilter::ParseLine(std::string_view line, TOneFilter& set) {
  set = TOneFilter{};
  set.Drop = !line.empty() && line.front() == 'D';
  const size_t colon = line.find(':');
  const size_t eq = line.find('=');
  const size_t slash = line.find('/');
  if (colon == std::string_view::npos || eq == std::string_view::npos || slash == std::string_view::npos ||
      eq < colon || slash < eq)
    return false;
  set.Measure = std::string(line.substr(colon + 1, eq - colon - 1));
  // Another measure still parses; it is judged later with a run of 0.
  set.Standard = set.Measure == HitrunMeasure;
  const std::string_view bounds = line.substr(eq + 1, slash - eq - 1);
  const size_t dash = bounds.find('-');
  if (dash == std::string_view::npos) return false;
  if (!qor::StrToInt32(bounds.substr(0, dash), set.Lower) || !qor::StrToInt32(bounds.substr(dash + 1), set.Upper))
    return false;
  std::string_view mask = line.substr(0, colon);
  const size_t bar = mask.find('|');
  if (bar != std::string_view::npos) mask.remove_prefix(bar + 1);
  set.Mask = std::string(mask);
  return true;
}

// Appends and never clears, so earlier sets keep valid offsets. Record r of a set starts at
// RecBegin + r * PosCount, which holds because a bet that is too short is filled up with NoChar.
void THitrunFilter::AddBets(const std::vector<std::string>& bets, TOneFilter& set, THitrunTables& t) {
  set.PosBegin = static_cast<uint32_t>(t.Pos.size());
  for (size_t p = 0; p < set.Mask.size(); ++p)
    if (set.Mask[p] == 'Y') t.Pos.push_back(static_cast<uint32_t>(p));
  set.PosCount = static_cast<uint32_t>(t.Pos.size()) - set.PosBegin;
  set.RecBegin = static_cast<uint32_t>(t.Chars.size());
  set.RecCount = static_cast<uint32_t>(bets.size());
  for (const std::string& bet : bets)
    for (uint32_t k = 0; k < set.PosCount; ++k) {
      const uint32_t p = t.Pos[set.PosBegin + k];
      t.Chars += p < bet.size() ? bet[p] : NoChar;
    }
  set.WordBegin = static_cast<uint32_t>(t.Words.size());
  // LongestRun chooses between words and characters by the same limit; the two tests must stay
  // equal, or it would read words that were never stored.
  if (set.PosCount > WordLanes) return;
  for (uint32_t r = 0; r < set.RecCount; ++r) {
    uint64_t word = 0;
    // Position k goes to byte k: "12" becomes 0x3231. The cast to unsigned char keeps a byte above
    // 0x7F from spreading its sign into the higher lanes.
    for (uint32_t k = 0; k < set.PosCount; ++k)
      word |= uint64_t{static_cast<unsigned char>(t.Chars[set.RecBegin + r * set.PosCount + k])} << (8 * k);
    t.Words.push_back(word);
  }
}

bool THitrunFilter::Prepare() {
  THitrunTables& t = Tables();
  // All tables are emptied together, because the offsets in the sets point into the others.
  t = THitrunTables{};
  if (!ParseFilterStr()) return false;
  t.Sets.resize(Lines.size());
  std::vector<std::string> bets;
  for (size_t i = 0; i < Lines.size(); ++i) {
    TOneFilter& set = t.Sets[i];
    if (!ParseLine(Lines[i], set)) return false;
    set.File = qorplugin::LineFile(Lines[i]);
    if (!qorplugin::ReadTextLines(set.File, bets)) return false;
    AddBets(bets, set, t);
  }
  return true;
}

int32_t THitrunFilter::LongestRun(std::string_view chip, const TOneFilter& set, const THitrunTables& t) {
  const uint32_t* pos = t.Pos.data() + set.PosBegin;
  int32_t best = 0;
  int32_t run = 0;
  int32_t prev = 0;
  // The hits 2, 2, 0, 1, 1, 1 give the runs 1, 2, 0, 1, 2, 3, so the best is 3. A change from one
  // count to another starts again at 1, and a bet without hits ends the run.
  auto step = [&](int32_t hits) {
    run = hits == 0 ? 0 : (hits == prev ? run + 1 : 1);
    prev = hits;
    best = std::max(best, run);
  };
  if (set.PosCount <= WordLanes) {
    // The bet's characters at the positions in the same lanes; positions beyond the bet
    // take no lane.
    uint64_t bet = 0;
    // Unused lanes, and a position beyond both bets, are 0 on both sides and would look equal; the
    // mask keeps them from counting as hits.
    uint64_t lanes = 0;
    for (uint32_t k = 0; k < set.PosCount; ++k) {
      if (pos[k] >= chip.size()) continue;
      bet |= uint64_t{static_cast<unsigned char>(chip[pos[k]])} << (8 * k);
      lanes |= uint64_t{0x80} << (8 * k);
    }
    const uint64_t* words = t.Words.data() + set.WordBegin;
    // Equal characters give a zero byte under XOR: "12" against "13" leaves lane 0 zero and lane 1
    // not, so one hit.
    for (uint32_t r = 0; r < set.RecCount; ++r) step(std::popcount(ZeroBytes(bet ^ words[r]) & lanes));
    return best;
  }
  const char* rec = t.Chars.data() + set.RecBegin;
  for (uint32_t r = 0; r < set.RecCount; ++r, rec += set.PosCount) {
    int32_t hits = 0;
    for (uint32_t k = 0; k < set.PosCount; ++k) hits += pos[k] < chip.size() && chip[pos[k]] == rec[k];
    step(hits);
  }
  return best;
}

int32_t THitrunFilter::GetValue(std::string_view chip) {
  const THitrunTables& t = Tables();
  int32_t bad = 0;
  // A line of another measure has no run.
  for (const TOneFilter& set : t.Sets) bad += Violated(set, set.Standard ? LongestRun(chip, set, t) : 0);
  return bad;
}

void THitrunFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const THitrunTables& t = Tables();
  for (size_t i = 0; i < t.Sets.size() && i < Lines.size(); ++i) {
    const TOneFilter& set = t.Sets[i];
    const int32_t run = set.Standard ? LongestRun(chip, set, t) : 0;
    const bool failed = Violated(set, run);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], set.Measure + ":" + std::to_string(run), failed});
  }
}

// Works on the filter itself: FilterStr and the tables are replaced by the given lines. They are
// not updated with the new bounds afterwards. If Prepare fails, the lines stay as they are and the
// result is 0.
int32_t THitrunFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  // Tolerance lines on top of the caller's list are not condition lines.
  if (lines.size() < Lines.size()) lines = Lines;
  // The extra lines stand in front: with 5 lines and 3 conditions the offset is 2, and set 0
  // belongs to lines[2].
  const size_t offset = lines.size() - Lines.size();
  const THitrunTables& t = Tables();
  std::array<int32_t, HitrunCounters> histogram;
  int32_t rewritten = 0;
  for (size_t i = 0; i < t.Sets.size(); ++i) {
    histogram.fill(0);
    for (const std::string& draw : set.DrawList) {
      const int32_t run = LongestRun(draw, t.Sets[i], t);
      // A run too long for the histogram is left out and not added to the last counter.
      if (run < static_cast<int32_t>(histogram.size())) ++histogram[static_cast<size_t>(run)];
    }
    const std::string text = TCPBaseFunc::GetCoverRange(histogram, false, set.OverlayRate);
    if (text.empty()) continue;
    std::string& line = lines[i + offset];
    const size_t eq = line.find('=');
    const size_t slash = line.find('/');
    if (eq == std::string::npos || slash == std::string::npos) continue;
    // Just the text between "=" and "/" changes: with "1-4" for the range, "=0-9//data/bets.txt"
    // becomes "=1-4//data/bets.txt".
    line = line.substr(0, eq + 1) + text + line.substr(slash);
    ++rewritten;
  }
  return rewritten;
}

bool THitrunFilter::Setup() {
  RunHitrunDialog(*this);
  return true;
}
