// The program's main job end to end, in one process: a compound of the lottery type with
// id 1 of the shipped database expanded by 全排列 into ~CurTZ.qor, then one filter run over
// it as "过滤" does (undo copy, ~TempTZ.qor, the pass), leaving ~CurTZ.qor and ~FltTZ.qor
// in the data folder ($QOR_HOME).
//
//   main_road [--compound TEXT] [--plan FILE.flt] [--issue ISSUE] [--batbat FILE.zbb] [--batch FILE.vaskb]
//             [--reduce KIND] [--xlsx FILE.xlsx]
//
// --issue sets the current issue as the main window's issue box does, for plans whose kinds
// read the draws before it. With --batbat the filter run is the list of batch lists instead:
// read as "调出设置" reads it, then BatBatRun over the generated bets. With --batch it is a
// batch list of plans, read the same way, then RunBatch.
//
// With --reduce the reduction of that kind (ReduceResult, as the menus "中N保N-k缩水" and
// "连号缩水" run it) follows on ~CurTZ.qor: after the filter run of --plan, after the batch run,
// or straight after the generation when neither is given (no default filter run then).
//
// --xlsx writes the workbook of "输出到Excel" of the ~CurTZ.qor the run leaves into FILE and
// prints its time.
//
// The pass and the reductions work on every hardware thread; QOR_THREADS=n sets another number
// (1: one thread).
//
// Without a plan the filter set is the common filter with all 17 rows at their default
// ranges, every second row tolerant, total tolerance 0-4.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Filter_Comm.h"
#include "LotteryDM.h"
#include "unt_BatchFltRun.h"
#include "unt_FilterPass.h"
#include "unt_FilterRun.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_QorChip.h"
#include "unt_QorResult.h"
#include "unt_ResultPrint.h"
#include "unt_ShareVar2.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: main_road [--compound TEXT] [--plan FILE] [--issue ISSUE] [--batbat FILE.zbb] [--batch FILE.vaskb]"
      " [--reduce KIND] [--xlsx FILE]\n");
  return 2;
}

TFilterPages DefaultPages() {
  TFilterPages pages;
  for (size_t i = 0; i < CommRows.size(); ++i) {
    const TCommRowDef& r = CommRows[i];
    pages.CommFilterStr += std::string(r.Name) + ":" + std::to_string(r.DefMin) + "-" + std::to_string(r.DefMax) + ";";
    if (i % 2 == 1) pages.CommCanErrStr += std::string(r.Name) + "|";
  }
  pages.TotalErr = true;
  pages.TotalErrMin = 0;
  pages.TotalErrMax = 4;
  return pages;
}

// The run of a batch list (what: "batbat" for a list of batch lists, "batch" for a list of plans).
int RunList(TQorContext& ctx, const char* what, const std::string& file, double genTime, int64_t generated) {
  TPlanList list;
  if (!LoadPlanList(file, list)) {
    std::fprintf(stderr, "%s: no such list %s\n", what, file.c_str());
    return 1;
  }
  const bool batbat = std::string(what) == "batbat";
  TArrFltProject lists;
  const std::string refusal = batbat ? CheckBatchInput(ctx, list.Items, lists) : std::string();
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", what, refusal.c_str());
    return 1;
  }
  const auto t0 = std::chrono::steady_clock::now();
  const TBatBatResult run = batbat ? BatBatRun(ctx, lists, list.CanErr, list.CanErrMin, list.CanErrMax)
                                   : RunBatch(ctx, list.Items, list.CanErr, list.CanErrMin, list.CanErrMax);
  const double runTime = Seconds(t0);
  if (!run.Completed) {
    std::fprintf(stderr, "%s: %s\n", what, run.Answer.c_str());
    return 1;
  }
  std::printf("generation: %.3f s (%lld bets)\n", genTime, static_cast<long long>(generated));
  std::printf("%s pass: %.3f s (%d threads)\n", what, runTime, FilterPassThreads());
  std::printf("kept: %lld\n", static_cast<long long>(run.Kept));
  std::printf("eliminated: %lld\n", static_cast<long long>(run.Dropped));
  return 0;
}

// The reduction of kind over ~CurTZ.qor, timed from reading the file to its rewrite.
int RunReduction(TQorContext& ctx, TQorChip& chip, int kind) {
  chip.ResultFile = ctx.WorkFiles.CurTZ;
  const auto t0 = std::chrono::steady_clock::now();
  const int32_t count = chip.ReduceResult(kind, "");
  const double time = Seconds(t0);
  if (chip.ReduceState() != TReduceState::Done) {
    std::fprintf(stderr, "reduction: %s\n", chip.ErrorText.empty() ? "nothing reduced" : chip.ErrorText.c_str());
    return 1;
  }
  std::printf("reduction: %.3f s (kind %d)\n", time, kind);
  std::printf("reduced: %d\n", count);
  return 0;
}

