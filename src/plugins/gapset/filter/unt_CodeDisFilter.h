// TCodeDisFilter "间距组合": the spacings of a bet are the absolute differences of
// neighbouring digits, the first taken between the last and the first digit (1234567:
// 6-1-1-1-1-1-1). A line is a pattern of spacings, "*" for any, and drops the bets it
// matches: "PL" position by position, "ZH" in any order. ZH:1-*-3-0-*-*-2 on seven
// positions.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_PluginFilter.h"

inline constexpr int32_t CodeDisCombination = 1;  // "ZH"
inline constexpr int32_t CodeDisArrangement = 2;  // "PL"
inline constexpr uint8_t CodeDisAny = 100;        // "*"
// Base positions a line can cover.
inline constexpr size_t CodeDisMaxPos = 32;

using TArrCodeDis = std::array<uint8_t, CodeDisMaxPos>;

// One parsed line.
struct TCodeDisSet {
  int32_t Kind = -1;  // 1, 2, or -1: never matches
  TArrCodeDis Values{};
  // For a combination: how many values are each spacing 0 to 9, and how many are "*".
  std::array<uint8_t, 10> Counts{};
  uint8_t Stars = 0;
};

struct TCodeDisTables {
  int32_t PosCount = 0;  // the base positions the lines were read for
  std::vector<TCodeDisSet> Sets;
};

class TCodeDisFilter : public TLibParsedFilter<TCodeDisTables> {
 public:
  TCodeDisFilter();

  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  // False without a lottery record (no positions) or when a line does not give one
  // spacing or "*" per position.
  bool Prepare() override;

  // One line for n positions.
  static bool ParseLine(std::string_view line, int32_t n, TCodeDisSet& set);
  // The spacings of the first n digits of the bet; a character that is not a digit gives a
  // spacing that only "*" matches.
  static void Spacings(std::string_view chip, int32_t n, TArrCodeDis& s);
  static bool Matches(const TArrCodeDis& s, int32_t n, const TCodeDisSet& set);
  // The pattern line of the draw: prefix, then per position its spacing where mask has "Y",
  // else "*", joined by "-".
  static std::string MaskLine(const std::string& prefix, std::string_view draw, std::string_view mask, int32_t n);
  // One line per window of width positions, joined by CR LF.
  static std::string WindowLines(const std::string& prefix, std::string_view draw, int width, int posCount, int32_t n);
  // Whether the bet matches the line; text := its spacings, blank-separated. False with an
  // empty text when the line does not parse.
  static bool Explain(std::string_view line, int32_t n, std::string_view bet, std::string& text);

  // The library's base positions (0 until a host reported its lottery record).
  static int32_t PosCount();
  static void SetLotteryInfo(const TLotteryInfo& info);
  static const TLotteryInfo& LotteryInfo();
};

// The dialog (forms/FltGapsetForm.cpp); false when no window can be shown.
bool RunCodeDisDialog(TCodeDisFilter& filter);
