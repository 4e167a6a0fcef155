/*
 * Downloads one address into one file and makes the caller wait for the result. Download creates
 * the window, lets Run do the transfer and passes on the outcome; DownFile and DownText call it
 * with their own size limits. Run waits in a local event loop, so the window keeps painting and
 * its cancel button works meanwhile. The whole reply is received before anything is written to the
 * file.
 */
#include "DownLoadForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <filesystem>

#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_HttpClient.h"
#include "unt_LotteryVar.h"
#include "unt_OnlineLogic.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

TfrmDownLoad::TfrmDownLoad(QWidget* parent) : TfrmBase(parent) {
  setObjectName("frmDownLoad");
  setWindowTitle("文件下载");
  // CustomizeWindowHint with only the title hint asks for a title bar without a close button,
  // which leaves btnCancel as the visible way out.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  // With a parent only that window and its ancestors are blocked; without one the whole
  // application is.
  setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  imgPicture = new QLabel(this);
  imgPicture->setObjectName("imgPicture");
  imgPicture->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(48, 48));
  lblNote = new QLabel(online::DownloadNote, this);
  lblNote->setObjectName("lblNote");
  lblNote->setWordWrap(true);
  lblNote->setMinimumWidth(320);
  pb = new QProgressBar(this);
  pb->setObjectName("pb");
  pb->setRange(0, 100);
  pb->setValue(0);
  btnCancel = new QPushButton("取消(&C)", this);
  btnCancel->setObjectName("btnCancel");
  IdHTTP1 = new THttpTransfer(this);
  IdHTTP1->setObjectName("IdHTTP1");

  auto* top = new QHBoxLayout;
  top->addWidget(imgPicture, 0, Qt::AlignTop);
  top->addWidget(lblNote, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pb);
  layout->addLayout(buttons);
  connect(btnCancel, &QPushButton::clicked, this, [this] { CancelDownload(); });
  connect(IdHTTP1, &THttpTransfer::Progress, this, [this](qint64 received, qint64 total) {
    if (!isVisible()) return;
    // Ranges of a progress bar are int: large files count in KiB.
    const int shift = total > (int64_t{1} << 30) ? 10 : 0;
    // An unknown total gives the range 0 to 0, which Qt draws as a busy bar. A total of 3 GiB does
    // not fit an int as bytes, but shifted by 10 it becomes 3145728.
    pb->setRange(0, total > 0 ? static_cast<int>(total >> shift) : 0);
    pb->setValue(static_cast<int>(received >> shift));
  });
}

// Hiding the window does not end the loop in Run, which waits for the transfer's Finished signal,
// so the abort is needed as well.
void TfrmDownLoad::CancelDownload() {
  IdHTTP1->Abort();
  hide();
}

// QDialog calls this for the Escape key, which therefore cancels just like the button.
void TfrmDownLoad::reject() {
  CancelDownload();
}

void TfrmDownLoad::closeEvent(QCloseEvent* e) {
  IdHTTP1->Abort();
  TfrmBase::closeEvent(e);
}

// Returns true only when the reply arrived and was committed to the file. The state of an earlier
// run is cleared first.
bool TfrmDownLoad::Run(const std::string& url, const std::string& file, int64_t maxBytes, bool showWindow) {
  FLastError.clear();
  FCancelled = false;
  pb->setRange(0, 100);
  pb->setValue(0);
  if (showWindow) {
    show();
    repaint();
  }
  QEventLoop loop;
  // Connected before Start so that an early finish is not missed. The loop is the receiver, so the
  // connection disappears with it at the end of this call.
  connect(IdHTTP1, &THttpTransfer::Finished, &loop, &QEventLoop::quit);
  // A shown window can be cancelled, so only a stalled transfer ends by itself; a silent one
  // waits no longer than a text fetch.
  THttpRequest request = THttpTransfer::ProgramRequest(url, maxBytes, showWindow ? 0 : online::Limits().WaitMs);
  request.IdleTimeoutMs = online::Limits().WaitMs;
  IdHTTP1->Start(request);
  // If the transfer has already ended inside Start, the quit came before exec and has no effect;
  // entering the loop then would wait forever.
  if (IdHTTP1->Running()) loop.exec();
  const THttpReply& reply = IdHTTP1->Reply();
  bool ok = false;
  switch (reply.State) {
    case THttpReply::TState::Ok:
      try {
        TAtomicFileWriter out(file);
        out.Write(reply.Body);
        out.Commit();
        ok = true;
      } catch (const std::exception&) {
        // A file that cannot be written is reported with the same text as a network failure.
        FLastError = online::NetFailText;
      }
      break;
    case THttpReply::TState::Cancelled:
      // FLastError stays empty here, so Download shows no message after a cancel; the caller
      // learns of it through the cancelled flag.
      FCancelled = true;
      break;
    case THttpReply::TState::TooLarge:
      FLastError = online::TooLargeText;
      break;
    case THttpReply::TState::Refused:
      // A placeholder host was never asked: the network is not to blame.
      FLastError = online::IsReservedHost(url) ? online::UnsetServerText(online::ServerKeyOf(QorCtx().Ini(), url))
                                               : online::NetFailText;
      break;
    default:
      FLastError = online::NetFailText;
  }
  if (!ok) {
    // A failed download leaves no file of that name, as one created anew would not be.
    std::error_code ec;
    // This also removes a file that was there before the call, so a caller who needs the old
    // content must download to another name. The error code overload does not throw when there is
    // no such file.
    fs::remove(file, ec);
  }
  pb->setValue(0);
  hide();
  return ok;
}

bool TfrmDownLoad::Download(const std::string& url, const std::string& file, bool showErrors, bool showWindow,
                            int64_t maxBytes, QWidget* parent, bool* cancelled) {
  TfrmDownLoad window(parent);
  const bool ok = window.Run(url, file, maxBytes, showWindow);
  // Callers that do not care about the difference between cancelled and failed pass null.
  if (cancelled) *cancelled = window.Cancelled();
  if (showErrors && !window.LastError().empty()) QorCtx().Prompt->ShowInfo(window.LastError());
  return ok;
}

bool TfrmDownLoad::DownFile(const std::string& url, const std::string& file, bool showErrors, bool showWindow,
                            bool unzip, QWidget* parent, bool* cancelled) {
  (void)unzip;  // no caller sets it
  return Download(url, file, showErrors, showWindow, online::Limits().FileMax, parent, cancelled);
}

std::string TfrmDownLoad::DownText(const std::string& url) {
  // WorkDir must end with a separator, as the name is simply appended. Every call uses this same
  // file, so one call has to finish before the next begins.
  const std::string file = QorCtx().WorkDir + "~temp.tmp";
  // Runs without a window or messages. An empty result can mean a failed download, an unreadable
  // file or an empty text.
  if (!Download(url, file, false, false, online::Limits().TextMax, nullptr, nullptr)) return {};
  try {
    // The downloaded text is taken as GBK and converted, since the program's strings are UTF-8.
    return gbk::toUtf8(TShareFunc::LoadFileToStr(file));
  } catch (const std::exception&) {
    return {};
  }
}
