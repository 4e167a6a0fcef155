// The bet run "投注" (F5) and the filter run "过滤" of the main window, over the pieces of the
// window they read and the objects it owns. The window implements IRunWindow; everything
// shown goes through the context's prompt and progress.
#pragma once
#include <cstdint>
#include <string>

#include "unt_ChipResult.h"
#include "unt_Chip_Base.h"
#include "unt_FilterRun.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_UnDoList.h"

// What the runs need of the main window.
class IRunWindow {
 public:
  // The window's ReadChipSettings: its bet settings into the generator.
  virtual bool ReadChipSettings(TChipBase& chip) = 0;
  virtual void ShowResultPage(const std::string& file, int page, bool refreshCounts) = 0;
  // Whether the first row of the result list holds a bet.
  virtual bool ResultListHasBet() = 0;
  // The caption of lblResultCount.
  virtual std::string ResultCountText() = 0;
  // The filter pages as CollectFilters reads them.
  virtual TFilterPages ReadFilterPages() = 0;
  // chkDoChip: regenerate the bets before filtering.
  virtual bool DoChipBeforeFilter() = 0;
  virtual void SetUndoEnabled(bool on) = 0;
  // The button "过滤".
  virtual void SetFilterEnabled(bool on) = 0;
  // lblChipMod.
  virtual void SetChipModText(const std::string& text) = 0;
  // The wait cursor.
  virtual void SetBusy(bool on) = 0;

 protected:
  ~IRunWindow() = default;
};

inline constexpr const char* ChipRefusedText = "对不起，投注条件设置错误！";
inline constexpr const char* ChipProgressText = "正在进行投注操作，请稍等...";

class TMainRuns {
 public:
  TMainRuns(TQorContext& ctx, IRunWindow& window, TChipBase& chip, TChipResult& result, TFilterFactoryBase& filterSet,
            TUnDoList& undo);

  // "投注": the bets of the window's compound; the count written, -1 when refused or failed.
  int64_t actChipExecute();
  // "过滤": the 原单处理 step when chkDoChip is checked, then the filters over the result.
  void actFilterExecute();
  // The 原单处理 step; true when bets were generated.
  bool DoOriginalChip(bool showErrors);
  // The filter set from the window's pages.
  bool CollectFilters();

  // The summary of a bet run.
  static std::string ChipSummary(const std::string& chipCount, int64_t count);

 private:
  TQorContext& FCtx;
  IRunWindow& FWindow;
  TChipBase& FChip;
  TChipResult& FResult;
  TFilterFactoryBase& FFilterSet;
  TUnDoList& FUndo;
};
