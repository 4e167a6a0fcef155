// The ticket purchase client without its network and windows: the logged-in user, the
// service's replies, the request paths, form fields and signatures, the group purchase's
// arithmetic, the purchase sub-menus and the soft keyboard. No Qt here; the requests
// themselves are TWebUser's network half (forms/WebUserClient.cpp).
//
// Money is int64 fen. Every request is signed with p = MD5Hex(password) only, so the typed
// password never leaves the login dialog's edit and p is what the program holds.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TExtIniFile;

// The logged-in user of the service.
struct TCurUserInfo {
  int32_t UserID = 0;
  std::string LoginName;  // the identifier typed
  std::string UserName;   // the service's user name
  std::string Password;   // p, never the typed password
  std::string NickName;
  bool LoggedIn = false;
};
TCurUserInfo& CurUserInfo();

// A reply of the balance and purchase requests.
struct TRetRecord {
  int32_t code = 0;
  std::string result;
  std::string msg;
};

using TFormFields = std::vector<std::pair<std::string, std::string>>;

// One purchase as the main window hands it over.
struct TPurchase {
  int32_t Lottery = 0;
  int64_t Count = 0;
  int32_t Multiple = 1;
  int64_t AmountFen = 0;  // Multiple x Count x 200
  int Privacy = 0;        // 0..3
  std::string Issue;
  std::string Bets;  // ";"-separated
  std::string PlayType;
  std::string PollType;
  // The group purchase's own.
  int64_t BuyFen = 0;
  int64_t LockFen = 0;
  int Rebate = 0;
  std::string Memo;
};

class TWebUser {
 public:
  TWebUser() = delete;

  // The purchase credentials (user name and p), set after a login.
  static std::string WebUserName;
  static std::string WebUserPassword;

  // The network half. Post answers the trimmed body, '' on any failure (failed: no
  // complete 2xx reply came).
  static std::string Post(const std::string& url, const TFormFields& fields, bool* failed = nullptr);
  // The balance in fen, 0 after its warning.
  static int64_t GetRemainingFee();
  // readable: whether a reply could be read (a purchase without one may have gone through).
  static bool StartPurchaseAgent(const TPurchase& purchase, bool showErrors, bool* readable = nullptr);
  static bool StartPurchaseTogether(const TPurchase& purchase, bool showErrors, bool* readable = nullptr);

  // Plain logic.
  static bool ParseReply(const std::string& text, TRetRecord& record);
  static std::string FormatBetCode(int32_t lottery, const std::string& bets);
  static std::string FormatIssue(int32_t lottery, const std::string& issue);
};

