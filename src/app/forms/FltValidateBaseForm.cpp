/*
 * Runs the validation window: it gathers the bets of the chosen kind, has the subclass's
 * BuildReport write a report page to disk, then shows that page slice by slice. Validate drives
 * this path and ends in ShowPage, which stores the file's path and its split; ShowPart reads both,
 * so ShowPage has to come first. Saving and printing go back to the file and ignore the browser's
 * text. The batch subclasses add just their plans and tolerance, which callers set before
 * Validate.
 */
#include "FltValidateBaseForm.h"

#include <malloc.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>
#include <fstream>

#include "PagePrint.h"
#include "WaitCursor.h"
#include "WrapperWindows.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* DefaultChip = "1234567";

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

TfrmFltValidateBase::TfrmFltValidateBase(QWidget* parent, TQorContext& ctx, const char* name)
    : TfrmFileBase(parent), FCtx(ctx) {
  // Needed before the settings are read below: the object name is the section in which this
  // window's single bet is kept, and done writes under it again.
  setObjectName(name);
  setWindowTitle("过滤校验");
  resize(760, 560);
  auto* outer = new QVBoxLayout(this);

  pageValidate = new QTabWidget(this);
  pageValidate->setObjectName("pageValidate");
  // Each page gets its start button as a child, but the caller puts it in the row last, after its
  // own controls and a stretch, so that it sits at the right edge.
  auto addPage = [this](const char* caption, const char* button) {
    auto* page = new QWidget(pageValidate);
    auto* row = new QHBoxLayout(page);
    auto* b = Button(page, button, "开始校验");
    pageValidate->addTab(page, QString::fromUtf8(caption));
    return std::make_pair(row, b);
  };
  // The tab order is part of the logic: Validate uses its kind as the tab index, so these three
  // pages have to stay at 0, 1 and 2.
  auto [row1, b1] = addPage(" 单注校验 ", "btnValidate1");
  row1->addWidget(new QLabel("单式投注：", this));
  edtAChip = new QLineEdit(this);
  edtAChip->setObjectName("edtAChip");
  row1->addWidget(edtAChip);
  btnHistory = Button(this, "btnHistory", "历史");
  row1->addWidget(btnHistory);
  chkShowAll = new QCheckBox("显示全部校验结果", this);
  chkShowAll->setObjectName("chkShowAll");
  row1->addWidget(chkShowAll);
  row1->addStretch(1);
  row1->addWidget(b1);
  btnValidate1 = b1;
  auto [row2, b2] = addPage(" 过滤前校验 ", "btnValidate2");
  row2->addWidget(new QLabel("校验当前投注结果中的每一注。", this));
  row2->addStretch(1);
  row2->addWidget(b2);
  btnValidate2 = b2;
  auto [row3, b3] = addPage(" 被滤除注校验 ", "btnValidate3");
  row3->addWidget(new QLabel("校验上次过滤滤除的每一注。", this));
  row3->addStretch(1);
  row3->addWidget(b3);
  btnValidate3 = b3;
  outer->addWidget(pageValidate);

  web1 = new QTextBrowser(this);
  web1->setObjectName("web1");
  // Otherwise a click on a link would load its target and replace the report in the browser.
  web1->setOpenLinks(false);
  outer->addWidget(web1, 1);
  pnlPart = new QWidget(this);
  pnlPart->setObjectName("pnlPart");
  auto* pager = new QHBoxLayout(pnlPart);
  pager->setContentsMargins(0, 0, 0, 0);
  btnPriorPart = Button(pnlPart, "btnPriorPart", "<<上页");
  lblPart = new QLabel(pnlPart);
  lblPart->setObjectName("lblPart");
  btnNextPart = Button(pnlPart, "btnNextPart", "下页>>");
  pager->addStretch(1);
  pager->addWidget(btnPriorPart);
  pager->addWidget(lblPart);
  pager->addWidget(btnNextPart);
  pager->addStretch(1);
  pnlPart->hide();
  outer->addWidget(pnlPart);
  prgValidate = new QProgressBar(this);
  prgValidate->setObjectName("prgValidate");
  prgValidate->setRange(0, 100);
  prgValidate->setValue(0);
  outer->addWidget(prgValidate);

  auto* buttons = new QHBoxLayout();
  btnSave = Button(this, "btnSave", "保存");
  btnPrint = Button(this, "btnPrint", "打印");
  btnPreview = Button(this, "btnPreview", "预览");
  btnClose = Button(this, "btnClose", "关闭");
  btnHelp = Button(this, "btnHelp", "帮助");
  buttons->addStretch(1);
  for (QPushButton* b : {btnSave, btnPrint, btnPreview, btnClose, btnHelp}) buttons->addWidget(b);
  outer->addLayout(buttons);

  connect(btnValidate1, &QPushButton::clicked, this, [this] { Validate(0); });
  connect(btnValidate2, &QPushButton::clicked, this, [this] { Validate(1); });
  connect(btnValidate3, &QPushButton::clicked, this, [this] { Validate(2); });
  connect(btnHistory, &QPushButton::clicked, this, [this] { btnHistoryClick(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
  connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnPriorPart, &QPushButton::clicked, this, [this] {
    if (FPart > 0) ShowPart(FPart - 1);
  });
  connect(btnNextPart, &QPushButton::clicked, this, [this] {
    if (FPart + 1 < PartCount()) ShowPart(FPart + 1);
  });

  // Both dialogs are held as functions so that they can be replaced. An empty PickDraw makes the
  // history button do nothing, and an empty ChooseSaveFile counts as cancelled.
  PickDraw = [] { return PickLotteryData(); };
  ChooseSaveFile = [this] { return GetSaveFile("网页文件(*.htm)|*.htm", FCtx.WorkDir, "", "htm"); };

  // The single bet of the last use, or the default when it is no whole bet of this lottery.
  const int len = FCtx.CurLotteryInfo.BaseCodeCount;
  std::string chip = FCtx.SysIni ? FCtx.Ini().ReadString(objectName().toStdString(), "edtAChip", DefaultChip)
                                 : std::string(DefaultChip);
  // With five digits per bet, a stored "123" is too short and gives way to the default, which is
  // then cut to "12345"; a stored "7654321" is just cut to "76543".
  if (static_cast<int>(chip.size()) < len) chip = DefaultChip;
  if (len > 0) {
    edtAChip->setMaxLength(len);
    if (static_cast<int>(chip.size()) > len) chip.resize(static_cast<size_t>(len));
  }
  edtAChip->setText(QString::fromStdString(chip));
}

// QDialog's accept, reject and close all end here, so the typed bet is stored however the window
// is closed. The text is stored as typed, even when it is no whole bet; the constructor checks the
// length when it reads it.
void TfrmFltValidateBase::done(int result) {
  if (FCtx.SysIni) FCtx.Ini().WriteString(objectName().toStdString(), "edtAChip", edtAChip->text().toStdString());
  ReleasePage();
  TfrmFileBase::done(result);
}

// The edit's maximum length doubles as the required length. With a maximum of 7, "123456 " trims
// to six characters and gives an empty answer.
std::string TfrmFltValidateBase::GetSingleBet() {
  const std::string bet = qor::Trim(edtAChip->text().toStdString());
  return static_cast<int>(bet.size()) == edtAChip->maxLength() ? bet : std::string();
}

// Keeps the leading characters when the bet is too long: "1234567" becomes "12345" where the
// maximum is 5.
void TfrmFltValidateBase::SetSingleBet(const std::string& bet) {
  edtAChip->setText(QString::fromStdString(bet).left(edtAChip->maxLength()));
}

void TfrmFltValidateBase::Validate(int kind) {
  // A kind without a tab of its own leaves the current page alone; in this base that is kind 3.
  if (kind >= 0 && kind < pageValidate->count()) pageValidate->setCurrentIndex(kind);
  TValidateBets bets;
  bool allLines = true;
  std::error_code ec;
  if (kind == 0) {
    const std::string bet = GetSingleBet();
    if (bet.empty()) {
      // A hidden window, as when code calls Validate, gives up silently instead of opening a
      // message box.
      if (isVisible()) {
        TShareFunc::ShowWarning("请录入完整的单式投注结果后执行单注校验！");
        edtAChip->setFocus();
      }
      return;
    }
    bets.List.push_back(bet);
    // Just the single bet follows the check box; the other kinds pass allLines as true.
    allLines = chkShowAll->isChecked();
  } else if (kind == 1) {
    if (!fs::is_regular_file(FCtx.WorkFiles.CurTZ, ec)) {
      TShareFunc::ShowInfo("投注结果为空，请先进行投注操作！");
      return;
    }
    bets.File = FCtx.WorkFiles.CurTZ;
  } else if (kind == 2) {
    if (!fs::is_regular_file(FCtx.WorkFiles.FltTZ, ec)) {
      TShareFunc::ShowInfo("过滤结果为空，请先进行投注和过滤操作！");
      return;
    }
    bets.File = FCtx.WorkFiles.FltTZ;
  } else {
    std::optional<std::vector<std::string>> list = GetBetList();
    // Without a list the bets stay empty and BuildReport is still called, so each subclass has to
    // cope with no bets.
    if (list) bets.List = std::move(*list);
  }
  TReportAnswer answer;
  {
    // The inner block ends the wait cursor before the page or a warning is shown.
    qorui::TWaitCursor wait;
    answer = BuildReport(bets, allLines);
  }
  // Answer holds the page's path on success and the message otherwise, so Ok has to be tested
  // first.
  if (answer.Ok && fs::is_regular_file(answer.Answer, ec))
    ShowPage(answer.Answer);
  else
    TShareFunc::ShowWarning("对不起，过滤校验失败！\r\n" + answer.Answer);
}

void TfrmFltValidateBase::ShowPage(const std::string& path) {
  FPagePath = path;
  prgValidate->setValue(0);
  try {
    FSplit = pageparts::SplitPage(path, ReportViewPartBytes);
  } catch (const std::exception&) {
    // A failed split counts as zero parts; ShowPart then tries the head and tail alone.
    FSplit = {};
  }
  ShowPart(0);
  prgValidate->setValue(100);
}

void TfrmFltValidateBase::ShowPart(size_t part) {
  std::string bytes;
  try {
    pageparts::TPageReader reader(FPagePath, FSplit);
    // The first part follows the full head. Later parts get the prelude and column titles instead,
    // so their columns stay labelled.
    if (FSplit.Parts.empty() || part == 0) {
      bytes = reader.Head();
      if (!FSplit.Parts.empty()) bytes += reader.Part(0);
    } else {
      // Too high a part number falls back to the last one: with 3 parts, 9 reads index 2. The
      // subtraction cannot wrap, as the empty split went the other way.
      bytes = reader.Prelude() + reader.Titles() + reader.Part(std::min(part, PartCount() - 1));
    }
    bytes += reader.Tail();
  } catch (const std::exception&) {
    // An unreadable page shows as blank, so no half-built text is left in the browser.
    bytes.clear();
  }
  // The zero test keeps the unsigned PartCount() - 1 from wrapping to a huge number when there are
  // no parts.
  FPart = PartCount() == 0 ? 0 : std::min(part, PartCount() - 1);
  web1->setHtml(QString::fromStdString(gbk::toUtf8(bytes)));
  pnlPart->setVisible(PartCount() > 1);
  lblPart->setText(QString("第 %1/%2 页").arg(FPart + 1).arg(PartCount()));
  btnPriorPart->setEnabled(FPart > 0);
  btnNextPart->setEnabled(FPart + 1 < PartCount());
}

// FPagePath is kept on purpose here: only the view is emptied, and save and print still refer to
// the last page.
void TfrmFltValidateBase::ReleasePage() {
  web1->clear();
  FSplit = {};
  FPart = 0;
  pnlPart->hide();
  // The page's many small blocks went back to the allocator; hand the free pages to the system.
  ::malloc_trim(0);
}

qorui::TPagePrint TfrmFltValidateBase::PrintPageTo(QPrinter& printer, int maxPages) {
  // Before any page has been shown, the work folder's report file is used; btnSaveClick chooses
  // the same way.
  const std::string page = FPagePath.empty() ? FCtx.WorkFiles.FltCheck : FPagePath;
  return qorui::PrintPage(printer, page, FCtx.Progress, {}, maxPages);
}

void TfrmFltValidateBase::btnHistoryClick() {
  if (!PickDraw) return;
  if (const std::optional<std::string> draw = PickDraw()) SetSingleBet(*draw);
}

void TfrmFltValidateBase::btnSaveClick() {
  const std::string target = ChooseSaveFile ? ChooseSaveFile() : std::string();
  if (target.empty()) return;
  try {
    // The whole page, also what the view leaves out.
    std::ifstream in(FPagePath.empty() ? FCtx.WorkFiles.FltCheck : FPagePath, std::ios::binary);
    if (!in) throw std::runtime_error("no page");
    TAtomicFileWriter out(target);
    std::vector<char> buf(size_t{1} << 20);
    // The last read usually comes up short and fails, so gcount decides whether its bytes still
    // count. A file of 2.5 MiB gives two full blocks, then a failed read with 512 KiB that is
    // written too, then a read of 0 that ends the loop.
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
      out.Write(std::string_view(buf.data(), static_cast<size_t>(in.gcount())));
    // Reached only after all writes returned; an exception on the way skips it and ends in the
    // warning.
    out.Commit();
  } catch (const std::exception&) {
    TShareFunc::ShowWarning("对不起，执行保存操作时出现未知错误！");
  }
}

void TfrmFltValidateBase::btnPrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  if (!printer.isValid()) {
    TShareFunc::ShowWarning("对不起，打印失败！\r\n可能您没有正确安装打印机！");
    return;
  }
  // Set before the dialog opens, so the user's choices there are made on top of this layout.
  qorui::UsePageLayout(printer);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintPageTo(printer);
}

void TfrmFltValidateBase::btnPreviewClick() {
  try {
    QPrinter printer(QPrinter::HighResolution);
    qorui::UsePageLayout(printer);
    // The preview calls back with its own printer and page limit, so it draws through the same
    // PrintPageTo as real printing.
    qorui::ShowPrintPreview(this, printer, [this](QPrinter& p, int maxPages) { return PrintPageTo(p, maxPages); });
  } catch (const std::exception&) {
    TShareFunc::ShowWarning("对不起，执行打印预览时出现未知错误！");
  }
}

// Bounds passed along with off are dropped: (false, 2, 5) stores 0 and 0, so no old range reaches
// a report.
void TfrmBatchValidateBase::SetCanErr(bool on, int32_t min, int32_t max) {
  FCanErr = on;
  FMin = on ? min : 0;
  FMax = on ? max : 0;
}

TfrmBatchFltValidate::TfrmBatchFltValidate(QWidget* parent, TQorContext& ctx)
    : TfrmBatchValidateBase(parent, ctx, "frmBatchFltValidate") {
  setWindowTitle("批量方案过滤校验");
}

// The unnamed argument is allLines: the check box for showing all results has no effect on batch
// reports.
TReportAnswer TfrmBatchFltValidate::BuildReport(const TValidateBets& bets, bool) {
  return BuildBatchReport(Ctx(), bets, FProjects, FCanErr, FMin, FMax);
}

namespace {
// A QPointer turns null when the window is destroyed, so Instance cannot return a dangling
// pointer.
QPointer<TfrmBatBatFltValidate> BatBatValidate;
}

TfrmBatBatFltValidate::TfrmBatBatFltValidate(QWidget* parent, TQorContext& ctx)
    : TfrmBatchValidateBase(parent, ctx, "frmBatBatFltValidate") {
  setWindowTitle("批量批量方案过滤校验");
}

TReportAnswer TfrmBatBatFltValidate::BuildReport(const TValidateBets& bets, bool) {
  return BuildBatBatReport(Ctx(), bets, FProjects, FCanErr, FMin, FMax);
}

TfrmBatBatFltValidate* TfrmBatBatFltValidate::Instance() {
  return BatBatValidate.data();
}

// Takes no ownership; whoever made the window still has to free it.
void TfrmBatBatFltValidate::SetInstance(TfrmBatBatFltValidate* form) {
  BatBatValidate = form;
}
