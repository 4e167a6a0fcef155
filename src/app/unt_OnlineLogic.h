// The online services without their network: the server addresses and request paths, the
// servers' replies read, the branding file user.dat, the updater's command line and the
// checks a downloaded script passes before it runs. No Qt here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryVar.h"

class TdmAdoBase;
class TExtIniFile;

namespace online {

// The SYSTEM keys of the server addresses. Servers default to hosts of the reserved domain
// .invalid (they never resolve, so an unconfigured program sends nothing); browser pages
// default empty.
inline constexpr char DatUrlKey[] = "daturl";  // data servers, ";"-separated
inline constexpr char UsLastKey[] = "uslast";  // the data server in use
inline constexpr char HisUrlKey[] = "hisurl";  // draw-history and rule scripts
inline constexpr char AdUrlKey[] = "adurl";    // the notice list
inline constexpr char ForumUrlKey[] = "ForumUrl";
inline constexpr char GuestBookUrlKey[] = "GuestBookUrl";
inline constexpr char MakerUrlKey[] = "MakerUrl";  // the Referer of the download window
struct TServerKey {
  const char* Key;
  const char* Default;
};
// Every address key with its built-in default, in the order README lists them.
const std::vector<TServerKey>& ServerKeys();
std::string ServerDefault(std::string_view key);
// The key's value (trimmed), its default when empty.
std::string SettingUrl(const TExtIniFile& ini, const char* key);
// The same with a final "/" (empty stays empty): the base of a server's paths.
std::string ServerBase(const TExtIniFile& ini, const char* key);

// The data-server list: a value shorter than 8 characters gives the built-in base; an index
// at or beyond the list's end gives entry 0; the entry ends with "/".
std::string DataServerUrl(const std::string& datUrl, int usLast);
std::string DataServerUrl(const TExtIniFile& ini);

// base and path joined by exactly one "/".
std::string JoinUrl(std::string_view base, std::string_view path);
// The key whose server address the url lies under: "daturl" for any entry of the data-server
// list, else the first of ServerKeys(); nullptr when none.
const char* ServerKeyOf(const TExtIniFile& ini, std::string_view url);
// A download from a placeholder host (one under .invalid) has no server to ask: the address
// of the key (nullptr: of no known key) is not set yet.
inline constexpr char UnsetServerFirstLine[] = "对不起，服务器地址尚未设置！";
std::string UnsetServerText(const char* key);
inline constexpr char SlipjetPath[] = "down/slipjet.exe";

std::string IssueUpdatePath(int32_t lotteryID);
std::string UpdateCheckPath();
// "data/qor/His/" + the name with "+" as "_", its GBK bytes percent-encoded, + ".sql".
std::string HistoryPath(const std::string& lotteryName);
inline constexpr char LotRulePath[] = "data/qor/LotRule.sql";
inline constexpr char NoticePath[] = "cms/khd/khd.html";
inline constexpr char UpdaterPath[] = "down/Renovex.exe";
inline constexpr char UpdaterSigPath[] = "down/Renovex.exe.sig";
inline constexpr char UpdaterName[] = "Renovex.exe";
inline constexpr char SignatureSuffix[] = ".sig";

// "http://" or "https://" in any case, with something after it.
bool IsWebUrl(std::string_view url);
// Whether the host of a web address lies in the reserved domain .invalid.
bool IsReservedHost(std::string_view url);

// The reply of the issue-update request.
struct TIssueReply {
  enum class TKind { Message, List, Failed };
  TKind Kind = TKind::Failed;
  std::string Text;               // Message: the whole reply, marker included
  std::vector<std::string> Urls;  // List: the http/https lines in order
};
TIssueReply ParseIssueReply(const std::string& reply);

struct TUpdateReply {
  std::string Result, Ver, Url, Msg, LogUrl;
};
TUpdateReply ParseUpdateReply(const std::string& reply);

// What an update reply leads to.
enum class TUpdateStep {
  Nothing,   // silent, or no reply
  ShowText,  // Text as information
  Ask,       // the question "消息提示", then the update
  Update,    // forced: the update without asking
};
struct TUpdateDecision {
  TUpdateStep Step = TUpdateStep::Nothing;
  std::string Text;
};
TUpdateDecision DecideUpdate(const TUpdateReply& reply, bool manual);

// The updater's arguments: the program's path, the update address, "vov", "1"; blanks as "?".
std::vector<std::string> RenovexArguments(const std::string& programPath, const std::string& updateUrl);

struct TNotice {
  std::string Caption;
  std::string Url;  // empty unless http or https
};
std::vector<TNotice> ParseNotices(const std::string& text);
// <A HREF="address">caption</A>, escaped; a caption alone without a web address.
std::string NoticeHtml(const TNotice& notice);

// A downloaded script as lines of UTF-8, or why it is not a GBK text (nothing runs then).
struct TScriptText {
  bool Ok = false;
  std::string Reason;
  std::vector<std::string> Lines;
};
TScriptText ReadScriptText(std::string_view bytes);

// The three downloads that run scripts.
enum class TScriptKind { Draws, History, Rules };
struct TScriptRun {
  int Executed = 0;
  int Refused = 0;
  std::string Reason;  // not empty: the script was not a GBK text and nothing ran
};
// Runs a downloaded script through the data module's script executor.
TScriptRun RunScript(TdmAdoBase& dm, std::string_view bytes);
// The text the command ends with: success as information (true), else a warning.
std::string ScriptResultText(TScriptKind kind, int executed, int refused, bool& success);
// The command's first warning line and why the script was not run.
std::string ScriptRefusedText(TScriptKind kind, const std::string& reason);

// The proxy of every request, from the settings.
struct TProxySetting {
  enum class TMode { None, System, Manual };
  TMode Mode = TMode::System;
  std::string Host;
  int Port = 80;
  bool operator==(const TProxySetting&) const = default;
};
TProxySetting ProxyFromSettings(const TExtIniFile& ini);

// What the transfers may fetch and how long they wait. Tests lower them.
struct TOnlineLimits {
  int64_t TextMax = int64_t{1} << 20;   // texts: replies, notices
  int64_t FileMax = int64_t{64} << 20;  // scripts and the updater
  int WaitMs = 60000;                   // DownStr and the update check
  std::string UpdaterKeyFile;           // empty: data/updater.pub in the program folder
  std::string ProgramUpdater;           // empty: Renovex.exe in the program folder
};
TOnlineLimits& Limits();
std::string UpdaterKeyFile();
std::string ProgramUpdater();

// The branding file: section SYSTEM of user.dat into the record; agent is deciphered with
// AgentCipherKey (obfuscation only) and dropped when deciphering leaves it unchanged.
inline constexpr char AgentCipherKey[] = "vrelkQorOEM";
void LoadAgentInfo(const std::string& userDatFile, TAgentOEM& agent);

inline constexpr char NetFailText[] =
    "网络连接失败，请确认您的计算机已经接入互联网或稍后再试！\r\n\r\n"
    "如果您使用代理服务器连接，请在[系统设置]里设置代理服务器信息！\r\n"
    "如果您通过局域网连接，请与局域网管理员联系确保数据下载权限！\r\n"
    "如果您安装了防火墙软件，请关闭后重试！";
inline constexpr char TooLargeText[] = "对不起，下载的文件过大，已取消下载！";
inline constexpr char IssueFailText[] = "对不起，数据更新失败！\r\n请检查网络连接是否正常，或请稍后再试！";
inline constexpr char OfflineAskText[] =
    "连接失败，请确认接入互联网或稍后再试！\r\n"
    "如果您使用代理服务器连接，请在[系统设置]里设置代理服务器信息！\r\n\r\n需要继续执行吗？";
inline constexpr char UpdateFailText[] = "对不起，在线升级失败！\r\n请检查网络连接是否正常，或请稍后再试！";
inline constexpr char UpdateFailShortText[] = "对不起，在线升级失败！";
inline constexpr char UpdaterStartFailText[] = "对不起，升级程序无法启动！";
inline constexpr char DownloadNote[] =
    "在下载指定文件之前，请先确认您的计算机已经接入了互连网。如果你下载成功，系统将自动将文件安装到相应的目录下（覆盖原"
    "文件）。";
// "目前的最新版本是 V%s, ..." with the version.
std::string RenovexCaption(const std::string& version);

}  // namespace online
