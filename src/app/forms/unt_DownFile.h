// TDownFile: a web text fetched while the caller waits; TDownStrThread: the same without
// waiting, its callback run on the main thread when the text is there (no worker thread:
// the transfer runs in the event loop).
#pragma once
#include <QObject>
#include <functional>
#include <string>

class THttpTransfer;

class TDownFile {
 public:
  TDownFile() = delete;
  // The body of a GET request as UTF-8 (the servers send GBK), '' on any failure; waits at
  // most the limit's time in a local loop.
  static std::string DownStr(const std::string& url);
  // Whether the machine has a connection (the desktop's view).
  static bool IsOnline();
};

class TDownStrThread : public QObject {
  Q_OBJECT
 public:
  using TCallback = std::function<void(const std::string& text, const std::string& tag)>;
  explicit TDownStrThread(QObject* parent = nullptr);

  void SetTask(const std::string& url, TCallback callback, const std::string& tag);
  // Fetches the text (offline: '' at once) and calls back; the object then deletes itself.
  void Start();

 private:
  std::string FUrl;
  TCallback FCallback;
  std::string FTag;
  THttpTransfer* FTransfer = nullptr;
};
