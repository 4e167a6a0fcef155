// The entry points of a plug-in library over its one filter object. A plug-in's own unit
// holds its filter class and one line:
//
//     QOR_PLUGIN_ENTRIES(TMyFilter, "1.0.1", "vrelk");
//
// which defines SetIIWrapper, GetAuthor, GetVersion, GetFilterName, SetFilterStr,
// GetFilterStr, QorPrepare, QorOpen, QorFltDebug and QorExecute, and the library object
// QorPluginLib that creates the filter object when the library is loaded and frees it when
// it is unloaded. A library of the older set (SetFilterStr, GetFilterStr and the Vask
// names) uses QOR_PLUGIN_OLD_ENTRIES instead.
//
// No exception leaves an entry point: QorPrepare then answers 0, QorExecute 0 (keep), the
// texts an empty text, and the others do nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Debug.h"
#include "Unt_InterfaceCall.h"
#include "unt_Gbk.h"
#include "unt_PluginFilter.h"

namespace qorplugin {

// A hash of texts that also takes string views, so looking a text up allocates nothing.
struct TTextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// A text held in both forms: UTF-8 inside, GBK at the boundary. Each form is made from
// the other only when it changed.
class TBoundaryText {
 public:
  // The GBK form of utf8 (kept until utf8 differs from the last one asked for).
  const char* Gbk(const std::string& utf8);

 private:
  std::string FUtf8;
  std::string FGbk;
  bool FMade = false;
};

// The constant texts of a library (version, author), answered in GBK.
class TLibraryTexts {
 public:
  TLibraryTexts(const char* version, const char* author) noexcept : FVersion(Gbk(version)), FAuthor(Gbk(author)) {}
  const char* GetAuthor() const noexcept { return FAuthor.c_str(); }
  const char* GetVersion() const noexcept { return FVersion.c_str(); }

 protected:
  // The GBK form of a constant UTF-8 text; empty if it cannot be made.
  static std::string Gbk(const char* utf8) noexcept;

 private:
  std::string FVersion;
  std::string FAuthor;
};

// The condition text as the host last set it (GBK), so the same text set again, bet after
// bet, costs one comparison.
class TIncomingText {
 public:
  // Records text (null: empty); false when it equals the one recorded last.
  bool Changed(const char* text) {
    if (!text) text = "";
    if (FKnown && FText == text) return false;
    FText = text;
    FKnown = true;
    return true;
  }
  // After the library changed its text itself: the next text set is taken as new, or is
  // compared with what the library now holds.
  void Forget() { FKnown = false; }
  void Set(const char* text) {
    FText = text;
    FKnown = true;
  }
  bool Known() const { return FKnown; }
  const std::string& Text() const { return FText; }

 private:
  std::string FText;
  bool FKnown = false;
};

// The parsed forms of the condition texts the library prepared, keyed by their GBK text.
// The filter object holds the current one; the others wait here. At most MaxForms are kept:
// preparing one more drops the form used least recently. A text whose form was dropped is
// parsed again when the host sets it, so host filters taking turns on one library still
// judge by their own texts however many texts were prepared in between; a text never
// prepared still leaves the form in use.
class TParsedForms {
 public:
  static constexpr size_t MaxForms = 256;

  // The object takes the form prepared for key, when there is one and it is not the current
  // one already; a text never prepared leaves the form in use.
  void Switch(TLibSupFilter& filter, std::string_view key);
  // Reset of the object on its FilterStr, recorded as the form of key. When it fails, the
  // form in use before comes back.
  bool Prepare(TLibSupFilter& filter, std::string_view key);
  // Prepared forms kept (the current one included).
  size_t Count() const { return FParked.size() + (FHasCurrent ? 1 : 0); }
  void Clear();

