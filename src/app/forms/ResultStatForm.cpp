/*
 * Counts how the bets of the current result file spread over the values of one condition and shows
 * the counts as an HTML page and a bar chart side by side. The selected tab's caption names the
 * condition; btnQueryClick turns it into a code, counts the file under the position mask and
 * stores the outcome in the public fields. ShowChart and ShowPage then draw from those fields
 * alone, so they must run after a successful count. Execute runs that query before it shows the
 * window, and InstallService registers Execute with the filter dialogs.
 */
#include "ResultStatForm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxLayout>
#include <QSplitter>
#include <QValueAxis>
#include <ctime>
#include <filesystem>

#include "FltBaseForm.h"
#include "WaitCursor.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_QorFunc.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace fs = std::filesystem;

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

// Steps the hue by 47 degrees per bar so that neighbours contrast: bar 1 gets 47, bar 7 gets 329
// and bar 8 wraps to 376 % 360 = 16.
QColor BarColour(int k) {
  return QColor::fromHsv((k * 47) % 360, 160, 230);
}

}  // namespace

TfrmResultStat::TfrmResultStat(QWidget* parent, TQorContext& ctx) : TfrmFileBase(parent), FCtx(ctx) {
  setObjectName("frmResultStat");
  setWindowTitle("投注结果分布");
  resize(860, 560);
  auto* outer = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout();
  btnQuery = Button(this, "btnQuery", "刷新");
  btnHelp = Button(this, "btnHelp", "帮助");
  btnClose = Button(this, "btnClose", "关 闭");
  LocSelect1 = new TLocSelect(this);
  LocSelect1->setObjectName("LocSelect1");
  tools->addWidget(btnQuery);
  tools->addWidget(btnHelp);
  tools->addWidget(btnClose);
  tools->addWidget(LocSelect1, 1);
  outer->addLayout(tools);

  pageStat = new QTabWidget(this);
  pageStat->setObjectName("pageStat");
  pageStat->setUsesScrollButtons(true);
  for (const std::string& name : ResultStatPages())
    pageStat->addTab(new QWidget(pageStat), QString::fromStdString(name));
  outer->addWidget(pageStat);

  auto* split = new QSplitter(Qt::Horizontal, this);
  webStat = new QTextBrowser(split);
  webStat->setObjectName("webStat");
  Chart1 = new QChart();
  Chart1->setObjectName("Chart1");
  Chart1->legend()->hide();
  Series1 = new QStackedBarSeries(Chart1);
  Series1->setObjectName("Series1");
  Chart1->addSeries(Series1);
  FAxisX = new QBarCategoryAxis(Chart1);
  FAxisY = new QValueAxis(Chart1);
  FAxisY->setLabelFormat("%d");
  // Qt attaches a series only to an axis of the same chart, so addSeries and addAxis must both
  // come before attachAxis.
  Chart1->addAxis(FAxisX, Qt::AlignBottom);
  Chart1->addAxis(FAxisY, Qt::AlignLeft);
  Series1->attachAxis(FAxisX);
  Series1->attachAxis(FAxisY);
  ChartView = new TStatChartView(Chart1, split);
  ChartView->setObjectName("ChartView");
  split->addWidget(webStat);
  split->addWidget(ChartView);
  split->setSizes({430, 430});
  outer->addWidget(split, 1);

  webStat->setHtml(QString());
  TemplateFile = TShareFunc::GetAppFile("Soft/StatMod2.htm");
  // Every position of the current lottery, checked, until Execute sets the caller's mask.
  LocSelect1->ShowAllPositions();
  // The mask has one character per position, so five positions give "YYYYY".
  if (FCtx.CurLotteryInfo.PosCount() > 0)
    LocSelect1->SetMask(std::string(static_cast<size_t>(FCtx.CurLotteryInfo.PosCount()), 'Y'));
  if (FCtx.ShowChartBackImage) {
    ChartView->BackImage = QPixmap(QString::fromStdString(TShareFunc::GetAppFile("Soft/ChartBack.png")));
    Chart1->setBackgroundVisible(false);
  }
  FColorBars = FCtx.ColorChart;

  connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // The visibility test keeps tab changes made before the window is shown from starting a count of
  // their own.
  connect(pageStat, &QTabWidget::currentChanged, this, [this] {
    if (isVisible()) btnQueryClick();
  });
}

