#include "ResultPrintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <fstream>

#include "WaitCursor.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_Interfaces.h"
#include "unt_LotteryVar.h"
#include "unt_OnlineLogic.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"

using qorui::TWaitCursor;

namespace qorui {

namespace {

// A TrueType fixed-width CJK font: columns stay aligned and a PDF's text can be extracted.
QFont TextFont() {
  QFont f(QStringLiteral("WenQuanYi Zen Hei Mono"));
  // If the named font is not installed, the hint steers Qt towards another fixed-width one.
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(10);
  return f;
}

// A text beyond this many pages goes straight to the print dialog: a preview keeps every page.
constexpr int MaxPreviewPages = 500;

// A last line without a line break still counts, so "a\nb" gives 2. A file that cannot be opened
// gives 0.
int CountLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  int lines = 0;
  std::string line;
  while (std::getline(in, line)) ++lines;
  return lines;
}

}  // namespace

// The metrics are made for the printer, so line spacing and page height are both in printer
// pixels: 6800 over 100 gives 68 lines. Both lower bounds of 1 are needed, the inner one against
// dividing by zero here, the outer one because PreviewText divides by the result.
int LinesPerPage(QPrinter& printer) {
  QFont font = TextFont();
  QFontMetrics fm(font, &printer);
  const int height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  return std::max(1, height / std::max(1, fm.lineSpacing()));
}

// Returns the number of pages started, or 0 when the file cannot be read or the printer cannot be
// painted on. An empty file still yields 1, since painting opens the first page.
int PrintTextFile(QPrinter& printer, const std::string& file, IProgress* progress) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  QFont font = TextFont();
  painter.setFont(font);
  QFontMetrics fm(font, &printer);
  const int perPage = LinesPerPage(printer);
  const int step = fm.lineSpacing();
  int pages = 1;
  int onPage = 0;
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so lines ending in CR LF still carry the CR, which must not
    // reach the drawn text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The break is made only when a further line is waiting, so a full last page is not followed
    // by a blank one: with 60 lines per page, 60 lines make 1 page and 61 make 2.
    if (onPage == perPage) {
      // Cancelling is looked at only between pages. It leaves the loop rather than the function,
      // so painter.end() still closes the job with the pages drawn so far.
      if (progress && progress->Cancelled()) break;
      printer.newPage();
      ++pages;
      onPage = 0;
      if (progress) progress->SetProgress(pages);
    }
    // The y value of drawText is the baseline, hence the added ascent: with a step of 100 and an
    // ascent of 80, the third line sits at 280. The file holds GBK bytes, which are converted one
    // whole line at a time.
    painter.drawText(0, onPage * step + fm.ascent(), QString::fromStdString(gbk::toUtf8(line)));
    ++onPage;
  }
  painter.end();
  return pages;
}

}  // namespace qorui

// ------------------------------------------------------------------ TfrmPrintBase

