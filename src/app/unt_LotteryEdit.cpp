/*
 * Stores, changes and deletes lottery types with their number rules and prize grades, and builds
 * the texts that describe a grade. Load picks the type the later calls work on. A negative
 * identifier means a new type, whose grades wait in memory until Save writes them along with it,
 * while grades of a stored type go to the database at once. Changes that span several tables share
 * one transaction, and the editor takes over new identifiers only after the commit, so a failed
 * save leaves it pointing at what the database still holds. The selector functions at the end list
 * the types, vet an edit or a deletion and carry the deletion out.
 */
#include "unt_LotteryEdit.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "LotteryDM.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

namespace lotedit {

// The floor lifts new types above the built-in range: a maximum of 36 gives 100001, a maximum of
// 100005 gives 100006.
int32_t NextLotteryID(int32_t maxInUse) {
  return std::max(maxInUse + 1, MinNewLotteryID);
}
int32_t NextRuleID(int32_t maxInUse) {
  return std::max(maxInUse + 1, MinNewRuleID);
}
// InsertGrade takes a table number of 1000 or less as possibly shared, so the floor of 1001 is
// what marks a table as the type's own.
int32_t NextResultID(int32_t maxInUse) {
  return std::max(maxInUse + 1, MinNewResultID);
}
// 99999 is built in and 100000 is not. A negative identifier, as a new type has, also counts as
// built in.
bool IsBuiltInLottery(int32_t lotteryID) {
  return lotteryID < FirstUserLotteryID;
}

}  // namespace lotedit

namespace {

int32_t Int32Of(const TDbValue& v, int32_t def = 0) {
  return static_cast<int32_t>(v.AsInt(def));
}

// The sign belongs to the text, so the part is appended straight to a base count: 5 becomes "5+1"
// or "5+0".
const char* SpecPart(bool hit) {
  return hit ? "+1" : "+0";
}

// Runs a group of statements as one transaction on the module's connection: a failed step (false or an
// exception) rolls every step back and keeps the error text.
class TEditTransaction {
 public:
  // The transaction begins when FTx is constructed, so the connection must be checked first. If
  // the object leaves its scope without Commit, the destructor of SQLite::Transaction rolls back.
  explicit TEditTransaction(TdmLottery& dm) : FDm(dm) {
    if (!dm.conShare()) throw std::runtime_error("数据库未连接");
    FTx = std::make_unique<SQLite::Transaction>(*dm.conShare());
  }
  // Fails the whole group when a step failed.
  void Check(bool ok, const std::string& what) {
    // The exception leaves the caller's try block and so destroys the transaction. The module's
    // error text, when there is one, follows on a second line.
    if (!ok) throw std::runtime_error(what + (FDm.LastError().empty() ? "" : "\n" + FDm.LastError()));
  }
  void Exec(const std::string& sql, const TDbParams& params, const std::string& what) {
    Check(FDm.ExecSQL(sql, params), what);
  }
  void Commit() { FTx->commit(); }

 private:
  TdmLottery& FDm;
  std::unique_ptr<SQLite::Transaction> FTx;
};

// Shared by InsertGrade and InsertLotteryType. The seven placeholders must stay in the order of
// GradeParams.
const char* const kInsertGradeSql =
    "INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";

// The table number is a separate argument because a pending grade still carries -1 in its own
// ResultID.
TDbParams GradeParams(int32_t resultID, const TBonusGrade& g) {
  return {resultID, g.GradeID, g.GradeName, g.GradeMemo, g.ShotType, g.GradeBounsMemo, g.GradeBouns};
}

// The rule row's values in the column order of TradLotteryRule after RuleID.
TDbParams RuleParams(const TLotteryTypeEdit& t) {
  // Without special numbers the special group is off, so the bet has no special position.
  const int32_t specCount = t.HaveTM ? t.SpecCount : 0;
  // WantSeqShot follows "是否包含特码", as the shipped rules store it: the prize query then matches base
  // positions by their longest consecutive run instead of by count, so the flag is part of a type's prizes.
  return {t.BaseCount, t.BaseMin, t.BaseMax, specCount, t.SpecMin, t.SpecMax, t.HaveTM ? 1 : 0};
}

// Whether another type than the given one points at the rule or prize table (shipped or downloaded
// types may share them).
bool UsedByOther(TdmLottery& dm, const char* column, int32_t value, int32_t lotteryID) {
  // A column name cannot be a bound parameter, so it is joined into the text. The callers pass
  // only the literals RuleID and ResultID.
  return dm.GetIntValue(std::string("SELECT COUNT(*) FROM LotteryInfo WHERE ") + column + " = ? AND LotteryID <> ?", 1,
                        {value, lotteryID}) > 0;
}

}  // namespace

