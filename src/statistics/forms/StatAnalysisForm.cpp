/*
 * Shows how often each digit occurs at each position of the bets in the current result file, one
 * bar chart per position. The constructor builds only the frame; CreateCharts must then be called
 * with the number of positions, since the statistic is run for exactly as many positions as there
 * are charts. The button handler counts the file, stores the figures in Counts and refills the
 * existing charts, so Counts and Charts share one index: entry 0 is the first position.
 */
#include "StatAnalysisForm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <string>

#include "StatForm.h"
#include "unt_ChipResult.h"
#include "unt_ResultStat.h"
#include "unt_ShareFunc.h"

namespace {

// Steps of 36 degrees spread the ten digits evenly round the colour circle: 0 gives hue 0, 3 gives
// 108 and 9 gives 324, so no two digits share a hue.
QColor DigitColour(int d) {
  return QColor::fromHsv((d * 36) % 360, 170, 230);
}

}  // namespace

TFrmResultAnalysis::TFrmResultAnalysis(QWidget* parent) : TfrmBase(parent) {
  setObjectName("FrmResultAnalysis");
  setWindowTitle("投注结果分析-号码频率");
  BuildControls();
}

void TFrmResultAnalysis::BuildControls() {
  resize(720, 520);
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  auto* range = new QGroupBox("统计范围", this);
  auto* r = new QHBoxLayout(range);
  rbnAllChip = new QRadioButton("全部投注数据", range);
  rbnAllChip->setObjectName("rbnAllChip");
  rbnAllChip->setChecked(true);
  rbnSelectRange = new QRadioButton(range);
  rbnSelectRange->setObjectName("rbnSelectRange");
  edtFirstChip = new QLineEdit("1", range);
  edtFirstChip->setObjectName("edtFirstChip");
  edtLastChip = new QLineEdit(range);
  edtLastChip->setObjectName("edtLastChip");
  r->addWidget(rbnAllChip);
  r->addWidget(rbnSelectRange);
  r->addWidget(new QLabel("从第", range));
  r->addWidget(edtFirstChip);
  r->addWidget(new QLabel("行到第", range));
  r->addWidget(edtLastChip);
  r->addWidget(new QLabel("行", range));
  top->addWidget(range, 1);
  btnStat = new QPushButton("统  计", this);
  btnStat->setObjectName("btnStat");
  btnCancel = new QPushButton("取  消", this);
  btnCancel->setObjectName("btnCancel");
  top->addWidget(btnStat);
  top->addWidget(btnCancel);
  root->addLayout(top);
  RzPageControl1 = new QTabWidget(this);
  RzPageControl1->setObjectName("RzPageControl1");
  root->addWidget(RzPageControl1, 1);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  // The labels are created through the addresses of their members, so the pnl pointers are valid
  // only after this loop; the object names are set afterwards for that reason.
  for (QLabel** pane : {&pnl1, &pnl2, &pnl3, &pnl4}) {
    *pane = new QLabel(StatusBar1);
    StatusBar1->addWidget(*pane, 1);
  }
  pnl1->setObjectName("pnl1");
  pnl2->setObjectName("pnl2");
  pnl3->setObjectName("pnl3");
  pnl4->setObjectName("pnl4");
  root->addWidget(StatusBar1);
  // Must be loaded before CreateCharts runs, because each chart view takes its own copy of the
  // picture there.
  Image1 = QPixmap(QString::fromStdString(TShareFunc::GetAppFile("Soft/ChartBack.png")));

  // Paste and drop too must not bring anything but digits.
  for (QLineEdit* e : {edtFirstChip, edtLastChip}) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    e->installEventFilter(this);
  }
  // Brings the edits into line with the preselected "all" button, because setChecked above ran
  // before any handler was connected.
  rbnAllChipClick();
  connect(rbnAllChip, &QRadioButton::clicked, this, [this] { rbnAllChipClick(); });
  connect(rbnSelectRange, &QRadioButton::clicked, this, [this] { rbnAllChipClick(); });
  connect(btnStat, &QPushButton::clicked, this, [this] { btnStatClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Meant for one call per window: Counts is sized afresh, but Charts and the pages are appended to,
// so the two match in length only after a single call. Zero or a negative number gives no pages
// and empty counters.
void TFrmResultAnalysis::CreateCharts(int positions) {
  Counts.assign(static_cast<std::size_t>(std::max(0, positions)), {});
  for (int i = 1; i <= positions; ++i) {
    // The modulo keeps the index within ten names, so position 10 takes entry 0 and position 11
    // entry 1 again.
    const QString caption = QString("第%1位").arg(QString::fromUtf8(DigitNames[static_cast<std::size_t>(i % 10)]));
    auto* chart = new QChart();
    chart->setTitle(caption + "号码出现次数");
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::transparent);
    chart->setPlotAreaBackgroundVisible(false);
    auto* series = new QStackedBarSeries(chart);
    // The series and both axes must belong to the chart before attachAxis can link them.
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis(chart);
    for (int d = 0; d <= 9; ++d) axisX->append(QString::number(d));
    auto* axisY = new QValueAxis(chart);
    axisY->setLabelFormat("%d");
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    auto* view = new TStatChartView(chart, RzPageControl1);
    view->setFrameShape(QFrame::NoFrame);
    view->setRenderHint(QPainter::Antialiasing);
    view->BackImage = Image1;
    RzPageControl1->addTab(view, caption);
    Charts.push_back(chart);
  }
  if (RzPageControl1->count() > 0) RzPageControl1->setCurrentIndex(0);
}

// Counts first and touches the charts only afterwards, so a missing file or an exception leaves
// the previous charts and counters in place.
void TFrmResultAnalysis::btnStatClick() {
  const std::string file = QorCtx().WorkFiles.CurTZ;
  if (!std::filesystem::exists(file)) {
    TShareFunc::ShowWarning("投注结果为空，请先进行投注操作！");
    return;
  }
  resultstat::TDigitFreq freq;
  try {
    const bool all = rbnAllChip->isChecked();
    int64_t first = 1, last = 0;
    if (!all) {
      TChipReader header(file);
      // An empty upper end means the last record, and the number used is written into the edit for
      // the user to see; an empty lower end counts as 1. Digits too many for 64 bits convert to 0.
      if (edtLastChip->text().isEmpty()) edtLastChip->setText(QString::number(header.Count()));
      first = edtFirstChip->text().isEmpty() ? 1 : edtFirstChip->text().toLongLong();
      last = edtLastChip->text().toLongLong();
    }
    freq = resultstat::CountDigitFreq(file, static_cast<int>(Charts.size()), all, first, last);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(e.what());
    return;
  }
  ChipCount = freq.Bets;
  pnl1->setText(QString("投注数量:%1注").arg(ChipCount));
  // After a full count the still empty upper end is preset with the number of bets, which makes it
  // a ready default when the user switches to a range.
  if (rbnAllChip->isChecked() && edtLastChip->text().isEmpty()) edtLastChip->setText(QString::number(ChipCount));
  for (std::size_t i = 0; i < Charts.size(); ++i) {
    Counts[i] = freq.Counts[i];
    auto* series = static_cast<QStackedBarSeries*>(Charts[i]->series().front());
    // Also deletes the bar sets of the previous run, which the series owns.
    series->clear();
    int64_t high = 0;
    // One set per digit, so that each bar takes its own colour.
    for (int d = 0; d <= 9; ++d) {
      auto* set = new QBarSet(QString::number(d));
      // Each set has ten values but only its own digit's is filled. If digit 3 occurs 12 times,
      // set "3" holds 12 in category 3 and 0 elsewhere; stacked, the zeros add no height, so every
      // category shows one bar in one colour.
      for (int k = 0; k <= 9; ++k) *set << (k == d ? static_cast<qreal>(Counts[i][static_cast<std::size_t>(d)]) : 0);
      set->setColor(DigitColour(d));
      series->append(set);
      high = std::max(high, Counts[i][static_cast<std::size_t>(d)]);
    }
    series->setBarWidth(0.9);
    auto* axisY = static_cast<QValueAxis*>(Charts[i]->axes(Qt::Vertical).front());
    // One unit of headroom keeps the range from collapsing when all counts are zero: it is then 0
    // to 1. applyNiceNumbers afterwards rounds the limits and ticks to even values.
    axisY->setRange(0, static_cast<qreal>(high + 1));
    axisY->applyNiceNumbers();
  }
}

void TFrmResultAnalysis::rbnAllChipClick() {
  const bool range = rbnSelectRange->isChecked();
  edtFirstChip->setEnabled(range);
  edtLastChip->setEnabled(range);
}

// Judges one key press by its text: exactly one character from '0' to '9' passes, and backspace
// passes whatever its text is.
bool TFrmResultAnalysis::edtLastChipKeyPress(int key, const QString& text) {
  if (key == Qt::Key_Backspace) return true;
  return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// Returning true swallows the key before the edit sees it. This covers typing only; pasted and
// dropped text is held back by the validators set in BuildControls.
bool TFrmResultAnalysis::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == edtFirstChip || watched == edtLastChip)) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Moving keys carry no text; only typed characters are judged.
    if (!key->text().isEmpty() && !edtLastChipKeyPress(key->key(), key->text())) return true;
  }
  return TfrmBase::eventFilter(watched, event);
}
