#include "unt_HttpClient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "unt_LotteryVar.h"

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

bool WebScheme(const QUrl& url) {
  const QString s = url.scheme().toLower();
  return s == "http" || s == "https";
}

int DefaultPort(const QUrl& url) {
  return url.port(url.scheme() == "https" ? 443 : 80);
}

}  // namespace

bool SignedAddressAllowed(const QUrl& url, const QUrl* from) {
  // Any "@" in the authority is a user-info part, even an empty one.
  if (!url.isValid() || url.authority(QUrl::FullyEncoded).contains('@') || url.hasFragment()) return false;
  const QString host = url.host();
  if (host.isEmpty()) return false;
  const QString scheme = url.scheme();  // QUrl keeps schemes and host names in lower case
  bool allowed = scheme == "https";
  if (scheme == "http") allowed = host == "localhost" || QHostAddress(host).isLoopback();
  if (!allowed) return false;
  return !from || (scheme == from->scheme() && host == from->host() && DefaultPort(url) == DefaultPort(*from));
}

bool SignedAddressAllowed(const std::string& url) {
  return SignedAddressAllowed(QUrl(Q(url), QUrl::StrictMode));
}

bool RedirectAllowed(bool signedRequest, const QUrl& target, const QUrl& from) {
  // A signed request would carry its body and signature to wherever it is sent on.
  if (signedRequest) return SignedAddressAllowed(target, &from);
  const bool downgrade = from.scheme() == "https" && target.scheme() == "http";
  return WebScheme(target) && !downgrade && !target.host().isEmpty() &&
         !online::IsReservedHost(target.toString().toStdString());
}

THttpTransfer::THttpTransfer(QObject* parent) : QObject(parent) {
  FTimer.setSingleShot(true);
  connect(&FTimer, &QTimer::timeout, this, [this] { Finish(THttpReply::TState::TimedOut, "timed out"); });
}

THttpTransfer::~THttpTransfer() {
  if (FNetReply) {
    // abort() emits finished at once; without the disconnect OnFinished would run on an object
    // being destroyed.
    FNetReply->disconnect(this);
    FNetReply->abort();
  }
}

THttpRequest THttpTransfer::ProgramRequest(const std::string& url, int64_t maxBytes, int timeoutMs) {
  THttpRequest r;
  r.Url = url;
  r.MaxBytes = maxBytes;
  r.TimeoutMs = timeoutMs;
  r.Headers.emplace_back("Accept", "text/html, */*");
  TExtIniFile& ini = QorCtx().Ini();
  const std::string maker = ini.ReadString("SYSTEM", online::MakerUrlKey, "");
  if (!maker.empty()) r.Headers.emplace_back("Referer", maker);
  r.Proxy = online::ProxyFromSettings(ini);
  return r;
}

void THttpTransfer::Start(const THttpRequest& request) {
  FRequest = request;
  FReply = THttpReply{};
  FRunning = true;
  const QUrl url(Q(request.Url), request.Signed ? QUrl::StrictMode : QUrl::TolerantMode);
  if (!online::IsWebUrl(request.Url) || !url.isValid() || !WebScheme(url) || url.host().isEmpty() ||
      online::IsReservedHost(request.Url) || (request.Signed && !SignedAddressAllowed(url))) {
    // Reported from the event loop, as every other end.
    QTimer::singleShot(0, this, [this] { Finish(THttpReply::TState::Refused, "address refused"); });
    return;
  }
  FManager = std::make_unique<QNetworkAccessManager>();
  switch (request.Proxy.Mode) {
    case online::TProxySetting::TMode::Manual:
      FManager->setProxy(
          QNetworkProxy(QNetworkProxy::HttpProxy, Q(request.Proxy.Host), static_cast<quint16>(request.Proxy.Port)));
      break;
    case online::TProxySetting::TMode::System: {
      const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
      FManager->setProxy(proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first());
      break;
    }
    default:
      FManager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }
  QNetworkRequest req(url);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  req.setMaximumRedirectsAllowed(5);
  if (request.IdleTimeoutMs > 0) req.setTransferTimeout(request.IdleTimeoutMs);
  // Every announced byte is checked, so the body arrives as sent.
  req.setRawHeader("Accept-Encoding", "identity");
  for (const auto& [name, value] : request.Headers)
    req.setRawHeader(QByteArray::fromStdString(name), Q(value).toUtf8());
  if (request.NoCache) {
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setRawHeader("Cache-Control", "no-cache");
    req.setRawHeader("Pragma", "no-cache");
  }
  if (request.NoCookies) {
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  }
  const QByteArray method = QByteArray::fromStdString(request.Method.empty() ? "GET" : request.Method);
  FNetReply = FManager->sendCustomRequest(req, method, QByteArray::fromStdString(request.Body));
  QNetworkReply* reply = FNetReply;
  connect(reply, &QNetworkReply::readyRead, this, &THttpTransfer::OnReadyRead);
  connect(reply, &QNetworkReply::metaDataChanged, this, &THttpTransfer::OnMetaData);
  connect(reply, &QNetworkReply::finished, this, &THttpTransfer::OnFinished);
  // The reply's own url() already names the target when it asks, so the hop's start is kept here.
  FHopFrom = url;
  connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
    if (RedirectAllowed(FRequest.Signed, target, FHopFrom)) {
      FHopFrom = target;
      emit reply->redirectAllowed();
    } else {
      Finish(THttpReply::TState::Failed, "redirect refused");
    }
  });
  if (request.TimeoutMs > 0) FTimer.start(request.TimeoutMs);
}

