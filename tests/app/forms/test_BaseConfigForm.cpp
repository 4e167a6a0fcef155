// The settings dialog "系统配置": its pages, the system facts, and the keys of section
// SYSTEM through its controls.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <regex>

#include "BaseConfigForm.h"
#include "qor_test.h"
#include "unt_IniFile.h"

namespace {

// Gives the tests the settings file of the shared context, the same one the dialog loads from and
// saves to. A test can thus store keys before it creates the dialog and read them back afterwards.
class BaseConfigFormTest : public QorTest {
 protected:
  TExtIniFile& Ini() { return QorCtx().Ini(); }
};

TEST_F(BaseConfigFormTest, PagesAndSystemFacts) {
  TfrmBaseConfig f;
  EXPECT_EQ(f.objectName(), QString("frmConfig"));
  EXPECT_EQ(f.windowTitle(), QString("系统配置"));
  ASSERT_EQ(f.pageConfig->count(), 3);
  EXPECT_EQ(f.pageConfig->tabText(0), QString(" 常规设置 "));
  EXPECT_EQ(f.pageConfig->tabText(1), QString("投注设置"));
  EXPECT_EQ(f.pageConfig->tabText(2), QString("网络配置"));
  // Taken from the screen the test runs on, so the expected text holds for any resolution.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(f.edtFBL->text(), QString("%1 × %2").arg(screen.width()).arg(screen.height()));
  EXPECT_EQ(f.edtFont->text(), QString("小字体"));
  const std::regex mb(R"(\d+ MB)");
  EXPECT_TRUE(std::regex_match(f.edtMemory->text().toStdString(), mb)) << f.edtMemory->text().toStdString();
  EXPECT_TRUE(std::regex_match(f.edtFreeMemory->text().toStdString(), mb));
  // Processor and count depend on the machine, so only the form is checked: one of four family
  // names and a count without a leading zero, which rules out 0.
  EXPECT_TRUE(std::regex_match(f.edtCPU->text().toStdString(),
                               std::regex("(Intel 80386|Intel 80486|Intel Pentium|其他类型) × [1-9][0-9]*")))
      << f.edtCPU->text().toStdString();
  EXPECT_TRUE(f.chkRecordEdit->isChecked());
  EXPECT_EQ(f.btnApply->text(), QString("应 用"));
  EXPECT_EQ(f.btnOK->text(), QString("确 定"));
  EXPECT_EQ(f.btnCancel->text(), QString("取 消"));
  EXPECT_EQ(f.btnHelp->text(), QString("帮 助"));
}

TEST_F(BaseConfigFormTest, DefaultsShownWithoutStoredKeys) {
  TfrmBaseConfig f;
  EXPECT_EQ(f.pageConfig->currentIndex(), 0);
  EXPECT_TRUE(f.chkShowExceed->isChecked());
  EXPECT_TRUE(f.chkAutoUpdateInfo->isChecked());
  EXPECT_EQ(f.edtDefaultFileDir->text().toStdString(), QorCtx().WorkDir + "user/");
  EXPECT_TRUE(f.chkShowChipInfo->isChecked());
  EXPECT_TRUE(f.chkShowFltInfo->isChecked());
  EXPECT_FALSE(f.chkUncombineBeforeFlt->isChecked());
  EXPECT_TRUE(f.chkAutoLoadProj->isChecked());
  EXPECT_TRUE(f.rdbUseSysProxy->isChecked());
  EXPECT_FALSE(f.rdbUseProxy->isChecked());
  EXPECT_FALSE(f.rdbNotUseProxy->isChecked());
  // The address and port can only be edited while the own-proxy button is chosen, and the default
  // is the system proxy.
  EXPECT_FALSE(f.edtProxyIP->isEnabled());
  EXPECT_FALSE(f.edtProxyPort->isEnabled());
  // No stored undo depth: the box offers its least step, and saving stores a ring of two.
  EXPECT_EQ(f.RecordEdit->minimum(), 1);
  EXPECT_EQ(f.RecordEdit->value(), 1);
  EXPECT_TRUE(f.SaveSettings());
  EXPECT_EQ(Ini().ReadInteger("SYSTEM", "RecordEdit", 0), 2);
}

TEST_F(BaseConfigFormTest, UndoStepsShownFiveStoredSixShownFive) {
  {
    // The inner block destroys this dialog before the next one is made, so the second can know the
    // value only from the stored key. The key holds one more than the steps shown: 5 is saved as 6
    // and read back as 5.
    TfrmBaseConfig f;
    f.RecordEdit->setValue(5);
    f.btnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Ini().ReadInteger("SYSTEM", "RecordEdit", 0), 6);
  TfrmBaseConfig again;
  EXPECT_EQ(again.RecordEdit->value(), 5);
  // The box does not take fewer than one step.
  again.RecordEdit->setValue(0);
  EXPECT_EQ(again.RecordEdit->value(), 1);
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(BaseConfigFormTest, StoredKeysShownAndOkWritesAndApplies) {
  // The keys are written before the dialog is constructed, because it fills its controls from them
  // at that point.
  Ini().WriteInteger("SYSTEM", "pageConfig", 2);
  Ini().WriteBool("SYSTEM", "chkShowExceed", false);
  Ini().WriteString("SYSTEM", "DefaultChipDir", "/home/me/old/");
  Ini().WriteBool("SYSTEM", "ShowChipInfo", false);
  // Each proxy button has its own key, so one is stored as on and another as off to describe a
  // single choice.
  Ini().WriteBool("SYSTEM", "rdbUseProxy", true);
  Ini().WriteBool("SYSTEM", "rdbUseSysProxy", false);
  Ini().WriteString("SYSTEM", "edtProxyIP", "10.1.1.1");
  Ini().WriteString("SYSTEM", "edtProxyPort", "3128");
  TfrmBaseConfig f;
  EXPECT_EQ(f.pageConfig->currentIndex(), 2);
  EXPECT_FALSE(f.chkShowExceed->isChecked());
  EXPECT_EQ(f.edtDefaultFileDir->text(), QString("/home/me/old/"));
  EXPECT_FALSE(f.chkShowChipInfo->isChecked());
  EXPECT_TRUE(f.rdbUseProxy->isChecked());
  EXPECT_TRUE(f.edtProxyIP->isEnabled());
  EXPECT_EQ(f.edtProxyIP->text(), QString("10.1.1.1"));
  EXPECT_EQ(f.edtProxyPort->text(), QString("3128"));

  f.pageConfig->setCurrentIndex(1);
  f.edtDefaultFileDir->setText("/home/me/new/");
  f.chkShowChipInfo->setChecked(true);
  f.chkShowFltInfo->setChecked(false);
  f.chkUncombineBeforeFlt->setChecked(true);
  // Choosing this button releases the other two, which is why all three keys are checked after
  // saving.
  f.rdbNotUseProxy->setChecked(true);
  EXPECT_FALSE(f.edtProxyIP->isEnabled());
  EXPECT_FALSE(f.edtProxyPort->isEnabled());
  // Set against the checkbox on purpose: only if OK copies the setting into the context can the
  // later check find true.
  QorCtx().ShowChipInfo = false;
  f.btnOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);

  EXPECT_EQ(Ini().ReadInteger("SYSTEM", "pageConfig", 0), 1);
  EXPECT_EQ(Ini().ReadString("SYSTEM", "DefaultChipDir", ""), "/home/me/new/");
  EXPECT_TRUE(Ini().ReadBool("SYSTEM", "ShowChipInfo", false));
  EXPECT_FALSE(Ini().ReadBool("SYSTEM", "ShowFltInfo", true));
  EXPECT_TRUE(Ini().ReadBool("SYSTEM", "UncombineBeforeFlt", false));
  EXPECT_FALSE(Ini().ReadBool("SYSTEM", "rdbUseProxy", true));
  EXPECT_TRUE(Ini().ReadBool("SYSTEM", "rdbNotUseProxy", false));
  EXPECT_FALSE(Ini().ReadBool("SYSTEM", "rdbUseSysProxy", true));
  // The address is still saved although its edit is disabled by now, so switching the proxy off
  // does not lose it.
  EXPECT_EQ(Ini().ReadString("SYSTEM", "edtProxyIP", ""), "10.1.1.1");
  // The globals follow at once.
  EXPECT_EQ(QorCtx().WorkFiles.UserDir, "/home/me/new/");
  EXPECT_TRUE(QorCtx().ShowChipInfo);
  EXPECT_FALSE(QorCtx().ShowFltInfo);
}

TEST_F(BaseConfigFormTest, ApplyStaysOpenAndCancelWritesNothing) {
  TfrmBaseConfig f;
  // The dialog has to be shown first, or the visibility check after Apply would fail whatever the
  // button does.
  f.show();
  f.chkShowFltInfo->setChecked(false);
  f.btnApply->click();
  EXPECT_TRUE(f.isVisible());
  // The fallback is the opposite of the expected value, so a key that was never written fails the
  // check.
  EXPECT_FALSE(Ini().ReadBool("SYSTEM", "ShowFltInfo", true));
  EXPECT_FALSE(QorCtx().ShowFltInfo);

  // Taken after Apply, so the comparison below covers just what Cancel might write. Comparing all
  // lines catches a change to any key, not only to the two controls altered here.
  const std::vector<std::string> before = Ini().Lines();
  f.chkShowFltInfo->setChecked(true);
  f.RecordEdit->setValue(9);
  f.btnCancel->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(Ini().Lines(), before);
  // Still the value from Apply; the box ticked afterwards was dropped with the dialog.
  EXPECT_FALSE(QorCtx().ShowFltInfo);
}

TEST_F(BaseConfigFormTest, SelectPutsTheChosenFolderIntoTheEdit) {
  const std::filesystem::path dir = Home() / "bets";
  std::filesystem::create_directories(dir);
  TfrmBaseConfig f;
  EXPECT_EQ(f.dlgSelectDir->windowTitle(), QString("选择目录"));
  // Queued before the click, because the click opens a modal dialog and returns only once that
  // closes. The timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    // Typed as a full path and closed as accepted, without the dialog's own check, which
    // races with its folder listing.
    auto* edit = f.dlgSelectDir->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(dir.string()));
    // Called through QDialog, where done is public; being virtual, it still reaches the folder
    // dialog's own version.
    static_cast<QDialog*>(f.dlgSelectDir)->done(QDialog::Accepted);
  });
  f.btnSelectDir->click();
  EXPECT_EQ(std::filesystem::path(f.edtDefaultFileDir->text().toStdString()), dir);
  // Cancelling the folder dialog keeps the edit.
  QTimer::singleShot(0, [&] { f.dlgSelectDir->reject(); });
  f.btnSelectDir->click();
  EXPECT_EQ(std::filesystem::path(f.edtDefaultFileDir->text().toStdString()), dir);
}

TEST_F(BaseConfigFormTest, ShowConfigRunsModallyUnderItsName) {
  QString name;
  // ShowConfig creates the dialog itself and blocks until it closes, so the test reaches it from a
  // timer as the active modal widget. The name is copied out there for the check after the call.
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<TfrmBaseConfig*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    name = f->objectName();
    f->RecordEdit->setValue(3);
    f->btnOK->click();
  });
  TfrmBaseConfig::ShowConfig();
  EXPECT_EQ(name, QString("frmConfig"));
  // Three steps chosen in the box are stored as 4, so OK saves here just as in a dialog the test
  // creates itself.
  EXPECT_EQ(Ini().ReadInteger("SYSTEM", "RecordEdit", 0), 4);
}

}  // namespace
