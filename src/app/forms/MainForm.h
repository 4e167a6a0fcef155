// TfrmMain: the main window of the program (the window of the digit lotteries). On top of
// TfrmMainBase it has the lottery name lblLotteryName, the issue list cbxIssue with the
// closing date lblIssueTime and the bet-entry frame fraChipCode1; it creates the bet
// generator, the filter set, the common-filter frame, the result class, the data module, the
// online commands and the notice bar.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <string>

#include "MainBaseForm.h"

class TBuyCommands;
class TfraChipCode;
class TOnlineCommands;
class TRealTimeMarquee;

class TfrmMain : public TfrmMainBase {
  Q_OBJECT
 public:
  explicit TfrmMain(TQorContext& ctx = QorCtx(), QWidget* parent = nullptr);

  void LoadCurLottery() override;
  void SaveCurLottery() override;
  void ShowLotteryInfo(const TLotteryInfo& info) override;
  void PrepareFilterCode(std::string& /*text*/) override {}
  // The first candidate of each row ("#" for an empty row); the index is not used.
  std::string GetChipCodeAt(int index) override;
  std::string GetChipText() override;
  void SetChipText(const std::string& text) override;
  std::string GetChipModeName() override;
  void ExtraHook() override {}
  void BuildBuySubMenu(int kind) override;
  // The links of hmurl on the purchase menu; nothing calls it.
  void BuildBuyMenu() override;
  bool ReadChipSettings(TChipBase& chip) override;
  void ShowChipSettings(const TChipBase& chip) override;
  TChipSettingsInput ChipSettingsInput() override;

  // The parameter text of the checked bet mode.
  virtual std::string GetChipModeSettings();
  // The mode part of loading bet settings.
  virtual void ShowChipModeSettings(const TChipBase& chip);

  void actFileNewProjExecute() override;
  // CurIssue and lblIssueTime from the issue list.
  void cbxIssueChange();
  // The issue list again from the database, the current issue selected (after downloads).
  void RefreshIssueList();

  TfraChipCode* fraChipCode1;
  QComboBox* cbxIssue;
  QLabel* lblLotteryName;
  QLabel* lblIssueTime;
  QToolButton* btnDownIssueData;  // beside cbxIssue: "期号及开奖数据下载"
  QToolButton* btnLotteryData;    // beside cbxIssue: "开奖记录维护" on the editor's first page
  TOnlineCommands* OnlineCommands = nullptr;
  TBuyCommands* BuyCommands = nullptr;          // the purchase client's commands
  TRealTimeMarquee* RealTimeMarquee = nullptr;  // the notice bar under the result list

 protected:
  void FormCreate();
  void FillIssueList(int32_t lotteryID);
  void FormShow() override;
};