namespace webuser {

inline constexpr char Section[] = "SYSTEM";
inline constexpr char BuyUrlKey[] = "BuyUrl";
inline constexpr char PartnerKey[] = "BuyPartnerID";
inline constexpr char AgreementKey[] = "BuyAgreementUrl";
inline constexpr char DefaultBuyUrl[] = "https://buy.qor.invalid/";
inline constexpr char DefaultPartner[] = "58316429571";
inline constexpr char DefaultAgreement[] = "https://buy.qor.invalid/agreement.html";
inline constexpr char ChargePath[] = "usercenter/accmanage/charge.jsp";
inline constexpr char RegisterPath[] = "api/Soft2Web.jsp?softid=999&act=RegUser";
inline constexpr char LoginSection[] = "LotClient";
inline constexpr char RecPswdKey[] = "RecPswd";
inline constexpr char LastUserKey[] = "LastUser";
inline constexpr char SubMenuKeys[4][10] = {"BuyFcUrl", "BuyTcUrl", "BuyZcUrl", "BuyKpUrl"};
inline constexpr char BuyMenuKey[] = "hmurl";

inline constexpr char HttpsText[] = "对不起，购彩服务地址必须使用 https！";
inline constexpr char LoginFailText[] = "登录失败！";
inline constexpr char NetFailText[] = "投注失败，请检查网络连接是否正常！";
inline constexpr char MaybeSentText[] = "\r\n投注可能已经提交，请先查询账户后再重试！";
inline constexpr char FeeReplyText[] = "对不起，获取用户账户信息时出错.";
inline constexpr char FeeAmountText[] = "对不起，获取用户账户信息时出错！";
inline constexpr char NotBuyableText[] = "此玩法不支持代购！";
inline constexpr char EmptyResultText[] = "当前投注结果为空，请先生成投注结果！";
inline constexpr char AgreementText[] = "对不起，会员投注必须接受彩票代购合买协议！";
inline constexpr char OnePercentText[] = "对不起，合买发起人至少要认购合买方案总额的1%！";
inline constexpr char OverAmountText[] = "对不起，您认购的金额加保底的金额超过了方案总金额！";
inline constexpr char LowBalanceText[] =
    "对不起，您的帐户余额不足，无法完成本次投注！\r\n需要立即对您的帐户进行充值吗？";
inline constexpr char AgentDoneText[] = "代购投注成功，感谢使用！";
inline constexpr char TogetherDoneText[] = "发起合买投注成功，感谢使用！";
inline constexpr char Placeholder[] = "********";

// What the requests wait for and accept. Tests lower the wait.
struct TBuyLimits {
  int WaitMs = 60000;
  int64_t ReplyMax = 64 * 1024;
};
TBuyLimits& Limits();

// The service's base (ending in "/"), the partner id and the agreement page.
std::string ServiceBase(const TExtIniFile& ini);
std::string PartnerID(const TExtIniFile& ini);
std::string AgreementUrl(const TExtIniFile& ini);

// The identifier as sent: eight digits get a "1" in front.
std::string LoginIdentifier(std::string_view typed);
// Percent-encoding of the UTF-8 bytes (unreserved characters kept).
std::string UrlEncodeUtf8(std::string_view text);
// "/thirdinterface/login.action?username=..&sign=.." for the identifier as sent and p.
std::string LoginPath(const std::string& identifier, const std::string& p);

struct TLoginReply {
  int32_t UserID = 0;
  std::string Msg, UserName, NickName;
  bool LoggedIn() const { return UserID > 0 && !UserName.empty(); }
};
// Whether the bytes are UTF-8 (the login reply and msg must be).
bool ValidUtf8Text(std::string_view s);
// The login reply (UTF-8 already).
TLoginReply ParseLoginReply(std::string_view reply);
// "-1", "" and anything but a 32-bit number count 0.
int32_t ParseUserID(std::string_view value);

// "12.50" -> 1250; at most two decimals, else nothing.
std::optional<int64_t> ParseAmount(std::string_view text);
// 1250 -> "12.50".
std::string FormatFen(int64_t fen);

// The play and poll codes of a lottery; false when it cannot be bought.
bool PlayCodes(int32_t lottery, std::string& playType, std::string& pollType);

std::string BalancePath();
std::string AgentPath(const std::string& user);
std::string TogetherPath(const std::string& user, const std::string& memo);
TFormFields BalanceFields(const std::string& user, const std::string& p);
// The fields in the service's order, signed.
TFormFields AgentFields(const TPurchase& purchase, const std::string& user, const std::string& p,
                        const std::string& sid);
TFormFields TogetherFields(const TPurchase& purchase, const std::string& user, const std::string& p,
                           const std::string& sid);
// key=value&..., each value's GBK bytes percent-encoded.
std::string FormBody(const TFormFields& fields);

// The bets of a result file as one ";"-separated text, each record trimmed; count: their
// number. A missing or damaged file gives no bets.
std::string ReadBets(const std::string& file, int64_t& count);

// The group purchase dialog's figures.
enum class TLockKind { None, Normal, Full };
struct THemaiView {
  int64_t LockFen = 0;
  std::string PercOwnerBuy, PercLock1, PercLock2, Account, RealMoney, Account2;
};
THemaiView HemaiView(int64_t amountFen, int64_t buyYuan, int64_t inputYuan, TLockKind kind, int64_t balanceFen);
// The refusal of the checks after the agreement, '' when they pass.
std::string HemaiCheck(int64_t amountFen, int64_t buyFen, int64_t lockFen);
// "共 5 注，2 倍，20.00 元".
std::string ChipMoneyText(int64_t count, int32_t multiple, int64_t amountFen);
// A whole number of an edit, 0 when it is not one.
int64_t EditNumber(std::string_view text);

struct TBuyMenuItem {
  int Tag = 0;
  std::string Caption;  // at most 200 GBK bytes
};
std::vector<TBuyMenuItem> ParseBuySubMenu(std::string_view value);
struct TBuyLink {
  std::string Caption, Url;
};
std::vector<TBuyLink> ParseBuyMenu(std::string_view value);

// The soft keyboard: the 45 characters with 9 blanks at random places.
inline constexpr char KeyChars[] = "1234567890-=\\[];,./abcdefghijklmnopqrstuvwxyz";
inline constexpr int KeyCount = 54;
std::array<char, KeyCount> KeyboardLayout(std::mt19937& random);

// The remembered secret (p) per identifier, in the desktop's keyring.
class ISecretStore {
 public:
  virtual ~ISecretStore() = default;
  virtual bool Read(const std::string& account, std::string& secret) = 0;
  virtual bool Write(const std::string& account, const std::string& secret) = 0;
  virtual bool Remove(const std::string& account) = 0;
};
class TMemorySecretStore : public ISecretStore {
 public:
  bool Read(const std::string& account, std::string& secret) override;
  bool Write(const std::string& account, const std::string& secret) override;
  bool Remove(const std::string& account) override;
  std::map<std::string, std::string> Secrets;
};
// The store in use, set at start (the keyring); without one nothing is remembered.
ISecretStore& SecretStore();
void SetSecretStore(std::unique_ptr<ISecretStore> store);

}  // namespace webuser
