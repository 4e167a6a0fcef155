// The omission table over a long draw history, on a temporary database.
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <random>

#include "LotteryDM.h"

namespace {

// A database in a temporary folder holding n draws of lottery 1.
struct TBenchDb {
  explicit TBenchDb(int n) {
    char tmpl[] = "/tmp/qorbench.XXXXXX";
    Dir = ::mkdtemp(tmpl);
    if (!Dm.OpenDatabase(Dir + "/qor.db")) throw std::runtime_error(Dm.LastError());
    std::mt19937 rng(7);
    // One transaction spans all the inserts, which saves a commit per row; if one throws before
    // the commit, they are rolled back.
    SQLite::Transaction tx(*Dm.conShare());
    SQLite::Statement ins(*Dm.conShare(), "INSERT INTO LotteryIssue (LotteryID, Issue, Result) VALUES (1, ?, ?)");
    for (int i = 0; i < n; ++i) {
      std::string result(7, '0');
      for (char& c : result) c = static_cast<char>('0' + rng() % 10);
      // Issues count up from 2000000, so 10,000 draws end at 2009999, the issue that
      // BM_CalcMissAllPositions asks for.
      ins.bind(1, std::to_string(2000000 + i));
      ins.bind(2, result);
      ins.exec();
      // SQLite needs the statement reset before new values can be bound to it.
      ins.reset();
    }
    tx.commit();
  }
  ~TBenchDb() {
    // Members are destroyed only after this body, so the database is closed by hand before its
    // folder is deleted.
    Dm.Close();
    std::filesystem::remove_all(Dir);
  }
  std::string Dir;
  TdmLottery Dm;
};

void BM_UpdateLotteryStatRebuild(benchmark::State& state) {
  TBenchDb db(static_cast<int>(state.range(0)));
  for (auto _ : state) db.Dm.UpdateLotteryStat(1, true);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateLotteryStatRebuild)->Arg(10000)->Unit(benchmark::kMillisecond);

// One new draw after a complete table.
void BM_UpdateLotteryStatOneNewDraw(benchmark::State& state) {
  TBenchDb db(static_cast<int>(state.range(0)));
  // Builds the table outside the timed loop.
  db.Dm.UpdateLotteryStat(1, true);
  for (auto _ : state) {
    state.PauseTiming();
    // With 10,000 draws this names 2009999, the last one, so the timed call has just that draw to
    // add again.
    db.Dm.DropStatFrom(1, std::to_string(2000000 + state.range(0) - 1));
    state.ResumeTiming();
    db.Dm.UpdateLotteryStat(1, false);
  }
}
BENCHMARK(BM_UpdateLotteryStatOneNewDraw)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CalcMissAllPositions(benchmark::State& state) {
  TBenchDb db(static_cast<int>(state.range(0)));
  // One iteration makes eight calls, for k from 0 to 7, so the reported time covers all eight.
  for (auto _ : state)
    for (int k = 0; k <= 7; ++k) benchmark::DoNotOptimize(db.Dm.CalcMiss(1, k, "0", "2009999"));
}
BENCHMARK(BM_CalcMissAllPositions)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
