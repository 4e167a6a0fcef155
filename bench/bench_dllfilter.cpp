// A plug-in filter through the host (TDllFilter: SetFilterStr before every bet, then the
// library's QorExecute) against the same filter class called directly, over the full
// 10^7-bet space of a 7-digit lottery. The library is the test plug-in qortestflt.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_bets.h"
#include "unt_Filter_Dll.h"
#include "unt_ShareFunc.h"
#include "unt_TestFilter.h"

namespace {

constexpr size_t Width = 7;
constexpr size_t Bets = 10'000'000;
// Three lines over sums and digits, and a tolerance: a typical small plug-in condition.
const char* const Cond = "E|0-1\r\nD|和值:14-49\r\nD|含:0\r\nD|含:9\r\n";

const std::string& Space() {
  return qorbench::FullSpace7();
}

template <class TJudge>
void RunSpace(benchmark::State& state, TJudge&& judge) {
  const std::string& space = Space();
  for (auto _ : state) {
    int64_t dropped = 0;
    for (size_t i = 0; i < Bets; ++i) dropped += judge(std::string_view(space.data() + i * Width, Width)) != 0;
    benchmark::DoNotOptimize(dropped);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Bets));
}

std::unique_ptr<TDllFilter> LoadTestPlugin() {
  auto f = std::make_unique<TDllFilter>("插件测试过滤", TShareFunc::GetAppDir() + "testplugins/qortestflt.so");
  f->FilterStr = Cond;
  return f;
}

void BM_DirectFilter(benchmark::State& state) {
  TTestFilter filter;
  filter.FilterStr = Cond;
  if (!filter.Reset()) return state.SkipWithError("condition not usable");
  RunSpace(state, [&](std::string_view chip) { return filter.CheckChip(chip); });
}
BENCHMARK(BM_DirectFilter)->Unit(benchmark::kMillisecond);

void BM_HostQorExecute(benchmark::State& state) {
  auto f = LoadTestPlugin();
  if (!f->Loaded() || !f->Reset()) return state.SkipWithError("test plug-in not loaded");
  RunSpace(state, [&](std::string_view chip) { return f->CheckChip(chip); });
}
BENCHMARK(BM_HostQorExecute)->Unit(benchmark::kMillisecond);

// Two host filters on the one library taking turns on every bet: the library switches its
// parsed form twice per bet.
void BM_HostTwoFiltersTakingTurns(benchmark::State& state) {
  auto a = LoadTestPlugin();
  auto b = LoadTestPlugin();
  b->FilterStr = "D|和值:10-50\r\nD|含:5\r\n";
  if (!a->Loaded() || !a->Reset() || !b->Reset()) return state.SkipWithError("test plug-in not loaded");
  RunSpace(state, [&](std::string_view chip) { return a->CheckChip(chip) + b->CheckChip(chip); });
}
BENCHMARK(BM_HostTwoFiltersTakingTurns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
