/*
 * Prepares and reads the texts exchanged with the betting service: login, balance and purchase
 * requests, their replies, and the texts and checks of the purchase windows. Replies are
 * "name=value" items that Value picks apart for ParseReply and ParseLoginReply. A purchase goes
 * through Signed, which formats issue and bets and signs them, then through AgentFields or
 * TogetherFields into a field list, and FormBody makes the request body from it. Amounts are held
 * in fen and cut to whole yuan where Yuan writes them. Sending is left to the callers.
 */
#include "unt_WebUser.h"

#include <algorithm>
#include <cstdio>

#include "unt_ChipResult.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"
#include "unt_md5.h"

std::string TWebUser::WebUserName;
std::string TWebUser::WebUserPassword;

// Created on the first call and shared by every caller, so a change through the reference is seen
// everywhere.
TCurUserInfo& CurUserInfo() {
  static TCurUserInfo info;
  return info;
}

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds ASCII letters alone; bytes from 0x80 up must be identical, which keeps multi-byte
// characters intact.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Items "name=value" separated by ";", the first of each name (case-blind), untrimmed.
std::optional<std::string_view> Value(std::string_view text, std::string_view name) {
  // The result is a view into text, so text must outlive it. The first '=' splits an item: in
  // "code=0;msg=a=b" the value of msg is "a=b". Blanks around a name count, so " msg" is not found
  // as "msg".
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(pos, end - pos);
    const size_t eq = item.find('=');
    if (eq != std::string_view::npos && SameName(item.substr(0, eq), name)) return item.substr(eq + 1);
    pos = end + 1;
  }
  return std::nullopt;
}

// The lead byte gives the length, and the bytes after it must have the form 10xxxxxx. E4 B8 AD
// passes as one character of three bytes; E4 B8 alone fails because it is cut short. Empty text
// passes.
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += len;
  }
  return true;
}

// Empty text is no number here, which lets the parsers below reject a missing value without a test
// of their own.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Goes on behind each hit, so text just put in is not searched again. from must not be empty,
// since its length is what moves pos past a hit.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out.append(to);
  }
  out.append(text, pos, std::string::npos);
  return out;
}

// Whole yuan, the remaining fen cut off: 1299 gives "12".
std::string Yuan(int64_t fen) {
  return std::to_string(fen / 100);
}

// format must hold exactly one conversion for a double. A whole of 0 or less gives 0 instead of a
// division by zero.
std::string Percent(const char* format, int64_t part, int64_t whole) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format,
                whole > 0 ? static_cast<double>(part) * 100.0 / static_cast<double>(whole) : 0.0);
  return buf;
}

// Hands back issue and betcode in the form that was signed, so that the fields sent carry the same
// text as the digest. The order of the parts belongs to the signature: user, issue, multiple,
// amount, bets, tail, p. Changing it gives another digest.
std::string Signed(const TPurchase& purchase, const std::string& user, std::string& issue, std::string& betcode,
                   std::string_view tail, const std::string& p) {
  issue = TWebUser::FormatIssue(purchase.Lottery, purchase.Issue);
  betcode = qor::Trim(TWebUser::FormatBetCode(purchase.Lottery, purchase.Bets));
  std::string text;
  text.reserve(user.size() + issue.size() + betcode.size() + tail.size() + 80);
  text += user;
  text += issue;
  text += std::to_string(purchase.Multiple);
  text += Yuan(purchase.AmountFen);
  text += betcode;
  text += tail;
  text += p;
  return MD5Hex(text);
}

}  // namespace

namespace webuser {
bool ValidUtf8Text(std::string_view s) {
  return ValidUtf8(s);
}
}  // namespace webuser

namespace {

// Holds the one store shared by SecretStore and SetSecretStore; it stays null until one is set.
std::unique_ptr<webuser::ISecretStore>& Store() {
  static std::unique_ptr<webuser::ISecretStore> store;
  return store;
}

// Nothing remembered: every call fails.
class TNoSecretStore : public webuser::ISecretStore {
 public:
  bool Read(const std::string&, std::string&) override { return false; }
  bool Write(const std::string&, const std::string&) override { return false; }
  bool Remove(const std::string&) override { return false; }
};

}  // namespace

