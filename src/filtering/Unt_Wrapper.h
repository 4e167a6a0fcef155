// TWrapper: the host's side of ICallWrapper, one per library load, and TTestDataMap.
//
// The windows that some methods open (the assistants, the batch-filter settings, the draw
// picker, the history-condition generator, the bet-result statistics) are Qt windows, so
// this logic reaches them through TWrapperWindows, which the window layer fills. A window
// that is not installed behaves as if the user cancelled it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Unt_InterfaceCall.h"

class TTestDataMap final : public ITestDataMap {
 public:
  int32_t QueryInterface(const TGuid& iid, void** obj) override;
  // Counting does nothing: the owning wrapper frees it.
  int32_t AddRef() override { return -1; }
  int32_t Release() override { return -1; }
  int32_t GetVer() override { return 999; }
};

// The host windows behind ICallWrapper. Each returns as its window did; an exception is the
// window's failure.
struct TWrapperWindows {
  // TfrmFltErrAssistant.Execute (filter, name, help context) on a prepared filter.
  std::function<void(TFilter& filter, const std::string& name, int32_t helpContext)> ErrAssistant;
  // TfrmBatFltSetBase.Execute: true on OK with set filled, false leaves set as it was.
  std::function<bool(TBatFltSet& set)> BatFltSet;
  // TFltAssistant.ShowHistory (face, name, line).
  std::function<void(IHtml* face, const std::string& name, const std::string& line)> HisDataAnalyse;
  // TFltAssistant.ExecuteForWindow (face, name, line).
  std::function<void(IHelp* face, const std::string& name, const std::string& line)> HisDataRange;
  // TFltAssistant.Execute (name, condition, help context); the range is not passed back.
  std::function<void(const std::string& name, const std::string& cond, int32_t helpContext)> FltAssistant;
  // The draw window "彩票数据维护" as a picker: the chosen draw's result, nothing on cancel.
  std::function<std::optional<std::string>()> SelectLotteryData;
  // TfrmHisCondFace.Execute: the generated lines, nothing on cancel.
  std::function<std::optional<std::string>(IHisCond* face, const std::string& text, int32_t helpContext,
                                           const std::string& typeItems, const std::string& valueItems, int32_t page)>
      HisCondCreate;
  // The bet-result statistics "投注结果统计" with "生成过滤条件": the lines, nothing on cancel.
  std::function<std::optional<std::string>()> ResultStatCond;
};

// The program's windows for the callbacks.
TWrapperWindows& WrapperWindows();

class TWrapper final : public ICallWrapper {
 public:
  // The context gives the current lottery type.
  explicit TWrapper(TQorContext& ctx = QorCtx());
  ~TWrapper();
  TWrapper(const TWrapper&) = delete;
  TWrapper& operator=(const TWrapper&) = delete;

  int32_t QueryInterface(const TGuid& iid, void** obj) override;
  // Counting never frees: the application owns every wrapper until exit.
  int32_t AddRef() override { return -1; }
  int32_t Release() override { return -1; }

  bool ErrAssistant(TFilter* filter, const std::string& name, int32_t helpContext) override;
  void BatFltSet(const TBatFltSet& source, TBatFltSet& result) override;
  bool HisDataAnalyse(IHtml* html, const std::string& name, const std::string& line) override;
  bool HisDataRange(IHelp* help, const std::string& name, const std::string& line) override;
  bool FltAssistant(const std::string& name, const std::string& cond, int32_t helpContext) override;
  const std::string* SelectLotteryData() override;
  int32_t GetWrapperVer() override { return 1; }
  void GetLotteryInfo(TLotteryInfo& info) override;
  void GetTestDataMap(ITestDataMap*& map) override;
  std::string HisCondCreate(IHisCond* face, const std::string& text, int32_t helpContext, const std::string& typeItems,
                            const std::string& valueItems, int32_t page) override;
  TFilter* FindFilter(const std::string& name) override;
  void ResultStatCond(std::string& text) override;
  void Reserved() override {}

  // The test-data maps this wrapper made.
  size_t TestDataMapCount() const { return FMaps.size(); }

  // A new wrapper owned by the application (alive until exit); it becomes CallWrapper.
  static TWrapper* CreateOwned(TQorContext& ctx = QorCtx());
  // How many wrappers the application owns.
  static size_t OwnedCount();

 private:
  TQorContext& FCtx;
  std::vector<std::unique_ptr<TTestDataMap>> FMaps;
};

// The callback globals: the wrapper of the last load; the text last returned by
// SelectLotteryData, HisCondCreate and ResultStatCond; the settings last returned by
// BatFltSet; the lottery record GetLotteryInfo copies through.
extern TWrapper* CallWrapper;
extern std::string WrapperText;
extern TBatFltSet WrapperBatFltSet;
extern TLotteryInfo WrapperLotteryInfo;
