/*
 * Builds the two setting pages that tell a generator which number positions to keep, and turns
 * their controls into one TKeepRule. BuildPages must run before KeepRule, which reads the widgets
 * it creates.
 */
#include "FrmHisCondGropuBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "unt_ShareFunc.h"

// Call this from the form's constructor once TfrmHisCondBase is built, since it needs pnlSetting
// and its layout. The order of the addTab calls matters: the fixed positions become page 0 and the
// runs page 1, and KeepRule passes that index on.
void THisCondPages::BuildPages(TfrmHisCondBase* form) {
  const int n = QorCtx().CurLotteryInfo.BaseCodeCount;
  cxPageControl1 = new QTabWidget(form->pnlSetting);
  cxPageControl1->setObjectName("cxPageControl1");
  tabFixed = new QWidget;
  tabFixed->setObjectName("tabFixed");
  auto* fixedLay = new QVBoxLayout(tabFixed);
  ShotCount21 = new TShotCount2(tabFixed);
  ShotCount21->setObjectName("ShotCount21");
  ShotCount21->lblCaption->setText("[保留位置]");
  ShotCount21->SetRange(1, n);
  fixedLay->addWidget(ShotCount21);
  cxPageControl1->addTab(tabFixed, "固定位置");

  tabWindow = new QWidget;
  tabWindow->setObjectName("tabWindow");
  auto* windowLay = new QVBoxLayout(tabWindow);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("号码个数：", tabWindow));
  cbxRedCount = new QComboBox(tabWindow);
  cbxRedCount->setObjectName("cbxRedCount");
  for (int k = 1; k <= n; ++k) cbxRedCount->addItem(QString::number(k));
  // With a BaseCodeCount of 0 the box is empty and its index is -1; KeepRule then reads a Width of
  // 0.
  cbxRedCount->setCurrentIndex(cbxRedCount->count() > 0 ? 0 : -1);
  row->addWidget(cbxRedCount);
  row->addStretch();
  windowLay->addLayout(row);
  windowLay->addStretch();
  cxPageControl1->addTab(tabWindow, "连续组合");
  form->pnlSetting->layout()->addWidget(cxPageControl1);
}

hiscond::TKeepRule THisCondPages::KeepRule() const {
  hiscond::TKeepRule rule;
  // Mask and Width are both filled whichever page is open; Page tells which page was active.
  rule.Page = cxPageControl1->currentIndex();
  rule.Mask = ShotCount21->Mask();
  rule.Width = cbxRedCount->currentText().toInt();
  rule.PosCount = QorCtx().CurLotteryInfo.BaseCodeCount;
  return rule;
}

bool THisCondPages::LoadFile(const std::string& file, std::vector<std::string>& list) {
  std::string error;
  if (hiscond::LoadCodeFile(file, list, error)) return true;
  TShareFunc::ShowWarning(error);
  return false;
}

TfmHisCondGroupBase::TfmHisCondGroupBase(QWidget* parent) : TfrmHisCondBase(parent) {
  setObjectName("fmHisCondGroupBase");
  setWindowTitle("历史条件过滤父类");
  BuildPages(this);
}

bool TfmHisCondGroupBase::LoadChipFile(const std::string& file, std::vector<std::string>& list) {
  return LoadFile(file, list);
}