TfrmPrintBase::TfrmPrintBase(TQorContext& ctx, int64_t count, QWidget* parent)
    : TfrmFileBase(parent), FCtx(ctx), FCount(count), FPrinter(QPrinter::HighResolution) {
  setObjectName("frmResultPrint");
  setWindowTitle("打印投注");
  FPrinter.setDocName("投注单打印");
  FPrinter.setPageSize(QPageSize(QPageSize::A4));

  auto* root = new QVBoxLayout(this);
  pgcPrint = new QTabWidget(this);
  pgcPrint->setObjectName("pgcPrint");
  root->addWidget(pgcPrint);

  // Page " 打印投注单 ": the separate slip-printing programs and the print view.
  auto* slip = new QWidget(pgcPrint);
  slip->setObjectName("tsPrintBill");
  auto* sl = new QVBoxLayout(slip);
  auto* note1 = new QLabel(
      "调用《vrelk资讯网投注单打印软件》，将投注结果打印到投注单。如果您未安装该软件，请点击下面的地址进行下载安装，该"
      "软件免费"
      "支持足彩、进球彩、七星彩等全国通用投注单打印。",
      slip);
  note1->setWordWrap(true);
  sl->addWidget(note1);
  lblSlipjetUrl = new QLabel("[立即下载 vrelk资讯网投注单打印软件]", slip);
  lblSlipjetUrl->setObjectName("lblSlipjetUrl");
  sl->addWidget(lblSlipjetUrl);
  btnPrintBill = new QPushButton("打印到投注单", slip);
  btnPrintBill->setObjectName("btnPrintBill");
  sl->addWidget(btnPrintBill);
  auto* note2 = new QLabel(
      "调用《vrelk资讯网投注站专用高速打票系统》进行投注结果的打印，该系统可以将投注结果输出到彩票终端机直接出票。\r"
      "使用该功能前请安装《Qor投注站专用高速打票系统》，并确认打印系统与彩票终端机正确连接。",
      slip);
  note2->setWordWrap(true);
  sl->addWidget(note2);
  btnPrintToMac = new QPushButton("输出到彩票机", slip);
  btnPrintToMac->setObjectName("btnPrintToMac");
  sl->addWidget(btnPrintToMac);
  auto* viewLabel = new QLabel("打印视图 (A4：210×297mm)", slip);
  sl->addWidget(viewLabel);
  pnlView = new QFrame(slip);
  pnlView->setObjectName("pnlView");
  pnlView->setFrameShape(QFrame::Box);
  pnlView->setMinimumSize(420, 300);
  imgTZD = new QFrame(pnlView);
  imgTZD->setObjectName("imgTZD");
  imgTZD->setFrameShape(QFrame::Panel);
  imgTZD->resize(120, 80);
  sl->addWidget(pnlView);
  auto* close1 = new QPushButton("关  闭", slip);
  close1->setObjectName("btnClose1");
  sl->addWidget(close1, 0, Qt::AlignRight);
  pgcPrint->addTab(slip, " 打印投注单 ");

  // Page " 记事本打印 ": the text and workbook commands.
  auto* text = new QWidget(pgcPrint);
  text->setObjectName("tsPrintText");
  auto* tl = new QVBoxLayout(text);
  auto* grpSet = new QGroupBox("投注设置输出内容(&S)", text);
  auto* gs = new QVBoxLayout(grpSet);
  cbxSetTeam = new QCheckBox("投注结果信息", grpSet);
  cbxSetTeam->setObjectName("cbxSetTeam");
  cbxSetChip = new QCheckBox("用户投注条件设置", grpSet);
  cbxSetChip->setObjectName("cbxSetChip");
  cbxSetFilter = new QCheckBox("用户过滤条件设置", grpSet);
  cbxSetFilter->setObjectName("cbxSetFilter");
  gs->addWidget(cbxSetTeam);
  gs->addWidget(cbxSetChip);
  gs->addWidget(cbxSetFilter);
  tl->addWidget(grpSet);

  auto addCombo = [](QWidget* parent, QLayout* layout, const char* label, const char* name) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, parent));
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    row->addWidget(c);
    static_cast<QBoxLayout*>(layout)->addLayout(row);
    return c;
  };
  auto* grpCol = new QGroupBox("列数设置(&C)", text);
  auto* gc = new QVBoxLayout(grpCol);
  cbxFSCol = addCombo(grpCol, gc, "单式投注结果列数：", "cbxFSCol");
  cbxDSCol = addCombo(grpCol, gc, "复式投注结果列数：", "cbxDSCol");
  for (int i = 1; i <= rprint::ColumnItems; ++i) {
    cbxFSCol->addItem(QString::number(i));
    cbxDSCol->addItem(QString::number(i));
  }
  tl->addWidget(grpCol);

  auto* grpFmt = new QGroupBox("输出格式(&F)", text);
  auto* gf = new QVBoxLayout(grpFmt);
  cbxEmptyRowDis = addCombo(grpFmt, gf, "空行间隔：", "cbxEmptyRowDis");
  for (const char* item : rprint::EmptyRowItems) cbxEmptyRowDis->addItem(item);
  cbxSeparatorChar = addCombo(grpFmt, gf, "号码分隔符：", "cbxSeparatorChar");
  cbxSeparatorChar->setEditable(true);
  cbxSeparatorChar->addItems({"", "-", ",", " "});
  // One character at the most.
  cbxSeparatorChar->lineEdit()->setMaxLength(1);
  tl->addWidget(grpFmt);

  auto* buttons = new QHBoxLayout;
  btnOuputText = new QPushButton("输出为文本", text);
  btnOuputText->setObjectName("btnOuputText");
  btnPrintSet = new QPushButton("打印投注设置", text);
  btnPrintSet->setObjectName("btnPrintSet");
  btnOutputExcel = new QPushButton("输出到Excel", text);
  btnOutputExcel->setObjectName("btnOutputExcel");
  buttons->addWidget(btnOuputText);
  buttons->addWidget(btnPrintSet);
  buttons->addWidget(btnOutputExcel);
  tl->addLayout(buttons);
  tl->addWidget(new QLabel("使用该功能前请先确认您的计算机中已经安装了Excel。", text));
  auto* close2 = new QPushButton("关 闭", text);
  close2->setObjectName("btnClose2");
  tl->addWidget(close2, 0, Qt::AlignRight);
  pgcPrint->addTab(text, " 记事本打印 ");

  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(new QLabel("选择打印机：", this));
  cbPrinter = new QComboBox(this);
  cbPrinter->setObjectName("cbPrinter");
  cbPrinter->setMinimumWidth(220);
  printerRow->addWidget(cbPrinter, 1);
  btnConfigPrinter = new QPushButton("设置", this);
  btnConfigPrinter->setObjectName("btnConfigPrinter");
  printerRow->addWidget(btnConfigPrinter);
  root->addLayout(printerRow);

  // The settings of section frmResultPrint.
  rprint::TPrintSettings s;
  s.Load(FCtx.Ini());
  imgTZD->move(s.ImgLeft, s.ImgTop);
  cbxFSCol->setCurrentIndex(s.FSCol);
  cbxDSCol->setCurrentIndex(s.DSCol);
  cbxEmptyRowDis->setCurrentIndex(s.EmptyRowDis);
  cbxSeparatorChar->setCurrentText(QString::fromStdString(s.SeparatorChar));
  cbxSetTeam->setChecked(s.SetTeam);
  cbxSetChip->setChecked(s.SetChip);
  cbxSetFilter->setChecked(s.SetFilter);

  const std::string maker = online::SettingUrl(FCtx.Ini(), online::MakerUrlKey);
  if (maker.empty()) {
    lblSlipjetUrl->setEnabled(false);
  } else {
    const QString url = QString::fromStdString(online::JoinUrl(maker, online::SlipjetPath));
    lblSlipjetUrl->setCursor(Qt::PointingHandCursor);
    lblSlipjetUrl->setProperty("url", url);
    lblSlipjetUrl->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lblSlipjetUrl->setText("<a href=\"" + url.toHtmlEscaped() + "\">[立即下载 vrelk资讯网投注单打印软件]</a>");
    connect(lblSlipjetUrl, &QLabel::linkActivated,
            [this](const QString& link) { FCtx.Desktop->OpenUrl(link.toStdString()); });
  }

  FillPrinters();
  connect(cbPrinter, &QComboBox::currentTextChanged, [this](const QString& name) {
    if (!name.isEmpty()) FPrinter.setPrinterName(name);
  });
  connect(btnConfigPrinter, &QPushButton::clicked, [this] {
    QPrintDialog dlg(&FPrinter, this);
    dlg.exec();
  });
  connect(btnOuputText, &QPushButton::clicked, [this] { btnOuputTextClick(); });
  connect(btnPrintSet, &QPushButton::clicked, [this] { btnPrintSetClick(); });
  connect(btnOutputExcel, &QPushButton::clicked, [this] { btnOutputExcelClick(); });
  // "输出到彩票机" and "打印到投注单" start separate programs that the system does not have.
  connect(close1, &QPushButton::clicked, this, &QDialog::reject);
  connect(close2, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, [this] { SaveSettings(); });

  ShowText = [this](const std::string& file) { PreviewText(file); };
  ChooseWorkbookFile = [this] {
    return GetSaveFile("Excel 文件(*.xlsx)|*.xlsx", FCtx.WorkFiles.UserDir, FCtx.CurIssue + "投注结果", "xlsx");
  };
  OpenWorkbook = [](const std::string& file) {
    for (const char* name : {"libreoffice", "localc", "gnumeric"}) {
      const QString exe = QStandardPaths::findExecutable(name);
      if (!exe.isEmpty() && QProcess::startDetached(exe, {QString::fromStdString(file)})) return true;
    }
    return false;
  };
}

