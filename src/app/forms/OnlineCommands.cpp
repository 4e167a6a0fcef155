#include "OnlineCommands.h"

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>

#include "CommandBar.h"
#include "DownLoadForm.h"
#include "GuardedRun.h"
#include "LotteryDM.h"
#include "RenovexDialogForm.h"
#include "WaitCursor.h"
#include "unt_DownFile.h"
#include "unt_MainLogic.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"
#include "unt_UpdaterSign.h"

namespace fs = std::filesystem;

namespace {

// The error code overload does not throw, so callers can remove a file that is already gone.
void RemoveFile(const std::string& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

bool Exists(const std::string& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

TOnlineCommands::TOnlineCommands(QWidget* host, THooks hooks, TQorContext& ctx)
    : QObject(host), FHost(host), FHooks(std::move(hooks)), FCtx(ctx) {
  setObjectName("OnlineCommands");
  FDataServer = online::DataServerUrl(ctx.Ini());
  FWait.setSingleShot(true);
  // A time-out ends the check silently; the pending request is not stopped, its reply is only
  // ignored later.
  connect(&FWait, &QTimer::timeout, this, [this] { EndUpdateCheck(); });
}

void TOnlineCommands::Bind(TCommandBar& bar) {
  auto bind = [&](const char* command, std::function<void()> run) {
    bar.Bind(command, [run = std::move(run)](const TCommandDef&) { qorui::RunGuarded(run); });
    bar.SetEnabled(command, true);
  };
  bind(cmd::DownIssue, [this] { actDataDownloadKJExecute(false); });
  bind(cmd::DownIssueData, [this] { actDataDownloadKJExecute(true); });
  bind(cmd::DownHistory, [this] { actDataDownloadHisKJExecute(); });
  bind(cmd::DownRules, [this] { actDataLotRuleUpdateExecute(); });
  bind(cmd::SoftUpdate, [this] { actRenovexExecute(true); });
  bind(cmd::HomePage, [this] { HomePage(); });
  bind(cmd::Forum, [this] { OpenSetting(online::ForumUrlKey); });
  bind(cmd::GuestBook, [this] { OpenSetting(online::GuestBookUrlKey); });
  bar.SetEnabled(cmd::HomePage, !FCtx.AgentOEM.HomePageUrl.empty());
  bar.SetEnabled(cmd::Forum, !online::SettingUrl(FCtx.Ini(), online::ForumUrlKey).empty());
  bar.SetEnabled(cmd::GuestBook, !online::SettingUrl(FCtx.Ini(), online::GuestBookUrlKey).empty());
}

TOnlineCommands::TDownResult TOnlineCommands::Download(const std::string& url, const std::string& file) {
  TDownResult r;
  r.Ok = TfrmDownLoad::DownFile(url, file, true, true, false, FHost, &r.Cancelled);
  return r;
}

bool TOnlineCommands::GetIssueUpdateList(std::string& list) {
  list.clear();
  const std::string url = FDataServer + online::IssueUpdatePath(FCtx.CurLotteryInfo.LotteryID);
  if (online::IsReservedHost(url)) {
    FCtx.Prompt->ShowWarning(online::UnsetServerText(online::DatUrlKey));
    return false;
  }
  const online::TIssueReply reply = online::ParseIssueReply(TfrmDownLoad::DownText(url));
  switch (reply.Kind) {
    case online::TIssueReply::TKind::Message:
      FCtx.Prompt->ShowWarning(reply.Text);
      return false;
    case online::TIssueReply::TKind::List:
      for (const std::string& u : reply.Urls) list += u + "\r\n";
      if (!list.empty()) return true;
      break;
    default:
      break;
  }
  FCtx.Prompt->ShowWarning(online::IssueFailText);
  return false;
}

// The result says whether the command may go on, not whether the script ran. A failed download
// returns true with downloaded still false, so a list of scripts continues with the next one.
// Cancelling, a closed database or a refused script returns false. The counts are added to the
// caller's totals, never reset here.
bool TOnlineCommands::RunOneScript(const std::string& url, const std::string& file, online::TScriptKind kind,
                                   int& executed, int& refused, bool& downloaded) {
  downloaded = false;
  const TDownResult down = Download(url, file);
  if (down.Cancelled) return false;
  if (!down.Ok) return true;
  downloaded = true;
  TdmLottery* dm = FHooks.Dm ? FHooks.Dm() : nullptr;
  std::string bytes;
  try {
    bytes = TShareFunc::LoadFileToStr(file);
  } catch (const std::exception&) {
  }
  // Removed before the checks and the run, so none of the exits below leaves the script on disk.
  RemoveFile(file);
  if (!dm) {
    FCtx.Prompt->ShowWarning(mainwin::DatabaseFailedText);
    return false;
  }
  const online::TScriptRun run = online::RunScript(*dm, bytes);
  if (!run.Reason.empty()) {
    FCtx.Prompt->ShowWarning(online::ScriptRefusedText(kind, run.Reason));
    return false;
  }
  executed += run.Executed;
  refused += run.Refused;
  // Statistics are dropped only when statements were really executed, and rule scripts leave them
  // alone.
  if (run.Executed > 0 && kind != online::TScriptKind::Rules) dm->DropStatFrom(FCtx.CurLotteryInfo.LotteryID);
  return true;
}

void TOnlineCommands::EndScriptCommand(online::TScriptKind kind, int executed, int refused) {
  bool success = false;
  const std::string text = online::ScriptResultText(kind, executed, refused, success);
  if (success) {
    FCtx.Prompt->ShowInfo(text);
    // The window is shown again only on success, after the user has closed the message.
    if (FHooks.ShowLotteryInfo) FHooks.ShowLotteryInfo();
  } else {
    FCtx.Prompt->ShowWarning(text);
  }
}

void TOnlineCommands::actDataDownloadKJExecute(bool refresh) {
  // The destructor makes the refresh happen on every way out, including the early return when no
  // list came. Being the first local, it is destroyed last, so the list is refilled after the
  // closing message. It points at the hook instead of copying it, and an unset hook is skipped.
  struct TRefresh {
    const std::function<void()>* Run;
    ~TRefresh() {
      if (Run && *Run) (*Run)();
    }
  } refreshAfter{refresh ? &FHooks.RefreshIssues : nullptr};
  std::string list;
  if (!GetIssueUpdateList(list)) return;
  const std::string file = FCtx.WorkDir + "~down.sql";
  int executed = 0, refused = 0;
  bool completed = true;
  {
    // The inner block ends the wait cursor before the summary is shown.
    qorui::TWaitCursor wait;
    for (const std::string& line : qor::SplitLines(list)) {
      const std::string url = qor::Trim(line);
      if (url.empty()) continue;
      bool downloaded = false;
      // Totals run across all scripts: two scripts with 10 and 5 executed statements give one
      // summary for 15.
      if (!RunOneScript(url, file, online::TScriptKind::Draws, executed, refused, downloaded)) {
        completed = false;
        break;
      }
    }
  }
  // Needed for failed or cancelled downloads, where RunOneScript returns before its own removal.
  RemoveFile(file);
  if (completed) EndScriptCommand(online::TScriptKind::Draws, executed, refused);
}

void TOnlineCommands::SingleScriptCommand(const std::string& url, const char* fileName, online::TScriptKind kind) {
  const std::string file = FCtx.WorkDir + fileName;
  int executed = 0, refused = 0;
  bool downloaded = false;
  const bool completed = RunOneScript(url, file, kind, executed, refused, downloaded);
  RemoveFile(file);
  // Both flags are needed: a failed download counts as completed but has nothing to sum up.
  if (completed && downloaded) EndScriptCommand(kind, executed, refused);
}

void TOnlineCommands::actDataDownloadHisKJExecute() {
  SingleScriptCommand(
      online::ServerBase(FCtx.Ini(), online::HisUrlKey) + online::HistoryPath(FCtx.CurLotteryInfo.LotteryName),
      "~team.sql", online::TScriptKind::History);
}

void TOnlineCommands::actDataLotRuleUpdateExecute() {
  SingleScriptCommand(online::ServerBase(FCtx.Ini(), online::HisUrlKey) + online::LotRulePath, "~team.sql",
                      online::TScriptKind::Rules);
}

// ---------------------------------------------------------------- the update check

void TOnlineCommands::actRenovexExecute(bool manual) {
  if (FChecking) return;
  if (online::IsReservedHost(FDataServer)) {
    if (manual) FCtx.Prompt->ShowInfo(online::UnsetServerText(online::DatUrlKey));
    emit UpdateCheckDone();
    return;
  }
  if (!TDownFile::IsOnline()) {
    if (!manual || FCtx.Prompt->ShowQuestion(online::OfflineAskText, mbYes | mbNo, mbYes) != mbYes) {
      emit UpdateCheckDone();
      return;
    }
  }
  FMode = manual ? "" : "auto";
  FChecking = true;
  const int serial = ++FCheckSerial;
  auto* fetch = new TDownStrThread(this);
  fetch->SetTask(
      FDataServer + online::UpdateCheckPath(),
      [this, serial](const std::string& text, const std::string& tag) {
        // A reply after the wait, or of an earlier check, is not used.
        if (serial == FCheckSerial) UpdateReplyCallback(text, tag);
      },
      "0");
  fetch->Start();
  FWait.start(online::Limits().WaitMs);
}

void TOnlineCommands::UpdateReplyCallback(const std::string& text, const std::string& tag) {
  if (tag != "0" || !FChecking) return;
  FWait.stop();
  // An empty reply is no reply: nothing is shown, and waiting on would only block the next check.
  if (text.empty()) {
    EndUpdateCheck();
    return;
  }
  // The check is closed before the reply is handled, since handling can open a dialog that stays
  // up for a long time. The timer is already stopped at this point.
  FChecking = false;
  ++FCheckSerial;
  qorui::RunGuarded([&] { ParseUpdateReply(text, FMode); });
  emit UpdateCheckDone();
}

void TOnlineCommands::EndUpdateCheck() {
  // Makes a second end harmless, so UpdateCheckDone is not sent twice for one check.
  if (!FChecking) return;
  FChecking = false;
  ++FCheckSerial;
  emit UpdateCheckDone();
}

// An empty mode means a manual check and is passed on as true. Only a direct update or a question
// answered with yes gets past the switch; all other steps return inside it.
void TOnlineCommands::ParseUpdateReply(const std::string& reply, const std::string& mode) {
  const online::TUpdateReply r = online::ParseUpdateReply(reply);
  const online::TUpdateDecision d = online::DecideUpdate(r, mode.empty());
  switch (d.Step) {
    case online::TUpdateStep::Nothing:
      return;
    case online::TUpdateStep::ShowText:
      FCtx.Prompt->ShowInfo(d.Text);
      return;
    case online::TUpdateStep::Ask: {
      const bool yes = AskUpdate ? AskUpdate(r.Ver, r.LogUrl) : TfrmRenovexDialog::Execute(r.Ver, r.LogUrl, FHost);
      if (!yes) return;
      break;
    }
    case online::TUpdateStep::Update:
      break;
  }
  const std::string updater = PrepareUpdater();
  if (!updater.empty()) RunRenovex(updater, r.Url);
}

// An installed updater wins. Otherwise the work folder's copy is used, and an empty string tells
// the caller to stop.
std::string TOnlineCommands::PrepareUpdater() {
  const std::string installed = online::ProgramUpdater();
  if (Exists(installed)) return installed;
  const std::string updater = FCtx.WorkDir + online::UpdaterName;
  const std::string signature = updater + online::SignatureSuffix;
  // Program and signature belong together: if one is missing, both are fetched anew, so an old
  // file is never paired with a new one.
  if (!Exists(updater) || !Exists(signature)) {
    RemoveFile(updater);
    RemoveFile(signature);
    if (!Download(FDataServer + online::UpdaterPath, updater).Ok) return {};
    if (!Download(FDataServer + online::UpdaterSigPath, signature).Ok) {
      RemoveFile(updater);
      return {};
    }
  }
  // This also runs for a copy kept from an earlier update. A failed check deletes both files,
  // which makes the next attempt download them again.
  if (!online::VerifyUpdater(updater, signature, online::UpdaterKeyFile())) {
    RemoveFile(updater);
    RemoveFile(signature);
    FCtx.Prompt->ShowInfo(online::NetFailText);
    return {};
  }
  std::error_code ec;
  // A downloaded file normally lacks the execute bit on Unix systems. An error is ignored here; a
  // start that then fails is reported by RunRenovex.
  fs::permissions(updater, fs::perms::owner_exec, fs::perm_options::add, ec);
  return updater;
}

// The order matters: the user agrees first, then the updater starts, and only after a successful
// start does the window close. A failed start therefore leaves the program running. An unset
// AskClose counts as consent.
bool TOnlineCommands::RunRenovex(const std::string& updater, const std::string& updateUrl) {
  if (FHooks.AskClose && !FHooks.AskClose()) return false;
  const std::vector<std::string> args =
      online::RenovexArguments(QCoreApplication::applicationFilePath().toStdString(), updateUrl);
  bool started = false;
  if (StartProgram) {
    started = StartProgram(updater, args);
  } else {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    started = QProcess::startDetached(QString::fromStdString(updater), list);
  }
  if (!started) {
    FCtx.Prompt->ShowWarning(online::UpdaterStartFailText);
    return false;
  }
  if (FHooks.CloseWindow) FHooks.CloseWindow();
  return true;
}

void TOnlineCommands::HomePage() {
  if (!FCtx.AgentOEM.HomePageUrl.empty()) TShareFunc::OpenUrl(FCtx.AgentOEM.HomePageUrl);
}

void TOnlineCommands::OpenSetting(const char* key) {
  const std::string url = online::SettingUrl(FCtx.Ini(), key);
  if (!url.empty()) TShareFunc::OpenUrl(url);
}
