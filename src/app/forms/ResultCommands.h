// The result commands of the main window as actions: binds the command table's places to the
// commands of unt_ResultCmds and to the windows they open, and gives the result list its
// behaviour (contiguous selection, the right-button menu, double click to edit).
#pragma once
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "CommandBar.h"
#include "unt_ResultCmds.h"

class QAbstractItemView;
class QPoint;
class QWidget;
class TChipBase;
class TChipResult;
class TUnDoList;
class TdmLotteryBase;
class TFilterFactoryBase;

// What the result commands need of the main window.
class IResultWindow {
 public:
  virtual ~IResultWindow() = default;
  // The parent of dialogs.
  virtual QWidget* Host() = 0;
  // lstResult: column 0 the bet's number (" k"), column 1 the bet.
  virtual QAbstractItemView* ResultList() = 0;
  virtual void ShowResultPage(const std::string& file, int page, bool refreshCounts) = 0;
  // The current lottery shown again: name, issue list, current issue, bet-entry frame.
  virtual void ShowLotteryInfo() = 0;
  // The number in edtCurPage.
  virtual int CurPage() = 0;
  // One empty row in the list and "0" in lblResultCount.
  virtual void ShowEmptyResult() = 0;
  virtual std::string GetChipCodeAt(int index) = 0;
  virtual void SetChipText(const std::string& text) = 0;
  // The bet text without its first "+".
  virtual std::string StripPlusSign(const std::string& text) = 0;
  // The bet-entry frame's "全部选择"/"全部清除" and its smart pick of every position.
  virtual void SelectAllCodes(bool on) = 0;
  virtual void SmartPick() = 0;
  virtual TChipBase& Chip() = 0;
  virtual TChipResult& Result() = 0;
  virtual TUnDoList& UndoList() = 0;
  // The data module; null when the database is not open.
  virtual TdmLotteryBase* Dm() = 0;
  // The window's file dialogs (TfrmFileBase).
  virtual std::string GetOpenFile(const std::string& filter, const std::string& dir) = 0;
  virtual std::string GetSaveFile(const std::string& filter, const std::string& dir, const std::string& name,
                                  const std::string& ext) = 0;
  // The window's filter set filled from its filter pages; null when it has none.
  virtual TFilterFactoryBase* CollectFilters() { return nullptr; }
};

class TResultCommandsUi : public QObject {
  Q_OBJECT
 public:
  // The bet editor: shows preset (empty: none) and answers false when cancelled.
  using TChipEditor = std::function<bool(QWidget* parent, const std::string& preset, std::string& text)>;

  TResultCommandsUi(TCommandBar& bar, IResultWindow& window, TQorContext& ctx = QorCtx());

  // Replaces the bet editor (tests).
  TChipEditor ChipEditor;

  // The handlers, public for the window's own buttons (保存投注) and for tests.
  void LoadResult();
  void SaveResult();
  void SaveToDisk();
  void Reduce(int kind);
  void ChipEdit();
  void ChipAdd();
  void ChipDeleteSelect();
  void CopyResult();
  void ClearResult();
  void ResultSort();
  void ResultChaos();
  void ChipResultToFs();
  void UpdateStat();
  void LotteryData(int page);
  void RandomCompound();
  // The result tools' windows: recovery, random pick and prize query modal, the draw
  // statistics found again and refreshed.
  void FltCallback();
  void RandSelect();
  void ShotQuery();
  void KJStat();
  // "批量批量方案过滤" and "合并投注", modal; the current result is shown again afterwards.
  void BatBatFlt();
  void AllInOne();
  // "批量方案过滤", modal; the current result is shown again afterwards.
  void BatchFlt();
  // The validation view of the window's filter set with the menu item's kind (0 single bet,
  // 1 current bets, 2 eliminated bets, 3 draws), shown in front without waiting.
  void Validate(int kind);
  // 数据遗漏统计: a new omission-statistics window, shown without waiting.
  void DataStat();
  // lstResultMouseDown: the right button at a position of the list's viewport.
  void ResultListMenu(const QPoint& pos, bool popup = true);

  // Rows of the list: the number of a data row (0 for none) and its bet.
  int64_t RowNumber(int row) const;
  std::string RowBet(int row) const;
  // Whether the list holds only an empty row (or nothing).
  bool ListEmpty() const;

 private:
  void Apply(const rescmd::TCmdOutcome& out);
  // Page 1 of the current result with new counts, after a tool rewrote it.
  void ShowFirstPage();
  // The top and bottom rows of the selection (the current row when nothing is selected).
  bool SelectedRows(int& top, int& bottom) const;

  // The commands over the window's objects as they are now (the window makes them after its
  // menus).
  rescmd::TResultCmds Cmds();

  TCommandBar& FBar;
  IResultWindow& FWindow;
  TQorContext& FCtx;
};
