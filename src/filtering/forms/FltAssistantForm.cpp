/*
 * Opens the statistics window on one condition and turns its smallest and largest value into a
 * range. The three static entries differ in the interface they assign before SetCondition, which
 * fills the statistic's fields from a name and a condition. RunModal then refreshes and shows the
 * window. BuildPage notes whether the values may serve as a range, and btnQueryClick copies them
 * to the side panel, from whose labels RangeText reads them.
 */
#include "FltAssistantForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <memory>

#include "LotteryDM.h"
#include "RangeMessage.h"
#include "WaitCursor.h"
#include "unt_FltAssistant.h"
#include "unt_ShareFunc.h"

namespace {
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// The assistant's modal run: the window refreshed, then shown; true on "返回设置".
bool RunModal(TfrmFltAssistant& f) {
  f.btnQueryClick();
  return f.exec() == QDialog::Accepted;
}
}  // namespace

TAssistPanel::TAssistPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("pnlAssist");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(2, 2, 2, 2);
  auto* values = new QGridLayout;
  values->addWidget(NamedLabel(this, "lblFltNameCaption", "过滤项："), 0, 0);
  lblFltName = NamedLabel(this, "lblFltName", {});
  lblFltName->setWordWrap(true);
  values->addWidget(lblFltName, 0, 1);
  values->addWidget(NamedLabel(this, "lblFltMinCaption", "最小值："), 1, 0);
  lblFltMin = NamedLabel(this, "lblFltMin", "0");
  values->addWidget(lblFltMin, 1, 1);
  values->addWidget(NamedLabel(this, "lblFltMaxCaption", "最大值："), 2, 0);
  lblFltMax = NamedLabel(this, "lblFltMax", "0");
  values->addWidget(lblFltMax, 2, 1);
  lblFltAvgCaption = NamedLabel(this, "lblFltAvgCaption", "平均值：");
  values->addWidget(lblFltAvgCaption, 3, 0);
  lblFltAvg = NamedLabel(this, "lblFltAvg", "0.00");
  values->addWidget(lblFltAvg, 3, 1);
  values->setColumnStretch(1, 1);
  lay->addLayout(values);

  KJHisModel = new QStandardItemModel(0, 2, this);
  KJHisModel->setHorizontalHeaderLabels({"期号", "开奖结果"});
  dbgKJHis = new QTableView(this);
  dbgKJHis->setObjectName("dbgKJHis");
  dbgKJHis->setModel(KJHisModel);
  dbgKJHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgKJHis->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgKJHis->verticalHeader()->hide();
  dbgKJHis->horizontalHeader()->setStretchLastSection(true);
  dbgKJHis->setMinimumWidth(180);
  lay->addWidget(dbgKJHis, 1);

  auto* buttons = new QHBoxLayout;
  btnOK = NamedButton(this, "btnOK", "返回设置");
  btnClose = NamedButton(this, "btnClose", "关闭");
  btnHelp = NamedButton(this, "btnHelp", "帮助");
  for (QPushButton* b : {btnOK, btnClose, btnHelp}) buttons->addWidget(b);
  lay->addLayout(buttons);
}

void TAssistPanel::LoadDraws(const TArrIssue& draws) {
  KJHisModel->removeRows(0, KJHisModel->rowCount());
  for (const TLotIssueInfo& d : draws) {
    auto* issue = new QStandardItem(Q(d.Issue));
    auto* result = new QStandardItem(Q(d.Result));
    KJHisModel->appendRow({issue, result});
  }
}

