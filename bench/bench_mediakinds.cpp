// The media kinds judging the full 10^7-bet space of a 7-digit lottery held in memory:
// 平均命中过滤 over 1000 recommended bets, 超级媒体过滤 over 100 recommended compounds.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench_bets.h"
#include "unt_Filter_Media.h"

namespace {

constexpr size_t Positions = qorbench::SpaceWidth;

std::string RandomCompound(std::mt19937& rng) {
  std::uniform_int_distribution<int> digit(0, 9), size(1, 5);
  std::string c;
  for (size_t p = 0; p < Positions; ++p) {
    if (p > 0) c += ',';
    const int n = size(rng);
    for (int i = 0; i < n; ++i) c += static_cast<char>('0' + digit(rng));
  }
  return c;
}

std::string RandomBet(std::mt19937& rng) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::string b;
  for (size_t p = 0; p < Positions; ++p) b += static_cast<char>('0' + digit(rng));
  return b;
}

// One filter judging alone, as the set would with it as its only member.
struct TOneFilter {
  TFilter& F;
  bool Execute(std::string_view chip) { return F.CheckChip(chip) != 0; }
};

void Judge(benchmark::State& state, TFilter& f) {
  if (!f.Prepare()) {
    state.SkipWithError("prepare failed");
    return;
  }
  TOneFilter one{f};
  qorbench::JudgeSpace(state, one);
}

// 1000 lines, half single bets and half compounds, range 0.7-3.5.
void BM_ShotAvg1000Lines(benchmark::State& state) {
  std::mt19937 rng(117);
  TShotAvgFilter f;
  f.FilterStr = "0.7-3.5\r\n";
  for (int k = 0; k < 1000; ++k) f.FilterStr += (k % 2 ? RandomCompound(rng) : RandomBet(rng)) + "\r\n";
  Judge(state, f);
}

// 100 K lines with hit range 0-3 and band 0-4, own tolerance 0-100: without an "s" range
// the first line failed beyond its band ends the bet.
void BM_SupMedia100Lines(benchmark::State& state) {
  std::mt19937 rng(117);
  TSupMTFilter f;
  f.FilterStr = "E|0-100\r\n";
  for (int k = 0; k < 100; ++k) f.FilterStr += "K|" + RandomCompound(rng) + ":0-3:0-4\r\n";
  Judge(state, f);
}

// The same lines with the "s" range 0-100: every line is walked for every bet.
void BM_SupMedia100LinesAllWalked(benchmark::State& state) {
  std::mt19937 rng(117);
  TSupMTFilter f;
  f.FilterStr = "E|0-100\r\nS|0-100\r\n";
  for (int k = 0; k < 100; ++k) f.FilterStr += "K|" + RandomCompound(rng) + ":0-3:0-4\r\n";
  Judge(state, f);
}

}  // namespace

BENCHMARK(BM_ShotAvg1000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupMedia100Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupMedia100LinesAllWalked)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
