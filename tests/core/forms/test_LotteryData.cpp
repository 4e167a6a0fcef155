// The draw-history window on a temporary database (offscreen).
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "LotteryDataForm.h"
#include "lottery_db_fixture.h"
#include "unt_Gbk.h"

namespace {

// Prompts are compared in full, the "\r\n" inside them included.
const char* const kAddFailed = "对不起，彩票期号信息添加失败！\r\n请检查是否该期数据已经存在，或者数据输入错误。";
const char* const kSaveFailed = "对不起，本期数据保存失败！";
const char* const kSaleNotInteger = "对不起，销售金额必须为一整数！";

// Gives each test its own window over two draws of lottery 1, so a test may change or delete them
// without touching the next.
class LotteryDataForm : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    // The draws go in before the window is built, since the tests expect to find them listed
    // without calling RefreshData.
    AddIssue("2009001", "1234567", "2009-01-01", 1, 500);
    AddIssue("2009002", "7654321", "2009-01-03", 1, 600);
    Form = std::make_unique<TfrmLotteryData>(nullptr, &Dm);
    Form->show();
  }
  void TearDown() override {
    // The window holds a pointer to Dm, so it has to go before the base class takes the database
    // down.
    Form.reset();
    LotteryDbTest::TearDown();
  }
  // Fills the editor without saving. The issue is the year and the three-digit number joined, so
  // "003" means 2009003. The end date is left as it was.
  void Edit(const char* number, const char* result, const char* sale = "0") {
    Form->cbxIssueYear->setCurrentIndex(Form->cbxIssueYear->findText("2009"));
    Form->cbxIssueID->setCurrentIndex(Form->cbxIssueID->findText(number));
    Form->edtResult->setText(result);
    Form->edtSale->setText(sale);
  }
  // Counts in the table itself, so a test sees what was stored and not just what the window lists.
  int Issues() { return Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 1", -1); }

  std::unique_ptr<TfrmLotteryData> Form;
};

TEST_F(LotteryDataForm, ShowsTheDrawsNewestFirst) {
  EXPECT_EQ(Form->windowTitle(), QString("彩票数据维护"));
  EXPECT_EQ(Form->lblLotteryName->text(), QString("七星彩"));
  EXPECT_FALSE(Form->btnOK->isVisible());
  ASSERT_EQ(Form->qryIssue->rowCount(), 2);
  EXPECT_EQ(Form->qryIssue->Issues()[0].Issue, "2009002");
  // The first row is current and its fields are in the editor.
  EXPECT_EQ(Form->cbxIssueYear->currentText(), QString("2009"));
  // The editor splits issue 2009002 into the year 2009 and the number 002.
  EXPECT_EQ(Form->cbxIssueID->currentText(), QString("002"));
  EXPECT_EQ(Form->edtResult->text(), QString("7654321"));
  EXPECT_EQ(Form->edtSale->text(), QString("600"));
  EXPECT_EQ(Form->dtpEnd->date(), QDate(2009, 1, 3));
  // The user moves to the second row.
  Form->dbgrdKjResult->setCurrentIndex(Form->qryIssue->index(1, 0));
  EXPECT_EQ(Form->cbxIssueID->currentText(), QString("001"));
  EXPECT_EQ(Form->edtResult->text(), QString("1234567"));
  EXPECT_EQ(Form->GetSelectedResult(), "1234567");
}

TEST_F(LotteryDataForm, IssueCombos) {
  EXPECT_EQ(Form->cbxIssueID->count(), 999);
  EXPECT_EQ(Form->cbxIssueID->itemText(0), QString("001"));
  EXPECT_EQ(Form->cbxIssueYear->itemText(0), QString("1990"));
  // The last year depends on today, so it is computed and not written out.
  EXPECT_EQ(Form->cbxIssueYear->itemText(Form->cbxIssueYear->count() - 1),
            QString::number(QDate::currentDate().year() + 1));
  // This second window is never shown, and its editor holds the starting values 001 and 0, where
  // the shown one has 002 and 600 from its first row.
  TfrmLotteryData fresh(nullptr, &Dm);
  EXPECT_EQ(fresh.cbxIssueYear->currentText(), QString("2009"));
  EXPECT_EQ(fresh.cbxIssueID->currentText(), QString("001"));
  EXPECT_EQ(fresh.edtSale->text(), QString("0"));
  fresh.cbxIssueYear->setCurrentIndex(fresh.cbxIssueYear->findText("2004"));
  EXPECT_EQ(fresh.EditedIssue(), "2004001");
}

