// Program start: settings, single-instance guard, title, progress window, main window.
#include <QApplication>
#include <QMainWindow>

#include "BaseForm.h"
#include "ProgressForm.h"
#include "QtInterfaces.h"
#include "unt_MultInst.h"
#include "unt_LotteryVar.h"
#include "unt_ShareVar2.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString defaultName = QApplication::applicationName();

  TQtUserPrompt prompt;
  TQtDesktop desktop;
  TQorContext& ctx = QorCtx();
  ctx.Prompt = &prompt;
  ctx.Desktop = &desktop;

  InitShareVar2(ctx);

  TMultInst guard(defaultName, QString::fromStdString(ctx.WorkDir));
  if (guard.AnotherInstanceRunning()) return 0;

  QApplication::setApplicationName("七星彩Qor");
  app.setFont(qorui::BaseFont());

  QMainWindow mainWindow;
  mainWindow.setObjectName("frmMain");
  mainWindow.setWindowTitle("七星彩Qor");
  mainWindow.resize(1000, 700);
  qorui::ApplyBaseLook(&mainWindow);

  auto* progress = new TfrmProgress(&mainWindow);  // owned by the main window
  SetFrmProgress(progress);
  ctx.Progress = progress;
  guard.SetMainWindow(&mainWindow);

  mainWindow.show();
  int rc = app.exec();
  SetFrmProgress(nullptr);
  ctx.UseNullInterfaces();
  return rc;
}
