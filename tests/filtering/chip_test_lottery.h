// A lottery shape for the bet-entry tests: base and special counts with their digit ranges.
#pragma once
#include "unt_LotteryVar.h"

inline TLotteryInfo TestLottery(int base, int baseMin = 0, int baseMax = 9, int spec = 0, int specMin = 0,
                                int specMax = 9) {
  TLotteryInfo info;
  info.LotteryID = 5;
  info.LotteryName = "test";
  info.BaseCodeCount = base;
  info.BaseCodeMin = baseMin;
  info.BaseCodeMax = baseMax;
  info.SpecCodeCount = spec;
  info.SpecCodeMin = specMin;
  info.SpecCodeMax = specMax;
  return info;
}
