/*
 * Turns condition lines into a table of sum and digit rules and counts how many of them a bet
 * breaks. Prepare rebuilds the table from the parsed text and has to run before a bet is judged.
 * GetValue and DoDebug both decide through Violated, so count and explanation agree; a drop-all
 * line, however, is seen by GetValue alone.
 */
#include "unt_TestFilter.h"

#include <string>

int TTestFilter::Created = 0;
void (*TTestFilter::FreedObserver)() = nullptr;

namespace {

int32_t DigitSum(std::string_view chip) {
  int32_t sum = 0;
  for (char c : chip)
    if (c >= '0' && c <= '9') sum += c - '0';
  return sum;
}

bool Violated(const TTestItem& item, std::string_view chip) {
  if (!item.Sum) return chip.find(static_cast<char>('0' + item.Digit)) != std::string_view::npos;
  const int32_t sum = DigitSum(chip);
  return sum < item.Min || sum > item.Max;
}

}  // namespace

TTestFilter::TTestFilter() {
  Name = "插件测试过滤";
  ++Created;
}

TTestFilter::~TTestFilter() {
  if (FreedObserver) FreedObserver();
}

bool TTestFilter::Prepare() {
  TTestTables& t = Tables();
  t = TTestTables{};
  if (!ParseFilterStr()) return false;
  for (const std::string& line : Lines) {
    std::string_view s(line);
    if (s.substr(0, 2) != "D|") return false;
    s.remove_prefix(2);
    TTestItem item;
    // Points into Lines, which must stay unchanged while the table is in use: DoDebug reads the
    // text through it.
    item.Line = &line;
    if (s == "全弃") {
      t.DropAll = true;
      continue;
    }
    if (s.starts_with("和值:")) {
      // The label is cut by its byte length, 7 in UTF-8, so "和值:3-12" leaves "3-12".
      s.remove_prefix(std::string_view("和值:").size());
      const size_t dash = s.find('-');
      if (dash == std::string_view::npos) return false;
      item.Sum = true;
      if (!qor::StrToInt32(s.substr(0, dash), item.Min) || !qor::StrToInt32(s.substr(dash + 1), item.Max)) return false;
    } else if (s.starts_with("含:") && s.size() == std::string_view("含:").size() + 1) {
      const char c = s.back();
      if (c < '0' || c > '9') return false;
      item.Digit = c - '0';
    } else {
      return false;
    }
    t.Items.push_back(item);
  }
  return true;
}

int32_t TTestFilter::GetValue(std::string_view chip) {
  const TTestTables& t = Tables();
  if (t.DropAll) return FilterDropAll;
  int32_t n = 0;
  for (const TTestItem& item : t.Items) n += Violated(item, chip);
  return n;
}

void TTestFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  for (const TTestItem& item : Tables().Items) {
    const bool bad = Violated(item, chip);
    if (bad) ++result.FailCount;
    if (!bad && !allLines) continue;
    const int32_t value = item.Sum ? DigitSum(chip) : (bad ? 1 : 0);
    result.Items.push_back({*item.Line, std::to_string(value), bad ? 1 : 0});
  }
}

bool TTestFilter::Setup() {
  if (FilterStr.find("取消") != std::string::npos) return false;
  TLotteryInfo info;
  if (Wrapper) Wrapper->GetLotteryInfo(info);
  // An unfinished last line is closed first, or the new one would run into it: "D|全弃" becomes
  // "D|全弃\r\nD|含:7\r\n" for 7 positions.
  if (!FilterStr.empty() && !FilterStr.ends_with("\r\n")) FilterStr += "\r\n";
  FilterStr += "D|含:" + std::to_string(info.BaseCodeCount % 10) + "\r\n";
  return true;
}
