// TfrmMainBase: the main window without its lottery: the objects it owns for the program's
// lifetime, the paged result list, the filter and bet-mode areas, the project commands, the
// undo command, the two one-shot timers and the close sequence. TfrmMain (MainForm.h) adds
// the bet-entry frame and the issue list.
//
// Places that later parts fill: the menus and tool bar (BuildCommands: the window's own
// commands until the command table replaces it), the filter pages beside "常用过滤" in
// pgcFilter (BindSupFltRows, InitFilterPages, ReadFilterPages, ShowFilterPages,
// ClearFilterPages), the bet-mode page "原单处理" in pgcChip, the buttons "过滤", "保存投注",
// "我要代购" and "发起合买" (created disabled), the purchase menus (BuildBuySubMenu) and the
// update check of Timer2 (SilentUpdateCheck, set by TfrmMain).
#pragma once
#include <QAbstractTableModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "unt_ChipResult.h"
#include "unt_Chip_Base.h"
#include "unt_FilterRun.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_MainLogic.h"
#include "unt_Project.h"
#include "unt_UnDoList.h"

class TdmLottery;
class TfraChipMode;
class TfraFilterPages;
class TfrmCommFlt;
class TfrmFileBase;
class TMainRunActions;

// One page of the result list: at most 1000 rows of (" " + number, bet); an empty page is
// the one empty row " =".
class TResultPageModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TResultPageModel(QObject* parent = nullptr);

  void SetRows(std::vector<mainwin::TResultRow> rows);
  // The lines of ReadPage.
  void SetLines(const std::vector<std::string>& lines);
  const mainwin::TResultRow& Row(int row) const { return FRows.at(static_cast<std::size_t>(row)); }
  // " k=bet" of a row.
  QString RowText(int row) const;
  // Whether the list holds bets (not the one empty row).
  bool HasBets() const { return !FRows.empty() && mainwin::RowHasBet(FRows.front()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::vector<mainwin::TResultRow> FRows;
};

class TfrmMainBase : public QMainWindow, public IProjectWindow {
  Q_OBJECT
 public:
  explicit TfrmMainBase(TQorContext& ctx = QorCtx(), QWidget* parent = nullptr);
  ~TfrmMainBase() override;

  // The virtual operations, in their order.
  virtual void InitFilterPages();
  virtual void BindSupFltRows();
  virtual void LoadCurLottery() {}
  virtual void SaveCurLottery() {}
  virtual void ShowLotteryInfo(const TLotteryInfo& info) = 0;
  virtual void PrepareFilterCode(std::string& text) = 0;
  virtual std::string GetChipCodeAt(int index) = 0;
  virtual std::string GetChipText() = 0;
  virtual void SetChipText(const std::string& text) = 0;
  virtual std::string GetChipModeName() = 0;
  virtual void ExtraHook() = 0;
  virtual std::string StripPlusSign(const std::string& text) { return mainwin::StripPlusSign(text); }
  bool ReadChipSettings(TChipBase& chip) override = 0;
  void ShowChipSettings(const TChipBase& chip) override = 0;
  virtual void BuildBuyMenu() {}
  virtual void BuildBuySubMenu(int kind);
  virtual void AfterLotteryChange() {}
  // One page of a result file (empty name: the current result file); nothing when the file
  // is missing. A file that cannot be read leaves the list and the page edit as they were.
  virtual void ShowResultPage(const std::string& file, int page, bool refreshCounts);

  // The filter pages (fraFilterPages).
  TFilterPages ReadFilterPages() override;
  void ShowFilterPages(const TFilterPages& pages) override;
  virtual void ClearFilterPages();

  // lblResultCount and lblTotalPage from the current result file.
  void RefreshResultCount();
  void SetUndoEnabled(bool on) { actUnDo->setEnabled(on); }

  // Project files (false with the reason in LastProjectError).
  bool LoadProject(const std::string& file);
  bool SaveProject(const std::string& file);
  bool LoadChipSettings(const std::string& file);
  bool SaveChipSettings(const std::string& file);
  bool LoadFilterSettings(const std::string& file);
  bool SaveFilterSettings(const std::string& file, bool replaceFile = false);
  const std::string& LastProjectError() const { return FProjectError; }
  // The close question when the project changed; false keeps the window open.
  bool AskSaveProject();
  // Closes without asking again, after the caller asked the close question.
  void CloseAfterQuestion();

  // Handlers.
  void btnPriorPageClick(int tag);  // "<<上页" -1, "跳到" 0, "下页>>" 1
  virtual void actFileNewProjExecute();
  void actFileLoadProjExecute();
  void actFileSaveProjExecute();
  void actFileLoadChipSetExecute();
  void actFileSaveChipSetExecute();
  void actFileLoadFltSetExecute();
  void actFileSaveFltSetExecute();
  void actUnDoExecute();
  void actFileExitExecute() { close(); }
  void actFileLotteryTypeExecute();
  void Timer1Timer();
  void Timer2Timer();

  // Where the window turns to a dialog; tests set them, unset ones show the dialog.
  // The open dialog: the chosen file, empty when none.
  std::function<std::string(const std::string& filter, const std::string& dir)> ChooseOpenFile;
  // The save dialog: the name chosen (before the extension and overwrite rules), empty when none.
  std::function<std::string(const std::string& filter, const std::string& dir, const std::string& name)> ChooseSaveFile;
  // The lottery-type selector: the chosen type, 0 when none.
  std::function<int32_t(QWidget* parent, int32_t currentID)> SelectLottery;
  // The silent update check of Timer2; nothing until the update part connects it.
  std::function<void()> SilentUpdateCheck;

  // What the window owns for its lifetime, freed by the close sequence in this order.
  std::unique_ptr<TChipBase> Chip;  // the bet generator
  std::unique_ptr<TFilterFactoryBase> FilterSet;
  TfrmCommFlt* frmCommFlt = nullptr;  // the common-filter frame on "常用过滤"
  // The runs: the advanced and plug-in pages beside "常用过滤" with the total tolerance, the
  // bet-mode page "原单处理" (made by TfrmMain) and the commands "投注", "过滤", ...
  TfraFilterPages* fraFilterPages = nullptr;
  TfraChipMode* fraChipMode = nullptr;
  TMainRunActions* RunActions = nullptr;
  TQorContext& Context() const { return Ctx; }
  std::unique_ptr<TUnDoList> UndoList;
  std::unique_ptr<TChipResult> ResultClass;  // for its class operations
  std::unique_ptr<TdmLottery> Dm;            // the program's data module (dmLottery)
  // The purchase codes set before a purchase.
  std::string PlayType;
  std::string PollType;

  // The window's setup read at creation (project folder, help file).
  const mainwin::TMainSetup& Setup() const { return FSetup; }

  // Menus and tool bar.
  QMenu* mnuFile;
  QMenu* mnuChipFlt;
  QToolBar* ToolBar1;
  QAction* actFileLotteryType;  // "玩法介绍" (tool bar "彩种切换")
  QAction* actFileNewProj;      // "新建投注方案"
  QAction* actFileLoadProj;     // "调出投注方案" (tool bar "调出方案")
  QAction* actFileSaveProj;     // "保存投注方案" (tool bar "保存方案")
  QAction* actFileLoadChipSet;  // "调出投注设置"
  QAction* actFileSaveChipSet;  // "保存投注设置"
  QAction* actFileLoadFltSet;   // "调出过滤设置"
  QAction* actFileSaveFltSet;   // "保存过滤设置"
  QAction* actUnDo;             // "过滤恢复"
  QAction* actFileExit;         // "退出"
  QMenu* mnuChipList;           // "操作列表" of the bet panel
  QMenu* mnuFltList;            // "操作列表" of the filter panel

  // The three areas of the window.
  QVBoxLayout* pnlChip;  // bet entry and bet modes (TfrmMain fills its top)
  QTabWidget* pgcChip;   // the bet-mode pages
  QWidget* tabChipMode;  // "原单处理"
  QPushButton* btnChip;  // "投注 >>"
  QToolButton* btnChipList;
  QTabWidget* pgcFilter;  // the filter pages
  QWidget* tabCommFlt;    // "常用过滤"
  QToolButton* btnFltList;
  QPushButton* btnFilter;  // "过滤"

  // The result area.
  QTableView* lstResult;
  TResultPageModel* ResultModel;
  QLineEdit* edtCurPage;
  QLabel* lblTotalPage;
  QPushButton* btnPriorPage;  // "<<上页"
  QPushButton* btnGotoPage;   // "跳到"
  QPushButton* btnNextPage;   // "下页>>"
  QLabel* lblResultCount;
  QSpinBox* edtChipMul;
  QPushButton* btnSaveResult;  // "保存投注"
  QPushButton* btnBuyChip;     // "我要代购"
  QPushButton* btnUnionBuy;    // "发起合买"

  QTimer* Timer1;
  QTimer* Timer2;

 protected:
  // Creation up to the undo list; the lottery window creates its objects after it.
  void FormCreate();
  // The first show: filter rows and pages, the current lottery, the last project, timers.
  virtual void FormShow();
  bool FormCloseQuery() { return AskSaveProject(); }
  // Saves the current lottery and the last project, then frees the owned objects.
  void FormClose();
  // The window's own temporary files in the data folder.
  void FormDestroy();
  // The window's own commands on its menus, tool bar and the two "操作列表" menus.
  virtual void BuildCommands();
  // Whether the data module is open.
  bool DmReady() const;

  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  TQorContext& Ctx;

 private:
  void BuildResultArea(QWidget* host);
  // ShowResultPage; false when the file could not be read.
  bool ShowPage(const std::string& file, int page, bool refreshCounts);
  void ShowEmptyList();
  std::string OpenFile(const std::string& filter, const std::string& dir);
  std::string SaveFile(const std::string& filter, const std::string& dir, const std::string& name,
                       const std::string& ext);
  // The save dialog with the default name issue + lottery name + suffix.
  std::string AskSaveName(const char* filter, const std::string& dir, const char* suffix, const char* ext);
  // "调出投注设置" and "调出过滤设置".
  void LoadSettingsPart(bool (TfrmMainBase::*load)(const std::string&), const char* failedText);
  // The project files over the window's objects; false when they are gone (after close).
  template <class TRun>
  bool WithProject(TRun run);
  void FreeOwned();

  mainwin::TMainSetup FSetup;
  TfrmFileBase* FFileDialogs;
  std::string FProjectError;
  bool FShown = false;
  bool FClosed = false;
  bool FCloseAsked = false;
};
