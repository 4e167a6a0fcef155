// TBatchFltFactory: one batch of filter plans (*.chp / *.flt) with the batch tolerance over
// the number of plans that drop a bet; and the check-list text of the batch lists (*.vaskb,
// and *.zbb whose items are *.vaskb paths).
//
// Check-list lines (GBK, CR LF): "@" enabled " " state " " image " " disabled-image " " text,
// images "---" for none, so the state is the 4th character and the text starts at the 14th.
// The older "&" enabled " " state " " text and plain lines (unchecked items) are read too.
// A batch list may begin with the tolerance line "E|min-max".
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "unt_FilterPass.h"
#include "unt_Filter_Factory.h"
#include "unt_LotteryVar.h"

// One item of a check list box.
struct TCheckListItem {
  std::string Text;
  int State = 0;  // 0 unchecked, 1 checked, 2 greyed
  bool Enabled = true;
};

// One check-list line (without its line break) as the check list reads it.
TCheckListItem ParseCheckListLine(std::string_view line);
// The line the check list writes for an item, without its line break.
std::string CheckListLine(const TCheckListItem& item);

// A batch list as the forms edit it: the tolerance box and the items.
struct TPlanList {
  bool CanErr = false;
  int32_t CanErrMin = 0;
  int32_t CanErrMax = 0;
  std::vector<TCheckListItem> Items;
};

// The file's text (UTF-8): "E|min-max" CR LF when CanErr, then one line per item.
std::string PlanListText(const TPlanList& list);
// The reverse: a first line that reads as an "e" range gives the tolerance and is no item.
TPlanList ParsePlanList(std::string_view text);
// GBK files. LoadPlanList answers false for a missing file; SavePlanList replaces the file
// through a temporary one and throws std::runtime_error when it cannot.
bool LoadPlanList(const std::string& path, TPlanList& list);
void SavePlanList(const std::string& path, const TPlanList& list);

// One plan of a batch.
struct TFltProjectSet {
  std::string FileName;
  uint8_t Reserved = 0;
  // The item is checked: a drop counts towards the batch tolerance; an unchecked plan that
  // drops a bet drops it at once.
  bool Tolerant = false;
};
using TArrFltProject = std::vector<TFltProjectSet>;

// The refusals of a batch that would judge nothing or everything, each followed by CR LF and
// the file at fault: a plan holding no filter (or read from a file that is no plan), a batch
// list holding no plan, a batch tolerance whose minimum is above its maximum.
inline constexpr const char* BatEmptyPlanText = "过滤方案中没有过滤条件，批量过滤操作被取消！";
inline constexpr const char* BatEmptyListText = "批量方案列表中没有过滤方案，批量过滤操作被取消！";
inline constexpr const char* BatRangeText = "批量容错的最小值大于最大值，批量过滤操作被取消！";

// The refusal of a batch tolerance (the window's boxes, or the E line of file when it is
// given) whose minimum is above its maximum; empty when it is none or off.
std::string CheckBatchRange(bool canErr, int32_t min, int32_t max, const std::string& file = {});

// Loads one plan of a batch into set and prepares it: empty when it is usable; else the
// answer naming file (BatEmptyPlanText when it holds no filter, badText when it cannot be
// read or prepared). A plan holding no filter is refused before anything is prepared.
std::string PrepareBatchPlan(TFilterFactory& set, const std::string& file, std::string_view badText);

class TBatchFltFactory {
 public:
  // The text Prepare sets when a plan cannot be loaded or prepared (followed by CR LF and its path).
  static constexpr const char* BadPlanText = "过滤条件设置错误，批量过滤操作被取消！";

  explicit TBatchFltFactory(TQorContext& ctx = QorCtx());
  ~TBatchFltFactory();
  TBatchFltFactory(const TBatchFltFactory&) = delete;
  TBatchFltFactory& operator=(const TBatchFltFactory&) = delete;

  void Init();
  void FreeFactories();
  // False when the file does not exist; else the tolerance line and the plans.
  bool LoadFromFile(const std::string& path);
  // One filter set per plan, loaded and prepared in order; the first that fails stops with
  // ErrorText (a plan that cannot be loaded counts as one that cannot be prepared; one that
  // holds no filter is refused with BatEmptyPlanText and sets Refused).
  bool Prepare();
  // The batch tolerance; true drops the bet. Reads only what Prepare built.
  bool Execute(std::string_view chip) const {
    int32_t n = 0;
    for (size_t i = 0; i < Factories.size(); ++i) {
      if (!Factories[i]->Execute(chip)) continue;
      ++n;
      if (n > CanErrMax || !Projects[i].Tolerant) return true;
    }
    return n < CanErrMin;
  }
  // Whether Execute may run on several threads at once (no plan holds a plug-in filter).
  bool Reentrant() const;

  std::string ErrorText;
  bool Refused = false;  // the last Prepare stopped at a plan holding no filter
  bool CanErr = false;
  int32_t CanErrMin = 0;
  int32_t CanErrMax = 0;
  std::vector<std::unique_ptr<TFilterFactory>> Factories;
  TArrFltProject Projects;

 private:
  TQorContext& FCtx;
};

// Loads and prepares the batch list at file for a run over lists: empty when it is usable,
// else the answer naming the file at fault: badText and file when it is missing or a plan of
// it cannot be read or prepared, or a refusal (its tolerance, no plan, a plan holding no filter).
std::string PrepareBatchList(TBatchFltFactory& batch, const std::string& file, std::string_view badText);

// The rule over a list of batches: a batch that drops a bet adds one; the bet is dropped at
// once when the count passes max or the batch's item is not checked, and at the end when
// the count lies outside [min, max].
class TBatBatJudge {
 public:
  struct TItem {
    const TBatchFltFactory* Batch;
    bool Tolerant;
  };
  TBatBatJudge(std::vector<TItem> items, int32_t min, int32_t max) : FItems(std::move(items)), FMin(min), FMax(max) {}
  bool Drops(std::string_view chip) const {
    int32_t n = 0;
    for (const TItem& item : FItems) {
      if (!item.Batch->Execute(chip)) continue;
      if (++n > FMax || !item.Tolerant) return true;
    }
    return n < FMin || n > FMax;
  }
  bool Reentrant() const {
    for (const TItem& item : FItems)
      if (!item.Batch->Reentrant()) return false;
    return true;
  }

 private:
  std::vector<TItem> FItems;
  int32_t FMin, FMax;
};

// Judges the records of source from its position on, as RunFilterPass does with a filter
// set: the sides get the records in file order; a padded record is judged without its
// blanks. With a judge holding no plug-in filter and more than one thread, blocks are
// judged on all threads and progress follows each block; on one thread progress comes
// every options.ProgressStep records. A cancel stops at the next report.
TFilterPassResult RunBatBatPass(const TBatBatJudge& judge, TChipReader& source, IChipSink* kept, IChipSink* dropped,
                                IProgress& progress, const TFilterPassOptions& options = {});
