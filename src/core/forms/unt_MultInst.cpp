/*
 * Allows one running instance per data folder and brings its window forward when another is
 * started. The constructor tries a lock file: the holder goes on to listen on a local socket,
 * while a later start sends it a one-line request and records that another instance exists. The
 * holder answers only once SetMainWindow has given it a window.
 */
#include "unt_MultInst.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

TMultInst::TMultInst(const QString& appName, const QString& dataDir, QObject* parent) : QObject(parent) {
  FName = "MultInst." + appName;
  // One guard per data folder, so separate data folders (tests, users) never meet.
  QByteArray key = QCryptographicHash::hash(QDir(dataDir).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
  FServerName = FName + "." + QString::fromLatin1(key.left(16));
  QDir().mkpath(dataDir);
  FLock = std::make_unique<QLockFile>(QDir(dataDir).filePath(FName + ".lock"));
  // With 0 a lock never expires by age, however long the first instance runs.
  FLock->setStaleLockTime(0);
  if (!FLock->tryLock(100)) {
    if (FLock->error() == QLockFile::LockFailedError) {
      FAnother = true;
      AskFirstInstance();
      return;
    }
    // The guard cannot be made: the program runs without it.
    return;
  }
  // A socket file left by a crash would make listen fail on Unix. Only the lock holder gets here.
  QLocalServer::removeServer(FServerName);
  FServer = new QLocalServer(this);
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(FServer, &QLocalServer::newConnection, this, &TMultInst::OnNewConnection);
  FServer->listen(FServerName);
}

TMultInst::~TMultInst() {
  if (FServer) FServer->close();
  if (FLock && FLock->isLocked()) FLock->unlock();
}

bool TMultInst::AskFirstInstance() {
  // The waits block, for up to about 6 seconds together (2 + 1 + 3).
  QLocalSocket socket;
  socket.connectToServer(FServerName);
  if (!socket.waitForConnected(2000)) return false;
  socket.write(Request);
  socket.flush();
  socket.waitForBytesWritten(1000);
  if (!socket.waitForReadyRead(3000)) return false;
  return socket.readLine() == Answer;
}

void TMultInst::OnNewConnection() {
  while (QLocalSocket* s = FServer->nextPendingConnection()) {
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QLocalSocket::readyRead, this, [this, s] {
      // The request may arrive in pieces, so a partial line waits for more, up to 64 bytes.
      if (!s->canReadLine()) {
        if (s->bytesAvailable() > 64) s->disconnectFromServer();
        return;
      }
      // Only the one request is understood; anything else closes the connection.
      if (s->readLine() == Request && FMainWindow) {
        if (FMainWindow->isMinimized()) FMainWindow->showNormal();
        FMainWindow->show();
        FMainWindow->raise();
        FMainWindow->activateWindow();
        s->write(Answer);
        s->flush();
      }
      s->disconnectFromServer();
    });
  }
}