 private:
  struct TForm {
    bool ErrOn = false;
    int32_t ErrMin = 0;
    int32_t ErrMax = 0;
    std::vector<std::string> Lines;
    bool LineSupOn = false;
    int32_t LineSupMin = 0;
    int32_t LineSupMax = 0;
    std::unique_ptr<TParsedBase> Parsed;
    uint64_t Used = 0;  // when it was last the current form (not part of the exchange)
  };
  // The object's parsed state and the form's change places.
  static void Exchange(TLibSupFilter& filter, TForm& form);
  // The current form waits aside as the form of FCurrent.
  void Park(TForm&& form);
  // Drops the parked forms used least recently beyond MaxForms.
  void Trim();
  // Texts once prepared, as bits of a fixed table: a dropped form's text is known again in
  // constant memory (a rare false hit only parses a text the host set without preparing it).
  bool WasPrepared(std::string_view key) const;
  void MarkPrepared(std::string_view key);

  std::unordered_map<std::string, TForm, TTextHash, std::equal_to<>> FParked;
  std::string FCurrent;  // the key of the form the object holds
  bool FHasCurrent = false;
  uint64_t FTick = 0;
  std::vector<uint64_t> FPreparedBits;  // empty until the first prepare
};

// The UTF-8 forms of the GBK condition texts the host has set, so a text that comes back
// (host filters taking turns, bet after bet) is not converted again.
class TTextCache {
 public:
  const std::string& Utf8(std::string_view gbk);

 private:
  static constexpr size_t MaxTexts = 256;
  std::unordered_map<std::string, std::string, TTextHash, std::equal_to<>> FTexts;
};

// The library of the current entry-point set over its filter class.
template <class TFilterClass>
class TPluginLibrary : public TLibraryTexts {
  static_assert(std::is_base_of_v<TLibSupFilter, TFilterClass>, "a plug-in filter derives from TLibSupFilter");

 public:
  // The library's start-up: the unit initialisations, then PluginDllProc (1).
  TPluginLibrary(const char* version, const char* author) : TLibraryTexts(version, author) {
    InitDebugSwitch();
    PluginDllProc(1);
  }
  ~TPluginLibrary() { PluginDllProc(0); }
  TPluginLibrary(const TPluginLibrary&) = delete;
  TPluginLibrary& operator=(const TPluginLibrary&) = delete;

  // 1: the filter object is created; 0: it is freed; other reasons do nothing.
  void PluginDllProc(int32_t reason) noexcept {
    try {
      if (reason == 1) {
        FFilter = std::make_unique<TFilterClass>();
      } else if (reason == 0) {
        FForms.Clear();
        FFilter.reset();
      }
    } catch (...) {
      FFilter.reset();
    }
  }

  TFilterClass* Filter() const { return FFilter.get(); }
  const TParsedForms& Forms() const { return FForms; }
  // The condition text last set, as it arrived.
  const std::string& RawFilterStr() const { return FLast.Text(); }

  void SetIIWrapper(ICallWrapper* wrapper) noexcept {
    if (FFilter && wrapper) FFilter->Wrapper.Assign(wrapper);
  }
  const char* GetFilterName() noexcept {
    try {
      if (FFilter) return FName.Gbk(FFilter->Name);
    } catch (...) {
    }
    return "";
  }
  void SetFilterStr(const char* text) noexcept {
    try {
      if (!FFilter || !FLast.Changed(text)) return;
      FFilter->FilterStr = FTexts.Utf8(FLast.Text());
      FForms.Switch(*FFilter, FLast.Text());
    } catch (...) {
      FLast.Forget();
    }
  }
  const char* GetFilterStr() noexcept {
    try {
      if (FFilter) return FText.Gbk(FFilter->FilterStr);
    } catch (...) {
    }
    return "";
  }
  int32_t QorPrepare() noexcept {
    try {
      if (!FFilter) return 0;
      return FForms.Prepare(*FFilter, CurrentKey()) ? 1 : 0;
    } catch (...) {
      return 0;
    }
  }
  int32_t QorOpen(intptr_t) noexcept {
    try {
      if (!FFilter) return 0;
      const bool accepted = FFilter->CallSetup();
      // The dialog may have changed FilterStr: the next text set is compared with it.
      FLast.Set(FText.Gbk(FFilter->FilterStr));
      return accepted ? 1 : 0;
    } catch (...) {
      FLast.Forget();
      return 0;
    }
  }
  void QorFltDebug(TDebugResult* result, const char* chip, int32_t allLines) noexcept {
    try {
      if (FFilter && result && chip) FFilter->Debug(chip, LowByteBool(allLines), *result);
    } catch (...) {
    }
  }
  int32_t QorExecute(const char* chip) noexcept {
    try {
      return FFilter && chip ? FFilter->CheckChip(chip) : 0;
    } catch (...) {
      return 0;
    }
  }

