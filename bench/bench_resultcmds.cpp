// The result commands that rewrite the current result file through a temporary file: delete a
// range, edit one bet, add bets, each over the full 7-digit space of 10^7 bets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_bets.h"
#include "unt_ChipResult.h"
#include "unt_QorResult.h"
#include "unt_ResultCmds.h"

namespace fs = std::filesystem;

namespace {

// The current result file holding the full space.
void WriteFullSpace() {
  static qorbench::TBenchHome dir("qorbench.cmds");
  const std::string& space = qorbench::FullSpace7();
  TChipWriter w(QorCtx().WorkFiles.CurTZ, 7);
  w.WriteBlock(space.data(), static_cast<int64_t>(qorbench::SpaceBets));
  w.Commit();
}

template <typename Run>
void RunCommand(benchmark::State& state, Run run) {
  WriteFullSpace();
  TQorResult result(QorCtx());
  rescmd::TResultCmds cmds(QorCtx(), result, [] { return true; });
  for (auto _ : state) run(cmds);
}

void BM_DeleteRange(benchmark::State& state) {
  RunCommand(state, [](rescmd::TResultCmds& c) { c.DeleteRange(5'000'000, 5'000'002); });
}
BENCHMARK(BM_DeleteRange)->Unit(benchmark::kMillisecond);

void BM_EditChip(benchmark::State& state) {
  RunCommand(state, [](rescmd::TResultCmds& c) { c.EditChip(5'000'000, "1,2,3,4,5,6,78"); });
}
BENCHMARK(BM_EditChip)->Unit(benchmark::kMillisecond);

void BM_AddChips(benchmark::State& state) {
  RunCommand(state, [](rescmd::TResultCmds& c) { c.AddChips("1,2,3,4,5,6,7"); });
}
BENCHMARK(BM_AddChips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
