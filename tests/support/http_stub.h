// THttpStub: a small HTTP server on 127.0.0.1 (or another loopback address; a free port) for the tests of the online
// services. It serves fixed replies by path (query included), records every request and
// answers 404 for anything else. A reply can announce more bytes than it sends (a cut
// transfer), hold the connection after some bytes (a transfer in progress) or never answer.
#pragma once
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class THttpStub {
 public:
  struct TResponse {
    int Status = 200;
    std::string Body;
    int64_t AnnouncedLength = -1;  // -1: the body's length
    int64_t HoldAfter = -1;        // >= 0: send this many body bytes, then keep the line open
    bool Silent = false;           // read the request, never answer
    std::string Location;          // a redirect target
  };
  struct TRequest {
    std::string Method;
    std::string Path;
    std::map<std::string, std::string> Headers;  // names in lower case
    std::string Body;                            // as announced by Content-Length
  };

  // Throws when the address cannot be listened on.
  explicit THttpStub(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
  ~THttpStub();
  uint16_t Port() const { return FPort; }
  // "http://127.0.0.1:<port>/" ("http://[::1]:<port>/" for an IPv6 address)
  std::string Base() const;
  // "<address>:<port>", the authority of Base().
  std::string HostPort() const;
  // Connections accepted, whether or not a request followed.
  int Connections() const { return FConnections; }
  void Serve(const std::string& path, TResponse response);
  void Serve(const std::string& path, const std::string& body) {
    TResponse r;
    r.Body = body;
    Serve(path, r);
  }
  const std::vector<TRequest>& Requests() const { return FRequests; }
  // The paths asked for, in order.
  std::vector<std::string> Paths() const;

 private:
  void OnConnection();
  void OnData(QTcpSocket* socket);

  QTcpServer FServer;
  QHostAddress FAddress;
  uint16_t FPort = 0;
  int FConnections = 0;
  std::map<std::string, TResponse> FResponses;
  std::vector<TRequest> FRequests;
  std::map<QTcpSocket*, std::string> FBuffers;
};
