// The filter dialog bases on a small test dialog of each: the condition list, the tolerance
// row, .flt files, the simulate page, the range message and the assistant buttons.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLayout>
#include <QTest>
#include <QTimer>

#include "../filter_test_kinds.h"
#include "FltKjBaseForm.h"
#include "RangeMessage.h"
#include "StdFzFltBaseForm.h"
#include "lottery_db_fixture.h"
#include "unt_Gbk.h"

namespace {

// Rewrites the lower bound of every line it is given to the number of draws.
class TBatchDigitFilter : public TDigitFilter {
 public:
  // Adds the draw count to the end of the text, so with two draws "D|1" becomes "D|12" and "D|3"
  // becomes "D|32". The returned line count turns up again in the closing message that
  // BatchAssistantRewritesTheLines checks.
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override {
    for (std::string& line : lines) line += std::to_string(set.DrawList.size());
    return static_cast<int32_t>(lines.size());
  }
};

// The list dialog of a kind whose lines are typed into one edit.
class TTestSupFltDlg : public TfrmSupFltBase {
 public:
  // With withFilter false, CreateFilter answers null, which is how the tests build a dialog
  // without a filter object. The edit goes into the base's settings panel, so the base must have
  // built pnlSetting and its layout by then.
  explicit TTestSupFltDlg(bool withFilter = true) : WithFilter(withFilter) {
    edtItem = new QLineEdit(pnlSetting);
    edtItem->setObjectName("edtItem");
    pnlSetting->layout()->addWidget(edtItem);
  }
  // The counter lets a test tell a user's click, which shows the line, from a selection made by
  // code, which must not.
  void ShowItem(const std::string& line) override {
    ++Shown;
    edtItem->setText(QString::fromStdString(line));
  }
  // An empty edit gives an empty line, which stands for an incomplete one: the add button then
  // leaves the list as it is.
  std::string BuildItem() override { return edtItem->text().toStdString(); }
  std::string GetAssistCond() override { return "数字:YYYYYYY"; }
  // Answers a new object per call and hands over its ownership; null has to be borne by the
  // buttons that need a filter.
  std::unique_ptr<TFilter> CreateFilter() override {
    if (!WithFilter) return nullptr;
    return std::make_unique<TBatchDigitFilter>();
  }

