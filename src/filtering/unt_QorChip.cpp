/*
 * Expands a digit-lottery compound into fixed-width bet records, and reduces a finished result
 * file to fewer bets. ParseCompound splits the text into one group per position; Validate and
 * CheckSettings refuse input that the later steps could not index or parse. Prepare relies on the
 * checked position count and builds either a bit-mask plan or plain groups plus overlay lines. The
 * mode methods then feed these to one odometer, Expand, which fills a chunk shared across calls,
 * so each run ends by flushing what is left. Reductions work apart from this: they load the result
 * file, choose records and write the same file again.
 */
#include "unt_QorChip.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "AdoBaseDM.h"  // the program's one integer-text rule
#include "unt_ChipReduce.h"
#include "unt_Random.h"

namespace {

constexpr int64_t MaxRecords = INT32_MAX;
// Masks are 64-bit; records are at most 255 bytes.
constexpr int MaxPositions = 62;

// The candidates that the expansion of a compact text reads from one position string: a
// string of several characters is a parenthesised group whose blanks are skipped.
std::string Candidates(std::string_view s) {
  // A single character is returned as it is, so a lone blank remains a candidate, while "1 3"
  // gives "13" and a longer text of blanks gives no candidate at all.
  if (s.size() <= 1) return std::string(s);
  std::string r;
  for (char c : s)
    if (c != ' ') r.push_back(c);
  return r;
}

// Digit bits of a group ("0"-"9"; anything else matches nothing).
uint16_t DigitBits(std::string_view g) {
  // Bit d stands for digit d: "035" gives 1 + 8 + 32 = 41.
  uint16_t b = 0;
  for (char c : g)
    if (c >= '0' && c <= '9') b |= static_cast<uint16_t>(1u << (c - '0'));
  return b;
}

// For operands that are not negative. Zero is handled first because b is a divisor; a product
// beyond the range stays at INT64_MAX instead of overflowing.
int64_t SatMul(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > INT64_MAX / b ? INT64_MAX : a * b;
}

// The number of bets the candidates expand to: "12", "3", "456" give 2 * 1 * 3 = 6. One empty
// position makes it 0, matching Expand, which then writes nothing.
int64_t SatProduct(const std::vector<std::string>& cands) {
  int64_t p = 1;
  for (const auto& c : cands) p = SatMul(p, static_cast<int64_t>(c.size()));
  return p;
}

// Gives at least one piece, and keeps empty ones: "1,,2" gives three. The pieces are views into
// text, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> r;
  for (;;) {
    std::size_t c = text.find(sep);
    r.push_back(text.substr(0, c));
    if (c == std::string_view::npos) return r;
    text.remove_prefix(c + 1);
  }
}

bool IsInjectMode(const std::string& m) {
  return m == "标准注水" || m == "冷号注水";
}
bool IsOverlayMode(const std::string& m) {
  return m == "分组叠加" || m == "标准叠加" || m == "尾号叠加";
}

}  // namespace

TQorChip::TQorChip(TQorContext& ctx) : TChipBase(ctx), FResult(ctx) {}

void TQorChip::ParseCompound(const std::string& text) {
  ChipText = text;
  // One line per group; like a list's text, a trailing separator adds no empty line.
  Positions.clear();
  if (!text.empty())
    for (std::string_view g : Split(text, ',')) Positions.emplace_back(g);
  // Split leaves an empty last piece after a trailing comma. Just one is dropped: "1,2," has two
  // groups, "1,2,," has three.
  if (!Positions.empty() && Positions.back().empty() && text.back() == ',') Positions.pop_back();
  PosCount = Ctx.CurLotteryInfo.PosCount();
}

// The upper bound also keeps the mask shifts by PosCount within 64 bits and the records within
// Expand's fixed arrays.
bool TQorChip::Validate() {
  // Every mode reads one group per position; another number of groups would read past the
  // compound or write records shorter than the header says.
  if (PosCount < 1 || PosCount > MaxPositions || Positions.size() != static_cast<std::size_t>(PosCount)) {
    ErrorText = ChipErrorCompound;
    return false;
  }
  return true;
}

bool TQorChip::ParseRange(std::string_view text, std::size_t maxLen, int32_t& min, int32_t& max) {
  std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  // Text after maxLen characters is ignored: with maxLen 2, "1-123" reads 12 as max. The two
  // numbers are not compared; a range with min above max parses and later accepts no mask.
  return qordb::ToInt32(text.substr(0, dash), min) && qordb::ToInt32(text.substr(dash + 1, maxLen), max);
}

