/*
 * Moves the options of one ini section into a TConfigSettings and back, and turns two /proc texts
 * into memory and processor facts. Loading and saving walk the same two key tables, so an option
 * added there is both read and written; the page number and the undo depth are handled apart.
 * Saving changes the ini alone, while ApplyConfigSettings copies three values into the running
 * context. The parsers take plain text and need no real files.
 */
#include "unt_ConfigLogic.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "unt_IniFile.h"
#include "unt_Interfaces.h"
#include "unt_LotteryVar.h"

namespace syskeys {
// No slash is added, so WorkDir must already end in one: "/data/" gives "/data/user/".
std::string DefaultChipDirDefault(const TQorContext& ctx) {
  return ctx.WorkDir + "user/";
}
}  // namespace syskeys

namespace {

// The options stored as Booleans and as texts, each under its key.
struct TBoolKey {
  const char* Key;
  // A pointer to member lets one loop reach every option in the table: s.*k.Field is the field of
  // s that the row names.
  bool TConfigSettings::*Field;
  bool Default;
};
constexpr TBoolKey kBoolKeys[] = {
    {syskeys::ShowExceed, &TConfigSettings::ShowExceed, syskeys::DefShowExceed},
    {syskeys::AutoUpdateInfo, &TConfigSettings::AutoUpdateInfo, syskeys::DefAutoUpdateInfo},
    {syskeys::ShowChipInfo, &TConfigSettings::ShowChipInfo, syskeys::DefShowChipInfo},
    {syskeys::ShowFltInfo, &TConfigSettings::ShowFltInfo, syskeys::DefShowFltInfo},
    {syskeys::UncombineBeforeFlt, &TConfigSettings::UncombineBeforeFlt, syskeys::DefUncombineBeforeFlt},
    {syskeys::AutoLoadProj, &TConfigSettings::AutoLoadProj, syskeys::DefAutoLoadProj},
    {syskeys::UseProxy, &TConfigSettings::UseProxy, syskeys::DefUseProxy},
    {syskeys::UseSysProxy, &TConfigSettings::UseSysProxy, syskeys::DefUseSysProxy},
    {syskeys::NotUseProxy, &TConfigSettings::NotUseProxy, syskeys::DefNotUseProxy},
};
struct TTextKey {
  const char* Key;
  std::string TConfigSettings::*Field;
};
constexpr TTextKey kTextKeys[] = {
    {syskeys::DefaultChipDir, &TConfigSettings::DefaultChipDir},
    {syskeys::ProxyIP, &TConfigSettings::ProxyIP},
    {syskeys::ProxyPort, &TConfigSettings::ProxyPort},
};

}  // namespace

TConfigSettings LoadConfigSettings(const TExtIniFile& ini, const std::string& defaultChipDir) {
  using namespace syskeys;
  TConfigSettings s;
  // This must come before the text keys are read, because that loop passes each field's present
  // value as the fallback. Otherwise a missing key would leave the folder empty.
  s.DefaultChipDir = defaultChipDir;
  s.PageConfig = ini.ReadInteger(Section, PageConfig, DefPageConfig);
  for (const TBoolKey& k : kBoolKeys) s.*k.Field = ini.ReadBool(Section, k.Key, k.Default);
  for (const TTextKey& k : kTextKeys) s.*k.Field = ini.ReadString(Section, k.Key, s.*k.Field);
  // A stored 5 gives 4 steps. With no key the result is 0 - 1 = -1, which SaveConfigSettings
  // refuses until it is raised to at least 1.
  s.UndoSteps = ini.ReadInteger(Section, RecordEdit, DefRecordEdit) - 1;
  return s;
}

bool SaveConfigSettings(TExtIniFile& ini, const TConfigSettings& s, IUserPrompt& prompt) {
  using namespace syskeys;
  ini.WriteInteger(Section, PageConfig, s.PageConfig);
  for (const TBoolKey& k : kBoolKeys) ini.WriteBool(Section, k.Key, s.*k.Field);
  for (const TTextKey& k : kTextKeys) ini.WriteString(Section, k.Key, s.*k.Field);
  // A ring of depth n + 1 serves n restore steps; fewer than one step is no ring at all.
  if (s.UndoSteps < MinUndoSteps) {
    prompt.ShowInfo(UndoStepsTooLow);
    return false;
  }
  ini.WriteInteger(Section, RecordEdit, s.UndoSteps + 1);
  return true;
}

