/*
 * Checks form behaviour through real widgets and without an event loop of its own: the static name
 * and filter helpers of TfrmFileBase, the look of TfrmBase and the visible state of TfrmProgress.
 * Questions go to the fixture's Prompt, which takes its replies from Prompt.Answers and records
 * what was asked in Prompt.Shown, so a test can check both the wording and the decision.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "BaseForm.h"
#include "FileBaseForm.h"
#include "ProgressForm.h"
#include "qor_test.h"

namespace {

class BaseFormsTest : public QorTest {};

TEST_F(BaseFormsTest, SaveNameGetsTheDefaultExtension) {
  EXPECT_EQ(TfrmFileBase::FinishSaveName(HomeFile("result"), "txt"), HomeFile("result.txt"));
  EXPECT_EQ(TfrmFileBase::FinishSaveName(HomeFile("result.qor"), "txt"), HomeFile("result.qor"));
  EXPECT_EQ(TfrmFileBase::FinishSaveName(HomeFile("result"), ""), HomeFile("result"));
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(BaseFormsTest, OverwriteQuestionDecides) {
  WriteBytes(HomeFile("old.txt"), "x");
  // The answers are used in turn: No makes the first call return an empty name, Yes lets the
  // second return the full one. The existence check must run after the extension is added, because
  // only "old.txt" exists, not "old".
  Prompt.Answers = {mbNo, mbYes};
  EXPECT_EQ(TfrmFileBase::FinishSaveName(HomeFile("old"), "txt"), "");
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Text, "该文件已经存在,确实要覆盖吗？\r\n" + HomeFile("old.txt"));
  EXPECT_EQ(Prompt.Shown[0].Buttons, mbYes | mbNo);
  EXPECT_EQ(Prompt.Shown[0].Default, mbNo);
  EXPECT_EQ(TfrmFileBase::FinishSaveName(HomeFile("old"), "txt"), HomeFile("old.txt"));
}

TEST_F(BaseFormsTest, FilterTextBecomesQtFilter) {
  EXPECT_EQ(TfrmFileBase::ToQtFilter("文本文件|*.txt|投注文件|*.qor"), QString("文本文件 (*.txt);;投注文件 (*.qor)"));
  // A semicolon joins patterns inside one filter and becomes a blank, while "|" separates captions
  // from patterns.
  EXPECT_EQ(TfrmFileBase::ToQtFilter("全部|*.txt;*.qor"), QString("全部 (*.txt *.qor)"));
}

TEST_F(BaseFormsTest, BaseLook) {
  TfrmBase f;
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(178, 220, 114));
  EXPECT_EQ(f.font().pixelSize(), 12);
}

TEST_F(BaseFormsTest, ProgressCancelIsClearedBySetProgressZero) {
  TfrmProgress p;
  EXPECT_EQ(p.windowTitle(), QString("进度条"));
  EXPECT_EQ(p.btnCancel->text(), QString("取消"));
  p.SetMax(10);
  p.SetProgress(0);
  EXPECT_TRUE(p.isVisible());
  EXPECT_FALSE(p.Cancelled());
  p.btnCancel->click();
  EXPECT_TRUE(p.Cancelled());
  EXPECT_FALSE(p.isVisible());
  p.SetProgress(5);
  EXPECT_TRUE(p.Cancelled());  // stays set until the next start
  p.SetProgress(0);
  EXPECT_FALSE(p.Cancelled());
  p.SetInfo("正在处理投注结果，请稍等 ...");
  EXPECT_EQ(p.lblInfo->text(), QString("正在处理投注结果，请稍等 ..."));
  p.SetProgress(10, true);  // reaching the maximum hides it
  EXPECT_FALSE(p.isVisible());
}

TEST_F(BaseFormsTest, ProgressAnimationHidesBarAndButton) {
  TfrmProgress p;
  // Starting at 0 shows the window first; a child of a hidden window reports isVisible() as false,
  // so the later checks need it.
  p.SetProgress(0);
  p.ShowAnimate(true);
  EXPECT_FALSE(p.pb->isVisible());
  EXPECT_FALSE(p.btnCancel->isVisible());
  EXPECT_TRUE(p.Animate1->isVisible());
  p.ShowAnimate(false);
  EXPECT_TRUE(p.pb->isVisible());
  EXPECT_TRUE(p.btnCancel->isVisible());
}

}  // namespace
