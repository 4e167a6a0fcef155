/*
 * Turns the selected codes into feature filter lines for the condition list. Execute hands
 * CreateForm to the base class as the dialog factory, and the two overrides supply the prefix
 * check and the line building.
 */
#include "frmHisCondGapset.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "unt_ShareFunc.h"

TfmHisCondGapset::TfmHisCondGapset(QWidget* parent) : TfmHisCondGroupBase(parent) {
  setObjectName("fmHisCondGapset");
  setWindowTitle("定位过滤条件生成");
  RzRadioGroup1 = new QGroupBox("码位选择", pnlSetting);
  RzRadioGroup1->setObjectName("RzRadioGroup1");
  auto* lay = new QVBoxLayout(RzRadioGroup1);
  for (const char* text : {"全码", "个位", "十位"}) lay->addWidget(new QRadioButton(text, RzRadioGroup1));
  RzRadioGroup1->hide();
  pnlSetting->layout()->addWidget(RzRadioGroup1);
  cxPageControl1->setCurrentWidget(tabFixed);
}

std::unique_ptr<TfrmHisCondBase> TfmHisCondGapset::CreateForm(QWidget* parent) {
  return std::make_unique<TfmHisCondGapset>(parent);
}

bool TfmHisCondGapset::Execute(const std::string& prefix, int helpContext, std::string& lines) {
  return TfrmHisCondBase::Execute(&TfmHisCondGapset::CreateForm, prefix, helpContext, lines);
}

bool TfmHisCondGapset::CanCreate() {
  // Kind 0 is valid, so only a negative number means an unknown prefix; the user is then warned
  // and the result is false.
  if (hiscond::FeatureKindOfPrefix(LinePrefix) >= 0) return true;
  TShareFunc::ShowWarning("该过滤条件不支持该生成方式!");
  return false;
}

void TfmHisCondGapset::BuildConditions(std::vector<std::string>& lines) {
  lines = hiscond::FeatureConditions(SelCodes, KeepRule(), LinePrefix);
}
