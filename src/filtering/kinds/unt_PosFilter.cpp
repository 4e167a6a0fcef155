/*
 * Judges bets position by position: against wildcard patterns, against ranges for the number of
 * digits that hit a group, and against masked intersections. Prepare splits the condition text
 * into lines and compiles them into counters or into an index for the current lottery's bet
 * length, and has to run before GetValue. The indexes group lines by the positions they test, so
 * one key per group replaces a comparison per line. They serve all-digit bets of that one length;
 * for other bets GetValue falls back to matching line by line. DoDebug goes by the single lines,
 * since an index cannot say which of them matched.
 */
#include "unt_PosFilter.h"

#include <algorithm>
#include <bit>
#include <map>

#include "unt_ChipResult.h"
#include "unt_FilterDialogs.h"
#include "unt_Filter_Registry.h"
#include "unt_QorResult.h"
#include "unt_RangeAssist.h"

QOR_REGISTER_FILTER(TFreeFilter, "定位过滤");
QOR_REGISTER_FILTER(TCoolFilter, "冷号过滤");
QOR_REGISTER_FILTER(TShotNumFilter, "号码匹配过滤");
QOR_REGISTER_FILTER(TIntersectDeleteFilter, "交集滤除");
QOR_REGISTER_FILTER(TIntersectKeepFilter, "交集保留");

namespace qor {

namespace {

// Digit tuples of up to 19 positions fit a 64-bit key.
constexpr int MaxIndexedLength = 19;
// Tuple spaces up to these sizes are held as plain arrays: counts (4 bytes each) and
// presence (one bit each); larger ones go to a hash table.
constexpr uint64_t DenseCountSpace = 1'000'000;
// As bits this is 12.5 MB at most, against 4 MB for the largest count array.
constexpr uint64_t DensePresenceSpace = 100'000'000;
// A compound line that stands for at most this many tuples is expanded into them.
constexpr uint64_t ExpandLimit = 64;

// Holds for k up to 19: 10^19 is still below 2^64, while 10^20 would wrap.
uint64_t Pow10(size_t k) {
  uint64_t p = 1;
  for (size_t i = 0; i < k; ++i) p *= 10;
  return p;
}

// The bet's digits, when it is of the indexed length and all digits.
bool ReadDigits(std::string_view bet, int length, std::array<uint8_t, MaxIndexedLength>& digits) {
  // An index that cannot serve its length sets it to 0, and this test then refuses every bet.
  if (length <= 0 || bet.size() != static_cast<size_t>(length)) return false;
  for (size_t j = 0; j < bet.size(); ++j) {
    // A character below '0' wraps to a huge unsigned value, so the one comparison rejects both
    // sides of the digit range.
    const unsigned d = static_cast<unsigned char>(bet[j]) - '0';
    if (d >= 10) return false;
    digits[j] = static_cast<uint8_t>(d);
  }
  return true;
}

// Open addressing, linear probing; a slot holds key + 1, 0 is free.
class THashCount {
 public:
  void Add(uint64_t key, uint32_t inc) {
    // Keeps at least half the slots free, so that every probe meets a free slot and ends: 16 slots
    // take 8 keys, and the ninth doubles the table. It has to precede Slot, because growing
    // changes both shift and mask.
    if ((FUsed + 1) * 2 > FKeys.size()) Grow();
    size_t i = Slot(key);
    while (FKeys[i] != 0 && FKeys[i] != key + 1) i = (i + 1) & FMask;
    if (FKeys[i] == 0) {
      // The offset lets key 0, the tuple of all zeros, be told from a free slot.
      FKeys[i] = key + 1;
      ++FUsed;
    }
    FValues[i] += inc;
  }
  uint32_t Get(uint64_t key) const {
    // Before the first Add there are no slots to probe, and FShift is still 64, a shift that is
    // undefined for a 64-bit value.
    if (FKeys.empty()) return 0;
    for (size_t i = Slot(key);; i = (i + 1) & FMask) {
      if (FKeys[i] == key + 1) return FValues[i];
      if (FKeys[i] == 0) return 0;
    }
  }

