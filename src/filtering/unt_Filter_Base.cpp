/*
 * Gives filters their default behaviour and turns their counts into verdicts. Before a run, Reset
 * clears the own tolerance and calls the kind's Prepare, where ParseFilterStr can split the text,
 * take the tolerance lines off the top and leave the condition lines. CheckChipEx and Debug then
 * weigh the kind's counts against the tolerance fields, the first for a number, the second for an
 * explanation. Parsing and judging share those fields, so a text must be prepared before it is
 * judged.
 */
#include "unt_Filter_Base.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <type_traits>

// The field order of TFilter is shared with the plug-ins (see the header). TFilter has a
// vtable, so offsetof is only conditionally supported; GCC and Clang lay out such a class
// without virtual bases predictably, which is all these checks rely on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(TFilter, Name) < offsetof(TFilter, FilterStr) &&
                  offsetof(TFilter, FilterStr) < offsetof(TFilter, InTotal) &&
                  offsetof(TFilter, InTotal) < offsetof(TFilter, ErrOn) &&
                  offsetof(TFilter, ErrOn) < offsetof(TFilter, ErrMin) &&
                  offsetof(TFilter, ErrMin) < offsetof(TFilter, ErrMax) &&
                  offsetof(TFilter, ErrMax) < offsetof(TFilter, SupOn) &&
                  offsetof(TFilter, SupOn) < offsetof(TFilter, SupMin) &&
                  offsetof(TFilter, SupMin) < offsetof(TFilter, SupMax) &&
                  offsetof(TFilter, SupMax) < offsetof(TFilter, MapResult),
              "TFilter field order is shared with the plug-ins");
static_assert(offsetof(TSupFilter, Lines) > offsetof(TFilter, MapResult), "TSupFilter fields follow TFilter's");
#pragma GCC diagnostic pop
// The order checks above would still pass if a field changed its size, and that would shift the
// fields behind it for a plug-in built earlier.
static_assert(sizeof(bool) == 1 && sizeof(TFilter::ErrMin) == 4 && sizeof(TFilter::SupMax) == 4);
// The filter set owns its filters as unique_ptr<TFilter>, so destruction through the base must
// reach the derived class.
static_assert(std::is_polymorphic_v<TFilter> && std::has_virtual_destructor_v<TFilter>);

EAbstractError::EAbstractError(const std::string& filterName, const char* operation)
    : std::logic_error("Abstract Error: " + filterName + "." + operation),
      FFilterName(filterName),
      FOperation(operation) {}

// ---------------------------------------------------------------- TFilter

TFilter::TFilter() : Name("过滤") {}

TFilter::~TFilter() = default;

int32_t TFilter::GetValue(std::string_view) {
  throw EAbstractError(Name, "GetValue");
}

void TFilter::DoDebug(std::string_view, bool, TDebugResult&) {
  throw EAbstractError(Name, "DoDebug");
}

bool TFilter::Setup() {
  throw EAbstractError(Name, "Setup");
}

bool TFilter::Available() {
  throw EAbstractError(Name, "Available");
}

bool TFilter::Prepare() {
  throw EAbstractError(Name, "Prepare");
}

int32_t TFilter::GetValueEx(std::string_view chip, std::string_view) {
  return GetValue(chip);
}

int32_t TFilter::BatchAssist(std::vector<std::string>&, const TBatFltSet&) {
  return 0;
}

void TFilter::GetValues(std::string_view chip, int32_t& own, int32_t&) {
  own = GetValue(chip);
}

bool TFilter::Reset() {
  // SetTolerance leaves ErrOn alone on a line without a dash, so without this a text whose E line
  // was removed could still be judged with the old range. The second tolerance is not touched
  // here.
  ErrOn = false;
  ErrMin = 0;
  ErrMax = 0;
  return Prepare();
}

// DoDebug supplies items and counts, and the verdict is worked out here. FilterName and Verdict
// are not cleared at the start, so after an early return they hold what DoDebug or the caller put
// there.
void TFilter::Debug(std::string_view chip, bool allLines, TDebugResult& result) {
  result.Items.clear();
  result.Text.clear();
  result.Summary.clear();
  result.FailCount = 0;
  result.SuperCount = 0;
  DoDebug(chip, allLines, result);
  if (!result.Summary.empty()) return;  // DoDebug gave its own answer
  result.FilterName = Name;

  const int32_t fails = result.FailCount;
  const int32_t super = result.SuperCount;
  // With SupOn off, a single hit in the second count gives verdict 1 however few lines failed,
  // save for the common filter below.
  if (super > 0 && (!SupOn || super > SupMax))
    result.Verdict = 1;
  else if (ErrOn)
    result.Verdict = (fails < ErrMin || fails > ErrMax) ? 1 : 0;
  else
    result.Verdict = fails > 0 ? 1 : 0;
  if (ErrOn && SupOn) result.Verdict = (super < SupMin || super > SupMax) ? 1 : 0;
  // The common filter counts its tolerant rows: its verdict is the count itself.
  if (result.FilterName == "常用过滤") result.Verdict = fails;

  result.Summary = ErrOn ? "本容:" + std::to_string(ErrMin) + "-" + std::to_string(ErrMax) : std::string("本容(无)");
  result.Summary += "<br>";
  result.Summary +=
      (ErrOn && SupOn) ? "超容:" + std::to_string(SupMin) + "-" + std::to_string(SupMax) : std::string("超容(无)");
}

