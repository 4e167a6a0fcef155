// The lottery data module: lottery types and rules, the issues and draw results, the omission
// table LotteryStat and the digit-picking aids. The program has one, dmLottery.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AdoBaseDM.h"
#include "unt_DrawSource.h"
#include "unt_LotteryDef.h"
#include "unt_LotteryVar.h"

// The lottery operations; TdmLottery implements them on the database.
class TdmLotteryBase : public TdmAdoBase, public IDrawSource {
 public:
  // Names of all lottery types (region below 1) or of those sold in the region, in name order.
  virtual std::vector<std::string> GetLotteryNames(int region) = 0;
  virtual std::string GetLotteryName(int32_t lotteryID) = 0;
  // 0 when no type has that name.
  virtual int32_t GetLotteryID(const std::string& name) = 0;
  // 0 when unknown.
  virtual double GetIssueEndTime(int32_t lotteryID, const std::string& issue) = 0;
  // The first issue by closing time that closes on or after the date (0 = today); empty when none.
  virtual std::string GetCurIssue(int32_t lotteryID, double date = 0) = 0;
  // The result of the issue with the latest closing time.
  virtual std::string GetLastResult(int32_t lotteryID) = 0;
  // Adds the missing omission rows (with rebuild: all of them, after deleting the old ones).
  virtual void UpdateLotteryStat(int32_t lotteryID, bool rebuild) = 0;
};

class TdmLottery : public TdmLotteryBase {
 public:
  // The program's database: data/qor.db in the data folder, created from data/qor.sql of the program folder.
  static std::string DefaultDatabaseFile();
  static std::string DefaultSchemaFile();
  // Opens the database file (default: the program's); false on any error.
  bool OpenDatabase(const std::string& dbFile = {}, const std::string& schemaFile = {});

  // IDrawSource
  TLotteryInfo GetLotteryInfo(int32_t lotteryID) override;
  TArrIssue GetDraws(int32_t lotteryID) override;
  TArrIssue GetIssueRange(int32_t lotteryID, const std::string& first, const std::string& last) override;
  bool FindDraw(int32_t lotteryID, const std::string& issue, TLotIssueInfo& draw) override;
  TArrIssue GetIssuesBefore(int32_t lotteryID, const std::string& issue, int maxCount, bool drawnOnly) override;
  std::vector<std::string> GetIssueList(int32_t lotteryID) override;
  std::string GetPrevIssue(int32_t lotteryID, const std::string& issue) override;
  std::string GetResultBack(int32_t lotteryID, const std::string& issue, int n) override;
  std::vector<std::string> GetAllResults(int32_t lotteryID) override;
  // The stored LotteryStat rows of the issue in BitId order.
  TArrCodeIntArr GetMissStat(int32_t lotteryID, const std::string& issue) override;

  // TdmLotteryBase
  std::vector<std::string> GetLotteryNames(int region) override;
  std::string GetLotteryName(int32_t lotteryID) override;
  int32_t GetLotteryID(const std::string& name) override;
  double GetIssueEndTime(int32_t lotteryID, const std::string& issue) override;
  std::string GetCurIssue(int32_t lotteryID, double date = 0) override;
  std::string GetLastResult(int32_t lotteryID) override;
  void UpdateLotteryStat(int32_t lotteryID, bool rebuild) override;

  // False only when more than 2 issues close today or later and the latest closes at least 7 days
  // after now (now = 0: the clock).
  bool NeedIssueUpdate(int32_t lotteryID, double now = 0);
  // Issues closing on or after the date (0 = today).
  int CountIssuesFrom(int32_t lotteryID, double date = 0);
  double GetMaxEndTime(int32_t lotteryID);
  // Runs a query of LotteryIssue rows; rows fill the array from the first entry, or with fromEnd from
  // the last entry down. A row with an empty Issue leaves its entry empty.
  TArrIssue LoadIssues(const std::string& sql, const TDbParams& params, bool fromEnd);
  // The prize table of the lottery, -1 when none (or 0).
  int32_t GetResultID(int32_t lotteryID);
  // The rule of the lottery, -1 when none.
  int32_t GetRuleID(int32_t lotteryID);
  int32_t GetMaxResultID();
  int32_t GetMaxRuleID();
  int32_t GetMaxLotteryID();

  // Drops the omission rows of the lottery from the issue on (all with an empty issue), so the next
  // UpdateLotteryStat recomputes them; called after every change of the draw history.
  bool DropStatFrom(int32_t lotteryID, const std::string& issue = {});

  // Whether a result fits the lottery: empty, or exactly PosCount digits within the ranges.
  static bool IsValidResult(const TLotteryInfo& info, const std::string& result);
  // A typed or imported result as it is stored: for a lottery with special positions the "+" that
  // a bet text writes before them ("1234+5") is dropped; any other text comes back unchanged, so
  // IsValidResult still judges it.
  static std::string StoredResult(const TLotteryInfo& info, const std::string& result);
};

// The program's data module; set by the main window, which owns it.
extern TdmLottery* dmLottery;