  // Owned by pnlSetting through Qt's parent link, so there is no delete here.
  QLineEdit* edtItem;
  bool WithFilter;
  int Shown = 0;
};

// Supplies just the assistant text. BuildItem and ShowItem are not overridden, so the group tests
// run the base's own versions.
class TTestStdFzDlg : public TfrmStdFzFltBase {
 public:
  // Follows the boxes as they stand at the call: the mask YnY gives "号码个数:YnY".
  std::string GetAssistCond() override { return "号码个数:" + GetTeamMask(); }
};

// Keeps the condition text as it is handed over, so a test can see which part the base passes on
// and which part it takes for itself.
class TTestKjDlg : public TfrmFltKjBase {
 public:
  std::string GetFltStr() override { return Text; }
  void SetFltStr(const std::string& text) override { Text = text; }
  std::string Text;
};

// Gives each test a lottery of seven base digits and takes back the dialog services afterwards. A
// test that needs other digit counts or a service sets them before it builds its dialog, because
// the dialog fits its controls to them when it is constructed.
class FltBaseFormsTest : public LotteryDbTest {
 protected:
  void SetUp() override {
    LotteryDbTest::SetUp();
    QorCtx().CurLotteryInfo.BaseCodeCount = 7;
    QorCtx().CurLotteryInfo.SpecCodeCount = 0;
  }
  // The services outlive a test, and the tests' handlers capture local variables by reference.
  // Left in place they would point at dead variables and would also enable buttons in the next
  // test's dialogs.
  void TearDown() override {
    FltDlgServices() = TFltDlgServices();
    LotteryDbTest::TearDown();
  }
  // The user's own click on a row of the list.
  static void ClickRow(TfrmSupFltBase& d, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The row's rectangle is in viewport coordinates, so the click is sent to the viewport and not
    // to the list itself. The dialog has to be shown first for the rows to be laid out.
    const QRect r = d.lstFilter->visualRect(d.lstFilter->model()->index(row, 0));
    QTest::mouseClick(d.lstFilter->viewport(), Qt::LeftButton, mods, r.center());
  }
  // Goes through the real button, so the check for duplicates and the selection of the new row
  // take part.
  static void Add(TTestSupFltDlg& d, const char* line) {
    d.edtItem->setText(line);
    d.btnAdd->click();
  }
  static void Show(QWidget& w) {
    w.show();
    // ASSERT leaves just this helper when it fails; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  }
  // Answers the next modal file dialog with path (empty: cancels it).
  static void AnswerFileDialog(const QString& path) {
    // Has to be called before the click that opens the dialog: the click blocks in the dialog's
    // own event loop, and the zero timer fires inside it. The path is captured by value because
    // this function has returned by then.
    QTimer::singleShot(0, [path] {
      auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(fd, nullptr);
      if (path.isEmpty()) {
        fd->reject();
        return;
      }
      fd->selectFile(path);
      // accept() is protected in QFileDialog, so it is called by name through the meta object.
      QMetaObject::invokeMethod(fd, "accept");
    });
  }
};

// The dialog is not shown here, so the checks use isHidden(), which tells whether a widget was
// hidden itself. isVisible() would be false for all of them as long as the window is closed.
TEST_F(FltBaseFormsTest, ControlsAtStart) {
  TTestSupFltDlg d;
  EXPECT_EQ(d.windowTitle(), QString("高级过滤"));
  // True from the start, so a dialog that is closed in some way other than OK counts as cancelled.
  EXPECT_TRUE(d.Cancelled);
  EXPECT_FALSE(d.pageFlt->isTabVisible(1));
  EXPECT_EQ(d.pageFlt->tabText(0), QString(" 高级过滤设置 "));
  EXPECT_EQ(d.pageFlt->tabText(1), QString(" 模拟过滤 "));
  EXPECT_EQ(d.lblCanErr->text(), QString("无容错"));
  EXPECT_EQ(d.lblFltResult->text(), QString("保留"));
  EXPECT_FALSE(d.chkCanErr->isChecked());
  EXPECT_FALSE(d.edtCanErr1->isEnabled());
  EXPECT_EQ(d.edtCanErr2->maximum(), 1000000);
  EXPECT_EQ(d.edtCanSupErr2->maximum(), 10000000);
  EXPECT_TRUE(d.chkCanSupErr->isHidden());
  EXPECT_EQ(d.Label6->text(), QString("≤本级容错≤"));
  EXPECT_TRUE(d.btnOK->isDefault());
  EXPECT_EQ(d.btnOK->text(), QString("确 定"));
  EXPECT_EQ(d.btnClose->text(), QString("关 闭"));
  EXPECT_FALSE(d.btnReplace->isEnabled());
  EXPECT_TRUE(d.btnHisFlt->isHidden());
  EXPECT_FALSE(d.QorErrHelpBtn->isHidden());
  EXPECT_EQ(d.lblInfo->text(), QString("注：符合以上条件的投注将被滤除"));
  // Seven base digits plus no special one, as set in SetUp.
  EXPECT_EQ(d.edtAChip->maxLength(), 7);
  // The assistants' windows are not there yet: their buttons wait.
  EXPECT_FALSE(d.btnHisData->isEnabled());
  EXPECT_FALSE(d.btnBatFltAide->isEnabled());
  EXPECT_FALSE(d.QorErrHelpBtn->isEnabled());
  EXPECT_FALSE(d.btnHisFlt->isEnabled());
  ASSERT_EQ(d.pmFilter->actions().size(), 13);  // nine items and four separators
  EXPECT_EQ(d.actImportText->text(), QString("文本导入(慎用)"));
  EXPECT_EQ(d.actCopyResult->text(), QString("复制校验结果"));
}

// Walks one list through adding, replacing, deleting and clearing; each step starts from the state
// the step before has left, so their order matters.
TEST_F(FltBaseFormsTest, AddReplaceAndDelete) {
  TTestSupFltDlg d;
  Show(d);
  d.edtItem->clear();
  d.btnAdd->click();  // an incomplete line adds nothing
  EXPECT_TRUE(d.Lines.empty());

  Add(d, "D|1");
  Add(d, "D|2");
  Add(d, "D|3");
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"D|1", "D|2", "D|3"}));
  // The new line becomes the selected one. The index counts from 0 and the label from 1, hence 2
  // here and 3/3 below.
  EXPECT_EQ(d.SelectedIndex(), 2);
  EXPECT_EQ(d.lblFltCountInfo->text(), QString("当前序号/总数：3/3"));
  EXPECT_EQ(d.Shown, 0);  // selecting from code shows no line

  ClickRow(d, 0);
  EXPECT_EQ(d.Shown, 1);
  EXPECT_EQ(d.edtItem->text(), QString("D|1"));
  EXPECT_TRUE(d.btnReplace->isEnabled());
  EXPECT_EQ(d.lblFltCountInfo->text(), QString("当前序号/总数：1/3"));
  EXPECT_EQ(d.lstFilter->toolTip(), QString("当前序号/总数：1/3"));

  d.edtItem->setText("K|9");
  d.btnReplace->click();
  // The line is replaced in place and its row stays selected, which the Ctrl click below builds
  // on.
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|9", "D|2", "D|3"}));
  EXPECT_EQ(d.SelectedIndex(), 0);

  ClickRow(d, 1, Qt::ControlModifier);  // rows 0 and 1 selected
  ASSERT_EQ(d.SelectedRows(), (std::vector<int>{0, 1}));
  d.btnDelete->click();
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"D|3"}));
  // Rows 0 and 1 are gone, and what was row 2 is now row 0. This selection also fills the edit, as
  // the next check shows.
  EXPECT_EQ(d.SelectedIndex(), 0);  // the selection stays inside the list
  EXPECT_EQ(d.edtItem->text(), QString("D|3"));

  d.lstFilter->clearSelection();
  d.edtItem->setText("D|4");
  // click() does nothing on a disabled button, so it is enabled by hand to reach the case of a
  // replace without a selected row.
  d.btnReplace->setEnabled(true);
  d.btnReplace->click();  // nothing selected: appended
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"D|3", "D|4"}));

  d.btnDeleteAll->click();
  EXPECT_TRUE(d.Lines.empty());
  EXPECT_EQ(d.lstFilterModel->rowCount(), 0);
  EXPECT_EQ(d.lblFltCountInfo->text(), QString("当前序号/总数：0/0"));
  // None of the steps above asked or warned, not even the incomplete line or the clearing of the
  // whole list.
  EXPECT_TRUE(Prompt.Shown.empty());
}

