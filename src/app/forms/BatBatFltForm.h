// TfrmBatBatFlt "批量批量方案过滤": the batch form over a list of batch lists (*.zbb of
// *.vaskb items); its run is BatBatRun and its report the window made at start.
#pragma once
#include <functional>

#include "BaseBatchFltForm.h"

class TfrmBatBatFlt : public TfrmBaseBatchFlt {
  Q_OBJECT
 public:
  // showPage shows page 1 of the current result with new counts after a run.
  explicit TfrmBatBatFlt(QWidget* parent = nullptr, std::function<void()> showPage = {}, TQorContext& ctx = QorCtx());

  // BatBatRun: CheckInput, then the run; the answer is shown by btnOKClick.
  std::string Run() override;
  void ShowValidate() override;
  std::string LastListFile() const override { return Ctx().WorkFiles.LastBB; }

  // Threads of the run (0: all).
  int Threads = 0;

 private:
  std::function<void()> FShowPage;
};
