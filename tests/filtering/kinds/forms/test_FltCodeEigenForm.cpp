// The dialogs of 数字特征过滤 and 历史排除过滤: Setup, controls and defaults, the lines they build
// and show, the explanation of a bet, the issues offered; and the main window's rows of the
// pattern kinds.
#include <QTest>
#include <QTimer>

#include "FilterPages.h"
#include "FltCodeEigenForm.h"
#include "frmHisCondGapset.h"
#include "kind_dialog_test.h"
#include "lottery_db_fixture.h"
#include "unt_CodeEigenFilter.h"
#include "unt_Filter_Factory.h"
#include "unt_ShareVar2.h"

namespace {

using kinddlg::Items;
using kinddlg::RunSetup;

class FltCodeEigenFormTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    // 2009002 has no result: the issue box leaves it out, as the filter's count of draws does.
    AddIssue("2009001", "1234567");
    AddIssue("2009002", "");
    AddIssue("2009003", "7654321");
    AddIssue("2009004", "");
    // The current issue has an empty result itself, so the newest draw that counts is 2009003.
    QorCtx().CurIssue = "2009004";
  }
  // The tests store lambdas that hold references to their local variables. Left in place they
  // would refer to variables that are gone once the test has returned.
  void TearDown() override {
    FltDlgServices().FltAssistant = {};
    FltDlgServices().ShowHistory = {};
    LotteryDbTest::TearDown();
  }
};

TEST_F(FltCodeEigenFormTest, FeatureDialogOffersTheKindsAndExplainsABet) {
  TCodeEigenFilter f;
  const bool ok = RunSetup<TfrmFltCodeEigen>(f, [](TfrmFltCodeEigen& d) {
    EXPECT_EQ(d.windowTitle(), QString("数字特征过滤"));
    EXPECT_EQ(d.HelpContext, 475);
    EXPECT_TRUE(d.btnBatFltAide->isHidden());
    EXPECT_FALSE(d.btnHisFlt->isEnabled()) << "no history window yet";
    EXPECT_EQ(Items(d.cbxFltType), (QStringList{"数字奇偶特征", "数字大小特征", "数字质合特征", "012路特征"}));
    EXPECT_TRUE(d.rdbKeep->isChecked());
    EXPECT_EQ(Items(d.fraChipEigen1->cbxChip[0]), (QStringList{"任意", "奇数", "偶数"}));
    // Each change of type refills the boxes. The 012 type has three classes, so with 任意 its boxes
    // hold four items where the others hold three.
    d.cbxFltType->setCurrentIndex(3);
    EXPECT_EQ(Items(d.fraChipEigen1->cbxChip[6]), (QStringList{"任意", "1路(147)", "0路(0369)", "2路(258)"}));
    d.cbxFltType->setCurrentIndex(1);
    EXPECT_EQ(Items(d.fraChipEigen1->cbxChip[0]), (QStringList{"任意", "大数(5-9)", "小数(0-4)"}));
    // Three characters for seven positions: the rest stay at 任意, so the line reads 1*0****.
    d.fraChipEigen1->SetPattern("1*0");
    // "全部 =>": the same characters under the four kinds.
    d.btnAddAllItem->click();
    d.btnOK->click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(f.FilterStr,
            "K|数字奇偶特征:1*0****\r\nK|数字大小特征:1*0****\r\nK|数字质合特征:1*0****\r\nK|012路特征:1*0****\r\n");
  EXPECT_TRUE(f.Prepare());

  TfrmFltCodeEigen d;
  d.ShowItem("K|数字奇偶特征:1*0**1*");
  std::string text;
  // The odd-even pattern of 1234567 is 1010101. The line wants an even third digit and an odd
  // sixth, but they are 3 and 6, so the bet does not fit. The text is the bet's own pattern, not
  // the line's.
  EXPECT_FALSE(d.ItemExplain("1234567", text));
  EXPECT_EQ(text, "1010101");
  // Each line must come back unchanged from the controls, with both prefixes and with a pattern of
  // nothing but stars.
  for (const std::string line : {"D|012路特征:012*1*2", "K|数字质合特征:*******", "D|数字大小特征:0101010"}) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  d.actPrevItems->trigger();
  // Texts holds this one prompt, so the steps before it, Setup included, showed none.
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"该过滤条件不支持该操作!"}));
}

TEST_F(FltCodeEigenFormTest, FeatureHistoryNeedsALine) {
  std::vector<std::string> calls;
  FltDlgServices().ShowHistory = [&](IHtml* html, const std::string& name, const std::string& line) {
    std::string text;
    // The last concatenation reads text by reference after ItemExplain has filled it, so the call
    // may stand in the same expression.
    calls.push_back(name + "/" + line + "/" + (html->ItemExplain("1000000", text) ? "fits " : "no ") + text);
  };
  TfrmFltCodeEigen d;
  d.setWindowTitle("数字特征过滤");
  // The service was set before the dialog was built, which is what enables the button. In the test
  // above it is not set and the button is disabled.
  ASSERT_TRUE(d.btnHisFlt->isEnabled());
  // No line has been added yet, so the controls supply one. Its seven stars fit any bet.
  d.btnHisFlt->click();  // the line of the controls
  d.ShowItem("K|数字奇偶特征:0******");
  d.btnAdd->click();
  // The added line is now the selected one. It wants an even first digit, and 1000000 starts with
  // 1, so the answer is no.
  d.btnHisFlt->click();  // the selected line
  EXPECT_EQ(calls, (std::vector<std::string>{"数字特征过滤/K|数字奇偶特征:*******/fits 1000000",
                                             "数字特征过滤/K|数字奇偶特征:0******/no 1000000"}));
}