// The answers are used up in order: No leaves the single line, Yes adds the second copy. The first
// Add finds an empty list and asks nothing, so three adds give two questions.
TEST_F(FltBaseFormsTest, DuplicateLineAsksFirst) {
  TTestSupFltDlg d;
  Add(d, "D|1");
  Prompt.Answers = {mbNo, mbYes};
  Add(d, "D|1");
  EXPECT_EQ(d.Lines.size(), 1u);
  Add(d, "D|1");
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"D|1", "D|1"}));
  ASSERT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "question");
  EXPECT_EQ(Prompt.Shown[0].Text, "该过滤条件已经存在，确实需要再次添加?");
  EXPECT_EQ(Prompt.Shown[0].Buttons, mbYes | mbNo);
}

TEST_F(FltBaseFormsTest, DoubleClickDeletesTheLine) {
  TTestSupFltDlg d;
  Show(d);
  Add(d, "D|1");
  Add(d, "D|2");
  // Taken before the clicks, while row 0 still exists, and used for both of them.
  const QRect r = d.lstFilter->visualRect(d.lstFilter->model()->index(0, 0));
  QTest::mouseClick(d.lstFilter->viewport(), Qt::LeftButton, Qt::NoModifier,
                    r.center());  // a double click's first press
  // One line goes and the other stays: the press before the double click must not delete a line of
  // its own.
  QTest::mouseDClick(d.lstFilter->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"D|2"}));
}

// The E line goes into the tolerance boxes and not into Lines; GetCondition puts it back in front.
// Lines may come in separated by ";" but go out with a line break after each, the last one
// included.
TEST_F(FltBaseFormsTest, ConditionLoadsIntoTheControlsAndBack) {
  TTestSupFltDlg d;
  d.LoadCondition("E|1-2;K|1:2-3");
  EXPECT_TRUE(d.chkCanErr->isChecked());
  EXPECT_TRUE(d.edtCanErr1->isEnabled());
  EXPECT_EQ(d.edtCanErr1->value(), 1);
  EXPECT_EQ(d.edtCanErr2->value(), 2);
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|1:2-3"}));
  EXPECT_EQ(d.GetCondition(), "E|1-2\r\nK|1:2-3\r\n");

  // A second dialog, since the first one's tolerance is already switched on and would hide whether
  // the S line alone leaves chkCanErr off.
  TTestSupFltDlg s;
  s.LoadCondition("S|0-3");
  EXPECT_FALSE(s.chkCanErr->isChecked());
  EXPECT_TRUE(s.chkCanSupErr->isChecked());
  EXPECT_EQ(s.edtCanSupErr1->value(), 0);
  EXPECT_EQ(s.edtCanSupErr2->value(), 3);
  EXPECT_TRUE(s.Lines.empty());
  EXPECT_EQ(s.GetCondition(), "S|0-3\r\n");  // the S line survives without an E line

  // The tolerance and the line of the first load must both still be there.
  d.LoadCondition("   ");  // a blank text changes nothing
  EXPECT_TRUE(d.chkCanErr->isChecked());
  EXPECT_EQ(d.Lines.size(), 1u);
}

