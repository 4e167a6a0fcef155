// The dialogs of 遗传号码过滤 and 分组特征过滤: Setup, their controls and defaults, the lines
// they build and show, the reference draw and the key rules of the group boxes.
#include <QTest>

#include "FltInheritForm.h"
#include "kind_dialog_test.h"
#include "lottery_db_fixture.h"
#include "unt_InheritFilter.h"

namespace {

using kinddlg::Items;
using kinddlg::RunSetup;

// Four issues stand in the database and the last one, the current issue, has no result yet.
// Counting rows back from it gives 1234567 for one row, 1200000 for two and 7654321 for three, the
// digits edtChip has to show.
class FltInheritFormTest : public LotteryDbTest {
 protected:
  // The base setup has to come first, since AddIssue writes to the database it provides.
  void SetUp() override {
    LotteryDbTest::SetUp();
    AddIssue("2009001", "7654321");
    AddIssue("2009002", "1200000");
    AddIssue("2009003", "1234567");
    AddIssue("2009004", "");
    QorCtx().CurIssue = "2009004";
  }
};

TEST_F(FltInheritFormTest, SetupOpensTheInheritDialogOnTheDrawOneRowBack) {
  TInheritCodeFilter f;
  f.FilterStr = "K|YYnnnnn:G2SZ:1-3";
  const bool ok = RunSetup<TfrmFltInherit>(f, [](TfrmFltInherit& d) {
    EXPECT_EQ(d.windowTitle(), QString("遗传号码过滤"));
    EXPECT_EQ(d.HelpContext, 453);
    EXPECT_TRUE(d.ResultCalcbtn->isHidden());
    EXPECT_FALSE(d.QorErrHelpBtn->isHidden());
    EXPECT_EQ(Items(d.cbxInherit), (QStringList{"连续遗传", "隔代遗传", "三代遗传"}));
    EXPECT_EQ(Items(d.cbxFzType), (QStringList{"同位遗传号码", "数字遗传号码", "同位奇偶遗传", "同位大小遗传"}));
    EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|YYnnnnn:G2SZ:1-3"}));
    // Defaults, with the first position chosen.
    d.cbxInherit->setCurrentIndex(0);
    d.cbxFzType->setCurrentIndex(0);
    EXPECT_EQ(d.cbxMin->currentText(), QString("0"));
    EXPECT_EQ(d.cbxMax->currentText(), QString("4"));
    // The range text is "G", the number of rows back, two letters for the class and the bounds.
    // Index 0 in both boxes gives G1 and TW.
    EXPECT_EQ(d.GetRangeText(), "G1TW:0-4");
    EXPECT_TRUE(d.edtChip->isReadOnly());
    EXPECT_EQ(d.edtChip->text(), QString("1234567"));
    d.cbxInherit->setCurrentIndex(2);
    // Index 2 means three rows back, which is issue 2009001.
    EXPECT_EQ(d.edtChip->text(), QString("7654321"));
    d.SetTeamMask("YYYYYYY");
    EXPECT_EQ(d.GetAssistCond(), "YYYYYYY:G3TW");
    // Adds one line for each of the four classes, all with the current mask, G3 and the bounds
    // 0-4. The loaded K line stays in front of them, as the stored text shows.
    d.btnAddAllItem->click();
    d.btnOK->click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(f.FilterStr,
            "K|YYnnnnn:G2SZ:1-3\r\nD|YYYYYYY:G3TW:0-4\r\nD|YYYYYYY:G3SZ:0-4\r\nD|YYYYYYY:G3JO:0-4\r\n"
            "D|YYYYYYY:G3DX:0-4\r\n");
  EXPECT_TRUE(f.Prepare());
}

TEST_F(FltInheritFormTest, InheritLinesRoundTrip) {
  TfrmFltInherit d;
  for (const std::string line : {"K|YYnnnnn:G2SZ:1-3", "D|YYYYYYY:G3JO:0-7", "K|nnnnYYY:G1DX:2-2"}) {
    // ShowItem fills the controls and BuildItem reads them again, so a part that either of them
    // drops would show up as a different line.
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  // Any other letters are the size class; the second character chooses the rows back.
  d.ShowItem("K|YYYYYYY:G2QQ:1-1");
  // "QQ" names no class and falls to index 3, which is written back as DX.
  EXPECT_EQ(d.cbxFzType->currentIndex(), 3);
  EXPECT_EQ(d.edtChip->text(), QString("1200000"));
  // A value part whose ":" is not the fifth character is not read.
  d.ShowItem("D|YYYYYYY:G1TWX:5-6");
  // In "G1TWX:5-6" the colon is the sixth character. The D is taken over from this line, while G2,
  // DX and 1-1 are still those of the line shown before.
  EXPECT_EQ(d.BuildItem(), "D|YYYYYYY:G2DX:1-1");
}

TEST_F(FltInheritFormTest, GroupDialogFillsItsBoxesAndRefusesBadKeys) {
  TFzCharactFilter f;
  const bool ok = RunSetup<TfrmFltFzCharact>(f, [](TfrmFltFzCharact& d) {
    EXPECT_EQ(d.windowTitle(), QString("分组特征过滤"));
    EXPECT_TRUE(d.btnBatFltAide->isHidden());
    EXPECT_TRUE(d.btnHisFlt->isHidden());
    EXPECT_FALSE(d.QorErrHelpBtn->isHidden());
    EXPECT_TRUE(d.radDel->isChecked());
    // Checked before cbxChip[0] is read, as indexing an empty vector is undefined.
    ASSERT_GE(d.fraChipSingle1->cbxChip.size(), 7u);
    EXPECT_EQ(Items(d.fraChipSingle1->cbxChip[0]), (QStringList{"A", "B", "C", "*"}));
    // The button groups the digits by their remainder on division by 3: 0369 leave 0, 147 leave 1
    // and 258 leave 2.
    d.btn012->click();
    EXPECT_EQ(d.BuildItem(), "D|012路|0369,147,258|*******");
    d.RzButton1->click();
    EXPECT_EQ(d.BuildItem(), "D|大中小|012,3456,789|*******");
    d.btnClear->click();
    // Both commas stay when the groups are empty, so the line keeps its three group places.
    EXPECT_EQ(d.BuildItem(), "D||,,|*******");
    // A repeated digit and anything but digits are refused; the name takes no digit, "|" or ";".
    QTest::keyClicks(d.edtA, "12a31");
    EXPECT_EQ(d.edtA->text(), QString("123"));
    QTest::keyClicks(d.edtGrpName, "g1|;h");
    EXPECT_EQ(d.edtGrpName->text(), QString("gh"));
    // A code shorter than the seven positions is filled up with "*", so AC is written as AC*****.
    d.fraChipSingle1->SetCode("AC");
    d.radKeep->setChecked(true);
    EXPECT_EQ(d.BuildItem(), "K|gh|123,,|AC*****");
    // The reset touches the position codes only. Name, groups and the K choice stay, and the line
    // added next still carries gh and 123.
    d.btnReset->click();
    EXPECT_EQ(d.fraChipSingle1->GetCode(), "*******");
    d.btnAdd->click();
    d.btnOK->click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(f.FilterStr, "K|gh|123,,|*******\r\n");
}

TEST_F(FltInheritFormTest, GroupLinesRoundTrip) {
  TfrmFltFzCharact d;
  // The last line leaves two groups and most of the name empty of meaning to show that ",,9" keeps
  // the 9 in the third group.
  for (const std::string line : {"K|大中小|012,3456,789|AC*****", "D|012路|0369,147,258|ABCABC*", "D|x|,,9|CCCCCCC"}) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
}

}  // namespace
