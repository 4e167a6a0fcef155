// The data module on a temporary database made from the shipped schema.
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <fstream>

#include "lottery_db_fixture.h"
#include "unt_Gbk.h"

namespace {

using LotteryDM = LotteryDbTest;

// Every omission row of lottery 1, in key order.
std::vector<std::vector<int64_t>> StatRows(TdmLottery& dm) {
  std::vector<std::vector<int64_t>> out;
  // The fixed order matters, since two calls are compared row by row after the table was filled in
  // different ways.
  for (const auto& row : dm.OpenQuery("SELECT * FROM LotteryStat WHERE LotteryID = 1 ORDER BY Issue, BitId").Rows) {
    std::vector<int64_t> r;
    // Column 1 is read as text and parsed. std::stoll throws on text that does not start with a
    // number, so the issues used with this helper have to be numeric.
    for (size_t c = 0; c < row.size(); ++c) r.push_back(c == 1 ? std::stoll(row[c].AsString()) : row[c].AsInt());
    out.push_back(r);
  }
  return out;
}

TEST_F(LotteryDM, ShippedDatabaseHasTheSevenDigitLottery) {
  const TLotteryInfo info = Dm.GetLotteryInfo(1);
  EXPECT_EQ(info.LotteryID, 1);
  EXPECT_EQ(info.LotteryName, "七星彩");
  EXPECT_EQ(info.BaseCodeCount, 7);
  EXPECT_EQ(info.BaseCodeMin, 0);
  EXPECT_EQ(info.BaseCodeMax, 9);
  EXPECT_EQ(info.SpecCodeCount, 0);
  EXPECT_EQ(Dm.GetLotteryID("七星彩"), 1);
  // An unknown name answers 0, while GetResultID and GetRuleID answer -1 for an unknown lottery.
  // Callers have to test for the right one.
  EXPECT_EQ(Dm.GetLotteryID("没有的彩票"), 0);
  EXPECT_EQ(Dm.GetResultID(1), 1);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM BonusGrade WHERE ResultID = 1", 0), 6);
  EXPECT_EQ(Dm.GetLotteryNames(0), std::vector<std::string>{"七星彩"});
  EXPECT_EQ(Dm.GetLotteryNames(1), std::vector<std::string>{"七星彩"});
  EXPECT_TRUE(Dm.GetLotteryNames(36).empty());
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue", -1), 0);  // no draw history shipped
}

TEST_F(LotteryDM, ExistingDatabaseIsOpenedAsItIs) {
  // The new name serves as a mark: creating the database again from the schema would bring the
  // shipped name back.
  ASSERT_TRUE(Dm.ExecSQL("UPDATE LotteryInfo SET LotteryName = ? WHERE LotteryID = 1", {"改名"}));
  Dm.Close();
  ASSERT_TRUE(Dm.OpenDatabase());
  EXPECT_EQ(Dm.GetLotteryName(1), "改名");
  TdmLottery other;
  // Without a schema file a new database cannot be made, and no empty file may stay behind. The
  // next open would take such a file for an existing database.
  EXPECT_FALSE(other.OpenDatabase(HomeFile("new/qor.db"), HomeFile("missing.sql")));
  EXPECT_FALSE(std::filesystem::exists(HomeFile("new/qor.db")));
  EXPECT_EQ(other.GetIntValue("SELECT 1", 7), 7);  // closed: every helper answers its default
  EXPECT_TRUE(other.GetIssueList(1).empty());
}

TEST_F(LotteryDM, MissingRuleGivesAZeroShapeNotThePreviousOne) {
  ASSERT_TRUE(
      Dm.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) "
                 "VALUES (40, '无规则', 1, 999, 0)"));
  // The lottery with 7 positions is read first on purpose. If GetLotteryInfo carried anything over
  // between calls, lottery 40, whose rule 999 does not exist, would show those 7 positions.
  const TLotteryInfo seven = Dm.GetLotteryInfo(1);
  ASSERT_EQ(seven.PosCount(), 7);
  const TLotteryInfo info = Dm.GetLotteryInfo(40);
  EXPECT_EQ(info.LotteryID, 40);
  EXPECT_EQ(info.LotteryName, "无规则");
  EXPECT_EQ(info.PosCount(), 0);
  EXPECT_EQ(info.BaseCodeMax, 0);
  // A stored prize table of 0 means none and gives the same -1 as a lottery that does not exist. A
  // rule number is returned as stored, even when no such rule exists.
  EXPECT_EQ(Dm.GetResultID(40), -1);  // prize table 0
  EXPECT_EQ(Dm.GetResultID(41), -1);  // no such lottery
  EXPECT_EQ(Dm.GetRuleID(40), 999);
  EXPECT_EQ(Dm.GetRuleID(41), -1);
}

