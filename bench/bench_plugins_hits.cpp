// The plug-ins hitshare (20 forecasts), hitrun (a 100-line bet file) and gapset (three
// lines) through the host (TDllFilter::CheckChip: the condition text handed over before every
// bet, then the library's QorExecute) over the full 10^7-bet space of a 7-digit lottery.
// Their files are read once when the condition is prepared.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench_plugin.h"
#include "unt_LotteryVar.h"

namespace {

// n random 7-digit lines (a fixed seed), as a file in the temporary folder.
std::string BetFile(const char* name, int n, bool compound) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::mt19937 rng(20240601);
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < n; ++i) {
    for (int p = 0; p < 7; ++p) {
      if (compound && p > 0) out << ',';
      out << static_cast<char>('0' + rng() % 10);
      if (compound && rng() % 3 == 0) out << static_cast<char>('0' + rng() % 10);
    }
    out << "\r\n";
  }
  return path;
}

using qorbench::JudgeSpaceByPlugin;

void BM_Hitshare(benchmark::State& state) {
  // 16 single forecasts and 4 compound ones.
  const std::string single = BetFile("qor_bench_single.txt", 16, false);
  const std::string compound = BetFile("qor_bench_compound.txt", 4, true);
  std::ifstream a(single), b(compound);
  const std::string all = (std::filesystem::temp_directory_path() / "qor_bench_forecasts.txt").string();
  std::ofstream(all, std::ios::binary) << a.rdbuf() << b.rdbuf();
  JudgeSpaceByPlugin(state, "hitshare", "E|0-0\r\nK|nYYnnnnn:5.0~60.0|0.0~30.0/" + all + "\r\n");
}
BENCHMARK(BM_Hitshare)->Unit(benchmark::kMillisecond);

void BM_Hitrun(benchmark::State& state) {
  const std::string bets = BetFile("qor_bench_bets.txt", 100, false);
  JudgeSpaceByPlugin(state, "hitrun", "E|0-0\r\nK|YYYYYYY:标准命中=1-3/" + bets + "\r\n");
}
BENCHMARK(BM_Hitrun)->Unit(benchmark::kMillisecond);

void BM_Gapset(benchmark::State& state) {
  // The host's callback answers the current lottery: 7 base positions.
  const qorbench::TBenchHome home("qor_bench_gapset");
  JudgeSpaceByPlugin(state, "gapset", "E|0-0\r\nPL:6-1-1-*-*-*-*\r\nZH:1-*-3-0-*-*-2\r\nZH:5-5-*-*-*-*-*\r\n");
}
BENCHMARK(BM_Gapset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
