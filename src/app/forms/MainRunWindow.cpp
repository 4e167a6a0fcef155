#include "MainRunWindow.h"

#include <QGuiApplication>

#include "ChipModePage.h"
#include "MainBaseForm.h"

namespace {

class TMainRunWindow final : public IRunWindow {
 public:
  explicit TMainRunWindow(TfrmMainBase& window) : W(window) {}

  bool ReadChipSettings(TChipBase& chip) override { return W.ReadChipSettings(chip); }
  void ShowResultPage(const std::string& file, int page, bool refreshCounts) override {
    W.ShowResultPage(file, page, refreshCounts);
  }
  bool ResultListHasBet() override { return W.ResultModel->HasBets(); }
  std::string ResultCountText() override { return W.lblResultCount->text().toStdString(); }
  TFilterPages ReadFilterPages() override { return W.ReadFilterPages(); }
  // The mode frame may be null; the option then counts as unchecked.
  bool DoChipBeforeFilter() override { return W.fraChipMode && W.fraChipMode->chkDoChip->isChecked(); }
  void SetUndoEnabled(bool on) override { W.SetUndoEnabled(on); }
  void SetFilterEnabled(bool on) override { W.btnFilter->setEnabled(on); }
  void SetChipModText(const std::string& text) override {
    if (W.fraChipMode) W.fraChipMode->lblChipMod->setText(QString::fromStdString(text));
  }
  // Qt keeps override cursors on a stack, so each call with true needs one matching call with
  // false.
  void SetBusy(bool on) override {
    if (on)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  }

 private:
  TfrmMainBase& W;
};

}  // namespace

TMainRunActions::TRunsSource MainRunsSource(TfrmMainBase& window) {
  // Shared because std::function copies its closure: the copies use one adapter and keep it alive.
  auto runWindow = std::make_shared<TMainRunWindow>(window);
  return [&window, runWindow]() -> std::unique_ptr<TMainRuns> {
    if (!window.Chip || !window.FilterSet || !window.UndoList || !window.ResultClass) return nullptr;
    return std::make_unique<TMainRuns>(window.Context(), *runWindow, *window.Chip, *window.ResultClass,
                                       *window.FilterSet, *window.UndoList);
  };
}
