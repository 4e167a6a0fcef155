/*
 * Owns one SQLite connection and runs statements on it, turning values to and from TDbValue.
 * OpenFile must succeed first, as Db() throws while nothing is open. ExecSQL, ExecSQLList and the
 * single-value getters keep a failure's text in FLastError and answer false, zero or a default,
 * while OpenQuery, ForEachRow and GetValueList let exceptions out. A later success doesn't clear
 * FLastError, so callers judge by the return value. Scripts take a narrower path: ExecSQLList
 * admits a line by its opening words, then by an authorizer while it is prepared, and meters the
 * run, all inside one transaction.
 */
#include "AdoBaseDM.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_TextUtil.h"

namespace fs = std::filesystem;

namespace {

// Folds ASCII letters only, so the bytes of other UTF-8 characters must match exactly and no
// locale can change the answer.
bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// "INSERT INTO", "UPDATE" or "DELETE FROM" (any case) followed by a blank.
bool IsDataStatement(std::string_view line) {
  // Moves rest past the word and its blanks only on a match. A blank must follow the word, so a
  // bare "UPDATE" fails.
  auto startsWord = [&](std::string_view& rest, std::string_view word) {
    if (rest.size() <= word.size() || !IEquals(rest.substr(0, word.size()), word) || !IsBlank(rest[word.size()]))
      return false;
    rest = TrimView(rest.substr(word.size()));
    return true;
  };
  std::string_view rest = line;
  // INTO has to come straight after INSERT: "INSERT OR REPLACE INTO t" is refused here, whereas
  // "UPDATE OR ROLLBACK t" gets through the last test.
  if (startsWord(rest, "INSERT")) return startsWord(rest, "INTO");
  if (startsWord(rest, "DELETE")) return startsWord(rest, "FROM");
  rest = line;
  return startsWord(rest, "UPDATE");
}

// The plain functions a data statement can need; anything else (blobs of any size, native
// pointers, extensions) is out of a script's reach.
bool IsScriptFunction(const char* name) {
  static constexpr std::string_view allowed[] = {
      "abs",       "avg",      "coalesce", "count",     "date",  "datetime", "glob",  "ifnull", "iif",     "instr",
      "julianday", "length",   "like",     "lower",     "ltrim", "max",      "min",   "nullif", "replace", "round",
      "rtrim",     "strftime", "substr",   "substring", "sum",   "time",     "total", "trim",   "typeof",  "upper"};
  if (!name) return false;
  return std::any_of(std::begin(allowed), std::end(allowed), [&](std::string_view f) { return IEquals(f, name); });
}

// Scripts may write and read the program's own tables and nothing else; a recursive query
// could run without end, so it is refused like a schema change.
int ScriptAuthorizer(void* denied, int action, const char* arg1, const char* arg2, const char*, const char*) {
  // The single exit makes each denial set the flag by which ExecSQLList counts the line as refused
  // instead of failed.
  const int answer = [&] {
    switch (action) {
      // For these four actions the engine passes the table's name in arg1.
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE:
      case SQLITE_READ:
        return arg1 && qordb::IsOwnTable(arg1) ? SQLITE_OK : SQLITE_DENY;
      case SQLITE_SELECT:
        return SQLITE_OK;
      // The function's name arrives in the second argument, not the first.
      case SQLITE_FUNCTION:
        return IsScriptFunction(arg2) ? SQLITE_OK : SQLITE_DENY;
      default:
        return SQLITE_DENY;
    }
  }();
  if (answer == SQLITE_DENY) *static_cast<bool*>(denied) = true;
  return answer;
}

// Called by the engine every ScriptCheckSteps steps; a non-zero answer interrupts the statement.
constexpr int ScriptCheckSteps = 10000;
struct TScriptMeter {
  std::chrono::steady_clock::time_point Deadline;
  int64_t StepsLeft = 0;
  bool Over = false;
};

int ScriptProgress(void* meter) {
  auto& m = *static_cast<TScriptMeter*>(meter);
  // Steps are charged in blocks: with a budget of 500,000,000 the 50,001st call takes StepsLeft
  // below zero.
  m.StepsLeft -= ScriptCheckSteps;
  // Over stays set once raised, so ExecSQLList can still read it after the statement has ended.
  if (m.StepsLeft < 0 || std::chrono::steady_clock::now() > m.Deadline) m.Over = true;
  return m.Over ? 1 : 0;
}

// The whole text must be a number within 64 bits: " +12 " gives 12, "12a" fails. After a false
// answer v may already hold the leading digits, so callers must not use it.
bool ParseInt64(std::string_view s, int64_t& v) {
  s = TrimView(s);
  // from_chars knows no leading plus, so it is removed here; the second test keeps "+-5" from
  // passing as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return false;
  }
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Exponents are accepted, and so are "inf" and "nan", which is why AsInt tests for a finite value
// before it casts.
bool ParseDouble(std::string_view s, double& v) {
  s = TrimView(s);
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted by 399 to land in the era below.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Five months from March on hold 153 days, which gives the month's start without a table. For
  // 1899-12-30 this is 275 + 30 - 1 = 304.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // 1899-12-30 gives 4 * 146097 + 109511 - 719468 = -25569.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, through the same March-based year: -25569 gives era 4, year 299 of
// it and day 304, hence 1899-12-30.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The leap days passed so far are taken out before dividing, or the last days of a long era
  // would spill into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// This is -25569: subtracting it turns days since 1970 into days since 1899-12-30, and adding it
// goes back.
const int64_t kEpochShift = DaysFromCivil(1899, 12, 30);

// The month indexes the table unchecked, so it must be 1 to 12.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return days[m - 1];
}

}  // namespace

