// TfrmStat "历史数据分析": the base window of the statistics views. It shows a statistic of the
// draws of an issue range either as an HTML page from the template Soft/StatMod.htm or as a chart,
// and prints and saves either. The bet assistant, the filter and tolerance assistants and the
// draw-statistics view derive from it and choose statistics by code.
#pragma once
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPixmap>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTextBrowser>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FileBaseForm.h"
#include "PagePrint.h"
#include "unt_IHelp.h"
#include "unt_IssueRange.h"
#include "unt_StatCond.h"
#include "unt_StatPage.h"

class QPrinter;
class QBarCategoryAxis;
class QValueAxis;
class TdmLottery;

// The page view: pages are GBK on disk; the pictures they name relative to the page may also
// come from the program folder's Soft/.
class TStatBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override;
};

// The chart view with the chart's back picture centred behind it.
class TStatChartView : public QChartView {
  Q_OBJECT
 public:
  using QChartView::QChartView;
  QPixmap BackImage;

 protected:
  void drawBackground(QPainter* painter, const QRectF& rect) override;
};

class TfrmStat : public TfrmFileBase {
  Q_OBJECT
 public:
  explicit TfrmStat(QWidget* parent = nullptr);

  // Builds the statistic of the code: a page below 10000, the condition chart of code - 10000 from
  // there. Subclasses override it and call it.
  virtual void BuildPage(int32_t code);
  // The condition chart of a condition code over the issue range; sets StatRecs, MinValue, MaxValue
  // and AvgValue.
  void ShowCondChart(int32_t code, const std::string& mask, const std::string& cond);
  // Shows the rows through the template (every placeholder); empty content: the value table of
  // StatRecs.
  void ShowValueTable(const std::string& content);
  // Both issue pickers from the current lottery's issue list.
  void FillIssueRange();
  void ClearChart();

  // Chooses the statistic of an action (its Tag and caption), or of a subclass's own item.
  void actStatExecute(QAction* sender);
  void actStatExecute(int32_t tag, const std::string& caption);
  // "刷 新": re-reads the template and rebuilds the current statistic.
  virtual void btnQueryClick();
  void btnChartZSTClick(int mode);
  void btnChart3DClick();
  void btnChartAxisClick();
  void btnClearBgImgClick();
  void btnPrintClick();
  void RzBitBtn1Click();
  void btnSaveClick();
  void actZoomExecute();
  void actUnZoomExecute();
  void actPriExecute();
  void actNextExecute();

  // Prints the visible chart or the page (at most maxPages pages of it, 0: all; truncated tells
  // whether more would have followed); false when the printer refused.
  bool PrintTo(QPrinter& printer, int maxPages = 0, bool* truncated = nullptr);
  // The print handler of a printer: prints, and reports a failure as information or warning.
  qorui::TPagePrint PrintRequested(QPrinter* printer, bool asWarning, int maxPages = 0);
  // Saves the chart as a picture (format by the name's extension) or the page as a file.
  bool SaveChartImage(const std::string& fileName);
  bool SavePageAs(const std::string& fileName);

  // The chosen issue range: lower (older) and upper (newer) end.
  std::string IssueMin() const;
  std::string IssueMax() const;
  // The work page every statistic writes: WorkDir + "Soft/~temp.htm".
  std::string PageFile() const;
  bool ChartShown() const;
  // The line series k (1-based; 1..8 always, more for lotteries with more positions).
  QLineSeries* LineSeries(int k) const;
  QAction* StatAction(int32_t tag) const;
  QBarCategoryAxis* AxisX() const { return FAxisX; }

  IHelp* ValueIntf = nullptr;
  IHtml* MatchIntf = nullptr;
  std::string StatCaption = "常规统计";
  int32_t StatCode = 0;
  std::string StatMask = "YYYYYYY";
  std::string StatCond;
  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  double AvgValue = 0;
  std::string TemplateFile;
  int32_t ShowMode = smTrend;
  TArrStatRec StatRecs;

  // Controls, by their names.
  QWidget* RzPanel1;
  QLabel* Label9;  // "历史数据分析"
  QLabel* Label1;  // "统计范围：           －"
  QComboBox* cbxIssueMin;
  QComboBox* cbxIssueMax;
  QPushButton* btnQuery;   // "刷 新"
  QPushButton* RzBitBtn1;  // "打印", hidden
  QPushButton* btnSave;    // "保存", hidden
  QLabel* lblBlankRow;     // "空行数：", hidden
  QComboBox* cbxBlankRow;  // "0".."20", hidden
  QWidget* RzPanel2;
  TStatBrowser* webStat;
  TStatChartView* ChartView;
  QChart* Chart1;
  QStackedBarSeries* Series9;
  QWidget* pnlTool;
  QToolButton* btnChartZST;   // "走势图"
  QToolButton* btnChartZFT;   // "直方图"
  QToolButton* btnHtmlTable;  // "统计表"
  QToolButton* btnClearBgImg;
  QToolButton* btnChartAxis;
  QToolButton* btnChart3D;
  QToolButton* btnZoom;
  QToolButton* btnUnZoom;
  QToolButton* btnPri;
  QToolButton* btnNext;
  QWidget* pnlToolShare;
  QToolButton* btnPrint;       // "打印统计图表"
  QToolButton* RzToolButton1;  // "保存统计图表"
  QAction* actZoom;
  QAction* actUnZoom;
  QAction* actPri;
  QAction* actNext;
  // The statistics action list: Tag in data(), caption in text().
  std::vector<QAction*> actStat;

 protected:
  virtual void FormCreate();
  virtual void FormShow();
  virtual void FormClose();
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int result) override;

  // The program's data module; throws when there is none.
  TdmLottery& Dm() const;
  // Runs a step that reads the database; an error is shown, never passed on.
  bool Guarded(const std::function<void()>& fn);
  // The template as UTF-8.
  std::string LoadTemplate() const;
  // Writes the page (UTF-8 in, GBK on disk) and shows it.
  void ShowPage(const std::string& html);
  void ShowChart();
  void ShowTrend(const std::vector<TChartLine>& lines);
  void ShowHistogram(const TArrStatRec& recs);
  // The HTML rows of a page code below 10000.
  std::string PageContent(int32_t code);
  void MoveRange(TIssueRangeCmd cmd);

 private:
  void BuildControls();
  void BuildActions();
  QLineSeries* AddLineSeries();
  void FitAxes(int32_t low, int32_t high);

  std::string FPageBytes;  // the page shown, as written (GBK)
  std::vector<QLineSeries*> FLines;
  QBarCategoryAxis* FAxisX = nullptr;
  QValueAxis* FAxisY = nullptr;
  QPixmap FBackImage;
  bool FColorBars = true;
};
