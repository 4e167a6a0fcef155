// "消息提示": the version in its caption, OK answers true, "升级日志" opens the log or the forum.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "RenovexDialogForm.h"
#include "qor_test.h"

namespace {

class RenovexDialogTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().Desktop = &Desktop;
  }
  // Runs Execute and presses a button of the open dialog.
  bool ExecuteAndPress(const char* button, const std::string& logUrl) {
    QTimer::singleShot(50, [button] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TfrmRenovexDialog*>(w); d && d->isVisible()) {
          if (const char* dir = std::getenv("QOR_SHOT_DIR")) d->grab().save(QString(dir) + "/renovex.png");
          QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
        }
    });
    return TfrmRenovexDialog::Execute("2.0", logUrl);
  }
  TScriptedDesktop Desktop;
};

TEST_F(RenovexDialogTest, OkAnswersTrueAndTheLogOpensItsPage) {
  TfrmRenovexDialog d;
  d.SetVersion("2.0", "");
  EXPECT_EQ(d.windowTitle(), "消息提示");
  EXPECT_EQ(d.lblCaption->text().toStdString(),
            "目前的最新版本是 V2.0, 您是否愿意现在就升级？\n注意：软件升级前会自动关闭当前软件。");
  EXPECT_EQ(d.btnOK->text(), "确定(&O)");
  EXPECT_EQ(d.btnCancel->text(), "取消(&C)");
  EXPECT_EQ(d.btnLog->text(), "升级日志");
  // No log and no forum address: nothing opens.
  d.btnLogClick();
  EXPECT_TRUE(Desktop.Opened.empty());
  QorCtx().Ini().WriteString("SYSTEM", "ForumUrl", "http://forum.example/");
  d.btnLogClick();
  d.SetVersion("2.0", "http://log.example/");
  d.btnLogClick();
  EXPECT_EQ(Desktop.Opened, (std::vector<std::string>{"http://forum.example/", "http://log.example/"}));

  EXPECT_TRUE(ExecuteAndPress("btnOK", ""));
  EXPECT_FALSE(ExecuteAndPress("btnCancel", ""));
}

}  // namespace