// ---- values ----

std::string TDbValue::AsString() const {
  switch (Kind) {
    case TKind::Int:
      return std::to_string(Int);
    case TKind::Float: {
      std::ostringstream s;
      // Fifteen digits hide binary rounding noise: 0.1 + 0.2 reads "0.3".
      s.precision(15);
      s << Float;
      return s.str();
    }
    case TKind::Text:
      return Text;
    default:
      return {};
  }
}

int64_t TDbValue::AsInt(int64_t def) const {
  switch (Kind) {
    case TKind::Int:
      return Int;
    case TKind::Float:
      return std::isfinite(Float) ? static_cast<int64_t>(Float) : def;
    case TKind::Text: {
      int64_t v = 0;
      // The integer parse goes first because a double can't hold every 64-bit value exactly; "2.7"
      // falls through to the second parse and gives 2.
      if (ParseInt64(Text, v)) return v;
      double f = 0;
      return ParseDouble(Text, f) && std::isfinite(f) ? static_cast<int64_t>(f) : def;
    }
    default:
      return def;
  }
}

double TDbValue::AsFloat(double def) const {
  switch (Kind) {
    case TKind::Int:
      return static_cast<double>(Int);
    case TKind::Float:
      return Float;
    case TKind::Text: {
      double f = 0;
      return ParseDouble(Text, f) ? f : def;
    }
    default:
      return def;
  }
}

int TDbRows::Col(std::string_view name) const {
  for (size_t i = 0; i < Columns.size(); ++i)
    if (IEquals(Columns[i], name)) return static_cast<int>(i);
  return -1;
}

const TDbValue& TDbRows::Value(size_t row, std::string_view column) const {
  // Callers get a reference even for an absent row or column, so the null it points to has to
  // outlive the call. Other references stay valid only as long as Rows is unchanged.
  static const TDbValue null;
  const int c = Col(column);
  if (c < 0 || row >= Rows.size()) return null;
  return Rows[row][static_cast<size_t>(c)];
}

// ---- tables and dates ----

