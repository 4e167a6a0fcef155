/*
 * Judges a bet line by line, by how many of its digits carry on from an earlier draw or by whether
 * they fit a pattern of digit groups, and answers the number of violated lines. Prepare turns each
 * condition into one set of accepted digits per position, kept in FSets at the same index as in
 * Conds, and GetValue tests the bet against these sets. DoDebug works from the parsed conditions
 * instead, so a change to a rule must keep both ways in agreement.
 */
#include "unt_InheritFilter.h"

#include "LotteryDM.h"
#include "unt_ChipResult.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_QorResult.h"
#include "unt_RangeAssist.h"

QOR_REGISTER_FILTER(TInheritCodeFilter, "遗传号码过滤");
QOR_REGISTER_FILTER(TFzCharactFilter, "分组特征过滤");

// ---------------------------------------------------------------- TInheritCodeFilter

TInheritCodeFilter::TInheritCodeFilter(TQorContext& ctx, IDrawSource* draws) : FCtx(ctx), FDraws(draws) {
  Name = "遗传号码过滤";
}

// Looked up at each call rather than in the constructor, so a data module set up later is still
// found. The result may be null, which Prepare checks.
IDrawSource* TInheritCodeFilter::Draws() const {
  if (FDraws) return FDraws;
  return dmLottery;
}

namespace {
int32_t KindValue(int32_t kind, std::string_view ref, std::string_view bet, std::string_view mask) {
  switch (kind) {
    case 0:
      return TChipResult::MaskSameCount(ref, bet, mask);
    case 1:
      return TChipResult::MaskCommonCount(ref, bet, mask);
    case 2:
      return TQorResult::CountOddEvenMatch(ref, bet, mask);
    default:
      return TQorResult::CountBigSmallMatch(ref, bet, mask);
  }
}
}  // namespace

int32_t TInheritCodeFilter::InheritValue(const TCodeShotSet& c, std::string_view bet) {
  return KindValue(c.Kind, c.ShotCode, bet, c.Mask);
}

std::vector<qor::TColumnSet> TInheritCodeFilter::InheritSets(const TCodeShotSet& c) {
  const std::string_view ref = c.ShotCode;
  const std::string_view mask = c.Mask;
  if (c.Kind == 1) {
    // Each selected position counts a digit that the draw holds at any selected position.
    qor::TColumnSet held = 0;
    for (size_t j = 0; j < ref.size() && j < mask.size(); ++j)
      if (mask[j] == 'Y' && qor::Column(ref[j]) < 10) held |= static_cast<qor::TColumnSet>(1u << qor::Column(ref[j]));
    // The sets follow the mask's length, not the draw's, since a digit may match anywhere: draw
    // "1357" with mask "YnYn" holds 1 and 5, so the bet "5512" counts 2, for its first and third
    // positions.
    std::vector<qor::TColumnSet> sets(mask.size(), 0);
    for (size_t j = 0; j < mask.size(); ++j)
      if (mask[j] == 'Y') sets[j] = held;
    return sets;
  }
  // The other kinds compare position by position: ask the count of one position per column.
  std::vector<qor::TColumnSet> sets(std::min(ref.size(), mask.size()), 0);
  for (size_t j = 0; j < sets.size(); ++j) {
    if (mask[j] != 'Y') continue;
    // A one-position call answers 1 where that digit would count, so the sets take their rule from
    // KindValue itself: for the parity kind a drawn 3 accepts 1, 3, 5, 7 and 9. An unselected
    // position keeps an empty set and never counts.
    sets[j] = qor::ColumnSetOf(
        [&](char ch) { return KindValue(c.Kind, ref.substr(j, 1), std::string_view(&ch, 1), "Y") == 1; });
  }
  return sets;
}

int32_t TInheritCodeFilter::GetValue(std::string_view chip) {
  int32_t failures = 0;
  for (size_t i = 0; i < Conds.size(); ++i) {
    const int32_t v = qor::CountInSets(FSets[i], chip);
    // Both ends belong to the range: with 1-3, counts of 1 and 3 are inside, 0 and 4 outside.
    failures += qor::LineViolated(Conds[i].Min <= v && v <= Conds[i].Max, Conds[i].IsDel) ? 1 : 0;
  }
  return failures;
}

void TInheritCodeFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    const int32_t v = InheritValue(Conds[i], chip);
    const bool failed = qor::LineViolated(Conds[i].Min <= v && v <= Conds[i].Max, Conds[i].IsDel);
    qor::AddDebugLine(result, Lines[i], std::to_string(v), failed, allLines);
  }
}

bool TInheritCodeFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TInheritCodeFilter::Prepare() {
  Conds.clear();
  FSets.clear();
  if (!qor::ReadKindLines(*this)) return false;
  IDrawSource* source = Draws();
  if (!source) return false;
  // Collected apart and moved over only when every line has parsed, so a failure leaves Conds and
  // FSets both empty and GetValue then finds no violation.
  std::vector<TCodeShotSet> conds;
  conds.reserve(Lines.size());
  for (const std::string& line : Lines) {
    std::optional<TCodeShotSet> c = TQorFunc::ParseHisCondLine(line, *source, FCtx);
    if (!c || c->ShotCode.empty()) return false;
    conds.push_back(std::move(*c));
  }
  Conds = std::move(conds);
  for (const TCodeShotSet& c : Conds) FSets.push_back(InheritSets(c));
  return true;
}

