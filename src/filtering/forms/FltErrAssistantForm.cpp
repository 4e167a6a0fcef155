/*
 * Counts tolerance errors on each past draw of the chosen issue range and offers the smallest and
 * largest count as a range. Execute does this for one filter and ExecuteTotal for a whole set;
 * each stores its source and OneFilter before RunModal refreshes and shows the window. BuildPage
 * loads the draws, walks them with the matching counter and fills IssueVals, which ShowErrView
 * draws as trend, histogram or table.
 */
#include "FltErrAssistantForm.h"

#include <memory>
#include <stdexcept>

#include "LotteryDM.h"
#include "RangeMessage.h"
#include "WaitCursor.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_ShareFunc.h"

namespace {
constexpr int TotalHelpContext = 2001;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string RunModal(TfrmFltErrAssistant& f) {
  f.btnQueryClick();
  return f.exec() == QDialog::Accepted ? f.RangeText() : std::string();
}
}  // namespace

TfrmFltErrAssistant::TfrmFltErrAssistant(QWidget* parent) : TfrmStat(parent) {
  setObjectName("frmFltErrAssistant");
  setWindowTitle("容错助手");
  Label9->setText("容错助手");
  Panel = AddAssistPanel(this, [this] { return HelpContext; });
  lblFltName = Panel->lblFltName;
  lblFltMin = Panel->lblFltMin;
  lblFltMax = Panel->lblFltMax;
  dbgKJHis = Panel->dbgKJHis;
  // The tolerance counts have no average of their own beside the grid; the table's total row has it.
  Panel->lblFltAvg->hide();
  Panel->lblFltAvgCaption->hide();
  // Bounds in reverse order mean that nothing has been measured; RangeText relies on this.
  MinValue = 99999;
  MaxValue = -99999;
}

std::string TfrmFltErrAssistant::Execute(TFilter& filter, const std::string& name, int helpContext) {
  auto f = std::make_unique<TfrmFltErrAssistant>(nullptr);
  f->HelpContext = helpContext;
  // Only the address is kept, so the filter must outlive the modal run.
  f->ErrFilter = &filter;
  f->OneFilter = 1;
  f->StatCaption = name;
  f->lblFltName->setText(Q(name + " 历史容错统计"));
  const std::string range = RunModal(*f);
  // The filter's open dialog puts the bounds into its tolerance boxes.
  if (!range.empty()) qorui::SendRangeMessage(filter.Name, range);
  return range;
}

std::string TfrmFltErrAssistant::ExecuteTotal(TFilterFactoryBase& set) {
  auto f = std::make_unique<TfrmFltErrAssistant>(nullptr);
  f->HelpContext = TotalHelpContext;
  f->ErrSet = &set;
  f->OneFilter = 0;
  f->StatCaption = "总容错";
  f->lblFltName->setText(Q(f->StatCaption + " 历史总容错统计"));
  return RunModal(*f);
}

void TfrmFltErrAssistant::BuildPage(int32_t /*code*/) {
  qorui::TWaitCursor wait;
  MinValue = 99999;
  MaxValue = -99999;
  IssueVals.clear();
  TArrIssue draws;
  Guarded([&] { draws = qorstat::LoadRangeDraws(Dm(), QorCtx().CurLotteryInfo.LotteryID, IssueMin(), IssueMax()); });
  Panel->LoadDraws(draws);
  // Stays empty when OneFilter and the stored pointer do not match. The walk is then skipped and
  // the bounds keep their reversed start values.
  fltassist::TErrCounter count;
  if (OneFilter == 1 && ErrFilter)
    count = fltassist::OneFilterCounter(*ErrFilter);
  else if (OneFilter == 0 && ErrSet)
    count = fltassist::TotalCounter(*ErrSet);
  if (count) {
    try {
      // The result goes into a local first. If a counter throws midway, IssueVals is still empty
      // and the bounds are still reversed, so no partial range can be returned.
      fltassist::TErrWalk walk = fltassist::WalkErrors(draws, count);
      IssueVals = std::move(walk.IssueVals);
      MinValue = walk.MinValue;
      MaxValue = walk.MaxValue;
    } catch (const std::exception& e) {
      // A half-walked range proposes nothing; the window stays open for another range.
      TShareFunc::ShowWarning(std::string("对不起，容错统计失败：") + e.what());
    }
  }
  ShowErrView();
  lblFltMin->setText(QString::number(MinValue));
  lblFltMax->setText(QString::number(MaxValue));
}

void TfrmFltErrAssistant::ShowErrView() {
  ClearChart();
  if (ShowMode == smTrend) {
    ShowChart();
    Chart1->setTitle(Q(StatCaption + " 容错走势\r\n "));
    TChartLine line;
    line.reserve(IssueVals.size());
    for (const fltassist::TIssueVal& v : IssueVals) line.push_back({v.IssueLabel, v.Errors});
    ShowTrend({line});
  } else if (ShowMode == smHistogram) {
    ShowChart();
    Chart1->setTitle(Q(StatCaption + " 容错分布\r\n "));
    TArrStatRec bars;
    // Each bar is labelled with an error count; its height is the number that ErrHistogram pairs
    // with that count.
    for (const auto& [value, n] : fltassist::ErrHistogram(IssueVals)) {
      TStatRec r;
      r.Key = std::to_string(value);
      r.Value = n;
      bars.push_back(std::move(r));
    }
    ShowHistogram(bars);
  } else {
    ShowValueTable(fltassist::ErrTableRows(IssueVals, StatCaption, MinValue, MaxValue));
  }
}

std::string TfrmFltErrAssistant::RangeText() const {
  // After a refresh without a result, 99999 > -99999 holds and the answer is empty. Bounds 0 and 3
  // give "0-3", taken from the labels that BuildPage set from these same fields.
  if (MinValue > MaxValue) return {};
  return lblFltMin->text().toStdString() + "-" + lblFltMax->text().toStdString();
}
