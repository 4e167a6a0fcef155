#include "unt_ChipReduce.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_reduce.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>

#include "unt_ChipResult.h"
#include "unt_FilterPass.h"

namespace {

const char* const ProgressText = "正在处理投注结果，请稍等 ...";
constexpr int64_t ReportEvery = 200;     // rounds or bets between two reports
constexpr int64_t DefaultGrain = 16384;  // bets compared on one thread before the work is split
constexpr int64_t BuildChunk = 1 << 16;  // bets indexed between two reports
constexpr int MaxPacked = 16;            // digit records packed 4 bits a position into one word

int ProgressPos(int64_t v) {
  return static_cast<int>(std::min<int64_t>(v, INT_MAX));
}

// The calling thread's reports: on the steps the caller names, and whenever 30 ms have
// passed since the last one, so the window stays alive through long rounds.
class TReporter {
 public:
  explicit TReporter(IProgress& progress) : FProgress(progress), FLast(Clock::now()) {}
  // False once the user cancelled.
  bool Step(int64_t position, bool due) {
    const auto now = Clock::now();
    if (!due && now - FLast < std::chrono::milliseconds(30)) return true;
    FLast = now;
    // Position 0 would start the progress window anew and forget a cancel.
    FProgress.SetProgress(ProgressPos(std::max<int64_t>(position, 1)), false);
    return !FProgress.Cancelled();
  }

 private:
  using Clock = std::chrono::steady_clock;
  IProgress& FProgress;
  Clock::time_point FLast;
};

// The threads of one reduction and the splitting of a range of bets over them.
class TWorkers {
 public:
  explicit TWorkers(const TReduceOptions& o)
      : FThreads(o.Threads > 0 ? o.Threads : FilterPassThreads()),
        FGrain(o.Grain > 0 ? o.Grain : DefaultGrain),
        FArena(FThreads) {}

  int Threads() const { return FThreads; }
  int64_t Grain() const { return FGrain; }

  // body (lo, hi, acc) over [lo, hi) in parts of about one grain, the parts' answers joined;
  // on the calling thread alone for one thread or up to `alone` grains.
  template <class T, class Body, class Join>
  T Reduce(int64_t lo, int64_t hi, T init, Body body, Join join, int64_t alone = 1) {
    if (FThreads <= 1 || hi - lo <= FGrain * alone) return body(lo, hi, init);
    return FArena.execute([&] {
      return tbb::parallel_reduce(
          tbb::blocked_range<int64_t>(lo, hi, static_cast<std::size_t>(FGrain)), init,
          [&](const tbb::blocked_range<int64_t>& part, T acc) { return body(part.begin(), part.end(), acc); }, join);
    });
  }

  // body (i) for every i of [0, count), one task each.
  template <class Body>
  void Each(int64_t count, Body body) {
    if (FThreads <= 1 || count <= 1) {
      for (int64_t i = 0; i < count; ++i) body(i);
      return;
    }
    FArena.execute([&] { tbb::parallel_for(int64_t{0}, count, body); });
  }