// Blank lines are skipped, so an empty text succeeds with no sets. On failure, sets may already
// hold the lines read before the bad one.
bool TQorChip::ParseZoneSets(std::string_view text, std::vector<TCommZoneSet>& sets) {
  sets.clear();
  for (std::string_view line : Split(text, ';')) {
    if (TrimView(line).empty()) continue;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    TCommZoneSet z;
    z.Text = std::string(line.substr(0, colon));
    if (!ParseRange(line.substr(colon + 1), 10, z.Min, z.Max)) return false;
    sets.push_back(std::move(z));
  }
  return true;
}

bool TQorChip::ParseDieJiaSets(std::string_view text, std::vector<TDieJiaSet>& sets) {
  sets.clear();
  for (std::string_view line : Split(text, ';')) {
    if (TrimView(line).empty()) continue;
    std::size_t c1 = line.find(':');
    // Without a first colon c2 becomes npos as well, so the one test below covers both missing
    // colons.
    std::size_t c2 = c1 == std::string_view::npos ? c1 : line.find(':', c1 + 1);
    if (c2 == std::string_view::npos) return false;
    TDieJiaSet d;
    d.Mask = std::string(line.substr(0, c1));
    d.Codes = std::string(line.substr(c1 + 1, c2 - c1 - 1));
    if (!ParseRange(line.substr(c2 + 1), 10, d.Min, d.Max)) return false;
    sets.push_back(std::move(d));
  }
  return true;
}

bool TQorChip::CheckSettings() {
  ErrorText.clear();
  // 标准叠加 and 尾号叠加 may have empty settings: they give no overlay line, and Overlay then keeps every
  // record. 普通胆拖 is not listed, but its empty text fails in ParseRange for lack of a "-".
  const bool needed = Mode == "分组叠加" || Mode == "分组胆拖" || Mode == "冷号注水" || Mode == "标准注水";
  if (needed && Settings.empty()) {
    ErrorText = ChipErrorSettings;
    return false;
  }
  int32_t lo = 0, hi = 0;
  bool ok = true;
  if (Mode == "普通胆拖" || Mode == "标准注水") {
    ok = ParseRange(Settings, 2, lo, hi);
  } else if (Mode == "分组胆拖") {
    std::vector<TCommZoneSet> z;
    ok = ParseZoneSets(Settings, z);
  } else if (IsOverlayMode(Mode)) {
    std::vector<TDieJiaSet> d;
    ok = ParseDieJiaSets(Settings, d);
  } else if (Mode == "冷号注水") {
    std::size_t colon = Settings.find(':');
    // The colon must be tested first: npos + 1 wraps to 0, and the range would be read from the
    // start of the whole text.
    ok = colon != std::string::npos && ParseRange(std::string_view(Settings).substr(colon + 1), 2, lo, hi);
  }
  if (!ok) {
    ErrorText = ChipErrorSettings;
    return false;
  }
  if (Mode == "冷号注水") {
    const int n = Ctx.CurLotteryInfo.PosCount();
    std::string cold = Settings.substr(0, Settings.find(':'));
    // PlanInject pairs cold group i with compound group i, so the counts must agree.
    if (FResult.GetPosCodes(cold).size() != static_cast<std::size_t>(n)) {
      ErrorText = ChipErrorSettings;
      return false;
    }
    const int diff = TChipResult::DiffPosCount(Compound, cold);
    // All n positions must count as different. If cold and compound shared a digit at a position,
    // that digit could come from a set bit as well as a clear one, and the same bet would be
    // written by two masks.
    if (diff < n) {
      ErrorText =
          "对不起，所选冷号不能包含投注复式中的投注结果！\r\n\r\n投注复式: " + Compound + "\r\n冷号复式: " + cold;
      return false;
    }
  }
  return true;
}

// Always returns false so that callers can return it directly. A count within the limit, such as
// -1, means the total is unknown and selects the message without a number.
bool TQorChip::Refuse(int64_t count) {
  ErrorText = count > MaxRecords
                  ? "对不起，投注结果共 " + std::to_string(count) + " 注，超过了结果文件所能保存的 2147483647 注！"
                  : std::string("对不起，投注结果超过了结果文件所能保存的 2147483647 注！");
  return false;
}

