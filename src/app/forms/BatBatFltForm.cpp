/*
 * Runs the batch form over batch lists: Run() checks the input, gives the resulting Projects to
 * BatBatRun and then calls the page callback.
 */
#include "BatBatFltForm.h"

#include "FltValidateBaseForm.h"
#include "unt_BatchFltRun.h"

TfrmBatBatFlt::TfrmBatBatFlt(QWidget* parent, std::function<void()> showPage, TQorContext& ctx)
    : TfrmBaseBatchFlt(parent, ctx), FShowPage(std::move(showPage)) {
  setObjectName("frmBatBatFlt");
  setWindowTitle("批量批量方案过滤");
  AddFilter = "批量方案过滤文件(*.vaskb)|*.vaskb";
  ListFilter = "批量批量方案过滤文件(*.zbb)|*.zbb";
  ListExt = "zbb";
}

std::string TfrmBatBatFlt::Run() {
  Ctx().Progress->Close();
  std::string error;
  // The refusal is returned as the answer, so btnOKClick() shows it and the page callback is not
  // called.
  if (!CheckInput(error)) return error;
  const TBatBatResult r = BatBatRun(Ctx(), Projects, GetCanErr(), GetCanErrMin(), GetCanErrMax(), Threads);
  if (FShowPage) FShowPage();
  return r.Answer;
}

void TfrmBatBatFlt::ShowValidate() {
  TfrmBatBatFltValidate* form = TfrmBatBatFltValidate::Instance();
  // Holds a window made here until exec() returns; it stays empty when Instance() supplies one.
  std::unique_ptr<TfrmBatBatFltValidate> own;
  if (!form) {
    own = std::make_unique<TfrmBatBatFltValidate>(this, Ctx());
    form = own.get();
  }
  form->SetProjects(Projects);
  form->SetCanErr(GetCanErr(), GetCanErrMin(), GetCanErrMax());
  form->exec();
}
