/*
 * Fetches GBK web texts and hands them on as UTF-8, either to a waiting caller or through a
 * callback. Both ways build the same request, so they share one size cap and time-out, and both
 * turn a failure into an empty string. In the callback form SetTask must come before Start, and
 * one object serves one fetch.
 */
#include "unt_DownFile.h"

#include <QTimer>

#include "unt_Gbk.h"
#include "unt_HttpClient.h"
#include "unt_LotteryVar.h"
#include "unt_OnlineLogic.h"

namespace {

// The request of the text fetches: the old client's agent name, nothing cached, no cookies.
THttpRequest TextRequest(const std::string& url) {
  THttpRequest r = THttpTransfer::ProgramRequest(url, online::Limits().TextMax, online::Limits().WaitMs);
  r.Headers.emplace_back("User-Agent", "Internet Explorer 6.0");
  r.NoCache = true;
  r.NoCookies = true;
  return r;
}

}  // namespace

std::string TDownFile::DownStr(const std::string& url) {
  const THttpReply reply = THttpTransfer::Fetch(TextRequest(url));
  return reply.Ok() ? gbk::toUtf8(reply.Body) : std::string();
}

bool TDownFile::IsOnline() {
  return QorCtx().Desktop->IsOnline();
}

TDownStrThread::TDownStrThread(QObject* parent) : QObject(parent) {}

void TDownStrThread::SetTask(const std::string& url, TCallback callback, const std::string& tag) {
  FUrl = url;
  FCallback = std::move(callback);
  FTag = tag;
}

void TDownStrThread::Start() {
  auto done = [this](const std::string& text) {
    if (FCallback) FCallback(text, FTag);
    // Deferred, because this can run inside a signal of FTransfer, a child that would be destroyed
    // with this object.
    deleteLater();
  };
  if (!TDownFile::IsOnline()) {
    // Queued, so the callback does not run inside Start.
    QTimer::singleShot(0, this, [done] { done({}); });
    return;
  }
  FTransfer = new THttpTransfer(this);
  connect(FTransfer, &THttpTransfer::Finished, this, [this, done] {
    const THttpReply& r = FTransfer->Reply();
    done(r.Ok() ? gbk::toUtf8(r.Body) : std::string());
  });
  FTransfer->Start(TextRequest(FUrl));
}
