// The replies of the online services and of the purchase client, and the branding file.
#include <string>

#include "fuzz_entries.h"
#include "fuzz_world.h"
#include "unt_Gbk.h"
#include "unt_MainLogic.h"
#include "unt_OnlineLogic.h"
#include "unt_WebUser.h"

namespace qorfuzz {
namespace {

// What the program does with the replies of the data server: the issue update (a message
// or a list of script addresses), the update check and its decision, the notice list.
void ReadServiceReply(const std::string& reply) {
  const online::TIssueReply issue = online::ParseIssueReply(reply);
  for (const std::string& url : issue.Urls) {
    online::IsWebUrl(url);
    online::IsReservedHost(url);
  }
  const online::TUpdateReply update = online::ParseUpdateReply(reply);
  for (bool manual : {true, false}) online::DecideUpdate(update, manual);
  online::RenovexCaption(update.Ver);
  online::RenovexArguments("/opt/qor/qor", update.Url);
  for (const online::TNotice& notice : online::ParseNotices(reply)) online::NoticeHtml(notice);
}

}  // namespace

void OnlineReply(std::string_view bytes) {
  // Downloaded texts are GBK and read as UTF-8; the parsers also meet the bytes as they came.
  const std::string raw(bytes);
  ReadServiceReply(raw);
  ReadServiceReply(gbk::toUtf8(raw));
  online::ReadScriptText(bytes);
}

void PurchaseReply(std::string_view bytes) {
  const std::string reply(bytes);
  // Balance and purchases: "code=..&result=..&msg=..", the balance an amount in yuan.
  TRetRecord record;
  if (TWebUser::ParseReply(reply, record)) {
    if (const auto fen = webuser::ParseAmount(record.result)) webuser::FormatFen(*fen);
  }
  if (const auto fen = webuser::ParseAmount(reply)) webuser::FormatFen(*fen);
  // The login reply, taken only when it is UTF-8.
  if (webuser::ValidUtf8Text(reply)) webuser::ParseLoginReply(reply).LoggedIn();
  // The purchase menus the settings hold.
  webuser::ParseBuySubMenu(reply);
  webuser::ParseBuyMenu(reply);
}

void UserDat(std::string_view bytes) {
  TWorld& w = World();
  TAgentOEM agent;
  online::LoadAgentInfo(w.Put("user.dat", bytes), agent);
  mainwin::MainCaption(agent.agent);
}

}  // namespace qorfuzz
