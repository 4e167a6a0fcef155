/*
 * Judges bets by how often a string occurs in them, by the differences between their digits, or by
 * the last digit of a digit sum. Prepare turns the text into Conds and a parallel compact form,
 * FSlots or FFlat, and GetValue reads both with the same line index, so a successful Prepare must
 * come first. GetValue works on the compact form where a line has one, while DoDebug asks the
 * general rule, so a change to either path must keep their answers equal.
 */
#include "unt_SubFilter.h"

#include <algorithm>

#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_QorFunc.h"
#include "unt_QorResult.h"
#include "unt_RangeAssist.h"

QOR_REGISTER_FILTER(TCharacterFilter, "特征串过滤");
QOR_REGISTER_FILTER(TSubFilter, "差值组合过滤");
QOR_REGISTER_FILTER(TSumEndFilter, "和尾组合");

// ---------------------------------------------------------------- TCharacterFilter

TCharacterFilter::TCharacterFilter() {
  Name = "特征串过滤";
}

int32_t TCharacterFilter::FeatureSlot(std::string_view feature) {
  if (feature.empty() || feature.size() > 2) return -1;
  for (char c : feature)
    if (qor::Column(c) > 9) return -1;
  if (feature.size() == 1) return feature[0] - '0';
  // Single digits take slots 0 to 9 and pairs 10 to 109, so "5" gives 5, "05" gives 15 and "12"
  // gives 10 + 10 + 2 = 22.
  return 10 + (feature[0] - '0') * 10 + (feature[1] - '0');
}

void TCharacterFilter::CountShortFeatures(std::string_view bet, int32_t (&counts)[FeatureSlots]) {
  std::fill(std::begin(counts), std::end(counts), 0);
  // The value 10 means that no digit stands directly before the current one.
  unsigned prev = 10;
  int32_t run = 0;  // equal digits ending at the current one
  for (char ch : bet) {
    const unsigned d = qor::Column(ch);
    if (d > 9) {
      // A character that is no digit ends the run and the pair, so "1*2" counts 1 and 2 but no
      // "12".
      prev = 10;
      run = 0;
      continue;
    }
    ++counts[d];
    if (prev <= 9) {
      // "aa" occurrences do not overlap: of a run, every second pair counts.
      if (d != prev) {
        ++counts[10 + prev * 10 + d];
        run = 1;
      } else {
        // An odd run means the previous digit is not yet used in a pair: "111" counts "11" once,
        // "1111" twice, at its second and fourth digit.
        if (run % 2 == 1) ++counts[10 + prev * 10 + d];
        ++run;
      }
    } else {
      run = 1;
    }
    prev = d;
  }
}

// The counts must come from CountShortFeatures on the same chip. A string without a slot, such as
// a three-digit one, is searched for in the bet itself.
int32_t TCharacterFilter::Count(size_t line, std::string_view chip, const int32_t* counts) const {
  const int32_t slot = FSlots[line];
  return slot >= 0 ? counts[slot] : TQorFunc::CountFeatureString(chip, Conds[line].Text);
}

int32_t TCharacterFilter::GetValue(std::string_view chip) {
  int32_t counts[FeatureSlots];
  // One walk over the bet serves all the lines with a slot, so their number adds only table
  // lookups.
  CountShortFeatures(chip, counts);
  int32_t failures = 0;
  for (size_t i = 0; i < Conds.size(); ++i) {
    const int32_t c = Count(i, chip, counts);
    failures += qor::LineViolated(Conds[i].Min <= c && c <= Conds[i].Max, Conds[i].Word != 0) ? 1 : 0;
  }
  return failures;
}

void TCharacterFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    const int32_t c = TQorFunc::CountFeatureString(chip, Conds[i].Text);
    const bool failed = qor::LineViolated(Conds[i].Min <= c && c <= Conds[i].Max, Conds[i].Word != 0);
    qor::AddDebugLine(result, Lines[i], std::to_string(c), failed, allLines);
  }
}

bool TCharacterFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TCharacterFilter::Prepare() {
  // Cleared before anything can fail, so a false return leaves no conditions of an earlier text
  // behind.
  Conds.clear();
  FSlots.clear();
  if (!qor::ReadKindLines(*this)) return false;
  std::vector<TCommZoneSet> conds(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    conds[i].Word = !line.empty() && line[0] == 'D' ? 1 : 0;
    // Skips the two leading characters; the min keeps substr from throwing on a shorter line.
    std::string_view s = std::string_view(line).substr(std::min<size_t>(2, line.size()));
    conds[i].Text = qor::TakeField(s, ':');
    const std::string_view low = qor::TakeField(s, '-');
    // For K|12:0-1 the text is "12", low is "0" and the rest is "1". At most ten characters of the
    // rest are read as the upper bound.
    if (!qor::StrToInt32(low, conds[i].Min) || !qor::StrToInt32(s.substr(0, 10), conds[i].Max)) return false;
  }
  Conds = std::move(conds);
  for (const TCommZoneSet& c : Conds) FSlots.push_back(FeatureSlot(c.Text));
  return true;
}

// Replaces the filter's own text and conditions with the given lines. When they do not read, it
// returns 0 and leaves the caller's lines unchanged.
int32_t TCharacterFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  if (!Prepare()) return 0;
  lines = Lines;
  return qor::ProposeRanges(lines, set, qor::TRangePlace::AfterFirstColon, [&](size_t i, size_t j) {
    return TQorFunc::CountFeatureString(set.DrawList[j], Conds[i].Text);
  });
}