bool TWebUser::ParseReply(const std::string& text, TRetRecord& record) {
  // Cleared before any test, so a refused reply leaves no old message; code and result keep their
  // former values in that case.
  record.msg.clear();
  if (text.size() < 5 || !SameName(std::string_view(text).substr(0, 5), "code=")) return false;
  const auto code = Value(text, "code");
  int32_t value = 0;
  if (!code || !qor::StrToInt32(qor::TrimView(*code), value)) return false;
  record.code = value;
  record.result = qor::Trim(Value(text, "result").value_or(""));
  std::string msg = qor::Trim(Value(text, "msg").value_or(""));
  // A message in another encoding is dropped as a whole, while code and result still count.
  record.msg = ValidUtf8(msg) ? msg : std::string();
  return true;
}

std::string TWebUser::FormatBetCode(int32_t lottery, const std::string& bets) {
  std::string code = qor::Trim(bets);
  switch (lottery) {
    case 33:
      std::replace(code.begin(), code.end(), ',', '*');
      return code;
    case 51:
    case 23529:
      // Two steps: "01 02 03 + 04" first becomes "01,02,03,+,04", and then ",+," shrinks to "+",
      // giving "01,02,03+04".
      std::replace(code.begin(), code.end(), ' ', ',');
      return Replace(std::move(code), ",+,", "+");
    case 52:
      code.erase(std::remove(code.begin(), code.end(), ','), code.end());
      return code;
    default:
      return code;
  }
}

std::string TWebUser::FormatIssue(int32_t lottery, const std::string& issue) {
  std::string text = qor::Trim(issue);
  static constexpr int32_t shortened[] = {11, 16, 18, 19, 22, 33, 35, 23529};
  // The lotteries listed lose the first two characters: "2024001" becomes "24001". Others keep the
  // trimmed issue.
  if (std::find(std::begin(shortened), std::end(shortened), lottery) != std::end(shortened))
    text.erase(0, std::min<size_t>(2, text.size()));
  return text;
}

