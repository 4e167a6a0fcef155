// One draw of the history.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TLotIssueInfo {
  std::string Issue;                           // issue number, YYYYNNN
  double EndTime = 0;                          // closing time, days since 1899-12-30 (the platform's date-time)
  std::string Result;                          // the drawn digits as a bet text; empty before the draw
  std::string Text;                            // not filled
  int32_t Sale = 0;                            // sales amount
  int32_t Bonus1 = 0, Bonus2 = 0, Bonus3 = 0;  // prize per winning bet of grades 1-3
  int32_t Count1 = 0, Count2 = 0, Count3 = 0;  // winning bets of grades 1-3
  std::string Extra1, Extra2, Extra3;          // not filled by the program
  int32_t ExtraInt1 = 0, ExtraInt2 = 0;        // not filled by the program
};

using TArrIssue = std::vector<TLotIssueInfo>;
