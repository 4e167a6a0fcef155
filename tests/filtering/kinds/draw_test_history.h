// A 7-digit lottery with an in-memory draw history, for the kinds that read the draws.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "unt_DrawSource.h"
#include "unt_LotteryVar.h"

struct TDrawTestHistory {
  TQorContext Ctx;
  TMemDrawSource Draws;

  TDrawTestHistory() {
    Ctx.CurLotteryInfo.LotteryID = 1;
    Ctx.CurLotteryInfo.BaseCodeCount = 7;
    Ctx.CurLotteryInfo.BaseCodeMax = 9;
    Draws.AddLottery(Ctx.CurLotteryInfo);
  }
  // The results as issues 2024001, 2024002, ...; the current issue is the one after them.
  void SetDraws(const std::vector<std::string>& results) {
    Draws.Clear(1);
    for (size_t i = 0; i < results.size(); ++i) Draws.AddDraw(1, Issue(i), results[i]);
    Ctx.CurIssue = Issue(results.size());
  }
  static std::string Issue(size_t i) { return std::to_string(2024001 + i); }
};

// n copies of a result, for building windows of draws.
inline std::vector<std::string> Repeat(const std::string& result, size_t n) {
  return std::vector<std::string>(n, result);
}
