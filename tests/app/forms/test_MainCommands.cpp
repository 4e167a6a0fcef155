// The command table on the program's main window, offscreen: every place with its caption,
// shortcut and state, the window's own commands in their places, and the result commands on
// the window's list, bet editor and undo command, the validation items' pages and the
// draw-history editor from the button beside the issue list.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "../main_window_test.h"
#include "ChipEditForm.h"
#include "CommandBar.h"
#include "FltValidateForm.h"
#include "LotteryDataForm.h"
#include "MainCommands.h"
#include "MainForm.h"
#include "MainRunActions.h"
#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_ShareVar2.h"
#include "when_modal.h"

namespace {

class MainCommandsTest : public MainWindowTest {
 protected:
  void WriteBets(int count) {
    TChipWriter w(QorCtx().WorkFiles.CurTZ, 7);
    for (int i = 1; i <= count; ++i) w.Write(std::to_string(1000000 + i));
    w.Commit();
    W->ShowResultPage("", 1, true);
  }
};

TEST_F(MainCommandsTest, EveryPlaceOfTheTableIsOnTheWindow) {
  QStringList menus;
  // The hidden menu of function plug-ins aside.
  for (QAction* a : W->menuBar()->actions())
    if (a->isVisible()) menus << a->text();
  QStringList expected;
  for (const auto& m : MainMenus()) expected << QString::fromStdString(m);
  EXPECT_EQ(menus, expected);
  EXPECT_EQ(W->mnuFile->title(), QString("文件(&F)"));
  EXPECT_EQ(W->ToolBar1, W->findChild<QToolBar*>("ToolBar1"));

  for (const TCommandDef& def : CommandTable()) {
    SCOPED_TRACE(def.Name);
    const QString caption = QString::fromUtf8(def.Caption);
    if (caption == "-" || caption.isEmpty()) continue;
    QAction* a = Act(def.Name);
    if (!a) continue;
    EXPECT_EQ(a->text(), caption);
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(def.Shortcut)));
    EXPECT_EQ(a->isVisible(), !def.Hidden);
    // The undo command is enabled by the first copy, the tolerance assistant by its window,
    // the web pages by their addresses (none in fresh settings); the rest as the table says.
    const std::string command = def.Command;
    if (command == cmd::HomePage || command == cmd::Forum || command == cmd::GuestBook || command == "LastDraws") {
      EXPECT_FALSE(a->isEnabled());
    } else if (!def.Hidden && command != cmd::UnDo && command != cmd::TotalErrAssistant) {
      EXPECT_EQ(a->isEnabled(), def.State != TCmdState::Later);
    }
  }
  EXPECT_FALSE(Act("actUnDo")->isEnabled());
  // The window's own actions stand in the table's places, and the panel menus are its own.
  EXPECT_TRUE(Act("actFileLoadChipSet")->associatedObjects().contains(W->mnuChipList));
  EXPECT_TRUE(Act("actFileLoadFltSet")->associatedObjects().contains(W->mnuFltList));
  EXPECT_TRUE(Act("actChipResultToFs")->associatedObjects().contains(W->mnuChipList));
  EXPECT_TRUE(W->btnSaveResult->isEnabled());
  // The runs' actions stand in their places too.
  EXPECT_TRUE(W->RunActions->actChipExecute->associatedObjects().contains(W->mnuChipFlt));
  EXPECT_TRUE(W->RunActions->actFltModel->associatedObjects().contains(W->ToolBar1));
  EXPECT_TRUE(W->RunActions->N51->associatedObjects().contains(W->mnuFltList));
  EXPECT_EQ(W->lstResult->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(MainCommandsTest, DeleteMakesTheCopyThatUndoRestores) {
  WriteBets(10);
  const std::string before = ReadBytes(QorCtx().WorkFiles.CurTZ);
  W->lstResult->setCurrentIndex(W->ResultModel->index(2, 1));
  W->lstResult->selectionModel()->select(QItemSelection(W->ResultModel->index(2, 0), W->ResultModel->index(4, 1)),
                                         QItemSelectionModel::ClearAndSelect);
  Act("actChipDeleteSelect")->trigger();
  EXPECT_EQ(W->lblResultCount->text(), QString("7"));
  EXPECT_EQ(W->ResultModel->rowCount(), 7);
  ASSERT_TRUE(Act("actUnDo")->isEnabled());
  Act("actUnDo")->trigger();
  EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.CurTZ), before);
  EXPECT_EQ(W->lblResultCount->text(), QString("10"));
}

