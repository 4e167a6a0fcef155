/*
 * Adds a fourth page to the validation window, which checks a filter set against the past draws
 * between two chosen issues. The constructor fills the two issue pickers; on a run of kind 3 the
 * base's Validate calls GetBetList for the draws in that range and then BuildReport, which needs
 * FSet to be set. Draws come from the source passed in or else from the connected dmLottery.
 */
#include "FltValidateForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <filesystem>

#include "IssuePickers.h"
#include "KeptWindow.h"
#include "LotteryDM.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

namespace {
// Serves as object name, settings section and the key by which Find looks up the kept window, so
// these must stay the same.
const char* const ViewName = "frmFltValidate";
}

TfrmFltValidate::TfrmFltValidate(QWidget* parent, TQorContext& ctx, IDrawSource* source)
    : TfrmFltValidateBase(parent, ctx, ViewName), FSource(source) {
  setWindowTitle("过滤校验");
  auto* page = new QWidget(pageValidate);
  auto* row = new QHBoxLayout(page);
  row->addWidget(new QLabel("校验期号范围：", page));
  cbxIssueMin = new QComboBox(page);
  cbxIssueMin->setObjectName("cbxIssueMin");
  row->addWidget(cbxIssueMin);
  row->addWidget(new QLabel("至", page));
  cbxIssueMax = new QComboBox(page);
  cbxIssueMax->setObjectName("cbxIssueMax");
  row->addWidget(cbxIssueMax);
  row->addStretch();
  btnValidate4 = new QPushButton("开始校验", page);
  btnValidate4->setObjectName("btnValidate4");
  // The base adds three pages, so this one has index 3, which is also the kind that Validate
  // answers with GetBetList.
  btnValidate4->setProperty("Tag", 3);
  row->addWidget(btnValidate4);
  pageValidate->addTab(page, " 开奖校验 ");
  connect(btnValidate4, &QPushButton::clicked, this, [this] { btnValidateClick(); });

  std::vector<std::string> list;
  try {
    if (IDrawSource* src = Source()) list = src->GetIssueList(ctx.CurLotteryInfo.LotteryID);
  } catch (const std::exception& e) {
    // A failed read is reported but does not stop the window from opening; the other three pages
    // need no issue list.
    TShareFunc::ShowWarning(std::string("读取历史数据失败：") + e.what());
  }
  qorui::FillIssuePickers(cbxIssueMin, cbxIssueMax, list, ctx.CurIssue, ctx.DefaultIssues);
}

// Looked up at each use, so a connection made after the window was opened is picked up. A source
// passed in wins and is not asked whether it is connected.
IDrawSource* TfrmFltValidate::Source() const {
  if (FSource) return FSource;
  return dmLottery && dmLottery->Connected() ? dmLottery : nullptr;
}

TfrmFltValidate* TfrmFltValidate::Find() {
  return qorui::FindKept<TfrmFltValidate>(ViewName);
}

// A window that already exists is returned as it is, and source is then ignored.
TfrmFltValidate* TfrmFltValidate::Open(IDrawSource* source) {
  if (TfrmFltValidate* v = Find()) return v;
  return qorui::KeepUntilExit(new TfrmFltValidate(nullptr, QorCtx(), source));
}

// Answers a list in every case, empty on a missing source, a missing bound or a read error;
// Validate then still goes on to BuildReport.
std::optional<std::vector<std::string>> TfrmFltValidate::GetBetList() {
  std::vector<std::string> list;
  const std::string min = cbxIssueMin->currentText().trimmed().toStdString();
  const std::string max = cbxIssueMax->currentText().trimmed().toStdString();
  IDrawSource* src = Source();
  // Empty bounds would be open ones: without a range there are no draws.
  if (!src || min.empty() || max.empty()) return list;
  try {
    list = DrawBetList(*src, Ctx().CurLotteryInfo.LotteryID, min, max);
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(std::string("读取历史数据失败：") + e.what());
  }
  return list;
}

TReportAnswer TfrmFltValidate::BuildReport(const TValidateBets& bets, bool allLines) {
  // Validate shows this text in its warning, and no page is written.
  if (!FSet) return {false, VldBadPlanText};
  return BuildFltReport(Ctx(), *FSet, bets, allLines);
}

// The base empties the browser first, then the report file is deleted. The error code keeps a file
// that is already gone from throwing while the window closes.
void TfrmFltValidate::done(int result) {
  TfrmFltValidateBase::done(result);
  std::error_code ec;
  fs::remove(Ctx().WorkFiles.FltCheck, ec);
}
