// The residue plug-ins remnant, needresidue and placeremain through the host (TDllFilter:
// the condition text handed over before every bet, then the library's QorExecute), each
// with three condition lines, over the full 10^7-bet space of a 7-digit lottery; and the
// same conditions on the filter classes linked in, for the boundary's share.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_bets.h"
#include "unt_Filter_Dll.h"
#include "unt_ModValFilter.h"
#include "unt_PlaceremainFilter.h"
#include "unt_ShareFunc.h"

namespace {

constexpr const char* RemnantCond = "E|0-1\r\nK|10/1357:2,3\r\nD|3/012:1\r\nK|5/04:1,2,3\r\n";
constexpr const char* NeedresidueCond = "E|0-1\r\n10/13:3-5\r\n3/0:5-7\r\n7/26:4-6\r\n";
constexpr const char* PlaceremainCond =
    "E|0-1\r\nK|9/135,024,,,,,9:2,3\r\nD|3/0,0,0,0,0,0,0:6,7\r\nK|10/01234,56789,01234,,,,:1,2,3\r\n";

void Run(benchmark::State& state, TFilter& f, const char* cond) {
  f.FilterStr = cond;
  if (!f.Reset()) return state.SkipWithError("plug-in not loaded or condition not usable");
  const std::string& space = qorbench::FullSpace7();
  int64_t kept = 0;
  for (auto _ : state) {
    kept = 0;
    for (size_t off = 0; off < space.size(); off += qorbench::SpaceWidth)
      kept += f.CheckChip(std::string_view(space).substr(off, qorbench::SpaceWidth)) == 0;
    benchmark::DoNotOptimize(kept);
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}

void RunLibrary(benchmark::State& state, const char* lib, const char* cond) {
  TDllFilter f("", TShareFunc::GetAppDir() + "Com/" + lib + ".so");
  if (!f.Loaded()) return state.SkipWithError("plug-in not loaded");
  Run(state, f, cond);
}

void BM_Remnant(benchmark::State& state) {
  RunLibrary(state, "remnant", RemnantCond);
}
BENCHMARK(BM_Remnant)->Unit(benchmark::kMillisecond);

void BM_Needresidue(benchmark::State& state) {
  RunLibrary(state, "needresidue", NeedresidueCond);
}
BENCHMARK(BM_Needresidue)->Unit(benchmark::kMillisecond);

void BM_Placeremain(benchmark::State& state) {
  RunLibrary(state, "placeremain", PlaceremainCond);
}
BENCHMARK(BM_Placeremain)->Unit(benchmark::kMillisecond);

void BM_RemnantDirect(benchmark::State& state) {
  TModValFilter f(RemnantVariant);
  Run(state, f, RemnantCond);
}
BENCHMARK(BM_RemnantDirect)->Unit(benchmark::kMillisecond);

void BM_NeedresidueDirect(benchmark::State& state) {
  TModValFilter f(NeedresidueVariant);
  Run(state, f, NeedresidueCond);
}
BENCHMARK(BM_NeedresidueDirect)->Unit(benchmark::kMillisecond);

void BM_PlaceremainDirect(benchmark::State& state) {
  TPlaceremainFilter f;
  Run(state, f, PlaceremainCond);
}
BENCHMARK(BM_PlaceremainDirect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
