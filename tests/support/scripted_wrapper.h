// A scripted callback interface for the plug-in dialogs' tests: it records what a dialog
// asks of the host and answers from its fields.
#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unt_InterfaceCall.h"
#include "unt_IHelp.h"
#include "unt_InterfaceDef.h"

class TScriptedWrapper : public ICallWrapper {
 public:
  int32_t QueryInterface(const TGuid&, void** obj) override {
    if (obj) *obj = nullptr;
    return QOR_E_NOINTERFACE;
  }
  int32_t AddRef() override { return 1; }
  int32_t Release() override { return 1; }
  bool ErrAssistant(TFilter* filter, const std::string& name, int32_t helpContext) override {
    Calls.push_back("ErrAssistant");
    ErrName = name;
    ErrHelp = helpContext;
    ErrFilterName = filter->Name;
    ErrFilterStr = filter->FilterStr;
    ErrValue = filter->GetValue("1234567");
    return false;
  }
  void BatFltSet(const TBatFltSet&, TBatFltSet& result) override {
    Calls.push_back("BatFltSet");
    if (Throw) throw std::runtime_error("batch window failed");
    result.DrawList = BatDraws;
    result.DrawArray.assign(BatDraws.size(), {});
    result.OverlayRate = 10000;
  }
  bool HisDataAnalyse(IHtml* html, const std::string& name, const std::string& line) override {
    Calls.push_back("HisDataAnalyse");
    RangeName = name;
    RangeLine = line;
    ExplainFits = html && html->ItemExplain("1234567", ExplainText);
    return false;
  }
  bool HisDataRange(IHelp* help, const std::string& name, const std::string& line) override {
    Calls.push_back("HisDataRange");
    RangeName = name;
    RangeLine = line;
    RangeValue = help ? help->ItemValue("1234567") : -1;
    return false;
  }
  bool FltAssistant(const std::string&, const std::string&, int32_t) override { return true; }
  const std::string* SelectLotteryData() override {
    Calls.push_back("SelectLotteryData");
    if (Throw) throw std::runtime_error("draw window failed");
    return &Draw;
  }
  int32_t GetWrapperVer() override { return 1; }
  void GetLotteryInfo(TLotteryInfo& info) override {
    Calls.push_back("GetLotteryInfo");
    info.BaseCodeCount = BaseCodeCount;
    info.SpecCodeCount = 0;
  }
  void GetTestDataMap(ITestDataMap*& map) override { map = nullptr; }
  // Asks the dialog's generator for a mask line, as the host's window would, and answers HisCond.
  std::string HisCondCreate(IHisCond* face, const std::string&, int32_t, const std::string&, const std::string&,
                            int32_t) override {
    ++HisCondCalls;
    if (face) face->MaskCond("1234567", "YYYYYYY", HisCondLine);
    return HisCond;
  }
  TFilter* FindFilter(const std::string&) override { return nullptr; }
  void ResultStatCond(std::string& text) override {
    ++StatCondCalls;
    text = StatCond;
  }
  void Reserved() override {}

  int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }

  std::vector<std::string> Calls;
  std::vector<std::string> BatDraws;
  std::string Draw = "1234567";
  bool Throw = false;
  std::string ErrName, ErrFilterName, ErrFilterStr;
  int32_t ErrHelp = -1;
  int32_t ErrValue = -1;
  std::string RangeName, RangeLine;
  int32_t RangeValue = -1;  // the dialog's IHelp on 1234567
  std::string ExplainText;  // the dialog's IHtml on 1234567
  bool ExplainFits = false;
  int32_t BaseCodeCount = 7;  // the lottery GetLotteryInfo reports
  std::string StatCond;       // the grades text ResultStatCond answers
  int StatCondCalls = 0;
  std::string HisCond;      // what HisCondCreate answers
  std::string HisCondLine;  // the line the dialog's MaskCond gave
  int HisCondCalls = 0;
};
