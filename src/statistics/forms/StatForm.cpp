/*
 * Turns a chosen statistic and issue range into an HTML page or a Qt chart inside one window, and
 * prints or saves whichever of the two is showing. Statistic actions, mode buttons and range steps
 * end in the virtual BuildPage, which sends codes below 10000 through PageContent and the template
 * to ShowPage, and the rest to ShowCondChart. ShowCondChart stores its results in StatRecs,
 * MinValue, MaxValue and AvgValue before ShowMode picks trend, histogram or value table.
 * FPageBytes keeps the shown page for printing and saving, while the visibility of ChartView tells
 * those steps which output is current.
 */
#include "StatForm.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "IssuePickers.h"
#include "LotteryDM.h"
#include "PagePrint.h"
#include "WaitCursor.h"
#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_IssueRange.h"
#include "unt_ShareFunc.h"

namespace {

// One entry of the statistics action list.
struct TStatActionDef {
  std::string Name;
  // Doubles as the statistic code handed to BuildPage: below 10000 it selects a page, otherwise
  // 10000 is subtracted to get the condition chart code.
  int32_t Tag;
  std::string Caption;
};

// The list is not in tag order, because the per-position entries are appended after the fixed
// ones; BuildActions sorts the finished actions by tag.
std::vector<TStatActionDef> StatActionDefs() {
  std::vector<TStatActionDef> defs = {
      {"actCommCodeCount", 1, "号码个数统计"},       {"actCommCodeSeq", 2, "连号个数统计"},
      {"actCommTotalset", 3, "号码和值统计"},        {"actCommOther", 4, "其他常规项目统计"},
      {"actZstOddCount", 10001, "奇号个数走势图"},   {"actZstEvenCount", 10002, "偶号个数走势图"},
      {"actZstPrimeCount", 10003, "质号个数走势图"}, {"actZstLargeCount", 10004, "大号个数走势图"},
      {"actZstSmallCount", 10005, "小号个数走势图"}, {"actZstCode", 11010, "号码走势图"},
      {"actCodeMiss0", 10, "数字遗漏值表"},
  };
  // Each position p adds four charts and one miss table. For p = 3 the tags are 11013, 11023,
  // 11033, 11043 and 13, and PageContent later subtracts 10 from the last to get the position
  // back.
  for (int p = 1; p <= 7; ++p) {
    const std::string n = std::to_string(p);
    defs.push_back({"actZstCode" + n, 11010 + p, "号码走势图"});
    defs.push_back({"actZstCodeOdd" + n, 11020 + p, "号码奇偶走势图"});
    defs.push_back({"actZstCodeLarge" + n, 11030 + p, "号码大小走势图"});
    defs.push_back({"actZstCodePrime" + n, 11040 + p, "号码质合走势图"});
    defs.push_back({"actCodeMiss" + n, 10 + p, std::string("第") + DigitNames[p] + "位号码遗漏值表"});
  }
  return defs;
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QImage SquareMarker(const QColor& colour) {
  QImage img(4, 4, QImage::Format_ARGB32);
  img.fill(colour);
  return img;
}

// Upright issue labels stay readable up to about this many on the axis.
constexpr qsizetype MaxAxisLabels = 40;

// Every step-th label from the newest back, the others invisible: the category axis needs every
// category named and uniquely, so a hidden one is a run of zero-width spaces of its own length.
QStringList ThinnedLabels(const QStringList& labels) {
  const qsizetype n = labels.size();
  if (n <= MaxAxisLabels) return labels;
  // Rounds up so that no more than MaxAxisLabels labels stay visible. For n = 100 the step is 139
  // / 40 = 3, which shows indexes 99, 96 and so on down to 0, 34 labels in all.
  const qsizetype step = (n + MaxAxisLabels - 1) / MaxAxisLabels;
  QStringList out;
  out.reserve(n);
  // Counting from the end keeps the newest issue labelled whatever the step. The length i + 1
  // differs for each index and is never zero, so hidden names are neither empty nor equal to each
  // other.
  for (qsizetype i = 0; i < n; ++i) out << ((n - 1 - i) % step == 0 ? labels[i] : QString(i + 1, QChar(0x200B)));
  return out;
}

// Distinct bar colours of the coloured histogram.
QColor BarColour(int k) {
  // 47 shares no factor with 360, so hues repeat only after 360 bars, while neighbours lie 47
  // degrees apart. Bar 8 wraps round to 376 % 360 = 16.
  return QColor::fromHsv((k * 47) % 360, 170, 230);
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint, bool checkable) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setText(QString::fromUtf8(hint));
  b->setCheckable(checkable);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return b;
}

}  // namespace

