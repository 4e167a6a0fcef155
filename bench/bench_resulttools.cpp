// The result tools over the full 7-digit space of 10^7 bets: the random pick against a plain
// copy of the same 70 MB file, the prize query's matching per bet and its cost per inserted row.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "LotteryDM.h"
#include "bench_bets.h"
#include "unt_ChipResult.h"
#include "unt_QorResult.h"
#include "unt_ResultTools.h"
#include "unt_ShotQuery.h"

namespace fs = std::filesystem;

namespace {

// The bench's data folder, and the rule of 七星彩 (prizes by consecutive matches).
qorbench::TBenchHome& Dir() {
  static qorbench::TBenchHome dir("qorbench.tools");
  QorCtx().CurLotteryInfo.BaseCodeMax = 9;
  QorCtx().CurLotteryInfo.WantSeqShot = true;
  return dir;
}

void WriteBets(const std::string& file, const char* data, int64_t count) {
  TChipWriter w(file, 7);
  w.WriteBlock(data, count);
  w.Commit();
}

void WriteFullSpace() {
  Dir();
  const std::string& space = qorbench::FullSpace7();
  WriteBets(QorCtx().WorkFiles.CurTZ, space.data(), static_cast<int64_t>(qorbench::SpaceBets));
}

// The baseline: the 70 MB result file copied as it is.
void BM_PlainCopy70MB(benchmark::State& state) {
  WriteFullSpace();
  const std::string copy = QorCtx().WorkDir + "copy.qor";
  for (auto _ : state) {
    fs::copy_file(QorCtx().WorkFiles.CurTZ, copy, fs::copy_options::overwrite_existing);
    benchmark::ClobberMemory();
  }
  fs::remove(copy);
}
BENCHMARK(BM_PlainCopy70MB)->Unit(benchmark::kMillisecond);

// What a pick that keeps half the bets must at least write: 35 MB through the atomic writer, which
// syncs the new file before the rename.
void BM_AtomicWrite35MB(benchmark::State& state) {
  Dir();
  const std::string& space = qorbench::FullSpace7();
  const std::string target = QorCtx().WorkDir + "half.qor";
  for (auto _ : state) WriteBets(target, space.data(), static_cast<int64_t>(qorbench::SpaceBets / 2));
  fs::remove(target);
}
BENCHMARK(BM_AtomicWrite35MB)->Unit(benchmark::kMillisecond);

// "开始选注" over 10^7 bets: range(0) the amount in 元 (2000: 1000 kept; 10^7: half kept), range(1)
// the choice (0 at random, 3 evenly). The file is rewritten before each run, untimed.
void BM_RandSelect(benchmark::State& state) {
  std::mt19937 rng(7);
  TQorResult result(QorCtx());
  restools::TRandSelectSet set{true, std::to_string(state.range(0)), static_cast<restools::TRandRange>(state.range(1))};
  int64_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteFullSpace();
    state.ResumeTiming();
    kept = restools::RandSelect(QorCtx(), result, set, rng).Count;
  }
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_RandSelect)->Args({2000, 0})->Args({10'000'000, 0})->Args({2000, 3})->Unit(benchmark::kMillisecond);

// The matcher alone over 10^7 bets with the shipped grades of 七星彩 (consecutive matches 7 to 2).
void BM_ShotMatch(benchmark::State& state) {
  shotq::TArrWinMod grades;
  for (int k = 1; k <= 6; ++k) {
    shotq::TWinMod g;
    g.GradeID = k;
    g.GradeName = std::to_string(k);
    g.ShotType = std::to_string(8 - k);
    grades.push_back(g);
  }
  if (state.range(0) == 1) grades[5].ShotType = "SUM";
  shotq::TShotMatcher m;
  m.Prepare("1234567", QorCtx().CurLotteryInfo, grades);
  const std::string& space = qorbench::FullSpace7();
  int64_t won = 0;
  for (auto _ : state) {
    won = 0;
    for (size_t i = 0; i < qorbench::SpaceBets; ++i) won += m.Match(std::string_view(space.data() + i * 7, 7)) >= 0;
    benchmark::DoNotOptimize(won);
  }
  state.counters["won"] = static_cast<double>(won);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_ShotMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A database of the shipped schema in the bench folder.
TdmLottery& BenchDb() {
  static TdmLottery dm;
  if (!dm.Connected()) dm.OpenDatabase(QorCtx().WorkDir + "qor.db", TdmLottery::DefaultSchemaFile());
  return dm;
}

// RunQuery over 10^7 bets for the first grade only (one row): reading, matching, progress.
void BM_ShotQueryRunFirstGrade(benchmark::State& state) {
  WriteFullSpace();
  TdmLottery& dm = BenchDb();
  shotq::TArrWinMod grades;
  shotq::LoadGrades(dm, 1, grades);
  shotq::SelectGrades(grades, grades.front().GradeName);
  TQorResult result(QorCtx());
  for (auto _ : state) benchmark::DoNotOptimize(shotq::RunQuery(QorCtx(), dm, result, "1234567", grades).Rows);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qorbench::SpaceBets));
}
BENCHMARK(BM_ShotQueryRunFirstGrade)->Unit(benchmark::kMillisecond);

// The cost of a winning row: 10^5 bets that all win, each inserted into tmp_ShotQueryResult.
void BM_ShotQueryInsertRows(benchmark::State& state) {
  Dir();
  constexpr int64_t rows = 100'000;
  std::string bets;
  for (int64_t k = 0; k < rows; ++k) bets += "1234567";
  WriteBets(QorCtx().WorkFiles.CurTZ, bets.data(), rows);
  TdmLottery& dm = BenchDb();
  shotq::TArrWinMod grades;
  shotq::LoadGrades(dm, 1, grades);
  TQorResult result(QorCtx());
  for (auto _ : state) benchmark::DoNotOptimize(shotq::RunQuery(QorCtx(), dm, result, "1234567", grades).Rows);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ShotQueryInsertRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
