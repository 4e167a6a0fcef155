// TFilterRegistry: how the filter set creates a filter by name.
//
// Each built-in kind registers itself under the name its constructor gives it, once, from
// its own unit:
//
//     QOR_REGISTER_FILTER(TFreeFilter, "定位过滤");
//
// The plug-in host registers one creator for library filters (SetDllCreator). A name
// that no kind has registered takes the same road as an unknown name: the filter set
// looks it up among the plug-ins and falls back to a bare TFilter.
//
// Names are compared exactly; the filter set trims and lower-cases a name before asking.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"

// The names of the built-in kinds, in the order the filter set compares them. Each kind
// registers under its name here; the class and its unit are given beside it.
inline constexpr std::array<std::string_view, 25> BuiltInFilterNames = {
    "常用过滤",      // TCommFilter
    "号码个数过滤",  // TCodeCountFilter
    "号码和值过滤",  // TTotalsetFilter
    "断点过滤",      // TBreakPointFilter
    "连续号码过滤",  // TSeqCodeCountFilter
    "定位过滤",      // TFreeFilter
    "冷号过滤",      // TCoolFilter
    "号码匹配过滤",  // TShotNumFilter
    "遗漏总值过滤",  // TCodeMissFilter
    "遗传号码过滤",  // TInheritCodeFilter
    "特征串过滤",    // TCharacterFilter
    "交集滤除",      // TIntersectDeleteFilter
    "交集保留",      // TIntersectKeepFilter
    "开奖记录过滤",  // TKjRecFilter
    "冷温热号过滤",  // THotCodeFilter
    "数字特征过滤",  // TCodeEigenFilter
    "历史排除过滤",  // THisItemFilter
    "平均命中过滤",  // TShotAvgFilter
    "超级媒体过滤",  // TSupMTFilter
    "差值组合过滤",  // TSubFilter
    "分组特征过滤",  // TFzCharactFilter
    "奇偶过滤",      // TJOFilter
    "振幅过滤",      // TSwingFilter
    "和尾组合",      // TSumEndFilter
    "单值排除过滤",  // TOneValDelFilter
};

// Raised when a library filter is asked for and no plug-in host is registered.
class ENoPluginHost : public std::runtime_error {
 public:
  ENoPluginHost() : std::runtime_error("过滤插件不可用") {}
};

class TFilterRegistry {
 public:
  using TCreator = std::function<std::unique_ptr<TFilter>()>;
  using TDllCreator = std::function<std::unique_ptr<TFilter>(const std::string& name, const std::string& libPath)>;

  TFilterRegistry() = delete;

  // Registers a kind under its name; a second registration of the same name replaces the
  // first and answers false.
  static bool Register(const std::string& name, TCreator creator);
  static bool Unregister(const std::string& name);
  static bool Contains(const std::string& name);
  // A new filter of the kind registered under name, or null when there is none.
  static std::unique_ptr<TFilter> Create(const std::string& name);
  // The registered names, sorted.
  static std::vector<std::string> Names();

  // The plug-in host's creator of library filters (an empty function removes it).
  static void SetDllCreator(TDllCreator creator);
  static bool HasDllCreator();
  // A new library filter; raises ENoPluginHost without a host, and whatever the host
  // raises when the library cannot be used.
  static std::unique_ptr<TFilter> CreateDll(const std::string& name, const std::string& libPath);
};

#define QOR_FILTER_CONCAT2(a, b) a##b
#define QOR_FILTER_CONCAT(a, b) QOR_FILTER_CONCAT2(a, b)
// Registers TClass (default-constructible, derived from TFilter) under name when the
// library that holds the unit is loaded.
#define QOR_REGISTER_FILTER(TClass, name)                                                \
  static const bool QOR_FILTER_CONCAT(qorFilterRegistered_, __LINE__) [[maybe_unused]] = \
      TFilterRegistry::Register(name, []() -> std::unique_ptr<TFilter> { return std::make_unique<TClass>(); })