 private:
  int FThreads;
  int64_t FGrain;
  tbb::task_arena FArena;
};

// ---- 中N保N-k: covering by centres ----

constexpr uint8_t InPlay = 0, Dropped = 1, Centre = 2;

// Positions in which two packed records differ: the nibbles of their xor that are not 0.
inline int NibbleDiff(uint64_t x) {
  x |= x >> 1;
  x |= x >> 2;
  x &= 0x1111111111111111ull;
  // Summed by bytes (at most 2 each), then the bytes at once; no popcount instruction needed.
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

int64_t SatAdd(int64_t a, int64_t b) {
  return a > INT64_MAX - b ? INT64_MAX : a + b;
}
int64_t SatMul(int64_t a, int64_t b) {
  return b != 0 && a > INT64_MAX / b ? INT64_MAX : a * b;
}

// The positions that a neighbour of a centre changes, and each one's replacement digits.
struct TChange {
  int Size = 0;
  std::array<uint8_t, MaxPacked> Pos{};
};

struct TLastFar {
  int64_t Last = -1;    // place in the play list of the last bet farther than level
  int64_t Dropped = 0;  // bets dropped on the way
};

class TCover {
 public:
  TCover(const char* bets, int len, int64_t n, int k, const TReduceOptions& o)
      : FBets(bets), FLen(len), FN(n), FK(k), FSearch(o.Search), FWork(o) {}

  bool Run(int level, TReporter& rep, std::vector<int64_t>& keep) {
    FState.assign(static_cast<std::size_t>(FN), InPlay);
    FPlay.resize(static_cast<std::size_t>(FN));
    FPos.resize(static_cast<std::size_t>(FN));
    FLeft.resize(static_cast<std::size_t>(FN));
    for (int64_t i = 0; i < FN; ++i) FPlay[i] = FPos[i] = FLeft[i] = static_cast<int32_t>(i);
    FEnd = FN;
    FInPlay = FN;
    if (!rep.Step(1, false)) return false;
    FPacked = FLen <= MaxPacked && Pack();
    if (!rep.Step(1, false)) return false;
    if (FPacked) FPlayCode = FCodes;
    if (FPacked && FSearch != TCoverSearch::Scan) PlanNeighbours();
    if (FIndexed && !BuildIndex(rep)) return false;
    return FPacked ? Rounds<true>(level, rep, keep) : Rounds<false>(level, rep, keep);
  }

 private:
  // The positions in which bet j differs from the centre c, compared as texts.
  int TextDist(int64_t c, int64_t j) const {
    const auto l = static_cast<std::size_t>(FLen);
    return TChipResult::DiffCount(std::string_view(FBets + c * FLen, l), std::string_view(FBets + j * FLen, l));
  }

  // The records as digit words; false when a record holds anything but digits.
  bool Pack() {
    FCodes.resize(static_cast<std::size_t>(FN));
    const int64_t bad = FWork.Reduce(
        0, FN, int64_t{0},
        [&](int64_t lo, int64_t hi, int64_t acc) {
          for (int64_t i = lo; i < hi; ++i) {
            const char* r = FBets + i * FLen;
            uint64_t v = 0;
            for (int p = 0; p < FLen; ++p) {
              const auto d = static_cast<unsigned char>(r[p] - '0');
              acc += d > 9;
              v |= static_cast<uint64_t>(d & 15) << (4 * p);
            }
            FCodes[i] = v;
          }
          return acc;
        },
        [](int64_t x, int64_t y) { return x + y; });
    if (bad == 0) return true;
    FCodes = {};
    return false;
  }

  // The changes that reach every bet within k of a centre, and how many bets that can be.
  void PlanNeighbours() {
    const int r = std::min(FK, FLen);
    FNear = 1;
    for (int size = 1; size <= r; ++size) {
      int64_t ways = 1;  // C(len, size)
      for (int i = 0; i < size; ++i) ways = ways * (FLen - i) / (i + 1);
      FNear = SatAdd(FNear, SatMul(ways, static_cast<int64_t>(std::pow(9.0, size))));
    }
    // Beyond a few million look-ups a round, comparing every bet is cheaper anyway.
    if (FNear > (int64_t{1} << 22) || (FSearch == TCoverSearch::Auto && FNear * 16 >= FN)) return;
    TChange c;
    std::vector<int> pos;
    auto add = [&](auto& self, int from, int size) -> void {
      if (static_cast<int>(pos.size()) == size) {
        c.Size = size;
        for (int i = 0; i < size; ++i) c.Pos[i] = static_cast<uint8_t>(pos[i]);
        FChanges.push_back(c);
        return;
      }
      for (int p = from; p < FLen; ++p) {
        pos.push_back(p);
        self(self, p + 1, size);
        pos.pop_back();
      }
    };
    for (int size = 1; size <= r; ++size) add(add, 0, size);
    FIndexed = true;
  }

  std::size_t Slot(uint64_t code) const { return static_cast<std::size_t>((code * 0x9E3779B97F4A7C15ull) >> FShift); }

  // Every record by its digits: a table of the first bet of each code, the others chained.
  bool BuildIndex(TReporter& rep) {
    // Room for half as many codes again as there can be: no more than the bets, nor than 10^len.
    int64_t codes = 1;
    for (int p = 0; p < FLen && codes < FN; ++p) codes *= 10;
    codes = std::min(codes, FN);
    int bits = 4;
    while ((int64_t{1} << bits) < codes + codes / 2) ++bits;
    FShift = 64 - bits;
    FMask = (std::size_t{1} << bits) - 1;
    FHead.assign(std::size_t{1} << bits, -1);
    FNext.assign(static_cast<std::size_t>(FN), -1);
    for (int64_t lo = 0; lo < FN; lo += BuildChunk) {
      if (!rep.Step(1, false)) return false;
      const int64_t hi = std::min(FN, lo + BuildChunk);
      for (int64_t i = lo; i < hi; ++i) {
        const uint64_t v = FCodes[i];
        std::size_t s = Slot(v);
        while (FHead[s] >= 0 && FCodes[FHead[s]] != v) s = (s + 1) & FMask;
        FNext[i] = FHead[s];
        FHead[s] = static_cast<int32_t>(i);
      }
    }
    return true;
  }

  // Drops the bets in play whose digits are code.
  int64_t DropCode(uint64_t code) {
    std::size_t s = Slot(code);
    while (FHead[s] >= 0 && FCodes[FHead[s]] != code) s = (s + 1) & FMask;
    int64_t dropped = 0;
    for (int32_t j = FHead[s]; j >= 0; j = FNext[j])
      if (FState[j] == InPlay) {
        FState[j] = Dropped;
        Leave(FPos[j]);
        ++dropped;
      }
    return dropped;
  }

  // Every code that differs from code exactly at the positions of change.
  int64_t DropChanged(uint64_t code, const TChange& change) {
    uint64_t base = code;
    uint64_t alt[MaxPacked][9];
    for (int i = 0; i < change.Size; ++i) {
      const int shift = 4 * change.Pos[i];
      const unsigned own = (code >> shift) & 15;
      base &= ~(uint64_t{15} << shift);
      int m = 0;
      for (unsigned d = 0; d < 10; ++d)
        if (d != own) alt[i][m++] = static_cast<uint64_t>(d) << shift;
    }
    int64_t dropped = 0;
    auto walk = [&](auto& self, int i, uint64_t v) -> void {
      if (i == change.Size) {
        dropped += DropCode(v);
        return;
      }
      for (int m = 0; m < 9; ++m) self(self, i + 1, v | alt[i][m]);
    };
    walk(walk, 0, base);
    return dropped;
  }

  // Drops every bet in play within k of the centre by looking its neighbours up. Each code
  // differs from the centre at one set of positions only, so the parts touch disjoint bets.
  int64_t DropNear(int64_t c) {
    const uint64_t code = FCodes[c];
    int64_t dropped = DropCode(code);
    const auto count = static_cast<int64_t>(FChanges.size());
    // A look-up costs about what sixteen bets compared in a row do: from about a thousand
    // look-ups a round they are shared out over the threads.
    if (FNear < FWork.Grain() / 16) {
      for (const TChange& ch : FChanges) dropped += DropChanged(code, ch);
      return dropped;
    }
    std::vector<int64_t> part(FChanges.size(), 0);
    FWork.Each(count, [&](int64_t i) { part[i] = DropChanged(code, FChanges[i]); });
    for (int64_t d : part) dropped += d;
    return dropped;
  }

  // One pass over the play list: drops the bets within k of the centre and finds the last
  // one farther than level.
  template <bool Packed>
  TLastFar DropAndFind(int64_t c, int level) {
    return FWork.Reduce(
        0, FEnd, TLastFar{},
        [&](int64_t lo, int64_t hi, TLastFar acc) {
          for (int64_t q = Live(hi - 1); q >= lo; q = Live(q - 1)) {
            const int32_t j = FPlay[q];
            const int d = Packed ? NibbleDiff(FCodes[c] ^ FPlayCode[q]) : TextDist(c, j);
            if (d <= FK) {
              FState[j] = Dropped;
              Leave(q);
              ++acc.Dropped;
            } else if (d > level) {
              acc.Last = std::max<int64_t>(acc.Last, q);
            }
          }
          return acc;
        },
        [](TLastFar x, TLastFar y) {
          return TLastFar{std::max(x.Last, y.Last), x.Dropped + y.Dropped};
        });
  }

  // The last bet in play farther than level from the centre: searched from the end of the
  // play list in growing slices, so a centre near the end is found at once.
  template <bool Packed>
  int64_t FindLast(int64_t c, int level) {
    FEnd = Live(FEnd - 1) + 1;
    // A bet is far when it agrees with the centre in fewer than width positions.
    const int width = FLen - level;
    if (width <= 0) return -1;
    if constexpr (Packed)
      if (width != FRunWidth) BuildRuns(width);
    const uint64_t code = Packed ? FCodes[c] : 0;
    const uint64_t ones = 0x1111111111111111ull & (FLen >= MaxPacked ? ~uint64_t{0} : (uint64_t{1} << (4 * FLen)) - 1);
    auto back = [&](int64_t lo, int64_t hi, int64_t acc) {
      for (int64_t q = Live(hi - 1); q >= lo && q > acc; q = Live(q - 1)) {
        if constexpr (Packed) {
          // The positions where the bet agrees with the centre, one bit each; the width-th
          // of them from the first position on ends a prefix that every bet of its run shares
          // with this one, so none of them is far either.
          uint64_t x = code ^ FPlayCode[q];
          x |= x >> 1;
          x |= x >> 2;
          uint64_t agree = ~x & ones;
          for (int i = 1; i < width && agree; ++i) agree &= agree - 1;
          if (agree == 0) return q;
          const int prefix = (std::countr_zero(agree) >> 2) + 1;
          if (prefix == width) {
            q = FRun[q];
          } else {
            while (q > lo && FLcp[q] >= prefix) --q;
          }
        } else {
          if (TextDist(c, FPlay[q]) > level) return q;
        }
      }
      return acc;
    };
    int64_t slice = 1024;
    for (int64_t hi = FEnd; hi > 0;) {
      const int64_t lo = std::max<int64_t>(0, hi - slice);
      // Mostly the bet is found within a few thousand places: threads only for long slices.
      const int64_t q = FWork.Reduce(
          lo, hi, int64_t{-1}, back, [](int64_t x, int64_t y) { return std::max(x, y); }, 16);
      if (q >= 0) return q;
      hi = lo;
      slice *= 4;
    }
    return -1;
  }

  // For each place of the play list: how many first digits its bet shares with the bet before
  // it, and the first place of its run, the places back to there whose bets share its first
  // width digits.
  void BuildRuns(int width) {
    FRun.resize(static_cast<std::size_t>(FEnd));
    FLcp.resize(static_cast<std::size_t>(FEnd));
    for (int64_t q = 0; q < FEnd; ++q) {
      const uint64_t x = q > 0 ? FPlayCode[q] ^ FPlayCode[q - 1] : ~uint64_t{0};
      FLcp[q] = static_cast<uint8_t>(x == 0 ? FLen : std::min(FLen, std::countr_zero(x) >> 2));
      FRun[q] = FLcp[q] >= width ? FRun[q - 1] : static_cast<int32_t>(q);
    }
    FRunWidth = width;
  }

  // The nearest place at or before q whose bet is in play, -1 for none. A finished place links
  // to one before it with only finished places between; the links are halved as they are
  // walked, also by several threads at once (every link they write is as true as the old).
  int64_t Live(int64_t q) {
    while (q >= 0) {
      std::atomic_ref<int32_t> link(FLeft[q]);
      const int32_t up = link.load(std::memory_order_relaxed);
      if (up == q) return q;
      if (up < 0) return -1;
      const int32_t upup = std::atomic_ref<int32_t>(FLeft[up]).load(std::memory_order_relaxed);
      link.store(upup, std::memory_order_relaxed);
      q = upup;
    }
    return -1;
  }
  // The bet at place q is out of play.
  void Leave(int64_t q) {
    std::atomic_ref<int32_t>(FLeft[q]).store(static_cast<int32_t>(q - 1), std::memory_order_relaxed);
  }

  // Drops the finished bets from the play list once they are the greater part of it.
  void Compact() {
    if (FEnd - FInPlay <= FInPlay + 4096) return;
    int64_t w = 0;
    for (int64_t q = 0; q < FEnd; ++q)
      if (FState[FPlay[q]] == InPlay) {
        if (FPacked) FPlayCode[w] = FPlayCode[q];
        FPlay[w] = FPlay[q];
        FPos[FPlay[w]] = FLeft[w] = static_cast<int32_t>(w);
        ++w;
      }
    FEnd = w;
    FRunWidth = -1;
  }

  template <bool Packed>
  bool Rounds(int level, TReporter& rep, std::vector<int64_t>& keep) {
    int64_t cur = 0;
    bool fresh = true;  // the centre's near bets are still to drop
    for (int64_t round = 1;; ++round) {
      if (!rep.Step(round, round % ReportEvery == 1)) return false;
      if (FState[cur] == InPlay) {
        FState[cur] = Centre;
        Leave(FPos[cur]);
        --FInPlay;
      }
      int64_t q = -1;
      if (!fresh) {
        // The same centre again at a lower level: its near bets are gone already.
        q = FindLast<Packed>(cur, level);
      } else if (Packed && FIndexed && (FSearch == TCoverSearch::Neighbours || FNear * 16 < FInPlay)) {
        FInPlay -= DropNear(cur);
        q = FindLast<Packed>(cur, level);
      } else {
        const TLastFar r = DropAndFind<Packed>(cur, level);
        FInPlay -= r.Dropped;
        q = r.Last;
      }
      if (q < 0) {
        --level;
        fresh = false;
      } else {
        cur = FPlay[q];
        fresh = true;
      }
      Compact();
      if (level < FK) break;
    }
    keep.clear();
    for (int64_t j = 0; j < FN; ++j)
      if (FState[j] != Dropped) keep.push_back(j);
    return true;
  }

  const char* FBets;
  int FLen;
  int64_t FN;
  int FK;
  TCoverSearch FSearch;
  TWorkers FWork;

  std::vector<uint8_t> FState;
  std::vector<int32_t> FPlay;       // the bets in play, in file order, with finished ones not yet compacted away
  std::vector<uint64_t> FPlayCode;  // their digits, so the searches read one array in order
  std::vector<int32_t> FPos;        // per bet its place in the play list
  std::vector<int32_t> FLeft;       // per place the link to the nearest place in play (Live)
  int64_t FEnd = 0;                 // the play list's length
  int64_t FInPlay = 0;
  bool FPacked = false;
  std::vector<uint64_t> FCodes;
  // The neighbour index.
  bool FIndexed = false;
  int64_t FNear = 0;
  std::vector<TChange> FChanges;
  std::vector<int32_t> FHead, FNext;
  // The runs of the play list by their first digits (FindLast).
  std::vector<int32_t> FRun;
  std::vector<uint8_t> FLcp;
  int FRunWidth = -1;
  int FShift = 0;
  std::size_t FMask = 0;
};

// ---- 连号缩水: runs of positions ----

uint64_t HashBytes(const char* p, int len) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(len);
  while (len > 0) {
    uint64_t w = 0;
    const int take = std::min(len, 8);
    std::memcpy(&w, p, static_cast<std::size_t>(take));
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    p += take;
    len -= take;
  }
  return h ^ (h >> 29);
}

// The pieces at one place of every bet: an id per distinct piece; per bet the id, as it is
// when the piece there is the bet's first occurrence of it, else as -(id + 1); and per id the
// bets (ascending) whose first occurrence of the piece is there.
class TPlace {
 public:
  void Init(int64_t n) {
    FIdOf.resize(static_cast<std::size_t>(n));
    Grow(16);
  }