// ---------------------------------------------------------------- grade texts

std::string BuildShotType(const TGradeRule& g, bool haveTM) {
  // With Shot1 6, ShotTM1 off, ORShot on, Shot2 5 and ShotTM2 on the result is "6+0|5+1". Without
  // special numbers the same grade gives just "6": the alternative is dropped too.
  std::string s = std::to_string(g.Shot1);
  if (!haveTM) return s;
  s += SpecPart(g.ShotTM1);
  if (g.ORShot) {
    s += '|';
    s += std::to_string(g.Shot2);
    s += SpecPart(g.ShotTM2);
  }
  return s;
}

// Takes the same branches as BuildShotType, so the text shown and the rule that matches describe
// the same hits. A special number that is not required goes unmentioned here, where the shot type
// writes "+0".
std::string BuildGradeMemo(const TGradeRule& g, bool haveTM) {
  std::string s = "选中" + std::to_string(g.Shot1) + "个基本号码";
  if (!haveTM) return s;
  if (g.ShotTM1) s += "及特别号码";
  if (g.ORShot) {
    s += "或选中";
    s += std::to_string(g.Shot2);
    s += "个基本号码";
    if (g.ShotTM2) s += "及特别号码";
  }
  return s;
}

std::string BuildGradeBounsMemo(int64_t bonus) {
  return bonus != 0 ? "固定奖金" + std::to_string(bonus) + "元" : "浮动奖金";
}

// ID and ResultID keep their defaults. They are settled when the grade is stored, by InsertGrade
// or InsertLotteryType.
TBonusGrade MakeBonusGrade(const TGradeRule& g, bool haveTM) {
  TBonusGrade b;
  b.GradeID = g.GradeID;
  b.GradeName = g.GradeName;
  b.GradeMemo = BuildGradeMemo(g, haveTM);
  b.ShotType = BuildShotType(g, haveTM);
  b.GradeBounsMemo = BuildGradeBounsMemo(g.Bonus);
  b.GradeBouns = g.Bonus;
  return b;
}

std::vector<TBonusGrade> LoadBonusGrades(TdmLottery& dm, int32_t resultID) {
  std::vector<TBonusGrade> grades;
  // Covers both marks of a type without prize table: -1 in the editor and 0 in LotteryInfo.
  if (resultID < 1) return grades;
  try {
    // The column numbers read below follow this SELECT list, so both must change together. ID as
    // second sort key gives grades with equal GradeID a fixed order.
    dm.ForEachRow(
        "SELECT ID, ResultID, GradeID, GradeName, GradeMemo, ShotType, GradeBounsMemo, GradeBouns FROM BonusGrade "
        "WHERE ResultID = ? ORDER BY GradeID, ID",
        {resultID}, [&](SQLite::Statement& st) {
          TBonusGrade g;
          g.ID = st.getColumn(0).getInt64();
          g.ResultID = st.getColumn(1).getInt();
          g.GradeID = st.getColumn(2).getInt();
          g.GradeName = st.getColumn(3).getString();
          g.GradeMemo = st.getColumn(4).getString();
          g.ShotType = st.getColumn(5).getString();
          g.GradeBounsMemo = st.getColumn(6).getString();
          g.GradeBouns = st.getColumn(7).getInt64();
          grades.push_back(std::move(g));
        });
  } catch (const std::exception&) {
    // Rows read before the error are dropped, so the caller gets the whole table or nothing.
    grades.clear();
  }
  return grades;
}