// A range line: letter, any one character, lower bound, "-", upper bound (at most 9
// characters are read). The flag is set before the bounds; a bound that does not convert
// answers false and leaves what was read so far.
static bool ReadBounds(std::string_view line, size_t dash, int32_t& lower, int32_t& upper) {
  // In "E|1-3" the dash is at index 3, so the lower bound is the one character from index 2 and
  // the upper bound starts at index 4. A dash at index 2 or earlier leaves the lower text empty.
  std::string_view low = dash > 2 ? line.substr(2, dash - 2) : std::string_view();
  int32_t v = 0;
  if (!qor::StrToInt32(low, v)) return false;
  lower = v;
  if (!qor::StrToInt32(line.substr(dash + 1, 9), v)) return false;
  upper = v;
  return true;
}

static char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first line of a text is tried here even when it is a condition line. With a dash but another
// letter, as in "D|1-3", it switches ErrOn off; without a dash nothing changes. The find also
// proves that the line has a first character.
bool TFilter::SetTolerance(std::string_view line) {
  size_t dash = line.find('-');
  if (dash == std::string_view::npos) return false;
  ErrOn = LowerAscii(line[0]) == 'e';
  if (!ErrOn) return false;
  return ReadBounds(line, dash, ErrMin, ErrMax);
}

bool TFilter::ParseRange(std::string_view line, bool& on, int32_t& lower, int32_t& upper, char letter) {
  size_t dash = line.find('-');
  if (dash == std::string_view::npos) return false;
  on = LowerAscii(line[0]) == LowerAscii(letter);
  if (!on) return false;
  return ReadBounds(line, dash, lower, upper);
}

int32_t TFilter::RunBatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  if (set.DrawList.empty()) return 0;
  return BatchAssist(lines, set);
}

// The opened tolerances are not put back: ErrOn, SupOn and both upper bounds stay changed after
// the call, while the lower bounds keep their values. GetValueEx runs for kind 2 as well, and only
// its answer is discarded.
int32_t TFilter::CountValue(std::string_view chip, int32_t kind, std::string_view issue) {
  ErrOn = true;
  SupOn = true;
  ErrMax = std::numeric_limits<int32_t>::max();
  SupMax = std::numeric_limits<int32_t>::max();
  int32_t v = GetValueEx(chip, issue);
  return kind == 2 ? 0 : v;
}

int32_t TFilter::CheckChipEx(std::string_view chip) {
  int32_t own = 0;
  // Must start at 0, because the base GetValues does not write the second count.
  int32_t second = 0;
  GetValues(chip, own, second);
  if (ErrOn) {
    // With a tolerance of 1-3, a count of 2 becomes 0 and a count of 5 stays 5. A count of 0 lies
    // below the range and becomes 1, since it would otherwise pass as no violation.
    if (own >= ErrMin && own <= ErrMax)
      own = 0;
    else if (own == 0)
      own = 1;
  }
  if (!SupOn) {
    second = 0;
  } else if (second >= SupMin && second <= SupMax) {
    second = 0;
  } else if (second == 0) {
    second = 1;
  }
  int32_t sum = own + second;
  // Own 5 and second 1 give 6, which is answered as 1 when MapResult is set and as 6 otherwise.
  return (sum > 1 && MapResult) ? 1 : sum;
}

// ---------------------------------------------------------------- TSupFilter

int32_t TSupFilter::GetValue(std::string_view) {
  return 0;
}

void TSupFilter::DoDebug(std::string_view, bool, TDebugResult&) {}

bool TSupFilter::Setup() {
  return true;
}

bool TSupFilter::Available() {
  return true;
}

bool TSupFilter::Prepare() {
  return true;
}

bool TSupFilter::ParseFilterStr() {
  if (qor::TrimView(FilterStr).empty()) return false;
  // A semicolon marks the one-line storage form; a text without one is split as it stands.
  Lines = qor::SplitLines(FilterStr.find(';') != std::string::npos ? DecodeLines(FilterStr) : FilterStr);
  if (Lines.empty()) return false;
  if (SetTolerance(Lines.front())) {
    Lines.erase(Lines.begin());
    if (Lines.empty()) return false;
  }
  // The order is fixed: an E line that follows the S line is no longer looked for and stays in
  // Lines as a condition. The range goes into the LineSup fields, not into SupMin and SupMax. A
  // text of tolerance lines alone answers false.
  if (ParseRange(Lines.front(), LineSupOn, LineSupMin, LineSupMax, 's')) {
    Lines.erase(Lines.begin());
    return !Lines.empty();
  }
  return true;
}

// A lone LF (no CR before it) would break the ini line it is stored on, so it is stored
// as a line break too.
std::string TSupFilter::EncodeLines(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      s += ';';
      // CR LF and a lone LF both become ";" plus character 7, and a lone CR becomes ";" only. So
      // "a", LF, "b" is decoded later with CR LF between the letters.
      if (c == '\n' || (i + 1 < text.size() && text[i + 1] == '\n')) {
        s += '\x07';
        // Steps over the LF of the pair, which would otherwise be stored as a second break.
        if (c == '\r') ++i;
      }
    } else {
      s += c;
    }
  }
  return s;
}

std::string TSupFilter::DecodeLines(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ';') {
      s += '\r';
      // Character 7 counts as an LF only straight after ";"; anywhere else it is copied as text.
      if (i + 1 < text.size() && text[i + 1] == '\x07') {
        s += '\n';
        ++i;
      }
    } else {
      s += c;
    }
  }
  return s;
}