TEST_F(LotteryDataForm, AddingAnExistingIssueIsRefused) {
  Edit("001", "1111111");
  Form->btnAdd->click();
  EXPECT_EQ(Prompt.LastText(), kAddFailed);
  // With 0 as the last argument the result of the named issue itself comes back, here the one
  // stored in SetUp.
  EXPECT_EQ(Dm.GetResultBack(1, "2009001", 0), "1234567");
}

TEST_F(LotteryDataForm, SalesAmountMustBeAnInteger) {
  // 2009003 is free and the result fits, so the amount is the only reason left to refuse. Below,
  // saving uses 2009001, which exists, for the same reason.
  Edit("003", "1111111", "12.5");
  Form->btnAdd->click();
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Text, kSaleNotInteger);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  Edit("001", "1111111", "12.5");
  Form->btnReplace->click();
  ASSERT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_EQ(Prompt.Shown[1].Text, kSaleNotInteger);
  EXPECT_EQ(Issues(), 2);
  EXPECT_EQ(Dm.GetResultBack(1, "2009001", 0), "1234567");
  // The editor still holds "12.5", so no insert statement can be built from it.
  EXPECT_TRUE(Form->GetInsertSQL().Empty());
}

TEST_F(LotteryDataForm, AddStoresTheDrawAndDropsLaterOmissions) {
  // Fills the omission table first; the add has to work with rows already there for the two older
  // draws.
  Dm.UpdateLotteryStat(1, false);
  Edit("003", "0000000", "800");
  Form->dtpEnd->setDate(QDate(2009, 1, 6));
  Form->btnAdd->click();
  EXPECT_TRUE(Prompt.Shown.empty());
  TLotIssueInfo d;
  ASSERT_TRUE(Dm.FindDraw(1, "2009003", d));
  // The leading zeros must survive, so the result is kept as text.
  EXPECT_EQ(d.Result, "0000000");
  EXPECT_EQ(d.Sale, 800);
  EXPECT_DOUBLE_EQ(d.EndTime, qordb::EncodeDate(2009, 1, 6));
  EXPECT_EQ(Form->qryIssue->rowCount(), 3);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat WHERE Issue >= '2009003'", -1), 0);

  // An undrawn issue may be added; a result that does not fit the lottery may not.
  Edit("004", "");
  Form->btnAdd->click();
  EXPECT_TRUE(Prompt.Shown.empty());
  // One digit short, one too many, and a letter among seven characters. The issue 2009005 is free,
  // so only the result can cause the refusal.
  for (const char* bad : {"123456", "12345678", "12a4567"}) {
    Edit("005", bad);
    Form->btnAdd->click();
    EXPECT_EQ(Prompt.LastText(), kAddFailed) << bad;
  }
  // Two draws from SetUp plus 2009003 and 2009004; the three refused ones left nothing behind.
  EXPECT_EQ(Issues(), 4);
}

TEST_F(LotteryDataForm, ALotteryWithASpecialPartTakesTheResultWithOrWithoutPlus) {
  // Four main numbers and one special: "1234+5" and "12345" name the same draw, and the form
  // without "+" is what gets stored.
  AddLotteryType(5, 4, 1, "四加一测试");
  // The window follows the current lottery in the shared context but has to be told to reload.
  QorCtx().CurLotteryInfo = Dm.GetLotteryInfo(5);
  Form->RefreshData();
  Edit("001", "1234+5");
  Form->btnAdd->click();
  Edit("002", "67890");
  Form->btnAdd->click();
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();
  EXPECT_EQ(Dm.GetResultBack(5, "2009001", 0), "12345");
  EXPECT_EQ(Dm.GetResultBack(5, "2009002", 0), "67890");
  // Saving takes the same form; a "+" elsewhere is refused.
  Edit("002", "6789+1");
  Form->btnReplace->click();
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();
  EXPECT_EQ(Dm.GetResultBack(5, "2009002", 0), "67891");
  // It also has five digits, but the "+" stands after the third instead of the fourth.
  Edit("003", "678+91");
  Form->btnAdd->click();
  EXPECT_EQ(Prompt.LastText(), kAddFailed);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 5", -1), 2);
}

