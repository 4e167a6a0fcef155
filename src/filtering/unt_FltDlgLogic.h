// The state behind the filter dialogs' common controls, kept free of any window so it can
// be tested alone: the tolerance lines of a condition (GetCondition/LoadCondition), range
// texts ("min-max"), the .flt files, the import question, the list's position text and the
// simulate test of one bet. The dialog bases (FltBaseForm.h) map it to their controls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"

namespace qor {

// The own tolerance (E line) and the second range (S line) of a condition.
struct TFltCondState {
  bool ErrOn = false;
  int32_t ErrMin = 0;
  int32_t ErrMax = 0;
  bool SupOn = false;
  int32_t SupMin = 0;
  int32_t SupMax = 0;

  // "E|min-max" CR LF when ErrOn, "S|min-max" CR LF when SupOn, then fltStr.
  std::string GetCondition(std::string_view fltStr) const;
  // Takes an E line and then an S line off the top of text: ErrOn and SupOn say whether
  // each was there, the bounds change only for a line that was read. The first line ends
  // at the first CR, or at the first ";" when there is no CR (the one-line form); an LF
  // (or the one-line form's character 7) after it goes with it. rest gets what is left.
  // False, with nothing changed, for an empty or blank text.
  bool LoadCondition(std::string_view text, std::string& rest);
};

// A range text as the assistants send it: lower bound, "-", upper bound (at most 10
// characters are read after the "-"). A text without "-" gives that number for both.
// False when a part is no number; the bounds are then left alone.
bool ParseRangeText(std::string_view text, int32_t& lower, int32_t& upper);

// The position text of a condition list: "当前序号/总数：%d/%d" (selected index + 1, count).
std::string FltCountInfo(int selectedIndex, int count);

// The answer of key ClearFlt4Load of section SYSTEM: 1 clears, 2 keeps, anything else asks
// "导入文件前需要先清空原有数据吗？" (Yes clears).
bool AskClearBeforeLoad(TQorContext& ctx);

// The condition stored under key in section 过滤 of a .flt file; empty when absent.
std::string ReadFltFile(const std::string& fileName, const std::string& key);
// The form a condition is stored in a .flt file: every CR LF becomes ";".
std::string FltFileText(std::string_view condition);
// Stores text under key; false when the file could not be written.
bool WriteFltFile(const std::string& fileName, const std::string& key, const std::string& text);

// The test bet made of a draw result: the "+" between base and special digits is dropped
// and the text is cut to maxLength characters (0: no limit).
std::string HisDrawToChip(std::string_view draw, size_t maxLength);

// The condition name under which "结果统计" shows a dialog's distribution.
std::string ResultStatName(const std::string& caption);

// The simulate test ("模拟过滤") of one bet under a dialog's condition lines.
struct TSimulateResult {
  enum TStatus { Done, BadChip, NoFilter, BadCondition };
  TStatus Status = Done;
  std::string Message;             // the warning to show for BadChip and BadCondition
  std::vector<std::string> Lines;  // "bet - filter name - line - value", one per item
  int32_t Times = 0;               // the raw count of the bet (or FilterDropAll)
  std::string CanErrText;          // "无容错" or "min - max"
  bool Dropped = false;
  std::string ResultText() const { return Dropped ? "滤除" : "保留"; }
};

inline constexpr const char* SimBadChipMsg =
    "对不起，所设置的投注结果错误，请重新设置！\r\n\r\n请按数字格式输入一个单式投注结果（不能带加号），例如：\r\n● "
    "1234567";
inline constexpr const char* SimBadConditionMsg = "对不起，过滤条件未设置或设置错误!";

// Runs filter (may be null: NoFilter) on the trimmed bet, whose length must equal
// chipLength. The filter is prepared with "E|0-999999" before fltStr, so every line is
// counted; the verdict uses the dialog's own tolerance when errOn, else 0 to 0.
TSimulateResult RunSimulate(TFilter* filter, std::string_view fltStr, std::string_view bet, size_t chipLength,
                            bool errOn, int32_t errMin, int32_t errMax);

}  // namespace qor
