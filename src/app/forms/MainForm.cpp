#include "MainForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "ChipCodeFrame.h"
#include "ChipModePage.h"
#include "CommFltFrame.h"
#include "CommandBar.h"
#include "GuardedRun.h"
#include "LotteryDM.h"
#include "MainBuyCommands.h"
#include "MainCommands.h"
#include "OnlineCommands.h"
#include "RealTimeMarquee.h"
#include "unt_ConfigLogic.h"
#include "unt_Filter_Factory.h"
#include "unt_QorChip.h"
#include "unt_QorResult.h"

TfrmMain::TfrmMain(TQorContext& ctx, QWidget* parent) : TfrmMainBase(ctx, parent) {
  setObjectName("frmMain");
  resize(1270, 820);
  QWidget* host = pgcChip->parentWidget();

  auto* top = new QHBoxLayout;
  lblLotteryName = new QLabel(host);
  lblLotteryName->setObjectName("lblLotteryName");
  QFont big = lblLotteryName->font();
  big.setPixelSize(18);
  big.setBold(true);
  lblLotteryName->setFont(big);
  cbxIssue = new QComboBox(host);
  cbxIssue->setObjectName("cbxIssue");
  cbxIssue->setMinimumWidth(90);
  lblIssueTime = new QLabel(host);
  lblIssueTime->setObjectName("lblIssueTime");
  top->addWidget(lblLotteryName);
  top->addSpacing(12);
  top->addWidget(new QLabel("期号：", host));
  top->addWidget(cbxIssue);
  btnDownIssueData = new QToolButton(host);
  btnDownIssueData->setObjectName("btnDownIssueData");
  btnDownIssueData->setText("更新");
  btnDownIssueData->setToolTip("期号及开奖数据下载");
  top->addWidget(btnDownIssueData);
  btnLotteryData = new QToolButton(host);
  btnLotteryData->setObjectName("btnLotteryData");
  top->addWidget(btnLotteryData);
  top->addWidget(lblIssueTime);
  top->addStretch();
  connect(cbxIssue, &QComboBox::activated, this, [this] { qorui::RunGuarded([this] { cbxIssueChange(); }); });

  auto* chipBox = new QGroupBox("投注号码", host);
  chipBox->setObjectName("gbxChipCode");
  auto* chipLayout = new QVBoxLayout(chipBox);
  chipLayout->setContentsMargins(2, 2, 2, 2);
  fraChipCode1 = new TfraChipCode(chipBox);
  fraChipCode1->setObjectName("fraChipCode1");
  chipLayout->addWidget(fraChipCode1);

  pnlChip->insertLayout(0, top);
  pnlChip->insertWidget(1, chipBox);
  btnChip->hide();  // the bet run is the menu item "投注" (F5) here
  fraChipMode = new TfraChipMode(ctx, tabChipMode);
  tabChipMode->layout()->addWidget(fraChipMode);
  fraChipMode->SetChipTextSource([this] { return GetChipText(); });

  FormCreate();
}

void TfrmMain::FormCreate() {
  connect(fraChipCode1, &TfraChipCode::ChipChanged, this, [this] { Ctx.ProjModified = true; });
  Chip = std::make_unique<TQorChip>(Ctx);
  FilterSet = std::make_unique<TFilterFactory>(Ctx);
  frmCommFlt = new TfrmCommFlt(tabCommFlt);
  frmCommFlt->setObjectName("frmCommFlt");
  frmCommFlt->setToolTip(TFilterFactoryBase::CommFilterName);
  ResultClass = std::make_unique<TQorResult>(Ctx);
  Dm = std::make_unique<TdmLottery>();
  dmLottery = Dm.get();
  if (!Dm->OpenDatabase())
    Ctx.Prompt->ShowWarning(std::string(mainwin::DatabaseFailedText) + "\r\n" + TdmLottery::DefaultDatabaseFile() +
                            "\r\n" + Dm->LastError());

  TOnlineCommands::THooks hooks;
  hooks.Dm = [this] { return DmReady() ? Dm.get() : nullptr; };
  hooks.ShowLotteryInfo = [this] { ShowLotteryInfo(Ctx.CurLotteryInfo); };
  hooks.RefreshIssues = [this] { RefreshIssueList(); };
  hooks.AskClose = [this] { return AskSaveProject(); };
  hooks.CloseWindow = [this] { CloseAfterQuestion(); };
  OnlineCommands = new TOnlineCommands(this, std::move(hooks), Ctx);
  OnlineCommands->SetDataServer(online::DataServerUrl(Ctx.Ini()));
  if (TCommandBar* bar = MainCommandBar(*this)) {
    OnlineCommands->Bind(*bar);
    if (QAction* a = bar->Action("tbnDownIssueData"))
      connect(btnDownIssueData, &QToolButton::clicked, a, &QAction::trigger);
    if (QAction* a = bar->Action("tbnLotteryData")) btnLotteryData->setDefaultAction(a);
  }
  SilentUpdateCheck = [this] { OnlineCommands->actRenovexExecute(false); };
  BuyCommands = new TBuyCommands(*this);
  if (TCommandBar* bar = MainCommandBar(*this)) BuyCommands->Bind(*bar);

  RealTimeMarquee = new TRealTimeMarquee(this);
  if (auto* result = findChild<QWidget*>("pnlResult")) result->layout()->addWidget(RealTimeMarquee);
  (new TAdThread(RealTimeMarquee, this))->Start(online::ServerBase(Ctx.Ini(), online::AdUrlKey) + online::NoticePath);
}

