/*
 * Edits the hot, warm and cool digit condition: a window of recent draws plus a count range for
 * each of three classes. The Rows table drives the layout, the stored text and the history
 * lookups, so one array index ties together a class's controls. SetFltStr loads the controls
 * without reading the history; FormShow and later changes of the window fill the digit displays.
 * GetFltStr writes the window and the checked rows back as text.
 */
#include "FltHotCodeForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <exception>

#include "KindDialog.h"
#include "KindFormUtil.h"
#include "LotteryDM.h"
#include "WaitCursor.h"
#include "unt_FilterDialogs.h"
#include "unt_KjRecFilter.h"

QOR_REGISTER_FILTER_DIALOG("冷温热号过滤", RunFltHotCode);

namespace {

// Hint is more than a tooltip: it starts the class's line in the stored text and is the key given
// to HotClassBounds, so changing it would make existing conditions unreadable here. HisHint is the
// class name put into the assistant's condition, and Min and Max are the starting range.
struct TRowDef {
  const char* Hint;
  const char* Caption;
  int Min, Max;
  const char* Display;
  const char* HisHint;
};
constexpr std::array<TRowDef, 3> Rows = {{
    {"RH", "热号：在选择的期数内出现概率大于等于13%的号码", 1, 4, "edtHotCode", "热号"},
    {"WH", "温号：在选择的期数内出现概率在7%～12%的号码", 1, 3, "edtWarmCode", "温号"},
    {"LH", "冷号：在选择的期数内出现概率小于等于6%的号码", 1, 3, "edtCoolCode", "冷号"},
}};

}  // namespace

TfrmFltHotCode::TfrmFltHotCode(QWidget* parent) : TfrmFltKjBase(parent) {
  setObjectName("frmFltHotCode");
  setWindowTitle("冷温热过滤");
  HelpContext = 452;
  auto* page = static_cast<QVBoxLayout*>(tabFilter->layout());
  auto* box = new QVBoxLayout;
  auto* window = new QHBoxLayout;
  lblIssueCount = new QLabel("统计期数：", tabFilter);
  lblIssueCount->setObjectName("lblIssueCount");
  cbxIssueCount1 = new QComboBox(tabFilter);
  cbxIssueCount1->setObjectName("cbxIssueCount1");
  for (int i = 1; i <= 100; ++i) cbxIssueCount1->addItem(QString::number(i));
  // The items start at 1, so index 19 selects a window of 20 draws.
  cbxIssueCount1->setCurrentIndex(19);
  lblIssueCount2 = new QLabel("期（从最近一期倒数）", tabFilter);
  lblIssueCount2->setObjectName("lblIssueCount2");
  window->addWidget(lblIssueCount);
  window->addWidget(cbxIssueCount1);
  window->addWidget(lblIssueCount2);
  window->addStretch();
  box->addLayout(window);

  auto* grid = new QGridLayout;
  const bool assistant = static_cast<bool>(FltDlgServices().FltAssistant);
  for (size_t r = 0; r < Rows.size(); ++r) {
    const QString n = QString::number(r + 1);
    const int row = static_cast<int>(r);
    chkCode[r] = new QCheckBox(Rows[r].Caption, tabFilter);
    chkCode[r]->setObjectName("chkCode" + n);
    chkCode[r]->setToolTip(Rows[r].Hint);
    cbxMin[r] = new QComboBox(tabFilter);
    cbxMin[r]->setObjectName("cbxMin" + n);
    qorkind::FillNumbers(cbxMin[r], 7, Rows[r].Min);
    cbxMax[r] = new QComboBox(tabFilter);
    cbxMax[r]->setObjectName("cbxMax" + n);
    qorkind::FillNumbers(cbxMax[r], 7, Rows[r].Max);
    cbxMin[r]->setEnabled(false);
    cbxMax[r]->setEnabled(false);
    edtCode[r] = new QLineEdit(tabFilter);
    edtCode[r]->setObjectName(Rows[r].Display);
    edtCode[r]->setReadOnly(true);
    btnHisFlt[r] = NewButton(tabFilter, ("btnHisFlt" + n).toUtf8().constData(), "历史");
    btnHisFlt[r]->setToolTip(Rows[r].HisHint);
    btnHisFlt[r]->setEnabled(assistant);
    // A class takes two grid rows, the check box above its range: class index 1 uses rows 2 and 3.
    grid->addWidget(chkCode[r], row * 2, 0, 1, 5);
    grid->addWidget(cbxMin[r], row * 2 + 1, 0);
    grid->addWidget(new QLabel("≤", tabFilter), row * 2 + 1, 1);
    grid->addWidget(cbxMax[r], row * 2 + 1, 2);
    grid->addWidget(edtCode[r], row * 2 + 1, 3);
    grid->addWidget(btnHisFlt[r], row * 2 + 1, 4);
    // The slots count rows from 1, hence row + 1. The clicked signal is not emitted by setChecked,
    // which is why SetFltStr calls chkCodeClick itself.
    connect(chkCode[r], &QCheckBox::clicked, this, [this, row] { chkCodeClick(row + 1); });
    connect(btnHisFlt[r], &QPushButton::clicked, this, [this, row] { btnHisFltClick(row + 1); });
  }
  grid->setColumnStretch(3, 1);
  box->addLayout(grid);
  page->insertLayout(0, box);
  connect(cbxIssueCount1, &QComboBox::currentIndexChanged, this, [this] { cbxIssueCount1Change(); });
}

