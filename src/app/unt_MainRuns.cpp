/*
 * Runs the generate and filter commands of the main window: reads the settings through the window
 * interface, does the work, shows the result page and reports the outcome. A filter run may first
 * generate the bets afresh, and it stops when that fails. The wait cursor is held in an inner
 * scope in each command, so it is normally released before the closing message appears. Undo
 * state, result file and prompts are shared through the context and the objects handed to the
 * constructor.
 */
#include "unt_MainRuns.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace {

// Keeps the wait cursor for one step; restored however the step ends.
class TBusy {
 public:
  // Not counted: the destructor switches the cursor off outright, so two of these should not be
  // nested.
  explicit TBusy(IRunWindow& window) : FWindow(window) { FWindow.SetBusy(true); }
  ~TBusy() { FWindow.SetBusy(false); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  IRunWindow& FWindow;
};

std::string ErrorOr(const TChipBase& chip, const char* fallback) {
  return chip.ErrorText.empty() ? std::string(fallback) : chip.ErrorText;
}

}  // namespace

// Only references are kept, so all six objects must outlive this one.
TMainRuns::TMainRuns(TQorContext& ctx, IRunWindow& window, TChipBase& chip, TChipResult& result,
                     TFilterFactoryBase& filterSet, TUnDoList& undo)
    : FCtx(ctx), FWindow(window), FChip(chip), FResult(result), FFilterSet(filterSet), FUndo(undo) {}

std::string TMainRuns::ChipSummary(const std::string& chipCount, int64_t count) {
  return "投注原式: " + chipCount + "\r\n处理后为: " + std::to_string(count) +
         " 注\r\n\r\n您可以使用条件过滤对投注结果进行进一步优化。";
}

// Answers -1 for refused settings or an exception, otherwise what Generate returned.
int64_t TMainRuns::actChipExecute() {
  if (!FWindow.ReadChipSettings(FChip)) {
    FCtx.Prompt->ShowWarning(ErrorOr(FChip, ChipRefusedText));
    return -1;
  }
  FCtx.Progress->SetInfo(ChipProgressText);
  FCtx.Progress->SetProgress(0);
  FCtx.Progress->ShowAnimate(true);
  bool pushed = false;
  int64_t count = -1;
  {
    TBusy busy(FWindow);
    try {
      // The undo step is taken before Generate, while the previous result is still there.
      pushed = FUndo.Push();
      count = FChip.Generate();
      // A count of 0 also refreshes the page, so the list does not go on showing the old bets.
      if (count >= 0) FWindow.ShowResultPage(FChip.ResultFile, 1, true);
      FWindow.SetChipModText("原式：" + FResult.FormatChipCount(FCtx.CurChipText));
    } catch (const std::exception& e) {
      // Shown below like any failed run; the result file stays as it was.
      count = -1;
      FChip.ErrorText = e.what();
    }
    // Reached after success and after a caught exception alike, so the buttons and the progress
    // display are updated either way.
    FWindow.SetUndoEnabled(pushed);
    FWindow.SetFilterEnabled(true);
    FCtx.Progress->Close();
  }
  // A run that yields 0 bets counts as a failure for the user and gets the warning.
  if (count > 0) {
    if (FCtx.ShowChipInfo) FCtx.Prompt->ShowInfo(ChipSummary(FResult.FormatChipCount(FCtx.CurChipText), count));
  } else {
    FCtx.Prompt->ShowWarning(ErrorOr(FChip, ChipErrorDefault));
  }
  return count;
}

// showErrors silences only refused settings; a run that yields no bets warns regardless.
bool TMainRuns::DoOriginalChip(bool showErrors) {
  const bool settingsRead = FWindow.ReadChipSettings(FChip);
  if (!settingsRead) {
    if (showErrors) FCtx.Prompt->ShowWarning(ErrorOr(FChip, OriginalChipRefusedText));
    return false;
  }
  TOriginalChipResult r;
  {
    TBusy busy(FWindow);
    // The leading :: selects the free function; without it the name would mean this method.
    r = ::DoOriginalChip(FCtx, FChip, FUndo, true);
    FWindow.SetUndoEnabled(r.UndoEnabled);
    if (r.Count >= 0) FWindow.ShowResultPage(FChip.ResultFile, 1, true);
  }
  if (r.Count <= 0) FCtx.Prompt->ShowWarning(r.Warning.empty() ? std::string(ChipErrorDefault) : r.Warning);
  return r.Ok;
}

bool TMainRuns::CollectFilters() {
  return ::CollectFilters(FFilterSet, FWindow.ReadFilterPages());
}

void TMainRuns::actFilterExecute() {
  // DoOriginalChip has already shown the reason, so nothing more is said here.
  if (FWindow.DoChipBeforeFilter() && !DoOriginalChip(true)) return;
  TFilterRunResult r;
  {
    TBusy busy(FWindow);
    try {
      CollectFilters();
    } catch (const std::exception& e) {
      // A plug-in row whose library the host cannot use, or a damaged plug-in list.
      FFilterSet.Clear();
      FCtx.Prompt->ShowWarning(std::string(FltBadConditionText) + "\r\n" + e.what());
      // Leaving early still releases the wait cursor, through the destructor of TBusy.
      return;
    }
    TFilterRunInput input;
    input.ListHasBet = FWindow.ResultListHasBet();
    input.ResultCountText = FWindow.ResultCountText();
    r = RunFilter(FCtx, FFilterSet, FUndo, input);
    std::error_code ec;
    // Checked whatever the outcome of the run, so the list shows the current file even after a
    // refusal or cancel. With the error code, a failing check counts as no file instead of
    // throwing.
    if (std::filesystem::is_regular_file(FCtx.WorkFiles.CurTZ, ec))
      FWindow.ShowResultPage(FCtx.WorkFiles.CurTZ, 1, true);
    FWindow.SetUndoEnabled(r.UndoEnabled);
  }
  if (!r.Warning.empty()) FCtx.Prompt->ShowWarning(r.Warning);
  // Refusals and the cancel note are always shown; the summary only when asked for.
  if (!r.Message.empty() && (!r.Completed || FCtx.ShowFltInfo)) FCtx.Prompt->ShowInfo(r.Message);
}
