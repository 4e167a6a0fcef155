/*
 * Supplies the main window's captions, page arithmetic, row splitting, default names and file
 * housekeeping as functions that need no window. Most of them just turn values into values.
 * SetupWorkFiles is the one that changes the shared context: it resets the work-file names, reads
 * the project folder and the two summary switches from the settings, and creates the folders. The
 * two clean-up functions do nothing when the data folder is empty.
 */
#include "unt_MainLogic.h"

#include <algorithm>
#include <filesystem>

#include "AdoBaseDM.h"
#include "unt_ConfigLogic.h"
#include "unt_FileUtil.h"
#include "unt_Filter_Base.h"
#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

namespace mainwin {

std::string AgentTag(const std::string& agent) {
  if (agent.empty()) return {};
  for (const char* bracket : {"(", "（", "【"})
    if (agent.find(bracket) != std::string::npos) return agent;
  return "【" + agent + "】";
}

std::string MainCaption(const std::string& agent) {
  return std::string(ProgramName) + AgentTag(agent) + " " + ProgramVersion;
}

// With 10 pages, "3" and tag 1 give 4, "10" and tag 1 stay at 10, and "1" and tag -1 stay at 1.
// When the text is no number, page is left untouched.
bool TargetPage(std::string_view editText, int tag, int totalPages, int& page) {
  int32_t shown = 0;
  if (!qor::StrToInt32(qor::TrimView(editText), shown)) return false;
  // Added in 64 bits, so 2147483647 plus 1 does not overflow before the limit is applied.
  const int64_t wanted = int64_t{shown} + tag;
  if (wanted < 1 || totalPages < 1)
    page = 1;
  else
    page = static_cast<int>(std::min<int64_t>(wanted, totalPages));
  return true;
}

TResultRow SplitResultLine(const std::string& line) {
  // Only the first "=" separates, so a later one stays in the bet.
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return {line, ""};
  return {line.substr(0, eq), line.substr(eq + 1)};
}

bool RowHasBet(const TResultRow& row) {
  return !qor::TrimView(row.Value).empty();
}

std::string StripPlusSign(std::string text) {
  if (std::size_t p = text.find('+'); p != std::string::npos) text.erase(p, 1);
  return text;
}

std::string IssueTimeText(double endTime) {
  if (endTime == 0) return {};
  return qordb::DateToText(endTime) + " 开奖";
}

TMainSetup SetupWorkFiles(TQorContext& ctx) {
  // From the plain names each time, so a second window of one process does not prefix twice.
  ctx.WorkFiles = TWorkFiles{};
  ctx.WorkFiles.PrefixWith(ctx.WorkDir);
  TExtIniFile& ini = ctx.Ini();
  TMainSetup setup;
  setup.HelpFile = TShareFunc::GetAppFile("qor.chm");
  // Slashes are normalized first, so the check for a trailing separator has to look for "/" only.
  setup.ChipDir = qor::NormalizeSlashes(
      ini.ReadString(syskeys::Section, syskeys::DefaultChipDir, syskeys::DefaultChipDirDefault(ctx)));
  if (!setup.ChipDir.empty() && setup.ChipDir.back() != '/') setup.ChipDir += '/';
  ctx.WorkFiles.UserDir = setup.ChipDir;
  ctx.ShowChipInfo = ini.ReadBool(syskeys::Section, syskeys::ShowChipInfo, syskeys::DefShowChipInfo);
  ctx.ShowFltInfo = ini.ReadBool(syskeys::Section, syskeys::ShowFltInfo, syskeys::DefShowFltInfo);
  std::error_code ec;
  // The error code keeps a folder that cannot be created from throwing and stopping the setup.
  fs::create_directories(ctx.WorkDir + "Soft", ec);  // pages written at run time (statistics)
  if (!setup.ChipDir.empty()) fs::create_directories(setup.ChipDir, ec);
  return setup;
}

std::string DefaultProjectName(const std::string& issue, const std::string& lotteryName, const char* suffix) {
  return issue + lotteryName + suffix;
}

const std::vector<std::string>& OwnTempPatterns() {
  static const std::vector<std::string> patterns = {"~undo*.int", "~*.mod", "~model.tmp", "~down.sql", "~team.sql"};
  return patterns;
}

void DeleteOwnTempFiles(const std::string& dataDir) {
  if (dataDir.empty()) return;
  for (const std::string& mask : OwnTempPatterns()) TShareFunc::DeleteFiles(dataDir, mask);
}

void DeleteStaleTemporaries(const std::string& dataDir) {
  // With an empty name the second path below would become the relative folder "data" of the
  // current directory.
  if (dataDir.empty()) return;
  qor::DeleteStaleTemporaries(dataDir);
  qor::DeleteStaleTemporaries(fs::path(dataDir) / "data");
}

}  // namespace mainwin
