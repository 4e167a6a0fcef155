// The filter assistant, the tolerance assistant and the batch-filter settings (offscreen), and
// the filter dialogs' and plug-ins' ways into them.
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "../filter_test_kinds.h"
#include "BatFltSetForm.h"
#include "FltAssistantForm.h"
#include "FltErrAssistantForm.h"
#include "InputForm.h"
#include "SupFltBaseForm.h"
#include "Unt_Wrapper.h"
#include "WrapperWindows.h"
#include "lottery_db_fixture.h"
#include "unt_ChipResult.h"
#include "unt_Filter_Factory.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"
#include "when_modal.h"

namespace {

// Runs the modal assistant and settings windows without a user: a handler given to WhenModal
// presses the buttons while Execute waits, and the test then checks the returned range or the
// filled settings. The fixtures share three draws, a fourth issue without numbers and a digit
// filter, so that expected ranges can be worked out by hand. A recording dialog, found by its
// window title, shows which ranges are sent on. Handlers are registered before the call that opens
// their window, and each ends by pressing a button that leaves it.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A filter dialog that records the range messages it receives.
class TRangeDialog : public TfrmSupFltBase {
 public:
  explicit TRangeDialog(const std::string& title) {
    // The assistants look for the receiving dialog by this title, so a test must pass the exact
    // text they will search for.
    setWindowTitle(Q(title));
    // The panel is the parent, so Qt deletes the edit together with the dialog.
    edtItem = new QLineEdit(pnlSetting);
    pnlSetting->layout()->addWidget(edtItem);
  }
  void ShowItem(const std::string& line) override { edtItem->setText(Q(line)); }
  std::string BuildItem() override { return edtItem->text().toStdString(); }
  std::string GetAssistCond() override { return "奇号个数:YYYYYYY"; }
  std::unique_ptr<TFilter> CreateFilter() override { return std::make_unique<TDigitFilter>(); }
  // Records the text first and then hands it to the base, which puts the two ends into edtCanErr1
  // and edtCanErr2; without that call the boxes would not change.
  void ReceiveRangeMessage(const QString& text) override {
    Received.push_back(text.toStdString());
    TfrmSupFltBase::ReceiveRangeMessage(text);
  }
  QLineEdit* edtItem;
  std::vector<std::string> Received;
};

// The value of a bet: its first digit.
class TFirstDigit : public IHelp {
 public:
  // The three draws give 2, 1 and 1. An empty bet needs its own answer, since its terminating null
  // would otherwise give -48.
  int32_t ItemValue(const std::string& bet) override { return bet.empty() ? 0 : bet[0] - '0'; }
};
// Answers only yes or no for a bet, so unlike TFirstDigit it has no values from which a range
// could be formed.
class THasOne : public IHtml {
 public:
  bool ItemExplain(const std::string& bet, std::string& text) override {
    text = bet;
    return bet.find('1') != std::string::npos;
  }
};

class FltAssistantsTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    // "D|1" is violated by a draw holding a 1: 0, 1, 1 over the three draws.
    AddIssue("2003001", "2345678");
    AddIssue("2003002", "1234567");
    AddIssue("2003003", "1111111");
    AddIssue("2003004", "");
    // The current issue is the one without numbers, and a default of three issues makes the
    // windows open on exactly the three draws before it.
    QorCtx().CurIssue = "2003004";
    QorCtx().DefaultIssues = 3;
    Digit.FilterStr = "D|1";
    ASSERT_TRUE(Digit.Reset());
  }
  // Both objects are global and InstallWrapperWindows fills them, so they are reset here; a later
  // test would otherwise find the windows already installed.
  void TearDown() override {
    WrapperWindows() = TWrapperWindows{};
    FltDlgServices() = TFltDlgServices();
    LotteryDbTest::TearDown();
  }
  // The page is stored in GBK, so it is converted before being compared with the UTF-8 literals of
  // the tests.
  std::string Page() const { return gbk::toUtf8(TShareFunc::LoadFileToStr(QorCtx().WorkDir + "Soft/~temp.htm")); }

  TDigitFilter Digit;
};

