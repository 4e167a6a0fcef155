// TFilterFactoryBase: the ordered filter set of one filter run with its total tolerance
// (总容错), the plan files (*.flt, *.chp: ini text, sections 过滤 and 容错) and the side
// files of long condition texts.
//
// Order of use: fill (GetFilter / GetDllFilter / Add), PrepareAll once, then Execute per
// bet. Execute stops at the first decisive filter and allocates nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"

// The common filter keeps the names of its tolerant rows beside its condition text; the
// plan files store them under key "常用过滤" of section 容错. The common filter implements
// this next to TFilter; the set reaches the text through it.
class ICanErrFilter {
 public:
  virtual const std::string& GetCanErrStr() const = 0;
  virtual void SetCanErrStr(const std::string& text) = 0;

 protected:
  ~ICanErrFilter() = default;
};

class TFilterFactoryBase {
 public:
  // The name of the common filter, which plan files treat apart.
  static constexpr const char* CommFilterName = "常用过滤";
  // Condition texts longer than this (in GBK bytes) go to a side file.
  static constexpr size_t MaxInlineText = 2000;

  // The context gives the prompt, the settings (plug-in list) and the data folder.
  explicit TFilterFactoryBase(TQorContext& ctx = QorCtx());
  virtual ~TFilterFactoryBase();
  TFilterFactoryBase(const TFilterFactoryBase&) = delete;
  TFilterFactoryBase& operator=(const TFilterFactoryBase&) = delete;

  int Count() const { return static_cast<int>(FFilters.size()); }
  // Appends and owns the filter; answers it.
  TFilter* Add(std::unique_ptr<TFilter> filter);
  // The filter at index, null outside 0..Count-1.
  TFilter* Items(int index) const;
  void Clear();

  void SetTotalErr(bool on, int32_t min, int32_t max);
  void GetTotalErr(bool& on, int32_t& min, int32_t& max) const;

  // The filter of that name (trimmed, lower-cased), created and appended when the set has none.
  virtual TFilter* GetFilter(const std::string& name) = 0;
  // The library filter of that name, created from the library at libPath when the set has
  // none. Raises when it cannot be created (ENoPluginHost without a plug-in host).
  TFilter* GetDllFilter(const std::string& name, const std::string& libPath);

  // Before a run: each filter's side file is read back, then Reset. A filter that cannot
  // be prepared is asked about (" 过滤条件设置错误，忽略并继续吗？"): No answers false at once,
  // Yes leaves that filter out of the run. Exceptions of Prepare (EAbstractError of a
  // filter that could not be created) reach the caller.
  bool PrepareAll();
  // The filter at index was left out of the run by the last PrepareAll (answered Yes).
  bool IgnoredInRun(int index) const;

  // The total-tolerance judgement of one bet: true drops it.
  bool Execute(std::string_view chip) const {
    int64_t sum = 0;
    return ExecutePart(chip, 0, RunCount(), sum) || sum < TotalErrMin;
  }
  // Execute split in two: the run's filters first..last-1 judge the bet, adding to sum; true
  // when one of them already drops it. A bet that no part drops is dropped when its final
  // sum is below TotalErrMin.
  bool ExecutePart(std::string_view chip, int first, int last, int64_t& sum) const {
    for (int i = first; i < last; ++i) {
      TFilter* f = FRun[static_cast<size_t>(i)];
      const int32_t r = f->CheckChip(chip);
      sum += r;
      if (sum > TotalErrMax || (r > 0 && !f->InTotal)) return true;
    }
    return false;
  }
  // The filters Execute asks (those of the set not left out by PrepareAll), in order.
  int RunCount() const { return static_cast<int>(FRun.size()); }
  // How many of them, from the first, may judge bets on several threads at once: those
  // before the first plug-in filter. A plug-in library is one loaded instance judging one
  // condition text at a time, so it and every filter after it judge one bet at a time, in
  // file order.
  int ReentrantRunCount() const;

  // Plan files. Both answer false instead of raising; ErrorText() says why.
  bool SaveToFile(const std::string& path);
  bool LoadFromFile(const std::string& path);
  const std::string& ErrorText() const { return FErrorText; }

  // A text over MaxInlineText goes to a side file "~<name>_<n>.mod" in the data folder
  // (unique to this set and name) and its path stands in its place; short texts and
  // failed writes answer the text itself.
  std::string SaveModText(const std::string& text, const std::string& name);
  // The content behind a path that SaveModText made (empty when the file is gone); any
  // other condition as it is.
  std::string LoadModText(const std::string& cond) const;

  bool TotalErrOn = false;  // stored in plan files; Execute does not look at it
  int32_t TotalErrMin = 0;
  int32_t TotalErrMax = 0;

 protected:
  TQorContext& Ctx() const { return FCtx; }
  // The filter whose lower-cased Name equals name (already trimmed and lower-cased).
  TFilter* Find(const std::string& name) const;

 private:
  void RebuildRun();

  TQorContext& FCtx;
  std::vector<std::unique_ptr<TFilter>> FFilters;  // evaluation order
  std::vector<bool> FIgnored;                      // parallel to FFilters
  std::vector<TFilter*> FRun;                      // the filters Execute asks
  uint64_t FSerial;                                // names this set's side files
  std::string FErrorText;
};

namespace qor {
// ASCII letters to lower case; Chinese text stays as it is.
std::string LowerAscii(std::string text);
}  // namespace qor
