// The bet generator's main job: the full 10^7 compound of a 7-position lottery expanded into the
// result file, next to a plain sequential write of the same number of bytes; and the reductions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "unt_ChipReduce.h"
#include "unt_QorChip.h"

namespace {

// Times three jobs that share one temporary folder: expanding a compound to 10^7 bets, writing the
// same number of bytes plainly, and reducing a file of 10^4 bets. The static inside the function
// makes the folder on the first call, and later calls return the same path, so the files of all
// the runs land together. main deletes the folder once the benchmarks are done. The two chip
// benchmarks use the same result file name, and each sets the context and its own input before
// timing.
std::filesystem::path BenchDir() {
  static std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qorbench.XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and the next
    // line reads the finished name from it.
    if (!::mkdtemp(tmpl.data())) std::abort();
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

const int64_t Records = 10000000;
// Comes to 70,000,032 bytes, which both full-space benchmarks use for their throughput.
const std::size_t Bytes = 32 + 7 * static_cast<std::size_t>(Records);

void BM_GenerateFullSpace(benchmark::State& state) {
  TQorContext& ctx = QorCtx();
  ctx.CurLotteryInfo.BaseCodeCount = 7;
  ctx.CurLotteryInfo.BaseCodeMax = 9;
  TQorChip chip(ctx);
  chip.ResultFile = (BenchDir() / "~CurTZ.qor").string();
  chip.Compound = "0123456789,0123456789,0123456789,0123456789,0123456789,0123456789,0123456789";
  chip.Mode = "全排列";
  for (auto _ : state)
    if (chip.Generate() != Records) state.SkipWithError("generation failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Bytes));
  state.counters["bets/s"] =
      benchmark::Counter(static_cast<double>(Records), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GenerateFullSpace)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same bytes written in 1 MiB blocks to a new file, then renamed.
void BM_PlainSequentialWrite(benchmark::State& state) {
  std::vector<char> block(std::size_t{1} << 20, '7');
  const auto tmp = BenchDir() / "plain.tmp", target = BenchDir() / "plain.qor";
  for (auto _ : state) {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) std::abort();
    // Runs 66 full blocks and then a last one of 794,016 bytes.
    for (std::size_t left = Bytes; left > 0;) {
      std::size_t n = std::min(left, block.size());
      if (std::fwrite(block.data(), 1, n, f) != n) std::abort();
      left -= n;
    }
    std::fclose(f);
    // From the second iteration on, this also replaces the target left by the one before.
    std::filesystem::rename(tmp, target);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Bytes));
}
BENCHMARK(BM_PlainSequentialWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// One reduction "中N保N-1" over 10^4 distinct random bets, scattered over the 10^7-bet space.
void BM_CoverReduce1e4(benchmark::State& state) {
  TQorContext& ctx = QorCtx();
  ctx.CurLotteryInfo.BaseCodeCount = 7;
  ctx.CurLotteryInfo.BaseCodeMax = 9;
  TQorChip chip(ctx);
  chip.ResultFile = (BenchDir() / "~CurTZ.qor").string();
  std::mt19937 rng(1);
  std::vector<int> all(Records);
  // Shuffling the whole range keeps the first 10,000 values distinct, which independent random
  // draws would not.
  for (int i = 0; i < Records; ++i) all[i] = i;
  std::shuffle(all.begin(), all.end(), rng);
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner block destroys the writer before timing resumes.
      TChipWriter out(chip.ResultFile, 7);
      char bet[8];
      for (int i = 0; i < 10000; ++i) {
        // Pads with leading zeros, so 42 becomes "0000042"; the eighth byte holds the terminator.
        std::snprintf(bet, sizeof bet, "%07d", all[i]);
        out.Write(std::string_view(bet, 7));
      }
      out.Commit();
    }
    state.ResumeTiming();
    if (chip.ReduceResult(1, "") <= 0) state.SkipWithError("reduction failed");
  }
}
BENCHMARK(BM_CoverReduce1e4)->Unit(benchmark::kMillisecond)->UseRealTime();

// CoverKeep k (first argument) over the 10^6 bets of the compound 10·10·10·8·5·5·5 in memory:
// in generation order (second argument 0) and shuffled (1), where no run of equal first digits
// shortens the search for the next centre.
void BM_CoverKeepOrder(benchmark::State& state) {
  const char* groups[7] = {"0123456789", "0123456789", "0123456789", "01234567", "01234", "56789", "13579"};
  std::vector<char> bets;
  char bet[7];
  auto expand = [&](auto& self, int p) -> void {
    if (p == 7) {
      bets.insert(bets.end(), bet, bet + 7);
      return;
    }
    for (const char* c = groups[p]; *c; ++c) {
      bet[p] = *c;
      self(self, p + 1);
    }
  };
  expand(expand, 0);
  const int64_t n = static_cast<int64_t>(bets.size() / 7);
  if (state.range(1)) {
    std::mt19937 rng(1);
    for (int64_t i = n - 1; i > 0; --i)
      std::swap_ranges(bets.begin() + i * 7, bets.begin() + i * 7 + 7,
                       bets.begin() + static_cast<int64_t>(rng() % static_cast<uint64_t>(i + 1)) * 7);
  }
  TNullProgress progress;
  std::vector<int64_t> keep;
  for (auto _ : state) {
    if (!CoverKeep(bets.data(), 7, n, 7, static_cast<int>(state.range(0)), progress, keep))
      state.SkipWithError("cancelled");
  }
  state.counters["kept"] = static_cast<double>(keep.size());
}
BENCHMARK(BM_CoverKeepOrder)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(BenchDir(), ec);
  return 0;
}
