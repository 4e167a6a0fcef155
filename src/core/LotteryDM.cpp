#include "LotteryDM.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "unt_ShareFunc.h"

TdmLottery* dmLottery = nullptr;

namespace {

const char* const kIssueColumns =
    "SELECT Issue, EndTime, Result, Sale, Bonus1, Bonus2, Bonus3, Count1, Count2, Count3 FROM LotteryIssue ";

// Text is parsed as a date-time and a number is taken as days already; null or unreadable text
// gives 0, which stands for unknown.
double EndTimeOf(const TDbValue& v) {
  if (v.Kind == TDbValue::TKind::Text) {
    double t = 0;
    return qordb::IsoToDateTime(v.Text, t) ? t : 0;
  }
  return v.AsFloat(0);
}

int32_t Int32Of(const TDbValue& v) {
  const int64_t n = v.AsInt(0);
  // A value outside 32 bits becomes 0 because a plain cast would give a wrong but plausible
  // number: 4294967297 would turn into 1.
  return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int32_t>(n);
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  // Without this an empty text would give one empty entry, and a query without rows would look
  // like a list of one.
  if (text.empty()) return out;
  size_t pos = 0;
  for (;;) {
    const size_t next = text.find("\r\n", pos);
    out.push_back(text.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
    if (next == std::string::npos) break;
    pos = next + 2;
  }
  return out;
}

}  // namespace

std::string TdmLottery::DefaultDatabaseFile() {
  // The parts are simply joined, so GetDataDir() has to end with a separator.
  return TShareFunc::GetDataDir() + "data/qor.db";
}
std::string TdmLottery::DefaultSchemaFile() {
  return TShareFunc::GetAppFile("data/qor.sql");
}

// Each empty argument falls back to its own default, independently of the other.
bool TdmLottery::OpenDatabase(const std::string& dbFile, const std::string& schemaFile) {
  return OpenFile(dbFile.empty() ? DefaultDatabaseFile() : dbFile,
                  schemaFile.empty() ? DefaultSchemaFile() : schemaFile);
}

// ---- draws ----

TArrIssue TdmLottery::LoadIssues(const std::string& sql, const TDbParams& params, bool fromEnd) {
  TArrIssue out;
  try {
    SQLite::Statement st(Db(), sql);
    Bind(st, params);
    // Column positions by name, once; -1 for a column the query does not give.
    static const char* const names[] = {"Issue",  "EndTime", "Result", "Sale",   "Bonus1",
                                        "Bonus2", "Bonus3",  "Count1", "Count2", "Count3"};
    int col[10];
    // The positions are settled before the first step. A column the query lacks then reads as null
    // and leaves 0 or an empty text in the draw.
    for (int i = 0; i < 10; ++i) {
      col[i] = -1;
      for (int c = 0; c < st.getColumnCount(); ++c)
        if (qordb::SameName(st.getColumnName(c), names[i])) col[i] = c;
    }
    auto value = [&](int i) { return col[i] < 0 ? TDbValue() : ColumnValue(st.getColumn(col[i])); };
    while (st.executeStep()) {
      // The entry is added before the issue is checked, so a row without an issue leaves a default
      // entry and the list keeps one entry per row.
      TLotIssueInfo& d = out.emplace_back();
      if (col[0] < 0 || st.getColumn(col[0]).isNull()) continue;
      d.Issue = st.getColumn(col[0]).getString();
      if (d.Issue.empty()) continue;
      d.EndTime = EndTimeOf(value(1));
      if (col[2] >= 0) d.Result = st.getColumn(col[2]).getString();
      d.Sale = Int32Of(value(3));
      d.Bonus1 = Int32Of(value(4));
      d.Bonus2 = Int32Of(value(5));
      d.Bonus3 = Int32Of(value(6));
      d.Count1 = Int32Of(value(7));
      d.Count2 = Int32Of(value(8));
      d.Count3 = Int32Of(value(9));
    }
  } catch (const std::exception& e) {
    KeepError(e);
    // Draws read before the error are dropped, so callers don't get a partial list.
    return {};
  }
  // For queries that select the newest draws in descending order but should answer them oldest
  // first.
  if (fromEnd) std::reverse(out.begin(), out.end());
  return out;
}

TArrIssue TdmLottery::GetDraws(int32_t lotteryID) {
  return LoadIssues(std::string(kIssueColumns) + "WHERE LotteryID = ?1 ORDER BY Issue", {lotteryID}, false);
}

TArrIssue TdmLottery::GetIssueRange(int32_t lotteryID, const std::string& first, const std::string& last) {
  std::string sql = std::string(kIssueColumns) + "WHERE LotteryID = ?1";
  // The braces build a list of one value, not lotteryID null values.
  TDbParams params{lotteryID};
  if (!first.empty()) {
    params.emplace_back(first);
    // The number is the list's size after the append: with both bounds they are ?2 and ?3, with
    // the last one alone it is ?2.
    sql += " AND Issue >= ?" + std::to_string(params.size());
  }
  if (!last.empty()) {
    params.emplace_back(last);
    sql += " AND Issue <= ?" + std::to_string(params.size());
  }
  return LoadIssues(sql + " ORDER BY Issue", params, false);
}

bool TdmLottery::FindDraw(int32_t lotteryID, const std::string& issue, TLotIssueInfo& draw) {
  TArrIssue one =
      LoadIssues(std::string(kIssueColumns) + "WHERE LotteryID = ?1 AND Issue = ?2", {lotteryID, issue}, false);
  // draw keeps its former content when nothing is found.
  if (one.empty()) return false;
  draw = std::move(one.front());
  return true;
}

// The answer starts with the nearest earlier issue and goes back from there; the given issue
// itself is left out.
TArrIssue TdmLottery::GetIssuesBefore(int32_t lotteryID, const std::string& issue, int maxCount, bool drawnOnly) {
  std::string sql = std::string(kIssueColumns) + "WHERE LotteryID = ?1 AND Issue < ?2";
  if (drawnOnly) sql += " AND Result IS NOT NULL AND Result <> ''";
  // SQLite reads a negative LIMIT as no limit, so a negative maxCount asks for all earlier issues.
  return LoadIssues(sql + " ORDER BY Issue DESC LIMIT ?3", {lotteryID, issue, maxCount < 0 ? -1 : maxCount}, false);
}

std::vector<std::string> TdmLottery::GetIssueList(int32_t lotteryID) {
  try {
    return SplitList(GetValueList("SELECT Issue FROM LotteryIssue WHERE LotteryID = ?1 ORDER BY Issue DESC", "\r\n",
                                  false, {lotteryID}));
  } catch (const std::exception& e) {
    KeepError(e);
    return {};
  }
}

std::string TdmLottery::GetPrevIssue(int32_t lotteryID, const std::string& issue) {
  return GetStrValue("SELECT Issue FROM LotteryIssue WHERE LotteryID = ?1 AND Issue < ?2 ORDER BY Issue DESC LIMIT 1",
                     "", {lotteryID, issue});
}

// With n = 0 this is the issue itself, or the nearest stored one before it. Of issues 101, 102 and
// 103, going back 1 from 103 gives 102. Issues without a result count as steps and give an empty
// text.
std::string TdmLottery::GetResultBack(int32_t lotteryID, const std::string& issue, int n) {
  if (n < 0) return {};
  return GetStrValue(
      "SELECT Result FROM LotteryIssue WHERE LotteryID = ?1 AND Issue <= ?2 ORDER BY Issue DESC LIMIT 1 OFFSET ?3", "",
      {lotteryID, issue, n});
}

// Issues without a result are left out, so an index in this list doesn't match one in GetDraws or
// GetIssueList.
std::vector<std::string> TdmLottery::GetAllResults(int32_t lotteryID) {
  try {
    return SplitList(GetValueList(
        "SELECT Result FROM LotteryIssue WHERE LotteryID = ?1 AND Result IS NOT NULL AND Result <> '' ORDER BY Issue",
        "\r\n", false, {lotteryID}));
  } catch (const std::exception& e) {
    KeepError(e);
    return {};
  }
}

std::string TdmLottery::GetLastResult(int32_t lotteryID) {
  return GetStrValue("SELECT Result FROM LotteryIssue WHERE LotteryID = ?1 ORDER BY EndTime DESC, Issue DESC LIMIT 1",
                     "", {lotteryID});
}

double TdmLottery::GetIssueEndTime(int32_t lotteryID, const std::string& issue) {
  double t = 0;
  const std::string text =
      GetStrValue("SELECT EndTime FROM LotteryIssue WHERE LotteryID = ?1 AND Issue = ?2", "", {lotteryID, issue});
  // An absent issue, a null and an unreadable time all end as 0.
  return qordb::IsoToDateTime(text, t) ? t : 0;
}

std::string TdmLottery::GetCurIssue(int32_t lotteryID, double date) {
  // The bound is midnight, so an issue that closed earlier the same day still qualifies. The date
  // 45293.75 compares as "2024-01-02 00:00:00", and this fixed-width form sorts as text in order
  // of time.
  const double day = date == 0 ? qordb::Today() : std::floor(date);
  return GetStrValue(
      "SELECT Issue FROM LotteryIssue WHERE LotteryID = ?1 AND EndTime >= ?2 ORDER BY EndTime, Issue LIMIT 1", "",
      {lotteryID, qordb::DateTimeToIso(day)});
}

int TdmLottery::CountIssuesFrom(int32_t lotteryID, double date) {
  const double day = date == 0 ? qordb::Today() : std::floor(date);
  return GetIntValue("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ?1 AND EndTime >= ?2", 0,
                     {lotteryID, qordb::DateTimeToIso(day)});
}

double TdmLottery::GetMaxEndTime(int32_t lotteryID) {
  double t = 0;
  const std::string text = GetStrValue("SELECT MAX(EndTime) FROM LotteryIssue WHERE LotteryID = ?1", "", {lotteryID});
  return qordb::IsoToDateTime(text, t) ? t : 0;
}

bool TdmLottery::NeedIssueUpdate(int32_t lotteryID, double now) {
  if (now == 0) now = qordb::Now();
  // No update is needed only with at least three issues from today on and the last one ending a
  // week or more ahead: for now = 45293.75 that is 45300.75 or later. A failed query counts as 0
  // and so asks for an update.
  return !(CountIssuesFrom(lotteryID, now) > 2 && GetMaxEndTime(lotteryID) >= now + 7);
}

TArrCodeIntArr TdmLottery::GetMissStat(int32_t lotteryID, const std::string& issue) {
  TArrCodeIntArr rows;
  try {
    ForEachRow(
        "SELECT Miss0, Miss1, Miss2, Miss3, Miss4, Miss5, Miss6, Miss7, Miss8, Miss9 FROM LotteryStat "
        "WHERE LotteryID = ?1 AND Issue = ?2 ORDER BY BitId",
        {lotteryID, issue}, [&](SQLite::Statement& st) {
          TCodeIntRow r{};
          for (int d = 0; d < 10; ++d) r[d] = st.getColumn(d).getInt();
          rows.push_back(r);
        });
  } catch (const std::exception& e) {
    KeepError(e);
    // Rows are matched to BitId by their place, so a list cut short by an error is thrown away.
    rows.clear();
  }
  return rows;
}

// Leaves these issues incomplete, which makes the next UpdateLotteryStat compute them again.
bool TdmLottery::DropStatFrom(int32_t lotteryID, const std::string& issue) {
  return ExecSQL("DELETE FROM LotteryStat WHERE LotteryID = ?1 AND Issue >= ?2", {lotteryID, issue});
}

void TdmLottery::UpdateLotteryStat(int32_t lotteryID, bool rebuild) {
  if (!Connected()) return;
  const TLotteryInfo info = GetLotteryInfo(lotteryID);
  // One row for each position and one more, with BitId running from 0 to PosCount().
  const int rowCount = info.PosCount() + 1;
  try {
    // The destructor rolls back unless commit was reached, so an exception leaves the old rows as
    // they were.
    SQLite::Transaction tx(Db());
    if (rebuild) ExecSQL("DELETE FROM LotteryStat WHERE LotteryID = ?1", {lotteryID});

    std::vector<std::pair<std::string, std::string>> draws;
    ForEachRow(
        "SELECT Issue, Result FROM LotteryIssue WHERE LotteryID = ?1 AND Result IS NOT NULL AND Result <> '' "
        "ORDER BY Issue",
        {lotteryID},
        [&](SQLite::Statement& st) { draws.emplace_back(st.getColumn(0).getString(), st.getColumn(1).getString()); });
    // An issue counts as complete only with exactly rowCount rows, so one stored under a different
    // number of positions is computed again.
    std::set<std::string> complete;
    ForEachRow("SELECT Issue FROM LotteryStat WHERE LotteryID = ?1 GROUP BY Issue HAVING COUNT(*) = ?2",
               {lotteryID, rowCount}, [&](SQLite::Statement& st) { complete.insert(st.getColumn(0).getString()); });

    // Only the unbroken run of complete issues at the start is kept. Of five draws with the third
    // missing, first is 2 and the third to fifth are written anew.
    size_t first = 0;
    while (first < draws.size() && complete.count(draws[first].first)) ++first;
    if (first == draws.size()) {
      tx.commit();
      return;
    }
    // Rows after the first missing issue were counted without it: recompute them too.
    SQLite::Statement del(Db(), "DELETE FROM LotteryStat WHERE LotteryID = ?1 AND Issue >= ?2");
    del.bind(1, lotteryID);
    del.bind(2, draws[first].first);
    del.exec();

    // One statement per issue, a row per BitId: ?1 lottery, ?2 issue, then ten omissions per row.
    std::string sql =
        "INSERT INTO LotteryStat (LotteryID, Issue, BitId, Miss0, Miss1, Miss2, Miss3, Miss4, Miss5, Miss6, Miss7, "
        "Miss8, Miss9) VALUES ";
    // With three positions there are 4 rows and the parameters run from ?3 to ?42. The bind loop
    // repeats this numbering as 3 + k * 10 + d, so the two must change together.
    int param = 3;
    for (int k = 0; k < rowCount; ++k) {
      sql += (k ? ", (?1, ?2, " : "(?1, ?2, ") + std::to_string(k);
      for (int d = 0; d < 10; ++d) sql += ", ?" + std::to_string(param++);
      sql += ')';
    }
    SQLite::Statement ins(Db(), sql);
    drawcalc::TMissWalker walker(info.PosCount());
    for (size_t i = 0; i < draws.size(); ++i) {
      // Skipped draws are fed too, since the counts at the first rewritten issue build on the
      // draws before it.
      walker.Feed(draws[i].second);
      if (i < first) continue;
      const TArrCodeIntArr& rows = walker.Rows();
      ins.bind(1, lotteryID);
      ins.bind(2, draws[i].first);
      for (size_t k = 0; k < rows.size(); ++k)
        for (int d = 0; d < 10; ++d) ins.bind(static_cast<int>(3 + k * 10 + d), rows[k][d]);
      ins.exec();
      // A statement that has run must be reset before it can take new values and run again.
      ins.reset();
    }
    tx.commit();
  } catch (const std::exception& e) {
    KeepError(e);
  }
}

// ---- lottery types ----

TLotteryInfo TdmLottery::GetLotteryInfo(int32_t lotteryID) {
  TLotteryInfo info;
  info.LotteryID = lotteryID;
  // The answer still carries the ID, with no name and the default shape; an unknown ID and a
  // failed query look the same.
  if (lotteryID <= 0) return info;
  try {
    const TDbRows rows = OpenQuery(
        "SELECT i.LotteryName, r.RuleID, r.BaseCodeCount, r.BaseCodeMin, r.BaseCodeMax, r.SpecCodeCount, "
        "r.SpecCodeMin, r.SpecCodeMax, r.WantSeqShot FROM LotteryInfo i LEFT JOIN TradLotteryRule r ON r.RuleID = "
        "i.RuleID WHERE i.LotteryID = ?1",
        {lotteryID});
    if (rows.Rows.empty()) return info;
    // The cells are read by position, so the indexes below must follow the order of the SELECT
    // list. The LEFT JOIN keeps the name when the type has no rule.
    const auto& r = rows.Rows.front();
    info.LotteryName = r[0].AsString();
    if (r[1].IsNull()) return info;  // no rule row: a zero shape
    info.BaseCodeCount = Int32Of(r[2]);
    info.BaseCodeMin = Int32Of(r[3]);
    info.BaseCodeMax = Int32Of(r[4]);
    info.SpecCodeCount = Int32Of(r[5]);
    info.SpecCodeMin = Int32Of(r[6]);
    info.SpecCodeMax = Int32Of(r[7]);
    info.WantSeqShot = r[8].AsInt(0) != 0;
  } catch (const std::exception& e) {
    KeepError(e);
  }
  return info;
}

std::vector<std::string> TdmLottery::GetLotteryNames(int region) {
  try {
    // A region below 1 means all types, without a look at LotteryArea.
    if (region < 1)
      return SplitList(GetValueList("SELECT LotteryName FROM LotteryInfo ORDER BY LotteryName", "\r\n", false));
    return SplitList(GetValueList(
        "SELECT i.LotteryName FROM LotteryInfo i JOIN LotteryArea a ON a.LotteryID = i.LotteryID WHERE a.AreaID = ?1 "
        "ORDER BY i.LotteryName",
        "\r\n", false, {region}));
  } catch (const std::exception& e) {
    KeepError(e);
    return {};
  }
}

std::string TdmLottery::GetLotteryName(int32_t lotteryID) {
  return GetStrValue("SELECT LotteryName FROM LotteryInfo WHERE LotteryID = ?1", "", {lotteryID});
}

int32_t TdmLottery::GetLotteryID(const std::string& name) {
  // If several types share a name, the lowest ID wins; 0 means there is none.
  return GetIntValue("SELECT LotteryID FROM LotteryInfo WHERE LotteryName = ?1 ORDER BY LotteryID LIMIT 1", 0, {name});
}

int32_t TdmLottery::GetResultID(int32_t lotteryID) {
  const int id = GetIntValue("SELECT ResultID FROM LotteryInfo WHERE LotteryID = ?1", 0, {lotteryID});
  // A stored 0, a null and an absent type all become -1, so callers have one value to test.
  return id > 0 ? id : -1;
}

int32_t TdmLottery::GetRuleID(int32_t lotteryID) {
  return GetIntValue("SELECT RuleID FROM LotteryInfo WHERE LotteryID = ?1", -1, {lotteryID});
}

// Grades are stored before their type, so their prize tables count as in use.
int32_t TdmLottery::GetMaxResultID() {
  // An empty table gives null, which the outer MAX passes over; if both are empty the default 0 is
  // returned.
  return GetIntValue(
      "SELECT MAX(m) FROM (SELECT MAX(ResultID) AS m FROM LotteryInfo UNION ALL SELECT MAX(ResultID) FROM BonusGrade)",
      0);
}
int32_t TdmLottery::GetMaxRuleID() {
  return GetIntValue("SELECT MAX(RuleID) FROM TradLotteryRule", 0);
}
int32_t TdmLottery::GetMaxLotteryID() {
  return GetIntValue("SELECT MAX(LotteryID) FROM LotteryInfo", 0);
}

std::string TdmLottery::StoredResult(const TLotteryInfo& info, const std::string& result) {
  const size_t base = info.BaseCodeCount > 0 ? static_cast<size_t>(info.BaseCodeCount) : 0;
  if (info.SpecCodeCount <= 0 || result.size() != static_cast<size_t>(info.PosCount()) + 1 || result[base] != '+')
    return result;
  return result.substr(0, base) + result.substr(base + 1);
}

// The text holds one digit per position, the first BaseCodeCount of them checked against the base
// range and the rest against the special one. With three base positions from 0 to 9 and no special
// ones, "123" passes while "12" and "12a" fail.
bool TdmLottery::IsValidResult(const TLotteryInfo& info, const std::string& result) {
  // An empty result stands for an issue not drawn yet, just as the queries above treat it.
  if (result.empty()) return true;
  if (static_cast<int>(result.size()) != info.PosCount()) return false;
  for (int p = 0; p < info.PosCount(); ++p) {
    const char c = result[static_cast<size_t>(p)];
    if (c < '0' || c > '9') return false;
    const int d = c - '0';
    const bool base = p < info.BaseCodeCount;
    if (d < (base ? info.BaseCodeMin : info.SpecCodeMin) || d > (base ? info.BaseCodeMax : info.SpecCodeMax))
      return false;
  }
  return true;
}
