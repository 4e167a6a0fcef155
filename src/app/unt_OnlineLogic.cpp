#include "unt_OnlineLogic.h"

#include <algorithm>
#include <cctype>

#include "AdoBaseDM.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"
#include "unt_StatPage.h"
#include "unt_TextUtil.h"

namespace online {
namespace {

constexpr char Section[] = "SYSTEM";
constexpr char DefaultDataServer[] = "http://data.qor.invalid/";

using qor::StartsWithNoCase;
using qor::ToLower;

// Empty stays empty, so an address that is not set does not turn into the path "/".
std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// Splits at every separator (empty pieces kept).
std::vector<std::string> Split(std::string_view text, char sep) {
  // "a;;b" gives "a", "" and "b"; an empty text gives one empty piece, so the result always has an
  // entry.
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t p = text.find(sep, start);
    parts.emplace_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return parts;
}

void ReplaceAllNoCase(std::string& text, std::string_view what, std::string_view with) {
  std::string lower = ToLower(text);
  std::string out;
  size_t pos = 0;
  for (size_t p; (p = lower.find(what, pos)) != std::string::npos; pos = p + what.size())
    out.append(text, pos, p - pos).append(with);
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

// hasNonAscii separates real UTF-8 from plain ASCII, which is valid too but reads the same in GBK.
// It is to be used only when the answer is true.
bool IsValidUtf8(std::string_view s, bool& hasNonAscii) {
  hasNonAscii = false;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    hasNonAscii = true;
    int n = 0;
    uint32_t cp = 0;
    // The lead byte gives the count of continuation bytes and the top bits of the code point: 0xE4
    // gives n = 2 and leaves 4.
    if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    for (int k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest code point that needs n continuation bytes. The GBK bytes C1 AA have the shape
    // of a two-byte sequence but give (1 << 6) | 0x2A = 0x6A, below 0x80, so they do not count as
    // UTF-8.
    static constexpr uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

// Indexed by the numeric value of TScriptKind, so the rows must stay in the order Draws, History,
// Rules.
const char* const ScriptTexts[3][3] = {
    // first warning line, rest of the warning, success
    {"彩票数据更新完毕，但本次未更新任何数据！", "\r\n可能您的彩票期号已经更新，或者服务商未提供最新数据下载！",
     "彩票期号及开奖数据更新成功，感谢使用！"},
    {"对不起，历史开奖结果更新失败！", "\r\n可能您的历史开奖结果已经是完整的，或者服务器未提供历史数据下载！",
     "恭喜，历史开奖结果更新成功！"},
    {"对不起，更新彩票玩法失败！", "\r\n可能您的彩票玩法已经更新，或者服务器未提供最新数据下载！",
     "恭喜，彩票玩法在线升级成功！"},
};

}  // namespace

const std::vector<TServerKey>& ServerKeys() {
  static const std::vector<TServerKey> keys = {
      {DatUrlKey, DefaultDataServer},
      {HisUrlKey, "http://his.qor.invalid/"},
      {AdUrlKey, "http://ad.qor.invalid/"},
      {ForumUrlKey, ""},
      {GuestBookUrlKey, ""},
      {MakerUrlKey, ""},
  };
  return keys;
}

// An unknown key gives an empty string, just as a key without a default does.
std::string ServerDefault(std::string_view key) {
  for (const TServerKey& k : ServerKeys())
    if (key == k.Key) return k.Default;
  return {};
}

std::string SettingUrl(const TExtIniFile& ini, const char* key) {
  std::string v = qor::Trim(ini.ReadString(Section, key, ""));
  return v.empty() ? ServerDefault(key) : v;
}

std::string ServerBase(const TExtIniFile& ini, const char* key) {
  return WithSlash(SettingUrl(ini, key));
}

namespace {

std::vector<std::string> DataServers(const std::string& datUrl) {
  std::vector<std::string> list;
  if (datUrl.size() >= 8)
    for (std::string& s : Split(datUrl, ';')) list.push_back(WithSlash(qor::Trim(s)));
  if (list.empty()) list.push_back(DefaultDataServer);
  return list;
}

}  // namespace

std::string DataServerUrl(const std::string& datUrl, int usLast) {
  const std::vector<std::string> list = DataServers(datUrl);
  const size_t index = usLast >= 0 && static_cast<size_t>(usLast) < list.size() ? static_cast<size_t>(usLast) : 0;
  return list[index];
}

std::string DataServerUrl(const TExtIniFile& ini) {
  return DataServerUrl(ini.ReadString(Section, DatUrlKey, ""), ini.ReadInteger(Section, UsLastKey, 0));
}

std::string JoinUrl(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string url(base);
  url += '/';
  url += path;
  return url;
}

const char* ServerKeyOf(const TExtIniFile& ini, std::string_view url) {
  auto under = [url](const std::string& base) { return !base.empty() && url.substr(0, base.size()) == base; };
  for (const std::string& base : DataServers(ini.ReadString(Section, DatUrlKey, "")))
    if (under(base)) return DatUrlKey;
  for (const TServerKey& k : ServerKeys())
    if (std::string_view(k.Key) != DatUrlKey && under(ServerBase(ini, k.Key))) return k.Key;
  return nullptr;
}

std::string UnsetServerText(const char* key) {
  std::string text = UnsetServerFirstLine;
  text += "\r\n请在 qor.ini 的 [SYSTEM] 节中设置";
  text += key ? std::string(" ") + key + "。" : std::string("服务器地址。");
  return text;
}

// The sum is made in 64 bits so that a large ID cannot overflow: ID 5 gives LotID=10005.
std::string IssueUpdatePath(int32_t lotteryID) {
  return "api/DownIssue.jsp?softid=98&LotID=" + std::to_string(int64_t{lotteryID} + 10000);
}

std::string UpdateCheckPath() {
  return "api/isUpdated.jsp?softid=95&ver=1.0";
}

// "A+B" gives "data/qor/His/A_B.sql". The "+" is replaced before the encoding, which would
// otherwise write it as %2B.
std::string HistoryPath(const std::string& lotteryName) {
  static const char* hex = "0123456789ABCDEF";
  std::string name = lotteryName;
  std::replace(name.begin(), name.end(), '+', '_');
  std::string out = "data/qor/His/";
  for (unsigned char c : gbk::fromUtf8(name)) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + ".sql";
}

bool IsWebUrl(std::string_view url) {
  return (StartsWithNoCase(url, "http://") && url.size() > 7) || (StartsWithNoCase(url, "https://") && url.size() > 8);
}

bool IsReservedHost(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  std::string_view host = url.substr(scheme + 3);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  host = host.substr(0, host.find(':'));
  while (!host.empty() && host.back() == '.') host.remove_suffix(1);
  const std::string h = ToLower(host);
  return h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
}

// The "[i]" mark is tested first and in exact case. A reply that starts with neither it nor "http"
// stays Failed, also when blanks come before the address. A List may end with no Urls when no line
// passes IsWebUrl.
TIssueReply ParseIssueReply(const std::string& reply) {
  TIssueReply r;
  if (reply.rfind("[i]", 0) == 0) {
    r.Kind = TIssueReply::TKind::Message;
    r.Text = reply;
    return r;
  }
  if (!StartsWithNoCase(reply, "http")) return r;
  r.Kind = TIssueReply::TKind::List;
  std::string list = qor::Trim(reply);
  // "<br>", ";" and line ends all separate addresses, so they are brought to one form before the
  // split.
  ReplaceAllNoCase(list, "<br>", "\n");
  std::replace(list.begin(), list.end(), ';', '\n');
  for (const std::string& line : qor::SplitLines(list)) {
    std::string url = qor::Trim(line);
    if (IsWebUrl(url)) r.Urls.push_back(std::move(url));
  }
  return r;
}

TUpdateReply ParseUpdateReply(const std::string& reply) {
  TUpdateReply r;
  std::string text = reply;
  std::replace(text.begin(), text.end(), ';', '\n');
  std::pair<const char*, std::string*> keys[] = {
      {"result", &r.Result}, {"ver", &r.Ver}, {"url", &r.Url}, {"msg", &r.Msg}, {"logurl", &r.LogUrl}};
  for (auto& [key, value] : keys) {
    for (const std::string& line : qor::SplitLines(text)) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos || ToLower(qor::Trim(line.substr(0, eq))) != key) continue;
      *value = qor::Trim(line.substr(eq + 1));
      break;
    }
  }
  return r;
}

// An automatic check stays silent on an empty result or "0", while a manual one shows a text. "9"
// updates without asking; every other value asks first.
TUpdateDecision DecideUpdate(const TUpdateReply& reply, bool manual) {
  if (reply.Result.empty()) return manual ? TUpdateDecision{TUpdateStep::ShowText, UpdateFailText} : TUpdateDecision{};
  if (reply.Result == "0") {
    if (!manual) return {};
    return {TUpdateStep::ShowText, reply.Msg.empty() ? std::string(UpdateFailShortText) : reply.Msg};
  }
  return {reply.Result == "9" ? TUpdateStep::Update : TUpdateStep::Ask, {}};
}

// The replacement runs over all four arguments: "/opt/my app/qor" is passed as "/opt/my?app/qor".
std::vector<std::string> RenovexArguments(const std::string& programPath, const std::string& updateUrl) {
  std::vector<std::string> args = {programPath, updateUrl, "vov", "1"};
  for (std::string& a : args) std::replace(a.begin(), a.end(), ' ', '?');
  return args;
}

// Items have the form "caption|address". An item whose address is not http or https keeps its
// caption and gets an empty Url, so it is shown without a link.
std::vector<TNotice> ParseNotices(const std::string& text) {
  std::vector<TNotice> items;
  for (const std::string& raw : Split(text, ';')) {
    const std::string item = qor::Trim(raw);
    if (item.empty()) continue;
    const size_t bar = item.find('|');
    TNotice n;
    n.Caption = item.substr(0, bar);
    if (bar != std::string::npos) {
      std::string url = qor::Trim(item.substr(bar + 1));
      if (IsWebUrl(url)) n.Url = std::move(url);
    }
    items.push_back(std::move(n));
  }
  return items;
}

std::string NoticeHtml(const TNotice& notice) {
  if (notice.Url.empty()) return qorstat::HtmlEscape(notice.Caption);
  return "<A HREF=\"" + qorstat::HtmlEscape(notice.Url) + "\">" + qorstat::HtmlEscape(notice.Caption) + "</A>";
}

// The byte order marks are tested before the null characters, since UTF-16 text usually holds
// nulls and would otherwise get the less exact reason.
TScriptText ReadScriptText(std::string_view bytes) {
  TScriptText t;
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
    t.Reason = "脚本是 UTF-16 编码的文本，不是 GBK 文本。";
    return t;
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    t.Reason = "脚本是 UTF-8 编码的文本，不是 GBK 文本。";
    return t;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    t.Reason = "脚本含有空字符，不是 GBK 文本。";
    return t;
  }
  bool nonAscii = false;
  // Pure ASCII goes on, being the same in both encodings. Bytes that are valid UTF-8 beyond ASCII
  // are refused even if they could also be read as GBK.
  if (IsValidUtf8(bytes, nonAscii) && nonAscii) {
    t.Reason = "脚本是 UTF-8 编码的文本，不是 GBK 文本。";
    return t;
  }
  // The round trip must give back the same bytes; any difference means that the conversion lost
  // something, and the statements would then run with altered text.
  const std::string utf8 = gbk::toUtf8(bytes);
  if (gbk::fromUtf8(utf8) != bytes) {
    t.Reason = "脚本含有 GBK 无法表示的字节，不是 GBK 文本。";
    return t;
  }
  t.Ok = true;
  t.Lines = qor::SplitLines(utf8);
  return t;
}

TScriptRun RunScript(TdmAdoBase& dm, std::string_view bytes) {
  TScriptRun run;
  TScriptText text = ReadScriptText(bytes);
  if (!text.Ok) {
    run.Reason = std::move(text.Reason);
    return run;
  }
  dm.ExecSQLList(text.Lines);
  // The counts are those of the last list executed, so they are read before anything else can run
  // on the data module.
  run.Executed = dm.LastScriptStats().Executed;
  run.Refused = dm.LastScriptStats().Refused;
  return run;
}

// One executed line is enough for success, even when others were refused; their number is then
// added to either text.
std::string ScriptResultText(TScriptKind kind, int executed, int refused, bool& success) {
  const auto& texts = ScriptTexts[static_cast<int>(kind)];
  success = executed >= 1;
  std::string text = success ? std::string(texts[2]) : std::string(texts[0]) + texts[1];
  if (refused > 0) text += "\r\n另有 " + std::to_string(refused) + " 行语句不符合要求，未执行。";
  return text;
}

std::string ScriptRefusedText(TScriptKind kind, const std::string& reason) {
  return std::string(ScriptTexts[static_cast<int>(kind)][0]) + "\r\n" + reason;
}

// rdbUseProxy goes before rdbUseSysProxy. A manual proxy without a host means no proxy, not the
// system's.
TProxySetting ProxyFromSettings(const TExtIniFile& ini) {
  TProxySetting p;
  if (ini.ReadBool(Section, "rdbUseProxy", false)) {
    p.Host = qor::Trim(ini.ReadString(Section, "edtProxyIP", ""));
    int32_t port = 0;
    // A port that is not a number from 1 to 65535 leaves the default 80.
    if (qor::StrToInt32(qor::Trim(ini.ReadString(Section, "edtProxyPort", "80")), port) && port > 0 && port < 65536)
      p.Port = port;
    p.Mode = p.Host.empty() ? TProxySetting::TMode::None : TProxySetting::TMode::Manual;
    return p;
  }
  p.Mode = ini.ReadBool(Section, "rdbUseSysProxy", true) ? TProxySetting::TMode::System : TProxySetting::TMode::None;
  return p;
}

// One object for the whole program, returned by reference: a change applies to every later call
// that reads it.
TOnlineLimits& Limits() {
  static TOnlineLimits limits;
  return limits;
}

std::string UpdaterKeyFile() {
  return Limits().UpdaterKeyFile.empty() ? TShareFunc::GetAppFile("data/updater.pub") : Limits().UpdaterKeyFile;
}

std::string ProgramUpdater() {
  return Limits().ProgramUpdater.empty() ? TShareFunc::GetAppFile(UpdaterName) : Limits().ProgramUpdater;
}

void LoadAgentInfo(const std::string& userDatFile, TAgentOEM& agent) {
  const TExtIniFile ini(userDatFile);
  agent.agentid = ini.ReadInteger(Section, "agentid", 0);
  const std::string stored = ini.ReadString(Section, "agent", "");
  const std::string name = TShareFunc::DecryptStr(stored, AgentCipherKey);
  // Equal texts mean that nothing was deciphered; the agent is then left empty, so the stored text
  // itself never reaches the record.
  agent.agent = name == stored ? std::string() : name;
  agent.SoftName = ini.ReadString(Section, "SoftName", "");
  agent.VisibleRule = ini.ReadString(Section, "VisibleRule", "011101");
  agent.HomePageUrl = ini.ReadString(Section, "HomePageUrl", "");
  agent.HomePageCaption = ini.ReadString(Section, "HomePageCaption", "Qor首页");
  agent.SaleUrlRoot = ini.ReadString(Section, "SaleUrlRoot", "");
  agent.MiUrl = ini.ReadString(Section, "MiUrl", "");
  agent.KjUrl = ini.ReadString(Section, "KjUrl", "");
}

std::string RenovexCaption(const std::string& version) {
  return "目前的最新版本是 V" + version + ", 您是否愿意现在就升级？\n注意：软件升级前会自动关闭当前软件。";
}

}  // namespace online
