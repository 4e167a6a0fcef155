/*
 * Sets up one temporary data folder and database on the first World() call, points the program's
 * global context at them, and takes both down at exit. Entries write their input there with Put
 * and hand the path to a reader, while TInWorldDir makes relative names resolve there.
 */
#include "fuzz_world.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "unt_IniFile.h"
#include "unt_LotteryVar.h"

namespace fs = std::filesystem;

namespace qorfuzz {

TWorld::TWorld() {
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string tmpl = (base / "qorfuzz.XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside tmpl itself, so Dir can only be taken afterwards.
  if (!::mkdtemp(tmpl.data())) std::abort();
  Dir = tmpl;
  ::setenv("QOR_HOME", Dir.c_str(), 1);
  // The parallel passes on one thread (unless asked otherwise): a fuzz process takes one
  // core, and threads bumping the same coverage counters would only slow each other down.
  ::setenv("QOR_THREADS", "1", 0);
  TQorContext& ctx = QorCtx();
  ctx.UseNullInterfaces();
  ctx.Prompt = &Prompt;
  ctx.WorkDir = Dir.string() + "/";
  ctx.SysIni = std::make_unique<TExtIniFile>(TExtIniFile::InMemory());
  ctx.WorkFiles = TWorkFiles{};
  ctx.WorkFiles.PrefixWith(ctx.WorkDir);
  if (!Dm.OpenDatabase((Dir / "data" / "qor.db").string())) std::abort();
  dmLottery = &Dm;
  ctx.CurLotteryInfo = Dm.GetLotteryInfo(1);
}

TWorld::~TWorld() {
  QorCtx().UseNullInterfaces();
  // Cleared before Dm, a member of this object, is closed and destroyed.
  dmLottery = nullptr;
  Dm.Close();
  QorCtx().SysIni.reset();
  std::error_code ec;
  fs::remove_all(Dir, ec);
}

std::string TWorld::Put(const std::string& name, std::string_view bytes) const {
  const fs::path p = Dir / name;
  // A second Put under the same name replaces the file.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

TWorld& World() {
  static TWorld world;
  return world;
}

TInWorldDir::TInWorldDir() : FOld(fs::current_path()) {
  fs::current_path(World().Dir);
}

TInWorldDir::~TInWorldDir() {
  std::error_code ec;
  // The error_code form keeps a failed change from throwing out of the destructor.
  fs::current_path(FOld, ec);
}

TFirstLine SplitFirstLine(std::string_view bytes) {
  const size_t eol = bytes.find_first_of("\r\n");
  if (eol == std::string_view::npos) return {bytes, {}};
  size_t rest = eol + 1;
  // CR LF counts as one break: in "ab\r\ncd" eol is 2 and rest moves from 3 to 4, leaving "cd".
  if (bytes[eol] == '\r' && rest < bytes.size() && bytes[rest] == '\n') ++rest;
  return {bytes.substr(0, eol), bytes.substr(rest)};
}

}  // namespace qorfuzz
