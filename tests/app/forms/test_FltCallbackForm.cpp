// The recovery window "过滤回收": the list of eliminated bets with its counters and buttons, the
// recovery into the current result, saving the list and the list's column rule.
#include <gtest/gtest.h>

#include <QComboBox>

#include "../chip_records.h"
#include "FltCallbackForm.h"
#include "qor_test.h"

namespace {

// Writes two small bet files, drives the window through its buttons and its model, and checks
// labels, prompts and the bytes left on disk. SetUp puts the bet 9999 in CurTZ and 1234 to 1237 in
// FltTZ. The window loads FltTZ when it is constructed, so a test that needs other contents
// rewrites the file before it creates the form, or calls LoadList again.
class FltCallbackFormTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 4;
    QorCtx().CurLotteryInfo.BaseCodeMax = 9;
    WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(1, 4) + "9999");
    WriteBytes(QorCtx().WorkFiles.FltTZ, ChipHeader(4, 4) + "1234123512361237");
  }
  void Check(TfrmFltCallback& f, int row) {
    f.Model()->setData(f.Model()->index(row), Qt::Checked, Qt::CheckStateRole);
  }
};

TEST_F(FltCallbackFormTest, ControlsCountersAndRecovery) {
  int shown = 0;
  TfrmFltCallback f(nullptr, [&] { ++shown; });
  EXPECT_EQ(f.windowTitle(), QString("过滤回收"));
  for (const char* name : {"lstFilterTZ", "lblTotal", "lblSelect", "fraChipSingle1", "btnCallback", "btnQuerySelect",
                           "btnClearSelect", "btnSort", "btnDelete", "btnSave", "btnClose"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(f.btnCallback->text(), QString("回 收"));
  EXPECT_EQ(f.lblTotal->text(), QString("4"));
  EXPECT_EQ(f.lblSelect->text(), QString("0"));
  EXPECT_EQ(f.GetPattern(), "****");

  // Clicking a line shows it in the frame; checking counts.
  f.show();
  f.lstFilterTZ->clicked(f.Model()->index(2));
  EXPECT_EQ(f.GetPattern(), "1236");
  Check(f, 1);
  Check(f, 3);
  EXPECT_EQ(f.lblSelect->text(), QString("2"));
  f.btnCallback->click();
  EXPECT_EQ(shown, 1);
  // Recovered bets follow the existing 9999 with the higher row first: checked rows 1 and 3 arrive
  // as 1237, then 1235.
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.CurTZ), (std::vector<std::string>{"9999", "1237", "1235"}));
  EXPECT_EQ(Prompt.LastText(), "本次总计回收投注数：2注");
  EXPECT_EQ(f.lblTotal->text(), QString("2"));
  EXPECT_EQ(f.lblSelect->text(), QString("0"));
  EXPECT_EQ(f.Model()->rowCount(), 2);

  // None checked.
  f.btnCallback->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，请先选择您想回收的投注！");
  EXPECT_EQ(shown, 1);
}

TEST_F(FltCallbackFormTest, QuerySelectClearDeleteAndSave) {
  TfrmFltCallback f;
  f.btnQuerySelect->click();  // every "*": all lines
  EXPECT_EQ(f.lblSelect->text(), QString("4"));
  f.btnClearSelect->click();
  EXPECT_EQ(f.lblSelect->text(), QString("0"));
  // With 1235 in the frame as the pattern, the query checks row 1 alone instead of all four lines.
  f.ShowBet("1235");
  f.btnQuerySelect->click();
  EXPECT_EQ(f.lblSelect->text(), QString("1"));
  EXPECT_TRUE(f.List().Checked(1));
  f.btnDelete->click();
  EXPECT_EQ(f.lblTotal->text(), QString("3"));
  // The file keeps its bets.
  EXPECT_EQ(ChipRecords(QorCtx().WorkFiles.FltTZ).size(), 4u);

  std::string askedName;
  f.ChooseSaveFile = [&](const std::string&, const std::string& name) {
    askedName = name;
    return HomeFile("list.txt");
  };
  f.btnSave->click();
  EXPECT_EQ(askedName, "过滤结果");
  // The deleted 1235 is missing because saving writes the list, not FltTZ; the last line ends with
  // CR LF too.
  EXPECT_EQ(ReadBytes(HomeFile("list.txt")), "1234\r\n1236\r\n1237\r\n");
}

TEST_F(FltCallbackFormTest, LengthRefusalAndDamagedFile) {
  // Five-digit bets here against four-digit ones in the list, so the recovery must refuse and
  // leave both sides as they were.
  WriteBytes(QorCtx().WorkFiles.CurTZ, ChipHeader(1, 5) + "99999");
  const std::string before = ReadBytes(QorCtx().WorkFiles.CurTZ);
  {
    TfrmFltCallback f;
    Check(f, 0);
    f.btnCallback->click();
    EXPECT_EQ(Prompt.LastText(), "对不起，投注号码的位数与当前投注结果的位数不一致！");
    EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.CurTZ), before);
    EXPECT_EQ(f.lblTotal->text(), QString("4"));
  }
  // The header announces 40 bets but the data holds one, so the load warns and shows none, not
  // even the 1234 that is there.
  WriteBytes(QorCtx().WorkFiles.FltTZ, ChipHeader(40, 4) + "1234");
  TfrmFltCallback f;
  EXPECT_EQ(Prompt.Shown.back().Kind, "warning");
  EXPECT_EQ(f.lblTotal->text(), QString("0"));
}

TEST_F(FltCallbackFormTest, ColumnsFollowTheLineLength) {
  TfrmFltCallback f;
  f.show();
  const int width = f.lstFilterTZ->viewport()->width();
  // Four-digit lines get columns of 60 pixels and a missing file falls to 80: a viewport of 250
  // would give 4 columns, then 3. The maximum keeps one column in a very narrow view.
  EXPECT_EQ(f.ColumnCount(), std::max(1, width / 60));
  std::remove(QorCtx().WorkFiles.FltTZ.c_str());
  f.LoadList();
  EXPECT_EQ(f.ColumnCount(), std::max(1, width / 80));
}

}  // namespace
