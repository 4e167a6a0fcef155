#include "unt_BatchFltRun.h"

#include <filesystem>
#include <memory>

#include "unt_ChipResult.h"
#include "unt_FilterRun.h"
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

TBatBatResult BatBatRun(TQorContext& ctx, const TArrFltProject& lists, bool canErr, int32_t min, int32_t max,
                        int threads) {
  TBatBatResult result;
  if (!canErr) min = max = 0;
  const TWorkFiles& wf = ctx.WorkFiles;
  IProgress& progress = *ctx.Progress;
  try {
    // An empty result may have no record length yet; only a file with records must fit its header.
    TChipFileHeader header;
    if (ReadChipHeader(wf.CurTZ, header) && (header.RecordCount != 0 || header.RecordLen != 0)) {
      result.Answer = CheckResultHeader(wf.CurTZ);
      if (!result.Answer.empty()) {
        progress.Close();
        return result;
      }
    }
    std::vector<std::unique_ptr<TBatchFltFactory>> batches;
    std::vector<TBatBatJudge::TItem> items;
    for (const TFltProjectSet& list : lists) {
      auto batch = std::make_unique<TBatchFltFactory>(ctx);
      if (!batch->LoadFromFile(list.FileName) || !batch->Prepare()) {
        result.Answer = std::string(BatBadListText) + "\r\n" + list.FileName;
        progress.Close();
        return result;
      }
      items.push_back({batch.get(), list.Tolerant});
      batches.push_back(std::move(batch));
    }
    progress.SetInfo(BatPrepareText);
    TChipReader source(wf.CurTZ, TCountWord::Records);
    const int64_t count = source.Count();
    if (count == 0) {
      result.Answer = BatEmptyText;
      progress.Close();
      return result;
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
    const TBatBatJudge judge(std::move(items), min, max);
    const TFilterPassResult pass = RunBatBatPass(judge, source, &keptSide, &droppedSide, progress, options);
    if (pass.Cancelled) {
      result.Cancelled = true;
      result.Answer = BatCancelledText;
      progress.Close();
      return result;  // the writers remove their temporary files
    }
    // The dropped bets first: should the second rename fail, ~CurTZ.qor still holds them.
    dropped.Commit();
    kept.Commit();
    result.Completed = true;
    result.Kept = pass.Kept;
    result.Dropped = pass.Dropped;
    ctx.FltKeptCount = static_cast<int32_t>(pass.Kept);
    result.Answer = FilterSummary(std::to_string(pass.Kept + pass.Dropped), static_cast<int32_t>(pass.Kept));
  } catch (const std::exception& e) {
    result = TBatBatResult{};
    result.Answer = std::string(FltErrorText) + "\r\n" + e.what();
  }
  progress.Close();
  return result;
}
