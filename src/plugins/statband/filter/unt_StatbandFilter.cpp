/*
 * Checks a bet against condition lines that each bound one statistic of the bet. Prepare parses
 * the lines into Tables().FltItems and links each to its object in StatManager; GetValue and
 * DoDebug then only read those items, so Prepare has to succeed first. The items hold plain
 * pointers into StatManager, so after CreateStats they are stale until Prepare runs again.
 * BatchAssist goes the other way and derives new ranges from past draws.
 */
#include "unt_StatbandFilter.h"

#include <array>

#include "unt_CPShareFunc.h"
#include "unt_Filter_Base.h"

namespace {

// Shared by the whole library. AddStat copies it into a statistic at creation, so a later change
// reaches existing objects only through TFilterManager::SetPosCount.
int32_t LibPosCount = 0;

// Values 0 to 252, as the common filter's histogram holds them.
constexpr size_t HistogramSize = 253;

// The part of text before the first sep, and the part after it; both are the whole text when
// sep does not occur.
std::string_view Before(std::string_view text, char sep) {
  const size_t at = text.find(sep);
  return at == std::string_view::npos ? text : text.substr(0, at);
}
std::string_view After(std::string_view text, char sep) {
  const size_t at = text.find(sep);
  return at == std::string_view::npos ? text : text.substr(at + 1);
}

template <class TStat>
void AddStat(TFilterManager& m) {
  auto s = std::make_unique<TStat>();
  s->SetPosCount(LibPosCount);
  m.Add(std::move(s));
}

}  // namespace

int32_t StatbandPosCount() {
  return LibPosCount;
}

void SetStatbandPosCount(int32_t posCount) {
  LibPosCount = posCount < 0 ? 0 : posCount;
}

const IOneStat* TFilterManager::FindByName(std::string_view name) const {
  for (const auto& s : FStats)
    if (s->GetStatName() == name) return s.get();
  return nullptr;
}

// Updates the statistics already built; those added later take the count from AddStat.
void TFilterManager::SetPosCount(int32_t posCount) {
  for (auto& s : FStats) s->SetPosCount(posCount);
}

TStatbandFilter::TStatbandFilter() {
  Name = "限位取值";
  // A virtual call inside a constructor runs this class's version; an override in a derived class
  // is not reached from here.
  CreateStats();
}

TStatbandFilter::~TStatbandFilter() {
  StatManager.Clear();
}

void TStatbandFilter::CreateStats() {
  StatManager.Clear();
  AddStat<TSum>(StatManager);
  AddStat<TOddCount>(StatManager);
  AddStat<TMaxCode>(StatManager);
  AddStat<TMinCode>(StatManager);
  AddStat<TAverage>(StatManager);
  AddStat<TSumEnd>(StatManager);
  AddStat<TBitMulSum>(StatManager);
  AddStat<TMaxMinSub>(StatManager);
  AddStat<TSumNearDis>(StatManager);
  AddStat<TACSum>(StatManager);
  AddStat<TMaxDis>(StatManager);
  AddStat<TBigCount>(StatManager);
  AddStat<TLitCount>(StatManager);
  AddStat<TReCodeCount>(StatManager);
  AddStat<TBreakPoint>(StatManager);
  AddStat<TEvenCount>(StatManager);
  AddStat<TPrime>(StatManager);
  AddStat<TMaxOddCount>(StatManager);
  AddStat<TMaxEvenCount>(StatManager);
  AddStat<TMaxPrimeCount>(StatManager);
  AddStat<TSumNearDisEnd>(StatManager);
}

// Splits K|YYYYYYY:号码和值=10-30 into mask YYYYYYY, name 号码和值 and bounds 10 and 30. Since Before and
// After return the whole text when the separator is missing, a range of just 5 gives 5 to 5. A
// first letter other than D means keep.
bool TStatbandFilter::ParseLine(std::string_view line, TOneFilter& item) {
  item = TOneFilter{};
  item.IsDel = !line.empty() && line.front() == 'D';
  item.StatName = std::string(Before(After(line, ':'), '='));
  item.Mask = std::string(After(Before(line, ':'), '|'));
  const std::string_view range = After(line, '=');
  return qor::StrToInt32(Before(range, '-'), item.ValMin) && qor::StrToInt32(After(range, '-'), item.ValMax);
}

// Builds one item per entry of Lines at the same index, which DoDebug and BatchAssist rely on. On
// failure the item list is left empty. An unknown name does not fail: its Stat stays null and its
// value counts as 0.
bool TStatbandFilter::Prepare() {
  TFilterSet& items = Tables().FltItems;
  items.clear();
  if (!ParseFilterStr()) return false;
  items.resize(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    // A bound that is not a decimal number leaves the condition unusable.
    if (!ParseLine(Lines[i], items[i])) {
      items.clear();
      return false;
    }
    items[i].Stat = StatManager.FindByName(items[i].StatName);
  }
  return true;
}

// The result is the number of violated lines, 0 when the bet meets them all.
int32_t TStatbandFilter::GetValue(std::string_view chip) {
  int32_t bad = 0;
  for (const TOneFilter& item : Tables().FltItems) bad += Violated(item, ValueOf(item, chip));
  return bad;
}

// Failures are counted whether or not allLines is set; the flag only adds the passing lines to the
// report.
void TStatbandFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const TFilterSet& items = Tables().FltItems;
  for (size_t i = 0; i < items.size() && i < Lines.size(); ++i) {
    const int32_t v = ValueOf(items[i], chip);
    const bool failed = Violated(items[i], v);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], items[i].StatName + ":" + std::to_string(v), failed});
  }
}

int32_t TStatbandFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  // Tolerance lines on top of the caller's list are not condition lines.
  if (lines.size() < Lines.size()) lines = Lines;
  // The condition lines are the last ones of the list: with 4 lines given and 3 parsed, offset is
  // 1 and item 0 rewrites lines[1].
  const size_t offset = lines.size() - Lines.size();
  const TFilterSet& items = Tables().FltItems;
  const size_t draws = std::min(set.DrawArray.size(), set.DrawList.size());
  std::array<int32_t, HistogramSize> histogram;
  int32_t rewritten = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // Each line needs its own counts, so those of the line before are wiped.
    histogram.fill(0);
    for (size_t j = 0; j < draws; ++j) {
      const int32_t v = ValueOf(items[i], set.DrawList[j]);
      // Values beyond the histogram (位积和 of more positions, a negative spread) count nowhere.
      if (v >= 0 && v < static_cast<int32_t>(HistogramSize)) ++histogram[static_cast<size_t>(v)];
    }
    const std::string range = TCPBaseFunc::GetCoverRange(histogram, false, set.OverlayRate);
    // With no range to offer, the line keeps its old one and is not counted as rewritten.
    if (range.empty()) continue;
    std::string& line = lines[i + offset];
    const size_t eq = line.find('=');
    // Everything up to and including "=" stays, so letter, mask and name survive. The parsed items
    // still hold the old range until the next Prepare.
    line = (eq == std::string::npos ? line + "=" : line.substr(0, eq + 1)) + range;
    ++rewritten;
  }
  return rewritten;
}

bool TStatbandFilter::Setup() {
  RunStatbandDialog(*this);
  return true;
}