// The controls can still be read here, because Qt deletes child widgets only later, in the base
// class destructors.
TfrmPrintBase::~TfrmPrintBase() {
  SaveSettings();
}

// Without a printer the user is warned, the box stays empty and FPrinter keeps the name it had.
void TfrmPrintBase::FillPrinters() {
  const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
  if (printers.isEmpty()) {
    FCtx.Prompt->ShowWarning("你的系统没有安装打印机，无法打印输出！");
    return;
  }
  const QString current = QPrinterInfo::defaultPrinterName();
  for (const QPrinterInfo& p : printers) cbPrinter->addItem(p.printerName());
  // findText gives -1 when the default printer is not in the list; the first printer is taken
  // then.
  const int at = cbPrinter->findText(current);
  cbPrinter->setCurrentIndex(at >= 0 ? at : 0);
  FPrinter.setPrinterName(cbPrinter->currentText());
}

// Reads the controls as they are now, so an export uses the choices on screen even though they
// have not been saved yet.
rprint::TPrintSettings TfrmPrintBase::Settings() const {
  rprint::TPrintSettings s;
  s.ImgLeft = imgTZD->x();
  s.ImgTop = imgTZD->y();
  s.FSCol = cbxFSCol->currentIndex();
  s.DSCol = cbxDSCol->currentIndex();
  s.EmptyRowDis = cbxEmptyRowDis->currentIndex();
  s.SeparatorChar = cbxSeparatorChar->currentText().toStdString();
  s.SetTeam = cbxSetTeam->isChecked();
  s.SetChip = cbxSetChip->isChecked();
  s.SetFilter = cbxSetFilter->isChecked();
  return s;
}

