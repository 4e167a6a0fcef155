// The window "玩法编辑": defaults, the position rules on its boxes, the grade group and grid, saving.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include "EditLotForm.h"
#include "lottery_db_fixture.h"

namespace {

// Operates the lottery type editor through its widgets and checks both what the window shows and
// what reaches the database behind Dm. A window opened with ID -1 edits a new type and holds its
// grades in memory until the save button stores everything together; opened with a stored ID, it
// writes an inserted grade at once. Tests that need a stored type build it with TLotteryEditor in
// the order Load(-1), InsertGrade, Save, and then open the window with the resulting LotteryID.
class EditLotFormTest : public LotteryDbTest {};

TEST_F(EditLotFormTest, ANewTypeStartsWithTheDefaults) {
  TfrmEditLot f(Dm, -1);
  EXPECT_EQ(f.windowTitle(), QString("玩法编辑"));
  EXPECT_TRUE(f.rdbFc->isChecked());
  EXPECT_EQ(f.rdbFc->text(), QString("福彩"));
  EXPECT_EQ(f.rdbTc->text(), QString("体彩"));
  EXPECT_EQ(f.grpBase->title(), QString("基本号码"));
  EXPECT_EQ(f.grpGrade->title(), QString("编辑资金等级"));
  EXPECT_EQ(f.cbxCodeCount->count(), 7);
  EXPECT_EQ(f.cbxCodeCount->currentText(), QString("7"));
  EXPECT_EQ(f.cbxMinCode->currentText(), QString("0"));
  EXPECT_EQ(f.cbxMaxCode->currentText(), QString("9"));
  EXPECT_EQ(f.cbbSpecCodeCount->count(), 7);
  EXPECT_EQ(f.cbbSpecCodeCount->currentText(), QString("0"));
  EXPECT_EQ(f.cbbSpecCodeMax->currentText(), QString("9"));
  EXPECT_EQ(f.edtBonusName->text(), QString("一等奖"));
  EXPECT_FALSE(f.chkHaveTM->isChecked());
  // Without special numbers the special group and the grade fields that refer to them stay
  // disabled; chkHaveTM is what opens them.
  EXPECT_FALSE(f.grpSpec->isEnabled());
  EXPECT_FALSE(f.chkShotTM1->isEnabled());
  EXPECT_FALSE(f.chkORShot->isEnabled());
  EXPECT_FALSE(f.edtShot2->isEnabled());
  EXPECT_EQ(f.grdBonus->rowCount(), 0);
  EXPECT_EQ(f.btnInsertGrade->text(), QString("插入(&I)"));
  EXPECT_EQ(f.btnSaveGrade->text(), QString("保存(&S)"));
  EXPECT_EQ(f.btnDeleteGrade->text(), QString("删除(&D)"));
  EXPECT_EQ(f.btnSave->text(), QString("保 存"));
  EXPECT_EQ(f.btnClose->text(), QString("关 闭"));
  // The ID stays -1 until a save succeeds, so it also tells whether the type has been stored.
  EXPECT_EQ(f.LotteryID(), -1);
}

// Base and special counts share seven places. Whichever box is changed keeps its value and the
// other one gives way, but only when the sum would exceed seven.
TEST_F(EditLotFormTest, TheBoxesKeepBaseAndSpecialWithinSeven) {
  TfrmEditLot f(Dm, -1);
  f.cbxCodeCount->setCurrentText("5");
  f.chkHaveTM->setChecked(true);
  EXPECT_TRUE(f.grpSpec->isEnabled());
  EXPECT_TRUE(f.chkShotTM1->isEnabled());
  EXPECT_TRUE(f.chkORShot->isEnabled());
  EXPECT_FALSE(f.chkShotTM2->isEnabled()) << "only with the alternative";
  f.chkORShot->setChecked(true);
  EXPECT_TRUE(f.edtShot2->isEnabled());
  EXPECT_TRUE(f.chkShotTM2->isEnabled());

  // 5 + 2 is exactly 7, so the base count is left alone.
  f.cbbSpecCodeCount->setCurrentText("2");
  EXPECT_EQ(f.cbxCodeCount->currentText(), QString("5"));
  // 6 special numbers leave 7 - 6 = 1 place, and the base count drops from 5 to 1.
  f.cbbSpecCodeCount->setCurrentText("6");
  EXPECT_EQ(f.cbxCodeCount->currentText(), QString("1"));

  // Now the special count gives way: 3 + 6 would be 9, so it falls to 7 - 3 = 4.
  f.cbxCodeCount->setCurrentText("3");
  EXPECT_EQ(f.cbbSpecCodeCount->currentText(), QString("4"));
  // Seven base numbers leave no place for a special one, so the special option is switched off as
  // a whole, and the alternative's field is disabled with it.
  f.cbxCodeCount->setCurrentText("7");
  EXPECT_FALSE(f.chkHaveTM->isChecked());
  EXPECT_FALSE(f.grpSpec->isEnabled());
  EXPECT_FALSE(f.edtShot2->isEnabled());

  f.chkHaveTM->setChecked(true);  // re-applies the special count of 4
  // 7 - 4 = 3: the special count kept its 4 while switched off, and takes its places back from the
  // base count.
  EXPECT_EQ(f.cbxCodeCount->currentText(), QString("3"));
}

TEST_F(EditLotFormTest, GradesOfANewTypeAreStoredWithIt) {
  TfrmEditLot f(Dm, -1);
  f.edtLotName->setText("自选五");
  f.rdbTc->setChecked(true);
  f.cbxCodeCount->setCurrentText("5");
  f.chkHaveTM->setChecked(true);
  f.cbbSpecCodeCount->setCurrentText("1");

  f.edtGrade->setValue(1);
  f.edtShot1->setValue(5);
  f.chkShotTM1->setChecked(true);
  f.edtBonus->setValue(0);
  f.btnInsertGrade->click();
  // The base count of the first condition is not set again; the expected "5+1" below relies on the
  // insert leaving edtShot1 at 5.
  f.edtGrade->setValue(2);
  f.edtBonusName->setText("二等奖");
  f.chkShotTM1->setChecked(true);
  f.chkORShot->setChecked(true);
  f.edtShot2->setValue(6);
  f.chkShotTM2->setChecked(false);
  f.edtBonus->setValue(500);
  f.btnInsertGrade->click();
  ASSERT_EQ(f.grdBonus->rowCount(), 2);
  // Each condition is written as base count, plus sign, then 1 or 0 for the special number, and
  // alternatives are joined by a bar: 5 with the special number or 6 without it gives "5+1|6+0".
  EXPECT_EQ(f.grdBonus->item(1, 3)->text(), QString("5+1|6+0"));
  EXPECT_EQ(f.grdBonus->item(1, 2)->text(), QString("选中5个基本号码及特别号码或选中6个基本号码"));
  EXPECT_EQ(f.grdBonus->item(1, 4)->text(), QString("固定奖金500元"));
  // The count must not include the two new grades: a type without an ID has nothing yet to which
  // stored grades could belong.
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM BonusGrade", -1), 6) << "kept in the editor";

  // "保存(&S)" rewrites the grid's current row, "删除(&D)" removes it.
  f.grdBonus->setCurrentCell(0, 0);
  // Row 0 becomes grade 3 and the grid is ordered by grade, so the rewritten row moves below grade
  // 2; the checks therefore read row 1.
  f.edtGrade->setValue(3);
  f.edtBonusName->setText("三等奖");
  f.chkORShot->setChecked(false);
  f.edtShot1->setValue(4);
  f.edtBonus->setValue(20);
  f.btnSaveGrade->click();
  ASSERT_EQ(f.grdBonus->rowCount(), 2);
  EXPECT_EQ(f.grdBonus->item(1, 1)->text(), QString("三等奖"));
  EXPECT_EQ(f.grdBonus->item(1, 3)->text(), QString("4+1"));
  // Row 1 is the grade just rewritten. Deleting it leaves only "二等奖", which is the one grade
  // expected in the database at the end.
  f.grdBonus->setCurrentCell(1, 0);
  f.btnDeleteGrade->click();
  EXPECT_EQ(f.grdBonus->rowCount(), 1);
  EXPECT_EQ(Prompt.LastText(), "删除成功。");

  f.show();
  f.btnSave->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(Prompt.LastText(), "保存成功!");
  // Read only after the save, which replaces the -1 by the new type's ID.
  const int32_t id = f.LotteryID();
  EXPECT_EQ(id, 100001);
  const TLotteryInfo info = Dm.GetLotteryInfo(id);
  EXPECT_EQ(info.LotteryName, "自选五");
  EXPECT_EQ(info.BaseCodeCount, 5);
  EXPECT_EQ(info.SpecCodeCount, 1);
  // TypeID 0 goes with the 体彩 button chosen above.
  EXPECT_EQ(Dm.GetIntValue("SELECT TypeID FROM LotteryInfo WHERE LotteryID = ?", -1, {id}), 0);
  // Grades are looked up by the type's ResultID, not by its LotteryID, hence the extra step.
  const auto grades = LoadBonusGrades(Dm, Dm.GetResultID(id));
  ASSERT_EQ(grades.size(), 1u);
  EXPECT_EQ(grades[0].ShotType, "5+1|6+0");
  EXPECT_EQ(grades[0].GradeName, "二等奖");
}

TEST_F(EditLotFormTest, AFailedSaveKeepsTheWindowOpenWithTheEdits) {
  TfrmEditLot f(Dm, -1);
  f.show();
  f.edtLotName->setText("坏玩法");
  // A minimum of 8 above a maximum of 2 makes the range impossible, so the save has to be refused.
  f.cbxMinCode->setCurrentText("8");
  f.cbxMaxCode->setCurrentText("2");
  f.btnSave->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_NE(f.result(), QDialog::Accepted);
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(f.edtLotName->text(), QString("坏玩法"));
  EXPECT_EQ(f.cbxMinCode->currentText(), QString("8"));
  // 0 is the answer for an unknown name: nothing of the refused type was stored.
  EXPECT_EQ(Dm.GetLotteryID("坏玩法"), 0);

  // Correcting the one wrong value, to a range of 1 to 2, is enough to save from the same window;
  // the name typed before is still used.
  f.cbxMinCode->setCurrentText("1");
  f.btnSave->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(Dm.GetLotteryInfo(f.LotteryID()).BaseCodeMin, 1);
}

TEST_F(EditLotFormTest, AStoredTypeShowsItsValues) {
  TLotteryEditor e(Dm);
  // Starts a new type in the editor, as the window does for ID -1, before grades are inserted.
  e.Load(-1);
  const TLotteryTypeEdit t{.Name = "体彩五",
                           .Fc = false,
                           .BaseCount = 3,
                           .BaseMin = 2,
                           .BaseMax = 7,
                           .HaveTM = true,
                           .SpecMin = 1,
                           .SpecMax = 4,
                           .SpecCount = 3};
  TGradeRule g;
  g.Shot1 = 4;
  g.ShotTM1 = true;
  e.InsertGrade(MakeBonusGrade(g, true));
  // An ASSERT, because the window below is opened with the ID that only a successful save
  // provides.
  ASSERT_TRUE(e.Save(t));

  TfrmEditLot f(Dm, e.LotteryID());
  EXPECT_EQ(f.edtLotName->text(), QString("体彩五"));
  EXPECT_TRUE(f.rdbTc->isChecked());
  EXPECT_EQ(f.cbxCodeCount->currentText(), QString("3"));
  EXPECT_EQ(f.cbxMinCode->currentText(), QString("2"));
  EXPECT_EQ(f.cbxMaxCode->currentText(), QString("7"));
  EXPECT_TRUE(f.chkHaveTM->isChecked());
  EXPECT_TRUE(f.grpSpec->isEnabled());
  EXPECT_EQ(f.cbbSpecCodeCount->currentText(), QString("3"));
  EXPECT_EQ(f.cbbSpecCodeMin->currentText(), QString("1"));
  EXPECT_EQ(f.cbbSpecCodeMax->currentText(), QString("4"));
  ASSERT_EQ(f.grdBonus->rowCount(), 1);
  EXPECT_EQ(f.grdBonus->item(0, 3)->text(), QString("4+1"));

  // A grade of a stored type is stored at once.
  f.edtGrade->setValue(2);
  f.edtShot1->setValue(3);
  f.btnInsertGrade->click();
  EXPECT_EQ(f.grdBonus->rowCount(), 2);
  // Two rows are found although btnSave was never clicked, so the insert itself wrote to the
  // database.
  EXPECT_EQ(LoadBonusGrades(Dm, Dm.GetResultID(e.LotteryID())).size(), 2u);
  EXPECT_EQ(f.LotteryID(), e.LotteryID());
}

TEST_F(EditLotFormTest, TheGridShowsEveryGradeWithoutScrolling) {
  TLotteryEditor e(Dm);
  e.Load(-1);
  for (int grade = 1; grade <= 8; ++grade) {
    TGradeRule g;
    g.GradeID = grade;
    // The hit count runs from 8 down to 1 while the grade rises from 1 to 8, so no two grades
    // share a condition.
    g.Shot1 = 9 - grade;
    e.InsertGrade(MakeBonusGrade(g, false));
  }
  ASSERT_TRUE(e.Save({.Name = "八等奖测试", .BaseCount = 7}));
  TfrmEditLot f(Dm, e.LotteryID());
  f.show();
  // Lets pending layout and resize events run first; the positions read below would otherwise come
  // from a grid not yet laid out.
  QApplication::processEvents();
  ASSERT_EQ(f.grdBonus->rowCount(), 8);
  // A scroll bar whose maximum is 0 has nothing to scroll.
  EXPECT_EQ(f.grdBonus->verticalScrollBar()->maximum(), 0);
  // Bottom edge of the eighth row: its top within the viewport plus its height. It must not lie
  // below the viewport.
  const int last = f.grdBonus->verticalHeader()->sectionViewportPosition(7) + f.grdBonus->rowHeight(7);
  EXPECT_LE(last, f.grdBonus->viewport()->height());
}

}  // namespace
