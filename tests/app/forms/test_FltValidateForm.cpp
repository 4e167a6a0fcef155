// The validation view offscreen: its issue-range page over a draw history, the report of the
// draws of the default range, and the page removed when the view closes; a long report shown a
// part at a time and released on close, saved and printed whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "../../filtering/batch_plans.h"
#include "FltValidateForm.h"
#include "pdf_words.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"

namespace fs = std::filesystem;

namespace {

// Fills an in-memory draw source with numbered results and checks which of them the view selects,
// reports and cleans up after. The range ends at the last drawn issue before CurIssue and reaches
// back DefaultIssues draws. GetBetList turns that range into bets, and Validate runs them through
// the filter set given by SetFilterSet and writes the FltCheck page that the view displays.
class FltValidateFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.LotteryID = 1;
    ctx.CurLotteryInfo.BaseCodeCount = 4;
    ctx.CurLotteryInfo.BaseCodeMax = 9;
    // Issues 2024001..2024039 drawn, 2024040 the one being bet on.
    for (int k = 1; k <= 40; ++k) {
      char issue[8], result[5];
      std::snprintf(issue, sizeof issue, "2024%03d", k);
      // Each result is eleven times its number, so a bet tells its issue: 10 gives 0110 and 39
      // gives 0429. The modulo keeps the text within four digits, which with the terminator fill
      // the buffer.
      std::snprintf(result, sizeof result, "%04d", k * 11 % 10000);
      Draws.AddDraw(1, issue, k < 40 ? result : "");
    }
    ctx.CurIssue = "2024040";
    ctx.DefaultIssues = 30;
    Set.GetFilter(BatchDigitKind)->FilterStr = "D|1";
  }
  TMemDrawSource Draws;
  // Members are constructed in this order and destroyed in reverse, so Kind exists for the whole
  // life of Set.
  TDigitKindScope Kind;
  TFilterFactory Set;
};

TEST_F(FltValidateFormTest, DrawsOfTheDefaultRangeAndThePageRemovedOnClose) {
  TfrmFltValidate v(nullptr, QorCtx(), &Draws);
  EXPECT_EQ(v.windowTitle(), QString("过滤校验"));
  EXPECT_EQ(v.objectName(), QString("frmFltValidate"));
  ASSERT_EQ(v.pageValidate->count(), 4);
  EXPECT_EQ(v.pageValidate->tabText(3), QString(" 开奖校验 "));
  EXPECT_EQ(v.btnValidate4->text(), QString("开始校验"));
  EXPECT_EQ(v.btnValidate4->property("Tag").toInt(), 3);
  EXPECT_EQ(v.cbxIssueMax->currentText(), QString("2024039"));
  // Thirty issues counted back from 2024039, both ends included: 39 - 30 + 1 = 10.
  EXPECT_EQ(v.cbxIssueMin->currentText(), QString("2024010"));

  const std::vector<std::string> list = *v.GetBetList();
  ASSERT_EQ(list.size(), 30u);
  EXPECT_EQ(list.front(), "0110");
  EXPECT_EQ(list.back(), "0429");
  EXPECT_EQ(list[1], "0121");  // issue order

  v.SetFilterSet(&Set);
  v.show();
  v.pageValidate->setCurrentIndex(3);
  v.btnValidate4->click();
  // The page is stored as GBK and has to be read before close, which deletes it.
  const std::string page = gbk::toUtf8(ReadBytes(QorCtx().WorkFiles.FltCheck));
  // All lines are explained, so each draw gets its table, the oldest issue first.
  EXPECT_LT(page.find(">0110<"), page.find(">0429<"));
  EXPECT_NE(v.web1->toPlainText().indexOf("D|1"), -1);
  v.close();
  EXPECT_FALSE(fs::exists(QorCtx().WorkFiles.FltCheck));
}

TEST_F(FltValidateFormTest, WithoutAFilterSetOrDrawsTheReportFails) {
  TMemDrawSource none;
  TfrmFltValidate v(nullptr, QorCtx(), &none);
  EXPECT_EQ(v.cbxIssueMin->count(), 0);
  EXPECT_TRUE(v.GetBetList()->empty());
  v.show();
  // No SetFilterSet call came before this, so the run ends in the failure prompt; the index 3
  // matches the tab and the button's Tag.
  v.Validate(3);
  EXPECT_EQ(Prompt.LastText(), "对不起，过滤校验失败！\r\n过滤条件设置错误，过滤操作被取消！");
  v.close();
}

TEST_F(FltValidateFormTest, OpenKeepsOneView) {
  TfrmFltValidate* v = TfrmFltValidate::Open(&Draws);
  EXPECT_EQ(TfrmFltValidate::Find(), v);
  EXPECT_EQ(TfrmFltValidate::Open(&Draws), v);
  // Deleting the view also clears what Find answers, so a later Open can build a new one.
  delete v;
  EXPECT_EQ(TfrmFltValidate::Find(), nullptr);
}

// The current result of all 10^4 bets 0000..9999, each explained by two lines ("D|1", "D|9"):
// a report of about 8 MB.
class LongReportTest : public FltValidateFormTest {
 protected:
  void SetUp() override {
    FltValidateFormTest::SetUp();
    Set.GetFilter(BatchDigitKind)->FilterStr = "D|1\r\nD|9";
    TChipWriter w(QorCtx().WorkFiles.CurTZ, 4);
    char bet[8];
    for (int k = 0; k < 10000; ++k) {
      std::snprintf(bet, sizeof bet, "%04d", k);
      std::memcpy(w.NewRecord(), bet, 4);
    }
    w.Commit();
  }
  static QString Shown(const TfrmFltValidate& v) { return v.web1->toPlainText(); }
};