namespace webuser {

TBuyLimits& Limits() {
  static TBuyLimits limits;
  return limits;
}

std::string ServiceBase(const TExtIniFile& ini) {
  std::string v = qor::Trim(ini.ReadString(Section, BuyUrlKey, ""));
  // The default goes in first because back() needs a non-empty text. The closing slash is what the
  // paths from BalancePath, AgentPath and TogetherPath count on, as they begin without one.
  if (v.empty()) v = DefaultBuyUrl;
  if (v.back() != '/') v += '/';
  return v;
}

std::string PartnerID(const TExtIniFile& ini) {
  const std::string v = qor::Trim(ini.ReadString(Section, PartnerKey, ""));
  return v.empty() ? DefaultPartner : v;
}

std::string AgreementUrl(const TExtIniFile& ini) {
  const std::string v = qor::Trim(ini.ReadString(Section, AgreementKey, ""));
  return v.empty() ? DefaultAgreement : v;
}

std::string LoginIdentifier(std::string_view typed) {
  std::string id(typed);
  // Exactly eight digits get a leading 1: "12345678" becomes "112345678". Any other input passes
  // unchanged, blanks included.
  if (id.size() == 8 && AllDigits(id)) id.insert(0, "1");
  return id;
}

std::string UrlEncodeUtf8(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned: with a signed char, hex[c >> 4] would get a negative index
  // for bytes from 0x80 up. "中" becomes "%E4%B8%AD" and a blank "%20".
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The digest covers the raw identifier followed by p; percent-encoding applies to the username in
// the path alone.
std::string LoginPath(const std::string& identifier, const std::string& p) {
  return "/thirdinterface/login.action?username=" + UrlEncodeUtf8(identifier) + "&sign=" + MD5Hex(identifier + p);
}

int32_t ParseUserID(std::string_view value) {
  const std::string v = qor::Trim(value);
  int32_t id = 0;
  // The digit test comes first and turns away signs and inner blanks. 0 stands for no usable ID,
  // whether the value is missing, malformed or too large.
  if (!AllDigits(v) || !qor::StrToInt32(v, id)) return 0;
  return id;
}

// Missing items become 0 or empty text, so the caller judges success by the values. Unlike
// ParseReply, this asks for no particular first item.
TLoginReply ParseLoginReply(std::string_view reply) {
  TLoginReply r;
  r.UserID = ParseUserID(Value(reply, "UserID").value_or(""));
  r.Msg = qor::Trim(Value(reply, "Msg").value_or(""));
  r.UserName = qor::Trim(Value(reply, "user_name").value_or(""));
  r.NickName = qor::Trim(Value(reply, "nickname").value_or(""));
  return r;
}

// Reads yuan as fen with integers alone, so no rounding creeps in: "12.5" gives 1250, "-0.05"
// gives -5 and "5." gives 500. ".5" is refused because the whole part is empty, and so is a third
// decimal.
std::optional<int64_t> ParseAmount(std::string_view text) {
  std::string_view t = qor::TrimView(text);
  bool negative = false;
  if (!t.empty() && t.front() == '-') {
    negative = true;
    t.remove_prefix(1);
  }
  const size_t dot = t.find('.');
  const std::string_view whole = t.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
  // Fifteen digits times 100 stay below 10^17, well inside int64_t.
  if (!AllDigits(whole) || whole.size() > 15 || frac.size() > 2) return std::nullopt;
  if (dot != std::string_view::npos && !frac.empty() && !AllDigits(frac)) return std::nullopt;
  int64_t fen = 0;
  for (char c : whole) fen = fen * 10 + (c - '0');
  fen *= 100;
  // The first decimal counts tens of fen: the 5 of "12.5" adds 50, not 5.
  if (frac.size() >= 1) fen += (frac[0] - '0') * 10;
  if (frac.size() == 2) fen += frac[1] - '0';
  return negative ? -fen : fen;
}

std::string FormatFen(int64_t fen) {
  const bool negative = fen < 0;
  // The sign is split off because -5 / 100 is 0 and would lose it; -5 prints as "-0.05". Negating
  // in unsigned arithmetic also covers the smallest int64_t, which has no positive counterpart.
  const uint64_t v = negative ? 0 - static_cast<uint64_t>(fen) : static_cast<uint64_t>(fen);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative ? "-" : "", static_cast<unsigned long long>(v / 100),
                static_cast<unsigned long long>(v % 100));
  return buf;
}

// Leaves playType and pollType untouched when it answers false.
bool PlayCodes(int32_t lottery, std::string& playType, std::string& pollType) {
  if (lottery != 22 && lottery != 35) return false;
  playType = lottery == 22 ? "110" : "109";
  pollType = "01";
  return true;
}

std::string BalancePath() {
  return "thirdinterface/getRemainingFee.action";
}

std::string AgentPath(const std::string& user) {
  return "thirdinterface/startPurchaseAgent.action?username=" + TShareFunc::UrlEncode(user);
}

std::string TogetherPath(const std::string& user, const std::string& memo) {
  return "thirdinterface/startPurchaseTogether.action?username=" + TShareFunc::UrlEncode(user) +
         "&memo=" + TShareFunc::UrlEncode(qor::Trim(memo));
}

TFormFields BalanceFields(const std::string& user, const std::string& p) {
  return {{"username", user}, {"sign", MD5Hex(user + p)}};
}

TFormFields AgentFields(const TPurchase& purchase, const std::string& user, const std::string& p,
                        const std::string& sid) {
  std::string issue, betcode;
  // Must run before the list below is built: it fills issue and betcode, which are then moved into
  // the fields.
  std::string sign = Signed(purchase, user, issue, betcode, "", p);
  return {{"sid", sid},
          {"sign", std::move(sign)},
          {"lotid", std::to_string(purchase.Lottery)},
          {"issue", std::move(issue)},
          {"chipmul", std::to_string(purchase.Multiple)},
          {"chipmoney", Yuan(purchase.AmountFen)},
          {"privacy", std::to_string(purchase.Privacy)},
          {"playType", purchase.PlayType},
          {"pollType", purchase.PollType},
          {"betcode", std::move(betcode)}};
}

TFormFields TogetherFields(const TPurchase& purchase, const std::string& user, const std::string& p,
                           const std::string& sid) {
  std::string issue, betcode;
  // The three extra numbers are signed without separators: buy 500 fen, lock 200 fen and rebate 5
  // give "525". The amounts are cut to yuan just as in the buy and lock fields.
  const std::string tail = Yuan(purchase.BuyFen) + Yuan(purchase.LockFen) + std::to_string(purchase.Rebate);
  std::string sign = Signed(purchase, user, issue, betcode, tail, p);
  return {{"sid", sid},
          {"sign", std::move(sign)},
          {"lotid", std::to_string(purchase.Lottery)},
          {"issue", std::move(issue)},
          {"chipmul", std::to_string(purchase.Multiple)},
          {"chipmoney", Yuan(purchase.AmountFen)},
          {"privacy", std::to_string(purchase.Privacy)},
          {"buy", Yuan(purchase.BuyFen)},
          {"lock", Yuan(purchase.LockFen)},
          {"rebate", std::to_string(purchase.Rebate)},
          {"playType", purchase.PlayType},
          {"pollType", purchase.PollType},
          {"betcode", std::move(betcode)}};
}

// Keeps the order of the fields. Only the values are encoded, so a key must not need encoding
// itself.
std::string FormBody(const TFormFields& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += key;
    body += '=';
    body += TShareFunc::UrlEncode(value);
  }
  return body;
}

