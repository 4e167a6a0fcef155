// Program start: the guarded application object, Qt's own Chinese texts, the settings and the
// single-instance guard, the plug-in host, the title, the main window, the progress window and
// the input box; then the message loop.
#include <QApplication>
#include <memory>

#include "BaseForm.h"
#include "FltValidateBaseForm.h"
#include "InputForm.h"
#include "MainForm.h"
#include "ProgressForm.h"
#include "QorApplication.h"
#include "QtInterfaces.h"
#include "QtTranslation.h"
#include "ResultStatForm.h"
#include "WebUserClient.h"
#include "WindowOwner.h"
#include "WrapperWindows.h"
#include "unt_Filter_Dll.h"
#include "unt_LotteryVar.h"
#include "unt_MainLogic.h"
#include "unt_MultInst.h"
#include "unt_ShareVar2.h"

int main(int argc, char* argv[]) {
  // Every event runs guarded: what a handler throws is shown and the program goes on.
  qorui::TQorApplication app(argc, argv);
  qorui::InstallQtTranslation();
  // Every window in front of the one that opened it.
  qorui::InstallWindowOwners();
  const QString defaultName = QApplication::applicationName();

  TQtUserPrompt prompt;
  TQtDesktop desktop;
  TQorContext& ctx = QorCtx();
  ctx.Prompt = &prompt;
  ctx.Desktop = &desktop;

  // The guard and the settings on qor.ini in the data folder.
  InitShareVar2(ctx);
  TMultInst guard(defaultName, QString::fromStdString(ctx.WorkDir));
  if (guard.AnotherInstanceRunning()) return 0;
  // Held alone now: whatever temporaries the writers left are from a run that ended badly.
  mainwin::DeleteStaleTemporaries(ctx.WorkDir);
  // Library filters and the host windows behind their callback interface.
  InstallPluginHost(ctx);
  InstallWrapperWindows();
  TfrmResultStat::InstallService();
  // The remembered login of the purchase service lives in the desktop keyring.
  webuser::SetSecretStore(MakeKeyringStore());

  QApplication::setApplicationName(mainwin::AppTitle);
  app.setFont(qorui::BaseFont());

  int rc = 0;
  {
    auto mainWindow = std::make_unique<TfrmMain>(ctx);
    auto* progress = new TfrmProgress(mainWindow.get());  // lives until the main window goes
    SetFrmProgress(progress);
    ctx.Progress = progress;
    auto* input = new TfrmInput(mainWindow.get());
    SetFrmInput(input);
    // The report of "批量批量方案过滤" is made once and kept.
    auto* batBatValidate = new TfrmBatBatFltValidate(mainWindow.get(), ctx);
    TfrmBatBatFltValidate::SetInstance(batBatValidate);
    guard.SetMainWindow(mainWindow.get());

    mainWindow->show();
    mainWindow->repaint();
    rc = app.exec();

    TfrmBatBatFltValidate::SetInstance(nullptr);
    SetFrmInput(nullptr);
    SetFrmProgress(nullptr);
    ctx.UseNullInterfaces();
  }
  return rc;
}