 private:
  // The GBK text the object's FilterStr came from.
  std::string_view CurrentKey() {
    if (!FLast.Known()) FLast.Set(FText.Gbk(FFilter->FilterStr));
    return FLast.Text();
  }

  std::unique_ptr<TFilterClass> FFilter;
  TParsedForms FForms;
  TTextCache FTexts;
  TIncomingText FLast;
  TBoundaryText FName;
  TBoundaryText FText;
};

// The library of the older set. It holds no filter object; TState keeps the condition's
// parsed tables and offers:
//   bool Prepare(const std::string& text);             1 = usable
//   int32_t Execute(std::string_view chip);
//   std::string Debug(std::string_view chip, bool allLines);
//   void Open(std::string& text);                       its dialog, changing text on OK
template <class TState>
class TOldPluginLibrary : public TLibraryTexts {
 public:
  TOldPluginLibrary(const char* name, const char* version, const char* author)
      : TLibraryTexts(version, author), FName(Gbk(name)) {
    PluginDllProc(1);
  }
  ~TOldPluginLibrary() { PluginDllProc(0); }
  TOldPluginLibrary(const TOldPluginLibrary&) = delete;
  TOldPluginLibrary& operator=(const TOldPluginLibrary&) = delete;

  void PluginDllProc(int32_t reason) noexcept {
    try {
      if (reason == 1)
        FState = std::make_unique<TState>();
      else if (reason == 0)
        FState.reset();
    } catch (...) {
      FState.reset();
    }
  }

  TState* State() const { return FState.get(); }

  const char* GetFilterName() const noexcept { return FName.c_str(); }
  void SetFilterStr(const char* text) noexcept {
    try {
      if (FLast.Changed(text)) FFilterStr = gbk::toUtf8(FLast.Text());
    } catch (...) {
      FLast.Forget();
    }
  }
  const char* GetFilterStr() noexcept {
    try {
      return FText.Gbk(FFilterStr);
    } catch (...) {
      return "";
    }
  }
  int32_t VaskPrepare() noexcept {
    try {
      return FState && FState->Prepare(FFilterStr) ? 1 : 0;
    } catch (...) {
      return 0;
    }
  }
  int32_t VaskOpen(intptr_t) noexcept {
    try {
      if (FState) {
        FState->Open(FFilterStr);
        FLast.Forget();
      }
    } catch (...) {
    }
    return 1;
  }
  const char* VaskDebug(const char* chip, int32_t allLines) noexcept {
    try {
      FDebugText = FState && chip ? gbk::fromUtf8(FState->Debug(chip, LowByteBool(allLines))) : std::string();
    } catch (...) {
      FDebugText.clear();
    }
    return FDebugText.c_str();
  }
  int32_t VaskExecute(const char* chip) noexcept {
    try {
      return FState && chip ? FState->Execute(chip) : 0;
    } catch (...) {
      return 0;
    }
  }

 private:
  std::unique_ptr<TState> FState;
  std::string FName;
  std::string FFilterStr;
  TIncomingText FLast;
  TBoundaryText FText;
  std::string FDebugText;
};

}  // namespace qorplugin