// HTML is decoded from GBK here and returned as a string, so the base class never has to guess the
// encoding of the bytes. A page that cannot be opened, a remote URL or a picture found in neither
// folder falls through to the base class.
QVariant TStatBrowser::loadResource(int type, const QUrl& name) {
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  if (url.isLocalFile()) {
    const QString path = url.toLocalFile();
    if (type == QTextDocument::HtmlResource) {
      QFile f(path);
      if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        return Q(gbk::toUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
      }
    } else if (!QFileInfo::exists(path) && source().isLocalFile()) {
      // The page lives in the data folder, the pictures it names are shipped in the program's Soft/.
      const QString relative = QFileInfo(source().toLocalFile()).dir().relativeFilePath(path);
      // A path that climbs out of the page's folder has no counterpart under Soft/ and is left
      // alone. A missing "img/a.gif" beside the page is looked up as "Soft/img/a.gif" in the
      // program folder.
      if (!relative.startsWith("..")) {
        const QString shipped = Q(TShareFunc::GetAppFile("Soft/" + relative.toStdString()));
        if (QFileInfo::exists(shipped)) return QTextBrowser::loadResource(type, QUrl::fromLocalFile(shipped));
      }
    }
  }
  return QTextBrowser::loadResource(type, name);
}

// Only the exposed rectangle is whitened, but the picture is placed from the whole scene's centre,
// so partial repaints line up. The picture keeps its own size and is not scaled to the view.
void TStatChartView::drawBackground(QPainter* painter, const QRectF& rect) {
  painter->fillRect(rect, Qt::white);
  if (BackImage.isNull()) return;
  const QRectF scene = sceneRect();
  const QPointF topLeft(scene.center().x() - BackImage.width() / 2.0, scene.center().y() - BackImage.height() / 2.0);
  painter->drawPixmap(topLeft, BackImage);
}

// The order matters: BuildActions attaches actions to buttons that BuildControls creates, and
// FormCreate fills the pickers and views. FormCreate is virtual, but a call from this constructor
// runs this class's version, not a subclass's override.
TfrmStat::TfrmStat(QWidget* parent) : TfrmFileBase(parent) {
  setObjectName("frmStat");
  setWindowTitle("历史数据分析");
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(980, 640);
  BuildControls();
  BuildActions();
  FormCreate();
}

