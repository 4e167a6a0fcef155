// The filter run of the main window without its window: the filter rows as plain data,
// CollectFilters (rows -> filter set), RunFilter and FilterResultFile (the pass over the
// current result file that keeps or eliminates each bet).
//
// The pass (RunFilterPass, on every core) reads ~CurTZ.qor while ~TempTZ.qor and the undo
// copy are copied from it beside the pass, and writes the kept bets and the eliminated ones
// to temporary files beside ~CurTZ.qor and ~FltTZ.qor, renamed over them only when the pass
// and both copies are done: a cancelled or failed run leaves both files as they were.
// Messages are returned, never shown, except the filter set's own question in PrepareAll.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Chip_Base.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_LotteryVar.h"
#include "unt_UnDoList.h"

// One advanced filter row: its number, its page, the check box's caption and the name by
// which the filter set creates the filter.
struct TSupFltRowDef {
  int Row;
  std::string_view Page;
  std::string_view Caption;
  std::string_view FilterName;
};

inline constexpr int SupFltRowCount = 24;
// Indexed by row number - 1 (the order of evaluation).
inline constexpr std::array<TSupFltRowDef, SupFltRowCount> SupFltRows = {{
    {1, "高级A", "号码个数", "号码个数过滤"},  {2, "高级A", "连号过滤", "连续号码过滤"},
    {3, "高级A", "号码和值", "号码和值过滤"},  {4, "高级A", "定位过滤", "定位过滤"},
    {5, "高级A", "冷号过滤", "冷号过滤"},      {6, "高级A", "匹配过滤", "号码匹配过滤"},
    {7, "高级A", "交集滤除", "交集滤除"},      {8, "高级A", "交集保留", "交集保留"},
    {9, "高级A", "特征串", "特征串过滤"},      {10, "高级B", "开奖过滤", "开奖记录过滤"},
    {11, "高级B", "冷温热号", "冷温热号过滤"}, {12, "高级B", "遗漏总值", "遗漏总值过滤"},
    {13, "高级B", "遗传号码", "遗传号码过滤"}, {14, "高级A", "数字特征", "数字特征过滤"},
    {15, "高级A", "历史排除", "历史排除过滤"}, {16, "高级A", "平均命中", "平均命中过滤"},
    {17, "高级A", "超级媒体", "超级媒体过滤"}, {18, "高级A", "差值组合", "差值组合过滤"},
    {19, "高级B", "分组特征", "分组特征过滤"}, {20, "高级B", "断点过滤", "断点过滤"},
    {21, "高级B", "奇偶过滤", "奇偶过滤"},     {22, "高级B", "振幅过滤", "振幅过滤"},
    {23, "高级B", "和尾组合", "和尾组合"},     {24, "高级A", "单值排除", "单值排除过滤"},
}};

// The separator of the parts of a 过滤插件 value and of a plug-in row's hint.
inline constexpr std::string_view PluginPartSep = "&_&";

// What the window's rows hold.
struct TFltRowState {
  bool Checked = false;
  std::string Condition;  // the row edit's text (for a long condition, the path of its side file)
  bool Tolerant = false;  // the row's tolerance box
};

// A plug-in row: the key of section 过滤插件 and its library.
struct TDllFltRow : TFltRowState {
  std::string Key;      // the check box's caption
  std::string LibPath;  // absolute
  // The dialog button's hint: key + "&_&" + library path.
  std::string Hint() const { return Key + std::string(PluginPartSep) + LibPath; }
};

// The filter pages of the main window.
struct TFilterPages {
  std::string CommFilterStr;                         // the common-filter frame's GetFilterStr
  std::string CommCanErrStr;                         // its GetCanErrStr (empty while the total tolerance is off)
  std::array<TFltRowState, SupFltRowCount> SupRows;  // [row - 1]
  std::vector<TDllFltRow> DllRows;
  bool TotalErr = false;    // chkTotalErr
  int32_t TotalErrMin = 0;  // cbxTotalErr1
  int32_t TotalErrMax = 4;  // cbxTotalErr2
};

// The plug-in rows from section 过滤插件, in the section's order. A value of fewer than
// three parts ends the list there; a relative library path is taken in the program folder.
std::vector<TDllFltRow> LoadFilterPlugins(TQorContext& ctx);

