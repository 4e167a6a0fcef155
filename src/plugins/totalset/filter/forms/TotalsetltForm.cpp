/*
 * Edits lines such as K-YYYYYYY|SUM2=9,10,11:1~8 for the pair-sum filter in a dialog. The
 * constructor builds the controls, BuildItem turns their state into one line and ShowItem puts a
 * line back into them, so both must keep to the syntax that TTotalsetFilter::ParseLine reads.
 * Counting for a bet is left to the filter, so the dialog and the filter give the same number.
 * RunTotalsetDialog ties the dialog to a filter: it loads the filter's text, runs the dialog and
 * stores the result.
 */
#include "TotalsetltForm.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"
#include "unt_TotalsetFilter.h"

namespace {

// A text that is not in the list gives index -1, which leaves the box with nothing selected rather
// than its former choice.
void SelectText(QComboBox* c, std::string_view text) {
  c->setCurrentIndex(c->findText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

// Seven positions form 7 × 6 / 2 = 21 pairs, which is where the list ends. The parameter selected
// has to be one of the listed numbers, or the box starts with no selection.
QComboBox* CountList(QWidget* parent, const char* name, const char* selected) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (int v = 0; v <= 21; ++v) c->addItem(QString::number(v));
  c->setCurrentIndex(c->findText(selected));
  return c;
}

}  // namespace

TfrmTotalsetFlt::TfrmTotalsetFlt(QWidget* parent) : TfrmLibSupFltBase(parent) {
  setObjectName("frmTotalsetFlt");
  setWindowTitle("和值组合");
  HelpContext = 1008;
  HelpBook = "qorkte.chm";

  auto* grp = new QGroupBox("过滤设置(&S)", pnlSetting);
  grp->setObjectName("grpSetting");
  pnlSetting->layout()->addWidget(grp);
  auto* lay = new QVBoxLayout(grp);

  auto* balls = new QGroupBox("① 选择号码(&C)", grp);
  auto* ballRow = new QHBoxLayout(balls);
  // The order of creation is the order in chkBall, and with it the order of the mask characters:
  // chkBall[0] is position 1.
  for (int i = 1; i <= 7; ++i) {
    auto* c = new QCheckBox(QString("号%1").arg(i), balls);
    c->setObjectName(QString("chkBall%1").arg(i));
    c->setChecked(true);
    ballRow->addWidget(c);
    chkBall.push_back(c);
  }
  lay->addWidget(balls);

  lay->addWidget(new QLabel("② 选择要处理的号码和值：", grp));
  lstSum = new TCheckGroup({}, 5, grp);
  lstSum->setObjectName("lstSum");
  QStringList sums;
  // Two digits add up to at least 0 + 0 = 0 and at most 9 + 9 = 18.
  for (int v = 0; v <= 18; ++v) sums << QString::number(v);
  lstSum->SetItems(sums);
  lay->addWidget(lstSum);
  auto* sumButtons = new QHBoxLayout;
  btnSelectAll = new QPushButton("全选", grp);
  btnSelectAll->setObjectName("btnSelectAll");
  btnClearAll = new QPushButton("全清", grp);
  btnClearAll->setObjectName("btnClearAll");
  btnRevSelect = new QPushButton("反选", grp);
  btnRevSelect->setObjectName("btnRevSelect");
  connect(btnSelectAll, &QPushButton::clicked, this, [this] { lstSum->CheckAll(true); });
  connect(btnClearAll, &QPushButton::clicked, this, [this] { lstSum->CheckAll(false); });
  connect(btnRevSelect, &QPushButton::clicked, this, [this] { lstSum->Invert(); });
  for (QPushButton* b : {btnSelectAll, btnClearAll, btnRevSelect}) sumButtons->addWidget(b);
  sumButtons->addStretch();
  lay->addLayout(sumButtons);

  lay->addWidget(new QLabel("③ 投注结果被选号码中任意两个号码之和出现以上所选和值的个数：", grp));
  auto* range = new QHBoxLayout;
  cbxMin = CountList(grp, "cbxMin", "1");
  cbxMax = CountList(grp, "cbxMax", "8");
  range->addWidget(cbxMin);
  range->addWidget(new QLabel("≤和值个数（不累加）≤", grp));
  range->addWidget(cbxMax);
  range->addStretch();
  lay->addLayout(range);

  auto* kind = new QHBoxLayout;
  kind->addWidget(new QLabel("④ 过滤操作", grp));
  rdbKeep = new QRadioButton("保留", grp);
  rdbKeep->setObjectName("rdbKeep");
  rdbKeep->setChecked(true);
  rdbDelete = new QRadioButton("滤除", grp);
  rdbDelete->setObjectName("rdbDelete");
  kind->addWidget(rdbKeep);
  kind->addWidget(rdbDelete);
  kind->addWidget(new QLabel("符合条件注", grp));
  kind->addStretch();
  RzButton3 = new QPushButton("历史生成", grp);
  RzButton3->setObjectName("RzButton3");
  connect(RzButton3, &QPushButton::clicked, this, &TfrmTotalsetFlt::RzButton3Click);
  kind->addWidget(RzButton3);
  lay->addLayout(kind);
  ShowAssistButtons();
}

std::unique_ptr<TFilter> TfrmTotalsetFlt::CreateFilter() {
  return std::make_unique<TTotalsetFilter>();
}

// Positions 1 and 2 checked with sums 9 and 10, the range 1 to 8 and keep give
// K-YYnnnnn|SUM2=9,10:1~8. The mask has seven characters however many boxes are checked, which
// ShowItem needs to accept the line again.
std::string TfrmTotalsetFlt::BuildItem() {
  std::string mask;
  for (const QCheckBox* c : chkBall) mask += c->isChecked() ? 'Y' : 'n';
  if (mask.find('Y') == std::string::npos) {
    TShareFunc::ShowWarning("对不起，请选择两个以上号码！");
    return {};
  }
  std::string sums;
  for (int i = 0; i < lstSum->Count(); ++i) {
    if (!lstSum->Checked(i)) continue;
    if (!sums.empty()) sums += ',';
    sums += lstSum->ItemText(i).toStdString();
  }
  if (sums.empty()) {
    TShareFunc::ShowWarning("对不起，请至少选择一个和值！");
    return {};
  }
  return (rdbKeep->isChecked() ? "K-" : "D-") + mask + "|SUM2=" + sums + ":" + cbxMin->currentText().toStdString() +
         "~" + cbxMax->currentText().toStdString();
}

// Takes the line apart from left to right. With K-YYYYYYY|SUM2=9,10:1~8 the rest after the first
// two characters has its bar at index 7; past the bar and the equals sign remains 9,10:1~8, which
// the colon splits into sums and range. Keep or drop is set before the mask is checked, so a line
// with another mask length still changes the radio buttons but nothing else.
void TfrmTotalsetFlt::ShowItem(const std::string& line) {
  const bool drop = !line.empty() && line.front() == 'D';
  rdbDelete->setChecked(drop);
  rdbKeep->setChecked(!drop);
  std::string_view rest = line.size() > 2 ? std::string_view(line).substr(2) : std::string_view();
  // Only a mask of the dialog's seven positions is shown.
  if (rest.find('|') != 7) return;
  for (size_t k = 0; k < 7; ++k) chkBall[k]->setChecked(rest[k] == 'Y');
  rest.remove_prefix(8);
  const size_t eq = rest.find('=');
  rest = eq == std::string_view::npos ? std::string_view() : rest.substr(eq + 1);
  const size_t colon = rest.find(':');
  // The commas at both ends let each sum be searched as a whole entry: in ",9,10," the text ",10,"
  // is found but ",1," is not. Blanks are removed first because they would break the match.
  const QString sums = QStringLiteral(",%1,").arg(QString::fromUtf8(rest.substr(0, colon)).remove(' '));
  for (int i = 0; i < lstSum->Count(); ++i)
    lstSum->SetChecked(i, sums.contains(QStringLiteral(",%1,").arg(lstSum->ItemText(i))));
  std::string_view range = colon == std::string_view::npos ? std::string_view() : qor::TrimView(rest.substr(colon + 1));
  // The same default as in ParseLine, so the boxes show the range that the filter applies.
  if (range.empty()) range = "1~21";
  const size_t tilde = range.find('~');
  SelectText(cbxMin, range.substr(0, tilde));
  SelectText(cbxMax, tilde == std::string_view::npos ? std::string_view() : range.substr(tilde + 1));
}

// The line is parsed anew on each call, so the value follows the current item.
int32_t TfrmTotalsetFlt::ItemValue(const std::string& bet) {
  return TTotalsetFilter::ItemValue(GetCurrentItem(), bet);
}

// The line passed in stays untouched, so nothing is generated; the two functions below do the
// same.
void TfrmTotalsetFlt::MaskCond(const std::string&, const std::string&, std::string&) {
  TShareFunc::ShowWarning("该过滤条件不支持该生成方式!");
}

void TfrmTotalsetFlt::WindowConds(const std::string&, int, int, std::string&) {
  TShareFunc::ShowWarning("该过滤条件不支持该生成方式!");
}

void TfrmTotalsetFlt::TypeCombCond(const std::string&, const std::string&, const std::string&, std::string&) {
  TShareFunc::ShowWarning("该过滤条件不支持该生成方式!");
}

void TfrmTotalsetFlt::btnHisFltClick() {
  RunHisDataRange(*this, "请先设定正确的过滤条件或在右侧过滤条件中进行选择!");
}

// The condition text is read before the generator runs, and what the generator returns is put
// after it. Without a wrapper the button does nothing.
void TfrmTotalsetFlt::RzButton3Click() {
  if (!Wrapper) return;
  const std::string text = GetCondition();
  const std::string generated = Wrapper->HisCondCreate(this, "", 0, "", "", 0);
  LoadCondition(text + generated);
}

// FilterStr is written only when the dialog was not cancelled; after a cancel the filter keeps its
// former text.
bool RunTotalsetDialog(TTotalsetFilter& filter) {
  return qorui::RunLibDialog<TfrmTotalsetFlt>([&](TfrmTotalsetFlt& dlg) {
    dlg.setWindowTitle(QString::fromStdString(filter.Name));
    dlg.LoadCondition(filter.FilterStr);
    dlg.SetWrapper(filter.Wrapper.Get());
    dlg.exec();
    if (!dlg.Cancelled) filter.FilterStr = dlg.GetCondition();
  });
}
