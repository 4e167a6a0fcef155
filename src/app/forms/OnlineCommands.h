// TOnlineCommands: the commands of "在线升级(&U)" and the web pages of "使用帮助(&H)": the draw,
// history and rule downloads that run scripts, the update check with the start of the
// updater, and the maker's pages. The main window owns it and answers its hooks.
#pragma once
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "unt_OnlineLogic.h"

class TCommandBar;
class TdmLottery;
struct TQorContext;

class TOnlineCommands : public QObject {
  Q_OBJECT
 public:
  struct THooks {
    std::function<TdmLottery*()> Dm;        // null when the database is not open
    std::function<void()> ShowLotteryInfo;  // the current lottery shown again after new data
    std::function<void()> RefreshIssues;    // the issue list again, after "期号及开奖数据下载"
    std::function<bool()> AskClose;         // the close question; false keeps the program open
    std::function<void()> CloseWindow;      // the normal close sequence
  };
  TOnlineCommands(QWidget* host, THooks hooks, TQorContext& ctx);

  // Binds and enables the commands; a web page's items stay disabled while it has no address.
  void Bind(TCommandBar& bar);

  void SetDataServer(const std::string& address) { FDataServer = address; }
  const std::string& DataServerUrl() const { return FDataServer; }

  // The script addresses of the issue update, one a line; false (with its message) when none.
  bool GetIssueUpdateList(std::string& list);
  // "期号及开奖数据下载" (refresh: the issue list again afterwards) and "彩票期号下载".
  void actDataDownloadKJExecute(bool refresh = true);
  void actDataDownloadHisKJExecute();
  void actDataLotRuleUpdateExecute();
  // "软件在线升级" (manual), or the silent check of the timer. One check at a time; the
  // reply is awaited without blocking, a late one is ignored.
  void actRenovexExecute(bool manual);
  bool UpdateChecking() const { return FChecking; }
  void UpdateReplyCallback(const std::string& text, const std::string& tag);
  // mode "auto": silent; '' manual.
  void ParseUpdateReply(const std::string& reply, const std::string& mode);
  // The close question, the updater started with its arguments, the close sequence; false
  // when it was not started.
  bool RunRenovex(const std::string& updater, const std::string& updateUrl);
  void HomePage();
  // "产品论坛" and "留言板": the page of the setting, nothing while it is empty.
  void OpenSetting(const char* key);

  // Where the commands turn to the desktop; tests set them.
  std::function<bool(const std::string& version, const std::string& logUrl)> AskUpdate;
  std::function<bool(const std::string& program, const std::vector<std::string>& args)> StartProgram;

 signals:
  // The update check ended (reply handled, time-out or nothing to wait for).
  void UpdateCheckDone();

 private:
  struct TDownResult {
    bool Ok = false;
    bool Cancelled = false;
  };
  TDownResult Download(const std::string& url, const std::string& file);
  // Downloads and runs one script; false ends the command (cancelled, or not a GBK text).
  bool RunOneScript(const std::string& url, const std::string& file, online::TScriptKind kind, int& executed,
                    int& refused, bool& downloaded);
  void SingleScriptCommand(const std::string& url, const char* fileName, online::TScriptKind kind);
  void EndScriptCommand(online::TScriptKind kind, int executed, int refused);
  // The updater to start: the installed one, or the data folder's copy fetched when missing
  // and checked before every start; empty when there is none to start.
  std::string PrepareUpdater();
  void EndUpdateCheck();

  QWidget* FHost;
  THooks FHooks;
  TQorContext& FCtx;
  std::string FDataServer;
  QTimer FWait;
  bool FChecking = false;
  int FCheckSerial = 0;
  std::string FMode;
};
