/*
 * Readies the data folder and qor.ini, opens the settings object on that file and copies three
 * start-up values into the context. One try block covers every step, so any failure derived from
 * std::exception ends in the same fallback. ctx.Prompt must be set beforehand, since that fallback
 * warns through it.
 */
#include "unt_ShareVar2.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "unt_ShareFunc.h"

namespace fs = std::filesystem;

bool InitShareVar2(TQorContext& ctx) {
  try {
    ctx.WorkDir = TShareFunc::GetDataDir();
    fs::create_directories(ctx.WorkDir);
    const std::string iniName = ctx.WorkDir + "qor.ini";
    if (fs::exists(iniName)) {
      // A read-only settings file would make every later write fail.
      fs::permissions(iniName, fs::perms::owner_write, fs::perm_options::add);
    } else {
      std::ofstream create(iniName, std::ios::binary | std::ios::app);
      if (!create) throw std::runtime_error("cannot create " + iniName);
    }
    {
      // Turns a file that exists but cannot be opened for reading into an exception, so the
      // fallback below is taken.
      std::ifstream probe(iniName, std::ios::binary);
      if (!probe) throw std::runtime_error("cannot read " + iniName);
    }
    ctx.SysIni = std::make_unique<TExtIniFile>(iniName);
    ctx.DefaultIssues = ctx.SysIni->ReadInteger("SYSTEM", "DefaultIssues", 30);
    ctx.ShowChartBackImage = ctx.SysIni->ReadBool("SYSTEM", "ShowChartBackImage", true);
    ctx.ColorChart = ctx.SysIni->ReadBool("SYSTEM", "ColorChart", true);
    return true;
  } catch (const std::exception&) {
    // Replaced before the warning, so ctx.SysIni is usable while the message shows.
    ctx.SysIni = std::make_unique<TExtIniFile>(TExtIniFile::InMemory());
    ctx.Prompt->ShowWarning(IniErrorText);
    return false;
  }
}