  // Gives the piece of bet y at place `at` (len bytes) its id.
  void Add(const char* bets, int recLen, int64_t y, int at, int len, bool first) {
    const char* piece = bets + y * recLen + at;
    const uint64_t h = HashBytes(piece, len);
    std::size_t s = h & FMask;
    int32_t id = -1;
    for (; FSlots[s] >= 0; s = (s + 1) & FMask) {
      const int32_t c = FSlots[s];
      if (FHash[c] == h && std::memcmp(bets + static_cast<int64_t>(FRep[c]) * recLen + at, piece, len) == 0) {
        id = c;
        break;
      }
    }
    if (id < 0) {
      id = static_cast<int32_t>(FHash.size());
      FHash.push_back(h);
      FRep.push_back(static_cast<int32_t>(y));
      FSlots[s] = id;
      if (FHash.size() * 2 > FSlots.size()) Grow(FSlots.size() * 2);
    }
    FIdOf[y] = first ? id : -(id + 1);
  }

  // The bet lists, once every piece is in.
  void Finish() {
    FSlots = {};
    FRep = {};
    const std::size_t ids = FHash.size();
    FHash = {};
    FStart.assign(ids + 1, 0);
    for (int32_t v : FIdOf)
      if (v >= 0) ++FStart[static_cast<std::size_t>(v) + 1];
    for (std::size_t i = 0; i < ids; ++i) FStart[i + 1] += FStart[i];
    FBets.resize(FStart[ids]);
    FAt.assign(FStart.begin(), FStart.end() - 1);
    std::vector<int64_t> fill(FAt);
    for (std::size_t y = 0; y < FIdOf.size(); ++y)
      if (FIdOf[y] >= 0) FBets[fill[FIdOf[y]]++] = static_cast<int32_t>(y);
    FCovered.assign(ids, 0);
  }

