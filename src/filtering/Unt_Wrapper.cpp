/*
 * Serves plug-in callbacks by forwarding them to the functions in WrapperWindows and handing back
 * what they return. CreateOwned makes a wrapper, keeps it in OwnedWrappers and points CallWrapper
 * at it. Texts pass through the one shared WrapperText, so a later callback can overwrite the text
 * an earlier one returned.
 */
#include "Unt_Wrapper.h"

#include <utility>

#include "unt_Filter_Wrapper.h"

TWrapper* CallWrapper = nullptr;
std::string WrapperText;
TBatFltSet WrapperBatFltSet;
TLotteryInfo WrapperLotteryInfo;

namespace {

// The application's wrappers. Built when libqorcore loads, before any plug-in, so it is
// freed after every library still loaded at exit has released its reference.
std::vector<std::unique_ptr<TWrapper>> OwnedWrappers;

// Answers self for the interface's own identifier and the basics.
int32_t Query(const TGuid& iid, const TGuid& own, IQorUnknown* self, void** obj) {
  if (!obj) return QOR_E_NOINTERFACE;
  if (iid == own || iid == IID_IQorUnknown) {
    *obj = self;
    // No AddRef is needed for the new reference, because counting does nothing in both classes
    // that use this helper.
    return QOR_S_OK;
  }
  *obj = nullptr;
  return QOR_E_NOINTERFACE;
}

// Runs an assistant's window when it is installed: false when it ran, true when it failed.
template <class TWindow, class... TArgs>
bool RunAssistant(const TWindow& window, TArgs&&... args) {
  // A window that is not installed also answers false; only an exception gives true.
  try {
    if (window) window(std::forward<TArgs>(args)...);
    return false;
  } catch (...) {
    return true;
  }
}

}  // namespace

TWrapperWindows& WrapperWindows() {
  // Built on first use, so it can be filled during start-up whatever the order in which other
  // globals are initialized.
  static TWrapperWindows windows;
  return windows;
}

int32_t TTestDataMap::QueryInterface(const TGuid& iid, void** obj) {
  return Query(iid, IID_ITestDataMap, this, obj);
}

TWrapper::TWrapper(TQorContext& ctx) : FCtx(ctx) {}

TWrapper::~TWrapper() {
  // Only the current wrapper clears the global; destroying an older one leaves the pointer to its
  // successor intact.
  if (CallWrapper == this) CallWrapper = nullptr;
}

int32_t TWrapper::QueryInterface(const TGuid& iid, void** obj) {
  return Query(iid, IID_ICallWrapper, this, obj);
}

TWrapper* TWrapper::CreateOwned(TQorContext& ctx) {
  OwnedWrappers.push_back(std::make_unique<TWrapper>(ctx));
  // Growth of the vector moves the owning pointers, not the wrappers, so addresses handed out
  // earlier stay valid.
  CallWrapper = OwnedWrappers.back().get();
  return CallWrapper;
}

size_t TWrapper::OwnedCount() {
  return OwnedWrappers.size();
}

bool TWrapper::ErrAssistant(TFilter* filter, const std::string& name, int32_t helpContext) {
  if (!filter) return false;
  return RunAssistant(WrapperWindows().ErrAssistant, *filter, name, helpContext);
}

void TWrapper::BatFltSet(const TBatFltSet& source, TBatFltSet& result) {
  // The window edits a copy, so source is untouched by it, and an exception leaves both the global
  // and result unchanged.
  TBatFltSet set = source;
  if (auto& window = WrapperWindows().BatFltSet) window(set);  // cancel leaves the copy as it was
  WrapperBatFltSet = set;
  result.DrawList = WrapperBatFltSet.DrawList;
  // One default entry per draw keeps both lists equally long, which matters to code that stops at
  // the shorter one. The entries the window may have set are not carried over.
  result.DrawArray.assign(WrapperBatFltSet.DrawList.size(), TByteArrayChip());
  result.DeleteSup = WrapperBatFltSet.DeleteSup;
  result.OverlayRate = WrapperBatFltSet.OverlayRate;
  result.IssueMin = WrapperBatFltSet.IssueMin;
  result.IssueMax = WrapperBatFltSet.IssueMax;
}

bool TWrapper::HisDataAnalyse(IHtml* html, const std::string& name, const std::string& line) {
  return RunAssistant(WrapperWindows().HisDataAnalyse, html, name, line);
}

bool TWrapper::HisDataRange(IHelp* help, const std::string& name, const std::string& line) {
  return RunAssistant(WrapperWindows().HisDataRange, help, name, line);
}

bool TWrapper::FltAssistant(const std::string& name, const std::string& cond, int32_t helpContext) {
  return RunAssistant(WrapperWindows().FltAssistant, name, cond, helpContext);
}

const std::string* TWrapper::SelectLotteryData() {
  try {
    auto& window = WrapperWindows().SelectLotteryData;
    if (!window) return nullptr;
    std::optional<std::string> draw = window();
    if (!draw) return nullptr;
    // Stored in the global because the caller gets a pointer; a cancelled pick returns before this
    // and leaves the earlier text in place.
    WrapperText = std::move(*draw);
    return &WrapperText;
  } catch (...) {
    return nullptr;
  }
}

void TWrapper::GetLotteryInfo(TLotteryInfo& info) {
  WrapperLotteryInfo = FCtx.CurLotteryInfo;
  info = WrapperLotteryInfo;
}

void TWrapper::GetTestDataMap(ITestDataMap*& map) {
  // Each call adds another map, and all of them live until this wrapper is destroyed, since
  // Release frees nothing.
  FMaps.push_back(std::make_unique<TTestDataMap>());
  map = FMaps.back().get();
}

std::string TWrapper::HisCondCreate(IHisCond* face, const std::string& text, int32_t helpContext,
                                    const std::string& typeItems, const std::string& valueItems, int32_t page) {
  std::optional<std::string> lines;
  if (auto& window = WrapperWindows().HisCondCreate)
    lines = window(face, text, helpContext, typeItems, valueItems, page);
  // Cancel clears the shared text here, so a cancelled ResultStatCond right afterwards answers an
  // empty text.
  WrapperText = lines ? std::move(*lines) : std::string();
  return WrapperText;
}

TFilter* TWrapper::FindFilter(const std::string& name) {
  return FindWrapperFilter(name);
}

void TWrapper::ResultStatCond(std::string& text) {
  std::optional<std::string> lines;
  if (auto& window = WrapperWindows().ResultStatCond) lines = window();
  // Cancel keeps WrapperText, whichever callback stored it last.
  if (lines) WrapperText = std::move(*lines);
  text = WrapperText;
}