TEST_F(LotteryDM, MaximaOfTheEditor) {
  EXPECT_EQ(Dm.GetMaxLotteryID(), 1);
  EXPECT_EQ(Dm.GetMaxRuleID(), 1);
  EXPECT_EQ(Dm.GetMaxResultID(), 1);
  // A grade stored before its type exists counts.
  ASSERT_TRUE(Dm.ExecSQL("INSERT INTO BonusGrade (ResultID, GradeID, GradeName) VALUES (1001, 1, '一等奖')"));
  // The maximum takes in the grades as well as the types. Otherwise a new type numbered from it
  // could pick up grades already stored under 1001.
  EXPECT_EQ(Dm.GetMaxResultID(), 1001);
}

TEST_F(LotteryDM, UpdateLotteryStatRebuildEqualsIncremental) {
  AddIssue("2009001", "0123456");
  AddIssue("2009002", "7890123");
  AddIssue("2009003", "0000000");
  Dm.UpdateLotteryStat(1, false);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat", 0), 3 * 8);
  const TArrCodeIntArr rows = Dm.GetMissStat(1, "2009003");
  ASSERT_EQ(rows.size(), 8u);
  // The draws are 0123456, 7890123 and 0000000. Digit 0 is in the last one, so it is at 0. Digits
  // 1, 2, 3, 7, 8 and 9 were last seen one draw earlier, and 4, 5 and 6 two draws earlier.
  EXPECT_EQ(rows[0], (TCodeIntRow{0, 1, 1, 1, 2, 2, 2, 1, 1, 1}));
  // Row 1 looks at the first position alone, where 0, 7 and 0 were drawn. Digit 7 is one draw
  // back, and a digit never seen there has the full count of 3.
  EXPECT_EQ(rows[1], (TCodeIntRow{0, 3, 3, 3, 3, 3, 3, 1, 3, 3}));

  // New draws at the end, an undrawn issue, and an issue arriving between stored ones.
  AddIssue("2009005", "9999999");
  AddIssue("2009006", "");
  // 2009004 is stored last but sorts before 2009005, so the omissions of 2009005 depend on it.
  // They have to be worked out in issue order, not in order of arrival.
  AddIssue("2009004", "4444444");
  Dm.UpdateLotteryStat(1, false);
  const auto incremental = StatRows(Dm);
  // There are five drawn issues with 8 rows each. The undrawn 2009006 gets none.
  EXPECT_EQ(incremental.size(), 5u * 8);
  Dm.UpdateLotteryStat(1, true);
  // The full rebuild serves as the reference: filling in the missing issues has to give exactly
  // the same rows.
  EXPECT_EQ(StatRows(Dm), incremental);
  EXPECT_EQ(Dm.GetMissStat(1, "2009005")[0], (TCodeIntRow{2, 3, 3, 3, 1, 4, 4, 3, 3, 0}));
  // CalcMiss has to agree with the stored row for each k, from 0 for the whole result to 7 for the
  // last position.
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(Dm.GetMissStat(1, "2009005")[k], Dm.CalcMiss(1, k, "0", "2009005"));

  // Nothing missing: nothing changes.
  Dm.UpdateLotteryStat(1, false);
  EXPECT_EQ(StatRows(Dm), incremental);
}