TEST_F(LotteryDataForm, SaveUpdatesTheEditedIssueOnly) {
  // Without these rows the count of 0 below would prove nothing.
  Dm.UpdateLotteryStat(1, false);
  Form->dbgrdKjResult->setCurrentIndex(Form->qryIssue->index(1, 0));  // 2009001
  Form->edtResult->setText("1111111");
  Form->btnReplace->click();
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_EQ(Dm.GetResultBack(1, "2009001", 0), "1111111");
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat", -1), 0);  // every row from 2009001 on
  EXPECT_EQ(Form->dbgrdKjResult->currentIndex().row(), 1);               // the selection stays on its row

  // No such issue: nothing changes, and that is a failure.
  Edit("050", "2222222");
  // An update that meets no row raises no database error, so the window has to report it by
  // itself.
  Form->btnReplace->click();
  EXPECT_EQ(Prompt.LastText(), kSaveFailed);
  // This issue exists; here the two-digit result is what fails.
  Edit("002", "22");
  Form->btnReplace->click();
  // Two prompts in all: the successful save at the start showed none.
  EXPECT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_EQ(Prompt.LastText(), kSaveFailed);
  EXPECT_EQ(Dm.GetResultBack(1, "2009002", 0), "7654321");
}

TEST_F(LotteryDataForm, DeleteAndClear) {
  Dm.UpdateLotteryStat(1, false);
  Form->btnDelete->click();  // the current row, 2009002
  EXPECT_EQ(Issues(), 1);
  EXPECT_EQ(Form->qryIssue->rowCount(), 1);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat WHERE Issue = '2009002'", -1), 0);
  // Deleting the newest draw leaves the older draw's omission rows alone.
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat WHERE Issue = '2009001'", -1), 8);

  // The answers are used in turn: the first click on btnClear gets No and must change nothing, the
  // second gets Yes.
  Prompt.Answers = {mbNo, mbYes};
  Form->btnClear->click();
  // Just one prompt so far, so the delete above did not ask.
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Text,
            "确实要删除 [七星彩] 全部彩票期号和开奖数据吗？\r\n数据删除后将无法恢复，请谨慎使用！");
  EXPECT_EQ(Prompt.Shown[0].Buttons, mbYes | mbNo);
  EXPECT_EQ(Issues(), 1);
  Form->btnClear->click();
  EXPECT_EQ(Issues(), 0);
  EXPECT_EQ(Form->qryIssue->rowCount(), 0);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat", -1), 0);
  Form->btnDelete->click();  // an empty list: nothing happens
  EXPECT_EQ(Form->GetSelectedResult(), "");
}

TEST_F(LotteryDataForm, ImportAndExportReport) {
  EXPECT_EQ(Form->ExportRecords(HomeFile("kj.txt")), 2);
  EXPECT_EQ(Prompt.LastText(), "开奖记录导出完毕，本次共成功保存 2 条记录！");
  Form->btnClear->click();  // DefaultAnswer Yes
  ASSERT_EQ(Issues(), 0);
  // A round trip: what the export wrote must be enough to bring back both draws after the table
  // was emptied.
  EXPECT_EQ(Form->ImportRecords(HomeFile("kj.txt")), 2);
  EXPECT_EQ(Prompt.LastText(), "开奖记录导入完毕，本次共成功导入 2 条记录！");
  // Existing issues are skipped, not overwritten, and the message gains a second line that counts
  // them.
  EXPECT_EQ(Form->ImportRecords(HomeFile("kj.txt")), 0);  // every issue exists now
  EXPECT_EQ(Prompt.LastText(), "开奖记录导入完毕，本次共成功导入 0 条记录！\r\n另有 2 行记录无效或已存在，未导入。");
}

TEST_F(LotteryDataForm, PickerMode) {
  Form->SetPickerMode(true);
  // A Qt widget counts as visible only when its window is shown too, so this relies on the show()
  // in SetUp.
  EXPECT_TRUE(Form->btnOK->isVisible());
  EXPECT_EQ(Form->btnOK->text(), QString("确 定"));
  Form->btnOK->click();
  // The window was not run with exec(), but accepting a dialog sets its result all the same. The
  // first row is still current, so the newest draw is the one picked.
  EXPECT_EQ(Form->result(), QDialog::Accepted);
  EXPECT_EQ(Form->GetSelectedResult(), "7654321");
}

}  // namespace