TEST_F(FltAssistantsTest, TheThreeWindowsWithTheirControls) {
  TfrmFltAssistant a;
  EXPECT_EQ(a.windowTitle(), QString("过滤助手"));
  TfrmFltErrAssistant e;
  EXPECT_EQ(e.windowTitle(), QString("容错助手"));
  // Both assistants share the base TfrmStat, so one loop can check the common controls; the
  // average label is checked on the filter assistant alone.
  for (TfrmStat* f : std::initializer_list<TfrmStat*>{&a, &e}) {
    for (const char* name : {"lblFltName", "lblFltMin", "lblFltMax", "dbgKJHis", "cbxIssueMin", "cbxIssueMax"})
      EXPECT_NE(f->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(f->findChild<QPushButton*>("btnOK")->text(), QString("返回设置"));
    EXPECT_EQ(f->findChild<QPushButton*>("btnClose")->text(), QString("关闭"));
    EXPECT_EQ(f->findChild<QPushButton*>("btnHelp")->text(), QString("帮助"));
  }
  EXPECT_NE(a.findChild<QLabel*>("lblFltAvg"), nullptr);

  TfrmBatFltSet b;
  EXPECT_EQ(b.windowTitle(), QString("批量过滤助手设置"));
  EXPECT_EQ(b.pgcDraw->tabText(0), QString("指定开奖号码"));
  EXPECT_EQ(b.pgcDraw->tabText(1), QString("历史开奖号码"));
  for (const char* name :
       {"lstChip", "lblChipListInfo", "grdIssue", "cbxIssueMin", "cbxIssueMax", "chkDeleteSup", "edtOverlayRate"})
    EXPECT_NE(b.findChild<QWidget*>(name), nullptr) << name;
  const std::pair<const char*, const char*> buttons[] = {
      {"btnLoadChip", "导入"},  {"btnInput1", "录入"}, {"btnDelChip", "删除"},   {"btnClearChip", "清空"},
      {"btnRefreshKj", "刷新"}, {"btnOK", "确定(&O)"}, {"btnCancel", "取消(&C)"}};
  for (const auto& [name, text] : buttons) EXPECT_EQ(b.findChild<QPushButton*>(name)->text(), QString(text)) << name;
  EXPECT_EQ(b.edtOverlayRate->minimum(), 1);
  EXPECT_EQ(b.edtOverlayRate->maximum(), 100);
}

TEST_F(FltAssistantsTest, FilterAssistantAnswersTheMeasuredRange) {
  // 奇号个数 of the masked positions: 2345678 -> 3, 1234567 -> 4, 1111111 -> 7.
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    EXPECT_EQ(f.StatCode, 10001);
    EXPECT_EQ(f.lblFltName->text(), QString("号码个数过滤 (奇号个数:YYYYYYY)"));
    EXPECT_EQ(f.HelpContext, 77);
    EXPECT_EQ(f.lblFltMin->text(), QString("3"));
    EXPECT_EQ(f.lblFltMax->text(), QString("7"));
    // (3 + 4 + 7) / 3 is 4.666..., shown with two decimals.
    EXPECT_EQ(f.lblFltAvg->text(), QString("4.67"));
    ASSERT_EQ(f.dbgKJHis->model()->rowCount(), 3);
    EXPECT_EQ(f.dbgKJHis->model()->index(0, 0).data().toString(), QString("2003001"));
    EXPECT_EQ(f.dbgKJHis->model()->index(2, 1).data().toString(), QString("1111111"));
    f.Panel->btnOK->click();
  });
  EXPECT_EQ(TFltAssistant::Execute("号码个数过滤", "奇号个数:YYYYYYY", 77), "3-7");
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();

  // Closing gives an empty answer even though the window has measured the same range as before.
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) { f.Panel->btnClose->click(); });
  EXPECT_EQ(TFltAssistant::Execute("号码个数过滤", "奇号个数:YYYYYYY", 0), "");
}

