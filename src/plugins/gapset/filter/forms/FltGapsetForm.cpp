/*
 * Builds the dialog for conditions on the gaps between neighbouring numbers of a bet. The
 * constructor makes seven hidden rows, and FormShow reveals and fills as many as the lottery has
 * positions, which needs the host's wrapper to be set by then. BuildItem writes the rows as one
 * line, the mode tag followed by gaps joined with dashes, and ShowItem reads such a line back.
 * Mask, window and explanation requests go to static methods of TCodeDisFilter, together with the
 * current mode tag or item.
 */
#include "FltGapsetForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <algorithm>

#include "PluginDialog.h"
#include "unt_CodeDisFilter.h"
#include "unt_ShareFunc.h"

namespace {

// Upper limit for rows on the form; Rows and BuildItem both cap the position count with it, which
// keeps their indexes inside P, cbxBall and lblInfo.
constexpr int MaxRows = 7;

const char* const Note =
    "[注意]\r1.号码间距为两相邻号码之差的绝对值，如5与4的间距为5-4=1.第一位与与最后一位视为第一间距\r2."
    "*为通配符，可代表任意间距";

}  // namespace

TfrmFltCodeDis::TfrmFltCodeDis(QWidget* parent) : TfrmLibSupFltBase(parent) {
  setObjectName("frmFltCodeDis");
  HelpContext = 1012;
  SetLibLottery(&TCodeDisFilter::LotteryInfo());
  ShowAssistButtons();
  btnBatFltAide->setVisible(false);  // no batch assist

  auto* box = static_cast<QBoxLayout*>(pnlSetting->layout());
  grpSetting = new QGroupBox("过滤设置(&S)", pnlSetting);
  grpSetting->setObjectName("grpSetting");
  box->addWidget(grpSetting);
  auto* lay = new QVBoxLayout(grpSetting);
  for (int i = 1; i <= MaxRows; ++i) {
    auto* row = new QWidget(grpSetting);
    row->setObjectName(QString("P%1").arg(i));
    auto* rowLay = new QHBoxLayout(row);
    rowLay->setContentsMargins(0, 0, 0, 0);
    rowLay->addWidget(new QLabel(QString("号码间距%1：").arg(i), row));
    auto* ball = new QComboBox(row);
    ball->setObjectName(QString("cbxBall%1").arg(i));
    rowLay->addWidget(ball);
    // Row 1 is the wrap-around gap between the last and the first position, and row 3 reads D2-D3.
    // The D7 here is provisional: FormShow puts in the real position count.
    auto* info = new QLabel(i == 1 ? QString("（D7-D1）") : QString("（D%1-D%2）").arg(i - 1).arg(i), row);
    info->setObjectName(QString("lblInfo%1").arg(i));
    rowLay->addWidget(info);
    rowLay->addStretch();
    // Rows start hidden because the position count is only used once the form is shown with a
    // wrapper.
    row->hide();
    lay->addWidget(row);
    P.push_back(row);
    cbxBall.push_back(ball);
    lblInfo.push_back(info);
  }
  rdbDeleteZH = new QRadioButton("删除以上间距组合（不限制间距顺序）", grpSetting);
  rdbDeleteZH->setObjectName("rdbDeleteZH");
  rdbDeleteZH->setChecked(true);
  rdbDeletePL = new QRadioButton("删除以上间距排列（限制间距顺序1-6）", grpSetting);
  rdbDeletePL->setObjectName("rdbDeletePL");
  lay->addWidget(rdbDeleteZH);
  lay->addWidget(rdbDeletePL);
  auto* note = new QLabel(QString(Note).replace('\r', '\n'), grpSetting);
  note->setObjectName("lblNote");
  note->setWordWrap(true);
  lay->addWidget(note);
  // clicked is emitted for user clicks but not for setChecked, so code that switches the mode
  // itself has to call UpdateHints, as ShowItem does.
  connect(rdbDeleteZH, &QRadioButton::clicked, this, &TfrmFltCodeDis::UpdateHints);
  connect(rdbDeletePL, &QRadioButton::clicked, this, &TfrmFltCodeDis::UpdateHints);

  RzButton3 = new QPushButton("历史生成", pnlSetting);
  RzButton3->setObjectName("RzButton3");
  auto* genRow = new QHBoxLayout;
  genRow->addStretch();
  genRow->addWidget(RzButton3);
  box->addLayout(genRow);
  connect(RzButton3, &QPushButton::clicked, this, &TfrmFltCodeDis::RzButton3Click);
}

int TfrmFltCodeDis::Rows() const {
  // Without a wrapper there are no rows, so the loops that use this count do nothing.
  return Wrapper ? std::min(TCodeDisFilter::PosCount(), MaxRows) : 0;
}

std::string TfrmFltCodeDis::Prefix() const {
  return rdbDeleteZH->isChecked() ? "ZH:" : "PL:";
}