bool TfrmResultStat::SelectCondition(const std::string& name) {
  const QString wanted = QString::fromStdString(name).trimmed();
  for (int i = 0; i < pageStat->count(); ++i) {
    if (pageStat->tabText(i).trimmed() != wanted) continue;
    // With signals blocked, selecting a page never starts a query; the caller can still set the
    // mask and then query once.
    const QSignalBlocker block(pageStat);
    pageStat->setCurrentIndex(i);
    return true;
  }
  return false;
}

// When the caption has no condition code, the result file is missing or the count throws
// EChipFileError, this returns before drawing, so the chart and page of the last successful query
// stay in view.
void TfrmResultStat::btnQueryClick() {
  DistCond = qor::Trim(pageStat->tabText(pageStat->currentIndex()).toStdString());
  const int32_t code = TQorFunc::GetConditionCode(DistCond);
  if (code <= 0) return;
  std::error_code ec;
  if (!fs::is_regular_file(FCtx.WorkFiles.CurTZ, ec)) {
    TShareFunc::ShowWarning(StatNoResultText);
    return;
  }
  try {
    qorui::TWaitCursor wait;
    StatMask = LocSelect1->GetMask();
    Counts = CountDistribution(FCtx.WorkFiles.CurTZ, code, StatMask);
  } catch (const EChipFileError& e) {
    TShareFunc::ShowWarning(e.what());
    return;
  }
  RecCount = Counts.RecCount;
  MinVal = Counts.MinVal;
  MaxVal = Counts.MaxVal;
  ShowChart();
  ShowPage();
}

// Draws one bar for each value from MinVal to MaxVal, so bar k stands for MinVal + k: with 2 and 5
// the labels are 2, 3, 4, 5. If MinVal is above MaxVal there are no bars.
void TfrmResultStat::ShowChart() {
  Series1->clear();
  FAxisX->clear();
  Chart1->setTitle(QString::fromStdString(DistCond) + "\r\n ");
  QStringList labels;
  int32_t high = 0;
  for (int32_t v = MinVal; v <= MaxVal; ++v) {
    labels << QString::number(v);
    high = std::max(high, Counts.Count(v));
  }
  const int n = static_cast<int>(labels.size());
  if (FColorBars) {
    // One set per bar, so each bar takes its own colour; the other entries of a set stay empty.
    for (int k = 0; k < n; ++k) {
      auto* set = new QBarSet(labels[k]);
      // With three bars, the set for k = 1 holds 0, count, 0. Stacking adds the zeros of the other
      // sets, so each column shows just its own set.
      for (int i = 0; i < n; ++i) *set << (i == k ? Counts.Count(MinVal + k) : 0);
      set->setColor(BarColour(k));
      Series1->append(set);
    }
  } else {
    auto* set = new QBarSet(QString::fromStdString(DistCond));
    for (int k = 0; k < n; ++k) *set << Counts.Count(MinVal + k);
    Series1->append(set);
  }
  FAxisX->append(labels);
  // The lower limit of 1 keeps the axis from collapsing to 0..0 when there is nothing to count.
  FAxisY->setRange(0, std::max(1, high));
}

// The template is read as GBK, filled as UTF-8 and written back as GBK. The page reaches webStat
// only once the write has succeeded.
void TfrmResultStat::ShowPage() {
  // The page is a convenience beside the chart: a missing template or a failed write shows nothing new.
  try {
    const std::string tmpl = gbk::toUtf8(TShareFunc::LoadFileToStr(TemplateFile));
    const std::string page =
        FillStatTemplate(tmpl, DistCond, DistributionRows(DistCond, Counts), FormatUpdateTime(std::time(nullptr)));
    // The name is appended directly, so WorkDir has to end with a separator.
    const std::string path = FCtx.WorkDir + "~temp.htm";
    if (TShareFunc::SaveStrToFile(path, gbk::fromUtf8(page))) webStat->setHtml(QString::fromStdString(page));
  } catch (const std::exception&) {
  }
}

// The page and mask must be set before the explicit query, since selecting a page is silent. An
// unknown name leaves the first page selected, and an empty mask keeps all positions checked.
void TfrmResultStat::Execute(const std::string& name, const std::string& mask, int /*helpContext*/, QWidget* owner) {
  TfrmResultStat form(owner);
  form.SelectCondition(name);
  if (!mask.empty()) form.LocSelect1->SetMask(mask);
  form.btnQueryClick();
  form.exec();
}

void TfrmResultStat::InstallService() {
  FltDlgServices().ResultDistribution = [](const std::string& name, const std::string& mask, int helpContext) {
    Execute(name, mask, helpContext);
  };
}