int32_t TInheritCodeFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  lines = Lines;
  // One reference draw per line for the whole set, as the rows back from IssueMin: for draws
  // that do not depend on each other the counts are distributed alike.
  std::vector<TCodeShotSet> refs = Conds;
  // refs is a copy, so Conds keeps the draws that Prepare read. Draws() cannot be null here,
  // because Prepare has just succeeded with it.
  for (TCodeShotSet& c : refs)
    c.ShotCode = Draws()->GetResultBack(FCtx.CurLotteryInfo.LotteryID, set.IssueMin, c.IssueOffset);
  return qor::ProposeRanges(lines, set, qor::TRangePlace::AfterSecondColon,
                            [&](size_t i, size_t j) { return InheritValue(refs[i], set.DrawList[j]); });
}

// ---------------------------------------------------------------- TFzCharactFilter

TFzCharactFilter::TFzCharactFilter() {
  Name = "分组特征过滤";
}

// "D|012路|0369,147,258|AB*****" gives the groups 0369, 147 and 258 and the pattern "AB*****",
// which a seven-digit bet starting with 31 fits. The min keeps substr from throwing on a line
// shorter than two characters.
TFzCharactSet TFzCharactFilter::ParseLine(std::string_view line) {
  TFzCharactSet c;
  c.Drop = !line.empty() && line[0] == 'D';
  std::string_view s = line.substr(std::min<size_t>(2, line.size()));
  // A line without its separators keeps its groups empty, so its letters never pass.
  c.GroupName = qor::TakeField(s, '|');
  c.GroupA = qor::TakeField(s, ',');
  c.GroupB = qor::TakeField(s, ',');
  c.GroupC = qor::TakeField(s, '|');
  c.Pattern = s.substr(0, 100);
  return c;
}

namespace {
const std::string* GroupOf(const TFzCharactSet& c, char letter) {
  switch (letter) {
    case 'A':
      return &c.GroupA;
    case 'B':
      return &c.GroupB;
    case 'C':
      return &c.GroupC;
    default:
      return nullptr;
  }
}
}  // namespace

bool TFzCharactFilter::Matches(const TFzCharactSet& c, std::string_view bet) {
  for (size_t i = 0; i < c.Pattern.size(); ++i) {
    const std::string* group = GroupOf(c, c.Pattern[i]);
    if (!group) continue;
    // Nothing is read past the bet: a group letter there fails.
    if (i >= bet.size() || qor::Column(bet[i]) > 9 || group->find(bet[i]) == std::string::npos) return false;
  }
  return true;
}

// A free position gets AllColumns, while a group's set leaves out non-digits even if it lists all
// ten digits. That difference lets MatchesColumns tell a free position from a group past the bet's
// end.
std::vector<qor::TColumnSet> TFzCharactFilter::PatternSets(const TFzCharactSet& c) {
  std::vector<qor::TColumnSet> sets(c.Pattern.size(), qor::AllColumns);
  for (size_t i = 0; i < sets.size(); ++i)
    if (const std::string* group = GroupOf(c, c.Pattern[i]))
      sets[i] = qor::ColumnSetOf([&](char ch) { return qor::Column(ch) < 10 && group->find(ch) != std::string::npos; });
  return sets;
}

bool TFzCharactFilter::MatchesSets(std::span<const qor::TColumnSet> sets, std::string_view bet) {
  uint8_t cols[qor::MaxColumns];
  return MatchesColumns(sets, cols, qor::BetColumns(bet, cols));
}

bool TFzCharactFilter::MatchesColumns(std::span<const qor::TColumnSet> sets, const uint8_t* cols, size_t n) {
  const size_t inBet = sets.size() < n ? sets.size() : n;
  for (size_t i = 0; i < inBet; ++i)
    if (((sets[i] >> cols[i]) & 1u) == 0) return false;
  // For "AB*****" with those groups and the one-digit bet "3", the first set passes, but the
  // second is a group's set beyond the bet, so the match fails.
  for (size_t i = inBet; i < sets.size(); ++i)
    if (sets[i] != qor::AllColumns) return false;
  return true;
}

int32_t TFzCharactFilter::GetValue(std::string_view chip) {
  uint8_t cols[qor::MaxColumns];
  // The bet is converted once for all lines; calling MatchesSets in the loop would repeat it for
  // each.
  const size_t n = qor::BetColumns(chip, cols);
  int32_t failures = 0;
  for (size_t i = 0; i < Conds.size(); ++i)
    failures += qor::LineViolated(MatchesColumns(FSets[i], cols, n), Conds[i].Drop) ? 1 : 0;
  return failures;
}

void TFzCharactFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    const bool matched = Matches(Conds[i], chip);
    qor::AddDebugLine(result, Lines[i], qor::MatchText(matched), qor::LineViolated(matched, Conds[i].Drop), allLines);
  }
}

bool TFzCharactFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TFzCharactFilter::Prepare() {
  Conds.clear();
  FSets.clear();
  if (!qor::ReadKindLines(*this)) return false;
  for (const std::string& line : Lines) {
    Conds.push_back(ParseLine(line));
    FSets.push_back(PatternSets(Conds.back()));
  }
  return true;
}