TEST_F(FltAssistantsTest, NothingMeasuredAnswersNoRange) {
  // An unknown condition shows nothing.
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    // A negative code means that the condition matched no known statistic; OK then has no range to
    // return.
    EXPECT_LT(f.StatCode, 0);
    f.Panel->btnOK->click();
  });
  EXPECT_EQ(TFltAssistant::Execute("无名过滤", "不知道:YY", 0), "");
  // A range without a draw.
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    // The window opens with 3-7 already measured. Querying only the issue without numbers must
    // discard that range, or OK would still return it.
    f.cbxIssueMin->setCurrentText("2003004");
    f.cbxIssueMax->setCurrentText("2003004");
    f.btnQuery->click();
    EXPECT_EQ(f.dbgKJHis->model()->rowCount(), 0);
    f.Panel->btnOK->click();
  });
  EXPECT_EQ(TFltAssistant::Execute("号码个数过滤", "奇号个数:YYYYYYY", 0), "");
}

TEST_F(FltAssistantsTest, InterfaceModesChartTheValueAndSendTheRangeToTheDialog) {
  TRangeDialog dlg("平均测试过滤");
  dlg.show();
  TFirstDigit value;
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    EXPECT_EQ(f.StatCode, 30000);
    EXPECT_EQ(f.Label9->text(), QString("历史数据分析"));
    f.Panel->btnOK->click();
  });
  // The first digits 2, 1 and 1 give 1-2, which is both returned and sent to the dialog with the
  // matching title.
  EXPECT_EQ(TFltAssistant::ExecuteForWindow(&value, "平均测试过滤", "K|1", 0), "1-2");
  EXPECT_EQ(dlg.Received, (std::vector<std::string>{"1-2"}));
  EXPECT_EQ(dlg.edtCanErr1->value(), 1);
  EXPECT_EQ(dlg.edtCanErr2->value(), 2);

  // No window of that title: nothing sent, the answer still given.
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) { f.Panel->btnOK->click(); });
  EXPECT_EQ(TFltAssistant::ExecuteForWindow(&value, "别的过滤", "K|1", 0), "1-2");
  EXPECT_EQ(dlg.Received.size(), 1u);

  THasOne match;
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    EXPECT_EQ(f.StatCode, 30);
    // There is one record for each draw, so 2345678 is listed although it holds no 1.
    EXPECT_EQ(f.StatRecs.size(), 3u);
    f.Panel->btnOK->click();
  });
  TFltAssistant::ShowHistory(&match, "特征串过滤", "K|1");
  // The count is still 1 from the first call: the yes or no mode sends no range.
  EXPECT_EQ(dlg.Received.size(), 1u);
}

