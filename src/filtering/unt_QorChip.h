// TQorChip: the bet modes of the digit lotteries, the reductions of a result file by covering
// rules and random compounds.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "unt_Chip_Base.h"
#include "unt_QorResult.h"

class TQorChip : public TChipBase {
 public:
  explicit TQorChip(TQorContext& ctx = QorCtx());

  int32_t PosCount = 0;  // positions of the current lottery, set by ParseCompound

  bool Validate() override;
  void ParseCompound(const std::string& text) override;
  int64_t BankerDrag() override;
  int64_t Reduce() override { return 0; }
  int64_t FullExpand() override;
  int64_t Inject() override;
  int64_t Overlay() override;
  bool CheckSettings() override;
  void Init() override { TChipBase::Init(); }
  void RandomCompound(std::string& text) override;
  int32_t ReduceResult(int kind, const std::string& baseBet) override;

  // Keeps bets so that every bet of the file differs in at most k positions from a kept one.
  int32_t CoverReduce(int k);
  // Keeps bets so that a run of P-a positions of a dropped bet reappears as a run of P-b
  // positions in a kept one (P: the positions of a bet).
  int32_t RunReduce(int a, int b);

  // Tests fix the random generator; otherwise the program's one generator is used.
  void SetRandomSeed(uint32_t seed) {
    FRandom.seed(seed);
    FSeedFromClock = false;
  }

  // The settings parsers; false when a number does not convert or a part is missing.
  // "min-max": min before the first "-", max from at most maxLen characters after it.
  static bool ParseRange(std::string_view text, std::size_t maxLen, int32_t& min, int32_t& max);
  // 分组胆拖: "mask:min-max" lines separated by ";".
  static bool ParseZoneSets(std::string_view text, std::vector<TCommZoneSet>& sets);
  // The overlay modes: "mask:codes:min-max" lines separated by ";".
  static bool ParseDieJiaSets(std::string_view text, std::vector<TDieJiaSet>& sets);

 protected:
  bool Prepare() override;

 private:
  using TCands = std::vector<std::string>;  // the candidate characters of each position
  // The masks of the bit-mask modes: per position the candidates for a set and a clear bit.
  struct TMaskPlan {
    TCands Set, Clear;
    uint64_t Start = 0;
    bool Zoned = false;  // 分组胆拖: accepted by the zone lines, else by the count of set bits
    int32_t Min = 0, Max = 0;
    std::vector<std::pair<uint64_t, std::pair<int32_t, int32_t>>> Zones;  // bits of the line's "Y", min, max
  };

  bool PlanBankerDrag();
  bool PlanInject();
  bool PlanOverlay();
  bool Accepts(uint64_t mask) const;
  void MaskCands(uint64_t mask, TCands& cands) const;
  // Refuses (ErrorText) a plan whose bets would not fit the header's 32-bit count.
  bool CheckMaskCount();
  int64_t RunMasks();
  // Writes every bet of the candidates in odometer order (leftmost slowest) that keep accepts;
  // the count written, or -1 when cancelled or beyond the header's range.
  template <class TKeep>
  int64_t Expand(const TCands& cands, int64_t written, TKeep keep);
  bool FlushChunk();
  bool Refuse(int64_t count);
  int32_t FinishReduce(const std::vector<char>& bets, int len, const std::vector<int64_t>& keep);
  bool LoadResult(std::vector<char>& bets, int& len, int64_t& n);

  TMaskPlan FPlan;
  TCands FGroups;                               // the compound's groups as the expansion of its compact form reads them
  std::vector<std::vector<uint16_t>> FOverlay;  // per overlay line: the digit bits of each "Y" position
  std::vector<std::pair<int32_t, int32_t>> FOverlayRange;
  std::vector<char> FChunk;
  std::size_t FChunkUsed = 0;
  std::size_t FChunkCap = 0;  // whole records; the chunk has room behind it for whole 16-byte moves

  TQorResult FResult;  // the bet-text helpers
  std::mt19937 FRandom;
  bool FSeedFromClock = true;
};