 private:
  // The product wraps modulo 2^64 and its top bits become the slot: with 16 slots FShift is 60,
  // which leaves 0 to 15.
  size_t Slot(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> FShift); }
  void Grow() {
    std::vector<uint64_t> keys = std::move(FKeys);
    std::vector<uint32_t> values = std::move(FValues);
    // Sizes stay powers of two, since FMask wraps the probe with an AND and FShift is derived from
    // the number of trailing zero bits.
    const size_t size = keys.empty() ? 16 : keys.size() * 2;
    FKeys.assign(size, 0);
    FValues.assign(size, 0);
    FMask = size - 1;
    FShift = 64 - static_cast<unsigned>(std::countr_zero(size));
    // The keys go back in through Add because their slots depend on the new size, and Add counts
    // them again. They fill at most a quarter of the doubled table, so Add does not grow it in
    // turn.
    FUsed = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != 0) Add(keys[i] - 1, values[i]);
  }

  std::vector<uint64_t> FKeys;
  std::vector<uint32_t> FValues;
  size_t FMask = 0;
  unsigned FShift = 64;
  size_t FUsed = 0;
};

// The digit tuples of one set of positions.
class TTupleGroup {
 public:
  TTupleGroup(std::vector<uint8_t> positions, bool presence) : FPositions(std::move(positions)), FPresence(presence) {
    // The number of tuples decides the storage. Counts for 6 positions (10^6 tuples) get an array
    // and 7 go to the hash table; presence bits reach 8 positions and 9 are hashed. The bit array
    // is rounded up to whole 64-bit words, so 100 tuples take 2.
    const uint64_t space = Pow10(FPositions.size());
    if (presence && space <= DensePresenceSpace)
      FBits.assign(static_cast<size_t>((space + 63) / 64), 0);
    else if (!presence && space <= DenseCountSpace)
      FCounts.assign(static_cast<size_t>(space), 0);
    else
      FHashed = true;
  }

  const std::vector<uint8_t>& Positions() const { return FPositions; }

  // Reads the digits in the order of FPositions, first one most significant: positions 0 and 2
  // holding 3 and 7 give 37. Storing and looking up have to use the same order.
  template <class TDigitAt>
  uint64_t KeyOf(TDigitAt digitAt) const {
    uint64_t key = 0;
    for (uint8_t p : FPositions) key = key * 10 + digitAt(p);
    return key;
  }

  // Equal tuples add up in the counting forms but collapse into one bit in the presence array.
  void Add(uint64_t key) {
    if (FHashed)
      FHash.Add(key, 1);
    else if (FPresence)
      FBits[key >> 6] |= uint64_t{1} << (key & 63);
    else
      ++FCounts[key];
  }
  // For a hashed presence group this is a count that may exceed 1, so callers of presence groups
  // should test for non-zero only.
  uint32_t Get(uint64_t key) const {
    if (FHashed) return FHash.Get(key);
    if (FPresence) return static_cast<uint32_t>((FBits[key >> 6] >> (key & 63)) & 1);
    return FCounts[key];
  }

 private:
  std::vector<uint8_t> FPositions;
  bool FPresence;
  bool FHashed = false;
  std::vector<uint64_t> FBits;
  std::vector<uint32_t> FCounts;
  THashCount FHash;
};

// The groups of an index by the set of positions they test.
class TGroups {
 public:
  explicit TGroups(bool presence) : FPresence(presence) {}
  // Finds or creates the group for a set of positions. The reference is good until the next call,
  // which may move the groups when the vector grows.
  TTupleGroup& For(const std::vector<uint8_t>& positions) {
    uint32_t set = 0;
    // The key is a bit per position and ignores order. Both callers pass ascending positions, so
    // one set always means one tuple order. Positions stay below 19 and fit the 32 bits.
    for (uint8_t p : positions) set |= uint32_t{1} << p;
    // The size before the insertion is the index the new group will get. An index, unlike a
    // pointer, survives reallocation of FGroups.
    const auto [it, added] = FBySet.try_emplace(set, FGroups.size());
    if (added) FGroups.emplace_back(positions, FPresence);
    return FGroups[it->second];
  }
  const std::vector<TTupleGroup>& All() const { return FGroups; }