TEST_F(LotteryDM, DroppedOmissionsAreRecomputed) {
  AddIssue("2009001", "0123456");
  AddIssue("2009002", "7890123");
  AddIssue("2009003", "0000000");
  Dm.UpdateLotteryStat(1, false);
  ASSERT_TRUE(Dm.ExecSQL("UPDATE LotteryIssue SET Result = '1111111' WHERE Issue = '2009002'"));
  // An update leaves issues that already have their rows alone. After a result is edited, the rows
  // from that issue on must be dropped first, or the old omissions would remain.
  ASSERT_TRUE(Dm.DropStatFrom(1, "2009002"));
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryStat", 0), 8);
  Dm.UpdateLotteryStat(1, false);
  const auto afterEdit = StatRows(Dm);
  Dm.UpdateLotteryStat(1, true);
  EXPECT_EQ(StatRows(Dm), afterEdit);
  // With the second draw now 1111111, digit 1 is one draw back, digits 2 to 6 two draws back, and
  // 7 to 9 have not appeared in any of the three.
  EXPECT_EQ(Dm.GetMissStat(1, "2009003")[0], (TCodeIntRow{0, 1, 2, 2, 2, 2, 2, 3, 3, 3}));
}

TEST_F(LotteryDM, ScriptRunsOnlyDataStatementsOnOwnTables) {
  // The foreign table is made directly on the connection, so it exists and could be reached. The
  // script lines on it must fail because of the rules, not because the table is missing.
  Dm.conShare()->exec("CREATE TABLE Foreign1 (a INTEGER)");
  Dm.conShare()->exec("INSERT INTO Foreign1 VALUES (5)");
  const std::string valid =
      "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, Result) VALUES (1, '2009001', '2009-01-01 00:00:00', "
      "'1234567')";
  const std::vector<std::string> script = {
      "",
      "CREATE TABLE Evil (a)",
      "DROP TABLE LotteryIssue",
      "ATTACH DATABASE '" + HomeFile("other.db") + "' AS other",
      "PRAGMA writable_schema = 1",
      "INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (1, '2009002'); DELETE FROM LotteryInfo",
      "INSERT INTO Foreign1 VALUES (6)",
      "DELETE FROM Foreign1",
      "INSERT INTO LotteryIssue (LotteryID, Issue) SELECT 1, a FROM Foreign1",
      "UPDATE LotteryInfo SET LotteryName = load_extension('x') WHERE LotteryID = 1",
      "DELETE FROM sqlite_master",
      "BEGIN",
      "   " + valid + ";  ",
      valid,  // the same key again: fails
      // An insert that is no plain INSERT INTO would overwrite the draw.
      "INSERT OR REPLACE INTO LotteryIssue (LotteryID, Issue, EndTime, Result) VALUES (1, '2009001', "
      "'2009-01-01 00:00:00', '7654321')",
      "update LotteryInfo set LotteryName = '七星彩' where LotteryID = 1",
  };
  // The 16 lines divide into 2 executed, 2 failed and 11 refused, and the empty line counts
  // nowhere. A refused or failed line does not stop the lines after it: the valid insert and the
  // final update still run.
  EXPECT_EQ(Dm.ExecSQLList(script), 2);
  EXPECT_EQ(Dm.LastScriptStats().Executed, 2);
  EXPECT_EQ(Dm.LastScriptStats().Failed, 2);  // the repeated key and the engine's own table
  EXPECT_EQ(Dm.LastScriptStats().Refused, 11);
  // A line with two statements is refused as a whole. Its first half, the insert of 2009002, must
  // not run either.
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue", -1), 1);
  EXPECT_EQ(Dm.GetResultBack(1, "2009001", 0), "1234567");
  // The one row is still the 5: neither the insert of 6 nor the delete took effect.
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM Foreign1", -1), 1);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryInfo", -1), 1);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Evil'", -1), 0);
  EXPECT_FALSE(std::filesystem::exists(HomeFile("other.db")));
  // The connection is usable afterwards: no transaction left open, no authorizer left behind.
  EXPECT_TRUE(Dm.ExecSQL("CREATE TABLE Later (a)"));
  EXPECT_TRUE(Dm.conShare()->getHandle() && sqlite3_get_autocommit(Dm.conShare()->getHandle()));
}