TEST_F(LongReportTest, IsShownAPartAtATimeSavedWholeAndReleasedOnClose) {
  TfrmFltValidate v(nullptr, QorCtx(), &Draws);
  v.SetFilterSet(&Set);
  v.show();
  v.Validate(1);
  const std::string page = ReadBytes(QorCtx().WorkFiles.FltCheck);
  const size_t parts = v.PartCount();
  ASSERT_GE(parts, 3u) << page.size();
  EXPECT_LE(parts, page.size() / ReportViewPartBytes + 1);
  EXPECT_TRUE(v.pnlPart->isVisible());
  EXPECT_EQ(v.lblPart->text(), QString("第 1/%1 页").arg(parts));
  EXPECT_FALSE(v.btnPriorPart->isEnabled());
  EXPECT_TRUE(v.btnNextPart->isEnabled());
  EXPECT_EQ(v.btnPriorPart->text(), QString("<<上页"));
  EXPECT_EQ(v.btnNextPart->text(), QString("下页>>"));
  EXPECT_TRUE(Shown(v).contains("被校验投注"));
  EXPECT_TRUE(Shown(v).contains("0000"));
  EXPECT_FALSE(Shown(v).contains("9999"));
  // The browser holds one part, not the page.
  EXPECT_LT(static_cast<size_t>(v.web1->document()->characterCount()), ReportViewPartBytes);

  for (size_t k = 1; k < parts; ++k) v.btnNextPart->click();
  EXPECT_EQ(v.CurrentPart(), parts - 1);
  EXPECT_EQ(v.lblPart->text(), QString("第 %1/%1 页").arg(parts));
  EXPECT_FALSE(v.btnNextPart->isEnabled());
  EXPECT_TRUE(Shown(v).contains("被校验投注")) << "a later part under the column titles";
  EXPECT_TRUE(Shown(v).contains("9999"));
  EXPECT_FALSE(Shown(v).contains("0000"));
  v.btnPriorPart->click();
  EXPECT_EQ(v.CurrentPart(), parts - 2);

  // "保存" copies the whole page.
  v.ChooseSaveFile = [this] { return HomeFile("saved.htm"); };
  v.btnSave->click();
  EXPECT_EQ(ReadBytes(HomeFile("saved.htm")), page);

  // Closed, the window stays and keeps nothing of the page.
  v.close();
  EXPECT_FALSE(v.isVisible());
  EXPECT_TRUE(v.web1->document()->isEmpty());
  EXPECT_EQ(v.PartCount(), 0u);
  EXPECT_FALSE(v.pnlPart->isVisibleTo(&v));
  EXPECT_FALSE(std::filesystem::exists(QorCtx().WorkFiles.FltCheck));
}

TEST_F(LongReportTest, PrintsWholeAndReadable) {
  TfrmFltValidate v(nullptr, QorCtx(), &Draws);
  v.SetFilterSet(&Set);
  v.show();
  v.Validate(1);
  ASSERT_GE(v.PartCount(), 3u);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(HomeFile("report.pdf")));
  qorui::UsePageLayout(printer);
  const qorui::TPagePrint printed = v.PrintPageTo(printer);
  ASSERT_TRUE(printed.Ok);
  const TPdfPages pdf = PdfWords(HomeFile("report.pdf"));
  EXPECT_EQ(pdf.Count, printed.Pages);
  for (const TPdfWord& w : pdf.Words) ASSERT_GE(w.Height(), 8.0) << w.Text;
  // The first table (bet 0000: neither line fails) and the last (9999: "D|9" fails) with their
  // verdicts: the lines beside the bet's cell in the columns 过滤条件 to 判定, each as its words
  // left to right.
  double from = 0, to = 0;
  for (const TPdfWord& w : pdf.Words) {
    if (w.Page == 1 && w.Text == "过滤条件") from = w.XMin - 1;
    if (w.Page == 1 && w.Text == "容错范围") to = w.XMin - 1;
  }
  ASSERT_LT(from, to);
  const auto tableOf = [&](const std::string& bet) {
    const TPdfWord* key = nullptr;
    for (const TPdfWord& w : pdf.Words)
      if (w.Text == bet && w.XMax < from) key = &w;
    std::map<long, std::vector<const TPdfWord*>> lines;
    if (!key) return std::vector<std::string>{};
    for (const TPdfWord& w : pdf.Words)
      if (w.Page == key->Page && w.XMin > from && w.XMax < to && std::abs(w.YMin - key->YMin) < 12)
        lines[std::lround(w.YMin)].push_back(&w);
    std::vector<std::string> out;
    for (auto& [y, words] : lines) {
      std::sort(words.begin(), words.end(), [](auto* a, auto* b) { return a->XMin < b->XMin; });
      std::string text;
      for (const TPdfWord* w : words) text += (text.empty() ? "" : " ") + w->Text;
      out.push_back(text);
    }
    return out;
  };
  EXPECT_EQ(tableOf("0000"), (std::vector<std::string>{"D|1 0 对", "D|9 0 对"}));
  EXPECT_EQ(tableOf("0001"), (std::vector<std::string>{"D|1 1 错", "D|9 0 对"}));
  EXPECT_EQ(tableOf("9999"), (std::vector<std::string>{"D|1 0 对", "D|9 1 错"}));
  EXPECT_EQ(pdf.Words.back().Page, pdf.Count);
}

}  // namespace
