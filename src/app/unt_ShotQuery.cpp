/*
 * Finds the bets of the current result file that win a prize and keeps them in the table
 * tmp_ShotQueryResult. The grades come from LoadGrades, are narrowed by SelectGrades and go into
 * RunQuery, where TShotMatcher::Prepare must run before Match judges a bet. The index Match
 * returns points into that same grade list. Summary, RowCount, FetchRows and SaveRows read the
 * table afterwards, so they show whatever the last committed run left there.
 */
#include "unt_ShotQuery.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "LotteryDM.h"
#include "unt_ChipResult.h"
#include "unt_QorFunc.h"
#include "unt_QorResult.h"

namespace shotq {

namespace {
// Match compares what GetConditionValue returns for this number with FMinSum..FMaxSum, so it has
// to name the same quantity that Prepare adds up digit by digit.
constexpr int32_t DigitSumCode = 21;
constexpr const char* CancelledNote = "\r\n（中奖查询已被用户取消，以上为前 ";
// ReadRow reads these columns by position; a change of order here needs the same change there.
constexpr const char* RowColumns = "SELECT ChipID, ChipStr, WinName, WinGrade, WinBonus FROM tmp_ShotQueryResult";

TShotRow ReadRow(SQLite::Statement& st) {
  TShotRow r;
  r.ChipID = st.getColumn(0).getInt64();
  r.ChipStr = st.getColumn(1).getString();
  r.WinName = st.getColumn(2).getString();
  r.WinGrade = st.getColumn(3).getInt64();
  r.WinBonus = st.getColumn(4).getInt64();
  return r;
}
}  // namespace

bool LoadGrades(TdmLottery& dm, int32_t lotteryID, TArrWinMod& grades) {
  grades.clear();
  const int32_t resultID = dm.GetResultID(lotteryID);
  if (resultID < 1) return false;
  // The order matters beyond display: Match returns the first grade that fits, so the lowest
  // GradeID wins when a bet fits several.
  const TDbRows rows = dm.OpenQuery(
      "SELECT GradeName, GradeID, ShotType, GradeMemo, GradeBouns FROM BonusGrade WHERE ResultID = ?1 "
      "ORDER BY GradeID",
      {resultID});
  for (const auto& r : rows.Rows) {
    TWinMod g;
    // Trimmed because SelectGrades and Prepare compare these texts for exact equality; a padded
    // "SUM " would fall through to the text rule.
    g.GradeName = std::string(TrimView(r[0].AsString()));
    g.GradeID = static_cast<int32_t>(r[1].AsInt());
    g.ShotType = std::string(TrimView(r[2].AsString()));
    g.GradeMemo = std::string(TrimView(r[3].AsString()));
    g.GradeBouns = static_cast<int32_t>(r[4].AsInt());
    grades.push_back(std::move(g));
  }
  // A prize table without grades cannot answer a query either.
  return !grades.empty();
}

// Sets the flag of every grade anew, so nothing of an earlier choice remains. A name that no grade
// has deselects them all, and Match then answers -1.
void SelectGrades(TArrWinMod& grades, const std::string& choice) {
  for (TWinMod& g : grades) g.Selected = choice == AllGrades || g.GradeName == choice;
}

// Turns the winning number into a sum range and two patterns. With "38*" and base codes 0 to 9 the
// sums run from 3+8+0 = 11 to 3+8+9 = 20, the large pattern is "01*" and the odd pattern "10*".
// Other characters add nothing to the sums and stay '*' in the patterns.
void TShotMatcher::Prepare(std::string_view win, const TLotteryInfo& info, const TArrWinMod& grades) {
  FWin.assign(win);
  FSpec = info.SpecCodeCount;
  FSeq = info.WantSeqShot;
  FMinSum = FMaxSum = 0;
  FLarge.assign(win.size(), '*');
  FOdd.assign(win.size(), '*');
  for (std::size_t j = 0; j < win.size(); ++j) {
    const char c = win[j];
    if (IsBetDigit(c)) {
      const int d = c - '0';
      FMinSum += d;
      FMaxSum += d;
      FLarge[j] = d >= 5 ? '1' : '0';
      FOdd[j] = d % 2 ? '1' : '0';
    } else if (c == '*') {
      FMinSum += info.BaseCodeMin;
      FMaxSum += info.BaseCodeMax;
    }
  }
  FGrades.clear();
  for (std::size_t k = 0; k < grades.size(); ++k) {
    const TWinMod& g = grades[k];
    if (!g.Selected) continue;
    const TRule rule = g.ShotType == "SUM"     ? TRule::Sum
                       : g.ShotType == "LARGE" ? TRule::Large
                       : g.ShotType == "ODD"   ? TRule::Odd
                                               : TRule::Text;
    // Index is the position in the caller's full list, not in FGrades, because deselected grades
    // are skipped here.
    FGrades.push_back({static_cast<int>(k), rule, g.ShotType});
  }
  FText.reserve(16);
}

int TShotMatcher::Match(std::string_view bet) {
  bool textMade = false;
  // FGrades keeps the order of the caller's list, and the first hit ends the search, so a bet is
  // booked under one grade.
  for (const TGrade& g : FGrades) {
    switch (g.Rule) {
      case TRule::Sum: {
        const int32_t sum = TQorFunc::GetConditionValue(DigitSumCode, bet);
        if (sum >= FMinSum && sum <= FMaxSum) return g.Index;
        break;
      }
      case TRule::Large:
        if (TQorFunc::MatchFeaturePattern(bet, FLarge, fkBigSmall)) return g.Index;
        break;
      case TRule::Odd:
        if (TQorFunc::MatchFeaturePattern(bet, FOdd, fkOddEven)) return g.Index;
        break;
      case TRule::Text:
        // The match text is made once per bet, and only when a grade asks for it.
        if (!textMade) {
          if (FSeq)
            TQorResult::GetMaxRunMatch(FWin, bet, FText, FSpec);
          else
            TQorResult::GetMatchCount(FWin, bet, FText, FSpec);
          textMade = true;
        }
        // ShotType may hold several match texts; the grade is won when the text of this bet occurs
        // anywhere in it.
        if (g.ShotType.find(FText) != std::string::npos) return g.Index;
        break;
    }
  }
  return -1;
}

TShotRun RunQuery(TQorContext& ctx, TdmAdoBase& dm, TChipResult& result, const std::string& win,
                  const TArrWinMod& grades) {
  TShotRun run;
  const std::string& cur = ctx.WorkFiles.CurTZ;
  IProgress& progress = *ctx.Progress;
  SQLite::Database* db = dm.conShare();
  if (!db) {
    ctx.Prompt->ShowWarning("数据库没有打开");
    return run;
  }
  try {
    // Emptying the table and every insert form one transaction: an error leaves the last rows.
    SQLite::Transaction tx(*db);
    db->exec("DELETE FROM tmp_ShotQueryResult");
    // Done before TChipReader opens the same file, so the reader sees the file as this call leaves
    // it.
    result.UncombineFile(cur);
    std::unique_ptr<TChipReader> reader;
    try {
      reader = std::make_unique<TChipReader>(cur);
    } catch (const EChipFileError& e) {
      // Commits the emptied table: without this the transaction would roll back on return and the
      // rows of the previous query would reappear.
      tx.commit();
      ctx.Prompt->ShowWarning(e.what());
      return run;
    }
    TShotMatcher matcher;
    matcher.Prepare(win, ctx.CurLotteryInfo, grades);
    // Prepared once and reused for every winner. Being declared after tx, it is destroyed before
    // tx rolls back on an exception.
    SQLite::Statement insert(*db,
                             "INSERT INTO tmp_ShotQueryResult (ChipID, ChipStr, WinName, WinGrade, WinBonus) "
                             "VALUES (?1, ?2, ?3, ?4, ?5)");
    const int64_t count = reader->Count();
    progress.SetInfo(ProgressText);
    progress.SetMax(static_cast<int>(std::min<int64_t>(count, INT32_MAX)));
    progress.SetProgress(0, false);
    std::string_view bet;
    for (int64_t k = 1; k <= count; ++k) {
      // The look at the window comes before the bet is read: a cancel noticed at k = 200 leaves
      // Checked at 199, the number of bets really judged.
      if (k % ProgressStep == 0) {
        progress.SetProgress(static_cast<int>(std::min<int64_t>(k, INT32_MAX)), false);
        if (progress.Cancelled()) {
          run.Cancelled = true;
          break;
        }
      }
      if (!reader->Next(bet)) break;
      run.Checked = k;
      const int g = matcher.Match(bet);
      if (g < 0) continue;
      const TWinMod& grade = grades[static_cast<std::size_t>(g)];
      // ChipID is the 1-based position of the bet in the result file, so the numbers have gaps
      // where bets won nothing.
      insert.bind(1, static_cast<int64_t>(k));
      insert.bind(2, std::string(bet));
      // Bound without a copy: the name lives in grades, which outlives the statement. The bet is
      // bound from a temporary string and therefore needs the copying bind.
      insert.bindNoCopy(3, grade.GradeName);
      insert.bind(4, grade.GradeID);
      insert.bind(5, grade.GradeBouns);
      insert.exec();
      // SQLite refuses new bindings on a statement that has been stepped and not reset.
      insert.reset();
      ++run.Rows;
    }
    tx.commit();
  } catch (const std::exception& e) {
    // By now the unwinding has rolled the transaction back. The empty TShotRun returned below
    // drops the counts of rows that no longer exist.
    progress.Close();
    ctx.Prompt->ShowWarning(e.what());
    return TShotRun{};
  }
  progress.Close();
  run.Ran = true;
  run.Message = Summary(dm);
  if (run.Cancelled) run.Message += CancelledNote + std::to_string(run.Checked) + " 注的查询结果）";
  return run;
}

// AVG gives each name a single grade number to sort by, so the groups appear in grade order rather
// than by name.
std::string Summary(TdmAdoBase& dm) {
  const TDbRows rows = dm.OpenQuery(
      "SELECT WinName, COUNT(*), SUM(WinBonus) FROM tmp_ShotQueryResult GROUP BY WinName ORDER BY AVG(WinGrade)");
  if (rows.Rows.empty()) return NothingFound;
  std::string text = "本次查询结果如下：\r\n\r\n";
  for (const auto& r : rows.Rows)
    text +=
        r[0].AsString() + "  " + std::to_string(r[1].AsInt()) + " 个，共 " + std::to_string(r[2].AsInt()) + " 元\r\n";
  return text;
}

const std::vector<std::string>& Columns() {
  static const std::vector<std::string> columns = {"ChipID", "ChipStr", "WinName", "WinGrade", "WinBonus"};
  return columns;
}

// Kept parallel to Columns(): the same index must mean the same column in both lists.
const std::vector<std::string>& ColumnTitles() {
  static const std::vector<std::string> titles = {"序号", "投注号码", "奖项", "奖级", "奖金"};
  return titles;
}

int64_t RowCount(TdmAdoBase& dm) {
  return dm.GetIntValue("SELECT COUNT(*) FROM tmp_ShotQueryResult", 0);
}

std::vector<TShotRow> FetchRows(TdmAdoBase& dm, int sortColumn, bool ascending, int64_t limit, int64_t offset) {
  // The column name comes from the fixed list, never from outside text.
  const auto& cols = Columns();
  // An index out of range is pulled to the nearest column: -1 sorts by ChipID, 9 by WinBonus.
  const std::string& col = cols[static_cast<std::size_t>(std::clamp(sortColumn, 0, static_cast<int>(cols.size()) - 1))];
  // ChipID breaks ties. Without it rows of equal WinGrade have no fixed order, and a row could
  // show up on two pages or on none.
  const std::string sql =
      std::string(RowColumns) + " ORDER BY " + col + (ascending ? " ASC" : " DESC") + ", ChipID LIMIT ?1 OFFSET ?2";
  std::vector<TShotRow> rows;
  dm.ForEachRow(sql, {limit, offset}, [&rows](SQLite::Statement& st) { rows.push_back(ReadRow(st)); });
  return rows;
}

std::string SaveLine(const TShotRow& row) {
  const char sep = 7;
  return std::to_string(row.ChipID) + sep + row.ChipStr + sep + row.WinName + sep + std::to_string(row.WinBonus);
}

bool SaveRows(TdmAdoBase& dm, const std::string& file) {
  try {
    TAtomicFileWriter out(file);
    // Rows are written as they are read, without collecting them first. An exception on the way
    // skips Commit and turns into false.
    dm.ForEachRow(std::string(RowColumns) + " ORDER BY ChipID", {}, [&out](SQLite::Statement& st) {
      out.Write(OuterText(SaveLine(ReadRow(st))));
      out.Write("\r\n");
    });
    out.Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace shotq