  int32_t IdOf(int64_t y) const { return FIdOf[y]; }
  int32_t PieceOf(int64_t y) const { return FIdOf[y] >= 0 ? FIdOf[y] : -FIdOf[y] - 1; }
  bool Covered(int32_t id) const { return FCovered[id] != 0; }
  // A kept bet covers the pieces it holds first here.
  void Cover(int64_t y) {
    if (FIdOf[y] >= 0) FCovered[FIdOf[y]] = 1;
  }
  // The first bet after i, still in play, whose first occurrence of piece id is here; -1 for none.
  template <class TOut>
  int64_t NextAfter(int32_t id, int64_t i, const TOut& out) {
    int64_t at = FAt[id];
    const int64_t end = FStart[id + 1];
    while (at < end && (FBets[at] <= i || out[FBets[at]])) ++at;
    FAt[id] = at;
    return at < end ? FBets[at] : -1;
  }

 private:
  void Grow(std::size_t size) {
    FSlots.assign(size, -1);
    FMask = size - 1;
    for (std::size_t c = 0; c < FHash.size(); ++c) {
      std::size_t s = FHash[c] & FMask;
      while (FSlots[s] >= 0) s = (s + 1) & FMask;
      FSlots[s] = static_cast<int32_t>(c);
    }
  }

