#include "unt_DllFilter.h"

#include <dlfcn.h>

#include "unt_Gbk.h"

TDllFilterBase::TDllFilterBase(const std::string& name, const std::string& libPath, TQorContext& ctx)
    : LibPath(libPath), FCtx(ctx) {
  Name = name.empty() ? std::string("过滤插件") : name;
  MapResult = true;
  ClearEntries();
}

TDllFilterBase::~TDllFilterBase() {
  ClearEntries();
  if (LibHandle) {
    dlclose(LibHandle);
    LibHandle = nullptr;
  }
}

void TDllFilterBase::ClearEntries() {
  QorExecute = nullptr;
  QorDebug = nullptr;
  QorFltDebug = nullptr;
  QorOpen = nullptr;
  QorPrepare = nullptr;
  GetFilterStr = nullptr;
  SetFilterStr = nullptr;
  SetIIWrapper = nullptr;
}

void TDllFilterBase::PassFilterStr() {
  if (!SetFilterStr) return;
  if (!FGbkMade || FGbkSource != FilterStr) {
    FGbk = gbk::fromUtf8(FilterStr);
    FGbkSource = FilterStr;
    FGbkMade = true;
  }
  SetFilterStr(FGbk.c_str());
}

int32_t TDllFilterBase::GetValue(std::string_view chip) {
  PassFilterStr();
  return QorExecute ? QorExecute(ChipText(chip)) : 0;
}

void TDllFilterBase::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  PassFilterStr();
  if (QorFltDebug) {
    QorFltDebug(&result, ChipText(chip), allLines ? 1 : 0);
  } else if (QorDebug) {
    const char* text = QorDebug(ChipText(chip), allLines ? 1 : 0);
    result.Text = text ? gbk::toUtf8(text) : std::string();
  }
}

bool TDllFilterBase::Setup() {
  PassFilterStr();
  const bool accepted = QorOpen && LowByteBool(QorOpen(0));
  if (accepted && GetFilterStr) {
    const char* text = GetFilterStr();
    FilterStr = text ? gbk::toUtf8(text) : std::string();
  }
  return accepted;
}

bool TDllFilterBase::Prepare() {
  PassFilterStr();
  return QorPrepare ? LowByteBool(QorPrepare()) : true;
}