void TfrmFltHotCode::FormShow() {
  TfrmFltKjBase::FormShow();
  // The constructor reads no history, and SetFltStr sets the window with its signal blocked, so
  // this call gives the displays their first digits for the loaded window.
  cbxIssueCount1Change();
}

void TfrmFltHotCode::cbxIssueCount1Change() {
  const qorui::TWaitCursor wait;
  // The item text is the number of draws itself, so no index offset is needed.
  const int window = cbxIssueCount1->currentText().toInt();
  for (size_t r = 0; r < Rows.size(); ++r) {
    int32_t low = 0, high = 0;
    HotClassBounds(Rows[r].Hint, low, high);
    std::string digits;
    if (dmLottery) {
      try {
        digits = dmLottery->RatePick(QorCtx().CurLotteryInfo.LotteryID, QorCtx().CurIssue, window, low, high);
      } catch (const std::exception&) {
        // An unreadable history shows no digits; the filter's Prepare reports it.
      }
    }
    // Also runs when there is no data module or the read failed, so digits of an earlier window do
    // not stay on display.
    edtCode[r]->setText(QString::fromStdString(digits));
  }
}

void TfrmFltHotCode::chkCodeClick(int row) {
  if (row < 1 || row > 3) return;
  const size_t r = static_cast<size_t>(row - 1);
  cbxMin[r]->setEnabled(chkCode[r]->isChecked());
  cbxMax[r]->setEnabled(chkCode[r]->isChecked());
}

// With a window of 20 and only the hot row checked at 1 to 4 the text is "LWR:20\r\nRH:1-4\r\n".
// The window is not stored on its own.
std::string TfrmFltHotCode::GetFltStr() {
  std::string items;
  for (size_t r = 0; r < Rows.size(); ++r)
    if (chkCode[r]->isChecked())
      items += std::string(Rows[r].Hint) + ":" + cbxMin[r]->currentText().toStdString() + "-" +
               cbxMax[r]->currentText().toStdString() + "\r\n";
  if (items.empty()) return {};
  return "LWR:" + cbxIssueCount1->currentText().toStdString() + "\r\n" + items;
}

void TfrmFltHotCode::SetFltStr(const std::string& text) {
  const std::vector<std::string> lines = qor::SplitLines(TSupFilter::DecodeLines(text));
  if (lines.empty()) return;
  {
    // The signal would start three history reads before the dialog is shown.
    const QSignalBlocker block(cbxIssueCount1);
    // Skips the four characters of "LWR:", so "LWR:20" selects "20".
    qorkind::SelectText(cbxIssueCount1, lines.front().size() > 4 ? lines.front().substr(4) : std::string());
  }
  // A class missing from the text counts as unchecked, so the old checks go first.
  for (QCheckBox* c : chkCode) c->setChecked(false);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    for (size_t r = 0; r < Rows.size(); ++r) {
      if (line.compare(0, 2, Rows[r].Hint) != 0) continue;
      // The ends are read at fixed places as one digit each: in "RH:1-4" place 3 holds 1 and place
      // 5 holds 4. A shorter line leaves the box as it was, but the row is still checked.
      if (line.size() > 3) qorkind::SelectText(cbxMin[r], line.substr(3, 1));
      if (line.size() > 5) qorkind::SelectText(cbxMax[r], line.substr(5, 1));
      chkCode[r]->setChecked(true);
    }
  }
  for (int row = 1; row <= 3; ++row) chkCodeClick(row);
}

std::unique_ptr<TFilter> TfrmFltHotCode::CreateFilter() {
  return std::make_unique<THotCodeFilter>();
}

void TfrmFltHotCode::btnHisFltClick(int row) {
  if (row < 1 || row > 3 || !FltDlgServices().FltAssistant) return;
  const size_t r = static_cast<size_t>(row - 1);
  // A window of 20 and the first row give "20期热号".
  const std::string cond = cbxIssueCount1->currentText().toStdString() + "期" + Rows[r].HisHint;
  const std::string range = FltDlgServices().FltAssistant(windowTitle().toStdString(), cond, HelpContext);
  const size_t dash = range.find('-');
  // An empty answer or one without a dash keeps the row's range. An answer "2-4" selects 2 and 4,
  // and the row's check box is left alone.
  if (range.empty() || dash == std::string::npos) return;
  qorkind::SelectText(cbxMin[r], range.substr(0, dash));
  qorkind::SelectText(cbxMax[r], range.substr(dash + 1));
}

bool RunFltHotCode(TFilter& filter) {
  return qorui::RunKindDialog<TfrmFltHotCode>(filter);
}