TEST_F(FltAssistantsTest, ToleranceAssistantWalksTheRangeInEachView) {
  TRangeDialog dlg("数字测试过滤");  // the filter's Name
  dlg.show();
  // The handler captures this because it reads the written page through the fixture's Page().
  WhenModal<TfrmFltErrAssistant>([this](TfrmFltErrAssistant& f) {
    EXPECT_EQ(f.lblFltName->text(), QString("数字 历史容错统计"));
    ASSERT_EQ(f.IssueVals.size(), 3u);
    // The label leaves out the first two digits of the issue 2003001.
    EXPECT_EQ(f.IssueVals[0].IssueLabel, "03001");
    EXPECT_EQ(f.IssueVals[1].Errors, 1);
    EXPECT_EQ(f.lblFltMin->text(), QString("0"));
    EXPECT_EQ(f.lblFltMax->text(), QString("1"));
    EXPECT_EQ(f.dbgKJHis->model()->rowCount(), 3);
    EXPECT_TRUE(f.ChartShown());
    EXPECT_EQ(f.Chart1->title(), QString("数字 容错走势\r\n "));
    EXPECT_EQ(f.LineSeries(1)->count(), 3);
    f.btnChartZFT->click();
    // Switching the view redraws the values already measured, now counted by value instead of by
    // issue.
    EXPECT_EQ(f.Chart1->title(), QString("数字 容错分布\r\n "));
    EXPECT_EQ(f.Series9->count(), 2);  // the values 0 and 1
    f.btnHtmlTable->click();
    EXPECT_FALSE(f.ChartShown());
    const std::string page = Page();
    // The errors 0, 1 and 1 add up to 2, and 2 / 3 is shown with four decimals.
    EXPECT_NE(page.find("最小值：0, 最大值：1, 平均值：0.6667"), std::string::npos);
    EXPECT_NE(page.find("<font color=\"#FF0000\">1</font>"), std::string::npos);
    f.Panel->btnOK->click();
  });
  EXPECT_EQ(TfrmFltErrAssistant::Execute(Digit, "数字", 5), "0-1");
  EXPECT_EQ(dlg.Received, (std::vector<std::string>{"0-1"}));
  EXPECT_TRUE(Prompt.Shown.empty()) << Prompt.LastText();

  // No draw in the range: 99999 and -99999 shown, no range answered or sent.
  WhenModal<TfrmFltErrAssistant>([](TfrmFltErrAssistant& f) {
    f.cbxIssueMin->setCurrentText("2003004");
    f.cbxIssueMax->setCurrentText("2003004");
    f.btnQuery->click();
    EXPECT_EQ(f.lblFltMin->text(), QString("99999"));
    EXPECT_EQ(f.lblFltMax->text(), QString("-99999"));
    f.Panel->btnOK->click();
  });
  EXPECT_EQ(TfrmFltErrAssistant::Execute(Digit, "数字", 0), "");
  EXPECT_EQ(dlg.Received.size(), 1u);
}

// Raises on the second draw.
class TFailingFilter : public TFilter {
 public:
  // The first draw passes and the second throws, so the failure comes in the middle of the walk,
  // with one value already obtained.
  int32_t GetValue(std::string_view chip) override {
    if (chip == "1234567") throw std::runtime_error("坏条件");
    return 0;
  }
};

TEST_F(FltAssistantsTest, AFailingFilterIsShownAndTheWindowStaysOpen) {
  TFailingFilter bad;
  WhenModal<TfrmFltErrAssistant>([this](TfrmFltErrAssistant& f) {
    // The message is already there when the handler runs, because the window measures as it opens.
    EXPECT_EQ(Prompt.LastText(), "对不起，容错统计失败：坏条件");
    EXPECT_TRUE(f.isVisible());
    // The value of the first draw is not kept, so no range can be built from half a walk.
    EXPECT_TRUE(f.IssueVals.empty());
    f.Panel->btnOK->click();
  });
  EXPECT_EQ(TfrmFltErrAssistant::Execute(bad, "坏", 0), "");
}

TEST_F(FltAssistantsTest, WholeSetAssistant) {
  TFilterFactory set;
  // The set owns the filters from here on; the raw pointers only serve to adjust them and are
  // valid as long as the set lives.
  auto* d = static_cast<TDigitFilter*>(set.Add(std::make_unique<TDigitFilter>()));
  d->FilterStr = "D|1\r\nD|2";
  auto* fixed = static_cast<TFixedFilter*>(set.Add(std::make_unique<TFixedFilter>("固定", 999999)));
  // Unmapped counts, so the sum and the 999999 of a filter that cannot judge reach the walk.
  d->MapResult = false;
  fixed->MapResult = false;
  // Preparation comes after the condition lines and the MapResult flags have been set.
  ASSERT_TRUE(set.PrepareAll());
  WhenModal<TfrmFltErrAssistant>([](TfrmFltErrAssistant& f) {
    EXPECT_EQ(f.lblFltName->text(), QString("总容错 历史总容错统计"));
    EXPECT_EQ(f.StatCaption, "总容错");
    EXPECT_EQ(f.HelpContext, 2001);
    EXPECT_EQ(f.OneFilter, 0);
    ASSERT_EQ(f.IssueVals.size(), 3u);
    // 2345678: D|2 -> 1, plus 1 for 999999; 1234567: both lines -> 2, + 1; 1111111: 1 + 1.
    EXPECT_EQ(f.IssueVals[0].Errors, 2);
    EXPECT_EQ(f.IssueVals[1].Errors, 3);
    EXPECT_EQ(f.IssueVals[2].Errors, 2);
    f.Panel->btnOK->click();
  });
  // The sums 2, 3 and 2 over the three draws give this range.
  EXPECT_EQ(TfrmFltErrAssistant::ExecuteTotal(set), "2-3");
}