namespace qordb {

const std::vector<std::string>& OwnTables() {
  static const std::vector<std::string> tables = {"LotteryInfo",     "LotteryArea",  "ChinaCanton",
                                                  "TradLotteryRule", "BonusGrade",   "LotteryIssue",
                                                  "LotteryStat",     "Sys_FltModel", "tmp_ShotQueryResult"};
  return tables;
}

bool IsOwnTable(std::string_view name) {
  return std::any_of(OwnTables().begin(), OwnTables().end(), [&](const std::string& t) { return IEquals(t, name); });
}

bool ToInt32(std::string_view text, int32_t& value) {
  int64_t v = 0;
  // The range is tested in 64 bits before narrowing, and value stays untouched on failure.
  if (!ParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  return IEquals(a, b);
}

double EncodeDate(int year, int month, int day) {
  // 1970-01-01 gives 0 + 25569, and 2024-01-02 gives 45293. The parts aren't checked here;
  // IsoToDateTime does that before it calls.
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                             kEpochShift);
}

std::string DateTimeToIso(double dateTime) {
  if (dateTime == 0 || !std::isfinite(dateTime)) return {};
  // Rounding to whole seconds before the split lets a carry reach the date: 0.9999999 becomes
  // 86400 seconds, thus the next day at 00:00:00 and not a time of 23:59:60.
  const int64_t total = std::llround(dateTime * 86400.0);
  int64_t days = total / 86400;
  int64_t secs = total % 86400;
  // The remainder of a negative total is negative. For -0.25 it is -21600, which becomes 18:00:00
  // on the day before.
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  int y = 0, m = 0, d = 0;
  CivilFromDays(days + kEpochShift, y, m, d);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, static_cast<int>(secs / 3600),
                static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
  return buf;
}

std::string DateToText(double dateTime) {
  // Unlike DateTimeToIso, 0 isn't treated as unknown here: it gives 1899-12-30, and so does a
  // value that isn't finite.
  const int64_t days = static_cast<int64_t>(std::floor(std::isfinite(dateTime) ? dateTime : 0));
  int y = 0, m = 0, d = 0;
  CivilFromDays(days + kEpochShift, y, m, d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

bool IsoToDateTime(std::string_view text, double& dateTime) {
  text = TrimView(text);
  if (text == "0") {
    dateTime = 0;
    return true;
  }
  // Numbers separated by '-' or '/' (date), then ' ' or 'T', then ':' (time).
  int parts[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  size_t i = 0;
  while (i < text.size() && count < 6) {
    size_t j = i;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    // At most four digits per number, so the conversion below can't overflow an int.
    if (j == i || j - i > 4) return false;
    int v = 0;
    std::from_chars(text.data() + i, text.data() + j, v);
    parts[count++] = v;
    if (j == text.size()) {
      i = j;
      break;
    }
    const char sep = text[j];
    // The separator allowed depends on how many numbers have been read: a date mark after the
    // first two, a blank or T after the third, a colon later.
    const bool ok = count < 3 ? (sep == '-' || sep == '/') : count == 3 ? (sep == ' ' || sep == 'T') : sep == ':';
    if (!ok) return false;
    i = j + 1;
    if (count == 3)
      while (i < text.size() && text[i] == ' ') ++i;
  }
  // A date with an hour alone (four numbers) is refused.
  if (i != text.size() || (count != 3 && count != 5 && count != 6)) return false;
  const int y = parts[0], m = parts[1], d = parts[2], h = parts[3], n = parts[4], s = parts[5];
  // The month is tested before DaysInMonth uses it as an index; the order of these tests matters.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || h > 23 || n > 59 || s > 59) return false;
  // 2024-01-02 06:00 gives 45293 + 21600 / 86400.0 = 45293.25. dateTime is written only on
  // success.
  dateTime = EncodeDate(y, m, d) + (h * 3600 + n * 60 + s) / 86400.0;
  return true;
}

double Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
}

double Today() {
  return std::floor(Now());
}

}  // namespace qordb

// ---- the data module ----

TdmAdoBase::TdmAdoBase() = default;
TdmAdoBase::~TdmAdoBase() {
  Close();
}

// Pointers handed out by conShare() dangle after this, and OpenFile calls it too, even when the
// opening then fails.
void TdmAdoBase::Close() {
  FDb.reset();
}

SQLite::Database& TdmAdoBase::Db() {
  if (!FDb) throw std::runtime_error("数据库未连接");
  return *FDb;
}

bool TdmAdoBase::OpenFile(const std::string& dbFile, const std::string& schemaFile) {
  Close();
  try {
    std::error_code ec;
    if (!fs::exists(dbFile, ec)) {
      // Built beside the target and renamed, so a failed creation leaves no half database.
      std::ifstream in(schemaFile, std::ios::binary);
      if (!in) throw std::runtime_error("找不到数据库脚本 " + schemaFile);
      std::stringstream ss;
      ss << in.rdbuf();
      const fs::path target(dbFile);
      if (target.has_parent_path()) fs::create_directories(target.parent_path());
      const std::string temp = qor::TempPathBeside(dbFile);
      // A failed creation takes its temporary and the temporary's journal with it.
      struct TDropTemp {
        std::string Path;
        ~TDropTemp() {
          if (Path.empty()) return;
          std::error_code ignored;
          fs::remove(Path, ignored);
          fs::remove(Path + "-journal", ignored);
        }
      } drop{temp};
      {
        // The inner scope closes this connection before the rename, so the file is complete and no
        // longer in use when it gets its final name.
        SQLite::Database db(temp, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("BEGIN");
        db.exec(ss.str());
        db.exec("COMMIT");
      }
      fs::rename(temp, dbFile);
      // After the rename the guard has nothing left to remove; an empty path switches it off.
      drop.Path.clear();
    }
    // Opened without the create flag, so a file that vanished in between is an error instead of a
    // new database without tables.
    FDb = std::make_unique<SQLite::Database>(dbFile, SQLite::OPEN_READWRITE);
    FDb->setBusyTimeout(2000);
    // Room for a rebuilt omission table within one transaction.
    FDb->exec("PRAGMA cache_size = -32768");
    return true;
  } catch (const std::exception& e) {
    FDb.reset();
    KeepError(e);
    return false;
  }
}

void TdmAdoBase::Bind(SQLite::Statement& st, const TDbParams& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1. A parameter left without a value reads as null, while a
    // surplus value makes bind throw.
    const int idx = static_cast<int>(i) + 1;
    const TDbValue& v = params[i];
    switch (v.Kind) {
      case TDbValue::TKind::Int:
        st.bind(idx, static_cast<int64_t>(v.Int));
        break;
      case TDbValue::TKind::Float:
        st.bind(idx, v.Float);
        break;
      case TDbValue::TKind::Text:
        st.bind(idx, v.Text);
        break;
      default:
        st.bind(idx);
        break;
    }
  }
}

TDbValue TdmAdoBase::ColumnValue(const SQLite::Column& c) {
  switch (c.getType()) {
    case SQLITE_INTEGER:
      return TDbValue(static_cast<int64_t>(c.getInt64()));
    case SQLITE_FLOAT:
      return TDbValue(c.getDouble());
    case SQLITE_NULL:
      return TDbValue();
    // Blobs land here as well and become text with the same bytes.
    default:
      return TDbValue(c.getString());
  }
}

bool TdmAdoBase::ExecSQL(const std::string& sql, const TDbParams& params) {
  try {
    SQLite::Statement st(Db(), sql);
    Bind(st, params);
    // Rows are discarded, but the statement has to be stepped to its end to finish its work.
    while (st.executeStep()) {
    }
    // Reached only on success, so a failure leaves the former count in place.
    FLastChanges = Db().getChanges();
    return true;
  } catch (const std::exception& e) {
    KeepError(e);
    return false;
  }
}

// A line that is refused or fails is counted and the next one still runs; only a spent budget or a
// lost transaction undoes the whole script. An answer of 0 can therefore mean either nothing to do
// or everything undone, and FScriptStats tells which.
int TdmAdoBase::ExecSQLList(const std::vector<std::string>& lines) {
  FScriptStats = {};
  if (!FDb) {
    KeepError("数据库未连接");
    return 0;
  }
  sqlite3* db = FDb->getHandle();
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    KeepError(sqlite3_errmsg(db));
    return 0;
  }
  // The budget holds for the whole script; the connection gets its own limits back afterwards.
  TScriptMeter meter;
  meter.Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FBudget.MaxMillis);
  meter.StepsLeft = FBudget.MaxSteps;
  // sqlite3_limit sets the new limit and returns the old one, which is kept for restoring.
  const int oldLength = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, FBudget.MaxLength);
  const int oldSqlLength = sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, FBudget.MaxLength);
  sqlite3_progress_handler(db, ScriptCheckSteps, ScriptProgress, &meter);
  bool lost = false;  // the transaction was rolled back by an error
  int lineNo = 0;
  for (const std::string& raw : lines) {
    // Blank lines count too, so the number reported matches the script as its author sees it.
    ++lineNo;
    const std::string_view line = TrimView(raw);
    if (line.empty()) continue;
    if (!IsDataStatement(line)) {
      ++FScriptStats.Refused;
      continue;
    }
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    bool denied = false;
    int rc = SQLITE_OK;
    // Set for this line only and removed below, as the program's own statements on this connection
    // need more than a script may do.
    sqlite3_set_authorizer(db, ScriptAuthorizer, &denied);
    // The test comes first so that the length passed to prepare fits an int. The explicit length
    // is needed because the view has no terminating zero.
    if (line.size() > static_cast<size_t>(FBudget.MaxLength))
      rc = SQLITE_TOOBIG;
    else
      rc = sqlite3_prepare_v2(db, line.data(), static_cast<int>(line.size()), &st, &tail);
    // tail points behind the first statement. For "DELETE FROM t; DELETE FROM u" the second one is
    // left over, so the line is refused before anything has run.
    if (rc == SQLITE_OK && st != nullptr &&
        !TrimView(std::string_view(tail, static_cast<size_t>(line.data() + line.size() - tail))).empty()) {
      // A second statement on the line.
      KeepError("一行只能有一条语句");
      ++FScriptStats.Refused;
    } else if (rc == SQLITE_OK && st != nullptr) {
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      }
      if (rc == SQLITE_DONE) {
        ++FScriptStats.Executed;
      } else if (rc != SQLITE_INTERRUPT && rc != SQLITE_TOOBIG) {
        KeepError(sqlite3_errmsg(db));
        ++FScriptStats.Failed;
      }
    } else if (rc != SQLITE_TOOBIG) {
      KeepError(sqlite3_errmsg(db));
      ++(denied ? FScriptStats.Refused : FScriptStats.Failed);
    }
    sqlite3_finalize(st);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    // Carrying on after an overrun would leave half a script applied, so the loop ends and the
    // rollback below undoes the earlier lines.
    if (meter.Over || rc == SQLITE_TOOBIG || rc == SQLITE_INTERRUPT) {
      FScriptStats.OverBudgetLine = lineNo;
      KeepError("脚本第 " + std::to_string(lineNo) + " 行超出了执行限制，整个脚本已撤销：" +
                std::string(line.substr(0, 200)));
      lost = true;
      break;
    }
    // Some errors end the transaction by themselves, such as a constraint hit under "UPDATE OR
    // ROLLBACK". Further lines would then each commit on their own.
    if (sqlite3_get_autocommit(db)) {
      lost = true;
      break;
    }
  }
  // The handler points at meter on this stack frame and must be gone before the method returns;
  // removing it here also keeps the budget from interrupting COMMIT.
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, oldLength);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, oldSqlLength);
  if (lost || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    if (!lost) KeepError(sqlite3_errmsg(db));
    // ROLLBACK is valid only while a transaction is still open.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Undone statements count as failed: 5 executed and 1 failed become 0 and 6.
    FScriptStats.Failed += FScriptStats.Executed;
    FScriptStats.Executed = 0;
  }
  return FScriptStats.Executed;
}

