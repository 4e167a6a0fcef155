/*
 * Fixed data behind the main window's menus and buttons, handed out by two accessors. One gives
 * the titles of the menu bar; the other gives a flat table in which a row ties a place in the
 * window to a command key, with a tag where rows sharing a key must differ. The title constants
 * are shared by both, so a main-menu row and the title it belongs under use the same text. Both
 * lists are built on first use and stay constant afterwards, so there is no set-up call to make
 * and callers can share them by reference.
 */
#include "unt_CommandTable.h"

namespace {

using A = TCmdArea;
constexpr TCmdState Later = TCmdState::Later;
// Used by rows that stay enabled although choosing them does nothing, such as "MemberLogin" and
// "About". They need it spelled out, because a row that leaves the state off gets Ready.
constexpr TCmdState Inert = TCmdState::Inert;
// Equal to the default of the State field, so it changes nothing where it ends a row. It must be
// written where Hidden or Hint follows, because the fields are filled by position: "actDownIssue"
// needs it before its true, and "actNotepad" before false and its program list.
constexpr TCmdState Ready = TCmdState::Ready;

// These texts are both the visible titles and the keys that rows carry in their Menu field, so a
// title is changed here and not in a row. The letter after "&" is the Alt key of the menu in Qt;
// the letters F, U, T, R, B, I, S and H are all different, and a new title needs one that is still
// free.
constexpr const char* File = "文件(&F)";
constexpr const char* Online = "在线升级(&U)";
constexpr const char* Filter = "投注过滤(&T)";
constexpr const char* Result = "投注结果(&R)";
// Four rows of the table write this text out again as the first part of a path, for example
// "购买彩票(&B)/购买足彩", since a const char* cannot be joined to a literal at compile time. A change
// here must be made in those rows too, or their path no longer starts with a title from MainMenus.
constexpr const char* Buy = "购买彩票(&B)";
constexpr const char* Chart = "数据图表(&I)";
constexpr const char* System = "系统(&S)";
constexpr const char* HelpMenu = "使用帮助(&H)";

}  // namespace

// The order of this list is the same as the order of the main-menu groups in CommandTable, so a
// menu added here belongs at the matching place there. The list is a local static: C++ builds it
// once, on the first call, even if threads race for it, and the reference stays valid until the
// program's statics are destroyed.
const std::vector<std::string>& MainMenus() {
  static const std::vector<std::string> menus = {File, Online, Filter, Result, Buy, Chart, System, HelpMenu};
  return menus;
}