void TfrmStat::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);

  RzPanel1 = new QWidget(this);
  RzPanel1->setObjectName("RzPanel1");
  auto* top = new QHBoxLayout(RzPanel1);
  top->setContentsMargins(4, 2, 4, 2);
  Label9 = new QLabel("历史数据分析", RzPanel1);
  Label9->setObjectName("Label9");
  QFont titleFont = Label9->font();
  titleFont.setBold(true);
  titleFont.setPixelSize(16);
  Label9->setFont(titleFont);
  Label1 = new QLabel("统计范围：           －", RzPanel1);
  Label1->setObjectName("Label1");
  cbxIssueMin = new QComboBox(RzPanel1);
  cbxIssueMin->setObjectName("cbxIssueMin");
  cbxIssueMax = new QComboBox(RzPanel1);
  cbxIssueMax->setObjectName("cbxIssueMax");
  cbxIssueMin->setMinimumContentsLength(8);
  cbxIssueMax->setMinimumContentsLength(8);
  btnQuery = new QPushButton("刷 新", RzPanel1);
  btnQuery->setObjectName("btnQuery");
  btnQuery->setDefault(true);
  RzBitBtn1 = new QPushButton("打印", RzPanel1);
  RzBitBtn1->setObjectName("RzBitBtn1");
  RzBitBtn1->hide();
  btnSave = new QPushButton("保存", RzPanel1);
  btnSave->setObjectName("btnSave");
  btnSave->hide();
  lblBlankRow = new QLabel("空行数：", RzPanel1);
  lblBlankRow->setObjectName("lblBlankRow");
  lblBlankRow->hide();
  cbxBlankRow = new QComboBox(RzPanel1);
  cbxBlankRow->setObjectName("cbxBlankRow");
  for (int k = 0; k <= 20; ++k) cbxBlankRow->addItem(QString::number(k));
  // Items run from 0 upwards, so index 3 is also the value 3. PageContent reads the text of this
  // box for code 6 even while the box is hidden.
  cbxBlankRow->setCurrentIndex(3);
  cbxBlankRow->hide();
  top->addWidget(Label9);
  top->addStretch(1);
  top->addWidget(Label1);
  top->addWidget(cbxIssueMin);
  top->addWidget(cbxIssueMax);
  top->addWidget(btnQuery);
  top->addWidget(RzBitBtn1);
  top->addWidget(btnSave);
  top->addWidget(lblBlankRow);
  top->addWidget(cbxBlankRow);
  outer->addWidget(RzPanel1);

  auto* body = new QHBoxLayout();
  RzPanel2 = new QWidget(this);
  RzPanel2->setObjectName("RzPanel2");
  auto* client = new QVBoxLayout(RzPanel2);
  client->setContentsMargins(0, 0, 0, 0);
  webStat = new TStatBrowser(RzPanel2);
  webStat->setObjectName("webStat");
  // A click on a link must not navigate away, since the view is meant to show the page that
  // ShowPage wrote.
  webStat->setOpenLinks(false);
  Chart1 = new QChart();
  Chart1->setObjectName("Chart1");
  Chart1->setTitle("分析图");
  Chart1->legend()->hide();
  // The chart and its plot area stay see-through so that the white ground and back picture painted
  // by TStatChartView::drawBackground show behind the series.
  Chart1->setBackgroundBrush(Qt::transparent);
  Chart1->setPlotAreaBackgroundVisible(false);
  ChartView = new TStatChartView(Chart1, RzPanel2);
  ChartView->setObjectName("ChartView");
  ChartView->setRenderHint(QPainter::Antialiasing);
  ChartView->hide();
  client->addWidget(webStat);
  client->addWidget(ChartView);

  FAxisX = new QBarCategoryAxis(Chart1);
  FAxisX->setLabelsAngle(-90);
  // Rotated issue labels would be cut to an ellipsis in the axis' height.
  FAxisX->setTruncateLabels(false);
  FAxisY = new QValueAxis(Chart1);
  FAxisY->setLabelFormat("%d");
  // Both axes must belong to the chart before any series is created, because AddLineSeries
  // attaches each new line to them at once.
  Chart1->addAxis(FAxisX, Qt::AlignBottom);
  Chart1->addAxis(FAxisY, Qt::AlignLeft);
  // Eight lines exist from the start, so LineSeries(1) to LineSeries(8) are valid even before a
  // chart is drawn; ShowTrend adds more on demand.
  for (int k = 1; k <= 8; ++k) AddLineSeries();
  Series9 = new QStackedBarSeries(Chart1);
  Series9->setObjectName("Series9");
  Series9->setLabelsVisible(true);
  Series9->setLabelsFormat("@value");
  Chart1->addSeries(Series9);
  Series9->attachAxis(FAxisX);
  Series9->attachAxis(FAxisY);

  pnlTool = new QWidget(this);
  pnlTool->setObjectName("pnlTool");
  auto* tools = new QVBoxLayout(pnlTool);
  tools->setContentsMargins(2, 0, 2, 0);
  btnChartZST = ToolButton(pnlTool, "btnChartZST", "走势图", true);
  btnChartZFT = ToolButton(pnlTool, "btnChartZFT", "直方图", true);
  btnHtmlTable = ToolButton(pnlTool, "btnHtmlTable", "统计表", true);
  // The click handler passes this property unchanged into ShowMode, so the numbers have to agree
  // with the sm constants that ShowCondChart switches on.
  btnChartZST->setProperty("Tag", 0);
  btnChartZFT->setProperty("Tag", 1);
  btnHtmlTable->setProperty("Tag", 2);
  // Exclusivity covers just the three mode buttons. The grid and 3D buttons share the parent but
  // lack this flag, so they toggle independently.
  btnChartZST->setAutoExclusive(true);
  btnChartZFT->setAutoExclusive(true);
  btnHtmlTable->setAutoExclusive(true);
  btnChartZST->setChecked(true);
  btnClearBgImg = ToolButton(pnlTool, "btnClearBgImg", "清除背景图案", false);
  btnChartAxis = ToolButton(pnlTool, "btnChartAxis", "坐标网格线显示", true);
  btnChartAxis->setChecked(true);
  btnChart3D = ToolButton(pnlTool, "btnChart3D", "三维显示", true);
  // The four range buttons are created without text; setDefaultAction in BuildActions gives them
  // the caption and tooltip of their action.
  btnZoom = ToolButton(pnlTool, "btnZoom", "", false);
  btnUnZoom = ToolButton(pnlTool, "btnUnZoom", "", false);
  btnPri = ToolButton(pnlTool, "btnPri", "", false);
  btnNext = ToolButton(pnlTool, "btnNext", "", false);
  pnlToolShare = new QWidget(pnlTool);
  pnlToolShare->setObjectName("pnlToolShare");
  auto* share = new QVBoxLayout(pnlToolShare);
  share->setContentsMargins(0, 0, 0, 0);
  btnPrint = ToolButton(pnlToolShare, "btnPrint", "打印统计图表", false);
  RzToolButton1 = ToolButton(pnlToolShare, "RzToolButton1", "保存统计图表", false);
  share->addWidget(btnPrint);
  share->addWidget(RzToolButton1);
  for (QToolButton* b : {btnChartZST, btnChartZFT, btnHtmlTable, btnClearBgImg, btnChartAxis, btnChart3D, btnZoom,
                         btnUnZoom, btnPri, btnNext})
    tools->addWidget(b);
  tools->addWidget(pnlToolShare);
  tools->addStretch(1);

  body->addWidget(RzPanel2, 1);
  body->addWidget(pnlTool);
  outer->addLayout(body, 1);

  connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
  // The clicked signal is used rather than toggled, so the initial setChecked builds nothing, and
  // pressing the mode already active rebuilds the view.
  for (QToolButton* b : {btnChartZST, btnChartZFT, btnHtmlTable})
    connect(b, &QToolButton::clicked, this, [this, b] { btnChartZSTClick(b->property("Tag").toInt()); });
  connect(btnClearBgImg, &QToolButton::clicked, this, [this] { btnClearBgImgClick(); });
  connect(btnChartAxis, &QToolButton::clicked, this, [this] { btnChartAxisClick(); });
  connect(btnChart3D, &QToolButton::clicked, this, [this] { btnChart3DClick(); });
  connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
  connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
  connect(RzToolButton1, &QToolButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
}