 private:
  bool FPresence;
  std::map<uint32_t, size_t> FBySet;
  std::vector<TTupleGroup> FGroups;
};

}  // namespace

// The patterns for the all-digit bets of one length. A pattern tests its positions that are
// not "*"; one that tests a position beyond the bet or holds another character there fits
// no such bet and is left out.
class TPatternIndex {
 public:
  TPatternIndex(const std::vector<std::string>& lines, int length) : FLength(length), FGroups(false) {
    // A length of 0 makes Count answer false for every bet, so the caller matches the lines
    // itself.
    if (length <= 0 || length > MaxIndexedLength) {
      FLength = 0;
      return;
    }
    std::vector<uint8_t> positions;
    for (const std::string& line : lines) {
      positions.clear();
      bool fits = true;
      for (size_t j = 0; j < line.size() && fits; ++j) {
        if (line[j] == '*') continue;
        // For length 3, "1*3*" still fits, as its fourth character is "*", but "1**4" does not: it
        // tests a position the bet lacks.
        fits = j < static_cast<size_t>(length) && IsBetDigit(line[j]);
        positions.push_back(static_cast<uint8_t>(j));
      }
      if (!fits) continue;
      // A line without a tested position, such as "***", fits every bet of the length; a plain
      // counter serves instead of a group with no positions.
      if (positions.empty()) {
        ++FAlways;
        continue;
      }
      // "1*3*" tests positions 0 and 2 and is stored under key 13. The same pattern given twice
      // counts twice.
      TTupleGroup& g = FGroups.For(positions);
      g.Add(g.KeyOf([&](uint8_t p) { return static_cast<uint64_t>(line[p] - '0'); }));
    }
  }

  // False when the bet is not one the index serves.
  bool Count(std::string_view bet, int32_t& count) const {
    std::array<uint8_t, MaxIndexedLength> d;
    if (!ReadDigits(bet, FLength, d)) return false;
    uint32_t n = FAlways;
    // Bet 1234 asks the group of positions 0 and 2 for key 13 and gets the number of patterns with
    // those digits. The cost depends on the number of groups, not of patterns.
    for (const TTupleGroup& g : FGroups.All()) n += g.Get(g.KeyOf([&](uint8_t p) { return uint64_t{d[p]}; }));
    count = static_cast<int32_t>(n);
    return true;
  }

 private:
  int FLength;
  uint32_t FAlways = 0;
  TGroups FGroups;
};

// The intersection lines for the all-digit bets of one length. A line tests the positions
// below the bet's length and its mask's that the mask does not mark "n"; a plain chip must
// have a digit there, a compound a group with digits. Compounds standing for few tuples are
// expanded; larger ones are checked over a digit set per position.
class TIntersectIndex {
 public:
  // The groups hold presence, not counts, because the verdict asks whether some line matches and
  // not how many.
  TIntersectIndex(const std::vector<TFltIntersectionSet>& conds, int length) : FLength(length), FGroups(true) {
    if (length <= 0 || length > MaxIndexedLength) {
      FLength = 0;
      return;
    }
    for (const TFltIntersectionSet& c : conds) AddLine(c);
  }

  bool Matched(std::string_view bet, bool& matched) const {
    std::array<uint8_t, MaxIndexedLength> d;
    if (!ReadDigits(bet, FLength, d)) return false;
    matched = Find(d);
    return true;
  }

