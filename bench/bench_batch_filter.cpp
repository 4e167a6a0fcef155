// The batch tools over the full 10^7-bet space of a 7-digit lottery: BatBatRun of one list
// holding main_road's default plan against the main window's filter pass of that plan
// (FilterResultFile, with its copy to ~TempTZ.qor); RunBatch of a plan list holding that
// plan, and of three plans; a distribution refresh; a merge of 2 x 10^6 bets; validation
// reports of 10^4 bets (a batch, and a filter set with all lines).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "Filter_Comm.h"
#include "bench_bets.h"
#include "unt_AllInOne.h"
#include "unt_BatchFltRun.h"
#include "unt_ChipResult.h"
#include "unt_FilterRun.h"
#include "unt_Filter_Factory.h"
#include "unt_FltValidate.h"
#include "unt_QorFunc.h"
#include "unt_ResultDist.h"

namespace fs = std::filesystem;

namespace {

constexpr int Len = 7;

void FillDefaultSet(TFilterFactoryBase& set) {
  auto f = std::make_unique<TCommFilter>();
  for (size_t i = 0; i < CommRows.size(); ++i) {
    const TCommRowDef& r = CommRows[i];
    f->FilterStr += std::string(r.Name) + ":" + std::to_string(r.DefMin) + "-" + std::to_string(r.DefMax) + ";";
    if (i % 2 == 1) f->CanErrStr += std::string(r.Name) + "|";
  }
  set.Add(std::move(f));
  set.SetTotalErr(true, 0, 4);
}

// The data folder with the space in master.qor, the default plan, a batch list of it and a
// list of that list.
struct TSetup {
  qorbench::TBenchHome Home{"qor_bench_batch"};
  std::string Master, Plan, List, ListOfLists;
  TSetup() {
    const std::string dir = QorCtx().WorkDir;
    Master = dir + "master.qor";
    TChipWriter w(Master, Len);
    w.WriteBlock(qorbench::FullSpace7().data(), static_cast<int64_t>(qorbench::SpaceBets));
    w.Commit();
    Plan = dir + "default.flt";
    TFilterFactory set;
    FillDefaultSet(set);
    set.SaveToFile(Plan);
    TPlanList list;
    list.Items.push_back({Plan, 1});
    List = dir + "default.vaskb";
    SavePlanList(List, list);
    list.Items = {{List, 1}};
    ListOfLists = dir + "default.zbb";
    SavePlanList(ListOfLists, list);
  }
};

TSetup& Setup() {
  static TSetup setup;
  return setup;
}

void RestoreCurrent(benchmark::State& state) {
  state.PauseTiming();
  fs::copy_file(Setup().Master, QorCtx().WorkFiles.CurTZ, fs::copy_options::overwrite_existing);
  state.ResumeTiming();
}

void BM_FilterResultFile(benchmark::State& state) {
  Setup();
  TFilterFactory set;
  FillDefaultSet(set);
  int64_t kept = 0;
  for (auto _ : state) {
    RestoreCurrent(state);
    kept = FilterResultFile(QorCtx(), set).Kept;
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_FilterResultFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BatBatRun(benchmark::State& state) {
  Setup();
  const TArrFltProject lists = {{Setup().List, 0, true}};
  int64_t kept = 0;
  for (auto _ : state) {
    RestoreCurrent(state);
    const TBatBatResult r = BatBatRun(QorCtx(), lists, false, 0, 0);
    if (!r.Completed) state.SkipWithError(r.Answer.c_str());
    kept = r.Kept;
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_BatBatRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// RunBatch of n plans: the default plan alone (no tolerance), or it and two copies in other
// files, every one checked, tolerance 0 to 1 (a kept bet is judged by all three).
void BM_RunBatch(benchmark::State& state) {
  Setup();
  std::vector<TCheckListItem> items = {{Setup().Plan, 1}};
  for (int k = 1; k < state.range(0); ++k) {
    const std::string path = QorCtx().WorkDir + "copy" + std::to_string(k) + ".flt";
    TFilterFactory set;
    FillDefaultSet(set);
    set.SaveToFile(path);
    items.push_back({path, 1});
  }
  int64_t kept = 0;
  for (auto _ : state) {
    RestoreCurrent(state);
    const TBatBatResult r = RunBatch(QorCtx(), items, state.range(0) > 1, 0, 1);
    if (!r.Completed) state.SkipWithError(r.Answer.c_str());
    kept = r.Kept;
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_RunBatch)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Distribution(benchmark::State& state) {
  Setup();
  const int32_t code = TQorFunc::GetConditionCode("号码和值");
  for (auto _ : state) {
    const TDistribution d = CountDistribution(Setup().Master, code, "YYYYYYY");
    benchmark::DoNotOptimize(d.MaxVal);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_Distribution)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Merge(benchmark::State& state) {
  TBetBuffer bets;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, 9999999);
  const std::string& space = qorbench::FullSpace7();
  for (int k = 0; k < 2000000; ++k) bets.Add(std::string_view(space).substr(size_t(pick(rng)) * Len, Len));
  size_t rows = 0;
  for (auto _ : state) rows = static_cast<size_t>(MergeBets(bets, nullptr).Bets.Count());
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * bets.Count());
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Report(benchmark::State& state) {
  Setup();
  TValidateBets bets;
  const std::string& space = qorbench::FullSpace7();
  for (int k = 0; k < 10000; ++k) bets.List.emplace_back(space.substr(size_t(k) * 997 * Len, Len));
  const TArrFltProject plans = {{Setup().Plan, 0, true}, {Setup().Plan, 0, false}};
  for (auto _ : state) {
    const TReportAnswer r = BuildBatchReport(QorCtx(), bets, plans, false, 0, 0);
    if (!r.Ok) state.SkipWithError(r.Answer.c_str());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->UseRealTime();

// The filter set's report of 10^4 bets, all lines: the default plan's 17 rows per bet.
void BM_FltReport(benchmark::State& state) {
  Setup();
  TValidateBets bets;
  const std::string& space = qorbench::FullSpace7();
  for (int k = 0; k < 10000; ++k) bets.List.emplace_back(space.substr(size_t(k) * 997 * Len, Len));
  TFilterFactory set;
  FillDefaultSet(set);
  for (auto _ : state) {
    const TReportAnswer r = BuildFltReport(QorCtx(), set, bets, true);
    if (!r.Ok) state.SkipWithError(r.Answer.c_str());
  }
  std::error_code ec;
  state.counters["page_bytes"] = static_cast<double>(fs::file_size(QorCtx().WorkFiles.FltCheck, ec));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FltReport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
