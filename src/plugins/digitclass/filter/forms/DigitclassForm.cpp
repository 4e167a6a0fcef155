/*
 * Builds the dialog in which a user edits the odd, big and prime count conditions, and runs it for
 * a filter. BuildItem turns the three lists and the keep/drop choice into a line such as K|4*5,
 * and ShowItem puts such a line back into the controls, so both must agree on character positions.
 * RunDigitclassDialog loads the filter's text into the form and takes the edited text back unless
 * the dialog was cancelled.
 */
#include "DigitclassForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "unt_DigitclassFilter.h"

namespace {

QComboBox* CountList(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->addItem("*");
  // Entries stay one character long because the item line gives a count one character; a two-digit
  // entry would shift the counts behind it.
  for (int n = 0; n <= 8; ++n) c->addItem(QString::number(n));
  c->setCurrentIndex(0);
  return c;
}

}  // namespace

TfrmDigitclass::TfrmDigitclass(QWidget* parent) : TfrmLibSupFltBase(parent) {
  setObjectName("frmDigitclass");
  setWindowTitle("号码组合过滤");
  HelpContext = 1007;

  auto* grp = new QGroupBox("过滤设置(&S)", pnlSetting);
  grp->setObjectName("grpSetting");
  pnlSetting->layout()->addWidget(grp);
  auto* lay = new QVBoxLayout(grp);
  auto* counts = new QGroupBox("[号码组合]", grp);
  auto* grid = new QGridLayout(counts);
  cbxJs = CountList(counts, "cbxJs");
  cbxDs = CountList(counts, "cbxDs");
  cbxZs = CountList(counts, "cbxZs");
  const std::pair<const char*, QComboBox*> rows[] = {
      {"奇号个数：", cbxJs}, {"大号个数：", cbxDs}, {"质号个数：", cbxZs}};
  int r = 0;
  for (const auto& [text, box] : rows) {
    grid->addWidget(new QLabel(text, counts), r, 0);
    grid->addWidget(box, r++, 1);
  }
  // r has moved past the three count rows, so the note takes row 3 across both columns.
  grid->addWidget(new QLabel("注：* 为通配符，表示可匹配任意值。", counts), r, 0, 1, 2);
  lay->addWidget(counts);

  auto* kind = new QGroupBox("[过滤操作]", grp);
  auto* kindRow = new QHBoxLayout(kind);
  rdbKeep = new QRadioButton("保留", kind);
  rdbKeep->setObjectName("rdbKeep");
  rdbKeep->setChecked(true);
  rdbDel = new QRadioButton("滤除　符合条件的投注", kind);
  rdbDel->setObjectName("rdbDel");
  kindRow->addWidget(rdbKeep);
  kindRow->addWidget(rdbDel);
  kindRow->addStretch();
  lay->addWidget(kind);

  ShowAssistButtons();
  // The assistant stays reachable through the list menu's "过滤助手".
  btnHisFlt->setVisible(false);
  btnBatFltAide->setVisible(false);
}

std::unique_ptr<TFilter> TfrmDigitclass::CreateFilter() {
  return std::make_unique<TDigitclassFilter>();
}

std::string TfrmDigitclass::BuildItem() {
  return (rdbKeep->isChecked() ? "K|" : "D|") + cbxJs->currentText().toStdString() +
         cbxDs->currentText().toStdString() + cbxZs->currentText().toStdString();
}

void TfrmDigitclass::ShowItem(const std::string& line) {
  const bool keep = !line.empty() && line.front() == 'K';
  rdbKeep->setChecked(keep);
  rdbDel->setChecked(!keep);
  QComboBox* boxes[] = {cbxJs, cbxDs, cbxZs};
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = 2 + i;
    // Counts start at index 2, behind the kind letter and the bar: K|4*5 selects entries 5, 0 and
    // 6, since "*" comes before "0". A missing or unlisted character gives -1, which leaves that
    // list with no selection.
    boxes[i]->setCurrentIndex(at < line.size() ? boxes[i]->findText(QString(QChar(line[at]))) : -1);
  }
}

bool TfrmDigitclass::ItemExplain(const std::string& bet, std::string& text) {
  return TDigitclassFilter::Explain(GetCurrentItem(), bet, text);
}

void TfrmDigitclass::btnHisFltClick() {
  RunHisDataAnalyse(*this, "请在右侧过滤条件窗体中选择一个过滤条件!");
}

bool RunDigitclassDialog(TDigitclassFilter& filter) {
  return qorui::RunLibDialog<TfrmDigitclass>([&](TfrmDigitclass& dlg) {
    dlg.LoadCondition(filter.FilterStr);
    dlg.SetWrapper(filter.Wrapper.Get());
    dlg.exec();
    if (!dlg.Cancelled) filter.FilterStr = dlg.GetCondition();
  });
}