void TfrmStat::BuildActions() {
  // Creates one action that serves both a function key and a toolbar button, so both run the same
  // handler. Adding it to the window as well ties the shortcut to the window and not to the button
  // alone.
  const auto range = [this](const char* name, const char* text, Qt::Key key, QToolButton* button, auto handler) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(name);
    a->setShortcut(QKeySequence(key));
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(QString("%1 (%2)").arg(QString::fromUtf8(text), QKeySequence(key).toString()));
    connect(a, &QAction::triggered, this, handler);
    addAction(a);
    button->setDefaultAction(a);
    return a;
  };
  actZoom = range("actZoom", "＋", Qt::Key_F12, btnZoom, [this] { actZoomExecute(); });
  actUnZoom = range("actUnZoom", "－", Qt::Key_F11, btnUnZoom, [this] { actUnZoomExecute(); });
  actPri = range("actPri", "▲", Qt::Key_F9, btnPri, [this] { actPriExecute(); });
  actNext = range("actNext", "▼", Qt::Key_F10, btnNext, [this] { actNextExecute(); });

  for (const auto& def : StatActionDefs()) {
    auto* a = new QAction(Q(def.Caption), this);
    a->setObjectName(Q(def.Name));
    a->setData(def.Tag);
    // The action itself is captured, so its tag and caption are read when it is triggered, not
    // when it is connected.
    connect(a, &QAction::triggered, this, [this, a] { actStatExecute(a); });
    actStat.push_back(a);
  }
  // Sorting by tag puts the miss table for all positions, tag 10, directly before those of
  // positions 1 to 7, tags 11 to 17, with the chart actions after them.
  std::stable_sort(actStat.begin(), actStat.end(),
                   [](QAction* x, QAction* y) { return x->data().toInt() < y->data().toInt(); });
}

// Appends the next line to FLines and attaches it to both axes. Its 1-based number comes from the
// current size of FLines, so lines have to be created in order and are never removed.
QLineSeries* TfrmStat::AddLineSeries() {
  auto* s = new QLineSeries(Chart1);
  const int k = static_cast<int>(FLines.size()) + 1;
  // Series9 is the bar series; lines for positions beyond eight are named apart.
  s->setObjectName(k <= 8 ? QString("Series%1").arg(k) : QString("SeriesLine%1").arg(k));
  s->setPointLabelsVisible(true);
  s->setPointLabelsFormat("@yPoint");
  s->setPointLabelsClipping(false);
  Chart1->addSeries(s);
  s->attachAxis(FAxisX);
  s->attachAxis(FAxisY);
  if (k == 2) s->setPen(QPen(Qt::blue, 1, Qt::DotLine));
  // The pen is read only now because addSeries lets the chart's theme assign a colour, and the
  // second line replaces its pen just above. Read earlier, the marker could differ from its line.
  s->setLightMarker(SquareMarker(s->pen().color()));
  s->setMarkerSize(4);
  FLines.push_back(s);
  return s;
}

// Takes a 1-based number and returns null for zero, negatives and lines not created yet, so
// callers have to check the result.
QLineSeries* TfrmStat::LineSeries(int k) const {
  return k >= 1 && k <= static_cast<int>(FLines.size()) ? FLines[static_cast<size_t>(k - 1)] : nullptr;
}

QAction* TfrmStat::StatAction(int32_t tag) const {
  for (QAction* a : actStat)
    if (a->data().toInt() == tag) return a;
  return nullptr;
}

void TfrmStat::FormCreate() {
  webStat->clear();
  TemplateFile = TShareFunc::GetAppFile("Soft/StatMod.htm");
  FBackImage = QPixmap(Q(TShareFunc::GetAppFile("Soft/ChartBack.png")));
  ChartView->BackImage = FBackImage;
  FillIssueRange();
}

// Runs on each showing of the window, not once, so changed context settings are picked up then.
// The colour setting affects the next histogram built, not one already drawn.
void TfrmStat::FormShow() {
  const TQorContext& ctx = QorCtx();
  if (!ctx.ShowChartBackImage) btnClearBgImgClick();
  FColorBars = ctx.ColorChart;
}

