/*
 * Turns the condition text into the parallel vectors Lines and Conds and judges bets by them.
 * Prepare does the parsing and asks GetCondCode for each row's code; GetValue and GetValues then
 * ask GetItemValue for each row's value. A derived class must override both hooks, because the
 * versions here throw.
 */
#include "Filter_Comm_Base.h"

// The filter set treats the common filter apart by this name.
static_assert(std::string_view(TFilterFactoryBase::CommFilterName) == "常用过滤");

TCommFilterBase::TCommFilterBase() {
  Name = TFilterFactoryBase::CommFilterName;
  InTotal = true;
  MapResult = false;
}

int32_t TCommFilterBase::GetValue(std::string_view chip) {
  int32_t count = 0;
  const int32_t rows = static_cast<int32_t>(Conds.size());
  for (int32_t i = 0; i < rows; ++i) {
    const TCommCond& c = Conds[static_cast<size_t>(i)];
    const int32_t v = GetItemValue(i, chip);
    // Both bounds belong to the range: with 2-5, the values 2 and 5 pass and 6 violates the row.
    if (v < c.Min || v > c.Max) {
      if (!c.Tolerant) return FilterDropAll;
      ++count;
    }
  }
  return count;
}

void TCommFilterBase::DoDebug(std::string_view, bool, TDebugResult&) {}

bool TCommFilterBase::Setup() {
  return true;
}

bool TCommFilterBase::Available() {
  return true;
}

std::vector<std::string> TCommFilterBase::SplitCondLines(std::string_view text) {
  std::vector<std::string> lines = qor::SplitLines(TSupFilter::DecodeLines(text));
  // Blank lines go before Prepare sizes Conds, so a row index means the same line in both vectors.
  std::erase_if(lines, [](const std::string& line) { return qor::TrimView(line).empty(); });
  return lines;
}

bool TCommFilterBase::SplitLine(std::string_view line, TCommLineParts& parts) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  // The search starts after the colon, so a "-" within the name does no harm. A negative minimum
  // is refused: ":-1-5" leaves MinText empty, which does not convert. A negative maximum works, as
  // in ":-" preceded by a number, "3--2" giving 3 and -2.
  const size_t dash = line.find('-', colon + 1);
  if (dash == std::string_view::npos) return false;
  parts.Name = line.substr(0, colon);
  parts.MinText = line.substr(colon + 1, dash - colon - 1);
  parts.MaxText = line.substr(dash + 1, 10);
  return true;
}

// A row whose numbers do not convert refuses the whole text: judging with half a range
// would keep or drop bets the user never asked about.
bool TCommFilterBase::Prepare() {
  MapResult = false;
  Lines = SplitCondLines(FilterStr);
  Conds.assign(Lines.size(), TCommCond{});
  for (size_t i = 0; i < Lines.size(); ++i) {
    TCommLineParts parts;
    TCommCond& c = Conds[i];
    if (!SplitLine(Lines[i], parts) || !qor::StrToInt32(parts.MinText, c.Min) ||
        !qor::StrToInt32(parts.MaxText, c.Max)) {
      // With no rows left GetValue answers 0 for each bet, as if nothing were violated, so callers
      // have to heed the false result.
      Lines.clear();
      Conds.clear();
      return false;
    }
    c.Code = GetCondCode(parts.Name);
    // Tolerance is fixed here; a later SetCanErrStr takes effect only after another Prepare.
    c.Tolerant = CanErrStr.find(parts.Name) != std::string::npos;
  }
  return true;
}

// Counts every violated row, tolerant or not, and never answers FilterDropAll; the second result
// is not written.
void TCommFilterBase::GetValues(std::string_view chip, int32_t& own, int32_t&) {
  int32_t count = 0;
  const int32_t rows = static_cast<int32_t>(Conds.size());
  for (int32_t i = 0; i < rows; ++i) {
    const TCommCond& c = Conds[static_cast<size_t>(i)];
    const int32_t v = GetItemValue(i, chip);
    count += (v < c.Min || v > c.Max) ? 1 : 0;
  }
  own = count;
}

int32_t TCommFilterBase::GetItemValue(int32_t, std::string_view) {
  throw EAbstractError(Name, "GetItemValue");
}

int32_t TCommFilterBase::GetCondCode(std::string_view) {
  throw EAbstractError(Name, "GetCondCode");
}
