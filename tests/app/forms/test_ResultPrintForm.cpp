// The print window: its pages and controls, its settings section, the text printed to PDF pages
// and the preview, and the commands writing into the data folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <regex>

#include "ResultPrintForm.h"
#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_QorResult.h"

namespace {

// Each Open() builds a fresh window over the same context, ini and R, so whatever one window saves
// the next one can load. A test that wants to see saved values has to let the first window close
// before it opens the second.
class ResultPrintFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    TQorContext& ctx = QorCtx();
    ctx.CurLotteryInfo.LotteryName = "七星彩";
    ctx.CurLotteryInfo.BaseCodeCount = 7;
    ctx.CurLotteryInfo.BaseCodeMax = 9;
    ctx.CurIssue = "09001";
    ctx.CurChipText = "1,23,4,5,6,7,8";
    // The two bets use the two notations the window has to cope with: 1234567 has one digit for
    // each of the seven positions, while 12,3,4,5,6,7,8 has seven comma fields with two digits in
    // the first.
    ASSERT_TRUE(R.WriteBinFile(ctx.WorkFiles.CurTZ, {"1234567", "12,3,4,5,6,7,8"}));
  }
  std::unique_ptr<TfrmResultPrint> Open() { return std::make_unique<TfrmResultPrint>(QorCtx(), R, 2); }
  TQorResult R;
};

}  // namespace

TEST_F(ResultPrintFormTest, WindowShowsItsPagesAndControls) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "打印投注");
  ASSERT_EQ(w->pgcPrint->count(), 2);
  EXPECT_EQ(w->pgcPrint->tabText(0), " 打印投注单 ");
  EXPECT_EQ(w->pgcPrint->tabText(1), " 记事本打印 ");
  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"btnConfigPrinter", "设置"},      {"btnOuputText", "输出为文本"},    {"btnPrintSet", "打印投注设置"},
      {"btnOutputExcel", "输出到Excel"}, {"btnPrintToMac", "输出到彩票机"}, {"btnPrintBill", "打印到投注单"}};
  for (const auto& [name, caption] : buttons) {
    auto* b = w->findChild<QPushButton*>(name);
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->text(), QString::fromUtf8(caption));
  }
  for (const char* name : {"cbxFSCol", "cbxDSCol", "cbxEmptyRowDis", "cbxSeparatorChar", "cbPrinter"})
    EXPECT_NE(w->findChild<QComboBox*>(name), nullptr) << name;
  // Sixteen entries make index 15 the last one, which the next line reads.
  EXPECT_EQ(w->cbxEmptyRowDis->count(), 16);
  EXPECT_EQ(w->cbxEmptyRowDis->itemText(15), "100000");
  EXPECT_EQ(w->cbxSeparatorChar->itemText(0), "");
  EXPECT_EQ(w->cbxSetTeam->text(), "投注结果信息");
  EXPECT_NE(w->findChild<QFrame*>("imgTZD"), nullptr);
  EXPECT_EQ(w->imgTZD->pos(), QPoint(151, 142));
  // Without an address the download link is no link.
  EXPECT_FALSE(w->lblSlipjetUrl->isEnabled());
  // The machine decides which branch runs. Without an installed printer, opening the window must
  // have raised the prompt; with one, the printer list must be filled. The test can pass on both.
  if (QPrinterInfo::availablePrinters().isEmpty())
    EXPECT_EQ(Prompt.LastText(), "你的系统没有安装打印机，无法打印输出！");
  else
    EXPECT_GT(w->cbPrinter->count(), 0);
}

TEST_F(ResultPrintFormTest, SlipPrinterLinkJoinsTheMakersAddressWithOneSlash) {
  TScriptedDesktop desktop;
  QorCtx().Desktop = &desktop;
  for (const char* maker : {"http://maker.example", "http://maker.example/", " http://maker.example// "}) {
    SCOPED_TRACE(maker);
    QorCtx().Ini().WriteString("SYSTEM", "MakerUrl", maker);
    auto w = Open();
    EXPECT_TRUE(w->lblSlipjetUrl->isEnabled());
    EXPECT_EQ(w->lblSlipjetUrl->property("url").toString(), "http://maker.example/down/slipjet.exe");
    emit w->lblSlipjetUrl->linkActivated(w->lblSlipjetUrl->property("url").toString());
  }
  EXPECT_EQ(desktop.Opened, std::vector<std::string>(3, "http://maker.example/down/slipjet.exe"));
  QorCtx().UseNullInterfaces();
  QorCtx().Prompt = &Prompt;
}

TEST_F(ResultPrintFormTest, SettingsAreWrittenAtCloseAndComeBack) {
  TExtIniFile& ini = QorCtx().Ini();
  // The window is built and destroyed at once with no control touched, so the section must then
  // hold the initial values. The destruction alone has to be enough, as done() is not called here.
  Open().reset();
  const char* s = rprint::Section;
  EXPECT_EQ(ini.ReadString(s, "imgTZD.Left", ""), "151");
  EXPECT_EQ(ini.ReadString(s, "imgTZD.Top", ""), "142");
  EXPECT_EQ(ini.ReadString(s, "cbxFSCol", ""), "1");
  EXPECT_EQ(ini.ReadString(s, "cbxDSCol", ""), "3");
  EXPECT_EQ(ini.ReadString(s, "cbxEmptyRowDis", ""), "4");
  // The separator is stored as its text, not as an index into the list.
  EXPECT_EQ(ini.ReadString(s, "cbxSeparatorChar", ""), "-");
  for (const char* key : {"cbxSetTeam", "cbxSetChip", "cbxSetFilter"}) EXPECT_TRUE(ini.ReadBool(s, key, false)) << key;

  {
    auto w = Open();
    w->cbxFSCol->setCurrentIndex(5);
    w->cbxSeparatorChar->setCurrentText(",");
    w->cbxSetTeam->setChecked(false);
    // The window is closed through done() and destroyed at the end of the block, before the next
    // Open(). The third window can therefore get the changed values from the saved settings only.
    w->done(0);
  }
  auto w = Open();
  EXPECT_EQ(w->cbxFSCol->currentIndex(), 5);
  EXPECT_EQ(w->cbxSeparatorChar->currentText(), ",");
  EXPECT_FALSE(w->cbxSetTeam->isChecked());
}

