// Read access to the draw history, for filters, condition functions and statistics.
// The program's source is the data module (dmLottery, SQLite); tests use TMemDrawSource.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryDef.h"
#include "unt_LotteryVar.h"

// Issues are compared as text (YYYYNNN). A result is the drawn bet text, one digit character per
// position; an empty result is an issue not drawn yet. Lists newest first or ascending as each
// operation says.
class IDrawSource {
 public:
  virtual ~IDrawSource();

  // The lottery's record: id, name and shape. An unknown lottery or rule gives that id with a zero shape.
  virtual TLotteryInfo GetLotteryInfo(int32_t lotteryID) = 0;
  // Every issue of the lottery, undrawn ones included, in ascending issue order.
  virtual TArrIssue GetDraws(int32_t lotteryID) = 0;

  // The issues first..last inclusive, ascending; an empty bound is open.
  virtual TArrIssue GetIssueRange(int32_t lotteryID, const std::string& first, const std::string& last);
  // One issue; false when the lottery has no such issue.
  virtual bool FindDraw(int32_t lotteryID, const std::string& issue, TLotIssueInfo& draw);
  // The issues before the given one, newest first; at most maxCount of them (negative: all);
  // with drawnOnly only those with a non-empty result.
  virtual TArrIssue GetIssuesBefore(int32_t lotteryID, const std::string& issue, int maxCount, bool drawnOnly);

  // All issue numbers, newest first.
  virtual std::vector<std::string> GetIssueList(int32_t lotteryID);
  // The latest issue before the given one; empty when none.
  virtual std::string GetPrevIssue(int32_t lotteryID, const std::string& issue);
  // Among the issues up to the given one (newest first) skips n and answers the next one's result;
  // empty when there are not enough issues or that one is undrawn. n = 0: the issue's own result.
  virtual std::string GetResultBack(int32_t lotteryID, const std::string& issue, int n);
  // Every non-empty result, ascending issue order.
  virtual std::vector<std::string> GetAllResults(int32_t lotteryID);
  // The non-empty results before the issue, newest first.
  std::vector<std::string> GetResultsBefore(int32_t lotteryID, const std::string& issue);
  // The same, limited to the newest count ones; "全部" means all, any other non-number none.
  std::vector<std::string> GetTopResultsBefore(int32_t lotteryID, const std::string& issue,
                                               const std::string& countText);

  // Omission rows of a drawn issue, counted up to and including it: row 0 the draws since each digit
  // appeared anywhere, row k since it appeared at position k (1..PosCount). Empty for an undrawn or
  // unknown issue.
  virtual TArrCodeIntArr GetMissStat(int32_t lotteryID, const std::string& issue);

  // The omission of each digit over the drawn issues of [first, last] (a range applies only when last
  // is given): draws since the digit appeared at the position (0 = anywhere), or the number of draws
  // in the range when it never did.
  TCodeIntRow CalcMiss(int32_t lotteryID, int position, const std::string& first = {}, const std::string& last = {});
  // How often each digit came at the position in the newest drawCount draws before the issue.
  TCodeIntRow CountPosDigits(int32_t lotteryID, int position, const std::string& issue, int drawCount);
  // Per position the digits whose share (percent, rounded) of the last drawCount draws before the issue
  // lies in [lowPct, highPct] ("#" when none), joined by ","; empty when there are no draws.
  std::string RatePick(int32_t lotteryID, const std::string& issue, int drawCount, int lowPct, int highPct);
  // The golden-section pick of one position: digits ranked by their windowed counts, k of them from
  // rank round(n*0.618) - k/2 on; windowList is a comma-separated list of window widths.
  std::string GoldenPick(int32_t lotteryID, int position, int valueCount, int pickCount, const std::string& windowList,
                         int drawCount, const std::string& issue);
};

// The calculations over loaded draws that the sources share.
namespace drawcalc {
// The text without blanks, tabs and line breaks at both ends.
std::string Trimmed(std::string_view s);
// The digit of a result at position (1-based), -1 when there is none.
int DigitAt(const std::string& result, int position);
// CalcMiss over drawn results given newest first.
TCodeIntRow CalcMiss(const std::vector<std::string>& newestFirst, int position);
// CountPosDigits over drawn results given newest first (the first drawCount counted).
TCodeIntRow CountPosDigits(const std::vector<std::string>& newestFirst, int position, int drawCount);
// GoldenPick over the counts of one position.
std::string GoldenPick(const TCodeIntRow& counts, int valueCount, int pickCount, const std::string& windowList);
// The group of RatePick for one position's counts; empty when they sum to 0.
std::string RateGroup(const TCodeIntRow& counts, int lowPct, int highPct);
// The index of the smallest value, the first one on ties.
int IndexOfMin(const TCodeIntRow& values);

// Omission rows, walking the drawn issues in ascending order: a counter is 0 where the digit came,
// else its previous value + 1. Feed results in ascending issue order; Rows() answers the rows after
// the last one fed (PosCount + 1 rows: anywhere, then each position).
class TMissWalker {
 public:
  explicit TMissWalker(int posCount);
  void Feed(const std::string& result);
  const TArrCodeIntArr& Rows() const { return FRows; }

 private:
  TArrCodeIntArr FRows;
};
}  // namespace drawcalc

// An in-memory draw history for tests and tools.
class TMemDrawSource : public IDrawSource {
 public:
  // Adds or replaces a lottery type.
  void AddLottery(const TLotteryInfo& info);
  // Adds or replaces the issue of draw.Issue.
  void AddDraw(int32_t lotteryID, const TLotIssueInfo& draw);
  // Shorthand: an issue with its result (empty: undrawn).
  void AddDraw(int32_t lotteryID, const std::string& issue, const std::string& result);
  void Clear(int32_t lotteryID);

  TLotteryInfo GetLotteryInfo(int32_t lotteryID) override;
  TArrIssue GetDraws(int32_t lotteryID) override;

 private:
  std::map<int32_t, TLotteryInfo> FLotteries;
  std::map<int32_t, std::map<std::string, TLotIssueInfo>> FDraws;
};
