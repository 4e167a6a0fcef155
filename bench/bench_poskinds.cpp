// The position kinds judged through the filter set over the full 10^7-bet space of a 7-digit
// lottery held in memory: 定位过滤 with the 500 lines that the free generator makes of 100 draws
// in 5 windows of 3 positions, 交集滤除 with 10^5 imported bets, and 冷号过滤 with three lines.
// Beside them, the plain walk over the same lines on a slice of the bets, for scale.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_bets.h"
#include "bench_onefilter.h"
#include "unt_ChipResult.h"
#include "unt_PosFilter.h"
#include "unt_QorResult.h"

namespace {

constexpr size_t Positions = qorbench::SpaceWidth;

TQorContext& Ctx7() {
  static TQorContext ctx = [] {
    TQorContext c;
    c.CurLotteryInfo.BaseCodeCount = static_cast<int>(Positions);
    return c;
  }();
  return ctx;
}

std::string RandomBet(std::mt19937& gen) {
  std::string bet(Positions, '0');
  for (char& c : bet) c = static_cast<char>('0' + gen() % 10);
  return bet;
}

// 100 draws, each in the windows 1-3, 2-4, 3-5, 4-6 and 5-7, the other positions "*".
const std::vector<std::string>& FreeLines() {
  static const std::vector<std::string> lines = [] {
    std::mt19937 gen(111);
    std::vector<std::string> out;
    for (int d = 0; d < 100; ++d) {
      const std::string draw = RandomBet(gen);
      for (size_t w = 0; w + 3 <= Positions; ++w) {
        std::string line(Positions, '*');
        for (size_t j = w; j < w + 3; ++j) line[j] = draw[j];
        out.push_back(line);
      }
    }
    return out;
  }();
  return lines;
}

const std::vector<std::string>& ImportedLines() {
  static const std::vector<std::string> lines = [] {
    std::mt19937 gen(222);
    std::vector<std::string> out;
    for (int i = 0; i < 100'000; ++i) out.push_back("YYYYYYY:" + RandomBet(gen));
    return out;
  }();
  return lines;
}

void BM_Free500Lines(benchmark::State& state) {
  auto f = std::make_unique<TFreeFilter>(Ctx7());
  f->FilterStr = qor::JoinLines(FreeLines());
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_IntersectDelete100kLines(benchmark::State& state) {
  auto f = std::make_unique<TIntersectDeleteFilter>(Ctx7());
  f->FilterStr = qor::JoinLines(ImportedLines());
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_Cool3Lines(benchmark::State& state) {
  auto f = std::make_unique<TCoolFilter>();
  f->FilterStr = "089,17,#,#,#,#,#:0-1\r\n0,1,2,3,4,5,6:1-3\r\n*,#,#,#,#,#,9:0-1\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

// The walk without the index: every line asked per bet, on the first `bets` bets of the space.
template <class TLineFits>
void Walk(benchmark::State& state, size_t bets, TLineFits fits) {
  const std::string& space = qorbench::FullSpace7();
  for (auto _ : state) {
    int64_t hits = 0;
    for (size_t off = 0; off < bets * Positions; off += Positions)
      hits += fits(std::string_view(space).substr(off, Positions));
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bets));
}

void BM_FreeWalk500Lines(benchmark::State& state) {
  const std::vector<std::string>& lines = FreeLines();
  Walk(state, 100'000, [&](std::string_view bet) {
    int64_t n = 0;
    for (const std::string& l : lines) n += TChipResult::IsMatch(l, bet) ? 1 : 0;
    return n;
  });
}

void BM_IntersectWalk100kLines(benchmark::State& state) {
  std::vector<std::string> chips;
  for (const std::string& l : ImportedLines()) chips.push_back(l.substr(8));
  const std::string mask = "YYYYYYY";
  // Bets fitting none of the lines, as most do: the walk visits every line.
  Walk(state, 1000, [&](std::string_view bet) {
    for (const std::string& c : chips)
      if (TQorResult::MatchesPattern(mask, bet, c)) return int64_t{1};
    return int64_t{0};
  });
}

}  // namespace

BENCHMARK(BM_Free500Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectDelete100kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cool3Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeWalk500Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectWalk100kLines)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