TAssistPanel* AddAssistPanel(TfrmStat* form, std::function<int()> helpContext) {
  auto* panel = new TAssistPanel(form);
  // The cast is unchecked: the form must already have a layout, and it must be a QBoxLayout.
  auto* outer = static_cast<QBoxLayout*>(form->layout());
  for (int i = 0; i < outer->count(); ++i) {
    // For an item that holds a widget, layout() is null and qobject_cast passes the null on, so
    // such items are skipped. The first horizontal row found is taken as the body, and index 0
    // puts the panel at its left end.
    if (auto* body = qobject_cast<QHBoxLayout*>(outer->itemAt(i)->layout())) {
      body->insertWidget(0, panel);
      break;
    }
  }
  QObject::connect(panel->btnOK, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(panel->btnClose, &QPushButton::clicked, form, &QDialog::reject);
  // The function is called at the click, not here, because HelpContext is assigned only after the
  // window's constructor has run.
  QObject::connect(panel->btnHelp, &QPushButton::clicked, form, [helpContext = std::move(helpContext)] {
    TShareFunc::ShowHelpTopic(TShareFunc::GetAppFile("qor.chm"), helpContext());
  });
  return panel;
}

TfrmFltAssistant::TfrmFltAssistant(QWidget* parent) : TfrmStat(parent) {
  setObjectName("frmFltAssistant");
  setWindowTitle("过滤助手");
  Label9->setText("过滤助手");
  Panel = AddAssistPanel(this, [this] { return HelpContext; });
  lblFltName = Panel->lblFltName;
  lblFltMin = Panel->lblFltMin;
  lblFltMax = Panel->lblFltMax;
  lblFltAvg = Panel->lblFltAvg;
  dbgKJHis = Panel->dbgKJHis;
}

void TfrmFltAssistant::SetCondition(const std::string& name, const std::string& condition) {
  // The two interface pointers count here only as set or not set, and that helps choose the
  // statistic. An interface assigned after this call would not change the fields filled below.
  const fltassist::TAssistCond c =
      fltassist::AssistCondition(name, condition, ValueIntf != nullptr, MatchIntf != nullptr);
  lblFltName->setText(Q(c.FltName));
  StatCaption = c.StatCaption;
  StatCond = c.StatCond;
  StatMask = c.StatMask;
  StatCode = c.StatCode;
}

void TfrmFltAssistant::BuildPage(int32_t code) {
  if (code < 0) code = StatCode;
  StatCode = code;
  // Cleared before the early return, so a page without a statistic cannot leave the range of the
  // previous one on offer.
  FMeasured = false;
  if (code < 0) {
    ClearChart();
    return;
  }
  TfrmStat::BuildPage(code);
  // All three conditions are needed for a range: a code of at least 10000, at least one record,
  // and bounds in order. With code 9999 the page is still built, but RangeText stays empty.
  FMeasured = code >= 10000 && !StatRecs.empty() && MinValue <= MaxValue;
}

void TfrmFltAssistant::btnQueryClick() {
  // Runs first because the labels below take MinValue, MaxValue and AvgValue as this refresh
  // leaves them.
  TfrmStat::btnQueryClick();
  // Declared outside the guarded call: if the load assigns nothing, the list stays empty and the
  // grid is cleared instead of keeping the draws of an earlier range.
  TArrIssue draws;
  Guarded([&] { draws = qorstat::LoadRangeDraws(Dm(), QorCtx().CurLotteryInfo.LotteryID, IssueMin(), IssueMax()); });
  Panel->LoadDraws(draws);
  lblFltMin->setText(QString::number(MinValue));
  lblFltMax->setText(QString::number(MaxValue));
  lblFltAvg->setText(QString::asprintf("%1.2f", AvgValue));
}

// Joins the label texts, not the fields, so the range is exactly what the user saw: labels 2 and 7
// give "2-7". The labels are filled by btnQueryClick, which RunModal calls before the window
// opens.
std::string TfrmFltAssistant::RangeText() const {
  if (!FMeasured) return {};
  return lblFltMin->text().toStdString() + "-" + lblFltMax->text().toStdString();
}

std::string TFltAssistant::Execute(const std::string& name, const std::string& condition, int helpContext) {
  auto f = std::make_unique<TfrmFltAssistant>(nullptr);
  f->HelpContext = helpContext;
  f->PanelMode = 0;
  f->SetCondition(name, condition);
  // An empty answer has two causes the caller cannot tell apart: the window was closed without
  // "返回设置", or it was accepted with nothing measured.
  return RunModal(*f) ? f->RangeText() : std::string();
}

void TFltAssistant::ShowHistory(IHtml* face, const std::string& name, const std::string& line) {
  auto f = std::make_unique<TfrmFltAssistant>(nullptr);
  // Must come before SetCondition, which checks MatchIntf.
  f->MatchIntf = face;
  f->Label9->setText("历史数据分析");
  f->SetCondition(name, line);
  RunModal(*f);
}

std::string TFltAssistant::ExecuteForWindow(IHelp* face, const std::string& name, const std::string& line,
                                            int helpContext) {
  auto f = std::make_unique<TfrmFltAssistant>(nullptr);
  f->HelpContext = helpContext;
  // Must come before SetCondition, which checks ValueIntf. The pointer is used during the modal
  // run, so face has to live until this call returns.
  f->ValueIntf = face;
  f->Label9->setText("历史数据分析");
  f->SetCondition(name, line);
  if (!RunModal(*f)) return {};
  const std::string range = f->RangeText();
  // The dialog that asked receives the range by its title; nothing is sent without one.
  if (!range.empty()) qorui::SendRangeMessage(name, range);
  return range;
}