TEST_F(FltBaseFormsTest, SecondRangeIsUsableOnlyWithTheOwnTolerance) {
  TTestSupFltDlg d;
  // These widgets belong to the second range, whose check box starts hidden, so the test shows
  // them by hand. The list type is spelled out because the pointers are of different widget
  // classes and no common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{d.chkCanSupErr, d.edtCanSupErr1, d.lblSupErr, d.edtCanSupErr2})
    w->setVisible(true);
  d.UpdateErrControls();
  EXPECT_FALSE(d.chkCanSupErr->isEnabled());
  d.chkCanErr->setChecked(true);
  EXPECT_TRUE(d.chkCanSupErr->isEnabled());
  // The second range's numbers need both boxes ticked; so far just the dialog's own tolerance is
  // on.
  EXPECT_FALSE(d.edtCanSupErr1->isEnabled());
  d.chkCanSupErr->setChecked(true);
  EXPECT_TRUE(d.edtCanSupErr1->isEnabled());
  // Switching the own tolerance off disables both ranges, although the second box was ticked a
  // moment ago.
  d.chkCanErr->setChecked(false);
  EXPECT_FALSE(d.chkCanSupErr->isEnabled());
  EXPECT_FALSE(d.edtCanSupErr2->isEnabled());
  EXPECT_FALSE(d.edtCanErr2->isEnabled());
}

// The message is addressed by window title, so the title is set before anything is sent. The
// result tells whether a window with that title was reached.
TEST_F(FltBaseFormsTest, RangeMessageReachesTheDialogByItsCaption) {
  TTestSupFltDlg d;
  d.setWindowTitle("测试过滤");
  Show(d);
  EXPECT_TRUE(qorui::SendRangeMessage("测试过滤", "2-5"));
  EXPECT_EQ(d.RangeText, "2-5");
  // "2-5" is split at the dash into the lower and the upper box.
  EXPECT_EQ(d.edtCanErr1->value(), 2);
  EXPECT_EQ(d.edtCanErr2->value(), 5);
  EXPECT_FALSE(d.chkCanErr->isChecked());  // left as it was

  // A single number without a dash fills both boxes.
  EXPECT_TRUE(qorui::SendRangeMessage("测试过滤", "7"));
  EXPECT_EQ(d.edtCanErr1->value(), 7);
  EXPECT_EQ(d.edtCanErr2->value(), 7);

  // No window carries this title: the answer is false and the 7 from before stays.
  EXPECT_FALSE(qorui::SendRangeMessage("别的过滤", "1-1"));
  EXPECT_EQ(d.edtCanErr1->value(), 7);

  // "≤本级容错≤" applies the last range again; a range that is no number gives 0 and 0.
  d.edtCanErr1->setValue(0);
  // Both boxes are cleared first so that the click on the label has something to bring back.
  d.edtCanErr2->setValue(0);
  QTest::mouseClick(d.Label6, Qt::LeftButton);
  EXPECT_EQ(d.edtCanErr1->value(), 7);
  EXPECT_EQ(d.edtCanErr2->value(), 7);
  d.RangeText = "abc";
  QTest::mouseClick(d.Label6, Qt::LeftButton);
  EXPECT_EQ(d.edtCanErr1->value(), 0);
  EXPECT_EQ(d.edtCanErr2->value(), 0);
}

TEST_F(FltBaseFormsTest, RangeMessageReachesADialogShownModally) {
  TTestSupFltDlg d;
  d.setWindowTitle("模态过滤");
  bool sent = false;
  // Queued before exec(), which blocks; the timer then fires in the dialog's own event loop.
  // Capturing by reference works because exec() returns before the locals go out of scope.
  QTimer::singleShot(0, [&] {
    sent = qorui::SendRangeMessage("模态过滤", "3-4");
    // Ends the modal loop; without this click exec() would not return.
    d.btnOK->click();
  });
  d.exec();
  EXPECT_TRUE(sent);
  EXPECT_FALSE(d.Cancelled);
  EXPECT_EQ(d.edtCanErr1->value(), 3);
  EXPECT_EQ(d.edtCanErr2->value(), 4);
}

