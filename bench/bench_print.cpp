// The print window's outputs over large results: the text export of 10^7 single bets and the
// workbook of 10^6 bets, each with the growth of the peak resident size while it runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_bets.h"
#include "bench_memory.h"
#include "unt_ChipResult.h"
#include "unt_QorResult.h"
#include "unt_ResultPrint.h"

namespace fs = std::filesystem;

namespace {

// Points the shared context at a private folder for the run; the process id in its name keeps
// concurrent runs apart, and the destructor deletes it with all outputs.
struct TBenchDir {
  fs::path Dir;
  TBenchDir() {
    Dir = fs::temp_directory_path() / ("qorbench.print." + std::to_string(::getpid()));
    fs::create_directories(Dir);
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    ctx.CurLotteryInfo.LotteryName = "七星彩";
    ctx.WorkDir = Dir.string() + "/";
    ctx.WorkFiles = TWorkFiles{};
    ctx.WorkFiles.PrefixWith(ctx.WorkDir);
  }
  ~TBenchDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

using qorbench::PeakKiB;

// The current result file holding the first bets of the full space.
void WriteResult(size_t bets) {
  // Built on the first call and kept until the process exits, so both benchmarks share the folder;
  // it must precede the reads of WorkFiles below.
  static TBenchDir dir;
  const std::string& space = qorbench::FullSpace7();
  TChipWriter w(QorCtx().WorkFiles.CurTZ, 7);
  // The length is in bets, not bytes: 1,000,000 bets cover 7,000,000 characters.
  w.WriteBlock(space.data(), static_cast<int64_t>(bets));
  w.Commit();
}

void BM_TextExport(benchmark::State& state) {
  WriteResult(qorbench::SpaceBets);
  TQorResult result(QorCtx());
  const std::string out = QorCtx().WorkDir + "TempFile.txt";
  // Taken after the input is written, so the bet space is already counted. The peak never falls:
  // if it stood at 300 MiB and the export reaches only 250, the growth reads 0.
  const long before = PeakKiB();
  for (auto _ : state) rprint::WriteTextExport(result, out, QorCtx().WorkFiles.CurTZ, rprint::TPrintSettings{});
  state.counters["peak_growth_MiB"] = static_cast<double>(PeakKiB() - before) / 1024.0;
  state.counters["bytes_MiB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Workbook(benchmark::State& state) {
  WriteResult(1'000'000);
  TQorResult result(QorCtx());
  const std::string out = QorCtx().WorkDir + "out.xlsx";
  rprint::TWorkbookInfo info;
  info.Count = 1'000'000;
  // When the text export ran earlier in this process, its peak is already in this baseline and can
  // hide the workbook's growth.
  const long before = PeakKiB();
  for (auto _ : state) rprint::WriteWorkbook(result, out, QorCtx().WorkFiles.CurTZ, info, *QorCtx().Progress);
  state.counters["peak_growth_MiB"] = static_cast<double>(PeakKiB() - before) / 1024.0;
  state.counters["bytes_MiB"] = static_cast<double>(fs::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
