/*
 * Isolates each test in its own temporary folder and resets the shared program context around it.
 * SetUp lends the context the fixture's prompt and progress, and TearDown takes them back before
 * the folder is deleted. The file and command helpers work independently of the fixture.
 */
#include "qor_test.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::filesystem::path MakeTempDir(const std::string& stem) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (stem + ".XXXXXX")).string();
  // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer.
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

// Gives an empty string when popen fails; the exit status is dropped.
std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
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
  // Needs the SysIni created above, as it is dereferenced here.
  PointServersAt(*ctx.SysIni, ClosedLoopback);
}

void PointServersAt(TExtIniFile& ini, const std::string& base) {
  for (const char* key : {"daturl", "hisurl", "adurl", "BuyUrl"}) ini.WriteString("SYSTEM", key, base);
}

void QorTest::TearDown() {
  // The context holds pointers to this fixture's members, which must not outlive it.
  QorCtx().UseNullInterfaces();
  QorCtx().SysIni.reset();
  std::error_code ec;
  // With an error code, a failed removal does not throw out of the teardown.
  std::filesystem::remove_all(FHome, ec);
}
