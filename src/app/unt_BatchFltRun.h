// The batch runs without their windows: CheckInput of the batch forms (list -> plans, the
// refusals), the header check every batch pass makes first, RunBatch, the run of a list of
// plans, and BatBatRun, the run of a list of batch lists over the current result file.
//
// Both stream ~CurTZ.qor and write the kept bets and the dropped ones to temporary
// files beside ~CurTZ.qor and ~FltTZ.qor, renamed over them only when the run completes: a
// cancel, a list that cannot be prepared or a damaged file leaves both as they were.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "unt_BatchFltFactory.h"
#include "unt_LotteryVar.h"

inline constexpr const char* BatNoResultText = "对不起，投注结果为空，请先进行投注操作！";
inline constexpr const char* BatNoPlanText = "对不起，请选择添加过滤方案文件后再进行批量过滤！";
inline constexpr const char* BatMissingPlanText = "过滤方案文件不存在，请检查或删除后重试！";
inline constexpr const char* BatBadListText = "过滤条件设置错误，过滤操作被取消！";
inline constexpr const char* BatPrepareText = "正在进行批量过滤准备，请稍等 ...";
inline constexpr const char* BatEmptyText = "投注结果为空，过滤操作被取消！";
inline constexpr const char* BatRunText = "正在进行批量过滤处理，请稍等 ...";
inline constexpr const char* BatCancelledText = "批量过滤操作被取消！";
inline constexpr int BatProgressStep = 500;

// The refusal for the items of a batch form (empty: none); projects := the items (trimmed
// text, checked) when the current result exists and the list is not empty.
std::string CheckBatchInput(const TQorContext& ctx, const std::vector<TCheckListItem>& items, TArrFltProject& projects);

// Empty when file is a result file whose header fits it (record length 1..255, the count
// within the file), else the refusal naming the file.
std::string CheckResultHeader(const std::string& file);

struct TBatBatResult {
  std::string Answer;      // shown as information
  bool Completed = false;  // both files were replaced
  bool Cancelled = false;
  int64_t Kept = 0;
  int64_t Dropped = 0;
};

// The run after CheckInput: lists are the *.vaskb files, each Tolerant when checked; with
// canErr off the bounds are 0 and 0. threads as in TFilterPassOptions. The progress window
// is closed at the end; showing the result page again is the caller's.
TBatBatResult BatBatRun(TQorContext& ctx, const TArrFltProject& lists, bool canErr, int32_t min, int32_t max,
                        int threads = 0);

// The run of the batch form over the current result file: the items are the plans (*.chp /
// *.flt), checked ones counting toward the tolerance [min, max] (0 and 0 with canErr off),
// unchecked ones that must pass. The refusals come first and touch nothing; the files are
// replaced as by BatBatRun, and a cancel or a plan that cannot be prepared leaves both as
// they were.
TBatBatResult RunBatch(TQorContext& ctx, const std::vector<TCheckListItem>& items, bool canErr, int32_t min,
                       int32_t max, int threads = 0);
