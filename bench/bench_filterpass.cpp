// The filter pass (RunFilterPass) over the full 10^7-bet space of a 7-digit lottery in a result
// file, with main_road's default set (the common filter's 17 rows at their defaults, every
// second row tolerant, total tolerance 0-4), on 1 to all threads; and the plain copy of the
// same file for scale. Each pass reads the file and writes both sides through TChipWriter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Filter_Comm.h"
#include "bench_bets.h"
#include "unt_ChipResult.h"
#include "unt_FilterPass.h"
#include "unt_Filter_Factory.h"

namespace fs = std::filesystem;

namespace {

using qorbench::SpaceBets;
using qorbench::SpaceWidth;
constexpr int Len = static_cast<int>(SpaceWidth);

// The full space as a result file in a data folder of the benchmark's own.
struct TFiles {
  qorbench::TBenchHome Home{"qor_bench_filterpass"};
  fs::path Dir = Home.Dir;
  fs::path Source = Dir / "source.qor";
  TFiles() {
    TChipWriter w(Source, Len);
    w.WriteBlock(qorbench::FullSpace7().data(), static_cast<int64_t>(SpaceBets));
    w.Commit();
  }
};

TFiles& Files() {
  static TFiles files;
  return files;
}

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

void BM_FilterPass(benchmark::State& state) {
  const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : FilterPassThreads();
  TFiles& files = Files();
  TFilterFactory set;
  FillDefaultSet(set);
  if (!set.PrepareAll()) state.SkipWithError("the set does not prepare");
  TNullProgress progress;
  int64_t kept = 0;
  for (auto _ : state) {
    TChipReader source(files.Source);
    TChipWriter keptFile(files.Dir / "kept.qor", Len, source.Header());
    TChipWriter droppedFile(files.Dir / "dropped.qor", Len, source.Header());
    TChipWriterSink keptSide(keptFile);
    TChipWriterSink droppedSide(droppedFile);
    TFilterPassOptions options;
    options.Threads = threads;
    const TFilterPassResult r = RunFilterPass(set, source, &keptSide, &droppedSide, progress, options);
    droppedFile.Commit();
    keptFile.Commit();
    kept = r.Kept;
  }
  state.counters["threads"] = threads;
  state.counters["kept"] = static_cast<double>(kept);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(SpaceBets));
}
// 0: every hardware thread (FilterPassThreads()).
BENCHMARK(BM_FilterPass)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFile(benchmark::State& state) {
  TFiles& files = Files();
  for (auto _ : state) fs::copy_file(files.Source, files.Dir / "copy.qor", fs::copy_options::overwrite_existing);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(files.Source)));
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