void THttpTransfer::Abort() {
  if (FRunning) Finish(THttpReply::TState::Cancelled, "cancelled");
}

void THttpTransfer::OnMetaData() {
  if (!FRunning || !FNetReply) return;
  // Refuses on the announced length before the whole body is loaded: with the default cap of
  // 1048576, a length of 1048577 ends here. Without a length the cap is left to OnReadyRead.
  const QVariant length = FNetReply->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() > FRequest.MaxBytes) Finish(THttpReply::TState::TooLarge, "too large");
}

void THttpTransfer::OnReadyRead() {
  if (!FRunning || !FNetReply) return;
  const QByteArray bytes = FNetReply->readAll();
  // Checked before appending, so Body never grows past the cap: 1000000 bytes held plus a block of
  // 48576 just fit 1048576, one byte more does not.
  if (static_cast<int64_t>(FReply.Body.size()) + bytes.size() > FRequest.MaxBytes) {
    Finish(THttpReply::TState::TooLarge, "too large");
    return;
  }
  FReply.Body.append(bytes.constData(), static_cast<size_t>(bytes.size()));
  // Qt holds back its own progress signal; this one follows every block.
  if (!bytes.isEmpty()) {
    const QVariant length = FNetReply->header(QNetworkRequest::ContentLengthHeader);
    emit Progress(static_cast<qint64>(FReply.Body.size()), length.isValid() ? length.toLongLong() : -1);
  }
}

void THttpTransfer::OnFinished() {
  if (!FRunning || !FNetReply) return;
  // Takes what is still buffered; otherwise the length comparison below could miss the last block.
  OnReadyRead();
  // The last block may have broken the cap, or a Progress slot may have called Abort; FNetReply is
  // null then.
  if (!FRunning) return;
  QNetworkReply* reply = FNetReply;
  FReply.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  // The order decides the error text: for a 404 Qt already reports an error, so its message is
  // used while Status still holds 404. An announced 500 bytes with 480 received ends as a short
  // body.
  if (reply->error() != QNetworkReply::NoError)
    Finish(THttpReply::TState::Failed, reply->errorString().toStdString());
  else if (FReply.Status < 200 || FReply.Status > 299)
    Finish(THttpReply::TState::Failed, "status " + std::to_string(FReply.Status));
  else if (length.isValid() && length.toLongLong() != static_cast<qint64>(FReply.Body.size()))
    Finish(THttpReply::TState::Failed, "short body");
  else
    Finish(THttpReply::TState::Ok, {});
}

void THttpTransfer::Finish(THttpReply::TState state, const std::string& error) {
  if (!FRunning) return;
  // Cleared first, so a later time-out, abort or reply signal finds nothing to end.
  FRunning = false;
  FTimer.stop();
  FReply.State = state;
  FReply.Error = error;
  if (state != THttpReply::TState::Ok) FReply.Body.clear();
  if (QNetworkReply* reply = FNetReply) {
    // Must precede abort(), which emits finished synchronously and would call back into this
    // object.
    reply->disconnect(this);
    if (reply->isRunning()) reply->abort();
    // Not deleted directly, since Finish often runs inside one of the reply's own signals.
    reply->deleteLater();
  }
  FNetReply = nullptr;
  emit Finished();
}

THttpReply THttpTransfer::Fetch(const THttpRequest& request) {
  THttpTransfer transfer;
  QEventLoop loop;
  connect(&transfer, &THttpTransfer::Finished, &loop, &QEventLoop::quit);
  transfer.Start(request);
  // A quit sent before exec would be lost, so the loop is entered only while an end is still to
  // come.
  if (transfer.Running()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return transfer.Reply();
}