TEST_F(LotteryDM, ScriptFileIsGbkAndMissingFileRunsNothing) {
  // A missing script file gives 0 and does not throw, unlike the import of draw records.
  EXPECT_EQ(Dm.ExecSQLFile(HomeFile("none.sql")), 0);
  WriteBytes(
      HomeFile("rules.sql"),
      gbk::fromUtf8("INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (2, '北京');\r\n\r\n"
                    "INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (3, '上海')\r\nDROP TABLE ChinaCanton\r\n"));
  // The closing semicolon is optional and the blank line is passed over. The refused DROP leaves
  // the two inserts in place, whereas a script that goes over its budget is undone completely.
  EXPECT_EQ(Dm.ExecSQLFile(HomeFile("rules.sql")), 2);
  EXPECT_EQ(Dm.LastScriptStats().Refused, 1);
  // The name compares equal to UTF-8 text, so the GBK bytes of the file were converted before the
  // statement ran.
  EXPECT_EQ(Dm.GetStrValue("SELECT AreaName FROM ChinaCanton WHERE AreaID = ?", "", {2}), "北京");
}

// Every row of every table of the program, as one text.
std::string Snapshot(TdmLottery& dm) {
  std::string out;
  for (const std::string& table : qordb::OwnTables()) {
    out += "[" + table + "]";
    for (const auto& row : dm.OpenQuery("SELECT * FROM " + table + "").Rows) {
      // The bar keeps neighbouring values apart, so that 1 and 23 do not read the same as 12 and
      // 3.
      for (const auto& v : row) out += v.AsString() + "|";
      out += "\n";
    }
  }
  return out;
}

