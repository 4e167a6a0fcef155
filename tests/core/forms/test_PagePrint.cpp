// Pages printed to PDF as a browser prints them, read back with pdftotext: every table once and
// in order across the parts, rows never split over two pages, text at a readable size inside the
// margins, wide pages scaled to the paper, other pages through the text engine; cancel and the
// preview's first pages.
#include <gtest/gtest.h>

#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "PagePrint.h"
#include "pdf_words.h"
#include "qor_test.h"
#include "unt_Gbk.h"

namespace {

// A4's width in points and its margins of 10 mm.
constexpr double A4Width = 595.3, Margin = 28.35;

// The heights pdftotext gives a word of 12-pixel (9-point) text: the font's ascent and descent,
// 1.2 to 1.5 times the size in the CJK fonts.
constexpr double MinTextHeight = 9 * 1.2, MaxTextHeight = 9 * 1.5;

std::string Head(const std::string& visible = "") {
  return "<html><head><title>t</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
         "<style>body,td{font-size:12px;color:#666666;font-family:宋体}</style></head><body>\r\n" +
         visible;
}

// Table k of a report: the key cell 9kkkk over three rows, row r holding the line word 5kkkkr
// and the value word 6kkkkr (digits only: pdftotext keeps them one word each).
std::string ReportTable(int k, int width = 700) {
  char key[16];
  std::snprintf(key, sizeof key, "%04d", k);
  std::string t = "<table width=" + std::to_string(width) +
                  " border=1 cellspacing=0 cellpadding=0 align=center style=\"border-collapse:collapse\" "
                  "bordercolor=\"#669999\"><tr><td width=130 rowspan=3>9" +
                  key + "</td>";
  for (int r = 1; r <= 3; ++r) {
    if (r > 1) t += "<tr>";
    t += std::string("<td width=300>5") + key + std::to_string(r) + "</td><td width=270><font color=#FF0000>6" + key +
         std::to_string(r) + "</font></td></tr>";
  }
  return t + "</table>\r\n";
}

// A report of tables 1..n (ReportTable) under a head that may show something.
std::string ReportPage(int n, const std::string& head = Head()) {
  std::string page = head;
  for (int k = 1; k <= n; ++k) page += ReportTable(k);
  return page + "</body></html>";
}

class PagePrintTest : public QorTest {
 protected:
  std::string WritePage(const std::string& html) {
    const std::string path = HomeFile("page.htm");
    WriteBytes(path, gbk::fromUtf8(html));
    return path;
  }
  qorui::TPagePrint Print(const std::string& page, int maxPages = 0) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(Pdf()));
    qorui::UsePageLayout(printer);
    return qorui::PrintPage(printer, page, &Progress, {}, maxPages);
  }
  std::string Pdf() const { return HomeFile("page.pdf"); }

  // Every word inside the margins and of one height, in [low, high].
  static void ExpectInside(const TPdfPages& pdf, double low = MinTextHeight, double high = MaxTextHeight) {
    ASSERT_FALSE(pdf.Words.empty());
    EXPECT_NEAR(pdf.Width, A4Width, 1);
    const double height = pdf.Words.front().Height();
    EXPECT_GE(height, low);
    EXPECT_LE(height, high);
    for (const TPdfWord& w : pdf.Words) {
      EXPECT_NEAR(w.Height(), height, 0.05) << w.Text;
      EXPECT_GE(w.XMin, Margin - 1) << w.Text;
      EXPECT_LE(w.XMax, pdf.Width - Margin + 1) << w.Text;
      EXPECT_GE(w.YMin, Margin - 1) << w.Text;
      EXPECT_LE(w.YMax, pdf.Height - Margin + 1) << w.Text;
    }
  }
  // The words starting with prefix, in the order they stand on the pages (top to bottom, left to
  // right).
  static std::vector<const TPdfWord*> Starting(const TPdfPages& pdf, char prefix) {
    std::vector<const TPdfWord*> out;
    for (const TPdfWord& w : pdf.Words)
      if (!w.Text.empty() && w.Text[0] == prefix) out.push_back(&w);
    std::stable_sort(out.begin(), out.end(), [](const TPdfWord* a, const TPdfWord* b) {
      if (a->Page != b->Page) return a->Page < b->Page;
      if (std::abs(a->YMin - b->YMin) > 0.5) return a->YMin < b->YMin;
      return a->XMin < b->XMin;
    });
    return out;
  }
  // Tables 1..n each once and in order, each row's two words side by side on one page.
  static void ExpectWholeTablesInOrder(const TPdfPages& pdf, int n) {
    const std::vector<const TPdfWord*> keys = Starting(pdf, '9');
    ASSERT_EQ(static_cast<int>(keys.size()), n);
    char key[16];
    for (int k = 1; k <= n; ++k) {
      std::snprintf(key, sizeof key, "9%04d", k);
      EXPECT_EQ(keys[static_cast<size_t>(k - 1)]->Text, key);
    }
    std::map<std::string, const TPdfWord*> values;
    for (const TPdfWord* v : Starting(pdf, '6')) values[v->Text.substr(1)] = v;
    const std::vector<const TPdfWord*> lines = Starting(pdf, '5');
    ASSERT_EQ(static_cast<int>(lines.size()), 3 * n);
    for (const TPdfWord* line : lines) {
      const TPdfWord* value = values[line->Text.substr(1)];
      ASSERT_NE(value, nullptr) << line->Text;
      EXPECT_EQ(value->Page, line->Page) << line->Text;
      EXPECT_NEAR(value->YMin, line->YMin, 0.5) << line->Text;
    }
  }
};

