// The prize query: the prize grades of the current lottery (BonusGrade), the matcher that tells
// the first grade a bet wins against a winning number, the run over the current result file
// into tmp_ShotQueryResult, its summary per grade, the grid's pages and the saved text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryVar.h"

class TChipResult;
class TdmAdoBase;
class TdmLottery;

namespace shotq {

inline constexpr const char* NoGradesWarning = "对不起，兑奖模板错误或丢失，无法执行中奖查询！";
inline constexpr const char* NoResultText = "对不起，请先进行投注操作！";
inline constexpr const char* ProgressText = "正在进行中奖查询，请稍等 ...";
inline constexpr const char* NothingFound = "本次查询没有找到符合您的查询条件的投注！";
inline constexpr const char* EmptyRows = "对不起，查询结果为空！";
inline constexpr const char* SaveFailed = "保存文件失败！";
inline constexpr const char* AllGrades = "所有奖项";
// Bets between two looks at the progress window.
inline constexpr int ProgressStep = 200;

// One prize grade.
struct TWinMod {
  std::string GradeName;
  int32_t GradeID = 0;
  std::string ShotType;
  std::string GradeMemo;
  int32_t GradeBouns = 0;
  bool Selected = true;
};
using TArrWinMod = std::vector<TWinMod>;

// The grades of the lottery's prize table in ascending GradeID; false when the lottery has no
// prize table (ResultID below 1).
bool LoadGrades(TdmLottery& dm, int32_t lotteryID, TArrWinMod& grades);
// Every grade selected for "所有奖项", else only the grade of that name.
void SelectGrades(TArrWinMod& grades, const std::string& choice);

// Judges bets against one winning number: everything is parsed in Prepare, Match allocates
// nothing (its match text lives in one reused string).
class TShotMatcher {
 public:
  void Prepare(std::string_view win, const TLotteryInfo& info, const TArrWinMod& grades);
  // The index of the first selected grade the bet wins, -1 for none.
  int Match(std::string_view bet);

  int MinSum() const { return FMinSum; }
  int MaxSum() const { return FMaxSum; }
  const std::string& LargePattern() const { return FLarge; }
  const std::string& OddPattern() const { return FOdd; }

 private:
  enum class TRule : uint8_t { Sum, Large, Odd, Text };
  struct TGrade {
    int Index;
    TRule Rule;
    std::string ShotType;
  };
  std::string FWin, FLarge, FOdd, FText;
  std::vector<TGrade> FGrades;
  int FMinSum = 0, FMaxSum = 0;
  int FSpec = 0;
  bool FSeq = false;
};

// What a run did.
struct TShotRun {
  bool Ran = false;        // false: refused or failed (its message already shown)
  bool Cancelled = false;  // stopped by the user after Checked bets
  int64_t Checked = 0;
  int64_t Rows = 0;
  std::string Message;  // the summary
};

// RunQuery over the current result file: the table emptied and every row inserted in one
// transaction (a database error rolls it back and is shown); progress every 200 bets with
// cancel, a cancelled run keeps and summarises its rows.
TShotRun RunQuery(TQorContext& ctx, TdmAdoBase& dm, TChipResult& result, const std::string& win,
                  const TArrWinMod& grades);
// "本次查询结果如下：..." from one GROUP BY, or NothingFound.
std::string Summary(TdmAdoBase& dm);

// The grid's rows: their number, a page of them sorted by a column (0..4 of Columns()).
const std::vector<std::string>& Columns();
// The grid's titles of those columns, in the window's words.
const std::vector<std::string>& ColumnTitles();
int64_t RowCount(TdmAdoBase& dm);
struct TShotRow {
  int64_t ChipID = 0;
  std::string ChipStr, WinName;
  int64_t WinGrade = 0, WinBonus = 0;
};
std::vector<TShotRow> FetchRows(TdmAdoBase& dm, int sortColumn, bool ascending, int64_t limit, int64_t offset);

// One saved line: ChipID, ChipStr, WinName and WinBonus separated by the character 7.
std::string SaveLine(const TShotRow& row);
// Streams every row (by ChipID) to the file as GBK lines ending CR LF; false on a failure.
bool SaveRows(TdmAdoBase& dm, const std::string& file);

}  // namespace shotq