class BatFltSetTest : public FltAssistantsTest {
 protected:
  static void Import(TfrmBatFltSetBase& f, const std::string& file) {
    // The click below opens a modal file dialog and does not return until it closes, so the answer
    // is queued first and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&f, file] {
      auto* edit = f.fdlgOpen->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(Q(file));
      // The call goes through QDialog because QFileDialog declares done() as protected.
      static_cast<QDialog*>(f.fdlgOpen)->done(QDialog::Accepted);
    });
    f.btnLoadChip->click();
  }
  static QStringList Items(const QListWidget* l) {
    QStringList items;
    for (int i = 0; i < l->count(); ++i) items << l->item(i)->text();
    return items;
  }
};

TEST_F(BatFltSetTest, OkFillsTheSetAndRemembersTheSettings) {
  TExtIniFile& ini = QorCtx().Ini();
  TBatFltSet set;
  WhenModal<TfrmBatFltSetBase>([](TfrmBatFltSetBase& f) {
    EXPECT_FALSE(f.chkDeleteSup->isChecked());
    EXPECT_EQ(f.edtOverlayRate->value(), 100);
    EXPECT_EQ(f.pgcDraw->currentWidget(), f.tabHistory);
    EXPECT_EQ(f.cbxIssueMin->currentText(), QString("2003001"));
    EXPECT_EQ(f.cbxIssueMax->currentText(), QString("2003003"));
    // The range chosen in reverse: newest first.
    f.cbxIssueMin->setCurrentText("2003003");
    f.cbxIssueMax->setCurrentText("2003002");
    f.btnRefreshKj->click();
    ASSERT_EQ(f.IssueModel->rowCount(), 2);
    EXPECT_EQ(f.IssueModel->item(0, 0)->text(), QString("2003003"));
    f.chkDeleteSup->setChecked(true);
    f.edtOverlayRate->setValue(80);
    f.btnCancel->click();
  });
  // The handler changed the range, the box and the rate before cancelling, and none of it may
  // reach the set or the settings file.
  EXPECT_FALSE(TfrmBatFltSetBase::Execute(set));
  EXPECT_TRUE(set.DrawList.empty());
  EXPECT_EQ(ini.ReadString("BatFltSet", "OverlayRate", "none"), "none");  // written on OK only

  WhenModal<TfrmBatFltSetBase>([](TfrmBatFltSetBase& f) {
    // The choices are made again because the cancelled dialog kept none of them.
    f.cbxIssueMin->setCurrentText("2003003");
    f.cbxIssueMax->setCurrentText("2003002");
    f.btnRefreshKj->click();
    f.chkDeleteSup->setChecked(true);
    f.edtOverlayRate->setValue(80);
    f.btnOK->click();
  });
  ASSERT_TRUE(TfrmBatFltSetBase::Execute(set));
  // The draws follow the grid, newest first: 2003003 and then 2003002.
  EXPECT_EQ(set.DrawList, (std::vector<std::string>{"1111111", "1234567"}));
  EXPECT_EQ(set.DrawArray.size(), 2u);
  EXPECT_TRUE(set.DeleteSup);
  // The set holds hundredths of a percent, 80 * 100, while the settings file below keeps the 80 as
  // entered.
  EXPECT_EQ(set.OverlayRate, 8000);
  // The ends come out in ascending order although the boxes were chosen in reverse.
  EXPECT_EQ(set.IssueMin, "2003002");
  EXPECT_EQ(set.IssueMax, "2003003");
  EXPECT_EQ(ini.ReadInteger("BatFltSet", "OverlayRate", 0), 80);
  EXPECT_TRUE(ini.ReadBool("BatFltSet", "DeleteSup", false));

  WhenModal<TfrmBatFltSetBase>([](TfrmBatFltSetBase& f) {
    EXPECT_TRUE(f.chkDeleteSup->isChecked());
    EXPECT_EQ(f.edtOverlayRate->value(), 80);
    f.btnCancel->click();
  });
  EXPECT_FALSE(TfrmBatFltSetBase::Execute(set));
}

