// The lottery-type editor's logic: identifiers of new rows, the prize-grade texts, the position-count
// rules, and storing, changing and deleting a user-defined type (each change in one transaction).
// The windows TfrmLotterySelect and TfrmEditLot show it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TdmLottery;
class TExtIniFile;

namespace lotedit {
// Types below this identifier are the built-in ones; only the others may be edited or deleted.
constexpr int32_t FirstUserLotteryID = 100000;
constexpr int32_t MinNewLotteryID = 100001;
constexpr int32_t MinNewRuleID = 1001;
constexpr int32_t MinNewResultID = 1001;
// The shipped region "自定义玩法" that holds every new type.
constexpr int32_t UserAreaID = 36;
// Base and special positions together.
constexpr int32_t MaxPositions = 7;

// Maximum in use + 1, at least the floor of its kind.
int32_t NextLotteryID(int32_t maxInUse);
int32_t NextRuleID(int32_t maxInUse);
int32_t NextResultID(int32_t maxInUse);
bool IsBuiltInLottery(int32_t lotteryID);
}  // namespace lotedit

// One prize grade as the group "编辑资金等级" holds it.
struct TGradeRule {
  int32_t GradeID = 1;
  std::string GradeName = "一等奖";
  int32_t Shot1 = 1;  // base positions to hit
  bool ShotTM1 = false;
  bool ORShot = false;  // an alternative rule
  int32_t Shot2 = 1;
  bool ShotTM2 = false;
  int64_t Bonus = 0;  // 0: a floating prize
};

// The matching rule of the prize query: "7", "5+1", "6+0|5+1". Special parts only with special numbers.
std::string BuildShotType(const TGradeRule& g, bool haveTM);
// "选中5个基本号码及特别号码或选中6个基本号码".
std::string BuildGradeMemo(const TGradeRule& g, bool haveTM);
// "固定奖金300元", or "浮动奖金" for 0.
std::string BuildGradeBounsMemo(int64_t bonus);

// A row of BonusGrade.
struct TBonusGrade {
  int64_t ID = 0;
  int32_t ResultID = -1;
  int32_t GradeID = 0;
  std::string GradeName;
  std::string GradeMemo;
  std::string ShotType;
  std::string GradeBounsMemo;
  int64_t GradeBouns = 0;
};
TBonusGrade MakeBonusGrade(const TGradeRule& g, bool haveTM);
// The grades of a prize table in GradeID order; empty for a table below 1 or on an error.
std::vector<TBonusGrade> LoadBonusGrades(TdmLottery& dm, int32_t resultID);

// The base and special counts with the rules that keep them within MaxPositions.
struct TPosCounts {
  int32_t Base = 7;
  bool HaveTM = false;
  int32_t Spec = 0;

  // Base + special above 7 lowers the base count.
  void SetSpec(int32_t spec);
  // 7 base positions leave no room for special ones; otherwise the special count gives way.
  void SetBase(int32_t base);
  // Turning special numbers on re-applies the special-count rule.
  void SetHaveTM(bool haveTM);
};

// A type as the editor shows it.
struct TLotteryTypeEdit {
  std::string Name;
  bool Fc = true;  // 福彩, else 体彩
  int32_t BaseCount = 7;
  int32_t BaseMin = 0;
  int32_t BaseMax = 9;
  bool HaveTM = false;
  int32_t SpecMin = 0;
  int32_t SpecMax = 9;
  int32_t SpecCount = 0;
};
// Why the type cannot be saved; empty when it can.
std::string ValidateLotteryType(const TLotteryTypeEdit& t);

// The editor's state: the type being edited (-1: new) and its prize table (-1: none yet).
// Grades of a new type stay here until the type is saved; those of a stored type are stored at once.
// Every operation reports its outcome through the prompt of the program's context.
class TLotteryEditor {
 public:
  explicit TLotteryEditor(TdmLottery& dm) : FDm(dm) {}

  // Loads a type (-1: a new one) and answers what the editor shows of it.
  TLotteryTypeEdit Load(int32_t lotteryID);
  int32_t LotteryID() const { return FLotteryID; }
  int32_t ResultID() const { return FResultID; }
  bool IsNew() const { return FLotteryID < 0; }

  // The grades of the grid, in GradeID order.
  std::vector<TBonusGrade> Grades();
  bool InsertGrade(const TBonusGrade& g);
  // Writes the values to the grade with that ID.
  bool UpdateGrade(int64_t id, const TBonusGrade& g);
  bool DeleteGrade(int64_t id);

  // A new TradLotteryRule row; its RuleID, -1 on failure. Runs inside the caller's transaction.
  int32_t InsertRule(const TLotteryTypeEdit& t);
  bool InsertLotteryType(const TLotteryTypeEdit& t);
  bool UpdateLotteryType(const TLotteryTypeEdit& t);
  // Refuses an invalid type with its reason, then inserts or updates it.
  bool Save(const TLotteryTypeEdit& t);

 private:
  bool UpdateRule(int32_t ruleID, const TLotteryTypeEdit& t);
  void Fail(const std::string& text);

  TdmLottery& FDm;
  int32_t FLotteryID = -1;
  int32_t FResultID = -1;
  std::vector<TBonusGrade> FPending;  // grades of a new type, with IDs -1, -2, ...
  int64_t FNextPendingID = -1;
};

// A region and one of its types, as the selector's tree lists them (ordered by AreaID).
struct TLotteryTreeRow {
  int32_t AreaID = 0;
  std::string AreaName;
  int32_t LotteryID = 0;
  std::string LotteryName;
};
std::vector<TLotteryTreeRow> LoadLotteryTree(TdmLottery& dm);

// The selector's checks; each shows its refusal and answers false.
bool CheckCanEditLottery(int32_t lotteryID);
// Built-in types, the type current in the main window and the one stored as CurLotteryID are refused;
// otherwise the user confirms.
bool CheckCanDeleteLottery(int32_t lotteryID, int32_t currentID, const TExtIniFile& ini);
// Deletes the type with its draws, omissions, region rows and the rule and prize table no other type
// uses, in one transaction: all or nothing.
bool DeleteLotteryType(TdmLottery& dm, int32_t lotteryID);
