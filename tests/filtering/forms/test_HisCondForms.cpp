// The history-condition generators (offscreen) on a database with three draws: captions and
// first pages, the issue range and "刷新", the check buttons, generation, OK and cancel, import.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FltBaseForm.h"
#include "HisCondFreeForm.h"
#include "HisCondInterfaceForm.h"
#include "frmHisCondGapset.h"
#include "lottery_db_fixture.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"

namespace {

// Tests the dialogs that turn past draws or imported bets into filter lines, on a database with
// three draws. Showing a generator loads the issues and fills its rows, so the tests show it
// before they touch the rows. The lines are then made from the ticked codes of the active code
// page and from the settings of the active condition page, and land in lstFilter. The buttons for
// ticking also follow the active code page, so a test switches the page first. Modal runs and the
// file dialog are answered by a zero timer that is queued before the blocking call.
QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

class HisCondFormsTest : public LotteryDbTest {
 protected:
  // The first and the third draw are equal, which gives the removal of repeats something to
  // remove.
  void SetUp() override {
    LotteryDbTest::SetUp();
    AddIssue("2009001", "1234567", "2009-01-01");
    AddIssue("2009002", "7654321", "2009-01-03");
    AddIssue("2009003", "1234567", "2009-01-05");
  }
  static void Show(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  }
  static void CheckRow(TfrmHisCondBase& f, int row) { f.lvwRec->Rows()->SetChecked(row, true); }
  // "导入" with the open dialog answered by the file.
  static void Import(TfrmHisCondBase& f, const std::filesystem::path& file) {
    // The form is captured by reference and must outlive the click below; the path is copied.
    // fileNameEdit is the name Qt's own file dialog gives its input line.
    QTimer::singleShot(0, [&f, file] {
      auto* edit = f.fdlgOpen->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromStdString(file.string()));
      // done() is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
      // the call still runs the file dialog's version.
      static_cast<QDialog*>(f.fdlgOpen)->done(QDialog::Accepted);
    });
    f.btnLoadChip->click();
  }
  // Runs act on the generator once it runs modally.
  static void WhenShown(std::function<void(TfrmHisCondBase&)> act) {
    // act is copied into the timer's handler because this function returns before the generator is
    // shown.
    QTimer::singleShot(0, [act] {
      auto* f = qobject_cast<TfrmHisCondBase*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      act(*f);
    });
  }
};

TEST_F(HisCondFormsTest, EachGeneratorWithItsCaptionAndFirstPage) {
  TfrmHisCondFree fr;
  TfmHisCondGapset gs;
  TfrmHisCondFace fc;
  // Has to be set before SetupPages, which opens the page with this index; 2 is "类型组合".
  fc.StartPage = 2;
  fc.SetupPages();
  // Each form is listed twice, once as the generator and once as its condition pages, since the
  // loop needs members of both bases.
  struct TCase {
    TfrmHisCondBase* Form;
    THisCondPages* Pages;
    const char* Caption;
    const char* FirstPage;
  } cases[] = {{&fr, &fr, "自由过滤条件生成", "连续组合"},
               {&gs, &gs, "定位过滤条件生成", "固定位置"},
               {&fc, &fc, "历史过滤条件生成", "类型组合"}};
  for (const TCase& c : cases) {
    TfrmHisCondBase& f = *c.Form;
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(f.windowTitle(), QString(c.Caption));
    QTabWidget* pages = c.Pages->cxPageControl1;
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QString(c.FirstPage));
    EXPECT_EQ(pages->tabText(0), QString("固定位置"));
    EXPECT_EQ(pages->tabText(1), QString("连续组合"));
    EXPECT_EQ(c.Pages->ShotCount21->lblCaption->text(), QString("[保留位置]"));
    // One entry for each of the lottery's seven positions.
    EXPECT_EQ(Items(c.Pages->ShotCount21->chkValue), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(c.Pages->cbxRedCount->count(), 7);
    EXPECT_EQ(c.Pages->cbxRedCount->currentText(), QString("1"));
    EXPECT_EQ(f.pgcCode->tabText(0), QString("历史开奖号码"));
    EXPECT_EQ(f.pgcCode->tabText(1), QString("指定开奖号码"));
    EXPECT_EQ(f.btnCreateFlt->text(), QString("生成过滤条件 =>"));
    EXPECT_EQ(f.lblFilter->text(), QString("过滤条件生成结果："));
    EXPECT_EQ(f.lvwRec->toolTip(), QString("已选投注复式"));
    EXPECT_TRUE(f.chkIsDelRepeatFlt->isChecked());
    for (const char* name : {"cbxIssueMin", "cbxIssueMax", "btnQuery", "lvwRec", "lstChip", "lblChipListInfo",
                             "btnLoadChip", "btnCheckAll", "btnUnCheckAll", "lstFilter", "btnClearFlt", "btnOK",
                             "btnCancel", "cbxRedCount", "ShotCount21"})
      EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;

    // Showing lists the issues newest first and refreshes: three unchecked rows, ascending.
    Show(f);
    // The newest issue is the upper bound and the oldest the lower, so the first refresh covers
    // all three draws.
    EXPECT_EQ(f.cbxIssueMax->currentText(), QString("2009003"));
    EXPECT_EQ(f.cbxIssueMin->currentText(), QString("2009001"));
    TBrixRowModel* rows = f.lvwRec->Rows();
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("选"));
    EXPECT_EQ(rows->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("开奖号码"));
    EXPECT_EQ(rows->Text(0, 1), QString("2009001"));
    EXPECT_EQ(rows->Text(1, 2), QString("7654321"));
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(rows->Checked(r));
    EXPECT_EQ(f.Issues.size(), 3u);
    f.hide();
  }
  EXPECT_TRUE(gs.RzRadioGroup1->isHidden());
  // A tab widget keeps its pages in an inner stack, so the tab widget is the page's grandparent.
  EXPECT_EQ(fc.tabType->parentWidget()->parentWidget(), fc.cxPageControl1);
  EXPECT_EQ(fc.RzCheckBox1->text(), QString("全部"));
  EXPECT_TRUE(fc.RzComboBox1->isEditable());
}