TEST_F(LotteryDM, ScriptOverItsBudgetOrReachingBeyondItChangesNothing) {
  const std::string ins = "INSERT INTO tmp_ShotQueryResult (ChipID) ";
  const std::string first = ins + "VALUES (1)";
  std::vector<std::string> doubled{first};
  for (int i = 0; i < 12; ++i) doubled.push_back(ins + "SELECT ChipID FROM tmp_ShotQueryResult");  // 4096 rows
  doubled.push_back(ins + "SELECT a.ChipID FROM tmp_ShotQueryResult a, tmp_ShotQueryResult b, tmp_ShotQueryResult c");
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    TScriptBudget Budget;
    int Refused;
    // Counted from 1 over the lines of the script. 0 means that no line went over the budget.
    int OverLine;
  };
  const TScriptBudget normal;
  TScriptBudget fewSteps = normal, shortTime = normal;
  fewSteps.MaxSteps = 2'000'000;
  shortTime.MaxMillis = 50;
  // The step limit is lifted here so that time alone can end the script. The 13 lines before the
  // join have to finish within the 50 ms, or an earlier line would be named.
  shortTime.MaxSteps = INT64_MAX;
  // The first four scripts are refused for what the line contains and name no line. The other four
  // go over a limit partway, after earlier lines have already run. The replace makes 1100 * 1000 =
  // 1,100,000 characters out of a short statement, so the length of a computed value counts, not
  // just that of the line.
  const Case cases[] = {
      {"endless recursion",
       {ins + "SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c)"},
       normal,
       1,
       0},
      {"huge blob", {"UPDATE LotteryInfo SET LotteryName = zeroblob(500000000) WHERE LotteryID = 1"}, normal, 1, 0},
      {"native pointer", {ins + "SELECT fts3_tokenizer('simple')"}, normal, 1, 0},
      {"blob of random bytes", {ins + "VALUES (randomblob(100))"}, normal, 1, 0},
      {"line beyond the length", {first, ins + "VALUES ('" + std::string(1100000, 'x') + "')"}, normal, 0, 2},
      {"text growing beyond the length",
       {first, "UPDATE tmp_ShotQueryResult SET ChipStr = replace('" + std::string(1100, 'a') + "', 'a', '" +
                   std::string(1000, 'b') + "')"},
       normal,
       0,
       2},
      {"too many steps", doubled, fewSteps, 0, 14},
      {"too long", doubled, shortTime, 0, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string before = Snapshot(Dm);
    Dm.SetScriptBudget(c.Budget);
    const auto start = std::chrono::steady_clock::now();
    // The result is 0 even where 1 or 13 lines had run before the limit was reached, because their
    // work is taken back with the rest.
    EXPECT_EQ(Dm.ExecSQLList(c.Lines), 0);
    // The bound is generous. It is there to show that the endless and the huge statements are
    // really stopped.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(Dm.LastScriptStats().Executed, 0);
    EXPECT_EQ(Dm.LastScriptStats().Refused, c.Refused);
    EXPECT_EQ(Dm.LastScriptStats().OverBudgetLine, c.OverLine);
    if (c.OverLine) {
      // The message has to name the line, so that the user can find it in the script.
      EXPECT_NE(Dm.LastError().find("第 " + std::to_string(c.OverLine) + " 行"), std::string::npos) << Dm.LastError();
    }
    EXPECT_EQ(Snapshot(Dm), before);
    // The connection keeps no budget, limit or open transaction of the script.
    EXPECT_TRUE(sqlite3_get_autocommit(Dm.conShare()->getHandle()));
    // The two million bytes are more than the 1.1 million that stopped a script above, so this
    // fails if the script's length limit is still set on the connection.
    EXPECT_TRUE(Dm.ExecSQL("SELECT length(zeroblob(2000000))"));
  }
  // The budget stays set until it is replaced, and the last case left 50 ms.
  Dm.SetScriptBudget(normal);
  // The plain functions a real script uses still run.
  EXPECT_EQ(Dm.ExecSQLList({"UPDATE LotteryInfo SET LotteryName = upper(trim(' qi ')) || substr('七星彩', 1, 3) "
                            "WHERE LotteryID = (SELECT max(LotteryID) FROM LotteryInfo WHERE LotteryName LIKE '七%')"}),
            1);
  // trim and upper turn ' qi ' into QI. substr counts characters, not bytes, so three of them are
  // the whole Chinese name.
  EXPECT_EQ(Dm.GetLotteryName(1), "QI七星彩");
}

TEST_F(LotteryDM, ScriptLinesEndAtCrLfLfOrCr) {
  WriteBytes(HomeFile("cr.sql"),
             "INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (2, 'a')\r"
             "INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (3, 'b')\r\n"
             "INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (4, 'c')\n"
             "INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (5, 'd')");
  // The file uses CR, CRLF, LF and no ending at all, one after the other. CRLF has to count as one
  // ending, and a lone CR has to split, or the first two inserts would reach the engine as one
  // text.
  EXPECT_EQ(Dm.ExecSQLFile(HomeFile("cr.sql")), 4);
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM ChinaCanton WHERE AreaID BETWEEN 2 AND 5", 0), 4);
}

TEST_F(LotteryDM, FailedCreationLeavesNoTemporary) {
  // The first statement works and the second does not, so the creation fails with a table already
  // made.
  WriteBytes(HomeFile("broken.sql"), "CREATE TABLE a (x);\nTHIS IS NOT SQL;\n");
  TdmLottery other;
  EXPECT_FALSE(other.OpenDatabase(HomeFile("made/qor.db"), HomeFile("broken.sql")));
  ASSERT_TRUE(std::filesystem::exists(HomeFile("made")));
  // The folder may stay, but a half-made database may not: the next OpenDatabase would open it as
  // it is, with tables missing.
  EXPECT_TRUE(std::filesystem::is_empty(HomeFile("made")));
}

