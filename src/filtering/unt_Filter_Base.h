// TFilter: the base of every filter, built in or loaded from a plug-in library, and
// TSupFilter, the common parent of the dialog-configured kinds. Also the debug records,
// the batch-assist settings and the condition-text helpers (line splitting, the
// one-line storage form).
//
// A condition text is a list of lines: an optional own-tolerance line ("E|min-max",
// always first), an optional second-range line ("S|min-max"), then the kind's own lines
// ("D|..." drop, "K|..." keep). Everything is parsed once in Prepare; GetValue and
// CheckChip then work on parsed data only and allocate nothing.
//
// JUDGING IS REENTRANT. A filter pass judges blocks of bets on every core with one filter
// object (unt_FilterPass), so every kind keeps this rule:
//  - the judging operations (GetValue, GetValues, CheckChip, CheckChipEx and whatever they
//    call) read only what Prepare built and write no field, not even a cache or a counter;
//  - scratch memory a kind needs while judging lives on the stack of the call (a fixed
//    array, a small local object), never in a member;
//  - counts that a summary or a report shows are kept per thread by the caller and summed
//    at the end, never incremented in the filter;
//  - Prepare, Setup, DoDebug, BatchAssist, GetValueEx (judging as of another issue, which
//    may rebuild what Prepare built) and the tolerance assistant's CountValue run on one
//    thread while nothing else judges with the filter, and may write.
// Plug-in filters (TDllFilterBase) are the one exception: a library judges one condition
// text at a time, so a pass calls them on one thread at a time, in file order.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryVar.h"
#include "unt_TextUtil.h"

// The value of GetValue that drops a bet whatever the tolerances say.
inline constexpr int32_t FilterDropAll = 999999;

// One explained condition line of a debug run.
struct TOneDebugResult {
  std::string Line;    // the condition line's text
  std::string Value;   // the bet's value for that line, as decimal text
  int32_t Failed = 0;  // 0 holds, 1 violated, 2 violated beyond its error band
};

// The explanation of one filter's verdict on one bet. The caller owns it; a plug-in
// fills it through the same declaration.
struct TDebugResult {
  std::string FilterName;
  std::vector<TOneDebugResult> Items;  // explained lines, in condition order
  std::string Text;                    // free explanation text (text-only plug-ins)
  int32_t FailCount = 0;               // violated lines
  int32_t SuperCount = 0;              // the filter's second count on the bet
  int32_t Verdict = 0;                 // 1 drops the bet, 0 keeps it
  std::string Summary;                 // tolerance summary, or DoDebug's own message
};

// The draws and coverage rate with which BatchAssist rewrites a filter's ranges. It
// crosses to the plug-ins through the callback interface, so its field order is shared.
struct TBatFltSet {
  TStrArrayChip DrawList;   // one draw result per line, filled by the settings dialog
  TArrBinChipF DrawArray;   // sized to the draws; its length is the number of draws walked
  bool DeleteSup = false;   // leave out outliers (carried, read by no built-in kind)
  int64_t OverlayRate = 0;  // coverage rate as a fixed-point fraction, 10000 = 100 %
  std::string IssueMin;     // older end of the issue range
  std::string IssueMax;     // newer end
};

// Raised by the operations that a bare TFilter does not implement. A bare TFilter is what
// the filter set makes of a name it cannot create, so this is how a run learns that a
// plan names a missing filter; the set's callers catch it.
class EAbstractError : public std::logic_error {
 public:
  EAbstractError(const std::string& filterName, const char* operation);
  const std::string& FilterName() const { return FFilterName; }
  const std::string& Operation() const { return FOperation; }

 private:
  std::string FFilterName;
  std::string FOperation;
};

// BINARY CONTRACT WITH THE PLUG-INS. The plug-in libraries link this same header (through
// libqorcore), and the host calls virtual operations and writes fields of a plug-in's own
// filter object (the tolerance assistant writes ErrOn, ErrMax, SupOn, SupMax and reads
// Name). So:
//  - the first seven virtual operations (GetValue .. BatchAssist) keep their order and
//    signatures; new virtual operations go after GetValues, never before;
//  - the fields keep their order and types (the static_asserts in the .cpp guard it);
//  - nothing with a vtable or a field is added above them.
class TFilter {
 public:
  TFilter();
  TFilter(const TFilter&) = delete;
  TFilter& operator=(const TFilter&) = delete;

