/*
 * Answers HTTP requests from a table of prepared replies, driven by Qt's socket signals, so an
 * event loop must run on the server's thread. Each accepted socket gets its own buffer, which
 * collects bytes until a request's head and announced body are complete. The request is then
 * recorded, its reply looked up by path and written to the same socket. A socket's buffer lives
 * until it disconnects or the server is destroyed.
 */
#include "http_stub.h"

#include <QHostAddress>
#include <stdexcept>

THttpStub::THttpStub(const QHostAddress& address) : FAddress(address) {
  // Port 0 lets the system pick a free port, so the number can be read only after listening.
  if (!FServer.listen(address, 0)) throw std::runtime_error("stub cannot listen");
  FPort = FServer.serverPort();
  QObject::connect(&FServer, &QTcpServer::newConnection, &FServer, [this] { OnConnection(); });
}

THttpStub::~THttpStub() {
  FServer.close();
  for (auto& [socket, buffer] : FBuffers) {
    // Signals are cut first: abort() emits disconnected, whose handler would erase from FBuffers
    // during this loop.
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
  }
}

std::string THttpStub::HostPort() const {
  const std::string host = FAddress.toString().toStdString();
  return (FAddress.protocol() == QAbstractSocket::IPv6Protocol ? "[" + host + "]" : host) + ":" + std::to_string(FPort);
}

std::string THttpStub::Base() const {
  return "http://" + HostPort() + "/";
}

void THttpStub::Serve(const std::string& path, TResponse response) {
  // The key has no leading "/": "a?x=1" answers GET /a?x=1. Serving a path again replaces its
  // reply.
  FResponses[path] = std::move(response);
}

std::vector<std::string> THttpStub::Paths() const {
  std::vector<std::string> paths;
  for (const TRequest& r : FRequests) paths.push_back(r.Path);
  return paths;
}

void THttpStub::OnConnection() {
  while (QTcpSocket* socket = FServer.nextPendingConnection()) {
    ++FConnections;
    FBuffers[socket];
    QObject::connect(socket, &QTcpSocket::readyRead, &FServer, [this, socket] { OnData(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, &FServer, [this, socket] {
      FBuffers.erase(socket);
      // Deferred because the socket is still emitting the signal that runs this handler.
      socket->deleteLater();
    });
  }
}

void THttpStub::OnData(QTcpSocket* socket) {
  std::string& buffer = FBuffers[socket];
  const QByteArray data = socket->readAll();
  buffer.append(data.constData(), static_cast<size_t>(data.size()));
  const size_t end = buffer.find("\r\n\r\n");
  if (end == std::string::npos) return;
  TRequest req;
  size_t lineEnd = buffer.find("\r\n");
  const std::string first = buffer.substr(0, lineEnd);
  const size_t sp1 = first.find(' ');
  const size_t sp2 = first.find(' ', sp1 + 1);
  req.Method = first.substr(0, sp1);
  // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so six characters from 4 give "/a?x=1".
  const std::string target = first.substr(sp1 + 1, sp2 - sp1 - 1);
  // Paths without their leading "/"; a proxy's request keeps its whole address.
  req.Path = !target.empty() && target[0] == '/' ? target.substr(1) : target;
  for (size_t pos = lineEnd + 2; pos < end;) {
    const size_t next = buffer.find("\r\n", pos);
    const std::string line = buffer.substr(pos, next - pos);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      req.Headers[name] = value;
    }
    pos = next + 2;
  }
  // A body announced by Content-Length is awaited whole.
  size_t bodyLength = 0;
  if (auto cl = req.Headers.find("content-length"); cl != req.Headers.end()) bodyLength = std::stoul(cl->second);
  // The partial request is dropped; the next readyRead parses the buffer again from its start.
  if (buffer.size() < end + 4 + bodyLength) return;
  req.Body = buffer.substr(end + 4, bodyLength);
  buffer.erase(0, end + 4 + bodyLength);
  // Recorded before the lookup, so unanswered and 404 requests count too.
  FRequests.push_back(req);

  auto found = FResponses.find(req.Path);
  TResponse r;
  if (found != FResponses.end()) {
    r = found->second;
  } else {
    r.Status = 404;
    r.Body = "not found";
  }
  if (r.Silent) return;
  // Body "abc" with AnnouncedLength 10 announces 10 bytes, sends 3 and closes.
  const int64_t length = r.AnnouncedLength >= 0 ? r.AnnouncedLength : static_cast<int64_t>(r.Body.size());
  std::string head = "HTTP/1.1 " + std::to_string(r.Status) + (r.Status < 300 ? " OK" : " Other") + "\r\n";
  head += "Content-Type: text/plain\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n";
  if (!r.Location.empty()) head += "Location: " + r.Location + "\r\n";
  head += "\r\n";
  std::string body = r.Body;
  if (r.HoldAfter >= 0) body = body.substr(0, static_cast<size_t>(r.HoldAfter));
  socket->write(head.data(), static_cast<qint64>(head.size()));
  socket->write(body.data(), static_cast<qint64>(body.size()));
  socket->flush();
  // Pending bytes are written before the close. The disconnected handler erases the entry behind
  // buffer, so buffer must not be used after this.
  if (r.HoldAfter < 0) socket->disconnectFromHost();
}