TEST_F(PagePrintTest, AReportPrintsEveryTableOnceInOrderWithItsRowsWhole) {
  // About 430 KB: two parts of the print's layout, so tables go on across a part's end.
  const int n = 1200;
  const std::string page =
      ReportPage(n, Head() +
                        "<table width=700 border=1 align=center><tr bgcolor=\"#C0C0C0\" height=25>"
                        "<td width=130>被校验投注</td><td width=300>过滤条件</td><td>校验结果</td></tr></table>\r\n");
  ASSERT_GT(page.size(), qorui::PrintPartBytes);
  const qorui::TPagePrint printed = Print(WritePage(page));
  EXPECT_TRUE(printed.Ok);
  EXPECT_FALSE(printed.Cancelled);
  EXPECT_FALSE(printed.Truncated);
  const TPdfPages pdf = PdfWords(Pdf());
  EXPECT_EQ(pdf.Count, printed.Pages);
  EXPECT_GT(pdf.Count, 50);
  ExpectInside(pdf);
  ExpectWholeTablesInOrder(pdf, n);
  EXPECT_NE(PdfText(Pdf()).find("被校验投注"), std::string::npos);
  // Progress by part, closed at the end.
  EXPECT_EQ(Progress.Info, "正在打印，请稍等 ...");
  EXPECT_EQ(Progress.Max, 2);
  EXPECT_FALSE(Progress.Visible);
}

TEST_F(PagePrintTest, APageWiderThanThePaperIsScaledToItsWidth) {
  // 20 columns of 70 pixels: twice the paper's 718. Cell c of table k holds 7000 + 100 k + c.
  std::string page = Head();
  for (int k = 1; k <= 30; ++k) {
    page += "<table width=1400 border=1 cellpadding=0><tr>";
    for (int c = 1; c <= 20; ++c) page += "<td width=70>" + std::to_string(7000 + k * 100 + c) + "</td>";
    page += "</tr></table>\r\n";
  }
  page += "</body></html>";
  ASSERT_TRUE(Print(WritePage(ReportPage(1))).Ok);
  const double height = PdfWords(Pdf()).Words.front().Height();
  ASSERT_TRUE(Print(WritePage(page)).Ok);
  const TPdfPages pdf = PdfWords(Pdf());
  const double scale = (A4Width - 2 * Margin) / (1400 * 72.0 / 96.0);
  ExpectInside(pdf, height * scale - 0.1, height * scale + 0.1);
  EXPECT_EQ(pdf.Words.size(), 600u);
  EXPECT_EQ(pdf.Words.back().Text, "10020");
}