std::string ReadBets(const std::string& file, int64_t& count) {
  count = 0;
  std::string bets;
  try {
    TChipReader reader(file);
    // Room for each record at full length plus one separator, so joining a large file does not
    // reallocate.
    bets.reserve(static_cast<size_t>(reader.Count()) * static_cast<size_t>(reader.RecordLen() + 1));
    std::string_view record;
    while (reader.Next(record)) {
      while (!record.empty() && (record.back() == ' ' || record.back() == '\0')) record.remove_suffix(1);
      while (!record.empty() && record.front() == ' ') record.remove_prefix(1);
      // A record of nothing but padding is neither counted nor given a separator, so count equals
      // the number of bets in the text.
      if (record.empty()) continue;
      if (count++ > 0) bets += ';';
      bets.append(record);
    }
  } catch (const std::exception&) {
    // Bets read before the error are thrown away too: a damaged file gives no bets rather than a
    // part of them.
    count = 0;
    return {};
  }
  return bets;
}

// With an amount of 10000 fen, buy 20 and input 30 yuan, the percentages are 20.00 and 30.00 and
// the rest is 80 yuan. Kind Normal locks 3000 fen and RealMoney is "50.00"; kind Full locks the
// rest, 8000 fen, and RealMoney is "100.00". Account2 turns negative when the balance does not
// cover this.
THemaiView HemaiView(int64_t amountFen, int64_t buyYuan, int64_t inputYuan, TLockKind kind, int64_t balanceFen) {
  THemaiView v;
  const int64_t buyFen = buyYuan * 100, inputFen = inputYuan * 100;
  v.PercOwnerBuy = Percent("(%0.2f%%)", buyFen, amountFen);
  v.PercLock1 = Percent("(%0.2f%%)", inputFen, amountFen);
  const int64_t rest = amountFen - buyFen;
  v.PercLock2 = "金额￥" + Yuan(rest) + "元" + Percent("(%0.2f%%)", rest, amountFen);
  v.LockFen = kind == TLockKind::Normal ? inputFen : kind == TLockKind::Full ? rest : 0;
  v.Account = FormatFen(balanceFen);
  v.RealMoney = FormatFen(v.LockFen + buyFen);
  v.Account2 = FormatFen(balanceFen - (v.LockFen + buyFen));
  return v;
}

// Empty text means accepted. For an amount of 10000 fen a buy of 100 passes and 99 is refused; buy
// and lock together may reach the amount exactly.
std::string HemaiCheck(int64_t amountFen, int64_t buyFen, int64_t lockFen) {
  // amount x 1% > buy, in whole fen.
  if (amountFen > buyFen * 100) return OnePercentText;
  if (amountFen < lockFen + buyFen) return OverAmountText;
  return {};
}

std::string ChipMoneyText(int64_t count, int32_t multiple, int64_t amountFen) {
  return "共 " + std::to_string(count) + " 注，" + std::to_string(multiple) + " 倍，" + Yuan(amountFen) + ".00 元";
}