// The verdict rests on how many lines hit the bet. Of D|1 and D|89 just the first hits 1234567,
// which holds neither 8 nor 9, so the count is 1. Without tolerance that filters the bet out; with
// a tolerance of 1 to 2 the same count keeps it.
TEST_F(FltBaseFormsTest, SimulatePageShowsTheVerdict) {
  TTestSupFltDlg d;
  d.setWindowTitle("数字测试过滤");
  d.SetFltStr("D|1\r\nD|89\r\n");
  // The page is hidden at the start, see ControlsAtStart.
  d.pageFlt->setTabVisible(1, true);
  d.edtAChip->setText("1234567");
  d.btnFltValidate->click();
  ASSERT_EQ(d.lstFltValidate->count(), 2);
  // The parts are the bet, the window title, the condition line and its hit, 1 or 0.
  EXPECT_EQ(d.lstFltValidate->item(0)->text(), QString("1234567 - 数字测试过滤 - D|1 - 1"));
  EXPECT_EQ(d.lstFltValidate->item(1)->text(), QString("1234567 - 数字测试过滤 - D|89 - 0"));
  // The sum of the hits, 1 + 0.
  EXPECT_EQ(d.lblFltTimes->text(), QString("1"));
  EXPECT_EQ(d.lblCanErr->text(), QString("无容错"));
  EXPECT_EQ(d.lblFltResult->text(), QString("滤除"));

  d.chkCanErr->setChecked(true);
  d.edtCanErr1->setValue(1);
  d.edtCanErr2->setValue(2);
  d.btnFltValidate->click();
  EXPECT_EQ(d.lstFltValidate->count(), 2);  // cleared first
  EXPECT_EQ(d.lblCanErr->text(), QString("1 - 2"));
  EXPECT_EQ(d.lblFltResult->text(), QString("保留"));
  EXPECT_TRUE(Prompt.Shown.empty());

  // The simulate page's copy menu.
  d.actCopyResult->trigger();
  // Each copied line ends with a line break, the last one too.
  EXPECT_EQ(QApplication::clipboard()->text(),
            QString("1234567 - 数字测试过滤 - D|1 - 1\r\n1234567 - 数字测试过滤 - D|89 - 0\r\n"));
  const std::string saved = HomeFile("result.txt");
  AnswerFileDialog(QString::fromStdString(saved));
  d.actSaveResult->trigger();
  // Compared as raw bytes because the file is written in GBK while the strings in this code are
  // UTF-8.
  EXPECT_EQ(ReadBytes(saved),
            gbk::fromUtf8("1234567 - 数字测试过滤 - D|1 - 1\r\n1234567 - 数字测试过滤 - D|89 - 0\r\n"));
  d.actClearResult->trigger();
  EXPECT_EQ(d.lstFltValidate->count(), 0);
}

// The condition is valid in the first half and the bet in the second, so each message can have
// just one cause.
TEST_F(FltBaseFormsTest, SimulateRefusesAShortBetAndAnEmptyCondition) {
  TTestSupFltDlg d;
  d.SetFltStr("D|1\r\n");
  // Six digits for a lottery of seven.
  d.edtAChip->setText("123456");
  d.btnFltValidate->click();
  EXPECT_EQ(
      Prompt.LastText(),
      "对不起，所设置的投注结果错误，请重新设置！\r\n\r\n请按数字格式输入一个单式投注结果（不能带加号），例如：\r\n●"
      " 1234567");
  // Still the label's starting text: a refused bet gives no verdict.
  EXPECT_EQ(d.lblFltResult->text(), QString("保留"));

  d.SetFltStr("");
  d.edtAChip->setText("1234567");
  d.btnFltValidate->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，过滤条件未设置或设置错误!");
  EXPECT_EQ(d.lstFltValidate->count(), 0);
}

TEST_F(FltBaseFormsTest, TestBetTakesAFullBetAndIsRemembered) {
  // Set before the dialog is built, because the edit's length comes from these counts: 6 + 1 = 7.
  QorCtx().CurLotteryInfo.BaseCodeCount = 6;
  QorCtx().CurLotteryInfo.SpecCodeCount = 1;
  // Written before the dialog exists, so that it finds the remembered bet.
  QorCtx().Ini().WriteString("SYSTEM", "SIMCHIP", "7654321");
  TTestSupFltDlg d;
  Show(d);
  EXPECT_EQ(d.edtAChip->maxLength(), 7);  // base and special digits
  EXPECT_EQ(d.edtAChip->text(), QString("7654321"));
  EXPECT_EQ(d.pageFlt->currentIndex(), 0);
  d.edtAChip->setText("1112223");
  // The handler is called directly. It saves the bet even though the dialog ends as cancelled.
  d.btnCloseClick();
  EXPECT_TRUE(d.Cancelled);
  EXPECT_EQ(QorCtx().Ini().ReadString("SYSTEM", "SIMCHIP", ""), "1112223");
}

TEST_F(FltBaseFormsTest, HistoryDrawKeepsEveryBaseDigit) {
  QorCtx().CurLotteryInfo.BaseCodeCount = 6;
  QorCtx().CurLotteryInfo.SpecCodeCount = 1;
  std::string answer = "123456+7";
  // Set before the dialog is built, otherwise btnHisData would stay disabled. The handler reads
  // answer by reference, so the test can change it between two clicks.
  FltDlgServices().PickDraw = [&](QWidget*, std::string& result) {
    result = answer;
    // False stands for a cancelled choice.
    return !answer.empty();
  };
  TTestSupFltDlg d;
  ASSERT_TRUE(d.btnHisData->isEnabled());
  d.btnHisData->click();
  // The plus sign is dropped before the text reaches the edit, which takes seven characters; cut
  // off with the sign still in it, "123456+7" would lose its last digit.
  EXPECT_EQ(d.edtAChip->text(), QString("1234567"));
  answer.clear();  // cancelled: the edit keeps its bet
  d.btnHisData->click();
  EXPECT_EQ(d.edtAChip->text(), QString("1234567"));
}