// Once the bytes are dropped, SavePageAs falls back to reading the work page from disk.
void TfrmStat::FormClose() {
  webStat->clear();
  FPageBytes.clear();
}

void TfrmStat::done(int result) {
  // However the window goes (Esc too), a hidden window keeps no page.
  FormClose();
  TfrmFileBase::done(result);
}

void TfrmStat::showEvent(QShowEvent* e) {
  TfrmFileBase::showEvent(e);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window, and must not repeat the setup.
  if (!e->spontaneous()) FormShow();
}

// One closing may reach FormClose twice, here and through done. This version only clears, so the
// second run changes nothing.
void TfrmStat::closeEvent(QCloseEvent* e) {
  FormClose();
  TfrmFileBase::closeEvent(e);
}

// Throws instead of returning null, so calls belong inside Guarded, which turns the exception into
// a warning for the user.
TdmLottery& TfrmStat::Dm() const {
  if (!dmLottery || !dmLottery->Connected()) throw std::runtime_error("数据库没有打开");
  return *dmLottery;
}

// Guards may nest: ShowCondChart has its own inside that of BuildPage. A failure is then reported
// once by the inner guard, and the outer step carries on as if it had succeeded.
bool TfrmStat::Guarded(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    TShareFunc::ShowWarning(std::string("读取历史数据失败：") + e.what());
    return false;
  }
}

std::string TfrmStat::IssueMin() const {
  return cbxIssueMin->currentText().toStdString();
}

std::string TfrmStat::IssueMax() const {
  return cbxIssueMax->currentText().toStdString();
}

std::string TfrmStat::PageFile() const {
  return QorCtx().WorkDir + "Soft/~temp.htm";
}

// Asks isHidden rather than isVisible, so the answer reflects the last switch between page and
// chart even while the window itself is not on screen.
bool TfrmStat::ChartShown() const {
  return !ChartView->isHidden();
}

void TfrmStat::FillIssueRange() {
  Guarded([this] {
    const TQorContext& ctx = QorCtx();
    std::vector<std::string> list;
    // The connection is tested directly instead of through Dm(), which would throw and raise a
    // warning during construction. Without a database the pickers receive an empty list.
    if (dmLottery && dmLottery->Connected()) list = dmLottery->GetIssueList(ctx.CurLotteryInfo.LotteryID);
    qorui::FillIssuePickers(cbxIssueMin, cbxIssueMax, list, ctx.CurIssue, ctx.DefaultIssues);
  });
}

// Line series survive and lose only their points, whereas the bar sets are deleted by the series,
// so no pointer to a set may be kept. The categories must go too, or the next chart's labels would
// be appended to the old ones.
void TfrmStat::ClearChart() {
  for (QLineSeries* s : FLines) s->clear();
  Series9->clear();
  FAxisX->clear();
}

void TfrmStat::ShowChart() {
  webStat->hide();
  ChartView->show();
}

// The file is read again for each page, so a changed template takes effect on the next rebuild.
std::string TfrmStat::LoadTemplate() const {
  return gbk::toUtf8(TShareFunc::LoadFileToStr(TemplateFile));
}

void TfrmStat::ShowPage(const std::string& html) {
  const std::filesystem::path file = PageFile();
  std::error_code ec;
  // The overload with an error code keeps a failure to create the folder from throwing at this
  // point.
  std::filesystem::create_directories(file.parent_path(), ec);
  FPageBytes = gbk::fromUtf8(html);
  qor::WriteFileAtomic(file, FPageBytes);
  ChartView->hide();
  webStat->show();
  const QUrl url = QUrl::fromLocalFile(Q(file.string()));
  // The same file again is read anew.
  if (webStat->source() == url)
    webStat->reload();
  else
    webStat->setSource(url);
}

std::string TfrmStat::PageContent(int32_t code) {
  // Unknown codes are turned away before Dm() is called, so they give empty content rather than a
  // database warning. Codes 7 to 9, for example, end here.
  const bool known = (code >= 1 && code <= 6) || (code >= 10 && code <= 17) || code == 30;
  if (!known) return {};
  TdmLottery& dm = Dm();
  const TQorContext& ctx = QorCtx();
  const int32_t lottery = ctx.CurLotteryInfo.LotteryID;
  const int base = ctx.CurLotteryInfo.BaseCodeCount;
  if (code >= 1 && code <= 4)
    return qorstat::BuildCommPage(code, qorstat::LoadRangeDraws(dm, lottery, IssueMin(), IssueMax()));
  if (code == 5 || code == 6) {
    dm.UpdateLotteryStat(lottery, false);
    const TArrHisCodeMissRec recs = qorstat::LoadHisCodeMiss(dm, lottery, base, IssueMin(), IssueMax());
    return code == 5 ? qorstat::BuildDistPage(recs, base)
                     : qorstat::BuildDistPage2(recs, base, cbxBlankRow->currentText().toInt());
  }
  // The offset becomes the position: code 10 asks LoadMissRows for 0, code 13 for position 3.
  if (code >= 10 && code <= 17)
    return qorstat::BuildMissTable(qorstat::LoadMissRows(dm, lottery, IssueMin(), IssueMax(), code - 10));
  if (code == 30) {
    // The matches are kept in StatRecs as well as rendered, so they remain available after the
    // page is built. MatchIntf starts as null and is supplied from outside this class.
    StatRecs = qorstat::MatchRecords(qorstat::LoadRangeDraws(dm, lottery, IssueMin(), IssueMax()), MatchIntf);
    return qorstat::BuildMatchTable(StatRecs, StatCond);
  }
  return {};
}

