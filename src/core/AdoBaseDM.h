// TdmAdoBase: the database connection and the generic query helpers every Part uses.
// SQLite through SQLiteCpp; every value reaches a statement as a bound parameter.
#pragma once
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One value bound to a statement or read from a row.
struct TDbValue {
  enum class TKind { Null, Int, Float, Text };
  TKind Kind = TKind::Null;
  int64_t Int = 0;
  double Float = 0;
  std::string Text;

  TDbValue() = default;
  TDbValue(std::nullptr_t) {}
  TDbValue(int v) : Kind(TKind::Int), Int(v) {}
  TDbValue(int64_t v) : Kind(TKind::Int), Int(v) {}
  TDbValue(double v) : Kind(TKind::Float), Float(v) {}
  TDbValue(std::string v) : Kind(TKind::Text), Text(std::move(v)) {}
  TDbValue(const char* v) : Kind(TKind::Text), Text(v) {}

  bool IsNull() const { return Kind == TKind::Null; }
  // Text as the database would convert it; null gives "".
  std::string AsString() const;
  // Integer value; null or a non-number gives def.
  int64_t AsInt(int64_t def = 0) const;
  double AsFloat(double def = 0) const;
};
using TDbParams = std::vector<TDbValue>;

// A statement with the values of its parameters (?1, ?2, ... or ? in order).
struct TSqlCommand {
  std::string SQL;
  TDbParams Params;
  bool Empty() const { return SQL.empty(); }
};

// The rows of a query, loaded whole (for grids and lists).
struct TDbRows {
  std::vector<std::string> Columns;
  std::vector<std::vector<TDbValue>> Rows;
  // The column's index by name (case-insensitive), -1 when absent.
  int Col(std::string_view name) const;
  const TDbValue& Value(size_t row, std::string_view column) const;
};

// What the last script run did.
struct TScriptStats {
  int Executed = 0;        // statements executed without error
  int Refused = 0;         // lines that are not a data statement on the program's tables
  int Failed = 0;          // data statements that failed
  int OverBudgetLine = 0;  // the line (from 1) that went over the budget; 0 when none did
};

// What one script may spend over all its lines. A script that goes over is rolled back whole.
struct TScriptBudget {
  int64_t MaxMillis = 5000;        // wall-clock time
  int64_t MaxSteps = 500'000'000;  // steps of the statement engine
  int MaxLength = 1 << 20;         // bytes of one text, blob, row or line
};

namespace qordb {
// The program's own tables: the only ones scripts may write.
const std::vector<std::string>& OwnTables();
bool IsOwnTable(std::string_view name);
// A decimal integer (blanks around it and a leading "+" allowed) within 32 bits.
bool ToInt32(std::string_view text, int32_t& value);
// Names of tables and columns compare without regard to case.
bool SameName(std::string_view a, std::string_view b);

// Date-times are days since 1899-12-30 (fraction: time of day), stored as "yyyy-mm-dd hh:nn:ss";
// 0 means unknown and is stored as null.
std::string DateTimeToIso(double dateTime);
// "yyyy-mm-dd" of the date part.
std::string DateToText(double dateTime);
// Accepts y-m-d (or y/m/d) with an optional time h:n[:s]; "0" gives 0. False for anything else.
bool IsoToDateTime(std::string_view text, double& dateTime);
double EncodeDate(int year, int month, int day);
// The local time now, and today at 00:00.
double Now();
double Today();
}  // namespace qordb

class TdmAdoBase {
 public:
  TdmAdoBase();
  virtual ~TdmAdoBase();
  TdmAdoBase(const TdmAdoBase&) = delete;
  TdmAdoBase& operator=(const TdmAdoBase&) = delete;

  // Opens the database file; a missing file is created from the schema script first.
  // False (with the error text kept) on any failure.
  bool OpenFile(const std::string& dbFile, const std::string& schemaFile);
  void Close();
  bool Connected() const { return FDb != nullptr; }
  // The shared connection, null when closed. Other Parts run their own statements on it.
  SQLite::Database* conShare() const { return FDb.get(); }
  const std::string& LastError() const { return FLastError; }

  // Executes one statement; false (error kept) on failure.
  bool ExecSQL(const std::string& sql, const TDbParams& params = {});
  bool ExecSQL(const TSqlCommand& cmd) { return ExecSQL(cmd.SQL, cmd.Params); }
  // Rows changed by the last successful ExecSQL.
  int LastChanges() const { return FLastChanges; }

  // Runs a script of data statements, one per line, in one transaction; answers the number executed.
  int ExecSQLList(const std::vector<std::string>& lines);
  // The same for a (GBK) file; 0 when it does not exist.
  int ExecSQLFile(const std::string& fileName);
  const TScriptStats& LastScriptStats() const { return FScriptStats; }
  const TScriptBudget& ScriptBudget() const { return FBudget; }
  void SetScriptBudget(const TScriptBudget& budget) { FBudget = budget; }

  int GetIntValue(const std::string& sql, int def, const TDbParams& params = {});
  std::string GetStrValue(const std::string& sql, const std::string& def, const TDbParams& params = {});
  double GetFloatValue(const std::string& sql, double def, const TDbParams& params = {});
  // The first column of every row joined with the separator; errors reach the caller.
  std::string GetValueList(const std::string& sql, const std::string& separator, bool trim,
                           const TDbParams& params = {});
  // Deletes every row of one of the program's tables.
  bool ClearTable(const std::string& table);

  // The public query: every row of a statement. Errors reach the caller (std::runtime_error).
  TDbRows OpenQuery(const std::string& sql, const TDbParams& params = {});
  // Streams the rows to fn; errors reach the caller.
  void ForEachRow(const std::string& sql, const TDbParams& params, const std::function<void(SQLite::Statement&)>& fn);

  static void Bind(SQLite::Statement& st, const TDbParams& params);
  static TDbValue ColumnValue(const SQLite::Column& c);

 protected:
  // Throws std::runtime_error when closed.
  SQLite::Database& Db();
  void KeepError(const std::exception& e) { FLastError = e.what(); }
  void KeepError(std::string text) { FLastError = std::move(text); }

 private:
  std::unique_ptr<SQLite::Database> FDb;
  std::string FLastError;
  int FLastChanges = 0;
  TScriptStats FScriptStats;
  TScriptBudget FBudget;
};