// ---------------------------------------------------------------- TSubFilter, TSumEndFilter

TSubFilter::TSubFilter() : TSubFilter(false) {
  Name = "差值组合过滤";
}

// The flag is fixed for the object's life and selects the branch in both Flatten and FlatHolds; a
// derived class must override Holds to match it.
TSubFilter::TSubFilter(bool sumTail) : FSumTail(sumTail) {}

TSumEndFilter::TSumEndFilter() : TSubFilter(true) {
  Name = "和尾组合";
}

TSubSet TSubFilter::ParseLine(std::string_view line) {
  TSubSet c;
  c.Drop = !line.empty() && line[0] == 'D';
  const std::string_view s = line.substr(std::min<size_t>(2, line.size()));
  // A line without ":" gets an empty mask. D|YYnnnnn:SUB=0,1 gives the mask YYnnnnn and the list
  // "0,1".
  c.Mask = s.substr(0, s.find(':') == std::string_view::npos ? 0 : s.find(':'));
  // Without "=" the whole rest is the list, mask included: the reading of stored plans.
  const size_t eq = s.find('=');
  // The list is cut at 100 characters; whatever follows has no effect.
  c.ValueList = s.substr(eq == std::string_view::npos ? 0 : eq + 1, 100);
  return c;
}

bool TSubFilter::Holds(const TSubSet& c, std::string_view bet) const {
  return TQorResult::HasPairDifference(bet, c.Mask, c.ValueList);
}

bool TSumEndFilter::Holds(const TSubSet& c, std::string_view bet) const {
  return TQorResult::HasSumTail(bet, c.Mask, c.ValueList);
}

// Reduces a line to positions and a bit set, so that judging a bet needs no string parsing.
// Positions come out in ascending order, which FlatHolds relies on.
TSubFilter::TFlatLine TSubFilter::Flatten(const TSubSet& c, bool sumTail) {
  TFlatLine f;
  for (size_t i = 0; i < c.Mask.size() && i < qor::MaxColumns; ++i)
    if (c.Mask[i] != 'n') f.Positions.push_back(static_cast<uint8_t>(i));
  if (sumTail) {
    for (int t = 0; t < 10; ++t)
      if (c.ValueList.find(static_cast<char>('0' + t)) != std::string::npos) f.Values |= 1u << t;
    return f;
  }
  // Ask the list with two digits of each difference, so the flat form reads it as the rule does.
  for (int v = -9; v <= 9; ++v) {
    // Picks two digits whose difference is v and which both stay within 0 to 9: 3 gives "30", -3
    // gives "03".
    const int a = v > 0 ? v : 0;
    const char pair[2] = {static_cast<char>('0' + a), static_cast<char>('0' + a - v)};
    if (TQorResult::HasPairDifference(std::string_view(pair, 2), "YY", c.ValueList)) f.Values |= 1u << (v + 9);
  }
  return f;
}

bool TSubFilter::FlatHolds(const TFlatLine& f, const uint8_t* cols, size_t n) const {
  if (FSumTail) {
    unsigned sum = 0;
    for (uint8_t p : f.Positions) {
      // Positions ascend, so the first one past the bet's end also ends the loop.
      if (p >= n) break;
      sum += cols[p] <= 9 ? cols[p] : 0;
    }
    // A sum of 17 tests bit 7. With no digit at a chosen position the sum is 0, so the line holds
    // if tail 0 is listed.
    return ((f.Values >> (sum % 10)) & 1u) != 0;
  }
  int digits[qor::MaxColumns];
  size_t k = 0;
  for (uint8_t p : f.Positions) {
    if (p >= n) break;
    if (cols[p] <= 9) digits[k++] = cols[p];
  }
  // Only an earlier digit minus a later one is tested, so order matters: 5, 3, 4 give 2, 1 and -1,
  // which are bits 11, 10 and 8. Fewer than two digits never hold.
  for (size_t i = 0; i < k; ++i)
    for (size_t j = i + 1; j < k; ++j)
      if ((f.Values >> (digits[i] - digits[j] + 9)) & 1u) return true;
  return false;
}

int32_t TSubFilter::GetValue(std::string_view chip) {
  uint8_t cols[qor::MaxColumns];
  const size_t n = qor::BetColumns(chip, cols);
  int32_t failures = 0;
  for (size_t i = 0; i < Conds.size(); ++i)
    failures += qor::LineViolated(FlatHolds(FFlat[i], cols, n), Conds[i].Drop) ? 1 : 0;
  return failures;
}

void TSubFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    // Asks the virtual rule on the original mask and list, not the flat form that GetValue uses.
    const bool h = Holds(Conds[i], chip);
    qor::AddDebugLine(result, Lines[i], qor::MatchText(h), qor::LineViolated(h, Conds[i].Drop), allLines);
  }
}

bool TSubFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TSubFilter::Prepare() {
  Conds.clear();
  FFlat.clear();
  if (!qor::ReadKindLines(*this)) return false;
  for (const std::string& line : Lines) {
    // Conds and FFlat grow together, one entry per line, because GetValue takes the drop flag from
    // one and the test from the other.
    Conds.push_back(ParseLine(line));
    FFlat.push_back(Flatten(Conds.back(), FSumTail));
  }
  return true;
}