// ---------------------------------------------------------------- position rules

void TPosCounts::SetSpec(int32_t spec) {
  // The new special count wins: with Base 7, setting 2 lowers Base to 5.
  Spec = spec;
  if (Base + Spec > lotedit::MaxPositions) Base = lotedit::MaxPositions - Spec;
}

// The new base count wins: with Spec 2, setting 6 lowers Spec to 1. Setting 7 only turns HaveTM
// off and keeps Spec, so turning it on again through SetHaveTM brings Base down to 5.
void TPosCounts::SetBase(int32_t base) {
  Base = base;
  if (Base >= lotedit::MaxPositions)
    HaveTM = false;
  else if (Base + Spec > lotedit::MaxPositions)
    Spec = lotedit::MaxPositions - Base;
}

// Turning it off leaves both counts alone; RuleParams stores a special count of 0 in that case.
void TPosCounts::SetHaveTM(bool haveTM) {
  HaveTM = haveTM;
  if (HaveTM) SetSpec(Spec);
}

// Equal bounds pass. The special bounds count only while special numbers are on, so leftover
// values of a switched-off group do not block saving.
std::string ValidateLotteryType(const TLotteryTypeEdit& t) {
  if (t.BaseMin > t.BaseMax) return "对不起，基本号码的最小投注号码不能大于最大投注号码！";
  if (t.HaveTM && t.SpecMin > t.SpecMax) return "对不起，特别号码的最小号码不能大于最大号码！";
  return {};
}

// ---------------------------------------------------------------- editor

void TLotteryEditor::Fail(const std::string& text) {
  TShareFunc::ShowWarning(text);
}

// The state is reset before anything is read, so pending grades of the type edited before cannot
// end up in this one.
TLotteryTypeEdit TLotteryEditor::Load(int32_t lotteryID) {
  TLotteryTypeEdit t;
  FLotteryID = -1;
  FResultID = -1;
  FPending.clear();
  FNextPendingID = -1;
  if (lotteryID < 0) return t;
  // Set before the query: even when the row is missing the editor counts as holding a stored type,
  // and UpdateLotteryType then fails because its UPDATE changes no row.
  FLotteryID = lotteryID;
  FResultID = FDm.GetResultID(lotteryID);
  try {
    // The LEFT JOIN keeps a type whose rule row is missing. Its name and kind are still shown, and
    // the null RuleID leaves the number fields at their defaults.
    const TDbRows rows = FDm.OpenQuery(
        "SELECT i.LotteryName, i.TypeID, r.RuleID, r.BaseCodeCount, r.BaseCodeMin, r.BaseCodeMax, r.SpecCodeCount, "
        "r.SpecCodeMin, r.SpecCodeMax FROM LotteryInfo i LEFT JOIN TradLotteryRule r ON r.RuleID = i.RuleID "
        "WHERE i.LotteryID = ?",
        {lotteryID});
    if (rows.Rows.empty()) return t;
    const auto& r = rows.Rows.front();
    t.Name = r[0].AsString();
    t.Fc = r[1].AsInt(0) == 1;
    if (!r[2].IsNull()) {
      t.BaseCount = Int32Of(r[3]);
      t.BaseMin = Int32Of(r[4]);
      t.BaseMax = Int32Of(r[5]);
      t.SpecCount = Int32Of(r[6]);
      t.SpecMin = Int32Of(r[7]);
      t.SpecMax = Int32Of(r[8]);
      // Derived from the count, which works because RuleParams writes 0 whenever special numbers
      // are off.
      t.HaveTM = t.SpecCount > 0;
    }
  } catch (const std::exception&) {
  }
  return t;
}

std::vector<TBonusGrade> TLotteryEditor::Grades() {
  if (!IsNew()) return LoadBonusGrades(FDm, FResultID);
  // Sorts a copy, so FPending stays in the order of entry. The stable sort keeps grades with equal
  // GradeID in that order.
  std::vector<TBonusGrade> grades = FPending;
  std::stable_sort(grades.begin(), grades.end(),
                   [](const TBonusGrade& a, const TBonusGrade& b) { return a.GradeID < b.GradeID; });
  return grades;
}

