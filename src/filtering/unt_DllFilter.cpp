/*
 * Forwards a host filter's operations to function pointers bound from a plug-in library,
 * converting text between the host's UTF-8 and the library's GBK. Setup, Prepare and DoDebug pass
 * the current FilterStr through a cached conversion, while GetValue passes the text frozen by the
 * last Prepare. Each entry point may be missing, and each method then has its own fallback.
 */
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
  // The pointers lead into the library, so they are cleared before it is closed.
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

namespace {

// The bet as a NUL-terminated text (bets are ASCII: no conversion), on the caller's stack.
class TChipText {
 public:
  // A bet of up to 255 characters fits FShort with its NUL; from 256 on FLong holds it. The
  // pointer lives only as long as this object, which as a temporary lasts until the library call
  // returns.
  explicit TChipText(std::string_view chip) {
    if (chip.size() < sizeof(FShort)) {
      chip.copy(FShort, chip.size());
      FShort[chip.size()] = '\0';
      FText = FShort;
    } else {
      FLong.assign(chip);
      FText = FLong.c_str();
    }
  }
  const char* c_str() const { return FText; }

 private:
  char FShort[256];
  std::string FLong;
  const char* FText;
};

}  // namespace

int32_t TDllFilterBase::GetValue(std::string_view chip) {
  if (!QorExecute) return 0;
  if (SetFilterStr) {
    // A FilterStr edited after Prepare has no effect on judging until Prepare runs again.
    if (FPrepared) {
      SetFilterStr(FPreparedGbk.c_str());
    } else {
      const std::string gbk = gbk::fromUtf8(FilterStr);  // judged before any Prepare
      SetFilterStr(gbk.c_str());
    }
  }
  return QorExecute(TChipText(chip).c_str());
}

void TDllFilterBase::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  PassFilterStr();
  // QorFltDebug fills the result itself and takes precedence; with neither entry bound the result
  // stays untouched.
  if (QorFltDebug) {
    QorFltDebug(&result, TChipText(chip).c_str(), allLines ? 1 : 0);
  } else if (QorDebug) {
    const char* text = QorDebug(TChipText(chip).c_str(), allLines ? 1 : 0);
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
  // FGbk is current only when SetFilterStr is bound, hence the condition on FPrepared. The text
  // counts as prepared even if QorPrepare then refuses it.
  FPreparedGbk = FGbk;
  FPrepared = SetFilterStr != nullptr;
  return QorPrepare ? LowByteBool(QorPrepare()) : true;
}