int TdmAdoBase::ExecSQLFile(const std::string& fileName) {
  // Cleared here too, or a missing file would show the figures of the run before.
  FScriptStats = {};
  std::error_code ec;
  if (!fs::exists(fileName, ec)) return 0;
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ExecSQLList(qor::SplitLines(gbk::toUtf8(ss.str())));
}

int TdmAdoBase::GetIntValue(const std::string& sql, int def, const TDbParams& params) {
  try {
    SQLite::Statement st(Db(), sql);
    Bind(st, params);
    if (!st.executeStep()) return def;
    const TDbValue v = ColumnValue(st.getColumn(0));
    // INT64_MIN marks a value that is no number. A null therefore gives def and also keeps an
    // error, unlike in the text and float getters; 2.7 gives 2.
    const int64_t n = v.AsInt(INT64_MIN);
    if (n == INT64_MIN || n < INT32_MIN || n > INT32_MAX) {
      KeepError("不是整数值");
      return def;
    }
    return static_cast<int>(n);
  } catch (const std::exception& e) {
    KeepError(e);
    return def;
  }
}

std::string TdmAdoBase::GetStrValue(const std::string& sql, const std::string& def, const TDbParams& params) {
  try {
    SQLite::Statement st(Db(), sql);
    Bind(st, params);
    if (!st.executeStep() || st.getColumn(0).isNull()) return def;
    return ColumnValue(st.getColumn(0)).AsString();
  } catch (const std::exception& e) {
    KeepError(e);
    return def;
  }
}