// Remembers the code before anything can fail, so the refresh button repeats the same statistic. A
// subclass override has to call this version for codes it does not handle itself.
void TfrmStat::BuildPage(int32_t code) {
  StatCode = code;
  qorui::TWaitCursor wait;
  Guarded([&] {
    if (code < 10000) {
      // Emptied before the query, so a failed match search does not leave the previous matches
      // behind.
      if (code == 30) StatRecs.clear();
      // The content is complete before ShowPage touches the view, so a failing query leaves the
      // earlier page on display.
      const std::string content = PageContent(code);
      ShowPage(qorstat::FillTemplate(LoadTemplate(), StatCaption, content, false));
      return;
    }
    ClearChart();
    ShowChart();
    // The statistic's caption decides whether StatMask applies: when it contains this phrase, the
    // chart is built with an empty mask.
    if (StatCaption.find("常用过滤") != std::string::npos)
      ShowCondChart(code - 10000, {}, {});
    else
      ShowCondChart(code - 10000, StatMask, StatCond);
  });
}

// Records and series are cleared before the database is read, so an error leaves an empty chart
// under the new title instead of old data. The third parameter is accepted but not used.
void TfrmStat::ShowCondChart(int32_t code, const std::string& mask, const std::string& /*cond*/) {
  StatRecs.clear();
  ClearChart();
  Chart1->setTitle(Q(StatCaption + "\n "));
  Guarded([&] {
    TdmLottery& dm = Dm();
    const TQorContext& ctx = QorCtx();
    TCondChartArgs args;
    args.Code = code;
    args.Mask = mask;
    args.Caption = StatCaption;
    args.ShowMode = ShowMode;
    args.Info = ctx.CurLotteryInfo;
    args.CurIssue = ctx.CurIssue;
    args.ValueIntf = ValueIntf;
    // The history is requested with an upper issue only, and the range's lower end goes to
    // BuildCondChart separately. The draws passed in are therefore not cut off at IssueMin.
    const TArrIssue history = dm.GetIssueRange(args.Info.LotteryID, {}, IssueMax());
    TCondChart chart = BuildCondChart(args, history, IssueMin(), dm);
    StatRecs = std::move(chart.Recs);
    MinValue = chart.MinValue;
    MaxValue = chart.MaxValue;
    // An ended chart has nothing to draw: the cleared chart is shown whatever ShowMode says, and
    // AvgValue keeps its earlier value.
    if (chart.Ended) {
      ShowChart();
      return;
    }
    AvgValue = chart.AvgValue;
    // The result members have to be filled by now, because ShowValueTable with empty content
    // builds its rows from StatRecs, MinValue, MaxValue and AvgValue.
    switch (ShowMode) {
      case smHistogram:
        ShowChart();
        ShowHistogram(StatRecs);
        break;
      case smTable:
        ShowValueTable({});
        break;
      default:
        ShowChart();
        ShowTrend(chart.Lines);
    }
  });
}

void TfrmStat::FitAxes(int32_t low, int32_t high) {
  // Reversed limits mean there are no values; the axis then runs from 0 to 1 with two ticks.
  if (low > high) low = high = 0;
  FAxisY->setRange(std::min(low, 0), high + 1);
  // Ticks number one more than the span, giving whole steps until the cap of 11. For low 0 and
  // high 6 the range is 0 to 7 with 8 ticks; for low -2 and high 3 it is -2 to 4 with 7.
  FAxisY->setTickCount(std::clamp(high + 1 - std::min(low, 0) + 1, 2, 11));
  FAxisY->setGridLineVisible(btnChartAxis->isChecked());
}

