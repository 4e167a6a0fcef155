// The plug-in boundary: the callback interface ICallWrapper that the host hands to every
// plug-in library, the small ITestDataMap, and the C entry points a library exports.
//
// BINARY CONTRACT WITH THE PLUG-INS. Host and libraries are built from this one header, so
// the order of the virtual methods below is the interface's layout: the three basics
// first, then the methods in their fixed order. New methods go at the end, never between.
//
// Entry points are extern "C", found by their exact names. Their texts are NUL-terminated
// GBK; their Boolean results are 32-bit integers whose low byte counts. The methods of
// ICallWrapper are C++ calls inside one process and one libstdc++: their texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>

#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"

// Served by plug-in dialogs to the host's assistants; declared with the dialogs.
class IHelp;
class IHtml;
class IHisCond;

// An interface identifier.
struct TGuid {
  uint32_t D1;
  uint16_t D2, D3;
  uint8_t D4[8];
  friend bool operator==(const TGuid& a, const TGuid& b) = default;
};

inline constexpr TGuid IID_IQorUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr TGuid IID_ICallWrapper = {
    0x167C4C5E, 0x3E07, 0x41EC, {0xBF, 0xA3, 0x6E, 0x3A, 0x9B, 0x87, 0xE1, 0xC5}};
inline constexpr TGuid IID_ITestDataMap = {
    0x25670D22, 0x6DE4, 0x4DDA, {0xA2, 0x27, 0xEC, 0x7C, 0x91, 0x87, 0xD3, 0xF8}};

// Results of QueryInterface.
inline constexpr int32_t QOR_S_OK = 0;
inline constexpr int32_t QOR_E_NOINTERFACE = static_cast<int32_t>(0x80004002u);

// The three basics every interface of the boundary starts with.
class IQorUnknown {
 public:
  virtual int32_t QueryInterface(const TGuid& iid, void** obj) = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  ~IQorUnknown() = default;
};

class ITestDataMap : public IQorUnknown {
 public:
  virtual int32_t GetVer() = 0;

 protected:
  ~ITestDataMap() = default;
};

// What a plug-in's dialog asks of the host. Methods that open a host window answer false
// when the window ran and true when it failed; the host owns the object.
class ICallWrapper : public IQorUnknown {
 public:
  // 3: the tolerance assistant "容错助手" on the library's own (prepared) filter object.
  virtual bool ErrAssistant(TFilter* filter, const std::string& name, int32_t helpContext) = 0;
  // 4: the batch-filter settings: result := the settings the user chose, starting from source.
  virtual void BatFltSet(const TBatFltSet& source, TBatFltSet& result) = 0;
  // 5: the filter assistant listing the past draws the dialog's line fits ("历史数据分析").
  virtual bool HisDataAnalyse(IHtml* html, const std::string& name, const std::string& line) = 0;
  // 6: the filter assistant charting the dialog's value; its range goes to the window titled name.
  virtual bool HisDataRange(IHelp* help, const std::string& name, const std::string& line) = 0;
  // 7: the filter assistant on a condition.
  virtual bool FltAssistant(const std::string& name, const std::string& cond, int32_t helpContext) = 0;
  // 8: the draw picker; the chosen draw, or null when cancelled. The text stays valid until
  // the next call that returns a callback text.
  virtual const std::string* SelectLotteryData() = 0;
  // 9: 1.
  virtual int32_t GetWrapperVer() = 0;
  // 10: the current lottery type.
  virtual void GetLotteryInfo(TLotteryInfo& info) = 0;
  // 11: a new ITestDataMap owned by this object.
  virtual void GetTestDataMap(ITestDataMap*& map) = 0;
  // 12: the history-condition generator "历史过滤条件生成"; the lines made (empty when cancelled).
  virtual std::string HisCondCreate(IHisCond* face, const std::string& text, int32_t helpContext,
                                    const std::string& typeItems, const std::string& valueItems, int32_t page) = 0;
  // 13: the filter of WrapperFilters with exactly that name, else null.
  virtual TFilter* FindFilter(const std::string& name) = 0;
  // 14: the bet-result statistics "投注结果统计"; text := the condition lines it made (on
  // cancel the lines of the previous call).
  virtual void ResultStatCond(std::string& text) = 0;
  // 15: nothing.
  virtual void Reserved() = 0;

 protected:
  ~ICallWrapper() = default;
};

// The entry points of the current set, as both sides call them. The window handle of QorOpen
// is always 0 from this host.
extern "C" {
using TPluginTextFunc = const char* (*)();  // GetAuthor, GetVersion, GetFilterName, GetFilterStr
using TSetFilterStrFunc = void (*)(const char* text);
using TQorPrepareFunc = int32_t (*)();
using TQorOpenFunc = int32_t (*)(intptr_t handle);
using TQorFltDebugFunc = void (*)(TDebugResult* result, const char* chip, int32_t allLines);
using TQorDebugFunc = const char* (*)(const char* chip, int32_t allLines);
using TQorExecuteFunc = int32_t (*)(const char* chip);
using TSetIIWrapperFunc = void (*)(ICallWrapper* wrapper);
}

// The Boolean in the low byte of an entry point's result.
constexpr bool LowByteBool(int32_t value) {
  return (static_cast<uint32_t>(value) & 0xFFu) != 0;
}
