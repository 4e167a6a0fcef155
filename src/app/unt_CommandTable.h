// The command table of the main window: every menu item, tool-bar button and popup item with
// its caption, shortcut, place and the command it runs. The window builds its menus from this
// table (CommandBar.h), so the menus read like the table.
//
// Several places may run one command (the menu item and the tool-bar button of the lottery
// switch, the reductions' items told apart by their tag); handlers are bound per command.
#pragma once
#include <string>
#include <vector>

enum class TCmdArea {
  MainMenu,    // the menu bar
  ToolBar,     // the tool bar, in table order
  ChipMenu,    // "操作列表" of the bet panel
  FilterMenu,  // "操作列表" of the filter panel
  ResultMenu,  // "操作列表" of the result list (right button)
  IssueBar,    // the tool buttons beside the issue list; the window puts each action on its button
};

enum class TCmdState {
  Ready,  // enabled from the start
  Later,  // opens a window not built yet: shown disabled until its issue enables it
  Inert,  // does nothing by design, enabled
};

struct TCommandDef {
  TCmdArea Area;
  const char* Menu;     // menu path within the area, sub-menus joined by "/"; "" at the top
  const char* Name;     // the action's objectName
  const char* Command;  // the handler key
  const char* Caption;  // "-": a separator
  const char* Shortcut = "";
  int Tag = 0;
  TCmdState State = TCmdState::Ready;
  bool Hidden = false;
  const char* Hint = "";  // the program "记事本" and "计算器" start
};

// Every place of every command, in the order the menus show them.
const std::vector<TCommandDef>& CommandTable();
// The menu bar's menus, in order.
const std::vector<std::string>& MainMenus();
// The caption of the three popup menus.
inline constexpr const char* PopupCaption = "操作列表";

// Command keys the result commands bind (others are bound by the windows that own them).
namespace cmd {
inline constexpr const char* LotteryType = "LotteryType";
inline constexpr const char* NewProj = "NewProj";
inline constexpr const char* LoadProj = "LoadProj";
inline constexpr const char* SaveProj = "SaveProj";
inline constexpr const char* LoadResult = "LoadResult";
inline constexpr const char* SaveResult = "SaveResult";
inline constexpr const char* Exit = "Exit";
inline constexpr const char* Chip = "Chip";
inline constexpr const char* ChipAssistant = "ChipAssistant";
inline constexpr const char* UnDo = "UnDo";
inline constexpr const char* SaveToDisk = "SaveToDisk";
inline constexpr const char* ResultSort = "ResultSort";
inline constexpr const char* ResultChaos = "ResultChaos";
inline constexpr const char* Reduce = "Reduce";
inline constexpr const char* Copy = "Copy";
inline constexpr const char* ChipEdit = "ChipEdit";
inline constexpr const char* ChipDelete = "ChipDelete";
inline constexpr const char* ClearResult = "ClearResult";
inline constexpr const char* ChipAdd = "ChipAdd";
inline constexpr const char* ChipResultToFs = "ChipResultToFs";
inline constexpr const char* LotteryData = "LotteryData";
inline constexpr const char* UpdateStat = "UpdateStat";
inline constexpr const char* RunProgram = "RunProgram";
inline constexpr const char* Help = "Help";
inline constexpr const char* LoadChipSet = "LoadChipSet";
inline constexpr const char* SaveChipSet = "SaveChipSet";
inline constexpr const char* SelectAllCodes = "SelectAllCodes";
inline constexpr const char* RandomCompound = "RandomCompound";
inline constexpr const char* SmartPick = "SmartPick";
inline constexpr const char* LoadFltSet = "LoadFltSet";
inline constexpr const char* SaveFltSet = "SaveFltSet";
inline constexpr const char* ClearFilters = "ClearFilters";
inline constexpr const char* TotalErrAssistant = "TotalErrAssistant";
inline constexpr const char* FltModel = "FltModel";
inline constexpr const char* Config = "Config";
inline constexpr const char* DllFltManage = "DllFltManage";
inline constexpr const char* FltCallback = "FltCallback";
inline constexpr const char* RandSelect = "RandSelect";
inline constexpr const char* ShotQuery = "ShotQuery";
inline constexpr const char* BatBatFlt = "BatBatFlt";
inline constexpr const char* BatchFlt = "BatchFlt";
inline constexpr const char* Validate = "Validate";
inline constexpr const char* AllInOne = "AllInOne";
inline constexpr const char* ResultStat = "ResultStat";
inline constexpr const char* KJStat = "KJStat";
inline constexpr const char* Print = "Print";
inline constexpr const char* DownIssue = "DownIssue";
inline constexpr const char* DownIssueData = "DownIssueData";
inline constexpr const char* DownHistory = "DownHistory";
inline constexpr const char* DownRules = "DownRules";
inline constexpr const char* SoftUpdate = "SoftUpdate";
inline constexpr const char* HomePage = "HomePage";
inline constexpr const char* Forum = "Forum";
inline constexpr const char* GuestBook = "GuestBook";
inline constexpr const char* DataStat = "DataStat";
inline constexpr const char* StatSet = "StatSet";
inline constexpr const char* ResultAnalysis = "ResultAnalysis";
inline constexpr const char* ResultStat3 = "ResultStat3";
}  // namespace cmd