TEST_F(FltBaseFormsTest, SaveAndLoadThroughAFltFile) {
  const std::string file = HomeFile("mine.flt");
  {
    // The saving dialog lives in its own block, and loading uses a new one, so the values checked
    // there can come from nowhere but the file.
    TTestSupFltDlg d;
    d.setWindowTitle("数字测试过滤");
    d.LoadCondition("E|1-2\r\nK|1:2-3\r\n");
    AnswerFileDialog(QString::fromStdString(file));
    d.btnSave->click();
    EXPECT_EQ(Prompt.LastText(), "用户定义过滤条件保存成功!");
    // The window title is the key, and the lines are joined into one value with ";" after each, so
    // the same title is needed to load them again.
    EXPECT_EQ(ReadBytes(file), gbk::fromUtf8("[过滤]\r\n数字测试过滤=E|1-2;K|1:2-3;\r\n"));

    // Clears the earlier success message, so that the cancelled save can be seen to say nothing.
    Prompt.Shown.clear();
    AnswerFileDialog({});
    d.btnSave->click();
    EXPECT_TRUE(Prompt.Shown.empty());
  }
  TTestSupFltDlg d;
  d.setWindowTitle("数字测试过滤");
  AnswerFileDialog(QString::fromStdString(file));
  d.btnLoad->click();
  EXPECT_TRUE(d.chkCanErr->isChecked());
  EXPECT_EQ(d.edtCanErr2->value(), 2);
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|1:2-3"}));

  TTestSupFltDlg other;  // no key of its caption in the file: nothing loaded
  other.setWindowTitle("别的过滤");
  AnswerFileDialog(QString::fromStdString(file));
  other.btnLoad->click();
  EXPECT_TRUE(other.Lines.empty());
  EXPECT_FALSE(other.chkCanErr->isChecked());
}

// Equal bounds are allowed. The last argument decides just whether a message is shown: 3 to 2 is
// refused either way.
TEST_F(FltBaseFormsTest, CheckRangeRefusesMaxBelowMin) {
  TTestSupFltDlg d;
  EXPECT_TRUE(d.CheckRange(2, 2, true));
  EXPECT_FALSE(d.CheckRange(3, 2, false));
  EXPECT_TRUE(Prompt.Shown.empty());
  EXPECT_FALSE(d.CheckRange(3, 2, true));
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(Prompt.Shown[0].Text, "对不起，最小范围值不能最大范围值，请重新设置！");
}