// A command key may occur in several rows, so look up a single place by Name, not by Command.
// Where rows with one key must act differently, the tag tells them apart: "SelectAllCodes" has 1
// for selecting and 0 for clearing, and "Validate" has 3, 1, 2, 0 in menu order, so a tag is not a
// position. The two "RunProgram" rows both have tag 0 and differ by Hint, a list of program names
// separated by semicolons.
const std::vector<TCommandDef>& CommandTable() {
  // Trailing fields left out take the defaults of TCommandDef: the "actLotteryData" row stops
  // after "", 1, which gives no shortcut, tag 1, Ready, shown, no hint. A separator is known by
  // its caption "-" and not by its name, since "N48", "N51" and "N55" are real commands. Prefer a
  // cmd:: constant for the key: a misspelt constant fails to compile, while a misspelt literal is
  // simply another key.
  static const std::vector<TCommandDef> table = {
      // 文件(&F)
      {A::MainMenu, File, "actFileLotteryType", cmd::LotteryType, "玩法介绍"},
      {A::MainMenu, File, "N1", "", "-"},
      {A::MainMenu, File, "actFileNewProj", cmd::NewProj, "新建投注方案"},
      {A::MainMenu, File, "actFileLoadProj", cmd::LoadProj, "调出投注方案"},
      {A::MainMenu, File, "actFileSaveProj", cmd::SaveProj, "保存投注方案"},
      {A::MainMenu, File, "N2", "", "-"},
      {A::MainMenu, File, "actLoadResult", cmd::LoadResult, "调出投注结果"},
      {A::MainMenu, File, "actSaveResult", cmd::SaveResult, "保存投注结果"},
      {A::MainMenu, File, "N3", "", "-"},
      {A::MainMenu, File, "actFileExit", cmd::Exit, "退出"},
      // 在线升级(&U)
      {A::MainMenu, Online, "actDownIssue", "DownIssue", "彩票期号下载", "", 0, Ready, true},
      {A::MainMenu, Online, "actDownIssueData", "DownIssueData", "期号及开奖数据下载", "", 0, Ready},
      {A::MainMenu, Online, "actDownHistory", "DownHistory", "历史开奖数据下载", "", 0, Ready},
      {A::MainMenu, Online, "actDownRules", "DownRules", "彩票玩法更新", "", 0, Ready},
      {A::MainMenu, Online, "actSoftUpdate", "SoftUpdate", "软件在线升级", "", 0, Ready},
      // 投注过滤(&T)
      {A::MainMenu, Filter, "actChip", cmd::Chip, "投注", "F5"},
      {A::MainMenu, Filter, "actChipAssistant", cmd::ChipAssistant, "投注助手"},
      {A::MainMenu, Filter, "actUnDo", cmd::UnDo, "过滤恢复"},
      {A::MainMenu, Filter, "N4", "", "-"},
      {A::MainMenu, Filter, "actBatchFlt", cmd::BatchFlt, "批量方案过滤"},
      {A::MainMenu, Filter, "actBatBatFlt", cmd::BatBatFlt, "批量批量方案过滤"},
      {A::MainMenu, Filter, "actFltCallback", cmd::FltCallback, "过滤回收"},
      // 投注结果(&R)
      {A::MainMenu, Result, "actResultPrint", "Print", "打印", "", 0, Ready},
      {A::MainMenu, Result, "actAllInOne", cmd::AllInOne, "合并投注"},
      {A::MainMenu, Result, "actShotQuery", cmd::ShotQuery, "中奖查询"},
      {A::MainMenu, Result, "N5", "", "-"},
      {A::MainMenu, Result, "actResultSaveToDisk", cmd::SaveToDisk, "投注结果发送到软盘 "},
      {A::MainMenu, Result, "actRandSelect", cmd::RandSelect, "随机选注"},
      {A::MainMenu, Result, "actResultSort", cmd::ResultSort, "投注结果排序"},
      // 购买彩票(&B)
      {A::MainMenu, "购买彩票(&B)/购买足彩", "mnuBuyZC", "BuyZC", "", "", 2, Ready},
      {A::MainMenu, "购买彩票(&B)/购买福彩", "mnuBuyFC", "BuyFC", "", "", 0, Ready},
      {A::MainMenu, "购买彩票(&B)/购买体彩", "mnuBuyTC", "BuyTC", "", "", 1, Ready},
      {A::MainMenu, "购买彩票(&B)/购买快频", "mnuBuyKP", "BuyKP", "", "", 3, Ready},
      {A::MainMenu, Buy, "actLastDraws", "LastDraws", "最新开奖", "", 0, Ready},
      {A::MainMenu, Buy, "N6", "", "-"},
      {A::MainMenu, Buy, "actMemberLogin", "MemberLogin", "会员登陆", "", 0, Inert},
      {A::MainMenu, Buy, "actJoinGroup", "JoinGroup", "参与合买", "", 0, Inert},
      {A::MainMenu, Buy, "actOnlineBuy", "OnlineBuy", "在线代购", "", 0, Inert},
      // 数据图表(&I)
      {A::MainMenu, Chart, "actKJStat", cmd::KJStat, "数据统计图表"},
      {A::MainMenu, Chart, "actLotteryData", cmd::LotteryData, "开奖记录维护", "", 1},
      {A::MainMenu, Chart, "actUpdateStat", cmd::UpdateStat, "历史数据统计"},
      {A::MainMenu, Chart, "actDataStat", cmd::DataStat, "数据遗漏统计"},
      // 系统(&S)
      {A::MainMenu, System, "actDllFltManage", cmd::DllFltManage, "过滤插件管理"},
      {A::MainMenu, System, "actConfig", cmd::Config, "系统设置"},
      {A::MainMenu, System, "N7", "", "-"},
      {A::MainMenu, System, "actNotepad", cmd::RunProgram, "记事本", "", 0, Ready, false,
       "gnome-text-editor;gedit;kate;mousepad;xed;pluma;leafpad"},
      {A::MainMenu, System, "actCalc", cmd::RunProgram, "计算器", "", 0, Ready, false,
       "gnome-calculator;kcalc;galculator;mate-calc;qalculate-gtk;xcalc"},
      {A::MainMenu, System, "N8", "", "-"},
      {A::MainMenu, System, "actStatSet", cmd::StatSet, "统计参数设置"},
      // 使用帮助(&H)
      {A::MainMenu, HelpMenu, "actHelp", cmd::Help, "帮助"},
      {A::MainMenu, HelpMenu, "N9", "", "-"},
      // Their fixed addresses are not known to this system.
      {A::MainMenu, HelpMenu, "actHomePage", "HomePage", "公司主页", "", 0, Ready},
      {A::MainMenu, HelpMenu, "actGuestBook", "GuestBook", "留言板", "", 0, Ready},
      {A::MainMenu, HelpMenu, "actForum", "Forum", "产品论坛", "", 0, Ready},
      {A::MainMenu, HelpMenu, "N10", "", "-"},
      {A::MainMenu, HelpMenu, "actAbout", "About", "关于 ...", "", 0, Inert},

      // The tool bar.
      {A::ToolBar, "", "tbnLotteryType", cmd::LotteryType, "彩种切换"},
      {A::ToolBar, "", "tbnLoadProj", cmd::LoadProj, "调出方案"},
      {A::ToolBar, "", "tbnSaveProj", cmd::SaveProj, "保存方案"},
      {A::ToolBar, "", "tbnDownIssueData", "DownIssueData", "彩期更新", "", 0, Ready},
      {A::ToolBar, "", "tbnShotQuery", cmd::ShotQuery, "中奖查询"},
      {A::ToolBar, "", "actFltModel", cmd::FltModel, "模型管家"},
      {A::ToolBar, "", "tbnUserLogin", "UserLogin", "用户登陆", "", 0, Ready},

      // Beside the issue list: the draw-history editor on its first page.
      {A::IssueBar, "", "tbnLotteryData", cmd::LotteryData, "开奖记录维护", "", 0},

      // The bet panel's menu.
      {A::ChipMenu, "", "actFileLoadChipSet", cmd::LoadChipSet, "调出投注设置"},
      {A::ChipMenu, "", "actFileSaveChipSet", cmd::SaveChipSet, "保存投注设置"},
      {A::ChipMenu, "", "N11", "", "-"},
      {A::ChipMenu, "", "mnuSelectAllCodes", cmd::SelectAllCodes, "全部选择", "", 1},
      {A::ChipMenu, "", "mnuClearAllCodes", cmd::SelectAllCodes, "全部清除", "", 0},
      {A::ChipMenu, "", "mnuRandomCompound", cmd::RandomCompound, "随机选号"},
      {A::ChipMenu, "", "mnuSmartPick", cmd::SmartPick, "智能选号"},
      {A::ChipMenu, "", "N12", "", "-"},
      {A::ChipMenu, "", "actChipResultToFs", cmd::ChipResultToFs, "投注结果还原"},

      // The filter panel's menu.
      {A::FilterMenu, "", "actFileLoadFltSet", cmd::LoadFltSet, "调出过滤设置"},
      {A::FilterMenu, "", "actFileSaveFltSet", cmd::SaveFltSet, "保存过滤设置"},
      {A::FilterMenu, "", "N48", cmd::ClearFilters, "清空过滤条件"},
      {A::FilterMenu, "", "N51", cmd::TotalErrAssistant, "总容错助手"},
      {A::FilterMenu, "", "N13", "", "-"},
      {A::FilterMenu, "", "mnuValidateHistory", cmd::Validate, "历史开奖校验", "", 3},
      {A::FilterMenu, "", "mnuValidateBefore", cmd::Validate, "过滤前校验", "", 1},
      {A::FilterMenu, "", "mnuValidateDropped", cmd::Validate, "被滤除注校验", "", 2},
      {A::FilterMenu, "", "mnuValidateSingle", cmd::Validate, "单注校验", "", 0},
      {A::FilterMenu, "", "N14", "", "-"},
      {A::FilterMenu, "", "mnuBatchFlt", cmd::BatchFlt, "批量方案过滤"},
      {A::FilterMenu, "", "mnuBatBatFlt", cmd::BatBatFlt, "批量批量过滤"},
      {A::FilterMenu, "", "mnuFltCallback", cmd::FltCallback, "过滤回收"},
      {A::FilterMenu, "", "N15", "", "-"},
      {A::FilterMenu, "", "mnuDllFltManage", cmd::DllFltManage, "过滤插件管理"},

      // The result list's menu.
      {A::ResultMenu, "", "mnuLoadResult", cmd::LoadResult, "调出投注结果"},
      {A::ResultMenu, "", "mnuSaveResult", cmd::SaveResult, "保存投注"},
      {A::ResultMenu, "", "N16", "", "-"},
      {A::ResultMenu, "投注结果缩水", "actResultFreeShrink", cmd::Reduce, "自由缩水", "", 0, Ready, true},
      {A::ResultMenu, "投注结果缩水", "actShrink1", cmd::Reduce, "中N保N-1缩水", "", 1},
      {A::ResultMenu, "投注结果缩水", "actShrink2", cmd::Reduce, "中N保N-2缩水", "", 2},
      {A::ResultMenu, "投注结果缩水", "actShrink3", cmd::Reduce, "中N保N-3缩水", "", 3},
      {A::ResultMenu, "", "mnuCopyResult", cmd::Copy, "复制"},
      {A::ResultMenu, "", "actChipEdit", cmd::ChipEdit, "投注编辑(&E)"},
      {A::ResultMenu, "", "actChipDeleteSelect", cmd::ChipDelete, "删除选中注"},
      {A::ResultMenu, "", "N55", cmd::ClearResult, "全部清除"},
      {A::ResultMenu, "", "actChipAdd", cmd::ChipAdd, "添加投注"},
      {A::ResultMenu, "", "N17", "", "-"},
      {A::ResultMenu, "", "mnuRandSelect", cmd::RandSelect, "随机选注"},
      {A::ResultMenu, "", "mnuResultSort", cmd::ResultSort, "投注结果排序"},
      {A::ResultMenu, "", "actResultChaos", cmd::ResultChaos, "乱序重排"},
      {A::ResultMenu, "将投注结果发送到", "mnuSaveToDisk", cmd::SaveToDisk, "3.5 软盘 "},
      {A::ResultMenu, "", "N18", "", "-"},
      {A::ResultMenu, "", "mnuResultStat", cmd::ResultStat, "号码分布统计"},
      {A::ResultMenu, "", "mnuResultAnalysis", cmd::ResultAnalysis, "号码频率统计"},
      {A::ResultMenu, "", "mnuResultStat3", cmd::ResultStat3, "二码出号统计"},
  };
  // The vector is const and never grows, so pointers to its rows stay good as long as the table
  // does. A copied row is good too, as its text fields point to string literals.
  return table;
}
