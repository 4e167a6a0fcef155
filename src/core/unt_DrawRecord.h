// The draw-record text: draws moved in and out of the program as plain text (GBK, CR LF).
//   [lottery name]                      selects the lottery of the lines that follow
//   issue  yyyy-mm-dd  result  sale  count1  bonus1  count2  bonus2  count3  bonus3
// Fields are separated by two blanks; an undrawn issue has an empty result.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "LotteryDM.h"
#include "unt_LotteryDef.h"

using TDrawFields = std::array<std::string, 10>;

// One draw line.
std::string FormatDrawLine(const TLotIssueInfo& draw);
// Splits a draw line at every two blanks; every field but the result that is empty after trimming
// becomes "0"; missing fields are empty (then "0").
TDrawFields SplitDrawLine(const std::string& line);

struct TDrawImportResult {
  int Imported = 0;  // draws inserted
  int Skipped = 0;   // draw lines not inserted (unknown lottery, bad value, invalid result, existing issue)
};

// Inserts the draws of the file, in one transaction. Omission rows from the first imported issue
// of each lottery on are dropped. Throws std::runtime_error when the file cannot be read or the
// database refuses the transaction.
TDrawImportResult ImportDrawRecords(TdmLottery& dm, const std::string& fileName);
// Rewrites the file with the lottery line and every draw of the lottery in ascending issue order;
// answers the number of draws. Throws std::runtime_error when the file cannot be written.
int ExportDrawRecords(TdmLottery& dm, const TLotteryInfo& lottery, const std::string& fileName);