// Empties the set and fills it from the pages in the order of evaluation: the common filter,
// the checked advanced rows by row number, the checked plug-in rows; then the total
// tolerance. Always true.
bool CollectFilters(TFilterFactoryBase& set, const TFilterPages& pages);

// The reverse, as loading filter settings does: the pages show what the set holds (rows
// whose filter the set holds are checked, with its condition and total-tolerance flag).
// Plug-in rows are matched by key; rows the set lacks are cleared.
void ShowFilterPages(const TFilterFactoryBase& set, TFilterPages& pages);

// What the window knows that the files do not.
struct TFilterRunInput {
  // Whether the first row of the result list holds a bet; unset: the current file's first
  // record decides.
  std::optional<bool> ListHasBet;
  // The caption of the bet-count label; empty: the count of the current file.
  std::string ResultCountText;
};

struct TFilterRunResult {
  // Shown as information when ShowFltInfo is set: the summary, a refusal or the cancel note.
  std::string Message;
  // Shown as a warning in any case: the pass failed ("FilterResult执行出错" and why).
  std::string Warning;
  bool Completed = false;  // both files were replaced
  bool Cancelled = false;
  bool UndoEnabled = false;  // the undo command is enabled afterwards
  int32_t Kept = 0;
  int32_t Dropped = 0;
  // Plug-in filters of the run whose library did not load (they kept every bet).
  std::vector<std::string> NotLoaded;
};

// Texts of the run.
inline constexpr const char* FltNoChipText = "对不起，请先进行投注操作！";
inline constexpr const char* FltNoFilterText = "对不起，请先设置过滤条件！";
inline constexpr const char* FltEmptyResultText = "投注结果为空，请先进行投注操作！";
inline constexpr const char* FltBadConditionText = "过滤条件设置错误，过滤操作被取消！";
inline constexpr const char* FltCancelledText = "过滤操作被取消！";
inline constexpr const char* FltErrorText = "FilterResult执行出错";
inline constexpr const char* FltProgressText = "正在进行过滤处理，请稍等 ...";
inline constexpr const char* FltNotLoadedText = "过滤插件没有成功装入，未参与本次过滤：";
inline constexpr int FltProgressStep = 500;

// The run of "过滤" after CollectFilters: refusals, the undo depth (RecordEdit) and copy,
// the pass; the progress window is closed at the end.
TFilterRunResult RunFilter(TQorContext& ctx, TFilterFactoryBase& set, TUnDoList& undo,
                           const TFilterRunInput& input = {});

// The pass over ~CurTZ.qor alone (no undo copy, the progress window left open).
TFilterRunResult FilterResultFile(TQorContext& ctx, TFilterFactoryBase& set, const TFilterRunInput& input = {});

// The bet settings of the window: what ReadChipSettings hands the generator.
struct TChipSettingsInput {
  std::string Issue;         // the issue list's text
  std::string ChipText;      // GetChipText: the compound in comma form, "#" for an empty row
  std::string ModeName;      // GetChipModeName
  std::string ModeSettings;  // the parameter text of that mode (全排列 has none)
};

// Fills the generator from the window's settings and answers its CheckSettings; false at
// once (nothing set but the issue) when a position has no candidates.
bool ReadChipSettings(TQorContext& ctx, TChipBase& chip, const TChipSettingsInput& input);

inline constexpr const char* OriginalChipRefusedText = "对不起，原单处理条件设置错误！";

struct TOriginalChipResult {
  bool Ok = false;  // bets were generated; the filter run goes on
  bool UndoEnabled = false;
  int64_t Count = -1;
  // Shown as a warning when errors are to be shown.
  std::string Warning;
};

// The step "原单处理" before a filter run: regenerates the bets from the compound without
// the bet run's summary. settingsRead is the answer of ReadChipSettings.
TOriginalChipResult DoOriginalChip(TQorContext& ctx, TChipBase& chip, TUnDoList& undo, bool settingsRead);

// The summary after a pass: counts before and after and the reminder that fits.
std::string FilterSummary(std::string_view before, int32_t after);
// The line of the summary that names the plug-in filters whose library did not load.
std::string NotLoadedNote(const std::vector<std::string>& names);