TEST_F(PagePrintTest, OtherPagesGoThroughTheTextEngine) {
  // A statistics page: one table over many lines under a caption.
  std::string stat = Head("<h3 align=\"center\">号码个数统计</h3>\r\n") +
                     "<table class=\"stat\" align=\"center\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
  for (int r = 1; r <= 150; ++r) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d", r);
    stat += std::string("<tr><td>5") + key + "1</td><td>6" + key + "1</td></tr>\r\n";
  }
  stat += "</table>\r\n<p align=\"center\">Qor 历史数据分析</p>\r\n</body></html>";
  ASSERT_TRUE(Print(WritePage(stat)).Ok);
  TPdfPages pdf = PdfWords(Pdf());
  EXPECT_GT(pdf.Count, 1);
  for (const TPdfWord& w : pdf.Words) EXPECT_GE(w.Height(), 8.0) << w.Text;
  const std::vector<const TPdfWord*> lines = Starting(pdf, '5');
  ASSERT_EQ(lines.size(), 150u);
  EXPECT_EQ(lines.front()->Text, "500011");
  EXPECT_EQ(lines.back()->Text, "501501");

  // One-line tables under a caption the head shows: printed by parts through the text engine,
  // each part going on where the one before ended.
  const int n = 1000;
  const std::string report = ReportPage(n, Head("<h3>报告</h3>\r\n"));
  ASSERT_GT(report.size(), qorui::PrintPartBytes);
  const qorui::TPagePrint printed = Print(WritePage(report));
  ASSERT_TRUE(printed.Ok);
  EXPECT_EQ(Progress.Max, 2);
  pdf = PdfWords(Pdf());
  EXPECT_EQ(pdf.Count, printed.Pages);
  ExpectWholeTablesInOrder(pdf, n);
  const std::string text = PdfText(Pdf());
  EXPECT_EQ(text.find("报告"), text.rfind("报告"));
  // Parts go on on the page the one before ended: no page holds fewer tables than most.
  std::map<int, int> perPage;
  for (const TPdfWord* k : Starting(pdf, '9')) ++perPage[k->Page];
  for (const auto& [p, count] : perPage)
    if (p > 1 && p < pdf.Count) {
      EXPECT_GE(count, 5) << "page " << p;
    }
}

TEST_F(PagePrintTest, ACancelStopsAndThrowsTheJobAway) {
  Progress.CancelAfter = 1;  // at the second part
  const qorui::TPagePrint printed = Print(WritePage(ReportPage(1500)));
  EXPECT_TRUE(printed.Cancelled);
  EXPECT_FALSE(printed.Ok);
  EXPECT_FALSE(Progress.Visible);
  EXPECT_EQ(PdfWords(Pdf()).Count, 0) << "no PDF of a part of the report is left";
}

TEST_F(PagePrintTest, APreviewDrawsTheFirstPagesOnly) {
  const std::string path = WritePage(ReportPage(300));
  qorui::TPagePrint printed = Print(path, 3);
  EXPECT_TRUE(printed.Ok);
  EXPECT_TRUE(printed.Truncated);
  EXPECT_EQ(printed.Pages, 3);
  EXPECT_EQ(PdfWords(Pdf()).Count, 3);
  printed = Print(path, 1000);
  EXPECT_TRUE(printed.Ok);
  EXPECT_FALSE(printed.Truncated);
  EXPECT_EQ(PdfWords(Pdf()).Count, printed.Pages);
}

TEST_F(PagePrintTest, AMissingPageOrARefusingPrinterFails) {
  EXPECT_FALSE(Print(HomeFile("none.htm")).Ok);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(HomeFile("no/such/folder/x.pdf")));
  EXPECT_FALSE(qorui::PrintPage(printer, WritePage(ReportPage(1)), &Progress).Ok);
}

}  // namespace