void TfrmPrintBase::SaveSettings() {
  if (FSaved) return;
  // Set before the attempt, so that a failed save is reported once and not again from the
  // destructor. The catch below matters for the same caller: an exception leaving a destructor
  // would end the program.
  FSaved = true;
  try {
    Settings().Save(FCtx.Ini());
  } catch (const std::exception& e) {
    FCtx.Prompt->ShowWarning(e.what());
  }
}

std::string TfrmPrintBase::GetInfoText() {
  return rprint::GetInfoText(FCtx, FCount, rprint::LocalNow());
}

std::string TfrmPrintBase::TextExportFile() const {
  return FCtx.WorkDir + "TempFile.txt";
}

std::string TfrmPrintBase::CurChipFile() const {
  return FCtx.WorkDir + "~CurChip.txt";
}

// Writes the export and then shows it. Nothing is shown when WriteTextExport answers false or
// throws, and the progress display is closed on both paths.
void TfrmPrintBase::btnOuputTextClick() {
  const std::string file = TextExportFile();
  bool written = false;
  try {
    // Lives only inside the try block, so the normal cursor is back before a warning or the
    // preview appears.
    TWaitCursor wait;
    FCtx.Progress->SetInfo("正在输出投注结果，请稍等 ...");
    FCtx.Progress->SetProgress(0);
    written = WriteTextExport(file);
    FCtx.Progress->Close();
  } catch (const std::exception& e) {
    FCtx.Progress->Close();
    FCtx.Prompt->ShowWarning(e.what());
    return;
  }
  if (written && ShowText) ShowText(file);
}

// Shows the text in CurChipFile, not the exported result, after the info block was handed to it.
// If that step throws, the user gets the message and no preview opens.
void TfrmPrintBase::btnPrintSetClick() {
  const std::string file = CurChipFile();
  try {
    if (cbxSetTeam->isChecked())
      rprint::PrependInfoBlock(file, GetInfoText());
    else
      rprint::PrependInfoBlock(file, "");
  } catch (const std::exception& e) {
    FCtx.Prompt->ShowWarning(e.what());
    return;
  }
  if (ShowText) ShowText(file);
}