// Expects ClearChart to have run: lines beyond those passed in are not emptied here, and labels
// are appended to whatever the axis already holds.
void TfrmStat::ShowTrend(const std::vector<TChartLine>& lines) {
  while (FLines.size() < lines.size()) AddLineSeries();
  QStringList labels;
  int32_t low = 0, high = 0;
  bool any = false;
  for (size_t k = 0; k < lines.size(); ++k) {
    const TChartLine& line = lines[k];
    // The longest line supplies the labels, since each point's x is its index and needs a category
    // at that place. On equal lengths the earlier line wins.
    if (static_cast<qsizetype>(line.size()) > labels.size()) {
      labels.clear();
      for (const auto& p : line) labels << Q(p.Label);
    }
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(line.size()));
    for (size_t i = 0; i < line.size(); ++i) {
      points.append(QPointF(static_cast<qreal>(i), line[i].Value));
      // The first value seeds both limits, so values of -5 and -3 give a high of -3 and not the
      // initial 0.
      low = any ? std::min(low, line[i].Value) : line[i].Value;
      high = any ? std::max(high, line[i].Value) : line[i].Value;
      any = true;
    }
    // Replacing the points in one call avoids a chart update for each point.
    FLines[k]->replace(points);
  }
  // Labels must be unique on a category axis; issue labels are.
  FAxisX->append(ThinnedLabels(labels));
  FitAxes(low, high);
}

void TfrmStat::ShowHistogram(const TArrStatRec& recs) {
  ClearChart();
  QStringList labels;
  int32_t high = 0;
  for (const auto& r : recs) {
    labels << Q(r.Key);
    high = std::max(high, r.Value);
  }
  if (FColorBars) {
    // One set per bar, so each bar takes its own colour; the other entries of a set stay empty.
    for (size_t k = 0; k < recs.size(); ++k) {
      auto* set = new QBarSet(Q(recs[k].Key));
      // The sets are stacked, so the zeros add no height. Values 3 and 5 become the sets {3, 0}
      // and {0, 5}, drawn as two bars of different colours.
      for (size_t i = 0; i < recs.size(); ++i) *set << (i == k ? recs[k].Value : 0);
      set->setColor(BarColour(static_cast<int>(k)));
      set->setLabelColor(Qt::black);
      Series9->append(set);
    }
  } else {
    auto* set = new QBarSet("Series9");
    for (const auto& r : recs) *set << r.Value;
    set->setLabelColor(Qt::black);
    Series9->append(set);
  }
  // Keys go in without thinning, so they must be unique: a category axis ignores duplicates, and
  // later labels would then shift against their bars.
  FAxisX->append(labels);
  FitAxes(0, high);
}

// The view switches to the page first, so it is on display even if building the table fails.
// Content that is not empty is used as given, and the stored results are then ignored.
void TfrmStat::ShowValueTable(const std::string& content) {
  ChartView->hide();
  webStat->show();
  Guarded([&] {
    const std::string rows =
        content.empty() ? qorstat::BuildValueTable(StatRecs, StatCond, MinValue, MaxValue, AvgValue) : content;
    ShowPage(qorstat::FillTemplate(LoadTemplate(), StatCaption, rows, true));
  });
}

void TfrmStat::actStatExecute(QAction* sender) {
  if (!sender) return;
  actStatExecute(sender->data().toInt(), sender->text().toStdString());
}

void TfrmStat::actStatExecute(int32_t tag, const std::string& caption) {
  StatCode = tag;
  StatCaption = caption;
  // A condition already set is kept; the caption only fills in an empty one.
  if (StatCond.empty()) StatCond = StatCaption;
  BuildPage(StatCode);
}

// Resets the template path, so another template assigned to TemplateFile lasts only until the next
// refresh or mode change.
void TfrmStat::btnQueryClick() {
  TemplateFile = TShareFunc::GetAppFile("Soft/StatMod.htm");
  BuildPage(StatCode);
}

void TfrmStat::btnChartZSTClick(int mode) {
  // The mode is stored even when a page statistic is current. BuildPage does not consult it below
  // 10000, so the same page is rebuilt and the mode waits for the next chart.
  ShowMode = mode;
  btnQueryClick();
}

// Applies the state of both the 3D and the grid button, which is why btnChartAxisClick can simply
// forward here. No data is read again.
void TfrmStat::btnChart3DClick() {
  // Qt Charts draws flat charts: depth is suggested by the chart's shadow.
  Chart1->setDropShadowEnabled(btnChart3D->isChecked());
  FAxisY->setGridLineVisible(btnChartAxis->isChecked());
}

void TfrmStat::btnChartAxisClick() {
  btnChart3DClick();
}

void TfrmStat::btnClearBgImgClick() {
  ChartView->BackImage = QPixmap();
  ChartView->viewport()->update();
  // The view may hold a cached copy of its background; discarding it makes the scheduled repaint
  // call drawBackground without the picture.
  ChartView->resetCachedContent();
}