int64_t EditNumber(std::string_view text) {
  const std::string_view t = qor::TrimView(text);
  // Anything but 1 to 12 digits counts as 0, a minus sign included. The limit leaves ample room in
  // int64_t for the later factor of 100.
  if (!AllDigits(t) || t.size() > 12) return 0;
  int64_t v = 0;
  for (char c : t) v = v * 10 + (c - '0');
  return v;
}

namespace {

// At most limit GBK bytes, cut between characters.
std::string CutGbk(std::string_view text, size_t limit) {
  size_t bytes = 0, pos = 0;
  while (pos < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The limit counts GBK bytes although the text stays UTF-8: "中文" with a limit of 3 gives "中",
    // two bytes in GBK and three in the result.
    const size_t width = c < 0x80 ? 1 : gbk::fromUtf8(text.substr(pos, len)).size();
    if (bytes + width > limit) break;
    bytes += width;
    pos += len;
  }
  return std::string(text.substr(0, pos));
}

}  // namespace

std::vector<TBuyMenuItem> ParseBuySubMenu(std::string_view value) {
  std::vector<TBuyMenuItem> items;
  // Turning ';' into a line break lets both separate items. From "1|A;|B;2" only tag 1 with "A"
  // remains: the second item has nothing before the bar and the third has no bar.
  for (const std::string& raw : qor::SplitLines(TShareFunc::ReplaceChar(std::string(value), ';', '\n'))) {
    const std::string item = qor::Trim(raw);
    const size_t bar = item.find('|');
    if (bar == std::string::npos || bar == 0) continue;
    int32_t tag = 0;
    if (!qor::StrToInt32(qor::TrimView(std::string_view(item).substr(0, bar)), tag)) continue;
    items.push_back({tag, CutGbk(std::string_view(item).substr(bar + 1), 200)});
  }
  return items;
}

std::vector<TBuyLink> ParseBuyMenu(std::string_view value) {
  std::vector<TBuyLink> links;
  for (const std::string& raw : qor::SplitLines(TShareFunc::ReplaceChar(std::string(value), ';', '\n'))) {
    const std::string item = qor::Trim(raw);
    const size_t bar = item.find('|');
    if (bar == std::string::npos || bar == 0) continue;
    // Splits at the first bar, so the link itself may contain more of them. Only the title is cut
    // to 200 GBK bytes.
    links.push_back({CutGbk(std::string_view(item).substr(0, bar), 200), qor::Trim(item.substr(bar + 1))});
  }
  return links;
}

// Scatters blanks among the keys until there are KeyCount places; the keys keep their order among
// themselves. The upper bound keys.size() is included, so a blank can also land behind the last
// key. KeyCount must not be below the number of keys, since copy_n takes exactly KeyCount
// characters.
std::array<char, KeyCount> KeyboardLayout(std::mt19937& random) {
  std::string keys = KeyChars;
  for (int i = 0; i < KeyCount - static_cast<int>(sizeof KeyChars - 1); ++i) {
    const size_t at = std::uniform_int_distribution<size_t>(0, keys.size())(random);
    keys.insert(at, 1, ' ');
  }
  std::array<char, KeyCount> layout{};
  std::copy_n(keys.begin(), KeyCount, layout.begin());
  return layout;
}

// An unknown account leaves secret as it was.
bool TMemorySecretStore::Read(const std::string& account, std::string& secret) {
  auto it = Secrets.find(account);
  if (it == Secrets.end()) return false;
  secret = it->second;
  return true;
}

bool TMemorySecretStore::Write(const std::string& account, const std::string& secret) {
  Secrets[account] = secret;
  return true;
}

// True only when something was stored for the account.
bool TMemorySecretStore::Remove(const std::string& account) {
  return Secrets.erase(account) != 0;
}

// Falls back to a store whose calls all fail, so callers need no null test.
ISecretStore& SecretStore() {
  static TNoSecretStore none;
  return Store() ? *Store() : none;
}

// Destroys the former store, so a reference taken from SecretStore earlier must not be used
// afterwards. A null store brings the failing one back.
void SetSecretStore(std::unique_ptr<ISecretStore> store) {
  Store() = std::move(store);
}

}  // namespace webuser
