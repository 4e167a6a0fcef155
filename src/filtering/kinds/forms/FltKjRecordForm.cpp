/*
 * Turns four distance check boxes into a condition text and back, and lets an assistant propose
 * the tolerance for that condition. GetFltStr and SetFltStr share the "D" plus digit format, and
 * ErrHelpClick feeds the same text to a temporary filter.
 */
#include "FltKjRecordForm.h"

#include <QBoxLayout>
#include <exception>

#include "KindDialog.h"
#include "KindFormUtil.h"
#include "unt_FilterDialogs.h"
#include "unt_KjRecFilter.h"

QOR_REGISTER_FILTER_DIALOG("开奖记录过滤", RunFltKjRecord);

namespace {
constexpr std::array<const char*, 4> DisCaptions = {
    "滤除与历史开奖结果完全一致的投注结果", "滤除与历史开奖结果仅相差一位数字的投注结果",
    "滤除与历史开奖结果仅相差二位数字的投注结果", "滤除与历史开奖结果仅相差三位数字的投注结果"};
}  // namespace

TfrmFltKjRecord::TfrmFltKjRecord(QWidget* parent) : TfrmFltKjBase(parent) {
  setObjectName("frmFltKjRecord");
  setWindowTitle("开奖记录过滤");
  HelpContext = 445;
  // The cast is unchecked, so the filter tab's layout has to be a QVBoxLayout.
  auto* page = static_cast<QVBoxLayout*>(tabFilter->layout());
  auto* box = new QVBoxLayout;
  for (size_t k = 0; k < chkDis.size(); ++k) {
    chkDis[k] = new QCheckBox(DisCaptions[k], tabFilter);
    chkDis[k]->setObjectName("chkDis" + QString::number(k));
    box->addWidget(chkDis[k]);
  }
  auto* row = new QHBoxLayout;
  ErrHelp = NewButton(tabFilter, "ErrHelp", "容错助手");
  ErrHelp->setEnabled(static_cast<bool>(FltDlgServices().ErrAssistant));
  row->addWidget(ErrHelp);
  row->addStretch();
  box->addLayout(row);
  page->insertLayout(0, box);
  edtCanErr1->setRange(0, 99);
  edtCanErr2->setRange(0, 99);
  connect(ErrHelp, &QPushButton::clicked, this, [this] { ErrHelpClick(); });
}

std::string TfrmFltKjRecord::GetFltStr() {
  std::string text;
  // Boxes 0 and 2 checked give "D0;D2;".
  for (size_t k = 0; k < chkDis.size(); ++k)
    if (chkDis[k]->isChecked()) text += {'D', static_cast<char>('0' + k), ';'};
  return text;
}

void TfrmFltKjRecord::SetFltStr(const std::string& text) {
  // A plain substring search, so the order of the entries and the semicolons do not matter.
  for (size_t k = 0; k < chkDis.size(); ++k)
    chkDis[k]->setChecked(text.find({'D', static_cast<char>('0' + k)}) != std::string::npos);
}

std::unique_ptr<TFilter> TfrmFltKjRecord::CreateFilter() {
  return std::make_unique<TKjRecFilter>();
}

void TfrmFltKjRecord::ErrHelpClick() {
  if (!FltDlgServices().ErrAssistant) return;
  // A fresh filter carries the boxes' current state, so asking the assistant changes no filter of
  // the caller.
  std::unique_ptr<TFilter> filter = CreateFilter();
  filter->FilterStr = GetFltStr();
  std::string range;
  try {
    // The assistant is asked only after Reset succeeds. A false result leaves the range empty.
    if (filter->Reset()) range = FltDlgServices().ErrAssistant(*filter, filter->Name, HelpContext);
  } catch (const std::exception&) {
    // An exception counts as no answer, which leads to the zeros below.
    range.clear();
  }
  if (range.empty() || !ApplyRangeText(range)) {
    edtCanErr1->setValue(0);
    edtCanErr2->setValue(0);
  }
}

bool RunFltKjRecord(TFilter& filter) {
  return qorui::RunKindDialog<TfrmFltKjRecord>(filter);
}
