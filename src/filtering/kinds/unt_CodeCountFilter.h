// The filter kinds over one condition of the vocabulary (TQorFunc) on a group of positions:
// 号码个数过滤 (TCodeCountFilter), 号码和值过滤, 连续号码过滤, 遗漏总值过滤 (TCodeMissFilter)
// and 断点过滤. A condition line reads
//
//     K|YYnnnnn:奇号个数:2-5
//
// "D" first drops the bets whose value on the "Y" positions lies in the range, anything else
// keeps only those; the second character is skipped. The kinds differ only in the conditions
// their dialog (TfrmFltCommFz) offers, told by CountMode, and in 遗漏总值过滤's value source.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "unt_DrawSource.h"
#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"

// What the dialog offers in each mode (CountMode): the kind's name, its condition names in
// this order, the range items "0" to ItemMax, the range selected at first and the help context.
struct TCodeCountMode {
  std::string_view Name;
  std::span<const std::string_view> Conds;
  int32_t ItemMax;
  int32_t DefMin;
  int32_t DefMax;
  int32_t HelpContext;
};

inline constexpr std::array<std::string_view, 9> CountModeConds = {
    "奇号个数", "偶号个数", "质号个数", "大号个数", "小号个数", "大奇号个数", "小奇号个数", "大偶号个数", "小偶号个数"};
inline constexpr std::array<std::string_view, 15> TotalModeConds = {
    "号码和值",    "奇号和值",    "偶号和值",    "质号和值",    "小号和值", "大号和值", "除3余数和值", "除4余数和值",
    "除5余数和值", "除6余数和值", "除7余数和值", "除8余数和值", "0路和值",  "1路和值",  "2路和值"};
inline constexpr std::array<std::string_view, 9> SeqModeConds = {"升连号个数",   "降连号个数",   "奇连号个数",
                                                                 "偶连号个数",   "最大号码连续", "最大奇号连续",
                                                                 "最大偶号连续", "最大小号连续", "最大大号连续"};
inline constexpr std::array<std::string_view, 2> MissModeConds = {"同位遗漏总值", "数字遗漏总值"};
inline constexpr std::array<std::string_view, 3> BreakModeConds = {"断点数", "奇偶断点", "大小断点"};

inline constexpr std::array<TCodeCountMode, 5> CodeCountModes = {{
    {"号码个数过滤", CountModeConds, 7, 0, 4, 442},
    {"号码和值过滤", TotalModeConds, 63, 0, 63, 444},
    {"连续号码过滤", SeqModeConds, 7, 0, 4, 443},
    {"遗漏总值过滤", MissModeConds, 500, 30, 80, 450},
    {"断点过滤", BreakModeConds, 6, 0, 4, 473},
}};

// One parsed condition line.
struct TFZFltSet {
  int32_t Code = -1;  // TQorFunc::GetConditionCode of the line's condition name
  bool Drop = false;  // the line begins with "D"
  std::string Mask;   // "Y" per position taking part
  int32_t Min = 0;
  int32_t Max = 0;
};

// Reads "mask:name:min-max" after the line's two leading characters into c; false for a
// missing field, an unknown name or a bound that does not convert.
bool ParseFzCondLine(const std::string& line, TFZFltSet& c);

class TCodeCountFilter : public TSupFilter {
 public:
  TCodeCountFilter() : TCodeCountFilter("号码个数过滤", 0) {}

  // Violated lines, every line walked; reads only Conds.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // The kind's dialog (FilterDialogs()); false without one or when cancelled.
  bool Setup() override;
  bool Available() override { return true; }
  // False for an empty text, a line lacking a field, an unknown condition name or a bound
  // that does not convert; Conds is then empty.
  bool Prepare() override;
  // Proposes each line's range from the set's draws; 0 when the lines do not prepare.
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  // Called at the end of a successful Prepare.
  virtual void AfterPrepare() {}

  std::vector<TFZFltSet> Conds;
  int32_t CountMode = 0;  // 0 to 4: which kind, handed to the dialog

 protected:
  TCodeCountFilter(const char* name, int32_t countMode);
};

class TTotalsetFilter : public TCodeCountFilter {
 public:
  TTotalsetFilter() : TCodeCountFilter("号码和值过滤", 1) {}
};

class TSeqCodeCountFilter : public TCodeCountFilter {
 public:
  TSeqCodeCountFilter() : TCodeCountFilter("连续号码过滤", 2) {}
};

class TBreakPointFilter : public TCodeCountFilter {
 public:
  TBreakPointFilter() : TCodeCountFilter("断点过滤", 4) {}
};

// 同位遗漏总值 and 数字遗漏总值: the omissions of the bet's digits, as of the issue before the
// current one, from the draw history (the data module unless another source is given).
class TCodeMissFilter : public TCodeCountFilter {
 public:
  // By default the program's context and the data module's draws.
  explicit TCodeMissFilter(TQorContext& ctx = QorCtx(), IDrawSource* draws = nullptr);

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // GetValue with MissTable rebuilt as of the issue before issue; the table stays replaced.
  int32_t GetValueEx(std::string_view chip, std::string_view issue) override;
  // Values the newest draw with the omissions of the issue before the set's IssueMax, the next
  // older one with those of the issue before that, and so on.
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;
  // MissTable as of the issue before CurIssue (CurIssue itself when there is none).
  void AfterPrepare() override;

  // The source of the draws; null: the data module.
  void SetDrawSource(IDrawSource* draws) { FDraws = draws; }

  // Row 0: draws since each digit came anywhere; row k: since it came at position k.
  TArrCodeIntArr MissTable;

 private:
  IDrawSource* Draws() const;
  void BuildMissTable(const std::string& issue);

  TQorContext& FCtx;
  IDrawSource* FDraws;
};

// A new filter of the mode's kind (0 to 4); null for another mode.
std::unique_ptr<TCodeCountFilter> NewCodeCountFilter(int32_t countMode);
