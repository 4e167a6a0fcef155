/*
 * Supplies the free generator: it joins the shared position pages to the base dialog and hands the
 * chosen codes, the page settings and the prefix to hiscond::FreeConditions.
 */
#include "HisCondFreeForm.h"

TfrmHisCondFree::TfrmHisCondFree(QWidget* parent) : TfrmHisCondBase(parent) {
  setObjectName("frmHisCondFree");
  setWindowTitle("自由过滤条件生成");
  BuildPages(this);
  // Must follow BuildPages, which creates the tab; otherwise the fixed positions page would open
  // first.
  cxPageControl1->setCurrentWidget(tabWindow);
}

std::unique_ptr<TfrmHisCondBase> TfrmHisCondFree::CreateForm(QWidget* parent) {
  return std::make_unique<TfrmHisCondFree>(parent);
}

bool TfrmHisCondFree::Execute(const std::string& prefix, int helpContext, std::string& lines) {
  return TfrmHisCondBase::Execute(&TfrmHisCondFree::CreateForm, prefix, helpContext, lines);
}

bool TfrmHisCondFree::LoadChipFile(const std::string& file, std::vector<std::string>& list) {
  return LoadFile(file, list);
}

void TfrmHisCondFree::BuildConditions(std::vector<std::string>& lines) {
  lines = hiscond::FreeConditions(SelCodes, KeepRule(), LinePrefix);
}