bool TLotteryEditor::InsertGrade(const TBonusGrade& g) {
  if (IsNew()) {
    TBonusGrade kept = g;
    // The identifiers run -1, -2, -3 and are not reused after a deletion, so UpdateGrade and
    // DeleteGrade can address one pending grade without doubt.
    kept.ID = FNextPendingID--;
    kept.ResultID = -1;
    FPending.push_back(std::move(kept));
    TShareFunc::ShowInfo("保存成功!");
    return true;
  }
  try {
    TEditTransaction tx(FDm);
    // A working copy: FResultID follows only after the commit, so after a rollback the editor
    // still names the table the database knows.
    int32_t resultID = FResultID;
    // Also true for 0 and -1, a type without any table, which gets its first one here.
    if (resultID <= 1000) {
      // A table of 1000 or less is shipped and may be shared: the type gets a table of its own, and points
      // at it at once so the stored grade is not lost when the type itself is not saved again.
      resultID = lotedit::NextResultID(FDm.GetMaxResultID());
      tx.Exec("UPDATE LotteryInfo SET ResultID = ? WHERE LotteryID = ?", {resultID, FLotteryID}, "保存失败!");
    }
    tx.Exec(kInsertGradeSql, GradeParams(resultID, g), "保存失败!");
    tx.Commit();
    FResultID = resultID;
  } catch (const std::exception& e) {
    Fail(e.what());
    return false;
  }
  TShareFunc::ShowInfo("保存成功!");
  return true;
}

bool TLotteryEditor::UpdateGrade(int64_t id, const TBonusGrade& g) {
  if (IsNew()) {
    auto it = std::find_if(FPending.begin(), FPending.end(), [id](const TBonusGrade& p) { return p.ID == id; });
    if (it == FPending.end()) {
      Fail("保存失败!");
      return false;
    }
    *it = g;
    // The assignment above overwrote the identifiers with those of the input. Without restoring
    // the ID, the next change or deletion would not find this grade.
    it->ID = id;
    it->ResultID = -1;
    TShareFunc::ShowInfo("保存成功!");
    return true;
  }
  const bool ok = FDm.ExecSQL(
      "UPDATE BonusGrade SET GradeID = ?, GradeName = ?, GradeMemo = ?, ShotType = ?, GradeBounsMemo = ?, "
      "GradeBouns = ? WHERE ID = ?",
      {g.GradeID, g.GradeName, g.GradeMemo, g.ShotType, g.GradeBounsMemo, g.GradeBouns, id});
  // An UPDATE that matches no row is no SQL error, so the change count is what reveals a grade
  // that no longer exists.
  if (!ok || FDm.LastChanges() == 0) {
    Fail("保存失败!");
    return false;
  }
  TShareFunc::ShowInfo("保存成功!");
  return true;
}

bool TLotteryEditor::DeleteGrade(int64_t id) {
  bool ok;
  if (IsNew()) {
    const auto n = std::erase_if(FPending, [id](const TBonusGrade& p) { return p.ID == id; });
    ok = n > 0;
  } else {
    // As with an update, success needs a row that really went away.
    ok = FDm.ExecSQL("DELETE FROM BonusGrade WHERE ID = ?", {id}) && FDm.LastChanges() > 0;
  }
  if (ok)
    TShareFunc::ShowInfo("删除成功。");
  else
    Fail("删除失败。");
  return ok;
}

