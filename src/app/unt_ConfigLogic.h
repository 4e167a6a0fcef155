// The program options of section SYSTEM that the settings dialog "系统配置" edits, their
// keys and defaults (the main window reads the same keys with the same defaults), and
// the system facts the dialog shows. No Qt here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class IUserPrompt;
class TExtIniFile;
struct TQorContext;

namespace syskeys {
inline constexpr char Section[] = "SYSTEM";

inline constexpr char PageConfig[] = "pageConfig";
inline constexpr char ShowExceed[] = "chkShowExceed";
inline constexpr char AutoUpdateInfo[] = "chkAutoUpdateInfo";
inline constexpr char DefaultChipDir[] = "DefaultChipDir";
inline constexpr char ShowChipInfo[] = "ShowChipInfo";
inline constexpr char ShowFltInfo[] = "ShowFltInfo";
inline constexpr char UncombineBeforeFlt[] = "UncombineBeforeFlt";
inline constexpr char AutoLoadProj[] = "AutoLoadProj";
inline constexpr char RecordEdit[] = "RecordEdit";
inline constexpr char UseProxy[] = "rdbUseProxy";
inline constexpr char ProxyIP[] = "edtProxyIP";
inline constexpr char ProxyPort[] = "edtProxyPort";
inline constexpr char UseSysProxy[] = "rdbUseSysProxy";
inline constexpr char NotUseProxy[] = "rdbNotUseProxy";
inline constexpr char CurLotteryID[] = "CurLotteryID";

inline constexpr int DefPageConfig = 0;
inline constexpr bool DefShowExceed = true;
inline constexpr bool DefAutoUpdateInfo = true;
inline constexpr bool DefShowChipInfo = true;
inline constexpr bool DefShowFltInfo = true;
inline constexpr bool DefUncombineBeforeFlt = false;
inline constexpr bool DefAutoLoadProj = true;
inline constexpr int DefRecordEdit = 0;
inline constexpr bool DefUseProxy = false;
inline constexpr bool DefUseSysProxy = true;
inline constexpr bool DefNotUseProxy = false;
inline constexpr int DefCurLotteryID = 1;

// The default folder of the file dialogs: "user/" in the data folder (the program folder
// is read-only).
std::string DefaultChipDirDefault(const TQorContext& ctx);
}  // namespace syskeys

// The options as the dialog shows them.
struct TConfigSettings {
  int PageConfig = syskeys::DefPageConfig;
  bool ShowExceed = syskeys::DefShowExceed;
  bool AutoUpdateInfo = syskeys::DefAutoUpdateInfo;
  std::string DefaultChipDir;
  bool ShowChipInfo = syskeys::DefShowChipInfo;
  bool ShowFltInfo = syskeys::DefShowFltInfo;
  bool UncombineBeforeFlt = syskeys::DefUncombineBeforeFlt;
  bool AutoLoadProj = syskeys::DefAutoLoadProj;
  // Restore steps shown: the stored undo depth RecordEdit minus 1.
  int UndoSteps = syskeys::DefRecordEdit - 1;
  bool UseProxy = syskeys::DefUseProxy;
  std::string ProxyIP;
  std::string ProxyPort;
  bool UseSysProxy = syskeys::DefUseSysProxy;
  bool NotUseProxy = syskeys::DefNotUseProxy;

  bool operator==(const TConfigSettings&) const = default;
};

// The smallest number of restore steps that can be stored.
inline constexpr int MinUndoSteps = 1;
inline constexpr char UndoStepsTooLow[] = "恢复次数设置最少要设置为1次";

// Every key from the ini, missing ones at their defaults.
TConfigSettings LoadConfigSettings(const TExtIniFile& ini, const std::string& defaultChipDir);
// Writes every key; RecordEdit as UndoSteps + 1. Restore steps below MinUndoSteps are not
// written: the prompt shows UndoStepsTooLow and the answer is false (the other keys are
// written all the same).
bool SaveConfigSettings(TExtIniFile& ini, const TConfigSettings& settings, IUserPrompt& prompt);
// What "应 用" changes at once: the file dialogs' default folder and the two summary switches.
void ApplyConfigSettings(const TConfigSettings& settings, TQorContext& ctx);

// The facts shown on the page " 常规设置 ".
struct TSystemFacts {
  uint64_t TotalMemory = 0;      // bytes
  uint64_t AvailableMemory = 0;  // bytes
  std::string CpuType;           // "Intel 80386", "Intel 80486", "Intel Pentium" or "其他类型"
  int CpuCount = 0;
};

// Total and available memory from a /proc/meminfo text (MemTotal, MemAvailable, else
// MemFree); zero where a line is missing.
void ParseMemInfo(std::string_view text, uint64_t& total, uint64_t& available);
// The processor type text from a /proc/cpuinfo text: an Intel processor of family 3, 4
// or 5 is one of the three the dialog names; anything else is "其他类型".
std::string ParseCpuType(std::string_view text);
// "%d MB": bytes / 1048576, rounded.
std::string MemoryText(uint64_t bytes);
// "%s × %d".
std::string CpuText(const TSystemFacts& facts);
// The facts of this machine.
TSystemFacts ReadSystemFacts();