 private:
  bool Find(const std::array<uint8_t, MaxIndexedLength>& d) const {
    // The tests go from cheapest to dearest: the flag, one look-up per group, then the scan over
    // the large compounds.
    if (FAlways) return true;
    for (const TTupleGroup& g : FGroups.All())
      if (g.Get(g.KeyOf([&](uint8_t p) { return uint64_t{d[p]}; }))) return true;
    const size_t n = static_cast<size_t>(FLength);
    // Each row is FLength digit sets long. ReadDigits has already refused a length of 0, so the
    // step is at least 1 and the loop ends.
    for (size_t at = 0; at < FCompounds.size(); at += n) {
      size_t j = 0;
      while (j < n && ((FCompounds[at + j] >> d[j]) & 1)) ++j;
      // The inner loop got through all positions, so every digit of the bet is in its set.
      if (j == n) return true;
    }
    return false;
  }

  void AddLine(const TFltIntersectionSet& c) {
    const size_t n = static_cast<size_t>(FLength);
    const size_t end = std::min(n, c.Mask.size());
    std::vector<uint8_t> positions;
    for (size_t j = 0; j < end; ++j)
      if (c.Mask[j] != 'n') positions.push_back(static_cast<uint8_t>(j));
    // A mask that is empty or marks "n" throughout the bet's length leaves nothing to test, so
    // every bet the index serves matches.
    if (positions.empty()) {
      FAlways = true;
      return;
    }
    // The digits allowed at each tested position.
    std::vector<uint16_t> sets(positions.size(), 0);
    // A comma makes the chip a compound with one group per position; without one, each character
    // is the digit for its own position.
    if (c.Chip.find(',') == std::string::npos) {
      for (size_t i = 0; i < positions.size(); ++i) {
        const size_t p = positions[i];
        // No bet can meet this position, so the line is left out of the index altogether.
        if (p >= c.Chip.size() || !IsBetDigit(c.Chip[p])) return;
        sets[i] = static_cast<uint16_t>(1u << (c.Chip[p] - '0'));
      }
    } else {
      std::vector<uint16_t> groups;
      TCommaGroups cursor(c.Chip);
      std::string_view group;
      // Groups beyond the bet's length are not tested, so reading stops after n of them.
      while (groups.size() < n && cursor.Next(group)) {
        uint16_t bits = 0;
        // Characters other than digits are skipped, so a group such as "#" ends up as an empty
        // set, which drops the line below if its position is tested.
        for (char ch : group)
          if (IsBetDigit(ch)) bits = static_cast<uint16_t>(bits | (1u << (ch - '0')));
        groups.push_back(bits);
      }
      for (size_t i = 0; i < positions.size(); ++i) {
        const size_t p = positions[i];
        if (p >= groups.size() || groups[p] == 0) return;
        sets[i] = groups[p];
      }
    }
    uint64_t tuples = 1;
    for (uint16_t s : sets) {
      tuples *= static_cast<uint64_t>(std::popcount(s));
      // Leaving at once keeps the product small: it was at most 64 and one factor is at most 10,
      // so it cannot overflow however many positions follow.
      if (tuples > ExpandLimit) break;
    }
    // Sets of 3, 4 and 2 digits make 24 tuples and are expanded; three sets of 5 make 125 and stay
    // a row of sets.
    if (tuples <= ExpandLimit) {
      TTupleGroup& g = FGroups.For(positions);
      Expand(g, sets, 0, 0);
      return;
    }
    // Untested positions start with all ten digit bits, so Find accepts any digit there.
    std::vector<uint16_t> row(n, 0x3FF);
    for (size_t i = 0; i < positions.size(); ++i) row[positions[i]] = sets[i];
    FCompounds.insert(FCompounds.end(), row.begin(), row.end());
  }

  // Stores every combination of one digit per set, building the key in the order of the positions
  // just as KeyOf does: {1,2} and {5} give 15 and 25. Lines that overlap may store a tuple again
  // without harm, as only its presence is asked.
  static void Expand(TTupleGroup& g, const std::vector<uint16_t>& sets, size_t i, uint64_t key) {
    if (i == sets.size()) {
      g.Add(key);
      return;
    }
    for (unsigned d = 0; d < 10; ++d)
      if ((sets[i] >> d) & 1) Expand(g, sets, i + 1, key * 10 + d);
  }

