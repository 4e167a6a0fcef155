/*
 * Provides the dialog that edits filter lines of the form mask:name:value. The constructor hides
 * the base form's range controls and adds a condition list and a value box in their place.
 * BuildItem turns the controls into a line and ShowItem reads such a line back, so the two must
 * agree on field order. CreateFilter supplies the filter object the lines belong to.
 */
#include "OneValDelForm.h"

#include <QBoxLayout>

#include "KindDialog.h"
#include "KindFormUtil.h"
#include "unt_FilterDialogs.h"
#include "unt_ShareFunc.h"
#include "unt_SwingFilter.h"

QOR_REGISTER_FILTER_DIALOG("单值排除过滤", RunOneValDel);

TfrmOneValDel::TfrmOneValDel(QWidget* parent) : TfrmStdFzFltBase(parent) {
  setObjectName("frmOneValDel");
  setWindowTitle("单值排除过滤");
  HelpContext = 474;
  for (QWidget* w : std::initializer_list<QWidget*>{cbxMin, cbxMax, lblRange, radDel, radKeep, btnBatFltAide})
    w->setVisible(false);
  QBoxLayout* range = qorkind::LayoutOf(pnlSetting->layout(), cbxMin);
  lblItem = new QLabel("排除符合以下条件的单值", pnlSetting);
  lblItem->setObjectName("lblItem");
  cbxItem = new QComboBox(pnlSetting);
  cbxItem->setObjectName("cbxItem");
  qorkind::FillNames(cbxItem, OneValDelConds);
  cbxVal = new QComboBox(pnlSetting);
  cbxVal->setObjectName("cbxVal");
  // Editable, so a value outside the listed numbers can be typed in; the setEditText call in
  // ShowItem depends on this.
  cbxVal->setEditable(true);
  qorkind::FillNumbers(cbxVal, 500, 2);
  range->insertWidget(0, lblItem);
  range->insertWidget(1, cbxItem);
  range->insertWidget(2, cbxVal);
  btnAddAllItem = NewButton(tabFilter, "btnAddAllItem", "全部 =>");
  QBoxLayout* buttons = qorkind::LayoutOf(tabFilter->layout(), btnAdd);
  buttons->insertWidget(buttons->indexOf(btnAdd) + 1, btnAddAllItem);
  connect(btnAddAllItem, &QPushButton::clicked, this, [this] { btnAddAllItemClick(); });
}

std::string TfrmOneValDel::BuildItem() {
  const std::string mask = GetTeamMask();
  if (mask.find('Y') == std::string::npos) {
    TShareFunc::ShowWarning("对不起，请正确设置条件参数！");
    return {};
  }
  return mask + ":" + cbxItem->currentText().toStdString() + ":" + cbxVal->currentText().toStdString();
}

void TfrmOneValDel::ShowItem(const std::string& line) {
  const size_t first = line.find(':');
  // Without a colon, substr(0, npos) yields the whole line, so a bare mask is still shown and the
  // other boxes keep their contents.
  SetTeamMask(line.substr(0, first));
  if (first == std::string::npos) return;
  const size_t second = line.find(':', first + 1);
  // In YYYYYYY:奇号个数:2 the colons stand at bytes 7 and 20, which leaves the 12 UTF-8 bytes of the
  // name. With no second colon, the rest of the line is taken.
  qorkind::SelectText(cbxItem, line.substr(first + 1, second == std::string::npos ? second : second - first - 1));
  if (second == std::string::npos) return;
  const QString value = QString::fromStdString(line.substr(second + 1));
  const QSignalBlocker block(cbxVal);
  const int i = cbxVal->findText(value);
  if (i >= 0)
    cbxVal->setCurrentIndex(i);
  else
    cbxVal->setEditText(value);
}

std::string TfrmOneValDel::GetAssistCond() {
  // Puts the name before the mask, the reverse of BuildItem, and leaves out the value.
  return cbxItem->currentText().toStdString() + ":" + GetTeamMask();
}

std::unique_ptr<TFilter> TfrmOneValDel::CreateFilter() {
  return std::make_unique<TOneValDelFilter>();
}

void TfrmOneValDel::btnAddAllItemClick() {
  // BuildItem would warn once per condition.
  if (GetTeamMask().find('Y') == std::string::npos) {
    TShareFunc::ShowWarning("对不起，请正确设置条件参数！");
    return;
  }
  qorkind::AddEveryItem(*this, cbxItem);
}

bool RunOneValDel(TFilter& filter) {
  return qorui::RunKindDialog<TfrmOneValDel>(filter);
}
