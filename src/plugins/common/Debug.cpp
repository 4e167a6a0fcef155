/*
 * Finds the ini from the running executable's path and keeps the result in one flag, which stays
 * false until InitDebugSwitch has run.
 */
#include "Debug.h"

#include <filesystem>
#include <system_error>

#include "unt_IniFile.h"

namespace qorplugin {

namespace {
bool DebugOn = false;
}

bool ReadDebugSwitch(const std::string& exePath) {
  std::filesystem::path ini(exePath);
  ini.replace_extension(".ini");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ini, ec)) return false;
  const TExtIniFile file(ini.string());
  return file.ReadInteger("Settings", "DebugOutput", 0) == 1;
}

void InitDebugSwitch() {
  std::error_code ec;
  // When the link cannot be read, ec is set and the && skips the ini.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  DebugOn = !ec && ReadDebugSwitch(exe.string());
}

bool DebugOutput() {
  return DebugOn;
}

}  // namespace qorplugin