void TfrmMain::FormShow() {
  // Runs first because the base part of the first show loads the current lottery that is displayed
  // below.
  TfrmMainBase::FormShow();
  cbxIssue->setFocus();
  ShowLotteryInfo(Ctx.CurLotteryInfo);
}

void TfrmMain::BuildBuySubMenu(int kind) {
  if (BuyCommands) BuyCommands->BuildBuySubMenu(kind);
}

void TfrmMain::BuildBuyMenu() {
  TCommandBar* bar = MainCommandBar(*this);
  if (QMenu* menu = bar ? bar->Menu(TCmdArea::MainMenu, "购买彩票(&B)") : nullptr) BuyCommands->BuildBuyMenu(*menu);
}

void TfrmMain::LoadCurLottery() {
  const int id = Ctx.Ini().ReadInteger(syskeys::Section, mainwin::CurLotteryIDKey, syskeys::DefCurLotteryID);
  // Without an open database, CurLotteryInfo keeps its previous value.
  if (DmReady()) Ctx.CurLotteryInfo = Dm->GetLotteryInfo(id);
}

void TfrmMain::SaveCurLottery() {
  Ctx.Ini().WriteInteger(syskeys::Section, mainwin::CurLotteryIDKey, Ctx.CurLotteryInfo.LotteryID);
}

// Pass the current lottery: the list is filled from info, but cbxIssueChange looks up the end time
// under Ctx.CurLotteryInfo. The list has to be filled first, because cbxIssueChange reads the
// issue selected in it.
void TfrmMain::ShowLotteryInfo(const TLotteryInfo& info) {
  lblLotteryName->setText(QString::fromStdString(info.LotteryName));
  FillIssueList(info.LotteryID);
  cbxIssueChange();
  fraChipCode1->SetLotteryInfo(info);
}

// Signals are blocked while the list is rebuilt, and Ctx.CurIssue is not updated here, so callers
// follow up with cbxIssueChange.
void TfrmMain::FillIssueList(int32_t lotteryID) {
  const QSignalBlocker block(cbxIssue);
  cbxIssue->clear();
  if (!DmReady()) return;
  for (const std::string& issue : Dm->GetIssueList(lotteryID)) cbxIssue->addItem(QString::fromStdString(issue));
  const int cur = cbxIssue->findText(QString::fromStdString(Dm->GetCurIssue(lotteryID)));
  // Selects the current issue, else the first, else nothing. If the current issue is second of
  // three, the index is 1; if it is not listed, 0; with an empty list, -1.
  cbxIssue->setCurrentIndex(cur >= 0 ? cur : (cbxIssue->count() > 0 ? 0 : -1));
}

void TfrmMain::RefreshIssueList() {
  FillIssueList(Ctx.CurLotteryInfo.LotteryID);
  cbxIssueChange();
}

void TfrmMain::cbxIssueChange() {
  Ctx.CurIssue = cbxIssue->currentText().toStdString();
  // The end time is 0 when the database is not open or no issue is selected, and the module is
  // then not asked.
  const double end =
      DmReady() && !Ctx.CurIssue.empty() ? Dm->GetIssueEndTime(Ctx.CurLotteryInfo.LotteryID, Ctx.CurIssue) : 0;
  lblIssueTime->setText(QString::fromStdString(mainwin::IssueTimeText(end)));
}

std::string TfrmMain::GetChipCodeAt(int /*index*/) {
  return fraChipCode1->GetCodeAt(1);
}

std::string TfrmMain::GetChipText() {
  return fraChipCode1->GetChipText();
}

void TfrmMain::SetChipText(const std::string& text) {
  fraChipCode1->SetChipText(text);
}

std::string TfrmMain::GetChipModeName() {
  return fraChipMode->GetChipModeName();
}

std::string TfrmMain::GetChipModeSettings() {
  std::string settings;
  // The settings come back through the second argument, for the mode whose name the page reports
  // now.
  fraChipMode->GetModeSettings(GetChipModeName(), settings);
  return settings;
}

void TfrmMain::ShowChipModeSettings(const TChipBase& chip) {
  fraChipMode->ShowChipSettings(chip);
}

TChipSettingsInput TfrmMain::ChipSettingsInput() {
  return fraChipMode->ChipSettingsInput(cbxIssue->currentText().toStdString(), GetChipText());
}

bool TfrmMain::ReadChipSettings(TChipBase& chip) {
  // The leading :: is needed because this method hides the free function of the same name.
  return ::ReadChipSettings(Ctx, chip, ChipSettingsInput());
}

void TfrmMain::ShowChipSettings(const TChipBase& chip) {
  SetChipText(chip.Compound);
  {
    const QSignalBlocker block(cbxIssue);
    // An issue missing from the list gives -1 and clears the selection; cbxIssueChange below then
    // stores an empty Ctx.CurIssue and uses end time 0.
    cbxIssue->setCurrentIndex(cbxIssue->findText(QString::fromStdString(chip.Issue)));
  }
  cbxIssueChange();
  ShowChipModeSettings(chip);
}

void TfrmMain::actFileNewProjExecute() {
  TfrmMainBase::actFileNewProjExecute();
  // Clears the code frame, which belongs to this window and not to the base class.
  fraChipCode1->SelectAllCodes(false);
}