TEST_F(LotteryDM, ValueHelpersAnswerTheirDefaults) {
  // NULL, text that is no number, no row at all and a broken statement look alike to the caller:
  // each gives the default. After the broken statement LastError has a text.
  EXPECT_EQ(Dm.GetIntValue("SELECT NULL", 7), 7);
  EXPECT_EQ(Dm.GetIntValue("SELECT 'abc'", 7), 7);
  EXPECT_EQ(Dm.GetIntValue("SELECT 42 WHERE 0", 7), 7);
  EXPECT_EQ(Dm.GetIntValue("SELECT ?", 7, {42}), 42);
  EXPECT_EQ(Dm.GetIntValue("SELECT FROM", 7), 7);
  EXPECT_FALSE(Dm.LastError().empty());
  EXPECT_EQ(Dm.GetStrValue("SELECT NULL", "d"), "d");
  EXPECT_EQ(Dm.GetStrValue("SELECT ?", "d", {"it's"}), "it's");  // a quote passes as a value
  EXPECT_DOUBLE_EQ(Dm.GetFloatValue("SELECT 2.5", 0), 2.5);
  EXPECT_DOUBLE_EQ(Dm.GetFloatValue("SELECT NULL", 1.5), 1.5);
  EXPECT_EQ(Dm.GetValueList("SELECT AreaName FROM ChinaCanton ORDER BY AreaID", ";", false), "全国;自定义玩法");
  // GetValueList is the exception among these helpers: on a broken query it throws where the
  // others answer a default.
  EXPECT_THROW(Dm.GetValueList("SELECT x FROM nowhere", ";", false), std::exception);
  EXPECT_FALSE(Dm.ExecSQL("INSERT INTO nowhere VALUES (1)"));
  AddIssue("2009001", "1234567");
  EXPECT_TRUE(Dm.ClearTable("LotteryIssue"));
  EXPECT_EQ(Dm.GetIntValue("SELECT COUNT(*) FROM LotteryIssue", -1), 0);
  // ClearTable does not accept just any table name. It answers false for the engine's own table.
  EXPECT_FALSE(Dm.ClearTable("sqlite_master"));
}

TEST_F(LotteryDM, NeedIssueUpdate) {
  const double now = qordb::EncodeDate(2009, 6, 1) + 0.5;  // noon
  struct Case {
    std::vector<std::string> dates;
    bool need;
  };
  // No update is needed once three issues lie ahead and the latest is at least 7 days away. Seen
  // from noon on June 1, June 9 is 7.5 days ahead and June 7 just 5.5. An issue dated today still
  // counts although its midnight has passed, as the third case shows.
  const std::vector<Case> cases = {
      {{}, true},
      {{"2009-06-01", "2009-06-20"}, true},  // only 2 future issues, however far
      {{"2009-06-01", "2009-06-02", "2009-06-09"}, false},
      {{"2009-06-01", "2009-06-02", "2009-06-07"}, true},  // the latest closes less than 7 days ahead
      {{"2009-05-01", "2009-06-02", "2009-06-20"}, true},  // one of them is past
  };
  for (const Case& c : cases) {
    // Each case starts from an empty table, since the issue numbers begin again at 2009101.
    ASSERT_TRUE(Dm.ClearTable("LotteryIssue"));
    int n = 0;
    for (const auto& d : c.dates) AddIssue("2009" + std::to_string(100 + ++n), "", d);
    EXPECT_EQ(Dm.NeedIssueUpdate(1, now), c.need) << c.dates.size() << " issues";
  }
}