TEST_F(FltBaseFormsTest, BatchAssistantRewritesTheLines) {
  int opened = 0;
  // Stands in for the draw window: it counts its openings and hands over two draws, and true means
  // confirmed.
  FltDlgServices().BatFltSet = [&](TBatFltSet& set) {
    ++opened;
    set.DrawList = {"1234567", "7654321"};
    return true;
  };
  TTestSupFltDlg d;
  ASSERT_TRUE(d.btnBatFltAide->isEnabled());
  d.btnBatFltAide->click();
  EXPECT_EQ(Prompt.LastText(), "对不起，当前过滤条件为空！");
  // An empty condition is refused before the draw window opens.
  EXPECT_EQ(opened, 0);

  d.SetFltStr("D|1\r\nD|3\r\n");
  d.btnBatFltAide->click();
  EXPECT_EQ(opened, 1);
  // TBatchDigitFilter has appended the draw count, 2, to each line.
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"D|12", "D|32"}));
  EXPECT_EQ(d.SelectedIndex(), 0);
  // The 2 in this message is the number of lines BatchAssist returned, which here equals the
  // number of draws by chance.
  EXPECT_EQ(Prompt.LastText(), "批量过滤助手完成，本次成功更新 2 条过滤条件的参数值！");

  TTestSupFltDlg none(false);  // a dialog without a filter object does nothing
  none.SetFltStr("D|1\r\n");
  Prompt.Shown.clear();
  none.btnBatFltAide->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(none.Lines, (std::vector<std::string>{"D|1"}));
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(FltBaseFormsTest, ToleranceAssistantFillsTheBoxes) {
  std::vector<std::string> seen;
  std::string answer = "3-4";
  // Records what the dialog hands over and answers with a range; an empty answer stands for
  // cancel.
  FltDlgServices().ErrAssistant = [&](TFilter& f, const std::string& name, int help) {
    seen.push_back(name + "|" + f.FilterStr + "|" + std::to_string(help));
    return answer;
  };
  TTestSupFltDlg d;
  ASSERT_TRUE(d.QorErrHelpBtn->isEnabled());
  d.SetFltStr("D|1\r\n");
  d.QorErrHelpBtn->click();
  // The condition reaches the filter before the assistant opens. The name is not the window title,
  // which has not been set in this test.
  EXPECT_EQ(seen, (std::vector<std::string>{"数字测试过滤|D|1\r\n|0"}));
  EXPECT_EQ(d.edtCanErr1->value(), 3);
  EXPECT_EQ(d.edtCanErr2->value(), 4);

  answer.clear();             // cancelled: the boxes keep their values
  d.actErrAssist->trigger();  // the list menu's item clicks the same button
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(d.edtCanErr1->value(), 3);

  d.SetFltStr("X|1\r\n");  // a condition the filter refuses opens no assistant
  d.QorErrHelpBtn->click();
  EXPECT_EQ(seen.size(), 2u);

  TTestSupFltDlg none(false);
  none.SetFltStr("D|1\r\n");
  none.QorErrHelpBtn->click();
  // Neither the refused condition nor the missing filter object has added a call to the two above.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FltBaseFormsTest, ListMenuSwapsLettersAndSelects) {
  TTestSupFltDlg d;
  d.SetFltStr("D|1\r\nK|2\r\nX|3\r\nD|4\r\n");
  d.actSelectAll->trigger();
  EXPECT_EQ(d.SelectedRows().size(), 4u);
  // Selecting by menu is done by code, so no line is shown in the edit.
  EXPECT_EQ(d.Shown, 0);
  d.actToKeep->trigger();
  // D turns into K; K and the unknown letter X are left as they are, and so is the rest of each
  // line.
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|1", "K|2", "X|3", "K|4"}));
  d.actSelectNone->trigger();
  EXPECT_TRUE(d.SelectedRows().empty());
  // Selects row 1 alone, so the next swap changes just that line.
  d.RefreshList(1);
  d.actToDelete->trigger();
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|1", "D|2", "X|3", "K|4"}));
  EXPECT_EQ(d.GetCurrentItem(), "D|2");
  d.lstFilter->clearSelection();
  d.edtItem->setText("K|7");
  // Without a selection the line comes from the edit through BuildItem.
  EXPECT_EQ(d.GetCurrentItem(), "K|7");

  // This dialog overrides neither action, so the base answers both with the same refusal.
  d.actPrevItems->trigger();
  d.actPrevAddAll->trigger();
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"该过滤条件不支持该操作!", "该过滤条件不支持该操作!"}));
  std::string line = "unchanged";
  // The base version leaves the string passed to it untouched.
  d.MaskCond("1234567", "YYnnnnn", line);
  EXPECT_EQ(line, "unchanged");
}

TEST_F(FltBaseFormsTest, ImportTextAppendsTheFileLines) {
  const std::string file = HomeFile("lines.txt");
  // Written in GBK, so the Chinese words come through right just if the import converts them.
  WriteBytes(file, gbk::fromUtf8("K|号码和值:1-2\r\nD|3\r\n"));
  TTestSupFltDlg d;
  d.SetFltStr("D|1\r\n");
  AnswerFileDialog(QString::fromStdString(file));
  d.actImportText->trigger();
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"D|1", "K|号码和值:1-2", "D|3"}));
}

TEST_F(FltBaseFormsTest, GroupDialogBuildsAndShowsLines) {
  QorCtx().CurLotteryInfo.BaseCodeCount = 5;
  TTestStdFzDlg d;
  EXPECT_EQ(d.windowTitle(), QString("分组过滤"));
  // Seven boxes exist whatever the lottery; with five digits the indexes 0 to 4 are shown and 5 is
  // the first hidden one.
  EXPECT_FALSE(d.chkTeam[4]->isHidden());
  EXPECT_TRUE(d.chkTeam[5]->isHidden());
  EXPECT_EQ(d.chkTeam[0]->text(), QString("01"));
  EXPECT_EQ(d.lblBit[6]->text(), QString("第7位"));
  EXPECT_EQ(d.cbxMin->currentText(), QString("0"));
  EXPECT_EQ(d.cbxMax->currentText(), QString("4"));
  EXPECT_EQ(d.cbxMax->count(), 8);
  EXPECT_TRUE(d.radDel->isChecked());
  EXPECT_TRUE(d.ErrButton->isHidden());
  // No ResultDistribution service is set in this test.
  EXPECT_FALSE(d.ResultCalcbtn->isEnabled());

  // No box is ticked yet: an empty line and a warning.
  EXPECT_EQ(d.BuildItem(), "");
  EXPECT_EQ(Prompt.LastText(), "对不起，请正确设置条件参数！");
  d.SetTeamMask("YnYnnYY");  // the hidden boxes are left out of the mask
  EXPECT_EQ(d.GetTeamMask(), "YnYnn");
  // Letter from the radio button, then the mask, then the two bounds from the lists.
  EXPECT_EQ(d.BuildItem(), "D|YnYnn:0-4");
  d.radKeep->setChecked(true);
  d.cbxMin->setCurrentIndex(2);
  EXPECT_EQ(d.BuildItem(), "K|YnYnn:2-4");

  d.ShowItem("D|nYYnn:1-3");
  EXPECT_TRUE(d.radDel->isChecked());
  EXPECT_EQ(d.GetTeamMask(), "nYYnn");
  EXPECT_EQ(d.GetRangeText(), "1-3");
  // The letter and the mask are still taken from such a line; just the 1-3 of the line before
  // stays.
  d.ShowItem("K|YYYYY:-5");  // "-" first: the range is left alone
  EXPECT_TRUE(d.radKeep->isChecked());
  EXPECT_EQ(d.GetTeamMask(), "YYYYY");
  EXPECT_EQ(d.GetRangeText(), "1-3");

  d.btnSelectFirst->click();  // box 1 was checked: all off
  EXPECT_EQ(d.GetTeamMask(), "nnnnn");
  // Box 1 is off now, so the same button ticks all the shown ones.
  d.btnSelectFirst->click();
  EXPECT_EQ(d.GetTeamMask(), "YYYYY");

  // The list of the base works with the kind's lines.
  d.btnAdd->click();
  // Keep and the full mask come from the steps just above, the range 1-3 from the first ShowItem.
  EXPECT_EQ(d.Lines, (std::vector<std::string>{"K|YYYYY:1-3"}));
}

