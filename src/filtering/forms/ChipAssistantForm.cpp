/*
 * Builds a statistics window with a bar of collapsible groups, one per position, whose buttons
 * each run one chart of that position. A button click and ShowCodeChart both end in actStatExecute
 * with a code made of the chart's base plus the position, and the BuildPage override sets the
 * explanation under the chart. Groups beyond the current lottery's positions are hidden. Open
 * looks the window up by its object name first, so an existing one is reused.
 */
#include "ChipAssistantForm.h"

#include <QApplication>
#include <QBoxLayout>

#include "KeptWindow.h"

namespace {
constexpr const char* AssistantName = "frmChipAssistant";
// The chart codes of a position are 11010, 11020, 11030, 11040 + position, so one decimal
// digit holds the position.
constexpr int MaxChartPositions = 9;

struct TPosChart {
  int Base;
  const char* Caption;
};
// Each base ends in 0 to leave room for the position: the second chart of position 3 is 11020 + 3
// = 11023, inside the 11020 to 11029 range that ChartInfo tests.
constexpr TPosChart PosCharts[] = {
    {11010, "号码走势图"}, {11020, "号码奇偶走势图"}, {11030, "号码大小走势图"}, {11040, "号码质合走势图"}};
}  // namespace

TChipChartGroup::TChipChartGroup(const QString& caption, QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  Header = new QToolButton(this);
  Header->setText(caption);
  Header->setToolButtonStyle(Qt::ToolButtonTextOnly);
  Header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  lay->addWidget(Header);
  FBody = new QWidget(this);
  new QVBoxLayout(FBody);
  FBody->layout()->setContentsMargins(8, 2, 2, 2);
  lay->addWidget(FBody);
  FBody->setVisible(false);
  connect(Header, &QToolButton::clicked, this, [this] { SetExpanded(!Expanded()); });
}

QToolButton* TChipChartGroup::AddItem(const QString& caption) {
  auto* b = new QToolButton(FBody);
  b->setText(caption);
  b->setAutoRaise(true);
  FBody->layout()->addWidget(b);
  return b;
}

void TChipChartGroup::SetExpanded(bool on) {
  FBody->setVisible(on);
}
bool TChipChartGroup::Expanded() const {
  // isVisible would also be false while a parent is hidden, so a group expanded before the window
  // shows would count as collapsed.
  return !FBody->isHidden();
}

TfrmChipAssistant::TfrmChipAssistant(QWidget* parent) : TfrmStat(parent) {
  setObjectName(AssistantName);
  setWindowTitle("投注助手");
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);

  pnlGroups = new QWidget(this);
  pnlGroups->setObjectName("pnlGroups");
  auto* groups = new QVBoxLayout(pnlGroups);
  groups->setContentsMargins(2, 2, 2, 2);
  for (int pos = 1; pos <= MaxChartPositions; ++pos) {
    auto* g = new TChipChartGroup(QString("第%1位").arg(pos), pnlGroups);
    g->setObjectName(QString("grpCode%1").arg(pos));
    for (const auto& chart : PosCharts) {
      QToolButton* item = g->AddItem(chart.Caption);
      const int code = chart.Base + pos;
      item->setObjectName(QString("itmCode%1").arg(code));
      const std::string caption = chart.Caption;
      connect(item, &QToolButton::clicked, this, [this, code, caption] { actStatExecute(code, caption); });
    }
    groups->addWidget(g);
    grpCode.push_back(g);
  }
  groups->addStretch(1);
  Panel3 = new QWidget(this);
  Panel3->setObjectName("Panel3");
  lblInfo = new QLabel(QString::fromStdString(ChartInfo(0)), this);
  lblInfo->setObjectName("lblInfo");

  // The group bar left of the page and chart, the explanation under them.
  auto* outer = static_cast<QBoxLayout*>(layout());
  // Widget items have no layout, so the cast gives null and they are passed over; the bar becomes
  // the leftmost item of the first horizontal row.
  for (int i = 0; i < outer->count(); ++i) {
    if (auto* body = qobject_cast<QHBoxLayout*>(outer->itemAt(i)->layout())) {
      body->insertWidget(0, pnlGroups);
      break;
    }
  }
  outer->addWidget(lblInfo);
  outer->addWidget(Panel3);
  ShowGroups();
}

TfrmChipAssistant* TfrmChipAssistant::Find() {
  return qorui::FindKept<TfrmChipAssistant>(AssistantName);
}

TfrmChipAssistant* TfrmChipAssistant::Open() {
  if (TfrmChipAssistant* a = Find()) return a;
  return qorui::KeepUntilExit(new TfrmChipAssistant(nullptr));
}

std::string TfrmChipAssistant::ChartInfo(int32_t code) {
  if (code >= 11020 && code <= 11029) return "实线表示号码奇偶特征值 虚线表示号码值";
  if (code >= 11030 && code <= 11039) return "实线表示号码大小特征值 虚线表示号码值";
  if (code >= 11040 && code <= 11049) return "实线表示号码质合特征值 虚线表示号码值";
  return "感谢您使用vrelk资讯网系列软件！";
}

void TfrmChipAssistant::BuildPage(int32_t code) {
  TfrmStat::BuildPage(code);
  // Reads StatCode after the base has run, not the argument, so the text follows the base's state.
  lblInfo->setText(QString::fromStdString(ChartInfo(StatCode)));
}

void TfrmChipAssistant::ShowGroups() {
  // With 7 positions groups 1 to 7 show and 8 and 9 are hidden. FormShow repeats this because the
  // lottery can change while the window is kept.
  const int n = QorCtx().CurLotteryInfo.PosCount();
  for (int k = 0; k < static_cast<int>(grpCode.size()); ++k) grpCode[k]->setVisible(k < n);
}

void TfrmChipAssistant::FormShow() {
  TfrmStat::FormShow();
  Panel3->setVisible(false);
  ShowGroups();
}

// Position 3 expands grpCode[2], collapses the others and runs code 11013. A position without a
// group returns before anything changes.
void TfrmChipAssistant::ShowCodeChart(int position) {
  if (position < 1 || position > static_cast<int>(grpCode.size())) return;
  for (int k = 0; k < static_cast<int>(grpCode.size()); ++k) grpCode[k]->SetExpanded(k == position - 1);
  actStatExecute(11010 + position, "号码走势图");
}
