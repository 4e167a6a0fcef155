// TDllFilterBase: a filter of the filter set whose work is done by a plug-in library. It
// forwards every operation to the library's entry points and sets the condition text
// before each call, because every host filter made from one library file shares that
// library's one filter object. Judging hands over the text as Prepare last passed it and
// writes no field; the library itself judges one bet at a time (a pass calls it in file
// order, on one thread at a time).
#pragma once
#include <string>
#include <string_view>

#include "Unt_InterfaceCall.h"
#include "unt_Filter_Base.h"

class TDllFilterBase : public TFilter {
 public:
  // Name "过滤插件" when name is empty. Loading is the descendant's constructor's job.
  TDllFilterBase(const std::string& name, const std::string& libPath, TQorContext& ctx = QorCtx());
  ~TDllFilterBase() override;

  // The library's verdict (0 keep, above 0 drop, FilterDropAll drop outright); 0 without QorExecute.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // The library's dialog; on acceptance FilterStr := the library's text.
  bool Setup() override;
  bool Available() override { return true; }
  // The library parses the text; true without QorPrepare.
  bool Prepare() override;

  // Loads LibPath and binds the entry points; false when the library could not be loaded.
  virtual bool LoadDll() = 0;

  void ClearEntries();
  // The library is loaded and judges bets. A filter without it keeps every bet; a run can
  // name it from this.
  bool Loaded() const { return LibHandle != nullptr && QorExecute != nullptr; }

  std::string LibPath;
  void* LibHandle = nullptr;
  TQorExecuteFunc QorExecute = nullptr;
  TQorDebugFunc QorDebug = nullptr;  // exported by no shipped library
  TQorFltDebugFunc QorFltDebug = nullptr;
  TQorOpenFunc QorOpen = nullptr;
  TQorPrepareFunc QorPrepare = nullptr;
  TPluginTextFunc GetFilterStr = nullptr;
  TSetFilterStrFunc SetFilterStr = nullptr;
  TSetIIWrapperFunc SetIIWrapper = nullptr;

 protected:
  TQorContext& Ctx() const { return FCtx; }

 private:
  // SetFilterStr (FilterStr) when bound; the GBK form is made again only when FilterStr changed.
  void PassFilterStr();

  TQorContext& FCtx;
  std::string FGbkSource;  // the FilterStr that FGbk was made from
  std::string FGbk;
  bool FGbkMade = false;
  std::string FPreparedGbk;  // what Prepare passed: the text GetValue hands over
  bool FPrepared = false;
};