void TfrmFltCodeDis::UpdateHints() {
  const bool pl = rdbDeletePL->isChecked();
  // The position hints matter only when the order of the gaps counts, so they show in PL mode
  // alone, and only for rows in use.
  for (int i = 0; i < MaxRows; ++i) lblInfo[static_cast<size_t>(i)]->setVisible(pl && i < Rows());
}

void TfrmFltCodeDis::FormShow() {
  TfrmLibSupFltBase::FormShow();
  if (!Wrapper) return;
  const TLotteryInfo& info = TCodeDisFilter::LotteryInfo();
  lblInfo[0]->setText(QString("（D%1-D1）").arg(TCodeDisFilter::PosCount()));
  QStringList values{"*"};
  // The largest possible gap is the distance between the highest and lowest code: codes 0 to 9
  // give the gaps 0 to 9, eleven entries with "*".
  for (int v = 0; v <= info.BaseCodeMax - info.BaseCodeMin; ++v) values << QString::number(v);
  for (int i = 0; i < Rows(); ++i) {
    P[static_cast<size_t>(i)]->setVisible(true);
    QComboBox* ball = cbxBall[static_cast<size_t>(i)];
    // Clearing first keeps a second showing from adding the values twice; it also drops the
    // earlier selection, so the row starts again at "*".
    ball->clear();
    ball->addItems(values);
    ball->setCurrentIndex(0);
  }
  UpdateHints();
}

std::unique_ptr<TFilter> TfrmFltCodeDis::CreateFilter() {
  return std::make_unique<TCodeDisFilter>();
}

std::string TfrmFltCodeDis::BuildItem() {
  std::string line = Prefix();
  const int n = Wrapper ? TCodeDisFilter::PosCount() : 0;
  for (int i = 0; i < n && i < MaxRows; ++i) {
    // The dash goes between fields only, so five positions give a line like ZH:1-*-0-2-3. Without
    // a wrapper the line is just the tag.
    if (i > 0) line += '-';
    line += cbxBall[static_cast<size_t>(i)]->currentText().toStdString();
  }
  return line;
}

void TfrmFltCodeDis::ShowItem(const std::string& line) {
  if (line.compare(0, 2, "ZH") == 0) {
    rdbDeleteZH->setChecked(true);
  } else if (line.compare(0, 2, "PL") == 0) {
    rdbDeletePL->setChecked(true);
  } else {
    // A line with neither tag leaves the mode and the lists as they were.
    return;
  }
  UpdateHints();
  const size_t colon = line.find(':');
  std::string_view rest =
      colon == std::string::npos ? std::string_view() : std::string_view(line).substr(colon + 1, 200);
  // Takes one field off the front per row. ZH:1-*-3 selects "1", "*" and "3"; once the text is
  // used up the field is empty, matches no entry, and the remaining lists lose their selection.
  // Fields beyond the last row are ignored.
  for (int i = 0; i < Rows(); ++i) {
    const size_t dash = rest.find('-');
    const std::string_view field = rest.substr(0, dash);
    QComboBox* ball = cbxBall[static_cast<size_t>(i)];
    ball->setCurrentIndex(ball->findText(QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()))));
    rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
  }
}

bool TfrmFltCodeDis::ItemExplain(const std::string& bet, std::string& text) {
  return TCodeDisFilter::Explain(GetCurrentItem(), TCodeDisFilter::PosCount(), bet, text);
}

void TfrmFltCodeDis::MaskCond(const std::string& draw, const std::string& mask, std::string& line) {
  line = TCodeDisFilter::MaskLine(Prefix(), draw, mask, TCodeDisFilter::PosCount());
}

void TfrmFltCodeDis::WindowConds(const std::string& draw, int width, int posCount, std::string& lines) {
  lines = TCodeDisFilter::WindowLines(Prefix(), draw, width, posCount, TCodeDisFilter::PosCount());
}

void TfrmFltCodeDis::TypeCombCond(const std::string&, const std::string&, const std::string&, std::string& line) {
  TShareFunc::ShowWarning("该过滤条件不支持该生成方式!");
  // The empty line goes along with the warning, so no condition text comes out of this way of
  // generating.
  line.clear();
}

void TfrmFltCodeDis::btnHisFltClick() {
  RunHisDataAnalyse(*this, "请设定正确的过滤条件或在右侧过滤条件窗体中选择一个过滤条件!");
}

void TfrmFltCodeDis::RzButton3Click() {
  if (!Wrapper) return;
  const std::string text = GetCondition();
  const std::string generated = Wrapper->HisCondCreate(this, "", 0, "", "", 0);
  // The existing conditions are read before generating and put in front of the result, so the new
  // lines extend the list instead of replacing it.
  LoadCondition(text + generated);
}

bool RunCodeDisDialog(TCodeDisFilter& filter) {
  // The form's constructor and FormShow read the lottery from TCodeDisFilter's static LotteryInfo,
  // and this callback passes the dialog's lottery on to it.
  return qorplugin::RunLotteryDialog<TfrmFltCodeDis>(
      filter, [](const TLotteryInfo& info) { TCodeDisFilter::SetLotteryInfo(info); });
}