bool TQorChip::Prepare() {
  // Whole records just above the writer's buffer, so a full chunk goes to the file without a copy.
  FChunkCap = (ChipBufferSize / static_cast<std::size_t>(PosCount) + 1) * static_cast<std::size_t>(PosCount);
  // Expand copies records in 16-byte moves, which can run up to 15 bytes past the end of the last
  // record; the extra room takes them.
  FChunk.resize(FChunkCap + 256 + 16);
  FChunkUsed = 0;
  if (Mode == "普通胆拖" || Mode == "分组胆拖") return PlanBankerDrag();
  if (IsInjectMode(Mode)) return PlanInject();
  // The overlay modes and the full expansion read the compound as its compact form does:
  // an empty group is an empty position "#".
  FGroups.clear();
  for (const auto& p : Positions) {
    std::string_view g = TrimView(p);
    // The "#" counts as one candidate, so an empty position neither turns the product into 0 nor
    // shortens the record.
    FGroups.push_back(g.empty() ? std::string("#") : Candidates(g));
  }
  if (IsOverlayMode(Mode)) return PlanOverlay();
  if (Mode == "全排列") {
    // Every record of this mode is kept, so the count is exact before anything is written. The
    // overlay modes drop records while expanding, so their limit is checked in Expand.
    int64_t n = SatProduct(FGroups);
    return n <= MaxRecords || Refuse(n);
  }
  return true;
}

// Bit i is position i. With zones, every line must hold: "YYN:1-1" has bits 0 and 1, so mask 101
// (binary) counts 1 and passes, while 011 counts 2 and fails. No zones accept nothing.
bool TQorChip::Accepts(uint64_t mask) const {
  if (!FPlan.Zoned) {
    int c = std::popcount(mask);
    return c >= FPlan.Min && c <= FPlan.Max;
  }
  if (FPlan.Zones.empty()) return false;
  for (const auto& [bits, range] : FPlan.Zones) {
    int c = std::popcount(mask & bits);
    if (c < range.first || c > range.second) return false;
  }
  return true;
}

namespace {
// The first mask with at least min bits set.
uint64_t MaskStart(int32_t min, int p) {
  // No smaller number has min bits set, so the walk may skip them: min 3 starts at binary 111 = 7.
  // The value 1 << p equals the end of the callers' loops, which then do not run.
  if (min <= 0) return 0;
  if (min > p) return uint64_t{1} << p;  // beyond the last mask: nothing accepted
  return (uint64_t{1} << min) - 1;
}
}  // namespace

bool TQorChip::PlanBankerDrag() {
  FPlan = TMaskPlan{};
  for (int i = 0; i < PosCount; ++i) {
    std::string_view s = Positions[i];
    if (i < static_cast<int>(KeepMask.size()) && KeepMask[i] == 'Y') {
      // A position marked "Y" offers its whole group for a set bit and nothing for a clear one, so
      // masks that leave the bit clear yield no bets.
      FPlan.Set.push_back(Candidates(s));
      FPlan.Clear.emplace_back();
    } else {
      // Otherwise a set bit takes the first character and a clear bit the rest. Groups "12" and
      // "34" with range 1-1 give "14" (bit 0 set) and "23" (bit 1 set).
      FPlan.Set.push_back(Candidates(s.substr(0, 1)));
      FPlan.Clear.push_back(Candidates(s.substr(std::min<std::size_t>(1, s.size()))));
    }
  }
  if (Mode == "普通胆拖") {
    if (!ParseRange(Settings, 2, FPlan.Min, FPlan.Max)) return (ErrorText = ChipErrorSettings, false);
    FPlan.Start = MaskStart(FPlan.Min, PosCount);
  } else {
    std::vector<TCommZoneSet> zones;
    if (!ParseZoneSets(Settings, zones)) return (ErrorText = ChipErrorSettings, false);
    // Start remains 0 here, since a line whose minimum is 0 can accept masks with few or no bits.
    FPlan.Zoned = true;
    for (const auto& z : zones) {
      uint64_t bits = 0;
      // A zone text shorter than the bet leaves the remaining positions out; characters beyond the
      // last position are ignored. "NYY" gives binary 110 = 6.
      for (int i = 0; i < PosCount && i < static_cast<int>(z.Text.size()); ++i)
        if (z.Text[i] == 'Y') bits |= uint64_t{1} << i;
      FPlan.Zones.push_back({bits, {z.Min, z.Max}});
    }
  }
  return CheckMaskCount();
}