void TfrmPrintBase::PreviewText(const std::string& file) {
  const int perPage = qorui::LinesPerPage(FPrinter);
  // Rounds up: with 60 lines per page, 121 lines give (121 + 59) / 60 = 3 pages and 120 give 2. An
  // empty or unreadable file gives 0.
  const int pages = (qorui::CountLines(file) + perPage - 1) / perPage;
  // Used for direct printing and as the preview's paint handler, which can run several times, so
  // each run reads the file again from the start. The page count is only the scale of the progress
  // display; PrintTextFile works out its own breaks from the printer it is given. The lower bound
  // of 1 keeps that scale from being zero.
  auto print = [this, file, pages](QPrinter* printer) {
    FCtx.Progress->SetInfo("正在打印投注结果，请稍等 ...");
    FCtx.Progress->SetMax(std::max(1, pages));
    FCtx.Progress->SetProgress(0);
    qorui::PrintTextFile(*printer, file, FCtx.Progress);
    FCtx.Progress->Close();
  };
  // Exactly MaxPreviewPages pages are still previewed. Beyond that, printing starts only if the
  // dialog is accepted.
  if (pages > qorui::MaxPreviewPages) {
    QPrintDialog dlg(&FPrinter, this);
    if (dlg.exec() == QDialog::Accepted) print(&FPrinter);
    return;
  }
  QPrintPreviewDialog preview(&FPrinter, this);
  preview.setObjectName("dlgPreview");
  connect(&preview, &QPrintPreviewDialog::paintRequested, print);
  preview.exec();
}

// ------------------------------------------------------------------ TfrmResultPrint

TfrmResultPrint::TfrmResultPrint(TQorContext& ctx, TChipResult& result, int64_t count, QWidget* parent)
    : TfrmPrintBase(ctx, count, parent), FResult(result) {}

bool TfrmResultPrint::WriteTextExport(const std::string& file) {
  return rprint::WriteTextExport(FResult, file, Ctx().WorkFiles.CurTZ, Settings());
}

void TfrmResultPrint::SplitResult(std::vector<std::string>& compounds, std::vector<std::string>& singles) {
  FResult.SplitChipFile(Ctx().WorkFiles.CurTZ, compounds, Ctx().CurLotteryInfo.PosCount(), singles);
}

// Asks for a file, writes the workbook and then reports. No name, or no function to ask for one,
// ends it before anything is written.
void TfrmResultPrint::btnOutputExcelClick() {
  TQorContext& ctx = Ctx();
  const std::string file = ChooseWorkbookFile ? ChooseWorkbookFile() : std::string();
  if (file.empty()) return;
  rprint::TWorkbookInfo info;
  info.PosCount = ctx.CurLotteryInfo.PosCount();
  info.LotteryName = ctx.CurLotteryInfo.LotteryName;
  info.Issue = ctx.CurIssue;
  info.ChipText = ctx.CurChipText;
  info.Count = Count();
  info.Now = rprint::LocalNow();
  rprint::TWorkbookResult r;
  {
    // The block ends the wait cursor and the progress display before a message is shown or another
    // program is started.
    TWaitCursor wait;
    ctx.Progress->SetInfo("正在输出投注结果到Excel，请稍等 ...");
    ctx.Progress->SetProgress(0);
    r = rprint::WriteWorkbook(FResult, file, ctx.WorkFiles.CurTZ, info, *ctx.Progress);
    ctx.Progress->Close();
  }
  // A cancelled export ends silently, since the user asked for it. Every outcome other than
  // Written and Cancelled shows the message that came with the result.
  switch (r.Outcome) {
    case rprint::TWorkbookOutcome::Written:
      // The saved path is shown only when no program could be started to open the workbook.
      if (!OpenWorkbook || !OpenWorkbook(file)) ctx.Prompt->ShowInfo("Excel文件已保存：" + file);
      break;
    case rprint::TWorkbookOutcome::Cancelled:
      break;
    default:
      ctx.Prompt->ShowWarning(r.Message);
  }
}

// Returns after the dialog is closed and its settings are saved. The dialog keeps only references
// to ctx and result, so both must last for the whole call.
void TfrmResultPrint::Execute(TQorContext& ctx, TChipResult& result, int64_t count, QWidget* parent) {
  TfrmResultPrint dlg(ctx, result, count, parent);
  dlg.exec();
}
