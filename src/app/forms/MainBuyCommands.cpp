#include "MainBuyCommands.h"

#include <QAction>
#include <QMenu>

#include "CommandBar.h"
#include "GuardedRun.h"
#include "MainBaseForm.h"
#include "WebUserClient.h"
#include "unt_ShareFunc.h"

namespace {

// Indexed by the same kind as webuser::SubMenuKeys, so both arrays must keep one order: kind 2
// fills mnuBuyZC from SubMenuKeys[2].
constexpr const char* SubMenus[4] = {"mnuBuyFC", "mnuBuyTC", "mnuBuyZC", "mnuBuyKP"};

}  // namespace

TBuyCommands::TBuyCommands(TfrmMainBase& window) : QObject(&window), FWindow(window) {
  RunDaigou = [this](const TPurchase& p) { return DoDaigou(p, &FWindow); };
  RunHemai = [this](const TPurchase& p) { return DoHemai(p, &FWindow); };
  connect(FWindow.btnBuyChip, &QPushButton::clicked, this, [this] { qorui::RunGuarded([this] { btnDaiGouClick(); }); });
  connect(FWindow.btnUnionBuy, &QPushButton::clicked, this,
          [this] { qorui::RunGuarded([this] { RzBitBtn1Click(); }); });
}

void TBuyCommands::Bind(TCommandBar& bar) {
  FBar = &bar;
  auto bind = [&](const char* command, std::function<void()> run) {
    bar.Bind(command, [run = std::move(run)](const TCommandDef&) { qorui::RunGuarded(run); });
    bar.SetEnabled(command, true);
  };
  bind("UserLogin", [this] { SpeedButton9Click(); });
  bind("LastDraws", [this] { zxkjClick(); });
  // Like the maker's pages: an item without an address would do nothing.
  bar.SetEnabled("LastDraws", !FWindow.Context().AgentOEM.KjUrl.empty());
  for (const char* name : SubMenus)
    if (QAction* a = bar.Action(name)) a->setEnabled(true);
  FWindow.btnBuyChip->setEnabled(true);
  FWindow.btnUnionBuy->setEnabled(true);
}

bool TBuyCommands::PreparePurchase(TPurchase& purchase) {
  TQorContext& ctx = FWindow.Context();
  purchase.Lottery = ctx.CurLotteryInfo.LotteryID;
  if (!webuser::PlayCodes(purchase.Lottery, purchase.PlayType, purchase.PollType)) {
    TShareFunc::ShowWarning(webuser::NotBuyableText);
    return false;
  }
  // Set before the result check, so the window's codes change even when the method then returns
  // false for an empty result.
  FWindow.PlayType = purchase.PlayType;
  FWindow.PollType = purchase.PollType;
  if (!FWindow.ResultClass || !FWindow.ResultClass->HasCurResult(true)) {
    TShareFunc::ShowWarning(webuser::EmptyResultText);
    return false;
  }
  // Has to come before ReadBets, which reads the same file: Bets and Count then describe its
  // content after this step.
  FWindow.ResultClass->UncombineFile(ctx.WorkFiles.CurTZ);
  purchase.Bets = webuser::ReadBets(ctx.WorkFiles.CurTZ, purchase.Count);
  if (purchase.Count == 0) {
    // No bets: no dialog, nothing to divide by.
    TShareFunc::ShowWarning(webuser::EmptyResultText);
    return false;
  }
  purchase.Multiple = FWindow.edtChipMul->value();
  // The first factor is widened so that the product is computed in 64 bits. Multiple 3 with 5 bets
  // gives 3 * 5 * 200 = 3000 fen.
  purchase.AmountFen = int64_t{purchase.Multiple} * purchase.Count * 200;
  purchase.Issue = ctx.CurIssue;
  return true;
}

void TBuyCommands::btnDaiGouClick() {
  TPurchase purchase;
  if (PreparePurchase(purchase)) RunDaigou(purchase);
}

void TBuyCommands::RzBitBtn1Click() {
  TPurchase purchase;
  if (PreparePurchase(purchase)) RunHemai(purchase);
}

void TBuyCommands::SpeedButton9Click() {
  if (!CheckServiceBase()) return;
  if (EnsureLogin(true, &FWindow)) TakeLoginCredentials();
}

void TBuyCommands::zxkjClick() {
  const std::string& url = FWindow.Context().AgentOEM.KjUrl;
  if (!url.empty()) TShareFunc::OpenUrl(url);
}

void TBuyCommands::BuildBuySubMenu(int kind) {
  if (!FBar || kind < 0 || kind > 3) return;
  QAction* place = FBar->Action(SubMenus[kind]);
  if (!place || !place->menu()) return;
  QMenu* menu = place->menu();
  // Makes a repeated call replace the entries instead of appending them again.
  menu->clear();
  const std::string value = FWindow.Context().Ini().ReadString(webuser::Section, webuser::SubMenuKeys[kind], "");
  place->setVisible(!value.empty());
  for (const webuser::TBuyMenuItem& item : webuser::ParseBuySubMenu(value)) {
    QAction* a = menu->addAction(QString::fromStdString(item.Caption));
    a->setProperty("Tag", item.Tag);
  }
}

void TBuyCommands::BuildBuyMenu(QMenu& menu) {
  const std::string value = FWindow.Context().Ini().ReadString(webuser::Section, webuser::BuyMenuKey, "");
  for (const webuser::TBuyLink& link : webuser::ParseBuyMenu(value)) {
    QAction* a = menu.addAction(QString::fromStdString(link.Caption));
    // Copied for the lambda, since link refers into a temporary list that ends with the loop.
    const std::string url = link.Url;
    connect(a, &QAction::triggered, this, [url] { TShareFunc::OpenUrl(url); });
  }
}
