// The kinds of the draw history and of the condition values judged through the filter set over
// the full 10^7-bet space of a 7-digit lottery held in memory: 开奖记录过滤 (3000 draws, D0-D3,
// and the building of its table, also for 300 and 10^4 draws and distances up to 7), 冷温热号过滤 (three rows),
// 振幅过滤 (its five conditions), 奇偶过滤 (its 17) and 单值排除过滤 (its 42, tolerance 0-41, no value ever met: every
// line asked).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_bets.h"
#include "bench_onefilter.h"
#include "unt_KjRecFilter.h"
#include "unt_SwingFilter.h"

namespace {

// A 7-digit lottery with draws random results before the current issue.
struct THistory {
  TQorContext Ctx;
  TMemDrawSource Draws;
  explicit THistory(int draws) {
    Ctx.CurLotteryInfo.LotteryID = 1;
    Ctx.CurLotteryInfo.BaseCodeCount = 7;
    Ctx.CurLotteryInfo.BaseCodeMax = 9;
    Draws.AddLottery(Ctx.CurLotteryInfo);
    std::mt19937 gen(27);
    for (int i = 0; i < draws; ++i) {
      std::string result(qorbench::SpaceWidth, '0');
      for (char& c : result) c = static_cast<char>('0' + gen() % 10);
      Draws.AddDraw(1, std::to_string(2000000 + i), result);
    }
    Ctx.CurIssue = std::to_string(2000000 + draws);
  }
};

void BM_KjRecord3000D0to3(benchmark::State& state) {
  static THistory h(3000);
  auto f = std::make_unique<TKjRecFilter>(h.Ctx, &h.Draws);
  f->FilterStr = "E|0-3\r\nD0;D1;D2;D3;";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

// The table of 10^7 counts of 3000 draws at distances 0 to 3.
void BM_KjRecordPrepare3000(benchmark::State& state) {
  static THistory h(3000);
  TKjRecFilter f(h.Ctx, &h.Draws);
  f.FilterStr = "D0;D1;D2;D3;";
  for (auto _ : state) {
    if (!f.Prepare() || !f.HasTable()) state.SkipWithError("no table");
  }
}

// Prepare over range(0) draws with the items range(1) (a bit per distance): the table of 10^7
// counts, whichever way it is built.
void BM_KjRecordPrepare(benchmark::State& state) {
  THistory h(static_cast<int>(state.range(0)));
  TKjRecFilter f(h.Ctx, &h.Draws);
  for (int k = 0; k <= 7; ++k)
    if ((state.range(1) >> k) & 1) f.FilterStr.append("D").append(std::to_string(k)).append(";");
  for (auto _ : state) {
    if (!f.Prepare() || !f.HasTable()) state.SkipWithError("no table");
  }
  state.SetLabel(f.FilterStr);
}

// The walk over 300 draws (D5) that judging falls back to without a table, per bet.
void BM_KjRecordWalk300(benchmark::State& state) {
  THistory h(300);
  TKjRecFilter f(h.Ctx, &h.Draws);
  f.FilterStr = "D5;";
  if (!f.Prepare()) state.SkipWithError("not prepared");
  std::mt19937 gen(5);
  std::vector<std::string> bets(100000, std::string(7, '0'));
  for (std::string& b : bets)
    for (char& c : b) c = static_cast<char>('0' + gen() % 10);
  for (auto _ : state)
    for (const std::string& b : bets) benchmark::DoNotOptimize(f.WalkCount(b));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bets.size()));
}

void BM_HotCodeThreeRows(benchmark::State& state) {
  static THistory h(1000);
  auto f = std::make_unique<THotCodeFilter>(h.Ctx, &h.Draws);
  f->FilterStr = "LWR:20\r\nRH:1-4\r\nWH:1-3\r\nLH:1-3\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_SwingFiveLines(benchmark::State& state) {
  static THistory h(10);
  auto f = std::make_unique<TSwingFilter>(h.Ctx, &h.Draws);
  for (const TSwingCond& c : SwingConds)
    f->FilterStr += "K|YYYYYYY:" + std::string(c.Name) + ":0-" + std::to_string(c.ItemMax) + "\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_JO17Lines(benchmark::State& state) {
  auto f = std::make_unique<TJOFilter>();
  f->FilterStr = "E|0-17\r\n";
  for (std::string_view name : JOConds) f->FilterStr += "D|" + std::string(name) + ":1\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

void BM_OneValDel42Lines(benchmark::State& state) {
  auto f = std::make_unique<TOneValDelFilter>();
  f->FilterStr = "E|0-41\r\n";
  for (std::string_view name : OneValDelConds) f->FilterStr += "YYYYYYY:" + std::string(name) + ":500\r\n";
  qorbench::JudgeSpaceWith(state, std::move(f));
}

}  // namespace

BENCHMARK(BM_KjRecord3000D0to3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KjRecordPrepare3000)->Unit(benchmark::kMillisecond);
// 300 draws D5 (the slow case of the neighbours), D0-D5 over 10^4 draws, single distances.
BENCHMARK(BM_KjRecordPrepare)
    ->Args({300, 1 << 5})
    ->Args({300, 0x3F})
    ->Args({10000, 0x01})
    ->Args({10000, 0x03})
    ->Args({10000, 0x0F})
    ->Args({10000, 1 << 4})
    ->Args({10000, 1 << 5})
    ->Args({10000, 0x3F})
    ->Args({10000, 0xFF})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KjRecordWalk300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotCodeThreeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwingFiveLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JO17Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneValDel42Lines)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