  int FLength;
  bool FAlways = false;
  TGroups FGroups;
  std::vector<uint16_t> FCompounds;  // FLength digit sets per compound
};

// Builds a row of counts per comma group, one row even for empty codes. A repeated digit counts
// repeatedly and "*" adds one for the whole row: "112,*" gives 2 for digit 1 and 1 for digit 2 in
// the first row, and 1 throughout the second. Other characters are skipped.
void TCompoundCounter::Assign(std::string_view codes) {
  FTable.clear();
  FTable.emplace_back();
  for (char ch : codes) {
    if (ch == ',') {
      FTable.emplace_back();
    } else if (ch == '*') {
      for (int32_t& n : FTable.back()) ++n;
    } else if (IsBetDigit(ch)) {
      ++FTable.back()[static_cast<size_t>(ch - '0')];
    }
  }
}

}  // namespace qor

namespace {

// The lines of a first-three-kinds text: ";" is a line break; the own-tolerance line on top
// is taken off. False for an empty text.
bool SplitCondition(TSupFilter& f) {
  f.Lines = qor::SplitLines(TSupFilter::DecodeLines(f.FilterStr));
  if (f.Lines.empty()) return false;
  // A text of this line alone still answers true; there is then no condition left that could fail
  // a bet.
  if (f.SetTolerance(f.Lines.front())) f.Lines.erase(f.Lines.begin());
  return true;
}

// "codes:min-max"; false without ":" or "-" or for a bound that does not convert.
bool ParseZone(std::string_view text, std::string& codes, int32_t& min, int32_t& max) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  // "1,23:0-2" gives codes "1,23" and the bounds 0 and 2. The outputs may be partly written when
  // the answer is false, so callers should parse into values they can discard.
  codes = std::string(text.substr(0, colon));
  const std::string_view range = text.substr(colon + 1);
  const size_t dash = range.find('-');
  if (dash == std::string_view::npos) return false;
  return qor::StrToInt32(range.substr(0, dash), min) && qor::StrToInt32(range.substr(dash + 1, 10), max);
}

// Both bounds belong to the range.
bool Outside(int32_t c, int32_t min, int32_t max) {
  return c < min || c > max;
}

// A keep line is violated outside its range, a drop line inside it: for 0-2 and a count of 1,
// Outside is false, which violates the line only if Drop is set.
bool ShotViolated(const TShotNumSet& s, int32_t c) {
  return Outside(c, s.Min, s.Max) != s.Drop;
}

template <class TViolated>
void DebugCounts(const std::vector<std::string>& lines, const std::vector<qor::TCompoundCounter>& counters,
                 std::string_view chip, bool allLines, TDebugResult& result, TViolated violated) {
  // The index ties lines, counters and the conditions behind violated together, so all three have
  // to keep the same order and length.
  for (size_t i = 0; i < counters.size(); ++i) {
    const int32_t c = counters[i].Count(chip);
    const bool failed = violated(i, c);
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({lines[i], std::to_string(c), failed ? 1 : 0});
  }
}

// Prepare of the counting kinds: parse(line, set) reads one line; each set's codes get a table.
template <class TSet, class TParse, class TCodes>
bool PrepareCounted(TSupFilter& f, std::vector<TSet>& conds, std::vector<qor::TCompoundCounter>& counters, TParse parse,
                    TCodes codes) {
  // The old conditions go first, so a failed call leaves none in force.
  conds.clear();
  counters.clear();
  if (!SplitCondition(f)) return false;
  // Parsing goes into a local vector, and the counters are built once every line has parsed, so
  // one bad line rejects the whole text without leaving part of it active.
  std::vector<TSet> parsed(f.Lines.size());
  for (size_t i = 0; i < f.Lines.size(); ++i)
    if (!parse(f.Lines[i], parsed[i])) return false;
  counters.resize(parsed.size());
  for (size_t i = 0; i < parsed.size(); ++i) counters[i].Assign(codes(parsed[i]));
  conds = std::move(parsed);
  return true;
}

