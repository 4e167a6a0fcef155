/*
 * Creates the shared context on the first QorCtx() call and an in-memory ini when none is set.
 */
#include "unt_LotteryVar.h"

// Not repeatable: a second call prefixes again.
void TWorkFiles::PrefixWith(const std::string& workDir) {
  for (std::string* name : {&TempTZ, &CurTZ, &FltTZ, &LastProj, &LastBat, &LastBB, &FltCheck}) *name = workDir + *name;
}

TExtIniFile& TQorContext::Ini() {
  if (!SysIni) SysIni = std::make_unique<TExtIniFile>(TExtIniFile::InMemory());
  return *SysIni;
}

TQorContext& QorCtx() {
  static TQorContext ctx;
  return ctx;
}
