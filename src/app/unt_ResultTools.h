// The result tools behind their windows: the recovery of eliminated bets (~FltTZ.qor back into
// ~CurTZ.qor), the random pick that reduces the current result, the information line of the
// draw-statistics view and the names of its exported web pages.
//
// Both rewrites go through a temporary file renamed over ~CurTZ.qor, so a refused, failed or
// cancelled run leaves the current result as it was.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "unt_ChipResult.h"
#include "unt_LotteryVar.h"

namespace restools {

inline constexpr const char* CallbackNone = "对不起，请先选择您想回收的投注！";
inline constexpr const char* CallbackLengthRefused = "对不起，投注号码的位数与当前投注结果的位数不一致！";
inline constexpr const char* RandMoneyRefused = "对不起，请正确设置投注金额！";
inline constexpr const char* RandProgressText = "正在进行随机选注，请稍等...";
inline constexpr const char* ExportDoneText = "恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：";
inline constexpr const char* ExportFailed = "对不起，文件保存失败！\r\n";
inline constexpr const char* ExportNoTemplate = "对不起，网页模板文件不存在或无法读取，网页生成操作被取消！\r\n";

// The eliminated bets as one flat buffer (count x L) with a check mark per bet.
class TBetList {
 public:
  // Loads every record of a binary result file; throws EChipFileError for a damaged one.
  void Load(const std::string& file);
  void Clear();

  int64_t Count() const { return static_cast<int64_t>(FChecked.size()); }
  int Len() const { return FLen; }
  std::string_view Bet(int64_t i) const {
    return {FData.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(FLen),
            static_cast<std::size_t>(FLen)};
  }
  bool Checked(int64_t i) const { return FChecked[static_cast<std::size_t>(i)] != 0; }
  void SetChecked(int64_t i, bool on);
  int64_t CheckedCount() const { return FCheckedCount; }
  void ClearChecks();
  // "查询选择": checks every bet equal to the pattern where it has no "*"; answers how many it checked.
  int64_t CheckMatching(std::string_view pattern);
  // "排 序": the bets in text order, each keeping its mark.
  void Sort();
  // "删 除": the checked bets leave the list.
  void RemoveChecked();
  // "保 存": one line per bet, CR LF.
  void SaveText(const std::string& file) const;

  // Removes bet i (the marks of the others kept).
  void Remove(int64_t i);

 private:
  std::vector<char> FData;
  std::vector<uint8_t> FChecked;
  int FLen = 0;
  int64_t FCheckedCount = 0;
};

// What a tool did: the window shows page 1 of the current file with new counts when Rewritten.
struct TToolOutcome {
  bool Rewritten = false;
  int64_t Count = 0;  // bets recovered, or bets left by the random pick
};

// "回 收": the checked bets, last line first, appended to the current result file and removed from
// the list; ~FltTZ.qor keeps them. Nothing happens without a current result file. An empty
// current result takes the list's record length; another length is refused. showPage runs
// after a rewrite, before the summary.
TToolOutcome RecoverChecked(TQorContext& ctx, TBetList& list, const std::function<void()>& showPage = {});

// The random pick's settings (section "frmRandSelect").
enum class TRandRange { All, Odd, Even, Evenly };
struct TRandSelectSet {
  bool MoneyLimit = true;
  std::string Money = "2000";
  TRandRange Range = TRandRange::All;
};

// A decimal 32-bit integer (an optional sign, nothing else); false for any other text.
bool ParseMoney(std::string_view text, int32_t& value);

// The zero-based indexes of count bets the pick keeps, in order, for the target n:
// evenly every (count div n)-th from 0; otherwise the odd or even choice, then while more than n
// remain a removal at random that never takes the last one. n <= 0 keeps none. One byte per bet.
std::vector<uint8_t> RandKeepMask(int64_t count, int64_t n, TRandRange range, std::mt19937& rng);

// "开始选注". Refuses an empty result and a wrong amount (focusMoney runs, nothing changes) with
// their messages; otherwise rewrites the current result file (progress, cancel leaves it), runs
// showPage and shows the summary.
TToolOutcome RandSelect(TQorContext& ctx, TChipResult& result, const TRandSelectSet& set, std::mt19937& rng,
                        const std::function<void()>& showPage = {}, const std::function<void()>& focusMoney = {});
std::string RandSelectDoneText(int64_t count);

// The information line of the draw-statistics view under the statistic code.
std::string KJStatInfo(int32_t code);
// The export of the draw-statistics view: its folder in the data folder, and per action k the
// page and the chart picture (relative to the folder).
std::string ExportFolder(const TQorContext& ctx);
std::string ExportPageName(int k);
std::string ExportPicName(int k);
// The template with its first "#caption#" and first "#content#" replaced by the chart's row.
std::string FillChartTemplate(std::string templ, const std::string& caption, int k);
std::string ExportDoneMessage(int pages, const std::string& folder);

}  // namespace restools