bool TQorChip::PlanInject() {
  FPlan = TMaskPlan{};
  // Unlike in the overlay modes, "#" means no candidate here, so a mask that needs such a position
  // writes nothing.
  auto usable = [](std::string_view s) { return s.empty() || s == "#" ? std::string() : Candidates(s); };
  std::string_view range = Settings;
  TStrArrayChip cold;
  const TStrArrayChip complement = FResult.GetComplementCodes(Positions);
  if (Mode == "冷号注水") {
    std::size_t colon = Settings.find(':');
    if (colon == std::string::npos) return (ErrorText = ChipErrorSettings, false);
    cold = FResult.GetPosCodes(std::string_view(Settings).substr(0, colon));
    // PosCount is at least 1, so cold is now never empty; the loop below uses that to tell the two
    // inject modes apart.
    cold.resize(static_cast<std::size_t>(PosCount));
    range = range.substr(colon + 1);
  }
  if (!ParseRange(range, 2, FPlan.Min, FPlan.Max)) return (ErrorText = ChipErrorSettings, false);
  FPlan.Start = MaskStart(FPlan.Min, PosCount);
  for (int i = 0; i < PosCount; ++i) {
    if (cold.empty()) {
      // In 标准注水 the range limits how many positions come from the compound, the others coming from
      // its complement; in 冷号注水 it limits how many come from the cold groups.
      FPlan.Set.push_back(usable(Positions[i]));
      FPlan.Clear.push_back(usable(complement[i]));
    } else {
      FPlan.Set.push_back(usable(cold[i]));
      FPlan.Clear.push_back(usable(Positions[i]));
    }
  }
  return CheckMaskCount();
}

bool TQorChip::PlanOverlay() {
  std::vector<TDieJiaSet> sets;
  if (!ParseDieJiaSets(Settings, sets)) return (ErrorText = ChipErrorSettings, false);
  FOverlay.clear();
  FOverlayRange.clear();
  for (const auto& d : sets) {
    // The settings dialog writes one code group for every position of the lottery, not one
    // per "Y" of the mask, so group i belongs to position i whatever the mask selects.
    TStrArrayChip groups = FResult.GetPosCodes(d.Codes);
    // Unmarked positions keep 0 bits and so never add to a line's count.
    std::vector<uint16_t> bits(static_cast<std::size_t>(PosCount), 0);
    for (int i = 0; i < PosCount; ++i)
      if (i < static_cast<int>(d.Mask.size()) && d.Mask[i] == 'Y' && i < static_cast<int>(groups.size()))
        bits[i] = DigitBits(groups[i]);
    FOverlay.push_back(std::move(bits));
    FOverlayRange.push_back({d.Min, d.Max});
  }
  return true;
}

// Callers that hold the fill level in a local must store it in FChunkUsed first and restart from 0
// afterwards.
bool TQorChip::FlushChunk() {
  Put(std::string_view(FChunk.data(), FChunkUsed));
  FChunkUsed = 0;
  return !PollCancel();
}

