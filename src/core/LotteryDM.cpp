#include "LotteryDM.h"

#include <SQLiteCpp/Transaction.h>

#include <cmath>
#include <set>

#include "unt_ShareFunc.h"

TdmLottery* dmLottery = nullptr;

namespace {

const char* const kIssueColumns =
    "SELECT Issue, EndTime, Result, Sale, Bonus1, Bonus2, Bonus3, Count1, Count2, Count3 FROM LotteryIssue ";

double EndTimeOf(const TDbValue& v) {
  if (v.Kind == TDbValue::TKind::Text) {
    double t = 0;
    return qordb::IsoToDateTime(v.Text, t) ? t : 0;
  }
  return v.AsFloat(0);
}

int32_t Int32Of(const TDbValue& v) {
  const int64_t n = v.AsInt(0);
  return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int32_t>(n);
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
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
  return TShareFunc::GetDataDir() + "data/qor.db";
}
std::string TdmLottery::DefaultSchemaFile() {
  return TShareFunc::GetAppFile("data/qor.sql");
}

bool TdmLottery::OpenDatabase(const std::string& dbFile, const std::string& schemaFile) {
  return OpenFile(dbFile.empty() ? DefaultDatabaseFile() : dbFile,
                  schemaFile.empty() ? DefaultSchemaFile() : schemaFile);
}

// ---- draws ----

TArrIssue TdmLottery::LoadIssues(const std::string& sql, const TDbParams& params, bool fromEnd) {
  TDbRows rows;
  try {
    rows = OpenQuery(sql, params);
  } catch (const std::exception& e) {
    KeepError(e);
    return {};
  }
  TArrIssue out(rows.Rows.size());
  const int cIssue = rows.Col("Issue"), cEnd = rows.Col("EndTime"), cResult = rows.Col("Result"),
            cSale = rows.Col("Sale");
  const int cBonus[3] = {rows.Col("Bonus1"), rows.Col("Bonus2"), rows.Col("Bonus3")};
  const int cCount[3] = {rows.Col("Count1"), rows.Col("Count2"), rows.Col("Count3")};
  auto get = [](const std::vector<TDbValue>& row, int c) -> const TDbValue& {
    static const TDbValue null;
    return c < 0 ? null : row[static_cast<size_t>(c)];
  };
  for (size_t i = 0; i < rows.Rows.size(); ++i) {
    const auto& row = rows.Rows[i];
    TLotIssueInfo d;
    d.Issue = get(row, cIssue).AsString();
    if (d.Issue.empty()) continue;
    d.EndTime = EndTimeOf(get(row, cEnd));
    d.Result = get(row, cResult).AsString();
    d.Sale = Int32Of(get(row, cSale));
    d.Bonus1 = Int32Of(get(row, cBonus[0]));
    d.Bonus2 = Int32Of(get(row, cBonus[1]));
    d.Bonus3 = Int32Of(get(row, cBonus[2]));
    d.Count1 = Int32Of(get(row, cCount[0]));
    d.Count2 = Int32Of(get(row, cCount[1]));
    d.Count3 = Int32Of(get(row, cCount[2]));
    out[fromEnd ? out.size() - 1 - i : i] = std::move(d);
  }
  return out;
}

TArrIssue TdmLottery::GetDraws(int32_t lotteryID) {
  return LoadIssues(std::string(kIssueColumns) + "WHERE LotteryID = ?1 ORDER BY Issue", {lotteryID}, false);
}

TArrIssue TdmLottery::GetIssueRange(int32_t lotteryID, const std::string& first, const std::string& last) {
  std::string sql = std::string(kIssueColumns) + "WHERE LotteryID = ?1";
  TDbParams params{lotteryID};
  if (!first.empty()) {
    params.emplace_back(first);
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
  if (one.empty()) return false;
  draw = std::move(one.front());
  return true;
}

TArrIssue TdmLottery::GetIssuesBefore(int32_t lotteryID, const std::string& issue, int maxCount, bool drawnOnly) {
  std::string sql = std::string(kIssueColumns) + "WHERE LotteryID = ?1 AND Issue < ?2";
  if (drawnOnly) sql += " AND Result IS NOT NULL AND Result <> ''";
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

std::string TdmLottery::GetResultBack(int32_t lotteryID, const std::string& issue, int n) {
  if (n < 0) return {};
  return GetStrValue(
      "SELECT Result FROM LotteryIssue WHERE LotteryID = ?1 AND Issue <= ?2 ORDER BY Issue DESC LIMIT 1 OFFSET ?3", "",
      {lotteryID, issue, n});
}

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
  return qordb::IsoToDateTime(text, t) ? t : 0;
}

std::string TdmLottery::GetCurIssue(int32_t lotteryID, double date) {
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
    rows.clear();
  }
  return rows;
}

bool TdmLottery::DropStatFrom(int32_t lotteryID, const std::string& issue) {
  return ExecSQL("DELETE FROM LotteryStat WHERE LotteryID = ?1 AND Issue >= ?2", {lotteryID, issue});
}

void TdmLottery::UpdateLotteryStat(int32_t lotteryID, bool rebuild) {
  if (!Connected()) return;
  const TLotteryInfo info = GetLotteryInfo(lotteryID);
  const int rowCount = info.PosCount() + 1;
  try {
    SQLite::Transaction tx(Db());
    if (rebuild) ExecSQL("DELETE FROM LotteryStat WHERE LotteryID = ?1", {lotteryID});

    std::vector<std::pair<std::string, std::string>> draws;
    ForEachRow(
        "SELECT Issue, Result FROM LotteryIssue WHERE LotteryID = ?1 AND Result IS NOT NULL AND Result <> '' "
        "ORDER BY Issue",
        {lotteryID},
        [&](SQLite::Statement& st) { draws.emplace_back(st.getColumn(0).getString(), st.getColumn(1).getString()); });
    std::set<std::string> complete;
    ForEachRow("SELECT Issue FROM LotteryStat WHERE LotteryID = ?1 GROUP BY Issue HAVING COUNT(*) = ?2",
               {lotteryID, rowCount}, [&](SQLite::Statement& st) { complete.insert(st.getColumn(0).getString()); });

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

    SQLite::Statement ins(Db(),
                          "INSERT INTO LotteryStat (LotteryID, Issue, BitId, Miss0, Miss1, Miss2, Miss3, Miss4, "
                          "Miss5, Miss6, Miss7, Miss8, Miss9) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                          "?12, ?13)");
    drawcalc::TMissWalker walker(info.PosCount());
    for (size_t i = 0; i < draws.size(); ++i) {
      walker.Feed(draws[i].second);
      if (i < first) continue;
      const TArrCodeIntArr& rows = walker.Rows();
      for (size_t k = 0; k < rows.size(); ++k) {
        ins.bind(1, lotteryID);
        ins.bind(2, draws[i].first);
        ins.bind(3, static_cast<int>(k));
        for (int d = 0; d < 10; ++d) ins.bind(4 + d, rows[k][d]);
        ins.exec();
        ins.reset();
      }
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
  if (lotteryID <= 0) return info;
  try {
    const TDbRows rows = OpenQuery(
        "SELECT i.LotteryName, r.RuleID, r.BaseCodeCount, r.BaseCodeMin, r.BaseCodeMax, r.SpecCodeCount, "
        "r.SpecCodeMin, r.SpecCodeMax, r.WantSeqShot FROM LotteryInfo i LEFT JOIN TradLotteryRule r ON r.RuleID = "
        "i.RuleID WHERE i.LotteryID = ?1",
        {lotteryID});
    if (rows.Rows.empty()) return info;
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
  return GetIntValue("SELECT LotteryID FROM LotteryInfo WHERE LotteryName = ?1 ORDER BY LotteryID LIMIT 1", 0, {name});
}

int32_t TdmLottery::GetResultID(int32_t lotteryID) {
  const int id = GetIntValue("SELECT ResultID FROM LotteryInfo WHERE LotteryID = ?1", 0, {lotteryID});
  return id > 0 ? id : -1;
}

int32_t TdmLottery::GetRuleID(int32_t lotteryID) {
  return GetIntValue("SELECT RuleID FROM LotteryInfo WHERE LotteryID = ?1", -1, {lotteryID});
}

// Grades are stored before their type, so their prize tables count as in use.
int32_t TdmLottery::GetMaxResultID() {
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

bool TdmLottery::IsValidResult(const TLotteryInfo& info, const std::string& result) {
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
