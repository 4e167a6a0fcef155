// The records of the lottery model, the array types and the program-wide state.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "unt_IniFile.h"
#include "unt_Interfaces.h"
#include "unt_LotteryDef.h"

// One lottery type. It crosses to the plug-ins through the callback interface, so the
// order and widths of its fields are one layout in the program and every plug-in.
struct TLotteryInfo {
  int32_t LotteryID = 0;  // 0 or less: none
  std::string LotteryName;
  int32_t BaseCodeCount = 0;
  int32_t BaseCodeMin = 0;
  int32_t BaseCodeMax = 0;
  int32_t SpecCodeCount = 0;
  int32_t SpecCodeMin = 0;
  int32_t SpecCodeMax = 0;
  bool WantSeqShot = false;

  // Characters of one bet: the base positions, then the special ones.
  int PosCount() const { return BaseCodeCount + SpecCodeCount; }
};
static_assert(std::is_standard_layout_v<TLotteryInfo>);
static_assert(sizeof(TLotteryInfo::LotteryID) == 4 && sizeof(TLotteryInfo::BaseCodeCount) == 4 &&
              sizeof(TLotteryInfo::SpecCodeMax) == 4 && sizeof(TLotteryInfo::WantSeqShot) == 1);
static_assert(offsetof(TLotteryInfo, LotteryID) < offsetof(TLotteryInfo, LotteryName) &&
                  offsetof(TLotteryInfo, LotteryName) < offsetof(TLotteryInfo, BaseCodeCount) &&
                  offsetof(TLotteryInfo, BaseCodeCount) < offsetof(TLotteryInfo, BaseCodeMin) &&
                  offsetof(TLotteryInfo, BaseCodeMin) < offsetof(TLotteryInfo, BaseCodeMax) &&
                  offsetof(TLotteryInfo, BaseCodeMax) < offsetof(TLotteryInfo, SpecCodeCount) &&
                  offsetof(TLotteryInfo, SpecCodeCount) < offsetof(TLotteryInfo, SpecCodeMin) &&
                  offsetof(TLotteryInfo, SpecCodeMin) < offsetof(TLotteryInfo, SpecCodeMax) &&
                  offsetof(TLotteryInfo, SpecCodeMax) < offsetof(TLotteryInfo, WantSeqShot),
              "TLotteryInfo field order is shared with the plug-ins");

// The reseller branding, read from user.dat.
struct TAgentOEM {
  int32_t agentid = 0;
  std::string agent;  // stored enciphered in user.dat
  std::string HomePageUrl;
  std::string HomePageCaption;
  std::string Reserved1, Reserved2;  // nothing fills these
  std::string SoftName;
  std::string VisibleRule = "011101";
  // The main window's own: the sale site, the broadcast page and the draw-result site.
  std::string SaleUrlRoot;
  std::string MiUrl;
  std::string KjUrl;
};

// One group condition of the generator and the group filters: "text:min-max".
struct TCommZoneSet {
  int32_t Word = 0;
  std::string Text;
  int32_t Min = 0;
  int32_t Max = 0;
};

using TStrArrayChip = std::vector<std::string>;
using TIntArrayChip = std::vector<int32_t>;
using TByteArrayChip = std::vector<uint8_t>;
using TArrInteger = std::vector<int32_t>;
using TArrBinChipF = std::vector<TByteArrayChip>;
using TCodeIntRow = std::array<int32_t, 10>;
using TArrCodeIntArr = std::vector<TCodeIntRow>;

// Chinese digit names; position k (from 1) is labelled DigitNames[k % 10].
inline constexpr std::array<const char*, 10> DigitNames = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// The work files. Their names are relative until the main window prefixes them with WorkDir.
struct TWorkFiles {
  std::string TempTZ = "~TempTZ.qor";      // copy of the current result taken by the filter run
  std::string CurTZ = "~CurTZ.qor";        // the current result file
  std::string FltTZ = "~FltTZ.qor";        // bets eliminated by the last filter run
  std::string LastProj = "LastProj.tmp";   // the automatically saved project
  std::string LastBat = "LastBat.tmp";     // the last batch list
  std::string LastBB = "LastBB.tmp";       // the last list of batch lists
  std::string FltCheck = "~FltCheck.htm";  // the page of the last validation report
  std::string UserDir = "user/";           // saved result files; replaced by DefaultChipDir

  // Turns the first seven names into paths in the work folder (which ends with "/").
  void PrefixWith(const std::string& workDir);
};

// The program-wide state. The program has one (QorCtx()); tests build their own or reset it.
struct TQorContext {
  TLotteryInfo CurLotteryInfo;
  std::string CurIssue;
  std::string CurChipText;  // the current compound in comma form
  std::string WorkDir;      // the data folder, with a trailing "/"
  TWorkFiles WorkFiles;
  std::unique_ptr<TExtIniFile> SysIni;  // never null after InitShareVar2
  bool ShowChipInfo = true;
  bool ShowFltInfo = true;
  bool ProjModified = false;
  int32_t LotPosCount = 0;
  int32_t FltKeptCount = 0;
  TAgentOEM AgentOEM;

  // Read from qor.ini at start.
  int DefaultIssues = 30;
  bool ShowChartBackImage = true;
  bool ColorChart = true;

  // Where logic talks back; never null (null objects until the windows install theirs).
  IUserPrompt* Prompt = &FNullPrompt;
  IProgress* Progress = &FNullProgress;
  IDesktop* Desktop = &FNullDesktop;

  // ProgressCancelled of the running long operation.
  bool ProgressCancelled() const { return Progress->Cancelled(); }
  TExtIniFile& Ini();
  // Back to the null objects (when the windows that implemented them are gone).
  void UseNullInterfaces() {
    Prompt = &FNullPrompt;
    Progress = &FNullProgress;
    Desktop = &FNullDesktop;
  }

 private:
  TNullPrompt FNullPrompt;
  TNullProgress FNullProgress;
  TNullDesktop FNullDesktop;
};

// The program's context.
TQorContext& QorCtx();