  // --- virtual slots 0 to 6, shared with the plug-ins ---
  // Number of condition lines the bet violates; FilterDropAll drops it outright.
  virtual int32_t GetValue(std::string_view chip);
  // Explains the verdict: one item per violated line (and per satisfied line when
  // allLines), FailCount + 1 per violated line.
  virtual void DoDebug(std::string_view chip, bool allLines, TDebugResult& result);
  // Shows the filter's dialog; on acceptance stores the new text in FilterStr, answers true.
  virtual bool Setup();
  virtual bool Available();
  // Parses FilterStr before a run; false: the condition is unusable.
  virtual bool Prepare();
  // GetValue as of the draw with that issue; the base ignores the issue.
  virtual int32_t GetValueEx(std::string_view chip, std::string_view issue);
  // Rewrites the ranges of the lines from the draws of the set; answers the lines rewritten.
  virtual int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set);
  // --- end of the shared slots ---
  // Own count := GetValue; the second count is left as the caller set it.
  virtual void GetValues(std::string_view chip, int32_t& own, int32_t& second);
  virtual ~TFilter();

  // CheckChip runs once per filter and bet in a run: inline, no allocation.
  int32_t CheckChip(std::string_view chip) {
    int32_t v = GetValue(chip);
    return MapResult ? MapValue(v) : v;
  }
  // FilterDropAll stays; otherwise 1 when v is outside the own tolerance (or, without
  // one, when v is 1 or more), else 0.
  int32_t MapValue(int32_t v) const {
    if (v == FilterDropAll) return v;
    if (ErrOn) return (v < ErrMin || v > ErrMax) ? 1 : 0;
    return v >= 1 ? 1 : 0;
  }
  // Clears the own tolerance, then Prepare: the E line of the current text decides it anew.
  bool Reset();
  void Debug(std::string_view chip, bool allLines, TDebugResult& result);
  bool CallSetup() { return Setup(); }
  // Reads an own-tolerance line ("E?min-max", e in either case) into ErrOn/ErrMin/ErrMax.
  bool SetTolerance(std::string_view line);
  // Reads a range line whose letter equals letter (either case) into on/lower/upper.
  static bool ParseRange(std::string_view line, bool& on, int32_t& lower, int32_t& upper, char letter);
  // 0 without draws, else BatchAssist.
  int32_t RunBatchAssist(std::vector<std::string>& lines, const TBatFltSet& set);
  // For the tolerance assistant: both tolerances open upwards, then GetValueEx; kind 2 answers 0.
  int32_t CountValue(std::string_view chip, int32_t kind, std::string_view issue);
  // The judgement with both tolerances (the tolerance assistant in total mode).
  int32_t CheckChipEx(std::string_view chip);

  // --- fields, in this order (shared with the plug-ins) ---
  std::string Name;       // "过滤" after construction; the key of plan files
  std::string FilterStr;  // the condition text
  bool InTotal = false;   // takes part in the total tolerance
  bool ErrOn = false;     // own tolerance (本容) enabled
  int32_t ErrMin = 0;
  int32_t ErrMax = 0;
  bool SupOn = false;  // second tolerance (超容) enabled
  int32_t SupMin = 0;
  int32_t SupMax = 0;
  bool MapResult = true;  // CheckChip maps the count through the own tolerance
};

// The parent of the dialog-configured kinds: splits the condition text into lines and
// takes the tolerance lines off their top (ParseFilterStr, the first half of every Prepare).
class TSupFilter : public TFilter {
 public:
  TSupFilter() = default;

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  bool Available() override;
  bool Prepare() override;

  bool ParseFilterStr();
  // A count of violated lines that the own tolerance does not allow.
  bool IsRejected(int32_t v) const { return v > ErrMax || (!ErrOn && v > 0); }

  // The one-line form of plan files: CR -> ";", an LF after it -> character 7.
  static std::string EncodeLines(std::string_view text);
  static std::string DecodeLines(std::string_view text);

  std::vector<std::string> Lines;  // condition lines without the tolerance lines
  bool LineSupOn = false;          // the text has an "s" range line
  int32_t LineSupMin = 0;
  int32_t LineSupMax = 0;
};
