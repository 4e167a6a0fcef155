// The statistics base window through a small window derived from it, on a test database.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QImage>
#include <QPrinter>
#include <QTextDocument>
#include <cstring>
#include <filesystem>

#include "PagePrint.h"
#include "StatForm.h"
#include "stat_test_util.h"
#include "unt_Gbk.h"

namespace {

// What the draw-statistics view does: the parent's page first, then its own label.
class TfrmTestStat : public TfrmStat {
 public:
  using TfrmStat::TfrmStat;
  void BuildPage(int32_t code) override {
    TfrmStat::BuildPage(code);
    // Reached only when the parent's build returns, so a build that throws is not counted. The
    // tests use the counter to tell a refresh from a command that did nothing.
    ++Built;
    Info = "code " + std::to_string(StatCode);
  }
  int Built = 0;
  std::string Info;
};

class StatForm : public StatDbTest {
 protected:
  void SetUp() override {
    StatDbTest::SetUp();
    // 2009001 .. 2009006 drawn, 2009007 the current issue, not drawn yet.
    AddIssues(1, 2009001, {"1234567", "1357913", "2468024", "9999999", "1230000", "5555555", ""});
    // These settings have to stand before a window is created, because creation already chooses
    // the issue range from CurIssue and DefaultIssues.
    QorCtx().CurIssue = "2009007";
    QorCtx().DefaultIssues = 5;
    QorCtx().ColorChart = true;
    QorCtx().ShowChartBackImage = true;
  }
  // Keeps only the y values, in the order of the series, which is oldest issue first for a trend.
  static std::vector<qreal> Points(QLineSeries* s) {
    std::vector<qreal> v;
    for (const QPointF& p : s->points()) v.push_back(p.y());
    return v;
  }
  // Bar heights per category, summed over the bar sets.
  static std::vector<qreal> Bars(QStackedBarSeries* s) {
    std::vector<qreal> v;
    for (QBarSet* set : s->barSets()) {
      // Grows to the longest set seen so far. The new entries start at 0, which the summing below
      // relies on.
      if (v.size() < static_cast<size_t>(set->count())) v.resize(static_cast<size_t>(set->count()));
      for (int i = 0; i < set->count(); ++i) v[static_cast<size_t>(i)] += set->at(i);
    }
    return v;
  }
  // The text the window shows, with the tags gone and in UTF-8. The file behind PageFile() is GBK
  // and has to be converted before UTF-8 text is searched in it.
  std::string PageText(const TfrmStat& f) const { return f.webStat->toPlainText().toStdString(); }
};

TEST_F(StatForm, CreationFillsTheRangeAndTheFields) {
  TfrmTestStat f;
  EXPECT_EQ(f.Label9->text(), QString("历史数据分析"));
  EXPECT_EQ(f.Label1->text(), QString("统计范围：           －"));
  EXPECT_EQ(f.btnQuery->text(), QString("刷 新"));
  EXPECT_TRUE(f.btnQuery->isDefault());
  // isHidden() rather than !isVisible(): the window has not been shown, so isVisible() would be
  // false for its other controls too.
  EXPECT_TRUE(f.RzBitBtn1->isHidden());
  EXPECT_TRUE(f.btnSave->isHidden());
  EXPECT_TRUE(f.cbxBlankRow->isHidden());
  EXPECT_EQ(f.cbxBlankRow->count(), 21);
  EXPECT_EQ(f.cbxBlankRow->currentText(), QString("3"));
  EXPECT_FALSE(f.ChartShown());
  EXPECT_EQ(f.Chart1->title(), QString("分析图"));
  EXPECT_FALSE(f.Chart1->legend()->isVisible());
  EXPECT_TRUE(f.btnChartZST->isChecked());
  EXPECT_TRUE(f.btnChartAxis->isChecked());
  EXPECT_EQ(f.btnChartZFT->toolTip(), QString("直方图"));
  EXPECT_EQ(f.btnPrint->toolTip(), QString("打印统计图表"));
  EXPECT_EQ(f.RzToolButton1->toolTip(), QString("保存统计图表"));
  EXPECT_EQ(f.actZoom->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_EQ(f.actUnZoom->shortcut(), QKeySequence(Qt::Key_F11));
  EXPECT_EQ(f.actPri->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_EQ(f.actNext->shortcut(), QKeySequence(Qt::Key_F10));

  EXPECT_EQ(f.StatCaption, "常规统计");
  EXPECT_EQ(f.StatCode, 0);
  EXPECT_EQ(f.StatMask, "YYYYYYY");
  EXPECT_EQ(f.StatCond, "");
  EXPECT_EQ(f.ShowMode, 0);
  EXPECT_EQ(f.ValueIntf, nullptr);
  EXPECT_EQ(f.MatchIntf, nullptr);
  EXPECT_EQ(f.TemplateFile, TShareFunc::GetAppFile("Soft/StatMod.htm"));

  // The list runs newest first. The current issue is at index 0, so the range starts at index 1
  // (2009006) and five issues end at index 5 (2009002). Index 6, 2009001, stays outside.
  ASSERT_EQ(f.cbxIssueMax->count(), 7);
  EXPECT_EQ(f.cbxIssueMax->itemText(0), QString("2009007"));
  EXPECT_EQ(f.IssueMax(), "2009006");  // the issue after the current one in the list
  EXPECT_EQ(f.IssueMin(), "2009002");  // five issues

  ASSERT_EQ(f.actStat.size(), 46u);
  // StatAction() is asked by statistic code, not by position: 11047 is valid although the list
  // holds 46 actions.
  ASSERT_NE(f.StatAction(13), nullptr);
  EXPECT_EQ(f.StatAction(13)->objectName(), QString("actCodeMiss3"));
  EXPECT_EQ(f.StatAction(13)->text(), QString("第三位号码遗漏值表"));
  EXPECT_EQ(f.StatAction(11047)->objectName(), QString("actZstCodePrime7"));
  EXPECT_EQ(f.StatAction(10004)->text(), QString("大号个数走势图"));
}

TEST_F(StatForm, AnActionBuildsItsPageFromTheTemplate) {
  TfrmTestStat f;
  f.actStatExecute(f.StatAction(1));
  EXPECT_EQ(f.StatCode, 1);
  EXPECT_EQ(f.StatCaption, "号码个数统计");
  EXPECT_EQ(f.StatCond, "号码个数统计");
  EXPECT_EQ(f.Built, 1);
  EXPECT_EQ(f.Info, "code 1");
  EXPECT_FALSE(f.ChartShown());

  const std::string onDisk = ReadBytes(f.PageFile());
  EXPECT_EQ(f.PageFile(), QorCtx().WorkDir + "Soft/~temp.htm");
  // The page is written in GBK, so the expected heading is converted before the search; plain
  // ASCII parts can be compared directly.
  EXPECT_NE(onDisk.find(gbk::fromUtf8("<h3 align=\"center\">号码个数统计</h3>")), std::string::npos);
  EXPECT_NE(onDisk.find("charset=gb2312"), std::string::npos);
  EXPECT_EQ(onDisk.find("#content#"), std::string::npos);
  const std::string text = PageText(f);
  EXPECT_NE(text.find("号码个数统计"), std::string::npos);
  EXPECT_NE(text.find("2009002"), std::string::npos);
  EXPECT_NE(text.find("2009006"), std::string::npos);
  // The issue just before the default range must not slip into the page.
  EXPECT_EQ(text.find("2009001"), std::string::npos);
  EXPECT_NE(text.find("平均值"), std::string::npos);

  // The condition text is only filled while empty; a second page rewrites the same file.
  Dm.UpdateLotteryStat(1, false);
  f.actStatExecute(f.StatAction(10));
  EXPECT_EQ(f.StatCond, "号码个数统计");
  EXPECT_NE(PageText(f).find("数字遗漏值表"), std::string::npos);
  EXPECT_NE(PageText(f).find("●"), std::string::npos);
}

TEST_F(StatForm, ConditionChartTrendHistogramAndTable) {
  TfrmTestStat f;
  f.actStatExecute(f.StatAction(10001));  // odd digits
  ASSERT_TRUE(f.ChartShown());
  EXPECT_EQ(f.Chart1->title(), QString("奇号个数走势图\n "));
  // Odd digits per draw from 2009002 on: 1357913 has 7, 2468024 none, 9999999 has 7, 1230000 has 2
  // (the 1 and the 3), 5555555 has 7. They add up to 23, hence the average 23 / 5 below.
  EXPECT_EQ(Points(f.LineSeries(1)), (std::vector<qreal>{7, 0, 7, 2, 7}));
  EXPECT_EQ(f.LineSeries(1)->objectName(), QString("Series1"));
  EXPECT_TRUE(f.LineSeries(1)->pointLabelsVisible());
  EXPECT_EQ(f.LineSeries(2)->pen().style(), Qt::DotLine);
  EXPECT_EQ(f.MinValue, 0);
  EXPECT_EQ(f.MaxValue, 7);
  EXPECT_DOUBLE_EQ(f.AvgValue, 23.0 / 5);
  ASSERT_EQ(f.StatRecs.size(), 5u);
  // The key is the issue without its first two characters: 2009002 becomes 09002. The labels of
  // the chart's axis have the same form.
  EXPECT_EQ(f.StatRecs[0].Key, "09002");

  f.btnChartZFT->click();
  EXPECT_EQ(f.ShowMode, 1);
  EXPECT_TRUE(f.ChartShown());
  // The trend's points have to be cleared, or they would stay on the chart under the bars.
  EXPECT_TRUE(f.LineSeries(1)->points().isEmpty());
  EXPECT_EQ(f.Series9->barSets().size(), 3);                  // coloured: one set per bar
  // One bar for each value that occurs, with no gaps for the missing ones: 0 and 2 came once, 7
  // three times.
  EXPECT_EQ(Bars(f.Series9), (std::vector<qreal>{1, 1, 3}));  // "0", "2", "7"
  EXPECT_NE(f.Series9->barSets()[0]->color(), f.Series9->barSets()[1]->color());

  f.btnHtmlTable->click();
  EXPECT_EQ(f.ShowMode, 2);
  EXPECT_FALSE(f.ChartShown());
  EXPECT_NE(PageText(f).find("2009006"), std::string::npos);
  // The table rounds to two decimals, so the average 4.6 reads 4.60.
  EXPECT_NE(gbk::toUtf8(ReadBytes(f.PageFile())).find("最小值：0  最大值：7  平均值：4.60"), std::string::npos);
  // One build for the action and one for each of the two changes of view.
  EXPECT_EQ(f.Built, 3);
}

TEST_F(StatForm, PlainHistogramWithoutColours) {
  QorCtx().ColorChart = false;
  TfrmTestStat f;
  f.show();
  // Set before the action runs, so the first page built is already a histogram, with no click on
  // its button.
  f.ShowMode = 1;
  f.actStatExecute(10021, "号码和值");
  // With ColorChart off all bars share one set, whereas the coloured histogram has a set for each
  // bar.
  ASSERT_EQ(f.Series9->barSets().size(), 1);
  EXPECT_EQ(Bars(f.Series9), (std::vector<qreal>{1, 1, 1, 1, 1}));  // 26, 29, 35, 6, 63 in text order
}

TEST_F(StatForm, RangeCommandsMoveTheEndsAndRefresh) {
  TfrmTestStat f;
  f.actStatExecute(f.StatAction(10001));
  const int built = f.Built;
  // Zoom moves both ends inwards by one issue: 2009002-2009006 becomes 2009003-2009005.
  f.actZoom->trigger();
  EXPECT_EQ(f.IssueMin(), "2009003");
  EXPECT_EQ(f.IssueMax(), "2009005");
  EXPECT_EQ(Points(f.LineSeries(1)), (std::vector<qreal>{0, 7, 2}));
  // Next moves the whole range one issue towards the older end of the list, and Pri one towards
  // the newer end. The length stays the same.
  f.actNext->trigger();
  EXPECT_EQ(f.IssueMin(), "2009002");
  EXPECT_EQ(f.IssueMax(), "2009004");
  f.actPri->trigger();
  f.actPri->trigger();
  EXPECT_EQ(f.IssueMin(), "2009004");
  EXPECT_EQ(f.IssueMax(), "2009006");
  f.actUnZoom->trigger();
  EXPECT_EQ(f.IssueMin(), "2009003");
  // The upper end may reach the current issue although it has no result yet.
  EXPECT_EQ(f.IssueMax(), "2009007");
  // Five commands so far (zoom, next, pri twice, unzoom), each with exactly one refresh.
  EXPECT_EQ(f.Built, built + 5);
  f.actZoom->trigger();
  f.actZoom->trigger();
  // Two zooms shrink 2009003-2009007 to its middle issue, so both ends meet on 2009005.
  EXPECT_EQ(f.IssueMin(), "2009005");
  EXPECT_EQ(f.IssueMax(), "2009005");
  f.actZoom->trigger();  // nothing left to narrow: no refresh
  EXPECT_EQ(f.IssueMin(), "2009005");
  EXPECT_EQ(f.Built, built + 7);
}

TEST_F(StatForm, DatabaseErrorsAreShownNotThrown) {
  TfrmTestStat f;
  f.actStatExecute(f.StatAction(1));
  // With the database closed, each later read fails. The click, the action and the call by code
  // must each turn that into one warning, since an exception must not leave a Qt slot.
  Dm.Close();
  EXPECT_NO_THROW(f.btnQuery->click());
  EXPECT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_NO_THROW(f.actStatExecute(f.StatAction(10002)));
  EXPECT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_NO_THROW(f.actStatExecute(5, "中奖号码分布图"));
  ASSERT_EQ(Prompt.Shown.size(), 3u) << ::testing::PrintToString(Prompt.Texts());
  for (const auto& e : Prompt.Shown) {
    EXPECT_EQ(e.Kind, "warning");
    // rfind from position 0 tests for a prefix only; what follows it is the text of the error and
    // is left open here.
    EXPECT_EQ(e.Text.rfind("读取历史数据失败：", 0), 0u) << e.Text;
  }
  // Comes after the check of the warnings, so this call only has to return without throwing.
  EXPECT_NO_THROW(f.FillIssueRange());
}

class TEvenFirst : public IHtml {
 public:
  // Fills the explanation for every bet, matching or not; only the return value says whether it
  // matches. An empty bet would count as a match, as '\0' - '0' is -48 and even.
  bool ItemExplain(const std::string& bet, std::string& text) override {
    text = "首位" + bet.substr(0, 1);
    return (bet[0] - '0') % 2 == 0;
  }
};

class TFirstDigit : public IHelp {
 public:
  // Needs a bet that starts with a digit: "2468024" gives 2, while an empty one would give -48.
  int32_t ItemValue(const std::string& bet) override { return bet[0] - '0'; }
};

TEST_F(StatForm, IssueLabelsOfTheTrendStayReadable) {
  std::vector<std::string> results;
  // The product is taken before the remainder and reaches 119 * 7919 = 942361 at most, so all
  // results are distinct, have seven digits and start with 1.
  for (int i = 0; i < 120; ++i) results.push_back(std::to_string(1000000 + i * 7919 % 9000000));
  AddIssues(1, 2010001, results);
  // One past the last issue added, 2010120, and so not in the list. The newest entry then becomes
  // the upper end of the range.
  QorCtx().CurIssue = "2010121";
  QorCtx().DefaultIssues = 30;
  TfrmTestStat f;
  f.actStatExecute(f.StatAction(10001));
  const auto shown = [&f] {
    QStringList visible;
    for (const QString& c : f.AxisX()->categories())
      if (!c.trimmed().remove(QChar(0x200B)).isEmpty()) visible << c;
    return visible;
  };
  EXPECT_FALSE(f.AxisX()->truncateLabels());
  // QBarCategoryAxis ignores a category it already has. Equal counts therefore show that each
  // point keeps a category of its own, even one with a blank label.
  ASSERT_EQ(f.AxisX()->count(), f.LineSeries(1)->count());
  EXPECT_EQ(shown().size(), f.AxisX()->count());  // the default range names every issue
  EXPECT_EQ(shown().back(), QString("10120"));

  // The last entry is the oldest issue, so the range now covers the draws of both years.
  f.cbxIssueMin->setCurrentIndex(f.cbxIssueMin->count() - 1);
  f.btnQueryClick();
  const int n = f.AxisX()->count();
  ASSERT_GT(n, 100);
  ASSERT_EQ(n, f.LineSeries(1)->count());
  const QStringList visible = shown();
  // Too many issues to name them all: between 30 and 40 labels remain, and the newest issue must
  // be one of them.
  EXPECT_LE(visible.size(), 40);
  EXPECT_GE(visible.size(), 30);
  EXPECT_EQ(visible.back(), QString("10120"));
  EXPECT_EQ(f.AxisX()->categories().back(), QString("10120"));
}

TEST_F(StatForm, InterfacesOfADialogGiveTheMatchTableAndTheValueChart) {
  TfrmTestStat f;
  TEvenFirst match;
  // The window gets the address of a local object, which therefore has to stay alive for each page
  // built with it.
  f.MatchIntf = &match;
  // Set before the action, because an empty condition would be filled with the action's caption.
  f.StatCond = "首位偶数";
  f.actStatExecute(30, "历史数据分析");
  ASSERT_EQ(f.StatRecs.size(), 5u);
  EXPECT_FALSE(f.ChartShown());
  std::string text = PageText(f);
  EXPECT_NE(text.find("首位偶数"), std::string::npos);
  // The draws of the range begin with 1, 2, 9, 1 and 5. Only the 2 is even, so 1 of 5 matches,
  // which is 20.00%.
  EXPECT_NE(text.find("共计:5个开奖结果, 其中有:1 个匹配, 匹配比率为:20.00%"), std::string::npos);

  TFirstDigit value;
  f.ValueIntf = &value;
  // MatchIntf is still set here; the code decides which interface is asked. Code 30 gives the
  // match table and 30000 the value chart.
  f.actStatExecute(30000, "历史数据分析");
  ASSERT_TRUE(f.ChartShown());
  EXPECT_EQ(Points(f.LineSeries(1)), (std::vector<qreal>{1, 2, 9, 1, 5}));
  EXPECT_EQ(Points(f.LineSeries(2)), (std::vector<qreal>{1, 2, 9, 1, 5}));
}

TEST_F(StatForm, CommonFilterChartsIgnoreTheMask) {
  TfrmTestStat f;
  f.StatMask = "YYnnnnn";
  f.actStatExecute(10001, "奇号个数");
  // Only the first two positions count under this mask: 13, 24, 99, 12 and 55 hold 2, 0, 2, 1 and
  // 2 odd digits.
  EXPECT_EQ(Points(f.LineSeries(1)), (std::vector<qreal>{2, 0, 2, 1, 2}));
  // Same code and same mask as before: the 常用过滤 caption alone makes all seven positions count
  // again.
  f.actStatExecute(10001, "常用过滤-奇号个数");
  EXPECT_EQ(Points(f.LineSeries(1)), (std::vector<qreal>{7, 0, 7, 2, 7}));
}

TEST_F(StatForm, DistributionPagesShowPicturesFromTheProgramFolder) {
  TfrmTestStat f;
  f.actStatExecute(6, "中奖号码分布图2");
  const std::string onDisk = gbk::toUtf8(ReadBytes(f.PageFile()));
  EXPECT_NE(onDisk.find("第 7 位"), std::string::npos);
  EXPECT_NE(onDisk.find("Stat_Pic/Red/9.JPG"), std::string::npos);
  EXPECT_EQ(onDisk.find("Stat_Pic/Green/"), std::string::npos);  // no digit came three times running
  // The test does not fill the statistics table itself, so the rows have to be there by the time
  // the page is built.
  EXPECT_GT(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1", 0), 0);
  // The page names its pictures relative to itself; the document finds them in the program folder.
  QTextDocument* doc = f.webStat->document();
  const QVariant picture = doc->resource(QTextDocument::ImageResource, QUrl("Stat_Pic/Red/9.JPG"));
  // The document may hand the picture over as raw bytes or as a decoded image. Either will do;
  // only when both are empty was it not found, as the next case expects.
  EXPECT_FALSE(picture.toByteArray().isEmpty() && qvariant_cast<QImage>(picture).isNull());
  const QVariant missing = doc->resource(QTextDocument::ImageResource, QUrl("Stat_Pic/Red/x.JPG"));
  EXPECT_TRUE(missing.toByteArray().isEmpty() && qvariant_cast<QImage>(missing).isNull());
}

TEST_F(StatForm, MorePositionsThanSevenGetTheirOwnSeries) {
  AddLotteryType(3, 9);
  AddIssues(3, 2009001, {"123456789", "987654321"});
  QorCtx().CurLotteryInfo = Dm.GetLotteryInfo(3);
  // An empty current issue is not in the list, so the range ends at the newest entry. It holds two
  // draws although five are asked for.
  QorCtx().CurIssue = "";
  TfrmTestStat f;
  EXPECT_EQ(f.IssueMax(), "2009002");
  f.actStatExecute(11010, "号码走势图");
  ASSERT_NE(f.LineSeries(9), nullptr);
  // Series9 is the bar series of the histogram, so the ninth line goes by a different name.
  EXPECT_EQ(f.LineSeries(9)->objectName(), QString("SeriesLine9"));
  // The last digit of 123456789 is 9 and that of 987654321 is 1; the eighth position gives 8 and
  // 2.
  EXPECT_EQ(Points(f.LineSeries(9)), (std::vector<qreal>{9, 1}));
  EXPECT_EQ(Points(f.LineSeries(8)), (std::vector<qreal>{8, 2}));
  EXPECT_TRUE(f.Series9->barSets().isEmpty());
}

TEST_F(StatForm, PrintsChartAndPageAndReportsAFailure) {
  TfrmTestStat f;
  f.resize(800, 500);
  f.show();
  f.actStatExecute(f.StatAction(2));
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(QString::fromStdString(HomeFile("page.pdf")));
  EXPECT_TRUE(f.PrintTo(pdf));
  EXPECT_GT(ReadBytes(HomeFile("page.pdf")).size(), 500u);

  f.actStatExecute(f.StatAction(10003));
  QPrinter chart(QPrinter::HighResolution);
  chart.setOutputFormat(QPrinter::PdfFormat);
  chart.setOutputFileName(QString::fromStdString(HomeFile("chart.pdf")));
  // On success PrintRequested() says nothing; the empty Prompt list is the sign that it worked.
  f.PrintRequested(&chart, false);
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_GT(ReadBytes(HomeFile("chart.pdf")).size(), 500u);

  QPrinter broken(QPrinter::HighResolution);
  broken.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the printer cannot open its output and each print fails.
  broken.setOutputFileName(QString::fromStdString(HomeFile("no/such/folder/x.pdf")));
  f.PrintRequested(&broken, false);
  // The second argument picks the message: false gives the info text about the printer setup, true
  // a warning. The failure is reported in both cases and not thrown.
  f.PrintRequested(&broken, true);
  ASSERT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "info");
  EXPECT_EQ(Prompt.Shown[0].Text, "对不起，打印失败！\r\n可能您没有正确安装打印机！");
  EXPECT_EQ(Prompt.Shown[1].Kind, "warning");
}

TEST_F(StatForm, SavesTheChartAsAPictureAndThePageAsAFile) {
  TfrmTestStat f;
  f.resize(800, 500);
  f.show();
  f.actStatExecute(f.StatAction(10005));
  // The file name's extension decides the picture format, which the signatures below confirm.
  for (const char* name : {"chart.bmp", "chart.png"}) {
    ASSERT_TRUE(f.SaveChartImage(HomeFile(name))) << name;
    const QImage img(QString::fromStdString(HomeFile(name)));
    EXPECT_FALSE(img.isNull()) << name;
    EXPECT_GT(img.width(), 100) << name;
  }
  // A PNG file starts with the byte 0x89, so its letters are read from position 1.
  EXPECT_EQ(ReadBytes(HomeFile("chart.png")).substr(1, 3), "PNG");
  EXPECT_EQ(ReadBytes(HomeFile("chart.bmp")).substr(0, 2), "BM");

  f.actStatExecute(f.StatAction(3));
  ASSERT_TRUE(f.SavePageAs(HomeFile("page.htm")));
  EXPECT_EQ(ReadBytes(HomeFile("page.htm")), ReadBytes(f.PageFile()));
  // A target that cannot be written is reported by the return value, not by an exception.
  EXPECT_FALSE(f.SavePageAs(HomeFile("no/such/folder/page.htm")));
}

TEST_F(StatForm, PrintsAndSavesItsOwnPageReadably) {
  // Two windows share the work page; each prints and saves what it shows.
  TfrmTestStat a, b;
  a.show();
  b.show();
  a.actStatExecute(a.StatAction(2));
  // This overwrites the work page that the first window has just written. From here on the first
  // window can no longer take its content from that file.
  b.actStatExecute(b.StatAction(3));
  const QString seq = a.StatAction(2)->text(), sum = b.StatAction(3)->text();
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(QString::fromStdString(HomeFile("a.pdf")));
  qorui::UsePageLayout(pdf);
  ASSERT_TRUE(a.PrintTo(pdf));
  const std::string text = CommandOutput("pdftotext -layout '" + HomeFile("a.pdf") + "' -");
  EXPECT_NE(text.find(seq.toStdString()), std::string::npos) << text;
  EXPECT_EQ(text.find(sum.toStdString()), std::string::npos) << text;
  // The page's 12-pixel text at 9 points: pdftotext's word boxes are taller than 8 points.
  const std::string boxes = CommandOutput("pdftotext -bbox '" + HomeFile("a.pdf") + "' -");
  size_t words = 0;
  for (size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1), ++words) {
    const auto value = [&](const char* key) {
      // The key ends with the opening quote and stod stops at the closing one, so yMin="72.5"
      // reads as 72.5. The search starts at the current word and so finds that word's own
      // attributes.
      return std::stod(boxes.substr(boxes.find(key, at) + std::strlen(key)));
    };
    EXPECT_GE(value("yMax=\"") - value("yMin=\""), 8.0);
  }
  // Without this, a PDF with no words would pass, since the loop would check nothing.
  EXPECT_GT(words, 10u);
  ASSERT_TRUE(a.SavePageAs(HomeFile("a.htm")));
  const std::string saved = gbk::toUtf8(ReadBytes(HomeFile("a.htm")));
  EXPECT_NE(saved.find(seq.toStdString()), std::string::npos);
  EXPECT_EQ(saved.find(sum.toStdString()), std::string::npos);
  // No copy of the page is left beside the work page.
  size_t beside = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(a.PageFile()).parent_path()))
    beside += e.path().filename() != "~temp.htm";
  EXPECT_EQ(beside, 0u);
}

TEST_F(StatForm, BackPictureFollowsTheSettingAndTheClearButton) {
  {
    // The block destroys the first window before the setting changes; the second is created with
    // the picture switched off.
    TfrmTestStat f;
    f.show();
    EXPECT_FALSE(f.ChartView->BackImage.isNull());
    f.btnClearBgImg->click();
    EXPECT_TRUE(f.ChartView->BackImage.isNull());
  }
  QorCtx().ShowChartBackImage = false;
  TfrmTestStat g;
  g.show();
  EXPECT_TRUE(g.ChartView->BackImage.isNull());
  g.btnChart3D->click();
  EXPECT_TRUE(g.Chart1->isDropShadowEnabled());
  // The axis button starts out checked, so one click turns the axes off. The choice has to last
  // into the chart built afterwards, where the grid lines are then missing.
  g.btnChartAxis->click();
  g.actStatExecute(g.StatAction(10001));
  EXPECT_FALSE(g.Chart1->axes(Qt::Vertical).front()->isGridLineVisible());
}

}  // namespace