// written is carried from call to call, so the record limit covers all masks of a run together.
// Records that do not fill the chunk stay in it for the next call or the caller's last flush.
template <class TKeep>
int64_t TQorChip::Expand(const TCands& cands, int64_t written, TKeep keep) {
  const std::size_t p = cands.size();
  // Locals only: the records are written through a char pointer, which may alias any member.
  const char* cp[256];
  std::size_t cs[256], idx[256];
  char rec[256 + 16] = {};
  for (std::size_t i = 0; i < p; ++i) {
    if (cands[i].empty()) return written;
    cp[i] = cands[i].data();
    cs[i] = cands[i].size();
    idx[i] = 0;
    rec[i] = cp[i][0];
  }
  char* const buf = FChunk.data();
  const std::size_t cap = FChunkCap;
  std::size_t used = FChunkUsed;
  const std::size_t last = p - 1;
  std::size_t tick = 0;
  for (;;) {
    // The last position turns fastest.
    for (std::size_t k = 0; k < cs[last]; ++k) {
      if (used + p > cap) {
        FChunkUsed = used;
        if (!FlushChunk()) return -1;
        used = 0;
      }
      // The record is built in place: the prefix by whole 16-byte moves (the chunk has room
      // behind its end), then the last character; it counts once kept.
      char* out = buf + used;
      for (std::size_t o = 0; o < p; o += 16) std::memcpy(out + o, rec + o, 16);
      // Must follow the moves, which also copy rec's own last character, always the first
      // candidate.
      out[last] = cp[last][k];
      // used does not advance for a rejected record, so the next one overwrites it.
      if (!keep(static_cast<const char*>(out))) continue;
      if (written >= MaxRecords) return (Refuse(-1), -1);
      used += p;
      ++written;
    }
    // Flushing polls for cancellation too, but a filter that drops nearly everything hardly ever
    // flushes; this polls after about a million candidates regardless.
    tick += cs[last];
    if (tick >= (std::size_t{1} << 20)) {
      tick = 0;
      FChunkUsed = used;
      if (PollCancel()) return -1;
    }
    // Carries leftwards: with "12", "34", "5", after 135 and 145 the middle position wraps to 3
    // and the first advances, giving 235 and 245. A carry out of position 0 ends the expansion.
    std::size_t i = last;
    for (;;) {
      if (i == 0) {
        FChunkUsed = used;
        return written;
      }
      --i;
      if (++idx[i] < cs[i]) {
        rec[i] = cp[i][idx[i]];
        break;
      }
      idx[i] = 0;
      rec[i] = cp[i][0];
    }
  }
}

void TQorChip::MaskCands(uint64_t mask, TCands& cands) const {
  for (int i = 0; i < PosCount; ++i) cands[i] = (mask >> i) & 1 ? FPlan.Set[i] : FPlan.Clear[i];
}

bool TQorChip::CheckMaskCount() {
  const uint64_t end = uint64_t{1} << PosCount;
  int64_t planned = 0;
  TCands cands(static_cast<std::size_t>(PosCount));
  // Up to 2^24 masks are counted through so the message can name the count.
  const bool full = PosCount <= 24;
  // With more than 24 positions the walk stops once the limit is passed, so planned is then only a
  // partial sum and is not shown.
  for (uint64_t m = FPlan.Start; m < end && (full || planned <= MaxRecords); ++m)
    if (Accepts(m)) {
      MaskCands(m, cands);
      const int64_t q = SatProduct(cands);
      // planned never exceeds INT64_MAX / 2, so the subtraction cannot go negative nor the sum
      // overflow.
      planned = q > INT64_MAX / 2 - planned ? INT64_MAX / 2 : planned + q;
    }
  return planned <= MaxRecords || Refuse(full ? planned : -1);
}

// Walks the same masks as CheckMaskCount, so the total was checked before the first record.
// Records of successive masks share a chunk; only the last flush may write a partly filled one.
int64_t TQorChip::RunMasks() {
  const uint64_t end = uint64_t{1} << PosCount;
  TCands cands(static_cast<std::size_t>(PosCount));
  int64_t written = 0;
  for (uint64_t m = FPlan.Start; m < end; ++m) {
    if (!Accepts(m)) continue;
    MaskCands(m, cands);
    written = Expand(cands, written, [](const char*) { return true; });
    if (written < 0) return -1;
  }
  if (FChunkUsed && !FlushChunk()) return -1;
  return written;
}

int64_t TQorChip::BankerDrag() {
  return RunMasks();
}

int64_t TQorChip::Inject() {
  return RunMasks();
}

int64_t TQorChip::FullExpand() {
  int64_t n = Expand(FGroups, 0, [](const char*) { return true; });
  // A negative n is tested first, so a cancelled or refused run does not flush its remainder.
  if (n < 0 || (FChunkUsed && !FlushChunk())) return -1;
  return n;
}

// Tests every full record against all lines. If a line marks 1 at position 0 and 5 at position 2
// with range 1-1, "145" counts 2 and is dropped, "146" counts 1 and is kept.
int64_t TQorChip::Overlay() {
  const std::size_t lines = FOverlay.size();
  const int p = PosCount;
  int64_t n = Expand(FGroups, 0, [&](const char* rec) {
    for (std::size_t l = 0; l < lines; ++l) {
      const uint16_t* bits = FOverlay[l].data();
      int c = 0;
      for (int i = 0; i < p; ++i) {
        // Characters below "0", such as "#", wrap to large unsigned values, so the single test d
        // <= 9 rejects all non-digits and bounds the shift.
        auto d = static_cast<unsigned>(rec[i] - '0');
        c += d <= 9 ? (bits[i] >> d) & 1 : 0;
      }
      if (c < FOverlayRange[l].first || c > FOverlayRange[l].second) return false;
    }
    return true;
  });
  if (n < 0 || (FChunkUsed && !FlushChunk())) return -1;
  return n;
}

