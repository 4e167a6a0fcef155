// THitFBFilter "超级分布": a line names a forecast file and a set of hit counts; the share of
// the file's forecasts that a bet hits a chosen number of times must lie in a percentage
// range (K) or outside it (D). K|nnnnnnYY:5.0~20.0|0.0~30.0//data/f.txt keeps the bets that
// hit 6 or 7 positions of 5 % to 20 % of the forecasts. A forecast "1234567" is compared
// position by position; "1,23,*,..." lists the characters allowed per position.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

// Hit counts with a counter; larger counts are never chosen.
inline constexpr int HitFBCounters = 15;

// One parsed line. Shares and bounds are percentages times 10000.
struct TMZFBSet {
  std::string File;
  std::array<bool, HitFBCounters> Hits{};
  int64_t Lower = 0;
  int64_t Upper = 0;
  int64_t ErrLower = 0;  // the second range: kept, judged by nothing
  int64_t ErrUpper = 0;
  bool Drop = false;
  uint32_t First = 0;  // its forecasts in THitFBTables::Forecasts
  uint32_t Count = 0;
};

// A forecast: Len characters of Chars from Begin, or for a compound one Len groups of
// Groups from Begin.
struct THitFBForecast {
  uint32_t Begin = 0;
  uint32_t Len = 0;
  bool Compound = false;
};
struct THitFBGroup {
  uint32_t Begin = 0;
  uint32_t Len = 0;
};

struct THitFBTables {
  std::vector<TMZFBSet> Sets;
  std::vector<THitFBForecast> Forecasts;
  std::vector<THitFBGroup> Groups;
  std::string Chars;
};

class THitFBFilter : public TLibParsedFilter<THitFBTables> {
 public:
  THitFBFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  // Answers true also after a cancel: the library reports the dialog as accepted.
  bool Setup() override;
  bool Available() override { return true; }
  // Parses the lines and reads each line's forecast file; false when a line does not parse
  // or its file cannot give a forecast.
  bool Prepare() override;

  // The line without its file; false when a part is missing or a bound does not convert.
  static bool ParseLine(std::string_view line, TMZFBSet& set);
  // A decimal with "." times 10000, rounded half to even, exactly; false for anything else.
  static bool ParseScaled(std::string_view text, int64_t& value);
  // share / 10000 as the shortest decimal text ("20", "12.5").
  static std::string ShareText(int64_t share);
  // Adds the forecasts of the file's lines to the tables.
  static void AddForecasts(const std::vector<std::string>& lines, THitFBTables& t);
  // The bet's hits on forecast f.
  static int32_t Hits(std::string_view chip, const THitFBForecast& f, const THitFBTables& t);
  // The share of the set's forecasts on which the bet has a chosen hit count.
  static int64_t Share(std::string_view chip, const TMZFBSet& set, const THitFBTables& t);

  // The library's lottery texts: kept, read by nothing. Setup stores the position count as
  // the second number.
  static void SetLotInfo(const std::string& text, int32_t first, int32_t second);
  static void SetPosCount(int32_t count);
};

// The dialog (forms/FltHitFBForm.cpp); false when no window can be shown.
bool RunHitFBDialog(THitFBFilter& filter);
