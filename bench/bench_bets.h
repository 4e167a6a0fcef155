// The full bet space of a 7-digit lottery, shared by the benchmarks.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "unt_LotteryVar.h"

namespace qorbench {

constexpr size_t SpaceWidth = 7;
constexpr size_t SpaceBets = 10'000'000;

// Bets 0000000..9999999 in order, as one flat buffer of 7-byte records (the way a filter run reads them).
inline const std::string& FullSpace7() {
  static const std::string space = [] {
    std::string s(SpaceBets * SpaceWidth, '0');
    for (size_t i = 0; i < SpaceBets; ++i) {
      size_t v = i;
      for (size_t p = SpaceWidth; p-- > 0; v /= 10) s[i * SpaceWidth + p] = static_cast<char>('0' + v % 10);
    }
    return s;
  }();
  return space;
}

// Judges every bet of the space through the filter set once per iteration; answers the bets kept
// and reports them with the bets processed.
template <class TSet>
int64_t JudgeSpace(benchmark::State& state, TSet& set) {
  const std::string& bets = FullSpace7();
  int64_t kept = 0;
  for (auto _ : state) {
    kept = 0;
    for (size_t off = 0; off < bets.size(); off += SpaceWidth)
      kept += set.Execute(std::string_view(bets).substr(off, SpaceWidth)) ? 0 : 1;
    benchmark::DoNotOptimize(kept);
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(SpaceBets));
  return kept;
}

// A data folder of the benchmark's own under the temporary folder, removed at the end; the
// context's work files and a 7-digit lottery point into it.
struct TBenchHome {
  std::filesystem::path Dir;
  explicit TBenchHome(const std::string& stem) {
    Dir = std::filesystem::temp_directory_path() / (stem + "." + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    ctx.WorkDir = Dir.string() + "/";
    ctx.WorkFiles = TWorkFiles{};
    ctx.WorkFiles.PrefixWith(ctx.WorkDir);
  }
  ~TBenchHome() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  TBenchHome(const TBenchHome&) = delete;
  TBenchHome& operator=(const TBenchHome&) = delete;
};

}  // namespace qorbench