// Shows no message itself: the callers pass the result to Check, which turns -1 into an error and
// a rollback.
int32_t TLotteryEditor::InsertRule(const TLotteryTypeEdit& t) {
  const int32_t ruleID = lotedit::NextRuleID(FDm.GetMaxRuleID());
  TDbParams params = RuleParams(t);
  // RuleParams starts after RuleID, so the key goes in front here, while UpdateRule appends it for
  // its WHERE clause.
  params.insert(params.begin(), ruleID);
  const bool ok = FDm.ExecSQL(
      "INSERT INTO TradLotteryRule (RuleID, BaseCodeCount, BaseCodeMin, BaseCodeMax, SpecCodeCount, SpecCodeMin, "
      "SpecCodeMax, WantSeqShot) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      params);
  return ok ? ruleID : -1;
}

// Changes the row for every type that points at it, so UpdateLotteryType first makes sure that no
// other does.
bool TLotteryEditor::UpdateRule(int32_t ruleID, const TLotteryTypeEdit& t) {
  TDbParams params = RuleParams(t);
  params.push_back(ruleID);
  return FDm.ExecSQL(
      "UPDATE TradLotteryRule SET BaseCodeCount = ?, BaseCodeMin = ?, BaseCodeMax = ?, SpecCodeCount = ?, "
      "SpecCodeMin = ?, SpecCodeMax = ?, WantSeqShot = ? WHERE RuleID = ?",
      params);
}

bool TLotteryEditor::InsertLotteryType(const TLotteryTypeEdit& t) {
  int32_t lotteryID = -1;
  int32_t resultID = -1;
  try {
    TEditTransaction tx(FDm);
    const int32_t maxID = FDm.GetMaxLotteryID();
    const int32_t ruleID = InsertRule(t);
    tx.Check(ruleID >= 0, "插入玩法规则表出现错误!");
    lotteryID = lotedit::NextLotteryID(maxID);
    // A table number is taken only when there are grades to store. Otherwise resultID stays -1 and
    // the row gets 0.
    if (!FPending.empty()) resultID = lotedit::NextResultID(FDm.GetMaxResultID());
    tx.Exec("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) VALUES (?, ?, ?, ?, ?)",
            {lotteryID, t.Name, t.Fc ? 1 : 0, ruleID, std::max(resultID, 0)}, "保存失败!");
    // LoadLotteryTree joins through LotteryArea, so without this row the new type would not appear
    // in the tree.
    tx.Exec("INSERT INTO LotteryArea (LotteryID, AreaID) VALUES (?, ?)", {lotteryID, lotedit::UserAreaID}, "保存失败!");
    for (const TBonusGrade& g : FPending) tx.Exec(kInsertGradeSql, GradeParams(resultID, g), "保存失败!");
    tx.Commit();
  } catch (const std::exception& e) {
    Fail(e.what());
    return false;
  }
  // From here on the editor holds a stored type and the next Save updates it. After a failure this
  // is not reached, and the pending grades remain for another try.
  FLotteryID = lotteryID;
  FResultID = resultID;
  FPending.clear();
  TShareFunc::ShowInfo("保存成功!");
  return true;
}

bool TLotteryEditor::UpdateLotteryType(const TLotteryTypeEdit& t) {
  try {
    TEditTransaction tx(FDm);
    int32_t ruleID = FDm.GetRuleID(FLotteryID);
    // Besides a number of 0 or less, this catches one that names no existing row; both lead to a
    // new rule.
    const bool haveRule =
        ruleID > 0 && FDm.GetIntValue("SELECT COUNT(*) FROM TradLotteryRule WHERE RuleID = ?", 0, {ruleID}) > 0;
    if (!haveRule || UsedByOther(FDm, "RuleID", ruleID, FLotteryID)) {
      // A shared rule stays as the other types need it; this type gets its own.
      ruleID = InsertRule(t);
      tx.Check(ruleID >= 0, "更新玩法规则表出现错误!");
    } else {
      tx.Check(UpdateRule(ruleID, t), "更新玩法规则表出现错误!");
    }
    tx.Exec("UPDATE LotteryInfo SET LotteryName = ?, TypeID = ?, RuleID = ?, ResultID = ? WHERE LotteryID = ?",
            {t.Name, t.Fc ? 1 : 0, ruleID, std::max(FResultID, 0), FLotteryID}, "保存失败!");
    // No changed row means the type is gone. The rollback then also removes a rule inserted just
    // above.
    tx.Check(FDm.LastChanges() > 0, "保存失败!");
    tx.Commit();
  } catch (const std::exception& e) {
    Fail(e.what());
    return false;
  }
  TShareFunc::ShowInfo("保存成功!");
  return true;
}

bool TLotteryEditor::Save(const TLotteryTypeEdit& t) {
  const std::string refusal = ValidateLotteryType(t);
  if (!refusal.empty()) {
    Fail(refusal);
    return false;
  }
  return IsNew() ? InsertLotteryType(t) : UpdateLotteryType(t);
}

// ---------------------------------------------------------------- selector

std::vector<TLotteryTreeRow> LoadLotteryTree(TdmLottery& dm) {
  std::vector<TLotteryTreeRow> rows;
  try {
    // Inner joins: a type in two regions yields two rows, a type in none yields none. The sort
    // keeps the types of a region together.
    dm.ForEachRow(
        "SELECT c.AreaID, c.AreaName, i.LotteryID, i.LotteryName FROM LotteryInfo i "
        "JOIN LotteryArea a ON a.LotteryID = i.LotteryID JOIN ChinaCanton c ON c.AreaID = a.AreaID "
        "ORDER BY c.AreaID, i.LotteryID",
        {}, [&](SQLite::Statement& st) {
          rows.push_back({st.getColumn(0).getInt(), st.getColumn(1).getString(), st.getColumn(2).getInt(),
                          st.getColumn(3).getString()});
        });
  } catch (const std::exception&) {
    rows.clear();
  }
  return rows;
}

// Passes from 100000 on, the same limit IsBuiltInLottery uses.
bool CheckCanEditLottery(int32_t lotteryID) {
  if (lotteryID <= 99999) {
    TShareFunc::ShowWarning("对不起，您不能编辑该玩法，只有自定义的玩法才可以编辑。");
    return false;
  }
  return true;
}

bool CheckCanDeleteLottery(int32_t lotteryID, int32_t currentID, const TExtIniFile& ini) {
  if (lotedit::IsBuiltInLottery(lotteryID)) {
    TShareFunc::ShowWarning("对不起，您不能删除系统预留玩法，只有自定义的玩法才可以删除。");
    return false;
  }
  // The stored type can differ from the one in the window, so both are compared.
  if (lotteryID == currentID || lotteryID == ini.ReadInteger("SYSTEM", "CurLotteryID", 1)) {
    TShareFunc::ShowWarning("对不起，该玩法是当前使用的玩法，不能删除！请先切换到其他玩法。");
    return false;
  }
  return TShareFunc::ShowQuestion("真的要删除该玩法吗？", mbYes | mbNo, mbNo) == mbYes;
}

bool DeleteLotteryType(TdmLottery& dm, int32_t lotteryID) {
  try {
    // Both numbers are read first because the LotteryInfo row that holds them is deleted below.
    const int32_t ruleID = dm.GetRuleID(lotteryID);
    const int32_t resultID = dm.GetResultID(lotteryID);
    TEditTransaction tx(dm);
    tx.Exec("DELETE FROM LotteryStat WHERE LotteryID = ?", {lotteryID}, "LotteryStat");
    tx.Exec("DELETE FROM LotteryArea WHERE LotteryID = ?", {lotteryID}, "LotteryArea");
    tx.Exec("DELETE FROM LotteryIssue WHERE LotteryID = ?", {lotteryID}, "LotteryIssue");
    tx.Exec("DELETE FROM LotteryInfo WHERE LotteryID = ?", {lotteryID}, "LotteryInfo");
    // When the type does not exist, the deletions made so far are rolled back and the answer is
    // false.
    tx.Check(dm.LastChanges() > 0, "LotteryInfo");
    // Rules and prize tables shared with other types stay.
    if (ruleID > 0 && !UsedByOther(dm, "RuleID", ruleID, lotteryID))
      tx.Exec("DELETE FROM TradLotteryRule WHERE RuleID = ?", {ruleID}, "TradLotteryRule");
    if (resultID > 0 && !UsedByOther(dm, "ResultID", resultID, lotteryID))
      tx.Exec("DELETE FROM BonusGrade WHERE ResultID = ?", {resultID}, "BonusGrade");
    tx.Commit();
    return true;
  } catch (const std::exception&) {
    // The error text is dropped here; telling the user is left to the caller.
    return false;
  }
}
