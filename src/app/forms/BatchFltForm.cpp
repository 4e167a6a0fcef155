/*
 * Passes the list straight from Items() to the run, without CheckInput(), then calls the page
 * callback if given.
 */
#include "BatchFltForm.h"

#include "unt_BatchFltRun.h"

TfrmBatchFlt::TfrmBatchFlt(QWidget* parent, std::function<void()> showPage, TQorContext& ctx)
    : TfrmBaseBatchFlt(parent, ctx), FShowPage(std::move(showPage)) {
  setObjectName("frmBatchFlt");
  setWindowTitle("批量方案过滤");
}

std::string TfrmBatchFlt::RunBatch() {
  Ctx().Progress->Close();
  // Without the leading :: the name would find this member instead of the free function.
  const TBatBatResult r = ::RunBatch(Ctx(), Items(), GetCanErr(), GetCanErrMin(), GetCanErrMax(), Threads);
  if (FShowPage) FShowPage();
  return r.Answer;
}
