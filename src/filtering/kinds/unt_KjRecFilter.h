// The kinds judged against the stored draw history of the current lottery:
// 开奖记录过滤 (TKjRecFilter) drops bets that equal a past draw or differ from one in chosen
// numbers of positions, and 冷温热号过滤 (THotCodeFilter) keeps the bets whose counts of hot,
// warm and cold digits lie in ranges. Lines of the two texts:
//
//     E|0-0          D0;D1;            (开奖记录: one "Dk" per distance k, ";" or CR LF between)
//     LWR:20         RH:1-4   LH:1-3   (冷温热: the window of recent draws, then class:min-max)
//
// The draws are read once in Prepare (the data module unless another source is given).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "unt_DrawSource.h"
#include "unt_Filter_Base.h"
#include "unt_LotteryVar.h"

// The lines of a kind that reads ";" as a line break, the own-tolerance line on top taken
// off into the tolerance; false when the text has no line at all.
bool ReadKindLines(TSupFilter& f);

// The history kinds' draw source and context.
class TDrawKindBase : public TSupFilter {
 public:
  // The source of the draws; null: the data module.
  void SetDrawSource(IDrawSource* draws) { FDraws = draws; }

 protected:
  TDrawKindBase(const char* name, TQorContext& ctx, IDrawSource* draws);
  IDrawSource* Draws() const;

  TQorContext& FCtx;

 private:
  IDrawSource* FDraws;
};

class TKjRecFilter : public TDrawKindBase {
 public:
  explicit TKjRecFilter(TQorContext& ctx = QorCtx(), IDrawSource* draws = nullptr);

  // The failures of the early-stopping walk over the draws: min(count, the first count the own
  // tolerance rejects). Digit bets of the draws' length read the table built by Prepare.
  int32_t GetValue(std::string_view chip) override;
  // Every draw when allLines, else those at a distance in DiffSet; no early stop.
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  // False for an empty text, an item whose second character is missing or no digit, or no
  // draw source. Lines then hold the lottery's draws.
  bool Prepare() override;

  // The numbers of differing positions (bit k: k positions) that make a bet fail.
  uint8_t DiffSet = 0;

  // How Prepare builds the per-bet table: Auto takes the cheaper way; the tests and the
  // benchmark choose one.
  enum class TTableBuild { Auto, Neighbours, Transform };
  TTableBuild Build = TTableBuild::Auto;
  // Whether the per-bet table is in use (for the tests and the benchmark).
  bool HasTable() const { return !FTable.empty(); }
  // GetValue by the walk over the draws, whatever the table holds.
  int32_t WalkCount(std::string_view chip) const;

 private:
  void BuildTable();
  // The table by the transform of the draws' histogram (draws: their bet indexes).
  std::vector<int32_t> TransformTable(const std::vector<size_t>& draws, size_t len) const;

  std::vector<int32_t> FTable;  // per bet index: draws at a distance in DiffSet
  size_t FLen = 0;              // the draws' length the table covers
};

// One item of 冷温热号过滤: the class's digits per position ("#" none, "," between).
struct THotCodeItem {
  std::string Groups;
  int32_t Min = 0;
  int32_t Max = 0;
  // Per position and bet character: how many group characters count for it.
  std::vector<std::array<uint8_t, 256>> Table;
};

// The percent bounds of the classes "RH", "WH" and "LH" (case ignored); false for another class.
bool HotClassBounds(std::string_view cls, int32_t& lowPct, int32_t& highPct);

class THotCodeFilter : public TDrawKindBase {
 public:
  explicit THotCodeFilter(TQorContext& ctx = QorCtx(), IDrawSource* draws = nullptr);

  // The items whose count of the class's digits in the bet lies outside the range.
  int32_t GetValue(std::string_view chip) override;
  void DoDebug(std::string_view chip, bool allLines, TDebugResult& result) override;
  bool Setup() override;
  // False for an empty text, a missing or unconvertible window line, an item without class,
  // of another class or with a bound that does not convert, or no draw source.
  bool Prepare() override;

  int32_t Window = 0;  // the recent draws counted
  std::vector<THotCodeItem> Items;

 private:
  int32_t CountOf(const THotCodeItem& item, std::string_view chip) const;
  // The items' tables side by side, four 16-bit counts to a word: FPacked[w * FPositions + j]
  // holds items 4w to 4w + 3 at position j, so a bet is read once per four items.
  std::vector<std::array<uint64_t, 256>> FPacked;
  size_t FPositions = 0;
};