TEST_F(HisCondFormsTest, RefreshReadsTheChosenRange) {
  TfrmHisCondFree f;
  Show(f);
  // Raises the lower bound past the first draw; 2009002 and 2009003 remain once the button is
  // clicked.
  f.cbxIssueMin->setCurrentText("2009002");
  f.btnQuery->click();
  ASSERT_EQ(f.lvwRec->Rows()->rowCount(), 2);
  EXPECT_EQ(f.lvwRec->Rows()->Text(0, 1), QString("2009002"));
}

TEST_F(HisCondFormsTest, CheckButtonsActOnTheActivePage) {
  TfrmHisCondFree f;
  Show(f);
  TBrixRowModel* rows = f.lvwRec->Rows();
  f.btnCheckAll->click();
  EXPECT_TRUE(rows->Checked(0) && rows->Checked(1) && rows->Checked(2));
  rows->SetChecked(1, false);
  f.btnInverse->click();
  // All were ticked except row 1, so after the inversion row 1 alone is ticked. The checks further
  // down rely on it.
  EXPECT_EQ((std::vector<bool>{rows->Checked(0), rows->Checked(1), rows->Checked(2)}),
            (std::vector<bool>{false, true, false}));

  WriteBytes(Home() / "codes.txt", "1111111\r\n2222222\r\n");
  // The buttons follow the active page, so from here on they act on the imported bets and no
  // longer on the draws.
  f.pgcCode->setCurrentWidget(f.tabChip);
  Import(f, Home() / "codes.txt");
  ASSERT_EQ(f.lstChip->count(), 2);
  f.btnCheckAll->click();
  EXPECT_EQ(f.lstChip->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(f.lstChip->item(1)->checkState(), Qt::Checked);
  EXPECT_TRUE(rows->Checked(1));  // the other page's list is left alone
  f.btnUnCheckAll->click();
  EXPECT_EQ(f.lstChip->item(0)->checkState(), Qt::Unchecked);
  f.lstChip->item(1)->setCheckState(Qt::Checked);
  f.btnInverse->click();
  EXPECT_EQ(f.lstChip->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(f.lstChip->item(1)->checkState(), Qt::Unchecked);

  // The codes of the active page are its checked lines.
  EXPECT_EQ(f.GetSelectedCodes(), "1111111");
  f.pgcCode->setCurrentWidget(f.tabRec);
  // Row 1, the second draw, is still the one ticked from the first part.
  EXPECT_EQ(f.GetSelectedCodes(), "7654321");
}

TEST_F(HisCondFormsTest, GenerateNeedsASelectionAndOkNeedsLines) {
  TfrmHisCondFree f;
  Show(f);
  f.btnCreateFlt->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，请至少选择一期开奖号码！");
  EXPECT_EQ(f.lstFilter->count(), 0);
  f.btnOK->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，生成的过滤条件为空！");
  // With no lines OK just warns: the window stays open and its result is still 0.
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.result(), 0);

  // 连续组合 with 3 positions on the first draw.
  CheckRow(f, 0);
  // Three neighbouring positions fit into seven digits in 7 - 3 + 1 = 5 places, which gives the
  // five lines below.
  f.cbxRedCount->setCurrentText("3");
  f.btnCreateFlt->click();
  EXPECT_EQ(Items(f.lstFilter), (QStringList{"123****", "*234***", "**345**", "***456*", "****567"}));
  f.btnClearFlt->click();
  EXPECT_EQ(f.lstFilter->count(), 0);

  // 固定位置 positions 1 and 2.
  f.cxPageControl1->setCurrentWidget(f.tabFixed);
  f.ShotCount21->chkValue->item(0)->setCheckState(Qt::Checked);
  f.ShotCount21->chkValue->item(1)->setCheckState(Qt::Checked);
  f.btnCreateFlt->click();
  // Positions 1 and 2 of 1234567 are kept and the other five become "*".
  EXPECT_EQ(Items(f.lstFilter), (QStringList{"12*****"}));
  f.btnOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(HisCondFormsTest, ExecuteHandsBackTheLinesRepeatsRemovedWhenChecked) {
  // The first and the third draw are equal.
  const auto run = [](bool removeRepeats, bool ok, std::string& lines) {
    WhenShown([removeRepeats, ok](TfrmHisCondBase& f) {
      auto& free = static_cast<TfrmHisCondFree&>(f);
      free.cxPageControl1->setCurrentWidget(free.tabFixed);
      QTest::mouseClick(free.ShotCount21->lblAllSel, Qt::LeftButton);
      f.lvwRec->CheckAll(true);
      f.btnCreateFlt->click();
      f.chkIsDelRepeatFlt->setChecked(removeRepeats);
      (ok ? f.btnOK : f.btnCancel)->click();
    });
    return TfrmHisCondFree::Execute("D|", 0, lines);
  };
  std::string lines = "old";
  EXPECT_TRUE(run(true, true, lines));
  EXPECT_EQ(lines, "D|1234567\r\nD|7654321");
  EXPECT_TRUE(run(false, true, lines));
  EXPECT_EQ(lines, "D|1234567\r\nD|7654321\r\nD|1234567");
  EXPECT_FALSE(run(true, false, lines));
  EXPECT_EQ(lines, "");
  // The form is gone once the run ends.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TfrmHisCondBase*>(w), nullptr);
}

TEST_F(HisCondFormsTest, ImportKeepsTheSingleBetsOfTheLottery) {
  TfrmHisCondFree f;
  Show(f);
  f.pgcCode->setCurrentWidget(f.tabChip);
  // The lines of six and eight digits do not fit the lottery, so two of the four are taken.
  WriteBytes(Home() / "a.txt", "1234567\r\n123456\r\n12345678\r\n7654321\r\n");
  Import(f, Home() / "a.txt");
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1234567", "7654321"}));
  EXPECT_EQ(Prompt.LastText(), "文件导入完毕，本次共导入合法单式结果 2 条！");
  // The first imported bet becomes the current row; the label counts from 1.
  EXPECT_EQ(f.lblChipListInfo->text(), QString("1/2"));
  f.lstChip->setCurrentRow(1);
  EXPECT_EQ(f.lblChipListInfo->text(), QString("2/2"));

  // A damaged result file is refused with the reader's reason; the list stays.
  const std::size_t shown = Prompt.Shown.size();
  WriteBytes(Home() / "junk.qor", std::string(40, 'x'));
  Import(f, Home() / "junk.qor");
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1234567", "7654321"}));
  // Exactly one message: the refusal, without a question or a count after it.
  ASSERT_EQ(Prompt.Shown.size(), shown + 1);
  EXPECT_EQ(Prompt.Shown.back().Kind, "warning");

  // No single bet at all.
  WriteBytes(Home() / "none.txt", "12\r\nabc\r\n");
  Import(f, Home() / "none.txt");
  EXPECT_EQ(Prompt.LastText(), "对不起，要导入的文件中没有任何合法的单式结果！");
  // A file without a single usable line leaves the two bets alone.
  EXPECT_EQ(f.lstChip->count(), 2);

  // A result file whose lines all fit: appended after the question, with no count shown.
  {
    // The block closes the writer before the file is imported.
    TChipWriter w(HomeFile("b.qor"), 7);
    w.Write("1111111");
    w.Commit();
  }
  // No to the question about clearing keeps the two bets and appends the new one; the Yes below
  // replaces all three.
  Prompt.Answers = {mbNo};
  Import(f, Home() / "b.qor");
  EXPECT_EQ(Prompt.LastText(), "导入文件前需要先清空原有数据吗？");
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1234567", "7654321", "1111111"}));
  Prompt.Answers = {mbYes};
  Import(f, Home() / "b.qor");
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1111111"}));

  f.btnDelChip->click();
  EXPECT_EQ(f.lstChip->count(), 0);
  EXPECT_EQ(f.lblChipListInfo->text(), QString("0/0"));
}

TEST_F(HisCondFormsTest, FeatureGeneratorByThePrefixKind) {
  TfmHisCondGapset f;
  // The prefix names the kind, and the kind decides how the digits of a draw are turned into a
  // line.
  f.LinePrefix = "K|数字奇偶特征:";
  Show(f);
  QTest::mouseClick(f.ShotCount21->lblAllSel, Qt::LeftButton);
  CheckRow(f, 1);
  f.btnCreateFlt->click();
  // Row 1 is 7654321. An odd digit gives 1 and an even one 0, so 7, 6, 5, 4, 3, 2, 1 become
  // 1010101.
  EXPECT_EQ(Items(f.lstFilter), (QStringList{"K|数字奇偶特征:1010101"}));

  f.btnClearFlt->click();
  // This kind is refused with a message; the list was cleared first so that no older line is
  // counted.
  f.LinePrefix = "K|数字和值:";
  f.btnCreateFlt->click();
  EXPECT_EQ(Prompt.LastText(), "该过滤条件不支持该生成方式!");
  EXPECT_EQ(f.lstFilter->count(), 0);
}

TEST_F(HisCondFormsTest, FaceSetupPagesFromTheCallersItems) {
  TfrmHisCondFace f;
  // The items are split at the commas, in the order given.
  f.ComboItems = "奇号个数,偶号个数";
  f.ValueItems = "0,1,2";
  f.StartPage = 1;
  f.SetupPages();
  EXPECT_EQ(f.RzComboBox1->count(), 2);
  EXPECT_EQ(f.RzComboBox1->currentText(), QString("奇号个数"));
  EXPECT_EQ(Items(f.chkValue), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(f.cxPageControl1->currentIndex(), 1);
  EXPECT_TRUE(Prompt.Shown.empty());
  f.chkValue->item(1)->setCheckState(Qt::Checked);
  QTest::mouseClick(f.lblUnSel, Qt::LeftButton);
  // Item 1 alone was ticked; the click inverts all three, which gives YnY.
  EXPECT_EQ(qorui::CheckedMask(f.chkValue), "YnY");
  QTest::mouseClick(f.lblAllSel, Qt::LeftButton);
  EXPECT_EQ(qorui::CheckedMask(f.chkValue), "YYY");

  // Empty items are no failure; a page outside the three is.
  f.ComboItems.clear();
  f.ValueItems.clear();
  // A second call fills the lists anew and does not add to the entries of the first.
  f.SetupPages();
  EXPECT_EQ(f.RzComboBox1->count(), 0);
  EXPECT_EQ(f.chkValue->count(), 0);
  EXPECT_TRUE(Prompt.Shown.empty());
  // The valid pages are 0 to 2, so these are the nearest wrong values on either side.
  for (int page : {3, -1}) {
    f.StartPage = page;
    // Moves away from page 0 first, so that the fall back to it can be seen.
    f.cxPageControl1->setCurrentIndex(2);
    f.SetupPages();
    EXPECT_EQ(Prompt.LastText(), "类型组合条件传入错误!");
    EXPECT_EQ(f.cxPageControl1->currentIndex(), 0);
  }

  // Without a face nothing is generated.
  Show(f);
  // A draw is ticked, so the empty list is not due to a missing selection.
  CheckRow(f, 0);
  f.btnCreateFlt->click();
  EXPECT_EQ(f.lstFilter->count(), 0);
}

}  // namespace
