// A plug-in judged through the host over the full bet space (bench_bets.h): TDllFilter hands the
// condition text over before every bet, then calls the library's QorExecute.
#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_bets.h"
#include "unt_Filter_Dll.h"
#include "unt_ShareFunc.h"

namespace qorbench {

// A filter as the space's judge: a bet is dropped when CheckChip answers non-zero.
struct TChipJudge {
  TFilter& Filter;
  bool Execute(std::string_view bet) { return Filter.CheckChip(bet) != 0; }
};

// Judges the space with filter on the condition cond.
inline void JudgeSpaceByChip(benchmark::State& state, TFilter& filter, const std::string& cond) {
  filter.FilterStr = cond;
  if (!filter.Reset()) return state.SkipWithError("condition not usable");
  TChipJudge judge{filter};
  JudgeSpace(state, judge);
}

// The same through the library Com/<lib>.so.
inline void JudgeSpaceByPlugin(benchmark::State& state, const char* lib, const std::string& cond) {
  TDllFilter f("", TShareFunc::GetAppDir() + "Com/" + lib + ".so");
  if (!f.Loaded()) return state.SkipWithError("plug-in not loaded");
  JudgeSpaceByChip(state, f, cond);
}

}  // namespace qorbench
