// The common filter with all 17 rows checked, judged through the filter set over the full
// 10^7-bet space of a 7-digit lottery held in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "Filter_Comm.h"
#include "bench_bets.h"
#include "unt_Filter_Factory.h"

namespace {

enum TRanges { rgDefault, rgItems };

// All 17 rows with their default ranges or their whole item ranges; every row tolerant or none.
void RunComm(benchmark::State& state, TRanges ranges, bool tolerant, int32_t totalMax) {
  TFilterFactory set;
  TFilter* f = set.GetFilter(TFilterFactoryBase::CommFilterName);
  std::string text, canErr;
  for (const TCommRowDef& r : CommRows) {
    const int32_t lo = ranges == rgDefault ? r.DefMin : r.ItemMin;
    const int32_t hi = ranges == rgDefault ? r.DefMax : r.ItemMax;
    text += std::string(r.Name) + ":" + std::to_string(lo) + "-" + std::to_string(hi) + ";";
    canErr += std::string(r.Name) + "|";
  }
  f->FilterStr = text;
  if (tolerant) dynamic_cast<ICanErrFilter*>(f)->SetCanErrStr(canErr);
  if (!set.PrepareAll()) {
    state.SkipWithError("prepare failed");
    return;
  }
  set.SetTotalErr(true, 0, totalMax);
  qorbench::JudgeSpace(state, set);
}

// Typical: default ranges, no row tolerant: the first violated row ends a bet.
void BM_CommDefaultRanges(benchmark::State& state) {
  RunComm(state, rgDefault, false, 0);
}
// Default ranges, every row tolerant and the total open: all 17 rows are valued per bet.
void BM_CommAllTolerant(benchmark::State& state) {
  RunComm(state, rgDefault, true, 17);
}
// The whole item ranges: (almost) every bet meets every row, so all 17 are valued.
void BM_CommItemRanges(benchmark::State& state) {
  RunComm(state, rgItems, false, 0);
}

BENCHMARK(BM_CommDefaultRanges)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CommAllTolerant)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CommItemRanges)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