TEST_F(MainCommandsTest, TheBetEditorRewritesOneRecordOfTheCurrentResult) {
  WriteBets(10);
  const std::string before = ReadBytes(QorCtx().WorkFiles.CurTZ);
  W->lstResult->setCurrentIndex(W->ResultModel->index(3, 1));
  std::string preset;
  QTimer::singleShot(0, [&preset] {
    auto* f = qobject_cast<TfrmChipEdit*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    preset = f->GetChipText();
    f->SetChipText("9,8,7,6,5,4,3");
    f->btnOK->click();
  });
  Act("actChipEdit")->trigger();
  EXPECT_EQ(preset, "1,0,0,0,0,0,4");
  std::string expected = before;
  expected.replace(32 + 3 * 7, 7, "9876543");
  EXPECT_EQ(ReadBytes(QorCtx().WorkFiles.CurTZ), expected);
  EXPECT_EQ(W->ResultModel->index(3, 1).data().toString(), QString("9876543"));
  // An edit makes no undo copy.
  EXPECT_FALSE(Act("actUnDo")->isEnabled());
}

TEST_F(MainCommandsTest, EachValidationItemShowsItsPage) {
  struct TCase {
    const char* Item;
    int Page;
    const char* Caption;
  };
  // Each item after one of another page.
  const std::vector<TCase> cases = {
      {"mnuValidateHistory", 3, " 开奖校验 "}, {"mnuValidateBefore", 1, " 过滤前校验 "},
      {"mnuValidateSingle", 0, " 单注校验 "},  {"mnuValidateDropped", 2, " 被滤除注校验 "},
      {"mnuValidateHistory", 3, " 开奖校验 "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item);
    Act(c.Item)->trigger();
    TfrmFltValidate* view = TfrmFltValidate::Find();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->pageValidate->currentIndex(), c.Page);
    EXPECT_EQ(view->pageValidate->tabText(view->pageValidate->currentIndex()), QString(c.Caption));
  }
  delete TfrmFltValidate::Find();
}

TEST_F(MainCommandsTest, TheButtonBesideTheIssueListOpensTheDrawHistoryOnItsFirstPage) {
  EXPECT_EQ(W->btnLotteryData->text(), QString("开奖记录维护"));
  EXPECT_TRUE(W->btnLotteryData->isVisible());
  EXPECT_EQ(W->btnLotteryData->parentWidget(), W->cbxIssue->parentWidget());
  EXPECT_EQ(W->btnLotteryData->defaultAction(), Act("tbnLotteryData"));
  int page = -1;
  bool opened = false, pickerButton = true;
  WhenModal<TfrmLotteryData>([&](TfrmLotteryData& f) {
    opened = true;
    page = f.pageData->currentIndex();
    pickerButton = !f.btnOK->isHidden();
    f.reject();
  });
  QTest::mouseClick(W->btnLotteryData, Qt::LeftButton);
  EXPECT_TRUE(opened);
  EXPECT_EQ(page, 0);
  EXPECT_EQ(Act("tbnLotteryData")->property("Tag").toInt(), 0);
  EXPECT_FALSE(pickerButton) << "\"确 定\" is the picker's";
}

TEST_F(MainCommandsTest, BackToACompoundFillsTheBetEntryFrame) {
  WriteBets(3);
  Act("actChipResultToFs")->trigger();
  EXPECT_EQ(W->GetChipText(), "1,0,0,0,0,0,123");
  EXPECT_EQ(Prompt.LastText().rfind("投注结果还原完毕，结果如下：", 0), 0u);
}

TEST_F(MainCommandsTest, DrawsEnteredInTheDrawEditorFillTheIssueList) {
  ASSERT_EQ(W->cbxIssue->count(), 0);
  W->SetChipText("1,2,3,4,5,6,789");
  WriteBytes(HomeFile("kj.txt"), gbk::fromUtf8("[七星彩]\r\n2009001  2009-01-01  1234567\r\n"));
  QTimer::singleShot(0, [this] {
    auto* f = qobject_cast<TfrmLotteryData*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    f->ImportRecords(HomeFile("kj.txt"));
    f->cbxIssueYear->setCurrentIndex(f->cbxIssueYear->findText("2009"));
    f->cbxIssueID->setCurrentIndex(f->cbxIssueID->findText("002"));
    f->dtpEnd->setDate(QDate(2009, 1, 3));
    f->edtResult->setText("7654321");
    f->btnAdd->click();
    f->btnClose->click();
  });
  Act("actLotteryData")->trigger();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(W->cbxIssue->count(), 2);
  EXPECT_EQ(W->cbxIssue->itemText(0), QString("2009002"));
  EXPECT_EQ(W->cbxIssue->itemText(1), QString("2009001"));
  // No issue closes today or later: the newest is selected and is the current issue.
  EXPECT_EQ(QorCtx().CurIssue, "2009002");
  EXPECT_EQ(W->lblIssueTime->text(), QString("2009-01-03 开奖"));
  // The bet entry keeps what the user had chosen.
  EXPECT_EQ(W->GetChipText(), "1,2,3,4,5,6,789");
}

}  // namespace