TEST_F(FltBaseFormsTest, GroupDialogAssistantsUseCaptionAndMask) {
  QorCtx().CurLotteryInfo.BaseCodeCount = 3;
  std::vector<std::string> asked;
  // Both services are set before the dialog is built, since its buttons are enabled according to
  // them.
  FltDlgServices().FltAssistant = [&](const std::string& name, const std::string& cond, int help) {
    asked.push_back(name + "|" + cond + "|" + std::to_string(help));
    return std::string("2-6");
  };
  FltDlgServices().ResultDistribution = [&](const std::string& name, const std::string& mask, int help) {
    asked.push_back(name + "|" + mask + "|" + std::to_string(help));
  };
  TTestStdFzDlg d;
  d.setWindowTitle("号码和值过滤");
  d.HelpContext = 401;
  d.SetTeamMask("YnY");
  ASSERT_TRUE(d.btnHisFlt->isEnabled());
  d.actFltAssist->trigger();  // the menu item clicks the hidden button
  // The assistant's answer lands in the two range lists.
  EXPECT_EQ(d.GetRangeText(), "2-6");
  d.ResultCalcbtn->click();
  // The filter assistant gets the full title, the condition and HelpContext. The distribution
  // window gets the title without its closing "过滤", the bare mask and 0.
  EXPECT_EQ(asked, (std::vector<std::string>{"号码和值过滤|号码个数:YnY|401", "号码和值|YnY|0"}));
}

TEST_F(FltBaseFormsTest, DrawDialogShowsTheHistory) {
  // Entered newest first, so the ascending order checked below is made by the dialog and not by
  // the order of entry.
  AddIssue("2009002", "7654321");
  AddIssue("2009001", "1234567");
  AddIssue("2009001", "9999999", "2009-01-01", 2);  // another lottery
  TTestKjDlg d;
  EXPECT_EQ(d.windowTitle(), QString("开奖过滤"));
  EXPECT_TRUE(d.btnLoad->isHidden());
  EXPECT_TRUE(d.btnSave->isHidden());
  EXPECT_EQ(d.edtCanErr2->maximum(), 4);
  EXPECT_EQ(d.lblKjNote->text(),
            QString("注意：开奖历史过滤与您系统的历史开奖记录数据相关，请及时更新该数据，以保证过滤结果的准确性！"));
  // The draws are read when the dialog is shown, not when it is built.
  EXPECT_EQ(d.dsrKJHis->rowCount(), 0);
  Show(d);
  ASSERT_EQ(d.dsrKJHis->rowCount(), 2);
  EXPECT_EQ(d.dsrKJHis->index(0, 0).data().toString(), QString("2009001"));
  EXPECT_EQ(d.dsrKJHis->index(0, 1).data().toString(), QString("1234567"));
  EXPECT_EQ(d.dsrKJHis->index(1, 1).data().toString(), QString("7654321"));
  ASSERT_EQ(d.dsrKJHis->columnCount(), 2);
  EXPECT_EQ(d.dsrKJHis->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("期号"));
  EXPECT_EQ(d.dsrKJHis->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("开奖号码"));

  d.LoadCondition("E|0-3\r\nK|2\r\n");
  // The base has taken the E line for its tolerance boxes; GetCondition joins it to Text again.
  EXPECT_EQ(d.Text, "K|2\r\n");
  d.btnOK->click();
  EXPECT_FALSE(d.Cancelled);
  EXPECT_EQ(d.GetCondition(), "E|0-3\r\nK|2\r\n");
}

}  // namespace
