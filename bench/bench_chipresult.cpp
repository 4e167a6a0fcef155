// Result files: expanding the full 7-digit space, streaming it, paging to its end, and the
// whole-file sort and shuffle; plus the per-bet comparisons the filters call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "unt_ChipResult.h"
#include "unt_QorResult.h"

namespace fs = std::filesystem;

namespace {

// One bracketed group per position, each with all ten digits, so the expansion yields 10^7 bets of
// 7 digits. The item and byte counts of the full-space benchmarks rest on this.
const char* const FullSpace7 = "(0123456789)(0123456789)(0123456789)(0123456789)(0123456789)(0123456789)(0123456789)";

// A folder for the benchmark's files, removed at exit.
struct TBenchDir {
  fs::path Dir;
  TBenchDir() {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    Dir = fs::temp_directory_path() / ("qorbench." + std::to_string(::getpid()));
    fs::create_directories(Dir);
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    // Starts from fresh default names, so the prefix is not put on top of one set earlier in the
    // shared context.
    ctx.WorkFiles = TWorkFiles{};
    ctx.WorkFiles.PrefixWith(Dir.string() + "/");
  }
  ~TBenchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  std::string File(const std::string& name) const { return (Dir / name).string(); }
};

// The first call creates the folder and sets up the shared context; later calls return the same
// object, which lives until the program exits.
TBenchDir& Bench() {
  static TBenchDir dir;
  return dir;
}

// The full space once, for the readers.
const std::string& FullFile() {
  // Expanded on the first call only. Readers call this ahead of their timed loop, so the expansion
  // stays out of their figures.
  static const std::string file = [] {
    std::string f = Bench().File("full.qor");
    TQorResult r;
    TChipWriter w(f, 7);
    r.UncombineToStream(w, FullSpace7, 7);
    w.Commit();
    return f;
  }();
  return file;
}

// 10^6 distinct bets in random order, the way a filter run leaves them.
void WriteShuffled(const std::string& file, int count) {
  std::vector<uint32_t> v(static_cast<std::size_t>(count));
  // 7 shares no factor with 10^7, so the values stay distinct for any count up to 10^7. With 10^6
  // bets the largest is 999999 * 7 = 6999993, which does not even wrap.
  for (int i = 0; i < count; ++i) v[static_cast<std::size_t>(i)] = static_cast<uint32_t>(i) * 7u % 10000000u;
  // The fixed seed gives the same order on every call, so iterations and runs work on equal input.
  std::shuffle(v.begin(), v.end(), std::mt19937(42));
  TChipWriter w(file, 7);
  // Seven digits and the terminating zero. The padding keeps leading zeros: 21 becomes "0000021".
  char rec[8];
  for (uint32_t x : v) {
    std::snprintf(rec, sizeof rec, "%07u", x);
    w.Write(std::string_view(rec, 7));
  }
  w.Commit();
}

}  // namespace

static void BM_ExpandFullSpace7(benchmark::State& state) {
  TQorResult r;
  const std::string file = Bench().File("expand.qor");
  for (auto _ : state) {
    // A new writer per iteration, so creating the file and committing it are timed along with the
    // expansion.
    TChipWriter w(file, 7);
    benchmark::DoNotOptimize(r.UncombineToStream(w, FullSpace7, 7));
    w.Commit();
  }
  state.SetItemsProcessed(state.iterations() * 10000000);
  state.SetBytesProcessed(state.iterations() * 70000000);
}
BENCHMARK(BM_ExpandFullSpace7)->Unit(benchmark::kMillisecond);

static void BM_StreamFullSpace7(benchmark::State& state) {
  const std::string& file = FullFile();
  for (auto _ : state) {
    TChipReader reader(file);
    std::string_view rec;
    // Adds up the character code of each bet's last digit ('0' adds 48). The sum itself means
    // nothing; it makes the loop use the bytes it reads.
    int64_t digits = 0;
    while (reader.Next(rec)) digits += rec[6];
    benchmark::DoNotOptimize(digits);
  }
  state.SetItemsProcessed(state.iterations() * 10000000);
}
BENCHMARK(BM_StreamFullSpace7)->Unit(benchmark::kMillisecond);

static void BM_ReadLastPage(benchmark::State& state) {
  const std::string& file = FullFile();
  TQorResult r;
  TChipResult::TList list;
  // Asked once outside the loop, which leaves only the page read in the timing.
  const int last = r.PageCount(file);
  for (auto _ : state) {
    r.ReadPage(list, file, last);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_ReadLastPage)->Unit(benchmark::kMicrosecond);

static void BM_GetPosDigitsFullSpace7(benchmark::State& state) {
  const std::string& file = FullFile();
  TQorResult r;
  for (auto _ : state) benchmark::DoNotOptimize(r.GetPosDigits(file));
}
BENCHMARK(BM_GetPosDigitsFullSpace7)->Unit(benchmark::kMillisecond);

static void BM_SortChipFile1e6(benchmark::State& state) {
  TQorResult r;
  for (auto _ : state) {
    // Sorting would leave ordered input for the next iteration, so the shuffled file is written
    // anew each time with the clock stopped.
    state.PauseTiming();
    WriteShuffled(QorCtx().WorkFiles.CurTZ, 1000000);
    state.ResumeTiming();
    r.SortChipFile();
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SortChipFile1e6)->Unit(benchmark::kMillisecond);

static void BM_ShuffleCurResult1e6(benchmark::State& state) {
  TQorResult r;
  WriteShuffled(QorCtx().WorkFiles.CurTZ, 1000000);
  for (auto _ : state) r.ShuffleCurResult();
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ShuffleCurResult1e6)->Unit(benchmark::kMillisecond);

// The per-bet calls of the filters, over a rotating set of bets.
const std::string_view Bets[] = {"1234567", "7654321", "0000000", "1357913",
                                 "2468024", "9081726", "5555123", "0102030"};

template <typename Call>
void PerBet(benchmark::State& state, Call call) {
  std::size_t i = 0;
  // The mask works because there are eight bets, a power of two: the ninth call is back at index
  // 0. A different number of bets needs a different mask.
  for (auto _ : state) benchmark::DoNotOptimize(call(Bets[i++ & 7]));
  state.SetItemsProcessed(state.iterations());
}

static void BM_DiffCount(benchmark::State& state) {
  PerBet(state, [](std::string_view bet) { return TChipResult::DiffCount("12*4567", bet); });
}
BENCHMARK(BM_DiffCount);

static void BM_MaskSameCount(benchmark::State& state) {
  PerBet(state, [](std::string_view bet) { return TChipResult::MaskSameCount("1234567", bet, "YYnYYnY"); });
}
BENCHMARK(BM_MaskSameCount);

static void BM_CountInCompound(benchmark::State& state) {
  PerBet(state, [](std::string_view bet) { return TQorResult::CountInCompound(bet, "01,12,23,34,45,56,67"); });
}
BENCHMARK(BM_CountInCompound);

static void BM_GetMatchCount(benchmark::State& state) {
  // Declared outside the call and captured by reference, so one string serves every bet; its size
  // is returned to give the loop a value to keep.
  std::string out;
  PerBet(state, [&out](std::string_view bet) {
    TQorResult::GetMatchCount("1234567", bet, out, 1);
    return out.size();
  });
}
BENCHMARK(BM_GetMatchCount);

BENCHMARK_MAIN();
