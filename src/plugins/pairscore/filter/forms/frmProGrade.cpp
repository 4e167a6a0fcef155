/*
 * Edits score conditions in one dialog for two variants, pairs and single positions. The
 * constructor builds the controls, FormShow fills the bounds and resets the frame from the
 * position count, and BuildItem and ShowItem convert between the controls and a condition line.
 * Only the pair variant creates FilterType, so testing that pointer also decides whether a line
 * begins with a type. The lottery data is one static object common to the dialogs.
 */
#include "frmProGrade.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Static storage keeps the address passed to SetLibLottery valid for as long as a dialog exists;
// SetLibLotteryInfo overwrites the object in place.
TLotteryInfo LibLotteryInfo;

void SelectText(QComboBox* c, std::string_view text) {
  // findText gives -1 for a text that is not in the list, which clears the selection instead of
  // keeping an old one.
  c->setCurrentIndex(c->findText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

}  // namespace

void TCodeGradeFrm::SetLibLotteryInfo(const TLotteryInfo& info) {
  LibLotteryInfo = info;
  TProGradeFilter::SetPosCount(info.BaseCodeCount);
}

TCodeGradeFrm::TCodeGradeFrm(TGradeVariant variant, QWidget* parent) : TfrmLibSupFltBase(parent), FVariant(variant) {
  const bool pair = variant == TGradeVariant::Pair;
  setObjectName("CodeGradeFrm");
  // pairscore's caption is not its filter's name, so the tolerance answer does not reach it.
  setWindowTitle(pair ? "二码概率积分" : "概率积分");
  HelpContext = pair ? 1019 : 1014;
  SetLibLottery(&LibLotteryInfo);

  auto* grp = new QGroupBox("[过滤条件设置]", pnlSetting);
  grp->setObjectName("grpSetting");
  pnlSetting->layout()->addWidget(grp);
  auto* lay = new QVBoxLayout(grp);
  if (pair) {
    FilterType = new QComboBox(grp);
    FilterType->setObjectName("FilterType");
    FilterType->addItems({"直选", "组选"});
    FilterType->setCurrentIndex(0);
    lay->addWidget(FilterType);
    Frame = new TTwoGradeFrame(grp);
  } else {
    Frame = new TqorCodegrade(grp);
  }
  lay->addWidget(Frame);
  auto* range = new QHBoxLayout;
  range->addWidget(new QLabel("保留范围：", grp));
  cbxMin = new QComboBox(grp);
  cbxMin->setObjectName("cbxMin");
  cbxMax = new QComboBox(grp);
  cbxMax->setObjectName("cbxMax");
  range->addWidget(cbxMin);
  range->addWidget(new QLabel("≤号码等级分和值≤", grp));
  range->addWidget(cbxMax);
  range->addStretch();
  if (pair) {
    RzButton3 = new QPushButton("条件生成", grp);
    RzButton3->setObjectName("RzButton3");
    connect(RzButton3, &QPushButton::clicked, this, &TCodeGradeFrm::RzButton3Click);
    range->addWidget(RzButton3);
  }
  lay->addLayout(range);
  ShowAssistButtons();
}

void TCodeGradeFrm::FormShow() {
  TfrmLibSupFltBase::FormShow();
  const int p = TProGradeFilter::PosCount();
  // The largest offered bound for three positions is 200 for pairs (p - 1 times the top level 100)
  // and 90 otherwise (p times the top level 10 * p).
  const int top = FVariant == TGradeVariant::Pair ? 100 * p - 100 : 10 * p * p;
  QStringList items;
  for (int v = 0; v <= top; ++v) items << QString::number(v);
  for (QComboBox* c : {cbxMin, cbxMax}) {
    c->clear();
    c->addItems(items);
  }
  // The defaults are looked up by text, so the lists have to be filled first.
  cbxMin->setCurrentIndex(cbxMin->findText("2"));
  cbxMax->setCurrentIndex(cbxMax->findText("48"));
  Frame->Init(p);
}

std::unique_ptr<TFilter> TCodeGradeFrm::CreateFilter() {
  return std::make_unique<TProGradeFilter>(FVariant);
}

std::string TCodeGradeFrm::BuildItem() {
  std::string line = FilterType ? FilterType->currentText().toStdString() + ":" : std::string();
  return line + Frame->GetText() + ":" + cbxMin->currentText().toStdString() + "-" +
         cbxMax->currentText().toStdString();
}

// Reverses BuildItem. "直选:0=03 04,1=01:2-48" splits into the type, the frame text "0=03 04,1=01"
// and the bounds 2 and 48; the other variant starts directly at "0=". A missing part becomes an
// empty text, which empties the frame or clears the selection.
void TCodeGradeFrm::ShowItem(const std::string& line) {
  std::string_view rest(line);
  if (FilterType) {
    const size_t colon = rest.find(':');
    SelectText(FilterType, rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  const size_t colon = rest.find(':');
  Frame->SetText(rest.substr(0, colon));
  const std::string_view bounds = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  const size_t dash = bounds.find('-');
  SelectText(cbxMin, bounds.substr(0, dash));
  SelectText(cbxMax, dash == std::string_view::npos ? std::string_view() : bounds.substr(dash + 1));
}

int32_t TCodeGradeFrm::ItemValue(const std::string& bet) {
  return TProGradeFilter::ItemValue(FVariant, GetCurrentItem(), bet);
}

void TCodeGradeFrm::btnHisFltClick() {
  RunHisDataRange(*this, "请在右侧过滤条件窗体中选择一个过滤条件!");
}

void TCodeGradeFrm::RzButton3Click() {
  if (!Wrapper || !FilterType) return;
  std::string grades;
  Wrapper->ResultStatCond(grades);
  // An empty table would score every bet 0 and drop it.
  if (qor::TrimView(grades).empty()) return;
  // The generated line has the layout of BuildItem, with the wrapper's table in place of the
  // frame's, and is appended to the present conditions before the whole text is loaded again.
  LoadCondition(GetCondition() + FilterType->currentText().toStdString() + ":" + grades + ":" +
                cbxMin->currentText().toStdString() + "-" + cbxMax->currentText().toStdString());
}

bool RunProGradeDialog(TProGradeFilter& filter) {
  return qorui::RunLibDialog<TCodeGradeFrm>(
      [&](TCodeGradeFrm& dlg) {
        dlg.LoadCondition(filter.FilterStr);
        dlg.SetWrapper(filter.Wrapper.Get());
        if (filter.Wrapper) {
          TLotteryInfo info;
          filter.Wrapper->GetLotteryInfo(info);
          // The position count must be stored before exec, because FormShow sizes the bound lists
          // and the frame by it. Without a wrapper the previously stored lottery data stays in
          // force.
          TCodeGradeFrm::SetLibLotteryInfo(info);
        }
        dlg.exec();
        // The filter's text is replaced only when the dialog was not cancelled.
        if (!dlg.Cancelled) filter.FilterStr = dlg.GetCondition();
      },
      filter.Variant());
}
