/*
 * Moves draws between the lottery database and a plain text of lines grouped under bracketed
 * lottery names. Export formats each draw and writes the whole text at once; import walks the text
 * line by line, remembers the lottery last named, and splits, checks and inserts each draw line
 * under it. One transaction holds all inserts of a run. The omission statistics are dropped only
 * after the commit, from the lowest imported issue of each lottery on.
 */
#include "unt_DrawRecord.h"

#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <map>
#include <stdexcept>

#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace {

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::string FormatDrawLine(const TLotIssueInfo& d) {
  const std::string sep = "  ";
  return d.Issue + sep + qordb::DateToText(d.EndTime) + sep + d.Result + sep + std::to_string(d.Sale) + sep +
         std::to_string(d.Count1) + sep + std::to_string(d.Bonus1) + sep + std::to_string(d.Count2) + sep +
         std::to_string(d.Bonus2) + sep + std::to_string(d.Count3) + sep + std::to_string(d.Bonus3);
}

// Four blanks in a row are two separators around an empty field: "2024001  2024-01-05    100"
// gives an empty field 2 and "100" in field 3. Text after a tenth separator is ignored.
TDrawFields SplitDrawLine(const std::string& line) {
  TDrawFields f;
  size_t pos = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (pos == std::string::npos) break;
    const size_t next = line.find("  ", pos);
    f[i] = line.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    pos = next == std::string::npos ? next : next + 2;
  }
  for (size_t i = 0; i < f.size(); ++i) {
    f[i] = Trim(f[i]);
    // Field 2, the result, stays empty because that marks an undrawn issue; "0" would read as a
    // drawn digit.
    if (i != 2 && f[i].empty()) f[i].push_back('0');
  }
  return f;
}

TDrawImportResult ImportDrawRecords(TdmLottery& dm, const std::string& fileName) {
  const std::string text = gbk::toUtf8(TShareFunc::LoadFileToStr(fileName));
  SQLite::Database* db = dm.conShare();
  if (!db) throw std::runtime_error("数据库未连接");

  TDrawImportResult res;
  std::map<int32_t, std::string> firstIssue;  // per lottery, the lowest issue imported
  std::map<int32_t, TLotteryInfo> infos;
  {
    // Without the commit below, the destructor rolls back, so an exception midway leaves no draws
    // of this file behind.
    SQLite::Transaction tx(*db);
    SQLite::Statement ins(*db,
                          "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, Result, Sale, Count1, Bonus1, Count2, "
                          "Bonus2, Count3, Bonus3) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    int32_t target = 0;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t eol = text.find('\n', pos);
      if (eol == std::string::npos) eol = text.size();
      // Trim also removes the CR of a CR LF end.
      const std::string line = Trim(std::string_view(text).substr(pos, eol - pos));
      pos = eol + 1;
      if (line.empty()) continue;
      if (line.front() == '[') {
        target = dm.GetLotteryID(line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string());
        if (target > 0 && !infos.count(target)) infos[target] = dm.GetLotteryInfo(target);
        continue;
      }
      // Draw lines before the first header, or under a name without a positive ID, are counted as
      // skipped until another header follows.
      if (target <= 0) {
        ++res.Skipped;
        continue;
      }
      const TDrawFields f = SplitDrawLine(line);
      const std::string result = TdmLottery::StoredResult(infos[target], f[2]);
      double endTime = 0;
      std::array<int32_t, 7> nums{};
      bool ok = qordb::IsoToDateTime(f[1], endTime) && TdmLottery::IsValidResult(infos[target], result);
      // Stops at the first field that is not a number; fields 3 to 9 fill nums 0 to 6, bound below
      // as parameters 5 to 11.
      for (size_t i = 0; ok && i < nums.size(); ++i) ok = qordb::ToInt32(f[3 + i], nums[i]);
      if (ok) {
        ins.bind(1, target);
        ins.bind(2, f[0]);
        const std::string iso = qordb::DateTimeToIso(endTime);
        // Binding without a value stores NULL.
        if (iso.empty())
          ins.bind(3);
        else
          ins.bind(3, iso);
        ins.bind(4, result);
        for (size_t i = 0; i < nums.size(); ++i) ins.bind(static_cast<int>(5 + i), nums[i]);
        // The try calls return a code instead of throwing, so a refused row is only counted as
        // skipped and the import goes on.
        ok = ins.tryExecuteStep() == SQLITE_DONE;
        ins.tryReset();
      }
      if (!ok) {
        ++res.Skipped;
        continue;
      }
      ++res.Imported;
      auto it = firstIssue.find(target);
      if (it == firstIssue.end())
        firstIssue[target] = f[0];
      else if (f[0] < it->second)
        it->second = f[0];
    }
    tx.commit();
  }
  for (const auto& [lottery, issue] : firstIssue) dm.DropStatFrom(lottery, issue);
  return res;
}

int ExportDrawRecords(TdmLottery& dm, const TLotteryInfo& lottery, const std::string& fileName) {
  const TArrIssue draws = dm.GetDraws(lottery.LotteryID);
  std::string text = "[" + lottery.LotteryName + "]\r\n";
  for (const auto& d : draws) text += FormatDrawLine(d) + "\r\n";
  qor::WriteFileAtomic(fileName, gbk::fromUtf8(text));
  return static_cast<int>(draws.size());
}