TEST_F(FltCodeEigenFormTest, HistoryGenerationAppendsTheGeneratorsLines) {
  TfrmFltCodeEigen d;
  d.LoadCondition("E|0-1\r\nD|012路特征:0******\r\n");
  // The radio button and the first type together make the prefix "K|数字奇偶特征:" that the generator
  // receives.
  d.rdbKeep->setChecked(true);
  std::string prefix;
  QTimer::singleShot(0, [&prefix] {
    auto* g = qobject_cast<TfmHisCondGapset*>(QApplication::activeModalWidget());
    if (!g) {
      // Another modal window is closed so that the click below can return. The empty prefix then
      // fails the test.
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    prefix = g->LinePrefix;
    // Selects all the positions, so the generated pattern has no stars.
    QTest::mouseClick(g->ShotCount21->lblAllSel, Qt::LeftButton);
    // Row 0 is 2009001, whose result 1234567 becomes 1010101.
    g->lvwRec->Rows()->SetChecked(0, true);
    g->btnCreateFlt->click();
    g->btnOK->click();
  });
  d.HisChangeBtn->click();
  EXPECT_EQ(prefix, "K|数字奇偶特征:");
  // The new line goes after the loaded one, and the E line from LoadCondition is kept.
  EXPECT_EQ(d.GetCondition(), "E|0-1\r\nD|012路特征:0******\r\nK|数字奇偶特征:1010101\r\n");
}

TEST_F(FltCodeEigenFormTest, HistoryDialogNamesTheDrawsTheFilterCounts) {
  THisItemFilter f;
  const bool ok = RunSetup<TfrmFltHisItem>(f, [](TfrmFltHisItem& d) {
    EXPECT_EQ(d.windowTitle(), QString("历史排除过滤"));
    EXPECT_EQ(d.HelpContext, 464);
    EXPECT_EQ(d.btnHisFlt->text(), QString("历史走势"));
    // The newest comes first, and the two issues without a result are left out. The index in this
    // box becomes the number after G, so index 1 is 2009001.
    EXPECT_EQ(Items(d.cbxHisIssue), (QStringList{"2009003", "2009001"}));
    EXPECT_EQ(d.fraChipSingle1->GetCode(), "7654321");
    EXPECT_FALSE(d.fraChipSingle1->cbxChip[0]->isEnabled());
    QStringList names;
    for (std::string_view n : HisItemConds) names << QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
    EXPECT_EQ(Items(d.cbxFzType), names);
    EXPECT_EQ(names.size(), 42);
    EXPECT_EQ(d.BuildItem(), "G0:奇号个数");
    d.cbxHisIssue->setCurrentIndex(1);
    EXPECT_EQ(d.fraChipSingle1->GetCode(), "1234567");
    d.cbxFzType->setCurrentIndex(d.cbxFzType->findText("号码和值"));
    d.btnAdd->click();
    d.btnOK->click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(f.FilterStr, "G1:号码和值\r\n");
  // Item 1 is 2009001: the filter drops its sum.
  ASSERT_TRUE(f.Prepare());
  // 1234567 has the sum 28, the same as the draw of 2009001, and gets 1. 7654320 sums to 27 and
  // gets 0.
  EXPECT_EQ(f.GetValue("1234567"), 1);
  EXPECT_EQ(f.GetValue("7654320"), 0);

  TfrmFltHisItem d;
  for (const std::string line : {"G1:重号个数", "G0:数字AC值"}) {
    d.ShowItem(line);
    EXPECT_EQ(d.BuildItem(), line);
  }
  // The last line shown was a G0 line, so the 42 lines, one per condition, all start with G0.
  d.btnAddAllItem->click();
  ASSERT_EQ(d.Lines.size(), 42u);
  EXPECT_EQ(d.Lines.front(), "G0:奇号个数");
  EXPECT_EQ(d.Lines.back(), "G0:重号个数");
  std::string asked;
  FltDlgServices().FltAssistant = [&](const std::string& name, const std::string& cond, int help) {
    asked = name + "/" + cond + "/" + std::to_string(help);
    return std::string();
  };
  TfrmFltHisItem withAssistant;
  withAssistant.btnHisFlt->click();
  // The assistant gets the condition's name with a mask of Y, not the G0 line that BuildItem
  // makes. 464 is the dialog's HelpContext.
  EXPECT_EQ(asked, "历史指标排除过滤/奇号个数:YYYYYYYYYYYYYY/464");
}

TEST_F(FltCodeEigenFormTest, ThePatternKindsRowsAreAvailable) {
  QorCtx().SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  TFilterFactory set;
  TfraFilterPages pages(QorCtx(), set);
  pages.BindSupFltRows();
  pages.InitFilterPages();
  for (int row : {9, 13, 14, 15, 18, 19, 23}) {
    SCOPED_TRACE(row);
    // Rows are numbered from 1 and the array from 0, hence the subtraction.
    QPushButton* btn = pages.btnSupFlt[static_cast<size_t>(row - 1)];
    EXPECT_TRUE(btn->isEnabled());
    EXPECT_FALSE(btn->toolTip().contains("（此过滤条件暂不可用）"));
  }
}

}  // namespace
