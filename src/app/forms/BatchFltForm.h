// TfrmBatchFlt "批量方案过滤": the batch form over a list of plans (*.chp / *.flt); its run is
// RunBatch and its report TfrmBatchFltValidate. Modal, one use.
#pragma once
#include <functional>

#include "BaseBatchFltForm.h"

class TfrmBatchFlt : public TfrmBaseBatchFlt {
  Q_OBJECT
 public:
  // showPage shows page 1 of the current result with new counts after a run.
  explicit TfrmBatchFlt(QWidget* parent = nullptr, std::function<void()> showPage = {}, TQorContext& ctx = QorCtx());

  // RunBatch over the list; the answer is shown by btnOKClick.
  std::string Run() override { return RunBatch(); }
  std::string RunBatch();

  // Threads of the run (0: all).
  int Threads = 0;

 private:
  std::function<void()> FShowPage;
};
