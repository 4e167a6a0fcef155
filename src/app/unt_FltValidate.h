// The validation reports of the batch forms without their windows: for chosen bets, what every
// plan (TfrmBatchFltValidate) or every batch list (TfrmBatBatFltValidate) decides, as an HTML
// page in the work file ~FltCheck.htm (GBK, charset gb2312).
//
// Every plan or list is prepared once; then the bets are streamed and each bet's table is
// written as soon as it is judged, so a report of millions of bets never sits in memory.
// The verdict follows the run's rule: a bet that an unchecked plan or list drops is 滤除.
// Every text that comes from a file is HTML-escaped. The page replaces the old one only
// when it is complete.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_BatchFltFactory.h"
#include "unt_DrawSource.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_LotteryVar.h"

inline constexpr const char* VldNoFltResultText = "过滤结果为空，请先进行投注和过滤操作！";
inline constexpr const char* VldNoResultText = "投注结果为空，请先进行投注操作！";
inline constexpr const char* VldCheckText = "正在进行过滤条件校验，请稍等 ...";
inline constexpr const char* VldPlanText = "正在进行批量过滤处理，请稍等 ...";
inline constexpr const char* VldBadPlanText = "过滤条件设置错误，过滤操作被取消！";
inline constexpr const char* VldCancelledText = "批量过滤操作被取消！";
inline constexpr const char* VldFltCancelledText = "过滤操作被取消！";
inline constexpr const char* VldFltTitle = "七星彩过滤校验结果";
inline constexpr const char* VldBatchTitle = "七星彩批量方案过滤校验结果";
inline constexpr const char* VldBatBatTitle = "七星彩批量批量方案过滤校验结果";

// The bets of a report: File (a result file, streamed) when not empty, else List.
struct TValidateBets {
  std::vector<std::string> List;
  std::string File;
};

struct TReportAnswer {
  bool Ok = false;     // the page was written
  std::string Answer;  // its path, or the message
};

// The report of one batch: a row per bet with "×"/"√" per plan, the verdict and the count.
TReportAnswer BuildBatchReport(TQorContext& ctx, const TValidateBets& bets, const TArrFltProject& plans, bool canErr,
                               int32_t min, int32_t max);
// The report of a list of batch lists: a row per bet, then the dropped and kept counts per list.
TReportAnswer BuildBatBatReport(TQorContext& ctx, const TValidateBets& bets, const TArrFltProject& lists, bool canErr,
                                int32_t min, int32_t max);

// The validation report of a filter set: per bet, every filter's explanation (TFilter::Debug)
// as one table of rows; a bet no filter explains is left out. The set is prepared first; a
// refused or failing prepare stops the report, and filters left out of the run are left out
// of it. Progress every 20 bets, with cancel.
TReportAnswer BuildFltReport(TQorContext& ctx, TFilterFactoryBase& set, const TValidateBets& bets, bool allLines);

// The drawn results of issues min..max inclusive (compared as text), ascending, trimmed.
std::vector<std::string> DrawBetList(IDrawSource& source, int32_t lotteryID, const std::string& min,
                                     const std::string& max);

// How much of a report the view shows at once: about 550 bets of a typical report, laid out in
// well under a second and some 70 MB.
inline constexpr uint64_t ReportViewPartBytes = uint64_t{1} << 20;