TEST_F(BatFltSetTest, NoDrawKeepsTheDialogOpen) {
  TfrmBatFltSet f;
  f.show();
  // OK takes the draws of the current tab. The bet list is empty, whereas the history tab would
  // have supplied three draws.
  f.pgcDraw->setCurrentWidget(f.tabChip);
  f.btnOK->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，开奖号码不能为空！");
  EXPECT_TRUE(f.isVisible());
  // A refused OK leaves the settings unwritten, just like a cancelled dialog.
  EXPECT_EQ(QorCtx().Ini().ReadString("BatFltSet", "DeleteSup", "none"), "none");
}

TEST_F(BatFltSetTest, ImportTakesSingleBetsOfTextAndResultFiles) {
  TfrmBatFltSet f;
  f.show();
  f.pgcDraw->setCurrentWidget(f.tabChip);
  // The line "12" has the wrong length and is skipped without a message, so two of the three lines
  // count.
  WriteBytes(Home() / "a.txt", "1234567\r\n12\r\n7654321\r\n");
  Import(f, HomeFile("a.txt"));
  EXPECT_EQ(Prompt.LastText(), "文件导入完毕，本次共导入合法单式结果 2 条！");
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1234567", "7654321"}));
  // The label shows the current row, counted from 1, and the number of bets.
  EXPECT_EQ(f.lblChipListInfo->text(), QString("1/2"));
  {
    // The inner block destroys the writer before the import opens the same file.
    TChipWriter w(HomeFile("b.qor"), 7);
    w.Write("1111111");
    w.Write("2222222");
    w.Commit();
  }
  // The list still holds two bets, so the import asks about them first; without this answer
  // prepared the question would have no planned reply.
  Prompt.Answers = {mbYes};  // empty the list first
  Import(f, HomeFile("b.qor"));
  EXPECT_EQ(Prompt.LastText(), "文件导入完毕，本次共导入合法单式结果 2 条！");
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1111111", "2222222"}));

  WriteBytes(Home() / "none.txt", "12\r\nabc\r\n");
  Import(f, HomeFile("none.txt"));
  EXPECT_EQ(Prompt.LastText(), "对不起，要导入的文件中没有任何合法的单式结果！");
  // A line of the right length that is no bet stops the import.
  WriteBytes(Home() / "bad.txt", "3333333\r\n-123456\r\n");
  Import(f, HomeFile("bad.txt"));
  EXPECT_EQ(Prompt.LastText(), "对不起，“-123456”不是合法的单式结果，文件没有导入！");
  WriteBytes(Home() / "junk.qor", std::string(40, 'x'));
  Import(f, HomeFile("junk.qor"));
  EXPECT_EQ(Prompt.Shown.back().Kind, "warning");
  // The list is unchanged after three failed imports, so a file is taken over completely or not at
  // all.
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1111111", "2222222"}));

  f.lstChip->setCurrentRow(0);
  f.btnDelChip->click();
  EXPECT_EQ(Items(f.lstChip), (QStringList{"2222222"}));
  f.btnClearChip->click();
  EXPECT_EQ(f.lstChip->count(), 0);
  EXPECT_EQ(f.lblChipListInfo->text(), QString("0/0"));
}

