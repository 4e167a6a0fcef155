// The random pick window "随机选注": its controls, the defaults and persistence of section
// "frmRandSelect", and a pick run from its button.
#include <gtest/gtest.h>

#include "../chip_records.h"
#include "RandSelectForm.h"
#include "qor_test.h"

namespace {

using RandSelectFormTest = QorTest;

TEST_F(RandSelectFormTest, DefaultsAndSettingsOfTheSection) {
  {
    TfrmRandSelect f;
    EXPECT_EQ(f.windowTitle(), QString("随机选注"));
    EXPECT_EQ(f.grpMoney->title(), QString("投注总金额(&M)"));
    EXPECT_EQ(f.grpRange->title(), QString("选注范围(&S)"));
    EXPECT_EQ(f.btnSrart->text(), QString("开始选注"));
    EXPECT_TRUE(f.rdbMoneyLimit->isChecked());
    EXPECT_FALSE(f.rdbMoneyNoLimit->isChecked());
    EXPECT_EQ(f.edtMoney1->text(), QString("2000"));
    EXPECT_TRUE(f.rdbAll->isChecked());
    EXPECT_FALSE(f.rdbJiShu->isChecked() || f.rdbOuShu->isChecked() || f.rdbEquality->isChecked());
    EXPECT_TRUE(f.edtMoney1->isEnabled());
    // The amount counts only while it limits.
    f.rdbMoneyNoLimit->setChecked(true);
    EXPECT_FALSE(f.edtMoney1->isEnabled());
    f.rdbEquality->setChecked(true);
    f.edtMoney1->setText("88");
    // Closing by reject stores the settings too; the reads below rely on that.
    f.reject();
  }
  const TExtIniFile& ini = QorCtx().Ini();
  // The default passed to each read is the opposite of the expected value or empty, so a key that
  // was not written fails the check.
  EXPECT_FALSE(ini.ReadBool("frmRandSelect", "rdbMoneyLimit", true));
  EXPECT_TRUE(ini.ReadBool("frmRandSelect", "rdbMoneyNoLimit", false));
  EXPECT_TRUE(ini.ReadBool("frmRandSelect", "rdbEquality", false));
  EXPECT_FALSE(ini.ReadBool("frmRandSelect", "rdbAll", true));
  EXPECT_EQ(ini.ReadString("frmRandSelect", "edtMoney1", ""), "88");

  // A second window must load the stored state and also apply it: the amount field comes up
  // disabled.
  TfrmRandSelect again;
  EXPECT_TRUE(again.rdbMoneyNoLimit->isChecked());
  EXPECT_TRUE(again.rdbEquality->isChecked());
  EXPECT_FALSE(again.edtMoney1->isEnabled());
  EXPECT_EQ(again.edtMoney1->text(), QString("88"));
  EXPECT_EQ(again.Settings().Range, restools::TRandRange::Evenly);
  EXPECT_FALSE(again.Settings().MoneyLimit);
}

TEST_F(RandSelectFormTest, StartRunsThePickAndRefusesAWrongAmount) {
  // Ten records of four digits, 0000 to 0009.
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(10, 4) + "0000000100020003000400050006000700080009");
  int shown = 0;
  TfrmRandSelect f(nullptr, [&] { ++shown; });
  f.show();
  f.edtMoney1->setText("1x");
  f.btnSrart->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，请正确设置投注金额！");
  // The wrong amount is left selected, so that typing replaces it, and the callback is not called.
  EXPECT_EQ(f.edtMoney1->selectedText(), QString("1x"));
  EXPECT_EQ(shown, 0);

  // An amount of 6 gives three bets, 2 for each. Spread evenly over ten records they are 0, 3 and
  // 6.
  f.edtMoney1->setText("6");
  f.rdbEquality->setChecked(true);
  f.btnSrart->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"0000", "0003", "0006"}));
  EXPECT_EQ(Prompt.LastText(), restools::RandSelectDoneText(3));
}

}  // namespace