// A chart fills a single sheet, so maxPages does not affect it and truncated stays false. The page
// branch prints the stored bytes instead of what the view currently displays.
bool TfrmStat::PrintTo(QPrinter& printer, int maxPages, bool* truncated) {
  if (truncated) *truncated = false;
  if (ChartShown()) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    QSize size = ChartView->size();
    // Enlarges or shrinks the view's size to fit the sheet without distortion. A view of 800 x 600
    // on a sheet of 4000 x 6000 prints as 4000 x 3000 at the top left.
    size.scale(page.size(), Qt::KeepAspectRatio);
    ChartView->render(&painter, QRectF(QPointF(0, 0), size));
    return painter.end();
  }
  // This window's page (the work page may hold another window's since), at a browser's print size,
  // from a file beside the work page so its pictures are found as the view finds them.
  const std::filesystem::path copy = qor::TempPathBeside(PageFile());
  try {
    qor::WriteFileAtomic(copy, FPageBytes);
  } catch (const std::exception&) {
    return false;
  }
  // Resources are loaded through webStat, so the printout gets the same GBK decoding and the same
  // search in Soft/ as the screen.
  const qorui::TPagePrint r = qorui::PrintPage(
      printer, copy.string(), QorCtx().Progress,
      [this](int type, const QUrl& name) { return webStat->loadResource(type, name); }, maxPages);
  std::error_code ec;
  // A copy that cannot be deleted is ignored and does not turn a finished print into a failure.
  std::filesystem::remove(copy, ec);
  if (truncated) *truncated = r.Truncated;
  return r.Ok;
}

// The result goes back to the caller even after a failure has been reported, so the preview learns
// both the outcome and whether pages were cut off.
qorui::TPagePrint TfrmStat::PrintRequested(QPrinter* printer, bool asWarning, int maxPages) {
  qorui::TPagePrint r;
  if (printer) r.Ok = PrintTo(*printer, maxPages, &r.Truncated);
  if (r.Ok) return r;
  const std::string text = "对不起，打印失败！\r\n可能您没有正确安装打印机！";
  if (asWarning)
    TShareFunc::ShowWarning(text);
  else
    TShareFunc::ShowInfo(text);
  return r;
}

void TfrmStat::btnPrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  qorui::UsePageLayout(printer);
  // The preview supplies the printer and page limit on each call, and PrintTo checks at that
  // moment whether the chart or the page is showing.
  qorui::ShowPrintPreview(this, printer,
                          [this](QPrinter& p, int maxPages) { return PrintRequested(&p, false, maxPages); });
}

void TfrmStat::RzBitBtn1Click() {
  QPrinter printer(QPrinter::HighResolution);
  qorui::UsePageLayout(printer);
  qorui::ShowPrintPreview(this, printer,
                          [this](QPrinter& p, int maxPages) { return PrintRequested(&p, true, maxPages); });
}

bool TfrmStat::SaveChartImage(const std::string& fileName) {
  // Grabs the widget as displayed, so the picture has the view's current size and includes the
  // back image.
  const QPixmap picture = ChartView->grab();
  return !picture.isNull() && picture.save(Q(fileName));
}

bool TfrmStat::SavePageAs(const std::string& fileName) {
  try {
    // The window's own bytes come first, because the work page is shared and may have been
    // overwritten. They are written unchanged and so remain GBK.
    qor::WriteFileAtomic(fileName, FPageBytes.empty() ? TShareFunc::LoadFileToStr(PageFile()) : FPageBytes);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TfrmStat::btnSaveClick() {
  const std::string dir = QorCtx().WorkDir;
  if (ChartShown()) {
    const std::string file = GetSaveFile("位图文件(*.bmp)|*.bmp", dir, {}, "bmp");
    // An empty name counts as a cancelled dialog and ends without a warning.
    if (!file.empty() && !SaveChartImage(file)) TShareFunc::ShowWarning("对不起，文件保存失败！\r\n" + file);
    return;
  }
  const std::string file = GetSaveFile("网页文件(*.htm)|*.htm", dir, {}, "htm");
  if (!file.empty() && !SavePageAs(file)) TShareFunc::ShowWarning("对不起，文件保存失败！\r\n" + file);
}

void TfrmStat::MoveRange(TIssueRangeCmd cmd) {
  TIssueRangeIdx r{cbxIssueMin->currentIndex(), cbxIssueMax->currentIndex()};
  // The indexes are changed in place through r, and the result tells whether the statistic has to
  // be rebuilt. An empty picker contributes the index -1.
  const bool refresh = MoveIssueRange(r, cbxIssueMax->count(), cmd);
  {
    // Blocking the signals keeps listeners from seeing a half-moved range between the two
    // assignments. The inner scope releases them before the refresh below.
    const QSignalBlocker b1(cbxIssueMax), b2(cbxIssueMin);
    cbxIssueMin->setCurrentIndex(r.Min);
    cbxIssueMax->setCurrentIndex(r.Max);
  }
  if (refresh) btnQueryClick();
}

void TfrmStat::actZoomExecute() {
  MoveRange(TIssueRangeCmd::Zoom);
}

void TfrmStat::actUnZoomExecute() {
  MoveRange(TIssueRangeCmd::UnZoom);
}

void TfrmStat::actPriExecute() {
  MoveRange(TIssueRangeCmd::Pri);
}

void TfrmStat::actNextExecute() {
  MoveRange(TIssueRangeCmd::Next);
}
