// THitrunFilter "连续命中": a line names a bet file and a set of positions; walking the file's
// bets in order, the longest run of consecutive bets on which the bet under test has the
// same number of hits (above 0) at those positions must lie in a range (K) or outside it
// (D). K|YYYYYYY:标准命中=2-15//data/bets.txt keeps the bets whose longest run is 2 to 15.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

// The only measure.
inline constexpr std::string_view HitrunMeasure = "标准命中";
// Runs with a counter in the batch assistant (0 to 252).
inline constexpr size_t HitrunCounters = 253;

// One parsed line.
struct TOneFilter {
  std::string Measure;
  std::string Mask;
  int32_t Lower = 0;
  int32_t Upper = 0;
  bool Drop = false;
  std::string File;
  bool Standard = false;  // Measure is the only one judged
  // The compared positions (0-based) in THitrunTables::Pos, and the file's bets as records
  // of PosCount characters (those positions) in THitrunTables::Chars.
  uint32_t PosBegin = 0;
  uint32_t PosCount = 0;
  uint32_t RecBegin = 0;
  uint32_t RecCount = 0;
  // Up to 8 positions: the records also as words of one byte per position, from WordBegin
  // in THitrunTables::Words, so a record's hits are a few word operations.
  uint32_t WordBegin = 0;
};

struct THitrunTables {
  std::vector<TOneFilter> Sets;
  std::vector<uint32_t> Pos;
  std::string Chars;
  std::vector<uint64_t> Words;
};

class THitrunFilter : public TLibParsedFilter<THitrunTables> {
 public:
  THitrunFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Answers true also after a cancel.
  bool Setup() override;
  // Parses the lines and reads each line's bet file; false when a bound does not convert or
  // a file gives no bet.
  bool Prepare() override;
  int32_t BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) override;

  // The line without its file; false when a part is missing or a bound does not convert.
  static bool ParseLine(std::string_view line, TOneFilter& set);
  // Adds the file's bets to the tables as records of the set's positions.
  static void AddBets(const std::vector<std::string>& bets, TOneFilter& set, THitrunTables& t);
  // The longest run of equal hits above 0 of the bet over the set's file.
  static int32_t LongestRun(std::string_view chip, const TOneFilter& set, const THitrunTables& t);

  // The positions of the library's lottery record (0 until a dialog was opened with a host).
  static int PosCount();
  static void SetPosCount(int count);
};

// The dialog (forms/HitrunFrm.cpp); false when no window can be shown.
bool RunHitrunDialog(THitrunFilter& filter);
