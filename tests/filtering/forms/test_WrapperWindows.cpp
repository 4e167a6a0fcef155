// The draw picker behind ICallWrapper::SelectLotteryData (offscreen).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "FltBaseForm.h"
#include "HisCondInterfaceForm.h"
#include "LotteryDataForm.h"
#include "ResultStatForm3.h"
#include "Unt_Wrapper.h"
#include "WrapperWindows.h"
#include "lottery_db_fixture.h"

namespace {

class WrapperWindowsTest : public LotteryDbTest {
 protected:
  // The base runs first here and last in TearDown, so the draws and windows exist only while the
  // base fixture is set up.
  void SetUp() override {
    LotteryDbTest::SetUp();
    AddIssue("2009001", "1234567", "2009-01-01");
    AddIssue("2009002", "7654321", "2009-01-03");
    InstallWrapperWindows();
  }
  // The windows, the dialog services and WrapperText are shared beyond one test, so they are put
  // back here. Otherwise a later test would start with this one's windows or its last answer.
  void TearDown() override {
    WrapperWindows() = TWrapperWindows{};
    FltDlgServices() = TFltDlgServices();
    WrapperText.clear();
    LotteryDbTest::TearDown();
  }
  // Acts on the picker once it runs modally.
  template <class TAct>
  static void WhenPickerShows(TAct act) {
    // A zero timer fires in the event loop of the modal call, so the action must be queued before
    // the call that blocks. The lambda copies act, because this function has returned by the time
    // it runs.
    QTimer::singleShot(0, [act] {
      auto* f = qobject_cast<TfrmLotteryData*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(f->btnOK->isVisible());
      act(*f);
    });
  }
};

TEST_F(WrapperWindowsTest, ThePluginsDrawPickerAnswersTheChosenDraw) {
  TWrapper w;
  WhenPickerShows([](TfrmLotteryData& f) {
    // The picker lists the newest draw first: row 0 is 2009002 and row 1 is 2009001.
    f.dbgrdKjResult->setCurrentIndex(f.qryIssue->index(1, 0));  // the older draw
    f.btnOK->click();
  });
  const std::string* draw = w.SelectLotteryData();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(*draw, "1234567");
  // The answer is also left in WrapperText, which the cancelled pick below is compared with.
  EXPECT_EQ(WrapperText, "1234567");

  // Closing answers null, but WrapperText keeps the draw picked before.
  WhenPickerShows([](TfrmLotteryData& f) { f.btnClose->click(); });
  EXPECT_EQ(w.SelectLotteryData(), nullptr);
  EXPECT_EQ(WrapperText, "1234567");
}

// A filter dialog of no particular kind, for its simulate page.
class TPlainFltDialog : public TfrmFltBase {
 public:
  // Both overrides do nothing, as the test uses just the controls inherited from TfrmFltBase.
  std::string GetFltStr() override { return {}; }
  void SetFltStr(const std::string&) override {}
};

TEST_F(WrapperWindowsTest, TheFilterDialogsHistoryButtonPicksThroughTheSameWindow) {
  TPlainFltDialog dlg;
  ASSERT_TRUE(dlg.btnHisData->isEnabled());
  WhenPickerShows([](TfrmLotteryData& f) {
    f.dbgrdKjResult->setCurrentIndex(f.qryIssue->index(0, 0));  // the newest draw
    f.btnOK->click();
  });
  dlg.btnHisData->click();
  EXPECT_EQ(dlg.edtAChip->text(), QString("7654321"));

  // A cancelled pick must leave the edit as it was, not clear it.
  WhenPickerShows([](TfrmLotteryData& f) { f.btnClose->click(); });
  dlg.btnHisData->click();
  EXPECT_EQ(dlg.edtAChip->text(), QString("7654321"));
}

// A plug-in dialog's generation: records its arguments, answers a line per code, and raises on
// a chosen draw.
class TRecordingHisCond : public IHisCond {
 public:
  void MaskCond(const std::string& draw, const std::string& mask, std::string& line) override {
    // Record comes before the assignment, so when it throws the caller's line stays untouched. The
    // two methods below keep the same order.
    Record(draw, "Mask " + draw + " " + mask);
    line = "K|" + draw + ":" + mask;
  }
  void WindowConds(const std::string& draw, int width, int posCount, std::string& lines) override {
    Record(draw, "Window " + draw + " " + std::to_string(width) + " " + std::to_string(posCount));
    lines = "K|W" + std::to_string(width) + ":" + draw;
  }
  void TypeCombCond(const std::string& draw, const std::string& typeSel, const std::string& valueMask,
                    std::string& line) override {
    Record(draw, "Type " + draw + " " + typeSel + " " + valueMask);
    line = "K|" + typeSel + ":" + valueMask;
  }
  // The call is stored before the throw, so a draw that raises still counts in Calls. RaiseOn
  // starts empty and then matches none of the draws used here.
  void Record(const std::string& draw, const std::string& call) {
    Calls.push_back(call);
    if (draw == RaiseOn) throw std::runtime_error("bad draw");
  }
  std::vector<std::string> Calls;
  std::string RaiseOn;
};

class HisCondCreateTest : public WrapperWindowsTest {
 protected:
  // Acts on the interface generator once it runs modally.
  static void WhenFaceShows(std::function<void(TfrmHisCondFace&)> act) {
    // The lambda holds its own copy of act, since the caller's temporary is gone once the dialog
    // runs.
    QTimer::singleShot(0, [act] {
      auto* f = qobject_cast<TfrmHisCondFace*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      act(*f);
    });
  }
  TRecordingHisCond Face;
  TWrapper W;
};

TEST_F(HisCondCreateTest, WindowsPageAsksForTheWidthAndThePositionCount) {
  WhenFaceShows([](TfrmHisCondFace& f) {
    // The last argument of HisCondCreate picks the page: 1 here, 2 and 0 in the tests below.
    EXPECT_EQ(f.cxPageControl1->currentIndex(), 1);
    EXPECT_EQ(f.LinePrefix, "K|gapset:");
    // This list runs oldest first, the reverse of the draw picker, where row 0 is the newest draw.
    f.lvwRec->Rows()->SetChecked(0, true);  // 2009001
    f.cbxRedCount->setCurrentText("3");
    f.btnCreateFlt->click();
    f.btnOK->click();
  });
  const std::string lines = W.HisCondCreate(&Face, "K|gapset:", 0, "", "", 1);
  // The 3 is the width chosen in cbxRedCount. The 7 is the position count, which the test does not
  // enter anywhere.
  EXPECT_EQ(Face.Calls, (std::vector<std::string>{"Window 1234567 3 7"}));
  EXPECT_EQ(lines, "K|W3:1234567");
  EXPECT_EQ(WrapperText, lines);
}

TEST_F(HisCondCreateTest, TypePageWithAllTypesSendsTheirCommaText) {
  WhenFaceShows([](TfrmHisCondFace& f) {
    EXPECT_EQ(f.cxPageControl1->currentIndex(), 2);
    EXPECT_EQ(f.RzComboBox1->currentText(), QString("奇号个数"));
    f.lvwRec->Rows()->SetChecked(1, true);  // 7654321
    // The values "0,1,2" make three items. Checking the third gives the mask "nnY", one character
    // per item.
    f.chkValue->item(2)->setCheckState(Qt::Checked);
    f.btnCreateFlt->click();
    // With this box checked the whole comma list goes out in one call, not one call per type. The
    // second generation is appended to the first, joined by a line break.
    f.RzCheckBox1->setChecked(true);
    f.btnCreateFlt->click();
    f.btnOK->click();
  });
  const std::string lines = W.HisCondCreate(&Face, "K|", 0, "奇号个数,偶号个数", "0,1,2", 2);
  EXPECT_EQ(Face.Calls, (std::vector<std::string>{"Type 7654321 奇号个数 nnY", "Type 7654321 奇号个数,偶号个数 nnY"}));
  EXPECT_EQ(lines, "K|奇号个数:nnY\r\nK|奇号个数,偶号个数:nnY");
}

TEST_F(HisCondCreateTest, AFaceThatRaisesKeepsTheFirstCodesLines) {
  Face.RaiseOn = "7654321";
  WhenFaceShows([this](TfrmHisCondFace& f) {
    // The first of seven positions is checked, hence the mask "Ynnnnnn".
    f.ShotCount21->chkValue->item(0)->setCheckState(Qt::Checked);
    // Both draws are checked and 1234567 is asked first, so its line is there before 7654321
    // raises.
    f.lvwRec->CheckAll(true);
    f.btnCreateFlt->click();
    EXPECT_EQ(Prompt.LastText(), "可能存在不符合格式的开奖数据,请检查!");
    f.btnOK->click();
  });
  EXPECT_EQ(W.HisCondCreate(&Face, "K|", 0, "", "", 0), "K|1234567:Ynnnnnn");
  // Two calls show that the raising draw was really asked and not skipped.
  EXPECT_EQ(Face.Calls.size(), 2u);
}

TEST_F(HisCondCreateTest, CancelAnswersNothing) {
  // A text from before, to show that a cancel here empties WrapperText, unlike the draw picker,
  // which keeps it.
  WrapperText = "earlier";
  WhenFaceShows([](TfrmHisCondFace& f) {
    f.lvwRec->CheckAll(true);
    // Lines are generated before the cancel, so the empty answer means they were thrown away.
    f.btnCreateFlt->click();
    f.btnCancel->click();
  });
  EXPECT_EQ(W.HisCondCreate(&Face, "K|", 0, "", "", 0), "");
  EXPECT_EQ(WrapperText, "");
  // The dialog must be destroyed after the call, not just hidden, as a hidden one would still be
  // among the top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TfrmHisCondFace*>(w), nullptr);
}

TEST_F(WrapperWindowsTest, ThePluginsGradeTextComesFromThePairStatistics) {
  TWrapper w;
  // Over the draws 1234567 and 7654321: twelve combinations once, grade 1.
  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<TfrmResultStat3*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->RzButton1->isVisible());
    f->RzComboBox1->setCurrentIndex(1);
    f->cbxIssueMin->setCurrentText("2009001");
    f->cbxIssueMax->setCurrentText("2009002");
    f->chkOnlyShow->setChecked(true);
    f->btnQuery->click();
    f->RzButton1->click();
  });
  std::string text;
  w.ResultStatCond(text);
  // 1234567 gives the neighbour pairs 12 23 34 45 56 67, and 7654321 gives 76 65 54 43 32 21,
  // listed here in ascending order. The tail is taken from the text itself, so the check pins
  // grade 1 and that an empty grade 2 follows it.
  EXPECT_EQ(text.substr(text.find(",1=")), ",1=12 21 23 32 34 43 45 54 56 65 67 76 ," + text.substr(text.find("2=,")));
  EXPECT_EQ(WrapperText, text);

  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<TfrmResultStat3*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    f->btnClose->click();
  });
  // Starts as "x" so that an output left unwritten would show.
  std::string again = "x";
  w.ResultStatCond(again);
  EXPECT_EQ(again, text);  // cancel: the previous text
}

}  // namespace