void TQorChip::RandomCompound(std::string& text) {
  std::mt19937& random = FSeedFromClock ? qor::ProgramRandom() : FRandom;
  const TLotteryInfo& li = Ctx.CurLotteryInfo;
  auto group = [&](int lo, int hi, bool special) {
    std::string g;
    if (hi >= lo) {
      std::uniform_int_distribution<int> draw(lo, hi);
      // Draws as many times as the range has numbers, but with repeats dropped, so the group's
      // size is random too: draws 2, 0, 2 from 0 to 2 give "20".
      for (int k = 0; k <= hi - lo; ++k) {
        std::string d = std::to_string(draw(random));
        if (g.find(d) == std::string::npos) g += d;
      }
    }
    // Only reached with an empty range; a base group stays empty in that case.
    if (g.empty() && special) g = std::to_string(lo);
    return g;
  };
  text.clear();
  for (int i = 0; i < li.BaseCodeCount + li.SpecCodeCount; ++i) {
    const bool special = i >= li.BaseCodeCount;
    if (i > 0) text.push_back(',');
    text.append(special ? group(li.SpecCodeMin, li.SpecCodeMax, true) : group(li.BaseCodeMin, li.BaseCodeMax, false));
  }
}

// The kind encodes the parameters: 3 is CoverReduce(3), 82 is RunReduce(0, 2), 22 is RunReduce(2,
// 2). Other kinds leave the file alone and return 0.
int32_t TQorChip::ReduceResult(int kind, const std::string& /*baseBet: not used by any kind*/) {
  ErrorText.clear();
  if (kind >= 1 && kind <= 4) return CoverReduce(kind);
  if (kind >= 81 && kind <= 83) return RunReduce(0, kind - 80);
  if (kind == 11 || kind == 22 || kind == 33) return RunReduce(kind / 11, kind / 11);
  FReduceState = TReduceState::Unchanged;
  return 0;
}

// False for an unreadable file and for one without records; callers return -1 for both, and
// FReduceState tells them apart.
bool TQorChip::LoadResult(std::vector<char>& bets, int& len, int64_t& n) {
  if (!ReadRecords(ResultFile, bets, len, n)) {
    FReduceState = TReduceState::Failed;
    return false;
  }
  if (n == 0) {
    FReduceState = TReduceState::Empty;
    return false;
  }
  return true;
}

// Turns a write exception into ErrorText and the Failed state, so none derived from std::exception
// reaches the caller.
int32_t TQorChip::FinishReduce(const std::vector<char>& bets, int len, const std::vector<int64_t>& keep) {
  try {
    WriteRecords(ResultFile, len, bets, keep);
  } catch (const std::exception& e) {
    ErrorText = e.what();
    FReduceState = TReduceState::Failed;
    return -1;
  }
  FReduceState = TReduceState::Done;
  return static_cast<int32_t>(keep.size());
}

int32_t TQorChip::CoverReduce(int k) {
  std::vector<char> bets;
  int len = 0;
  int64_t n = 0;
  if (!LoadResult(bets, len, n)) return -1;
  std::vector<int64_t> keep;
  // Cancelling returns before FinishReduce, the only place that writes, so the result file keeps
  // its records.
  if (!CoverKeep(bets.data(), len, n, Ctx.CurLotteryInfo.PosCount(), k, *Ctx.Progress, keep)) {
    FReduceState = TReduceState::Cancelled;
    return -1;
  }
  return FinishReduce(bets, len, keep);
}

int32_t TQorChip::RunReduce(int a, int b) {
  std::vector<char> bets;
  int len = 0;
  int64_t n = 0;
  if (!LoadResult(bets, len, n)) return -1;
  std::vector<int64_t> keep;
  if (!RunKeep(bets.data(), len, n, Ctx.CurLotteryInfo.PosCount(), a, b, *Ctx.Progress, keep)) {
    FReduceState = TReduceState::Cancelled;
    return -1;
  }
  return FinishReduce(bets, len, keep);
}