double TdmAdoBase::GetFloatValue(const std::string& sql, double def, const TDbParams& params) {
  try {
    SQLite::Statement st(Db(), sql);
    Bind(st, params);
    if (!st.executeStep() || st.getColumn(0).isNull()) return def;
    return ColumnValue(st.getColumn(0)).AsFloat(def);
  } catch (const std::exception& e) {
    KeepError(e);
    return def;
  }
}

std::string TdmAdoBase::GetValueList(const std::string& sql, const std::string& separator, bool trim,
                                     const TDbParams& params) {
  std::string out;
  // Testing out for emptiness would lose a separator when the first value is empty.
  bool first = true;
  ForEachRow(sql, params, [&](SQLite::Statement& st) {
    std::string v = ColumnValue(st.getColumn(0)).AsString();
    if (!first) out += separator;
    first = false;
    out += trim ? std::string(TrimView(v)) : v;
  });
  return out;
}

bool TdmAdoBase::ClearTable(const std::string& table) {
  // A table name can't be a bound parameter, so it goes into the SQL text only after it matched a
  // known name.
  if (!qordb::IsOwnTable(table)) {
    KeepError("未知的数据表 " + table);
    return false;
  }
  return ExecSQL("DELETE FROM \"" + table + "\"");
}

TDbRows TdmAdoBase::OpenQuery(const std::string& sql, const TDbParams& params) {
  TDbRows rows;
  SQLite::Statement st(Db(), sql);
  Bind(st, params);
  const int n = st.getColumnCount();
  for (int i = 0; i < n; ++i) rows.Columns.emplace_back(st.getColumnName(i));
  while (st.executeStep()) {
    std::vector<TDbValue> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(ColumnValue(st.getColumn(i)));
    rows.Rows.push_back(std::move(row));
  }
  return rows;
}

// fn gets the live statement: it must read its columns during the call, since the next step
// replaces the row. An exception from fn ends the loop and reaches the caller.
void TdmAdoBase::ForEachRow(const std::string& sql, const TDbParams& params,
                            const std::function<void(SQLite::Statement&)>& fn) {
  SQLite::Statement st(Db(), sql);
  Bind(st, params);
  while (st.executeStep()) fn(st);
}
