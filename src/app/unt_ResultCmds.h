// The main window's commands on the current result file ~CurTZ.qor: open and save, the
// reductions, edit, add and delete bets, copy, clear, sort, shuffle, back to a compound and
// the rebuild of the draw statistics.
//
// Each command opens, changes and closes the file within one call and shows its own messages
// through the context's prompt; its outcome tells the window what to do next (show which page,
// enable the undo command, make which row current). Every rewrite goes through a temporary
// file renamed over the current result, so a refused or failed command leaves it as it was.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "unt_ChipResult.h"
#include "unt_LotteryVar.h"

class TChipBase;
class TdmLotteryBase;

namespace rescmd {

// The dialog filter of result files (the window turns it into its own form).
inline constexpr const char* ResultFileFilter = "投注结果文件(*.txt)|*.txt|投注结果文件(*.qor)|*.qor|所有文件(*.*)|*.*";
inline constexpr const char* OpenFailed = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
inline constexpr const char* SaveDone = "投注结果保存成功！";
inline constexpr const char* SaveFailed = "对不起，投注结果保存失败！";
inline constexpr const char* DiskFailed =
    "对不起，投注结果保存失败！\r\n请检查软驱(A)已经插入了软盘，并且软盘有足够的空间保存本次投注结果！";
inline constexpr const char* ReduceEmpty = "投注结果为空，请先进行投注操作！";
inline constexpr const char* ReduceCancelled = "缩水操作被用户取消！";
inline constexpr const char* LengthRefused = "对不起，投注号码的位数与当前投注结果的位数不一致！";
inline constexpr const char* TooManyRefused = "对不起，投注结果将超过 2147483647 注，无法保存！";
inline constexpr const char* StatQuestion =
    "系统将对历史数据进行重新统计分析，这可能需要几分钟。\r\n您确实需要继续执行该功能吗？";
inline constexpr const char* StatDone = "恭喜，本次历史数据统计完毕！";
// The name of the floppy copy; this system puts it in the project folder.
inline constexpr const char* DiskFileName = "vov.txt";

// What a command did.
struct TCmdOutcome {
  bool Ran = false;          // the command went past its first checks
  bool Pushed = false;       // an undo copy was made
  bool UndoEnabled = false;  // the push found a current result: enable the undo command
  bool ShowPage = false;     // the window shows Page of the current result file
  int Page = 1;              // 0: the page in edtCurPage
  bool RefreshCounts = false;
  bool SelectLastRow = false;  // the list's last row becomes the current row
  bool ClearList = false;      // the list shows one empty row and the count "0"
};

// The result saved under a name: kind 1 (plain text) for ".txt" in any case, else kind 2.
int SaveKind(const std::string& file);
// Lottery name + issue + "投注结果".
std::string DefaultResultName(const TQorContext& ctx);
// The project folder: DefaultChipDir as the window set it, under the data folder when relative.
std::string ProjectFolder(const TQorContext& ctx);
// The clipboard text of a selection given top row first: the bets from the bottom row up,
// each followed by CR LF.
std::string CopyText(const std::vector<std::string>& betsTopDown);
// The positions of a compact bet text (parenthesised groups count once, "+" not at all) and
// the number of single bets it stands for (saturating at INT64_MAX).
int BetPositions(std::string_view compact);
int64_t BetCount(std::string_view compact);

class TResultCmds {
 public:
  // pushUndo makes an undo copy of the current result and answers whether one existed.
  TResultCmds(TQorContext& ctx, TChipResult& result, std::function<bool()> pushUndo);

  // "调出投注结果": file chosen in the open dialog (empty: cancelled).
  TCmdOutcome LoadResult(const std::string& file);
  // "保存投注": target chosen in the save dialog (empty: cancelled).
  TCmdOutcome SaveResult(const std::string& target);
  // "投注结果发送到软盘 " into ProjectFolder()/vov.txt.
  TCmdOutcome SaveToDisk();
  // The reductions, kind from the item's tag; baseBet is GetChipCodeAt(1).
  TCmdOutcome Reduce(TChipBase& chip, int kind, const std::string& baseBet);
  // "投注编辑": the bet numbered number (from 1) replaced by the expansion of the edited text
  // (comma or compact form): the last expanded bet takes its place, the others go to the end.
  TCmdOutcome EditChip(int64_t number, const std::string& editedText);
  // "添加投注": the expansion appended. An empty file takes the text's length as its record
  // length; a file with bets refuses a text of another length, so lengths never mix.
  TCmdOutcome AddChips(const std::string& enteredText);
  // "删除选中注": the bets numbered first to last (from 1) removed.
  TCmdOutcome DeleteRange(int64_t first, int64_t last);
  // "全部清除".
  TCmdOutcome ClearAll(TChipBase& chip);
  // "投注结果排序" and "乱序重排".
  TCmdOutcome Sort();
  TCmdOutcome Shuffle();
  // "投注结果还原": the digits per position of the current result go to setChipText and are
  // shown with their count; a result without bets does nothing.
  TCmdOutcome ResultToCompound(const std::function<void(const std::string&)>& setChipText);
  // "历史数据统计": asks, then rebuilds the omission rows of the current lottery.
  TCmdOutcome RebuildDrawStat(TdmLotteryBase& dm);

  const std::string& CurFile() const { return FCtx.WorkFiles.CurTZ; }

 private:
  // The number of bets in the current result file; -1 (after a warning) when it is damaged.
  int64_t CountOrWarn();
  void Info(const std::string& text) const { FCtx.Prompt->ShowInfo(text); }
  void Warning(const std::string& text) const { FCtx.Prompt->ShowWarning(text); }

  TQorContext& FCtx;
  TChipResult& FResult;
  std::function<bool()> FPushUndo;
};

}  // namespace rescmd
