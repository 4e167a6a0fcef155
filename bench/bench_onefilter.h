// One filter judged through the filter set over the full 10^7-bet space (bench_bets.h), with no
// total tolerance: what the kinds' benchmarks measure.
#pragma once
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_bets.h"
#include "unt_Filter_Factory.h"

namespace qorbench {

inline void JudgeSpaceWith(benchmark::State& state, std::unique_ptr<TFilter> filter) {
  TFilterFactory set;
  set.Add(std::move(filter));
  set.SetTotalErr(false, 0, 0);
  if (!set.PrepareAll()) {
    state.SkipWithError("prepare failed");
    return;
  }
  JudgeSpace(state, set);
}

}  // namespace qorbench