TEST_F(BatFltSetTest, TypedBetNeedsSeparators) {
  TfrmBatFltSet f;
  f.show();
  // The input box cuts unseparated digits into pairs, so "1234567" is refused.
  const std::pair<const char*, const char*> cases[] = {{"1,2,3,4,5,6,7", ""}, {"1234567", "对不起，号码格式有误！"}};
  for (const auto& [typed, warning] : cases) {
    // Emptying the record makes the empty text expected for the accepted bet mean that no prompt
    // appeared.
    Prompt.Shown.clear();
    // The text is copied because a lambda cannot portably capture a structured binding before
    // C++20.
    const std::string text = typed;
    WhenModal<TfrmInput>([text](TfrmInput& in) {
      EXPECT_EQ(in.windowTitle(), QString("输入投注"));
      EXPECT_EQ(in.lblInfo->text(), QString("请按数字格式输入一个复式投注结果，例如：\r\n● 123456"));
      in.edtVal->setText(Q(text));
      in.btnOK->click();
    });
    f.btnInput1->click();
    EXPECT_EQ(Prompt.LastText(), warning) << typed;
  }
  // Only the first entry was added; the refused one was cut into 12, 34, 56 and 7 and left the
  // list alone.
  EXPECT_EQ(Items(f.lstChip), (QStringList{"1234567"}));
}

TEST_F(FltAssistantsTest, InstalledWindowsEnableTheDialogButtons) {
  // The windows are installed before the dialog is built, since its buttons are checked right
  // after construction.
  InstallWrapperWindows();
  TRangeDialog dlg("数字测试过滤");
  EXPECT_TRUE(dlg.btnHisFlt->isEnabled());
  EXPECT_TRUE(dlg.QorErrHelpBtn->isEnabled());
  EXPECT_TRUE(dlg.btnBatFltAide->isEnabled());
  dlg.show();
  // The button measures the dialog's own condition, so the line must be set before the click.
  // "D|1" gives the errors 0, 1 and 1, hence the range 0-1.
  dlg.SetFltStr("D|1\r\n");
  WhenModal<TfrmFltErrAssistant>([](TfrmFltErrAssistant& f) { f.Panel->btnOK->click(); });
  dlg.QorErrHelpBtn->click();
  EXPECT_EQ(dlg.Received, (std::vector<std::string>{"0-1"}));
  EXPECT_EQ(dlg.edtCanErr1->value(), 0);
  EXPECT_EQ(dlg.edtCanErr2->value(), 1);
}

TEST_F(FltAssistantsTest, ThePluginCallbacksOpenTheirWindows) {
  InstallWrapperWindows();
  TWrapper w;
  TFirstDigit value;
  THasOne match;
  WhenModal<TfrmFltErrAssistant>([](TfrmFltErrAssistant& f) { f.Panel->btnClose->click(); });
  // The callback returns false when its window is closed without OK; the next three calls check
  // the same for the other window modes.
  EXPECT_FALSE(w.ErrAssistant(&Digit, "数字", 0));
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    EXPECT_EQ(f.StatCode, 30);
    f.Panel->btnClose->click();
  });
  EXPECT_FALSE(w.HisDataAnalyse(&match, "特征", "K|1"));
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    EXPECT_EQ(f.StatCode, 30000);
    f.Panel->btnClose->click();
  });
  EXPECT_FALSE(w.HisDataRange(&value, "值", "K|1"));
  WhenModal<TfrmFltAssistant>([](TfrmFltAssistant& f) {
    EXPECT_EQ(f.StatCode, 10001);
    EXPECT_EQ(f.HelpContext, 9);
    f.Panel->btnClose->click();
  });
  EXPECT_FALSE(w.FltAssistant("号码个数过滤", "奇号个数:YYYYYYY", 9));
  WhenModal<TfrmBatFltSetBase>([](TfrmBatFltSetBase& f) {
    f.edtOverlayRate->setValue(50);
    f.btnOK->click();
  });
  TBatFltSet in, out;
  // The first set goes in and the second receives the result: 50 percent becomes 5000, and the
  // history tab supplies the three draws without further choices.
  w.BatFltSet(in, out);
  EXPECT_EQ(out.OverlayRate, 5000);
  EXPECT_EQ(out.DrawList.size(), 3u);
}

}  // namespace