TEST_F(ResultPrintFormTest, TextGoesOntoA4PagesOfAPdf) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const std::string pdf = HomeFile("out.pdf");
  printer.setOutputFileName(QString::fromStdString(pdf));
  // The output format and page size are set before this call because the number of lines that fit
  // depends on them.
  const int perPage = qorui::LinesPerPage(printer);
  ASSERT_GT(perPage, 10);
  const std::string text = HomeFile("text.txt");
  {
    std::ofstream out(text, std::ios::binary);
    // Two full pages and three more lines: with 50 lines a page this would be 103 lines, of which
    // 101 to 103 fall on page 3. The text is GBK with CRLF ends, so the printing code has to
    // decode it.
    for (int i = 1; i <= 2 * perPage + 3; ++i)
      out << gbk::fromUtf8("第" + std::to_string(i) + "行 line" + std::to_string(i)) << "\r\n";
  }
  EXPECT_EQ(qorui::PrintTextFile(printer, text, &Progress), 3);
  EXPECT_TRUE(std::regex_search(CommandOutput("pdfinfo '" + pdf + "'"), std::regex("Pages:\\s+3\n")));
  EXPECT_NE(CommandOutput("pdftotext -f 1 -l 1 '" + pdf + "' -").find("第1行 line1\n"), std::string::npos);
  EXPECT_NE(CommandOutput("pdftotext -f 3 -l 3 '" + pdf + "' -").find("line" + std::to_string(2 * perPage + 3)),
            std::string::npos);
  // The line break in the pattern matters. A line such as line101 on page 3 contains "line1" too,
  // but only the first line of the text has the break right after it.
  EXPECT_EQ(CommandOutput("pdftotext -f 3 -l 3 '" + pdf + "' -").find("line1\n"), std::string::npos);

  // The window's preview shows the same pages.
  auto w = Open();
  // The window's own printer is turned into a PDF printer as well, so that its page layout does
  // not depend on an installed device. The LinesPerPage check below confirms that both layouts
  // agree.
  w->Printer().setOutputFormat(QPrinter::PdfFormat);
  w->Printer().setOutputFileName(QString::fromStdString(HomeFile("preview.pdf")));
  // Stays -1 if the callback stops at one of its checks, since a failed ASSERT leaves just the
  // lambda. The comparison at the end then fails too.
  int previewPages = -1;
  // Queued before ShowText because the modal preview blocks there; the callback runs inside the
  // dialog's own event loop. Its reject() is what lets ShowText return.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* view = dlg->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    // Lays the pages out now, so that the count read next is the one for this text.
    view->updatePreview();
    previewPages = view->pageCount();
    dlg->reject();
  });
  ASSERT_EQ(qorui::LinesPerPage(w->Printer()), perPage);
  std::filesystem::copy_file(text, w->TextExportFile());
  w->ShowText(w->TextExportFile());
  EXPECT_EQ(previewPages, 3);
}

TEST_F(ResultPrintFormTest, CommandsWriteIntoTheDataFolder) {
  auto w = Open();
  std::vector<std::string> shown;
  // The recorder takes the place of the modal preview, so a click returns at once and leaves the
  // name of the file it wrote.
  w->ShowText = [&](const std::string& file) { shown.push_back(file); };

  w->btnOuputText->click();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], HomeFile("TempFile.txt"));
  // The bet 1234567 is cut into groups of three joined by "-", in line with the initial 3 of
  // cbxDSCol and the initial separator.
  EXPECT_NE(gbk::toUtf8(ReadBytes(shown[0])).find("123-456-7"), std::string::npos);

  w->btnPrintSet->click();
  // The second click must add to the file and not replace it, which the two headings checked below
  // prove.
  w->btnPrintSet->click();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2], HomeFile("~CurChip.txt"));
  const std::string notes = gbk::toUtf8(ReadBytes(shown[2]));
  EXPECT_EQ(notes.find("[投注结果信息]"), 0u);
  // Starting at 1 skips the heading already found at 0.
  EXPECT_NE(notes.find("[投注结果信息]", 1), std::string::npos);  // twice
  EXPECT_NE(notes.find("处理后注数: 2 注"), std::string::npos);
  w->cbxSetTeam->setChecked(false);
  w->btnPrintSet->click();
  EXPECT_EQ(gbk::toUtf8(ReadBytes(shown[2])), notes);  // written back unchanged

  const std::string book = HomeFile("user/out.xlsx");
  std::filesystem::create_directories(HomeFile("user"));
  // The file chooser is replaced by a fixed path, and the folder for it is created beforehand.
  w->ChooseWorkbookFile = [&] { return book; };
  std::string opened;
  w->OpenWorkbook = [&](const std::string& f) {
    opened = f;
    // With false as the answer, the window reports the saved path in a prompt, which the last
    // check reads.
    return false;
  };
  w->btnOutputExcel->click();
  EXPECT_EQ(opened, book);
  EXPECT_TRUE(std::filesystem::exists(book));
  EXPECT_EQ(Prompt.LastText(), "Excel文件已保存：" + book);
}