void ApplyConfigSettings(const TConfigSettings& s, TQorContext& ctx) {
  ctx.WorkFiles.UserDir = s.DefaultChipDir;
  ctx.ShowChipInfo = s.ShowChipInfo;
  ctx.ShowFltInfo = s.ShowFltInfo;
}

namespace {

// The value after "name:" on a line that starts with name (blanks and tabs around it).
bool LineValue(std::string_view line, std::string_view name, std::string_view& value) {
  if (line.substr(0, name.size()) != name) return false;
  std::string_view rest = line.substr(name.size());
  const size_t colon = rest.find(':');
  // Only blanks may stand between the name and the colon: "cpu family", a tab and ": 6" yield "6",
  // while a longer name with the same beginning, such as "MemTotalX:", is turned down.
  if (colon == std::string_view::npos || rest.substr(0, colon).find_first_not_of(" \t") != std::string_view::npos)
    return false;
  rest.remove_prefix(colon + 1);
  const size_t b = rest.find_first_not_of(" \t");
  value = b == std::string_view::npos ? std::string_view() : rest.substr(b);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
    value.remove_suffix(1);
  return true;
}

// Calls f(line) for each line of the text.
template <class F>
void ForEachLine(std::string_view text, F f) {
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    f(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
}

uint64_t KiB(std::string_view value) {
  uint64_t n = 0;
  // Conversion stops at the first non-digit, so "2048 kB" gives 2048 * 1024 = 2097152. Without
  // leading digits, or on overflow, n stays 0.
  std::from_chars(value.data(), value.data() + value.size(), n);
  return n * 1024;
}

std::string ReadTextFile(const char* name) {
  // A file that cannot be opened gives an empty text, which the parsers turn into zero memory and
  // the fallback processor type.
  std::ifstream in(name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

void ParseMemInfo(std::string_view text, uint64_t& total, uint64_t& available) {
  total = 0;
  available = 0;
  uint64_t free = 0;
  bool haveAvailable = false;
  ForEachLine(text, [&](std::string_view line) {
    std::string_view v;
    if (LineValue(line, "MemTotal", v)) total = KiB(v);
    if (LineValue(line, "MemAvailable", v)) {
      available = KiB(v);
      haveAvailable = true;
    }
    if (LineValue(line, "MemFree", v)) free = KiB(v);
  });
  // The flag decides, not a test for zero, so a reported MemAvailable of 0 is kept.
  if (!haveAvailable) available = free;
}

std::string ParseCpuType(std::string_view text) {
  std::string_view vendor;
  int family = 0;
  bool first = true;
  // The first processor's block is enough: the dialog shows one type.
  ForEachLine(text, [&](std::string_view line) {
    if (!first) return;
    std::string_view v;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      // A blank line ends the block only once a vendor or family was found, so leading blank lines
      // are skipped.
      if (!vendor.empty() || family != 0) first = false;
      return;
    }
    if (LineValue(line, "vendor_id", v)) vendor = v;
    if (LineValue(line, "cpu family", v)) std::from_chars(v.data(), v.data() + v.size(), family);
  });
  if (vendor == "GenuineIntel") {
    if (family == 3) return "Intel 80386";
    if (family == 4) return "Intel 80486";
    if (family == 5) return "Intel Pentium";
  }
  return "其他类型";
}

std::string MemoryText(uint64_t bytes) {
  // Adding half a unit before the integer division rounds to the nearest: 1572864 bytes give
  // (1572864 + 524288) / 1048576 = 2.
  return std::to_string((bytes + 1048576 / 2) / 1048576) + " MB";
}

std::string CpuText(const TSystemFacts& facts) {
  return facts.CpuType + " × " + std::to_string(facts.CpuCount);
}

TSystemFacts ReadSystemFacts() {
  TSystemFacts facts;
  ParseMemInfo(ReadTextFile("/proc/meminfo"), facts.TotalMemory, facts.AvailableMemory);
  facts.CpuType = ParseCpuType(ReadTextFile("/proc/cpuinfo"));
  const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf answers -1 on failure; hardware_concurrency then stands in, and may itself be 0 when
  // the count is unknown.
  facts.CpuCount = n > 0 ? static_cast<int>(n) : static_cast<int>(std::thread::hardware_concurrency());
  return facts;
}
