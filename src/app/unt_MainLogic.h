// The rules of the main window that need no window: its caption, the page arithmetic of
// the result list, the rows of a page, the work files and folders set up at creation, the
// texts and default names of the project commands, and the clean-up when it is destroyed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryVar.h"

namespace mainwin {
inline constexpr const char* AppTitle = "七星彩Qor";
inline constexpr const char* ProgramName = "vov";
inline constexpr const char* ProgramVersion = "1.0";

// The reseller's tag in the caption: empty without a name, the name itself when it carries
// its own brackets ("(", "（" or "【"), otherwise the name between 【 and 】.
std::string AgentTag(const std::string& agent);
// "vov" + tag + " " + "1.0".
std::string MainCaption(const std::string& agent);

// The page buttons: "<<上页" -1, "跳到" 0, "下页>>" 1.
inline constexpr int PriorPageTag = -1;
inline constexpr int GotoPageTag = 0;
inline constexpr int NextPageTag = 1;
inline constexpr const char* PageNumberWrongText = "对不起，请输入正确的页码！";
// The page a button shows: the number in the page edit plus the tag, limited to the page
// count; 1 below 1 or when there are no pages. False when the edit holds no number.
bool TargetPage(std::string_view editText, int tag, int totalPages, int& page);

// One row of the result list: the key column (" " + the bet's number) and the bet.
struct TResultRow {
  std::string Key;
  std::string Value;
  bool operator==(const TResultRow&) const = default;
};
// The one row an empty list shows; its text is " =".
inline const TResultRow EmptyResultRow{" ", ""};
// A line of ReadPage, " k=bet", as a row (a line without "=" is all key).
TResultRow SplitResultLine(const std::string& line);
// Whether the row holds a bet (anything but blanks in its value).
bool RowHasBet(const TResultRow& row);

// A bet text without its first "+".
std::string StripPlusSign(std::string text);

// "yyyy-mm-dd 开奖" of a closing time; empty for an unknown time (0).
std::string IssueTimeText(double endTime);

// What creation reads and prepares: the work-file names made absolute in the work folder,
// the project folder (DefaultChipDir, default "user/" in the data folder; created when
// missing), the two summary switches, and the folder "soft/" of the work folder.
struct TMainSetup {
  std::string ChipDir;   // with a trailing "/"
  std::string HelpFile;  // the program folder + "qor.chm"
};
TMainSetup SetupWorkFiles(TQorContext& ctx);

// Keys of section SYSTEM the window reads besides the settings dialog's.
inline constexpr const char* CurLotteryIDKey = "CurLotteryID";

// The project commands.
inline constexpr const char* ProjectFilter = "投注方案文件(*.chp)|*.chp";
inline constexpr const char* ProjectExt = "chp";
inline constexpr const char* SettingsExt = "vaskp";
// The dialogs of bet and filter settings saved alone: the project files and theirs, so that
// a file just saved is listed when it is opened again.
inline constexpr const char* SettingsFilter = "投注方案文件(*.chp;*.vaskp)|*.chp;*.vaskp";
inline constexpr const char* ProjectSuffix = "投注方案";
inline constexpr const char* FilterSetSuffix = "过滤方案";
// The default name of a save dialog: issue + lottery name + suffix.
std::string DefaultProjectName(const std::string& issue, const std::string& lotteryName, const char* suffix);

inline constexpr const char* AskSaveProjectText =
    "当前投注方案被修改，是否需要将当前投注方案保存？\r\n\r\n"
    "[是] 保存当前投注方案，继续操作\r\n"
    "[否] 不保存当前投注方案，继续操作\r\n"
    "[取消] 取消当前操作\r\n";
inline constexpr const char* ProjectLoadFailedText = "投注方案调出失败，请检查文件是否正确！";
inline constexpr const char* ProjectSavedText = "保存投注方案成功！";
inline constexpr const char* ProjectSaveFailedText = "保存投注方案失败，请检查设置条件是否正确！";
inline constexpr const char* ChipSetLoadFailedText = "投注设置调出失败，请检查文件是否正确！";
inline constexpr const char* FltSetLoadFailedText = "过滤设置调出失败，请检查文件是否正确！";
inline constexpr const char* UndoFailedText = "打开文件失败！\r\n文件格式错误或文件已损坏！";
inline constexpr const char* DatabaseFailedText = "数据库打开失败，程序将无法读取彩票数据！";

// The files the window leaves in the data folder that end with the program: the undo slots,
// the side files of long conditions and the model's work file. The work files (~CurTZ.qor,
// ~FltTZ.qor, ~TempTZ.qor, ~FltCheck.htm, LastProj.tmp, ...) are not among them.
const std::vector<std::string>& OwnTempPatterns();
// Deletes the files of the data folder that match OwnTempPatterns; errors are ignored.
void DeleteOwnTempFiles(const std::string& dataDir);
// At start, once the single-instance guard is held: deletes what the atomic writers of a run
// that was killed left in the data folder and its data/ (the database's folder).
void DeleteStaleTemporaries(const std::string& dataDir);
}  // namespace mainwin
