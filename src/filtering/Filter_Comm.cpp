/*
 * Judges a bet against the rows the base class parsed, computing the bet values once and then
 * comparing one slot per row. Prepare has to run first, because it builds FSlotRows from Conds,
 * and again whenever the condition text or the tolerant names change. DoDebug and BatchAssist ask
 * GetItemValue row by row instead, so both paths must give equal values.
 */
#include "Filter_Comm.h"

#include <algorithm>

#include "unt_Filter_Registry.h"
#include "unt_QorFunc.h"

QOR_REGISTER_FILTER(TCommFilter, TFilterFactoryBase::CommFilterName);

bool TCommFilter::Prepare() {
  // Emptied before parsing: when the base refuses the text it leaves Conds empty, so no rows of an
  // earlier text survive here.
  FSlotRows.clear();
  FFirmRows = 0;
  const bool ok = TCommFilterBase::Prepare();
  auto add = [this](bool tolerant) {
    for (const TCommCond& c : Conds)
      if (c.Tolerant == tolerant) FSlotRows.push_back({TBetValues::Slot(c.Code), c.Min, c.Max});
  };
  add(false);
  FFirmRows = FSlotRows.size();
  add(true);
  return ok;
}

int32_t TCommFilter::GetValue(std::string_view chip) {
  // The values live on the caller's stack: several threads judge with one filter object.
  TBetValues values{TBetValues::TUnset{}};
  if (!values.Compute(chip)) return TCommFilterBase::GetValue(chip);
  auto outside = [&values](const TSlotRow& r) {
    const int32_t v = values.Value(r.Slot);
    // Joined by OR, so a row counts once even when its range is reversed: value 4 against 5-3
    // breaks both bounds and still gives 1.
    return static_cast<int32_t>(v < r.Min) | static_cast<int32_t>(v > r.Max);
  };
  const TSlotRow* row = FSlotRows.data();
  const TSlotRow* firmEnd = row + FFirmRows;
  const TSlotRow* end = row + FSlotRows.size();
  int32_t dropped = 0;
  // Every untolerant row is compared and the result tested once afterwards; the tolerant rows are
  // counted only when none of these failed.
  for (; row != firmEnd; ++row) dropped |= outside(*row);
  if (dropped) return FilterDropAll;
  int32_t count = 0;
  for (; row != end; ++row) count += outside(*row);
  return count;
}

void TCommFilter::GetValues(std::string_view chip, int32_t& own, int32_t& second) {
  TBetValues values{TBetValues::TUnset{}};
  if (!values.Compute(chip)) return TCommFilterBase::GetValues(chip, own, second);
  int32_t count = 0;
  for (const TSlotRow& r : FSlotRows) {
    const int32_t v = values.Value(r.Slot);
    count += (v < r.Min || v > r.Max) ? 1 : 0;
  }
  // Violated untolerant rows are counted here too, not turned into a drop; second is left as the
  // caller set it.
  own = count;
}

void TCommFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const int32_t rows = static_cast<int32_t>(Conds.size());
  for (int32_t i = 0; i < rows; ++i) {
    const TCommCond& c = Conds[static_cast<size_t>(i)];
    const int32_t v = GetItemValue(i, chip);
    const bool failed = v < c.Min || v > c.Max;
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[static_cast<size_t>(i)], std::to_string(v), failed ? 1 : 0});
  }
}

int32_t TCommFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  // A line given with ";" inside becomes the rows it holds, so line i is row i.
  lines = Lines;
  // Values beyond the table (位积和 of a lottery with more than 7 positions) are counted in
  // no bucket.
  std::array<int32_t, 253> counts{};
  // The shorter of the two lists limits the draws used, so an empty DrawArray means no draw is
  // counted.
  const size_t draws = std::min(set.DrawArray.size(), set.DrawList.size());
  int32_t rewritten = 0;
  for (size_t i = 0; i < Conds.size(); ++i) {
    counts.fill(0);
    for (size_t j = 0; j < draws; ++j) {
      const int32_t v = GetItemValue(static_cast<int32_t>(i), set.DrawList[j]);
      if (v >= 0 && v < static_cast<int32_t>(counts.size())) ++counts[static_cast<size_t>(v)];
    }
    const std::string range = TQorFunc::GetCoverRange(counts, false, set.OverlayRate);
    if (range.empty()) continue;
    // Keeps the name and its colon: "号码和值:10-50" with the range "12-48" becomes "号码和值:12-48". The
    // colon is sure to exist, since Prepare accepted the line. Conds and FilterStr still hold the
    // old ranges.
    lines[i] = lines[i].substr(0, lines[i].find(':') + 1) + range;
    ++rewritten;
  }
  return rewritten;
}

int32_t TCommFilter::GetItemValue(int32_t row, std::string_view chip) {
  return TQorFunc::GetConditionValue(Conds[static_cast<size_t>(row)].Code, chip);
}

int32_t TCommFilter::GetCondCode(std::string_view name) {
  return TQorFunc::GetConditionCode(name);
}
