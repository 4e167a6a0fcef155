// The single-instance guard: a lock file in the data folder and a local socket on the name
// "MultInst." + the application name. A second start asks the first to come to the front
// (restored when minimised) and ends without showing a window.
#pragma once
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

class TMultInst : public QObject {
  Q_OBJECT
 public:
  // appName: the application's name before the program sets its title; dataDir: the data folder.
  TMultInst(const QString& appName, const QString& dataDir, QObject* parent = nullptr);
  ~TMultInst() override;

  // True when another instance holds the guard; it has been asked to come to the front.
  bool AnotherInstanceRunning() const { return FAnother; }
  // The window the first instance brings to the front.
  void SetMainWindow(QWidget* w) { FMainWindow = w; }
  QString ServerName() const { return FServerName; }

  static constexpr const char* Request = "MultInst.show\n";
  static constexpr const char* Answer = "MultInst.shown\n";

 private:
  void OnNewConnection();
  bool AskFirstInstance();

  QString FName;
  QString FServerName;
  std::unique_ptr<QLockFile> FLock;
  QLocalServer* FServer = nullptr;
  QPointer<QWidget> FMainWindow;
  bool FAnother = false;
};