  std::vector<int32_t> FIdOf;
  // While the pieces go in.
  std::vector<int32_t> FSlots;
  std::size_t FMask = 0;
  std::vector<uint64_t> FHash;
  std::vector<int32_t> FRep;
  // Afterwards.
  std::vector<int64_t> FStart, FAt;  // per id: its bets in FBets, and the first one still to look at
  std::vector<int32_t> FBets;
  std::vector<uint8_t> FCovered;
};

}  // namespace

bool CoverKeep(const char* bets, int len, int64_t n, int positions, int k, IProgress& progress,
               std::vector<int64_t>& keep, const TReduceOptions& options) {
  progress.SetInfo(ProgressText);
  progress.SetMax(ProgressPos(std::llround(static_cast<double>(n) / 3.0)));
  progress.SetProgress(0);
  keep.clear();
  if (n <= 0) return true;
  TReporter rep(progress);
  TCover cover(bets, len, n, k, options);
  return cover.Run(positions, rep, keep);
}

bool RunKeep(const char* bets, int len, int64_t n, int positions, int a, int b, IProgress& progress,
             std::vector<int64_t>& keep, const TReduceOptions& options) {
  progress.SetInfo(ProgressText);
  progress.SetMax(ProgressPos(n));
  progress.SetProgress(0);
  keep.clear();
  const int p = std::min(positions, len);
  const int l1 = p - a, l2 = p - b;
  if (l2 <= 0 || l1 < l2 || a < 0) {
    // An empty piece occurs nowhere: no window finds one and every bet stays.
    for (int64_t i = 0; i < n; ++i) keep.push_back(i);
    return true;
  }
  TReporter rep(progress);
  TWorkers work(options);
  const int places = p - l2 + 1;
  std::vector<TPlace> place(static_cast<std::size_t>(places));
  for (auto& pl : place) pl.Init(n);
  if (!rep.Step(1, false)) return false;
  // The places are independent: one thread each.
  for (int64_t lo = 0; lo < n; lo += BuildChunk) {
    if (!rep.Step(1, false)) return false;
    const int64_t hi = std::min(n, lo + BuildChunk);
    work.Each(places, [&](int64_t at) {
      TPlace& pl = place[at];
      for (int64_t y = lo; y < hi; ++y) {
        const char* r = bets + y * len;
        bool first = true;
        for (int q = 0; q < at && first; ++q) first = std::memcmp(r + q, r + at, static_cast<std::size_t>(l2)) != 0;
        pl.Add(bets, len, y, static_cast<int>(at), l2, first);
      }
    });
  }
  work.Each(places, [&](int64_t at) { place[at].Finish(); });
  if (!rep.Step(1, false)) return false;

  std::vector<uint8_t> out(static_cast<std::size_t>(n), 0);  // kept for another bet's window
  std::vector<int64_t> sel(static_cast<std::size_t>(a) + 1, -1);
  auto cover = [&](int64_t y) {
    for (auto& pl : place) pl.Cover(y);
  };
  for (int64_t i = 0; i < n; ++i) {
    if ((i % ReportEvery == 1 || (i & 255) == 255) && !rep.Step(i, i % ReportEvery == 1)) return false;
    if (out[i]) continue;
    bool allFound = true;
    for (int s = 0; allFound && s <= a; ++s) {
      sel[s] = -1;
      bool found = false;
      for (int t = 0; !found && t <= l1 - l2; ++t) {
        TPlace& pl = place[static_cast<std::size_t>(s + t)];
        const int32_t id = pl.PieceOf(i);
        found = pl.Covered(id);
        for (int e = 0; !found && e < s; ++e) found = sel[e] >= 0 && pl.IdOf(sel[e]) == id;
        if (!found) {
          const int64_t j = pl.NextAfter(id, i, out);
          if (j >= 0) {
            sel[s] = j;
            found = true;
          }
        }
      }
      allFound = found;
    }
    if (!allFound) {
      keep.push_back(i);
      cover(i);
      continue;
    }
    for (int s = 0; s <= a; ++s)
      if (sel[s] >= 0) {
        out[sel[s]] = 1;
        keep.push_back(sel[s]);
        cover(sel[s]);
      }
  }
  return true;
}
