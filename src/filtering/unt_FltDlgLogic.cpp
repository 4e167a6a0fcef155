/*
 * Splits and rebuilds the text of a filter condition and test-runs one bet against it. A condition
 * may open with an E line and an S line; LoadCondition takes them off the top into TFltCondState
 * and hands on the rest, and GetCondition puts them back in the same order. In a .flt file the
 * line breaks turn into ";", and FirstLine accepts that form too. RunSimulate uses no
 * TFltCondState: it gives the filter its own E line, prepares it with Reset and only then asks for
 * the details and the count.
 */
#include "unt_FltDlgLogic.h"

#include <exception>

#include "unt_IniFile.h"

namespace qor {

namespace {

std::string RangeLine(char letter, int32_t lower, int32_t upper) {
  return std::string(1, letter) + "|" + std::to_string(lower) + "-" + std::to_string(upper) + "\r\n";
}

// The first line of text and the length of it with its line break.
std::string_view FirstLine(std::string_view text, size_t& taken) {
  // A CR anywhere wins over an earlier ";", so "E|0-2;x" followed by a CR is taken as one line.
  size_t end = text.find('\r');
  if (end == std::string_view::npos) end = text.find(';');
  if (end == std::string_view::npos) {
    taken = text.size();
    return text;
  }
  // In "E|0-2" CR LF "K" the CR is at 5: taken becomes 6, then 7 with the LF, and the line is 5
  // characters long.
  taken = end + 1;
  if (taken < text.size() && (text[taken] == '\n' || text[taken] == '\x07')) ++taken;
  return text.substr(0, end);
}

// Reads a range line of the letter off the top of text; true when it was one.
bool TakeRangeLine(std::string_view& text, char letter, int32_t& lower, int32_t& upper) {
  size_t taken = 0;
  std::string_view line = FirstLine(text, taken);
  bool on = false;
  // The bounds go through locals, so a line that does not parse leaves lower, upper and text as
  // they were.
  int32_t lo = 0;
  int32_t hi = 0;
  if (!TFilter::ParseRange(line, on, lo, hi, letter)) return false;
  lower = lo;
  upper = hi;
  text.remove_prefix(taken);
  return true;
}

}  // namespace

std::string TFltCondState::GetCondition(std::string_view fltStr) const {
  std::string text;
  if (ErrOn) text += RangeLine('E', ErrMin, ErrMax);
  if (SupOn) text += RangeLine('S', SupMin, SupMax);
  text += fltStr;
  return text;
}

bool TFltCondState::LoadCondition(std::string_view text, std::string& rest) {
  if (TrimView(text).empty()) return false;
  // The E line has to be tried first: each call looks only at the current top of text, so an E
  // line standing below an S line stays in rest.
  ErrOn = TakeRangeLine(text, 'e', ErrMin, ErrMax);
  SupOn = TakeRangeLine(text, 's', SupMin, SupMax);
  rest.assign(text);
  return true;
}

bool ParseRangeText(std::string_view text, int32_t& lower, int32_t& upper) {
  size_t dash = text.find('-');
  std::string_view low = dash == std::string_view::npos ? text : text.substr(0, dash);
  // Ten characters hold the largest int32, 2147483647; of "1-12345678901" the upper part read is
  // 1234567890.
  std::string_view high = dash == std::string_view::npos ? text : text.substr(dash + 1, 10);
  int32_t lo = 0;
  int32_t hi = 0;
  if (!StrToInt32(TrimView(low), lo) || !StrToInt32(TrimView(high), hi)) return false;
  lower = lo;
  upper = hi;
  return true;
}

std::string FltCountInfo(int selectedIndex, int count) {
  return "当前序号/总数：" + std::to_string(selectedIndex + 1) + "/" + std::to_string(count);
}

bool AskClearBeforeLoad(TQorContext& ctx) {
  switch (ctx.Ini().ReadInteger("SYSTEM", "ClearFlt4Load", 0)) {
    case 1:
      return true;
    case 2:
      return false;
    default:
      return ctx.Prompt->ShowQuestion("导入文件前需要先清空原有数据吗？", mbYes | mbNo, mbYes) == mbYes;
  }
}

std::string ReadFltFile(const std::string& fileName, const std::string& key) {
  TExtIniFile ini(fileName);
  return ini.ReadString("过滤", key, "");
}

std::string FltFileText(std::string_view condition) {
  std::string text;
  text.reserve(condition.size());
  for (size_t i = 0; i < condition.size(); ++i) {
    // A CR or LF without its partner is copied unchanged; only the pair collapses, and the extra
    // step skips its LF.
    if (condition[i] == '\r' && i + 1 < condition.size() && condition[i + 1] == '\n') {
      text += ';';
      ++i;
    } else {
      text += condition[i];
    }
  }
  return text;
}

bool WriteFltFile(const std::string& fileName, const std::string& key, const std::string& text) {
  try {
    TExtIniFile ini(fileName);
    ini.WriteString("过滤", key, text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string HisDrawToChip(std::string_view draw, size_t maxLength) {
  std::string chip;
  chip.reserve(draw.size());
  for (char c : draw)
    if (c != '+') chip += c;
  // "12345+67" with a limit of 6 first becomes "1234567" and then "123456", so the "+" uses up
  // none of the limit.
  if (maxLength > 0 && chip.size() > maxLength) chip.resize(maxLength);
  return chip;
}

std::string ResultStatName(const std::string& caption) {
  if (caption == "连续号码过滤") return "最大号码连续";
  if (caption == "号码和值过滤") return "号码和值";
  if (caption == "断点过滤") return "断点数";
  return caption;
}

TSimulateResult RunSimulate(TFilter* filter, std::string_view fltStr, std::string_view bet, size_t chipLength,
                            bool errOn, int32_t errMin, int32_t errMax) {
  TSimulateResult r;
  const std::string chip = Trim(bet);
  // The length is tested before the filter, so a bet of the wrong length is reported even when
  // filter is null.
  if (chip.size() != chipLength) {
    r.Status = TSimulateResult::BadChip;
    r.Message = SimBadChipMsg;
    return r;
  }
  if (!filter) {
    r.Status = TSimulateResult::NoFilter;
    return r;
  }
  try {
    filter->FilterStr = "E|0-" + std::to_string(FilterDropAll) + "\r\n" + std::string(fltStr);
    if (!filter->Reset()) {
      r.Status = TSimulateResult::BadCondition;
      r.Message = SimBadConditionMsg;
      return r;
    }
    filter->MapResult = false;
    TDebugResult debug;
    filter->Debug(chip, true, debug);
    for (const TOneDebugResult& item : debug.Items)
      r.Lines.push_back(chip + " - " + filter->Name + " - " + item.Line + " - " + item.Value);
    r.Times = filter->CheckChip(chip);
  } catch (const std::exception&) {
    // A filter that cannot judge (a bare or unloaded one) has no usable condition.
    r = TSimulateResult();
    // The fresh result above also drops the lines collected before the exception.
    r.Status = TSimulateResult::BadCondition;
    r.Message = SimBadConditionMsg;
    return r;
  }
  int32_t lo = 0;
  int32_t hi = 0;
  r.CanErrText = "无容错";
  if (errOn) {
    lo = errMin;
    hi = errMax;
    r.CanErrText = std::to_string(lo) + " - " + std::to_string(hi);
  }
  // Without an own tolerance both bounds stay 0, so a count of 1 drops the bet; with 1 to 3 the
  // same count keeps it.
  r.Dropped = r.Times < lo || r.Times > hi;
  return r;
}

}  // namespace qor
