#include "WebUserClient.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "unt_HttpClient.h"
#include "unt_IniFile.h"
#include "unt_LotteryVar.h"
#include "unt_OnlineLogic.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace {

std::string Url(const std::string& path) {
  return webuser::ServiceBase(QorCtx().Ini()) + path;
}

bool HaveCredentials() {
  return !TWebUser::WebUserName.empty() && !TWebUser::WebUserPassword.empty();
}

bool Purchase(const std::string& path, const TFormFields& fields, bool showErrors, bool* readable) {
  if (!CheckServiceBase()) return false;
  bool failed = false;
  const std::string reply = TWebUser::Post(Url(path), fields, &failed);
  TRetRecord r;
  const bool read = TWebUser::ParseReply(reply, r);
  if (readable) *readable = read;
  if (read && r.code == 0) return true;
  if (showErrors) {
    std::string text = read && !r.msg.empty() ? r.msg : webuser::NetFailText;
    if (!read) text += webuser::MaybeSentText;
    TShareFunc::ShowWarning(text);
  }
  return false;
}

constexpr char KeyringService[] = "Qor LotClient";

class TKeyringStore : public webuser::ISecretStore {
 public:
  bool Read(const std::string& account, std::string& secret) override {
    QKeychain::ReadPasswordJob job(KeyringService);
    // The job lives on the stack, so it must not delete itself when finished.
    job.setAutoDelete(false);
    // Without a usable keychain the job fails instead of falling back to unprotected storage.
    job.setInsecureFallback(false);
    job.setKey(QString::fromStdString(account));
    if (!Run(job)) return false;
    secret = job.textData().toStdString();
    return true;
  }
  bool Write(const std::string& account, const std::string& secret) override {
    QKeychain::WritePasswordJob job(KeyringService);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QString::fromStdString(account));
    job.setTextData(QString::fromStdString(secret));
    return Run(job);
  }
  bool Remove(const std::string& account) override {
    QKeychain::DeletePasswordJob job(KeyringService);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QString::fromStdString(account));
    return Run(job);
  }

 private:
  static bool Run(QKeychain::Job& job) {
    QEventLoop loop;
    // Connected before the start so that the finish signal cannot be missed. The local loop makes
    // the call wait for the result, and leaving out user input keeps clicks from starting
    // something else meanwhile.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
  }
};

}  // namespace

std::string TWebUser::Post(const std::string& url, const TFormFields& fields, bool* failed) {
  if (failed) *failed = true;
  THttpRequest request = SignedRequest(url);
  request.Method = "POST";
  request.Headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  request.Body = webuser::FormBody(fields);
  const THttpReply reply = THttpTransfer::Fetch(request);
  if (!reply.Ok()) return {};
  if (failed) *failed = false;
  return qor::Trim(reply.Body);
}

int64_t TWebUser::GetRemainingFee() {
  if (!HaveCredentials()) return 0;
  if (!CheckServiceBase()) return 0;
  const std::string reply = Post(Url(webuser::BalancePath()), webuser::BalanceFields(WebUserName, WebUserPassword));
  TRetRecord r;
  if (!ParseReply(reply, r)) {
    TShareFunc::ShowWarning(webuser::FeeReplyText);
    return 0;
  }
  const auto fen = webuser::ParseAmount(r.result);
  if (!fen) {
    TShareFunc::ShowWarning(webuser::FeeAmountText);
    return 0;
  }
  return *fen;
}

bool TWebUser::StartPurchaseAgent(const TPurchase& purchase, bool showErrors, bool* readable) {
  // Without credentials nothing is sent, so the outcome is certain and readable stays true.
  if (readable) *readable = true;
  if (!HaveCredentials()) return false;
  return Purchase(webuser::AgentPath(WebUserName),
                  webuser::AgentFields(purchase, WebUserName, WebUserPassword, webuser::PartnerID(QorCtx().Ini())),
                  showErrors, readable);
}

bool TWebUser::StartPurchaseTogether(const TPurchase& purchase, bool showErrors, bool* readable) {
  if (readable) *readable = true;
  if (!HaveCredentials()) return false;
  return Purchase(webuser::TogetherPath(WebUserName, purchase.Memo),
                  webuser::TogetherFields(purchase, WebUserName, WebUserPassword, webuser::PartnerID(QorCtx().Ini())),
                  showErrors, readable);
}

bool CheckServiceBase() {
  // The setting itself: "https://" joined with a path would name the path's first part as host.
  const std::string base = webuser::ServiceBase(QorCtx().Ini());
  if (!SignedAddressAllowed(base)) {
    TShareFunc::ShowWarning(webuser::HttpsText);
    return false;
  }
  // The shipped placeholder is never asked; the user has an address to set, not a network to check.
  if (!online::IsReservedHost(base)) return true;
  TShareFunc::ShowWarning(online::UnsetServerText(webuser::BuyUrlKey));
  return false;
}

THttpRequest SignedRequest(const std::string& url) {
  THttpRequest request = THttpTransfer::ProgramRequest(url, webuser::Limits().ReplyMax, webuser::Limits().WaitMs);
  request.Signed = true;
  return request;
}

// Requests use these copies, so after another login this must run again before the next one.
void TakeLoginCredentials() {
  TWebUser::WebUserName = CurUserInfo().UserName;
  TWebUser::WebUserPassword = CurUserInfo().Password;
}

// With force the dialog appears even for a logged-in user. The answer is the login state
// afterwards, not how the dialog was closed.
bool EnsureLogin(bool force, QWidget* parent) {
  if (CurUserInfo().LoggedIn && !force) return true;
  ShowLoginDialog({}, {}, parent);
  return CurUserInfo().LoggedIn;
}

std::unique_ptr<webuser::ISecretStore> MakeKeyringStore() {
  return std::make_unique<TKeyringStore>();
}