TEST_F(LotteryDM, ClosingTimes) {
  AddIssue("2009100", "1234567", "2009-05-30");
  AddIssue("2009101", "", "2009-06-02");
  AddIssue("2009102", "", "2009-06-04");
  EXPECT_EQ(Dm.GetCurIssue(1, qordb::EncodeDate(2009, 6, 1)), "2009101");
  // The comparison goes by day: the issue is stored with midnight of June 2, which is earlier than
  // the time asked for, and is still the current one.
  EXPECT_EQ(Dm.GetCurIssue(1, qordb::EncodeDate(2009, 6, 2) + 0.9), "2009101");  // same day counts
  EXPECT_EQ(Dm.GetCurIssue(1, qordb::EncodeDate(2009, 7, 1)), "");
  EXPECT_EQ(Dm.CountIssuesFrom(1, qordb::EncodeDate(2009, 6, 1)), 2);
  EXPECT_DOUBLE_EQ(Dm.GetMaxEndTime(1), qordb::EncodeDate(2009, 6, 4));
  EXPECT_DOUBLE_EQ(Dm.GetIssueEndTime(1, "2009100"), qordb::EncodeDate(2009, 5, 30));
  // An unknown issue gives 0, the value that stands for no date.
  EXPECT_EQ(Dm.GetIssueEndTime(1, "2000001"), 0);
  // GetLastResult looks at the issue that closes last, drawn or not. It does not go back to the
  // result of 2009100.
  EXPECT_EQ(Dm.GetLastResult(1), "");  // the latest closing issue is undrawn
}

TEST_F(LotteryDM, LoadIssuesFillsFromEitherEnd) {
  AddIssue("2009001", "1234567", "2009-01-01", 1, 100);
  AddIssue("2009002", "7654321", "2009-01-03", 1, 200);
  const std::string sql = "SELECT * FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue";
  const TArrIssue up = Dm.LoadIssues(sql, {1}, false);
  // The flag does not touch the query, which sorts upwards in both calls. It fills the array from
  // the other end, so the last row read comes first.
  const TArrIssue down = Dm.LoadIssues(sql, {1}, true);
  ASSERT_EQ(up.size(), 2u);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(up[0].Issue, "2009001");
  EXPECT_EQ(up[0].Sale, 100);
  EXPECT_DOUBLE_EQ(up[1].EndTime, qordb::EncodeDate(2009, 1, 3));
  EXPECT_EQ(down[0].Issue, "2009002");
  EXPECT_EQ(down[1].Result, "1234567");
  // A failing query gives an empty array, which the caller cannot tell from a lottery without
  // draws.
  EXPECT_TRUE(Dm.LoadIssues("SELECT nothing", {}, false).empty());
}

