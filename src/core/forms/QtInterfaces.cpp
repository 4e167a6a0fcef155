/*
 * Implements the prompt and desktop interfaces with Qt. The three prompts share one routine that
 * builds a message box, maps the program's button flags to Qt's buttons and maps the clicked one
 * back. The desktop calls hand web addresses and files to the system's default handlers and ask Qt
 * for the network state.
 */
#include "QtInterfaces.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QUrl>

namespace {
const char* kCaption = "系统提示";

QMessageBox::StandardButton toQt(TMsgDlgBtn b) {
  switch (b) {
    case mbYes:
      return QMessageBox::Yes;
    case mbNo:
      return QMessageBox::No;
    case mbOK:
      return QMessageBox::Ok;
    case mbCancel:
      return QMessageBox::Cancel;
    case mbAbort:
      return QMessageBox::Abort;
    case mbRetry:
      return QMessageBox::Retry;
    case mbIgnore:
      return QMessageBox::Ignore;
    case mbAll:
      return QMessageBox::YesToAll;
    default:
      return QMessageBox::NoButton;
  }
}

TMsgDlgBtn fromQt(int b) {
  // Searches by running toQt over the candidates, so the two directions cannot disagree. A new
  // button needs a case in toQt and an entry both here and in run; an unlisted value becomes
  // mbCancel.
  for (TMsgDlgBtn x : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll})
    if (toQt(x) == b) return x;
  return mbCancel;
}

TMsgDlgBtn run(QMessageBox::Icon icon, const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn def) {
  QMessageBox box(icon, kCaption, QString::fromStdString(text), QMessageBox::NoButton, QApplication::activeWindow());
  // The buttons are a bit set: mbYes | mbNo adds two.
  for (TMsgDlgBtn x : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll})
    if (buttons & x) box.addButton(toQt(x));
  if (def != mbNone) box.setDefaultButton(toQt(def));
  return fromQt(box.exec());
}
}  // namespace

void TQtUserPrompt::ShowInfo(const std::string& text) {
  run(QMessageBox::Information, text, mbOK, mbOK);
}

TMsgDlgBtn TQtUserPrompt::ShowWarning(const std::string& text) {
  return run(QMessageBox::Warning, text, mbOK, mbOK);
}

TMsgDlgBtn TQtUserPrompt::ShowQuestion(const std::string& text, TMsgDlgButtons buttons, TMsgDlgBtn def) {
  return run(QMessageBox::Question, text, buttons, def);
}

bool TQtDesktop::OpenUrl(const std::string& url) {
  QUrl u(QString::fromStdString(url));
  if (u.scheme() != "http" && u.scheme() != "https") return false;
  return QDesktopServices::openUrl(u);
}

bool TQtDesktop::OpenFile(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool TQtDesktop::IsOnline() {
  if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
  QNetworkInformation* ni = QNetworkInformation::instance();
  // With no network backend to ask, the machine counts as online.
  if (!ni) return true;
  auto r = ni->reachability();
  // Unknown also counts as online; reaching only the local network does not.
  return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
}