// BatchAssist of the counting kinds: the range after the first ":" from the draws' counts.
int32_t AssistCounted(TSupFilter& f, const std::vector<qor::TCompoundCounter>& counters,
                      std::vector<std::string>& lines, const TBatFltSet& set) {
  f.FilterStr = qor::JoinLines(lines);
  // Prepare rebuilds the counters from the new text, and the reference passed in sees that because
  // it is the filter's own member. On failure the caller's lines stay as they were.
  if (!f.Prepare()) return 0;
  // Prepare may have taken the tolerance line off the top; copying Lines back makes line i belong
  // to counter i again.
  lines = f.Lines;
  return qor::ProposeRanges(lines, set, qor::TRangePlace::AfterFirstColon,
                            [&](size_t i, size_t j) { return counters[i].Count(set.DrawList[j]); });
}

}  // namespace

// ---------------------------------------------------------------- TFreeFilter

TFreeFilter::TFreeFilter(TQorContext& ctx) : FCtx(ctx) {
  Name = "定位过滤";
}

// Defined where TPatternIndex is a complete type, which deleting it through the owning pointer
// requires.
TFreeFilter::~TFreeFilter() = default;

int32_t TFreeFilter::GetValue(std::string_view chip) {
  int32_t n = 0;
  // A refused bet leaves n untouched, so the walk below starts from 0.
  if (FIndex && FIndex->Count(chip, n)) return n;
  for (const std::string& line : Lines) n += TChipResult::IsMatch(line, chip) ? 1 : 0;
  return n;
}

void TFreeFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (const std::string& line : Lines) {
    const bool fits = TChipResult::IsMatch(line, chip);
    if (fits) ++result.FailCount;
    if (fits || allLines) result.Items.push_back({line, fits ? "符合" : "不符合", fits ? 1 : 0});
  }
}

bool TFreeFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TFreeFilter::Prepare() {
  // Dropped before parsing, since an old index would go on answering for the previous text if this
  // call failed.
  FIndex.reset();
  if (!SplitCondition(*this)) return false;
  // Built for the position count at this moment. After a change to a lottery of another length the
  // walk still judges correctly, but the index helps again only after a new Prepare.
  FIndex = std::make_unique<qor::TPatternIndex>(Lines, FCtx.CurLotteryInfo.PosCount());
  return true;
}

// ---------------------------------------------------------------- TCoolFilter

TCoolFilter::TCoolFilter() {
  Name = "冷号过滤";
}

int32_t TCoolFilter::GetValue(std::string_view chip) {
  int32_t n = 0;
  for (size_t i = 0; i < FCounters.size(); ++i)
    n += Outside(FCounters[i].Count(chip), Conds[i].Min, Conds[i].Max) ? 1 : 0;
  return n;
}

void TCoolFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  DebugCounts(Lines, FCounters, chip, allLines, result,
              [this](size_t i, int32_t c) { return Outside(c, Conds[i].Min, Conds[i].Max); });
}

bool TCoolFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TCoolFilter::Prepare() {
  return PrepareCounted(
      *this, Conds, FCounters,
      [](const std::string& line, TCommZoneSet& c) { return ParseZone(line, c.Text, c.Min, c.Max); },
      [](const TCommZoneSet& c) -> const std::string& { return c.Text; });
}

int32_t TCoolFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  return AssistCounted(*this, FCounters, lines, set);
}

// ---------------------------------------------------------------- TShotNumFilter

TShotNumFilter::TShotNumFilter() {
  Name = "号码匹配过滤";
}

int32_t TShotNumFilter::GetValue(std::string_view chip) {
  int32_t n = 0;
  for (size_t i = 0; i < FCounters.size(); ++i) n += ShotViolated(Conds[i], FCounters[i].Count(chip)) ? 1 : 0;
  return n;
}

void TShotNumFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  DebugCounts(Lines, FCounters, chip, allLines, result,
              [this](size_t i, int32_t c) { return ShotViolated(Conds[i], c); });
}

bool TShotNumFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TShotNumFilter::Prepare() {
  return PrepareCounted(
      *this, Conds, FCounters,
      [](std::string_view line, TShotNumSet& c) {
        // A first character "D" marks a drop line, any other a keep line; the second is skipped
        // unread.
        c.Drop = !line.empty() && line[0] == 'D';
        // The cap at the line's size keeps substr from throwing on a line shorter than two
        // characters; ParseZone then fails for want of a ":".
        return ParseZone(line.substr(std::min<size_t>(2, line.size())), c.Codes, c.Min, c.Max);
      },
      [](const TShotNumSet& c) -> const std::string& { return c.Codes; });
}

int32_t TShotNumFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  return AssistCounted(*this, FCounters, lines, set);
}

// ---------------------------------------------------------------- TIntersectDeleteFilter

TIntersectDeleteFilter::TIntersectDeleteFilter(TQorContext& ctx) : TIntersectDeleteFilter(ctx, "交集滤除", true) {}

// dropMatches sets the direction of the verdict: true fails bets that match a line, false fails
// those that match none.
TIntersectDeleteFilter::TIntersectDeleteFilter(TQorContext& ctx, const char* name, bool dropMatches)
    : DropMatches(dropMatches), FCtx(ctx) {
  Name = name;
}

TIntersectDeleteFilter::~TIntersectDeleteFilter() = default;

bool TIntersectDeleteFilter::Matched(std::string_view chip) const {
  bool matched = false;
  if (FIndex && FIndex->Matched(chip, matched)) return matched;
  // Any one fitting line is enough, and without conditions nothing matches.
  return std::any_of(Conds.begin(), Conds.end(),
                     [chip](const TFltIntersectionSet& c) { return TQorResult::MatchesPattern(c.Mask, chip, c.Chip); });
}

int32_t TIntersectDeleteFilter::GetValue(std::string_view chip) {
  // At most one failure per bet, however many lines fit. With DropMatches false and no conditions,
  // every bet fails.
  return Matched(chip) == DropMatches ? 1 : 0;
}

void TIntersectDeleteFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (size_t i = 0; i < Conds.size(); ++i) {
    const bool fits = TQorResult::MatchesPattern(Conds[i].Mask, chip, Conds[i].Chip);
    // When matches are kept, a line that does not fit is no failure by itself, since another may
    // fit; no item is then marked, and items appear only with allLines.
    const bool failed = fits && DropMatches;
    if (failed || allLines) result.Items.push_back({Lines[i], fits ? "1" : "0", failed ? 1 : 0});
  }
  // Counting the failed items would tell 交集保留 to keep every bet and 交集滤除 to count
  // every fitting line; the run judges by GetValue.
  result.FailCount = GetValue(chip);
}

bool TIntersectDeleteFilter::Setup() {
  return FilterDialogs().Run(Name, *this);
}

bool TIntersectDeleteFilter::Prepare() {
  Conds.clear();
  FIndex.reset();
  if (!ParseFilterStr()) return false;
  Conds.resize(Lines.size());
  for (size_t i = 0; i < Lines.size(); ++i) {
    const std::string line = qor::Trim(Lines[i]);
    const size_t colon = line.find(':');
    // Without a colon the whole line becomes the mask and the chip stays empty. For "ann:5" the
    // mask is "ann" and the chip "5", so only the first position is tested.
    Conds[i].Mask = line.substr(0, colon);
    Conds[i].Chip = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  }
  // Built once all conditions are filled in, because the constructor reads them and keeps its own
  // compiled copy. Conds stays for DoDebug and for bets the index does not serve.
  FIndex = std::make_unique<qor::TIntersectIndex>(Conds, FCtx.CurLotteryInfo.PosCount());
  return true;
}