// The workbook of the current result as the print window writes it.
int WriteXlsx(TQorContext& ctx, const std::string& file) {
  TQorResult result(ctx);
  rprint::TWorkbookInfo info;
  info.PosCount = ctx.CurLotteryInfo.PosCount();
  info.LotteryName = ctx.CurLotteryInfo.LotteryName;
  info.Issue = ctx.CurIssue;
  info.ChipText = ctx.CurChipText;
  info.Count = result.ReadChipCount(ctx.WorkFiles.CurTZ);
  info.Now = rprint::LocalNow();
  const auto t0 = std::chrono::steady_clock::now();
  const rprint::TWorkbookResult r = rprint::WriteWorkbook(result, file, ctx.WorkFiles.CurTZ, info, *ctx.Progress);
  const double seconds = Seconds(t0);
  if (r.Outcome != rprint::TWorkbookOutcome::Written) {
    std::fprintf(stderr, "xlsx: %s\n", r.Message.c_str());
    return 1;
  }
  std::printf("xlsx: %.3f s (%lld bets)\n", seconds, static_cast<long long>(r.Singles + r.Compounds));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string compound, plan, issue, batbat, batch, xlsx;
  int reduce = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--compound")
      compound = argv[++i];
    else if (arg == "--plan")
      plan = argv[++i];
    else if (arg == "--issue")
      issue = argv[++i];
    else if (arg == "--batbat")
      batbat = argv[++i];
    else if (arg == "--batch")
      batch = argv[++i];
    else if (arg == "--reduce" && (reduce = std::atoi(argv[i + 1])) > 0)
      ++i;
    else if (arg == "--xlsx")
      xlsx = argv[++i];
    else
      return Usage();
  }

  TQorContext& ctx = QorCtx();
  if (!InitShareVar2(ctx)) return 1;
  ctx.WorkFiles.PrefixWith(ctx.WorkDir);
  TdmLottery dm;
  if (!dm.OpenDatabase()) {
    std::fprintf(stderr, "database: %s\n", dm.LastError().c_str());
    return 1;
  }
  dmLottery = &dm;
  InstallPluginHost(ctx);
  ctx.CurLotteryInfo = dm.GetLotteryInfo(1);
  if (!issue.empty()) ctx.CurIssue = issue;
  const int positions = ctx.CurLotteryInfo.PosCount();
  if (positions < 1) {
    std::fprintf(stderr, "lottery 1 not found\n");
    return 1;
  }
  if (compound.empty()) {
    for (int p = 0; p < positions; ++p) compound += (p ? ",0123456789" : "0123456789");
  }

  TUnDoList undo(ctx);
  TQorChip chip(ctx);
  auto t0 = std::chrono::steady_clock::now();
  const bool read = ReadChipSettings(ctx, chip, {"", compound, "全排列", ""});
  const TOriginalChipResult generated = DoOriginalChip(ctx, chip, undo, read);
  const double genTime = Seconds(t0);
  if (!generated.Ok) {
    std::fprintf(stderr, "generation: %s\n", generated.Warning.c_str());
    return 1;
  }

  if (!batbat.empty() || !batch.empty()) {
    int rc = batbat.empty() ? RunList(ctx, "batch", batch, genTime, generated.Count)
                            : RunList(ctx, "batbat", batbat, genTime, generated.Count);
    if (rc == 0 && reduce) rc = RunReduction(ctx, chip, reduce);
    const int written = rc == 0 && !xlsx.empty() ? WriteXlsx(ctx, xlsx) : rc;
    dmLottery = nullptr;
    return written;
  }

  if (reduce && plan.empty()) {
    std::printf("generation: %.3f s (%lld bets)\n", genTime, static_cast<long long>(generated.Count));
    int rc = RunReduction(ctx, chip, reduce);
    if (rc == 0 && !xlsx.empty()) rc = WriteXlsx(ctx, xlsx);
    dmLottery = nullptr;
    return rc;
  }

  TFilterFactory set(ctx);
  TFilterPages pages;
  if (plan.empty()) {
    pages = DefaultPages();
  } else {
    // As loading a filter-set file into the window and pressing "过滤" does.
    if (!set.LoadFromFile(plan)) {
      std::fprintf(stderr, "plan: %s\n", set.ErrorText().c_str());
      return 1;
    }
    pages.DllRows = LoadFilterPlugins(ctx);
    ShowFilterPages(set, pages);
  }
  t0 = std::chrono::steady_clock::now();
  CollectFilters(set, pages);
  const TFilterRunResult run = RunFilter(ctx, set, undo);
  const double fltTime = Seconds(t0);
  if (!run.Completed) {
    std::fprintf(stderr, "filter: %s%s\n", run.Message.c_str(), run.Warning.c_str());
    return 1;
  }
  for (const std::string& name : run.NotLoaded) std::fprintf(stderr, "plug-in not loaded: %s\n", name.c_str());

  // The same bytes copied by the library, for scale: ~TempTZ.qor holds the generated bets.
  const std::filesystem::path probe = ctx.WorkDir + "~MainRoadCopy.qor";
  t0 = std::chrono::steady_clock::now();
  std::filesystem::copy_file(ctx.WorkFiles.TempTZ, probe, std::filesystem::copy_options::overwrite_existing);
  const double copyTime = Seconds(t0);
  const auto copied = std::filesystem::file_size(probe);
  std::filesystem::remove(probe);

  std::printf("generation: %.3f s (%lld bets)\n", genTime, static_cast<long long>(generated.Count));
  std::printf("filter pass: %.3f s (%d threads)\n", fltTime, FilterPassThreads());
  std::printf("copy_file: %.3f s (%llu bytes)\n", copyTime, static_cast<unsigned long long>(copied));
  std::printf("filter pass / copy_file: %.1f\n", fltTime / copyTime);
  std::printf("kept: %d\n", run.Kept);
  std::printf("eliminated: %d\n", run.Dropped);
  int rc = reduce ? RunReduction(ctx, chip, reduce) : 0;
  if (rc == 0 && !xlsx.empty()) rc = WriteXlsx(ctx, xlsx);
  dmLottery = nullptr;
  return rc;
}