TEST(LotteryDMDates, IsoRoundTripAndChecks) {
  // Times are kept as days with a fraction: 20:30:05 is 73805 seconds, or about 0.854 of a day.
  const double t = qordb::EncodeDate(2009, 2, 28) + (20 * 3600 + 30 * 60 + 5) / 86400.0;
  EXPECT_EQ(qordb::DateTimeToIso(t), "2009-02-28 20:30:05");
  double back = 0;
  ASSERT_TRUE(qordb::IsoToDateTime("2009-02-28 20:30:05", back));
  // The fraction is not exact in binary, so the way back is compared with a tolerance of 1e-9
  // days, less than a tenth of a millisecond.
  EXPECT_NEAR(back, t, 1e-9);
  EXPECT_EQ(qordb::DateToText(t), "2009-02-28");
  // Day 0 is 1899-12-30. It doubles as the value for no date, which is why DateTimeToIso(0) gives
  // an empty text.
  EXPECT_EQ(qordb::EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(qordb::EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(qordb::DateTimeToIso(0), "");
  // One-digit months, slashes and a time without seconds are accepted. "0" is the unknown date and
  // passes too, while an empty text does not.
  for (const char* ok : {"2009-1-5", "2009/01/05", "2008-02-29", "2009-01-05 20:30", "0"})
    EXPECT_TRUE(qordb::IsoToDateTime(ok, back)) << ok;
  // The day is checked against its month and year: February 29 passes for 2008 but not for 2009.
  // Trailing characters and hour 25 are errors and are not carried over or cut off.
  for (const char* bad : {"", "2009-02-29", "2009-13-01", "2009-01-05x", "abc", "2009-01", "2009-01-05 25:00"})
    EXPECT_FALSE(qordb::IsoToDateTime(bad, back)) << bad;
}

TEST(LotteryDMNumbers, Int32Text) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // The whole text has to be one integer within range. 2147483648, one more than the largest, is
  // refused and not clamped, and "12.5" is not cut to 12.
  for (const Case& c : std::vector<Case>{{"0", true, 0},
                                         {" 12 ", true, 12},
                                         {"+7", true, 7},
                                         {"-3", true, -3},
                                         {"2147483647", true, INT32_MAX},
                                         {"2147483648", false, 0},
                                         {"12.5", false, 0},
                                         {"+-1", false, 0},
                                         {"", false, 0},
                                         {"1e3", false, 0}}) {
    int32_t v = 0;
    EXPECT_EQ(qordb::ToInt32(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(LotteryDMResults, ResultMustFitTheLottery) {
  TLotteryInfo info;
  info.BaseCodeCount = 5;
  info.BaseCodeMin = 1;
  info.BaseCodeMax = 6;
  info.SpecCodeCount = 1;
  info.SpecCodeMin = 0;
  info.SpecCodeMax = 3;
  struct Case {
    const char* result;
    bool ok;
  };
  // Five digits from 1 to 6 are followed by one from 0 to 3. So 0 is right at the end of "666660"
  // but wrong at the start of "023453", and the last 4 of "123454" is too high although it would
  // do in the first five places. The empty result is valid because it stands for an undrawn issue.
  for (const Case& c : std::vector<Case>{{"", true},
                                         {"123453", true},
                                         {"666660", true},
                                         {"12345", false},
                                         {"1234534", false},
                                         {"023453", false},
                                         {"723453", false},
                                         {"123454", false},
                                         {"12 453", false}})
    EXPECT_EQ(TdmLottery::IsValidResult(info, c.result), c.ok) << c.result;
}

TEST(LotteryDMResults, PlusBeforeTheSpecialPositionsIsDropped) {
  TLotteryInfo fourPlusOne;
  fourPlusOne.BaseCodeCount = 4;
  fourPlusOne.SpecCodeCount = 1;
  TLotteryInfo seven;  // no special positions
  seven.BaseCodeCount = 7;
  for (TLotteryInfo* info : {&fourPlusOne, &seven}) {
    info->BaseCodeMax = 9;
    info->SpecCodeMax = 9;
  }
  struct Case {
    // The case refers to the shapes above and does not copy them, so they have to outlive the loop
    // that reads it.
    const TLotteryInfo& info;
    const char* typed;
    const char* stored;
    bool valid;
  };
  // The "+" is dropped when exactly the basic digits stand before it and the special ones after
  // it. Any other text comes back unchanged, so the "+" is still there for the check to refuse.
  // For the seven-digit lottery, dropping it would turn "123456+7" into a valid result by mistake.
  for (const Case& c : std::vector<Case>{{fourPlusOne, "1234+5", "12345", true},
                                         {fourPlusOne, "12345", "12345", true},
                                         {fourPlusOne, "", "", true},
                                         {fourPlusOne, "123+45", "123+45", false},  // "+" not before the special part
                                         {fourPlusOne, "1234+", "1234+", false},
                                         {fourPlusOne, "1234++5", "1234++5", false},
                                         {fourPlusOne, "+12345", "+12345", false},
                                         {seven, "123456+7", "123456+7", false}}) {
    // The order matters: the result is converted first and then checked. "1234+5" as typed has six
    // characters for five positions and would not pass.
    const std::string stored = TdmLottery::StoredResult(c.info, c.typed);
    EXPECT_EQ(stored, c.stored) << c.typed;
    EXPECT_EQ(TdmLottery::IsValidResult(c.info, stored), c.valid) << c.typed;
  }
}

}  // namespace
