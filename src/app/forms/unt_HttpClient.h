// THttpTransfer: one HTTP request of the online services and the purchase client, on the main
// thread through Qt Network. http and https only, never a redirect from https to http; a reply
// counts only with a 2xx status, no transport error and every announced byte, within its size
// cap and its time-out. Hosts of the reserved domain .invalid fail at once, without a lookup.
// A signed request (a login or a signature on board) goes only where SignedAddressAllowed lets
// it, and so does each of its redirect hops.
#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "unt_OnlineLogic.h"

class QNetworkAccessManager;
class QNetworkReply;

// The one rule of requests that carry a login or a signature, for the address and for every
// redirect hop: the address parses strictly, has no user name, password or fragment, and is
// https with a host or http on a loopback host (127.0.0.0/8, ::1, "localhost"), judged by the
// host Qt connects to. A hop (from: the address it leaves) keeps that scheme, host and port.
bool SignedAddressAllowed(const QUrl& url, const QUrl* from = nullptr);
bool SignedAddressAllowed(const std::string& url);
// Whether a redirect hop may be followed: a signed request's by the rule above, any other's to
// http or https with a host outside .invalid, never from https to http.
bool RedirectAllowed(bool signedRequest, const QUrl& target, const QUrl& from);

struct THttpRequest {
  std::string Method = "GET";
  std::string Url;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;
  int TimeoutMs = 60000;  // the whole request; 0: no limit
  int IdleTimeoutMs = 0;  // without a byte; 0: no limit
  int64_t MaxBytes = int64_t{1} << 20;
  online::TProxySetting Proxy;
  bool NoCache = false;
  bool NoCookies = false;
  bool Signed = false;  // carries a login or a signature
};

struct THttpReply {
  enum class TState { Ok, Refused, Failed, TooLarge, Cancelled, TimedOut };
  TState State = TState::Failed;
  int Status = 0;
  std::string Body;  // the bytes as received (complete only when Ok)
  std::string Error;
  bool Ok() const { return State == TState::Ok; }
};

class THttpTransfer : public QObject {
  Q_OBJECT
 public:
  explicit THttpTransfer(QObject* parent = nullptr);
  ~THttpTransfer() override;

  // Starts the request; Finished follows exactly once, never from within Start.
  void Start(const THttpRequest& request);
  // Ends a running request as cancelled.
  void Abort();
  bool Running() const { return FRunning; }
  const THttpReply& Reply() const { return FReply; }

  // Runs the request in a local event loop that takes no user input.
  static THttpReply Fetch(const THttpRequest& request);

  // The usual request of the program: Accept "text/html, */*", Referer MakerUrl when set and
  // the proxy of the settings, with the given cap and time-out.
  static THttpRequest ProgramRequest(const std::string& url, int64_t maxBytes, int timeoutMs);

 signals:
  void Progress(qint64 received, qint64 total);
  void Finished();

 private:
  void Finish(THttpReply::TState state, const std::string& error);
  void OnReadyRead();
  void OnMetaData();
  void OnFinished();

  std::unique_ptr<QNetworkAccessManager> FManager;
  QPointer<QNetworkReply> FNetReply;
  QUrl FHopFrom;  // where the next redirect hop starts
  QTimer FTimer;
  THttpRequest FRequest;
  THttpReply FReply;
  bool FRunning = false;
};
