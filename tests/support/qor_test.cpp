#include "qor_test.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::filesystem::path MakeTempDir(const std::string& stem) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (stem + ".XXXXXX")).string();
  char* p = ::mkdtemp(tmpl.data());
  if (!p) throw std::runtime_error("mkdtemp failed");
  return std::filesystem::path(p);
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void QorTest::SetUp() {
  FHome = MakeTempDir();
  ::setenv("QOR_HOME", FHome.c_str(), 1);
  TQorContext& ctx = QorCtx();
  ctx.Prompt = &Prompt;
  ctx.Progress = &Progress;
  ctx.WorkDir = FHome.string() + "/";
  ctx.SysIni = std::make_unique<TExtIniFile>(TExtIniFile::InMemory());
  ctx.CurLotteryInfo = TLotteryInfo{};
  ctx.WorkFiles = TWorkFiles{};
  ctx.WorkFiles.PrefixWith(ctx.WorkDir);
  ctx.ProjModified = false;
  PointServersAt(*ctx.SysIni, ClosedLoopback);
}

void PointServersAt(TExtIniFile& ini, const std::string& base) {
  for (const char* key : {"daturl", "hisurl", "adurl"}) ini.WriteString("SYSTEM", key, base);
}

void QorTest::TearDown() {
  QorCtx().UseNullInterfaces();
  QorCtx().SysIni.reset();
  std::error_code ec;
  std::filesystem::remove_all(FHome, ec);
}
