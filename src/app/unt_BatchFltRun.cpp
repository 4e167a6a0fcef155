#include "unt_BatchFltRun.h"

#include <filesystem>
#include <memory>

#include "unt_ChipResult.h"
#include "unt_FilterRun.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace fs = std::filesystem;

std::string CheckBatchInput(const TQorContext& ctx, const std::vector<TCheckListItem>& items,
                            TArrFltProject& projects) {
  std::error_code ec;
  if (!fs::is_regular_file(ctx.WorkFiles.CurTZ, ec)) return BatNoResultText;
  if (items.empty()) return BatNoPlanText;
  projects.clear();
  for (const TCheckListItem& item : items) projects.push_back({qor::Trim(item.Text), 0, item.State == 1});
  for (const TFltProjectSet& p : projects)
    if (!fs::is_regular_file(p.FileName, ec)) return std::string(BatMissingPlanText) + "\r\n" + p.FileName;
  return {};
}

std::string CheckResultHeader(const std::string& file) {
  TChipFileHeader header;
  uint64_t size = 0;
  if (!ReadChipHeader(file, header, &size)) return "对不起，无法读取投注结果文件：" + file;
  std::string reason;
  if (header.RecordLen < 1 || header.RecordLen > MaxChipRecordLen)
    reason = "记录长度 " + std::to_string(header.RecordLen) + " 不在 1 到 255 之间";
  else
    reason = CheckChipHeader(header, size, TCountWord::Records);
  if (reason.empty()) return {};
  return "对不起，投注结果文件已损坏（" + reason + "），过滤操作被取消：" + file;
}

namespace {

// The header of a result file with records must fit it; answers the refusal or empty.
std::string CheckFilledHeader(const std::string& file) {
  // An empty result may have no record length yet.
  TChipFileHeader header;
  if (ReadChipHeader(file, header) && (header.RecordCount != 0 || header.RecordLen != 0))
    return CheckResultHeader(file);
  return {};
}

// The pass of a judge over ~CurTZ.qor into temporary files, renamed over ~CurTZ.qor and
// ~FltTZ.qor only when it completes.
void JudgePass(TQorContext& ctx, const TBatBatJudge& judge, int threads, TBatBatResult& result) {
  const TWorkFiles& wf = ctx.WorkFiles;
  IProgress& progress = *ctx.Progress;
  TChipReader source(wf.CurTZ, TCountWord::Records);
  const int64_t count = source.Count();
  if (count == 0) {
    result.Answer = BatEmptyText;
    return;
  }
  progress.SetMax(static_cast<int>(count));
  progress.SetProgress(0, false);
  TChipWriter kept(wf.CurTZ, source.RecordLen(), source.Header());
  TChipWriter dropped(wf.FltTZ, source.RecordLen(), source.Header());
  TChipWriterSink keptSide(kept);
  TChipWriterSink droppedSide(dropped);
  TFilterPassOptions options;
  options.Threads = threads;
  options.ProgressStep = BatProgressStep;
  const TFilterPassResult pass = RunBatBatPass(judge, source, &keptSide, &droppedSide, progress, options);
  if (pass.Cancelled) {
    result.Cancelled = true;
    result.Answer = BatCancelledText;
    return;  // the writers remove their temporary files
  }
  // The dropped bets first: should the second rename fail, ~CurTZ.qor still holds them.
  dropped.Commit();
  kept.Commit();
  result.Completed = true;
  result.Kept = pass.Kept;
  result.Dropped = pass.Dropped;
  ctx.FltKeptCount = static_cast<int32_t>(pass.Kept);
  result.Answer = FilterSummary(std::to_string(pass.Kept + pass.Dropped), static_cast<int32_t>(pass.Kept));
}

// Runs body, closing the progress at the end and turning an exception into the error answer.
template <class F>
TBatBatResult Guarded(TQorContext& ctx, F body) {
  TBatBatResult result;
  try {
    body(result);
  } catch (const std::exception& e) {
    result = TBatBatResult{};
    result.Answer = std::string(FltErrorText) + "\r\n" + e.what();
  }
  ctx.Progress->Close();
  return result;
}

}  // namespace

TBatBatResult BatBatRun(TQorContext& ctx, const TArrFltProject& lists, bool canErr, int32_t min, int32_t max,
                        int threads) {
  TBatBatResult refused;
  refused.Answer = CheckBatchRange(canErr, min, max);
  if (!refused.Answer.empty()) return refused;
  if (!canErr) min = max = 0;
  return Guarded(ctx, [&](TBatBatResult& result) {
    result.Answer = CheckFilledHeader(ctx.WorkFiles.CurTZ);
    if (!result.Answer.empty()) return;
    std::vector<std::unique_ptr<TBatchFltFactory>> batches;
    std::vector<TBatBatJudge::TItem> items;
    for (const TFltProjectSet& list : lists) {
      auto batch = std::make_unique<TBatchFltFactory>(ctx);
      result.Answer = PrepareBatchList(*batch, list.FileName, BatBadListText);
      if (!result.Answer.empty()) return;
      items.push_back({batch.get(), list.Tolerant});
      batches.push_back(std::move(batch));
    }
    ctx.Progress->SetInfo(BatPrepareText);
    JudgePass(ctx, TBatBatJudge(std::move(items), min, max), threads, result);
  });
}

TBatBatResult RunBatch(TQorContext& ctx, const std::vector<TCheckListItem>& items, bool canErr, int32_t min,
                       int32_t max, int threads) {
  TBatBatResult result;
  const TWorkFiles& wf = ctx.WorkFiles;
  if (TShareFunc::GetFileTextLength(wf.CurTZ) <= 4) {
    result.Answer = BatNoResultText;
    return result;
  }
  TArrFltProject plans;
  result.Answer = CheckBatchInput(ctx, items, plans);
  if (result.Answer.empty()) result.Answer = CheckBatchRange(canErr, min, max);
  if (!result.Answer.empty()) return result;
  if (!canErr) min = max = 0;
  return Guarded(ctx, [&](TBatBatResult& r) {
    IProgress& progress = *ctx.Progress;
    progress.SetInfo(BatPrepareText);
    r.Answer = CheckFilledHeader(wf.CurTZ);
    if (!r.Answer.empty()) return;
    // One batch of the plans in list order: judging each bet across the plans, skipping the
    // rest once it is dropped, gives the verdicts of a plan-by-plan run with a count per bet,
    // in one pass on every thread.
    TBatchFltFactory batch(ctx);
    batch.Projects = plans;
    batch.CanErr = true;
    batch.CanErrMin = min;
    batch.CanErrMax = max;
    for (const TFltProjectSet& plan : plans) {
      progress.SetInfo(std::string(BatRunText) + "\r\n>> " + plan.FileName);
      auto set = std::make_unique<TFilterFactory>(ctx);
      r.Answer = PrepareBatchPlan(*set, plan.FileName, BatBadListText);
      if (!r.Answer.empty()) return;
      batch.Factories.push_back(std::move(set));
    }
    // Every plan is usable: only now may the result file change.
    if (ctx.Ini().ReadBool("SYSTEM", "UncombineBeforeFlt", false)) TQorResult(ctx).UncombineFile(wf.CurTZ);
    JudgePass(ctx, TBatBatJudge({{&batch, false}}, 0, 0), threads, r);
  });
}