#define QOR_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// The entries both sets share, over the library object QorPluginLib.
#define QOR_PLUGIN_TEXT_ENTRIES()                                             \
  QOR_PLUGIN_EXPORT const char* GetAuthor() {                                 \
    return QorPluginLib.GetAuthor();                                          \
  }                                                                           \
  QOR_PLUGIN_EXPORT const char* GetVersion() {                                \
    return QorPluginLib.GetVersion();                                         \
  }                                                                           \
  QOR_PLUGIN_EXPORT const char* GetFilterName() {                             \
    return QorPluginLib.GetFilterName();                                      \
  }                                                                           \
  QOR_PLUGIN_EXPORT void SetFilterStr(const char* text) {                     \
    QorPluginLib.SetFilterStr(text);                                          \
  }                                                                           \
  QOR_PLUGIN_EXPORT const char* GetFilterStr() {                              \
    return QorPluginLib.GetFilterStr();                                       \
  }                                                                           \
  static_assert(std::is_same_v<decltype(&SetFilterStr), TSetFilterStrFunc> && \
                std::is_same_v<decltype(&GetFilterStr), TPluginTextFunc>)

// The current set over TFilterClass (a TLibSupFilter with a default constructor that sets Name).
#define QOR_PLUGIN_ENTRIES(TFilterClass, version, author)                                        \
  namespace {                                                                                    \
  ::qorplugin::TPluginLibrary<TFilterClass> QorPluginLib(version, author);                       \
  }                                                                                              \
  QOR_PLUGIN_TEXT_ENTRIES();                                                                     \
  QOR_PLUGIN_EXPORT void SetIIWrapper(ICallWrapper* wrapper) {                                   \
    QorPluginLib.SetIIWrapper(wrapper);                                                          \
  }                                                                                              \
  QOR_PLUGIN_EXPORT int32_t QorPrepare() {                                                       \
    return QorPluginLib.QorPrepare();                                                            \
  }                                                                                              \
  QOR_PLUGIN_EXPORT int32_t QorOpen(intptr_t handle) {                                           \
    return QorPluginLib.QorOpen(handle);                                                         \
  }                                                                                              \
  QOR_PLUGIN_EXPORT void QorFltDebug(TDebugResult* result, const char* chip, int32_t allLines) { \
    QorPluginLib.QorFltDebug(result, chip, allLines);                                            \
  }                                                                                              \
  QOR_PLUGIN_EXPORT int32_t QorExecute(const char* chip) {                                       \
    return QorPluginLib.QorExecute(chip);                                                        \
  }                                                                                              \
  static_assert(std::is_same_v<decltype(&SetIIWrapper), TSetIIWrapperFunc> &&                    \
                    std::is_same_v<decltype(&QorPrepare), TQorPrepareFunc> &&                    \
                    std::is_same_v<decltype(&QorOpen), TQorOpenFunc> &&                          \
                    std::is_same_v<decltype(&QorFltDebug), TQorFltDebugFunc> &&                  \
                    std::is_same_v<decltype(&QorExecute), TQorExecuteFunc>,                      \
                "entry points keep the host's signatures")

// The older set over TState (see TOldPluginLibrary): no SetIIWrapper, no Qor names.
#define QOR_PLUGIN_OLD_ENTRIES(TState, name, version, author)                   \
  namespace {                                                                   \
  ::qorplugin::TOldPluginLibrary<TState> QorPluginLib(name, version, author);   \
  }                                                                             \
  QOR_PLUGIN_TEXT_ENTRIES();                                                    \
  QOR_PLUGIN_EXPORT int32_t VaskPrepare() {                                     \
    return QorPluginLib.VaskPrepare();                                          \
  }                                                                             \
  QOR_PLUGIN_EXPORT int32_t VaskOpen(intptr_t handle) {                         \
    return QorPluginLib.VaskOpen(handle);                                       \
  }                                                                             \
  QOR_PLUGIN_EXPORT const char* VaskDebug(const char* chip, int32_t allLines) { \
    return QorPluginLib.VaskDebug(chip, allLines);                              \
  }                                                                             \
  QOR_PLUGIN_EXPORT int32_t VaskExecute(const char* chip) {                     \
    return QorPluginLib.VaskExecute(chip);                                      \
  }                                                                             \
  static_assert(true)
