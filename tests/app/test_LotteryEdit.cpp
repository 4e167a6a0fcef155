// The lottery-type editor's logic: identifiers, grade texts, position rules, and the transactional
// insert, update and delete of a type.
#include <map>

#include "lottery_db_fixture.h"
#include "unt_IniFile.h"
#include "unt_LotteryEdit.h"

namespace {

// ---------------------------------------------------------------- plain rules

TEST(LotteryEditIds, NewIdentifiersStartAboveTheReservedRanges) {
  struct Case {
    int32_t (*Next)(int32_t);
    int32_t Max, Expected;
  };
  // Each function answers the larger of Max + 1 and its first own number: 35 becomes 100001
  // because lower numbers are reserved, while 1500 becomes 1501. The rows with 100000 and 1000 sit
  // right at the edge.
  const Case cases[] = {
      {lotedit::NextLotteryID, 35, 100001}, {lotedit::NextLotteryID, 100001, 100002},
      {lotedit::NextLotteryID, 0, 100001},  {lotedit::NextLotteryID, 100000, 100001},
      {lotedit::NextRuleID, 1, 1001},       {lotedit::NextRuleID, 1000, 1001},
      {lotedit::NextRuleID, 1500, 1501},    {lotedit::NextResultID, 0, 1001},
      {lotedit::NextResultID, 1, 1001},     {lotedit::NextResultID, 1001, 1002},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Next(c.Max), c.Expected) << "max " << c.Max;
  EXPECT_TRUE(lotedit::IsBuiltInLottery(1));
  EXPECT_TRUE(lotedit::IsBuiltInLottery(99999));
  EXPECT_FALSE(lotedit::IsBuiltInLottery(100000));
  EXPECT_FALSE(lotedit::IsBuiltInLottery(100001));
}

TEST(LotteryEditGrades, ShotTypeAndMemoFollowTheRule) {
  struct Case {
    const char* Name;
    TGradeRule Rule;
    bool HaveTM;
    const char* Shot;
    const char* Memo;
  };
  auto rule = [](int s1, bool tm1, bool alt = false, int s2 = 1, bool tm2 = false) {
    TGradeRule g;
    g.Shot1 = s1;
    g.ShotTM1 = tm1;
    g.ORShot = alt;
    g.Shot2 = s2;
    g.ShotTM2 = tm2;
    return g;
  };
  // With HaveTM false the text is the bare Shot1: the second row has an alternative and special
  // marks set and still gives 5. With it true, +1 or +0 follows the count, and the alternative is
  // joined by a bar, as in 5+1|6+0.
  const Case cases[] = {
      {"base only", rule(7, false), false, "7", "选中7个基本号码"},
      {"special boxes ignored without specials", rule(5, true, true, 6, true), false, "5", "选中5个基本号码"},
      {"special hit", rule(5, true), true, "5+1", "选中5个基本号码及特别号码"},
      {"special missed", rule(6, false), true, "6+0", "选中6个基本号码"},
      {"alternative", rule(5, true, true, 6, false), true, "5+1|6+0", "选中5个基本号码及特别号码或选中6个基本号码"},
      {"alternative with special", rule(6, false, true, 5, true), true, "6+0|5+1",
       "选中6个基本号码或选中5个基本号码及特别号码"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildShotType(c.Rule, c.HaveTM), c.Shot) << c.Name;
    EXPECT_EQ(BuildGradeMemo(c.Rule, c.HaveTM), c.Memo) << c.Name;
  }
  // A bonus of 0 stands for a floating prize and not for a prize of nothing.
  EXPECT_EQ(BuildGradeBounsMemo(0), "浮动奖金");
  EXPECT_EQ(BuildGradeBounsMemo(300), "固定奖金300元");
  EXPECT_EQ(BuildGradeBounsMemo(5000000), "固定奖金5000000元");

  TGradeRule g = rule(5, true, true, 6, false);
  g.GradeID = 2;
  g.GradeName = "二等奖";
  g.Bonus = 1800;
  const TBonusGrade b = MakeBonusGrade(g, true);
  EXPECT_EQ(b.GradeID, 2);
  EXPECT_EQ(b.GradeName, "二等奖");
  EXPECT_EQ(b.ShotType, "5+1|6+0");
  EXPECT_EQ(b.GradeMemo, "选中5个基本号码及特别号码或选中6个基本号码");
  EXPECT_EQ(b.GradeBounsMemo, "固定奖金1800元");
  EXPECT_EQ(b.GradeBouns, 1800);
}

TEST(LotteryEditPositions, BaseAndSpecialStayWithinSeven) {
  TPosCounts c{5, true, 2};
  // The count just set wins and the other gives way: 5 + 6 is above 7, so the base drops to 7 - 6
  // = 1.
  c.SetSpec(6);
  EXPECT_EQ(c.Base, 1);
  EXPECT_EQ(c.Spec, 6);

  c = {3, true, 4};
  c.SetBase(5);  // 5 + 4 > 7: the special count gives way
  EXPECT_EQ(c.Spec, 2);
  EXPECT_TRUE(c.HaveTM);

  c = {3, true, 4};
  // 7 - 7 leaves 0 special positions, and then the flag is cleared instead of keeping a type with
  // specials but no place for them.
  c.SetBase(7);  // no room for special positions
  EXPECT_FALSE(c.HaveTM);
  EXPECT_EQ(c.Base, 7);

  c = {4, true, 2};
  c.SetBase(5);  // fits: nothing else changes
  EXPECT_EQ(c.Spec, 2);

  c = {7, false, 3};
  // Spec is kept at 3 while specials are off, so switching them on gives 7 - 3 = 4 base positions.
  c.SetHaveTM(true);  // turning specials on re-applies the special rule
  EXPECT_EQ(c.Base, 4);
  c = {7, true, 3};
  c.SetHaveTM(false);
  EXPECT_EQ(c.Base, 7);
}

TEST(LotteryEditValidate, MinimumAboveMaximumIsRefused) {
  TLotteryTypeEdit t;
  EXPECT_EQ(ValidateLotteryType(t), "");
  t.BaseMin = 5;
  t.BaseMax = 4;
  EXPECT_NE(ValidateLotteryType(t), "");
  t = {};
  t.SpecMin = 8;
  t.SpecMax = 2;
  EXPECT_EQ(ValidateLotteryType(t), "") << "the special digits do not count without special numbers";
  // The digits 8 and 2 are the same as above; they are compared once HaveTM is set.
  t.HaveTM = true;
  t.SpecCount = 1;
  EXPECT_NE(ValidateLotteryType(t), "");
  TLotteryTypeEdit base;
  base.BaseMin = 9;
  base.BaseMax = 0;
  EXPECT_NE(ValidateLotteryType(t), ValidateLotteryType(base));
}

// ---------------------------------------------------------------- database

class LotteryEditTest : public LotteryDbTest {
 protected:
  // Row counts of every table a type touches.
  std::map<std::string, int> Counts() {
    std::map<std::string, int> c;
    // A failed query gives -1, which keeps it apart from an empty table with 0. Tests compare
    // whole maps before and after, so a table that a type writes to but that is missing from this
    // list would go unnoticed.
    for (const char* t :
         {"LotteryInfo", "LotteryArea", "TradLotteryRule", "BonusGrade", "LotteryIssue", "LotteryStat", "ChinaCanton"})
      c[t] = Dm.GetIntValue(std::string("SELECT COUNT(*) FROM ") + t, -1);
    return c;
  }
  int Int(const std::string& sql, const TDbParams& params = {}) { return Dm.GetIntValue(sql, -99, params); }

  static TLotteryTypeEdit Type(const std::string& name, int base = 5, int spec = 0) {
    TLotteryTypeEdit t;
    t.Name = name;
    t.BaseCount = base;
    // Specials follow from the count: a spec of 0 gives a type without them. The digit ranges stay
    // at their defaults.
    t.HaveTM = spec > 0;
    t.SpecCount = spec;
    return t;
  }
  static TBonusGrade Grade(int id, int shot, int64_t bonus = 0) {
    TGradeRule g;
    g.GradeID = id;
    g.GradeName = std::to_string(id) + "等奖";
    g.Shot1 = shot;
    g.Bonus = bonus;
    // Without specials the shot text is the bare count: Grade(2, 6, 300) reads 6 with a fixed
    // prize of 300, and a bonus left at 0 reads as floating.
    return MakeBonusGrade(g, false);
  }
  // A stored user type with one grade; answers its identifier.
  int32_t AddUserType(const std::string& name) {
    TLotteryEditor e(Dm);
    // -1 opens a new type. Its grade is held by the editor until Save, and LotteryID is read after
    // Save, when the identifier has been assigned.
    e.Load(-1);
    e.InsertGrade(Grade(1, 5, 100));
    EXPECT_TRUE(e.Save(Type(name)));
    return e.LotteryID();
  }
};

TEST_F(LotteryEditTest, NewTypesAfterLargestId35Get100001Then100002) {
  // This row lifts the largest stored identifier to 35, still in the reserved range, so the first
  // new type must jump to 100001.
  ASSERT_TRUE(
      Dm.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) "
                 "VALUES (35, '排列五', 0, 1, 1)"));
  TLotteryEditor e(Dm);
  e.Load(-1);
  ASSERT_TRUE(e.Save(Type("自选五", 5, 2)));
  EXPECT_EQ(e.LotteryID(), 100001);
  EXPECT_EQ(Prompt.LastText(), "保存成功!");

  TLotteryEditor e2(Dm);
  e2.Load(-1);
  ASSERT_TRUE(e2.Save(Type("自选三", 3)));
  EXPECT_EQ(e2.LotteryID(), 100002);

  const int rule1 = Dm.GetRuleID(100001);
  const int rule2 = Dm.GetRuleID(100002);
  EXPECT_GE(rule1, 1001);
  // The second rule is one above the first, since the first save already raised the largest rule
  // identifier.
  EXPECT_EQ(rule2, rule1 + 1);
  EXPECT_EQ(Int("SELECT AreaID FROM LotteryArea WHERE LotteryID = 100001"), lotedit::UserAreaID);
  EXPECT_EQ(Int("SELECT TypeID FROM LotteryInfo WHERE LotteryID = 100001"), 1);
  EXPECT_EQ(Dm.GetResultID(100001), -1) << "no grades, no prize table";

  const TLotteryInfo info = Dm.GetLotteryInfo(100001);
  EXPECT_EQ(info.LotteryName, "自选五");
  EXPECT_EQ(info.BaseCodeCount, 5);
  EXPECT_EQ(info.SpecCodeCount, 2);
  EXPECT_TRUE(info.WantSeqShot);
  EXPECT_FALSE(Dm.GetLotteryInfo(100002).WantSeqShot);
}

TEST_F(LotteryEditTest, GradesOfANewTypeWaitForItsSave) {
  const auto before = Counts();
  {
    TLotteryEditor e(Dm);
    e.Load(-1);
    e.InsertGrade(Grade(2, 6, 300));
    e.InsertGrade(Grade(1, 7));
    ASSERT_EQ(e.Grades().size(), 2u);
    EXPECT_EQ(e.Grades()[0].GradeID, 1) << "grid order is GradeID";
    EXPECT_EQ(Counts(), before) << "nothing is stored before the type";
  }  // left without saving
  EXPECT_EQ(Counts(), before);

  TLotteryEditor e(Dm);
  e.Load(-1);
  e.InsertGrade(Grade(1, 7));
  e.InsertGrade(Grade(2, 6, 300));
  e.InsertGrade(Grade(3, 5, 20));
  // A copy, so the row identifiers stay usable while the editor's own list changes. Grades have an
  // ID before they are stored, and update and delete go by it, not by GradeID.
  const auto grades = e.Grades();
  ASSERT_EQ(grades.size(), 3u);
  EXPECT_TRUE(e.UpdateGrade(grades[2].ID, Grade(3, 4, 25)));
  EXPECT_TRUE(e.DeleteGrade(grades[1].ID));
  EXPECT_EQ(Prompt.LastText(), "删除成功。");
  EXPECT_FALSE(e.DeleteGrade(grades[1].ID));
  EXPECT_EQ(Prompt.LastText(), "删除失败。");

  ASSERT_TRUE(e.Save(Type("自选七", 7)));
  const int32_t table = Dm.GetResultID(e.LotteryID());
  EXPECT_EQ(table, e.ResultID());
  EXPECT_GE(table, 1001);
  const auto stored = LoadBonusGrades(Dm, table);
  // Three entered, one deleted: grade 1 with shot 7 and the changed grade 3 with shot 4 remain.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].ShotType, "7");
  EXPECT_EQ(stored[1].ShotType, "4");
  EXPECT_EQ(stored[1].GradeBounsMemo, "固定奖金25元");
  EXPECT_EQ(e.Grades().size(), 2u) << "the grid now shows the stored table";

  // Further grades of the now stored type go straight to its table.
  EXPECT_TRUE(e.InsertGrade(Grade(3, 3, 5)));
  EXPECT_EQ(LoadBonusGrades(Dm, table).size(), 3u);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM BonusGrade WHERE ResultID = 1"), 6) << "the shipped table is untouched";
}

TEST_F(LotteryEditTest, EachNewPrizeTableHasItsOwnIdentifier) {
  const int32_t a = AddUserType("甲");
  const int32_t b = AddUserType("乙");
  const int32_t ta = Dm.GetResultID(a);
  const int32_t tb = Dm.GetResultID(b);
  EXPECT_GE(ta, 1001);
  EXPECT_GE(tb, 1001);
  // If both types had one identifier, each load below would return two grades instead of one.
  EXPECT_NE(ta, tb);
  EXPECT_EQ(LoadBonusGrades(Dm, ta).size(), 1u);
  EXPECT_EQ(LoadBonusGrades(Dm, tb).size(), 1u);
}

TEST_F(LotteryEditTest, AStoredTypeOnASharedTableGetsItsOwnOnItsFirstGrade) {
  // A user type that came with the shipped prize table 1.
  ASSERT_TRUE(
      Dm.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) "
                 "VALUES (100001, '下载玩法', 0, 1, 1)"));
  TLotteryEditor e(Dm);
  e.Load(100001);
  EXPECT_EQ(e.ResultID(), 1);
  // Table 1 belongs to the shipped type as well, so the first grade creates a new table and moves
  // this type to it; writing into table 1 would change the prizes of type 1 too.
  ASSERT_TRUE(e.InsertGrade(Grade(1, 7, 0)));
  EXPECT_EQ(Prompt.LastText(), "保存成功!");
  EXPECT_GE(e.ResultID(), 1001);
  EXPECT_EQ(Dm.GetResultID(100001), e.ResultID()) << "the type points at its table without another save";
  EXPECT_EQ(Int("SELECT COUNT(*) FROM BonusGrade WHERE ResultID = 1"), 6);
  EXPECT_EQ(Dm.GetResultID(1), 1);

  // Changing the type leaves the shared rule of 七星彩 alone.
  TLotteryTypeEdit t = e.Load(100001);
  EXPECT_EQ(t.Name, "下载玩法");
  EXPECT_FALSE(t.Fc);
  EXPECT_EQ(t.BaseCount, 7);
  t.BaseCount = 4;
  // The same applies to the rule: rule 1 is shared, so the save gives this type its own, numbered
  // 1001 or above, and type 1 still reads 7 base positions from the old one.
  ASSERT_TRUE(e.Save(t));
  EXPECT_EQ(Dm.GetLotteryInfo(1).BaseCodeCount, 7);
  EXPECT_EQ(Dm.GetLotteryInfo(100001).BaseCodeCount, 4);
  EXPECT_GE(Dm.GetRuleID(100001), 1001);
}

TEST_F(LotteryEditTest, UpdateWritesTheRuleAndTheType) {
  const int32_t id = AddUserType("自选");
  const int32_t rule = Dm.GetRuleID(id);
  TLotteryEditor e(Dm);
  TLotteryTypeEdit t = e.Load(id);
  EXPECT_EQ(t.Name, "自选");
  EXPECT_TRUE(t.Fc);
  EXPECT_FALSE(t.HaveTM);
  // Replaces the loaded values as a whole; the identifier lives in the editor, so the save still
  // goes to the loaded type.
  t = {.Name = "自选改",
       .Fc = false,
       .BaseCount = 4,
       .BaseMin = 1,
       .BaseMax = 8,
       .HaveTM = true,
       .SpecMin = 0,
       .SpecMax = 5,
       .SpecCount = 2};
  ASSERT_TRUE(e.Save(t));
  EXPECT_EQ(Prompt.LastText(), "保存成功!");
  EXPECT_EQ(Dm.GetRuleID(id), rule) << "an own rule is updated in place";
  const TLotteryInfo info = Dm.GetLotteryInfo(id);
  EXPECT_EQ(info.LotteryName, "自选改");
  EXPECT_EQ(info.BaseCodeCount, 4);
  EXPECT_EQ(info.BaseCodeMin, 1);
  EXPECT_EQ(info.BaseCodeMax, 8);
  EXPECT_EQ(info.SpecCodeCount, 2);
  EXPECT_EQ(info.SpecCodeMax, 5);
  EXPECT_TRUE(info.WantSeqShot);
  EXPECT_EQ(Int("SELECT TypeID FROM LotteryInfo WHERE LotteryID = ?", {id}), 0);

  const TLotteryTypeEdit shown = e.Load(id);
  EXPECT_TRUE(shown.HaveTM);
  EXPECT_EQ(shown.SpecCount, 2);

  // Special numbers turned off: the bet loses its special positions.
  t.HaveTM = false;
  // SpecCount is still 2 in t; with HaveTM off the save stores 0 all the same.
  ASSERT_TRUE(e.Save(t));
  EXPECT_EQ(Dm.GetLotteryInfo(id).SpecCodeCount, 0);
  EXPECT_FALSE(Dm.GetLotteryInfo(id).WantSeqShot);
}

TEST_F(LotteryEditTest, AnInvalidTypeIsRefusedAndNothingStored) {
  const auto before = Counts();
  TLotteryEditor e(Dm);
  e.Load(-1);
  TLotteryTypeEdit t = Type("坏");
  t.BaseMin = 7;
  t.BaseMax = 3;
  EXPECT_FALSE(e.Save(t));
  ASSERT_EQ(Prompt.Shown.size(), 1u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_NE(Prompt.LastText().find("最小"), std::string::npos);
  EXPECT_EQ(Counts(), before);
  EXPECT_TRUE(e.IsNew());
}

// A trigger makes one step of the insert fail.
TEST_F(LotteryEditTest, AFailedStepOfTheInsertLeavesNoNewRow) {
  for (const char* table : {"LotteryInfo", "LotteryArea", "BonusGrade"}) {
    SCOPED_TRACE(table);
    // RAISE(ABORT) makes the insert itself fail with the given text. The three tables stand for
    // different steps, and whatever earlier steps wrote has to be rolled back with the rest.
    ASSERT_TRUE(Dm.ExecSQL(std::string("CREATE TRIGGER forced BEFORE INSERT ON ") + table +
                           " BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    const auto before = Counts();
    // The rule is checked by its largest identifier as well: a rule row left behind would shift
    // the number of the next type.
    const int32_t maxRule = Dm.GetMaxRuleID();
    TLotteryEditor e(Dm);
    e.Load(-1);
    e.InsertGrade(Grade(1, 5, 10));
    e.InsertGrade(Grade(2, 4, 5));
    Prompt.Shown.clear();
    EXPECT_FALSE(e.InsertLotteryType(Type("失败")));
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(Dm.GetMaxRuleID(), maxRule);
    ASSERT_EQ(Prompt.Shown.size(), 1u);
    EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
    EXPECT_NE(Prompt.LastText().find("保存失败!"), std::string::npos);
    EXPECT_NE(Prompt.LastText().find("forced failure"), std::string::npos) << "the message says why";
    // The editor keeps the type new with its grades, so a second try can succeed.
    EXPECT_TRUE(e.IsNew());
    EXPECT_EQ(e.Grades().size(), 2u);
    // Dropped before the retry, and before the next round creates a trigger of the same name,
    // which would otherwise fail.
    ASSERT_TRUE(Dm.ExecSQL("DROP TRIGGER forced"));
    EXPECT_TRUE(e.Save(Type("失败")));
    EXPECT_EQ(LoadBonusGrades(Dm, Dm.GetResultID(e.LotteryID())).size(), 2u);
    ASSERT_TRUE(DeleteLotteryType(Dm, e.LotteryID()));
  }
}

TEST_F(LotteryEditTest, AFailedRuleInsertSaysSo) {
  ASSERT_TRUE(
      Dm.ExecSQL("CREATE TRIGGER forced BEFORE INSERT ON TradLotteryRule BEGIN SELECT RAISE(ABORT, 'no rule'); END"));
  const auto before = Counts();
  TLotteryEditor e(Dm);
  e.Load(-1);
  EXPECT_FALSE(e.Save(Type("无规则")));
  // rfind from position 0 is a prefix test: the message must begin with this sentence, and more
  // may follow.
  EXPECT_EQ(Prompt.LastText().rfind("插入玩法规则表出现错误!", 0), 0u) << Prompt.LastText();
  EXPECT_EQ(Counts(), before);
}

TEST_F(LotteryEditTest, AFailedUpdateLeavesTheTypeAsItWas) {
  const int32_t id = AddUserType("原名");
  ASSERT_TRUE(Dm.ExecSQL(
      "CREATE TRIGGER forced BEFORE UPDATE ON LotteryInfo BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
  TLotteryEditor e(Dm);
  TLotteryTypeEdit t = e.Load(id);
  t.Name = "新名";
  t.BaseCount = 3;
  EXPECT_FALSE(e.Save(t));
  EXPECT_NE(Prompt.LastText().find("保存失败!"), std::string::npos);
  EXPECT_EQ(Dm.GetLotteryName(id), "原名");
  EXPECT_EQ(Dm.GetLotteryInfo(id).BaseCodeCount, 5) << "the rule update is rolled back too";

  ASSERT_TRUE(Dm.ExecSQL("DROP TRIGGER forced"));
  // Now the other half: t still holds the changed count, and the rule update fails instead of the
  // type update, which gives its own message.
  ASSERT_TRUE(Dm.ExecSQL(
      "CREATE TRIGGER forced BEFORE UPDATE ON TradLotteryRule BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
  EXPECT_FALSE(e.Save(t));
  EXPECT_EQ(Prompt.LastText().rfind("更新玩法规则表出现错误!", 0), 0u) << Prompt.LastText();
}

TEST_F(LotteryEditTest, GradesOfAStoredTypeAreStoredAtOnce) {
  const int32_t id = AddUserType("自选");
  TLotteryEditor e(Dm);
  e.Load(id);
  const int32_t table = e.ResultID();
  ASSERT_TRUE(e.InsertGrade(Grade(2, 4, 50)));
  auto grades = LoadBonusGrades(Dm, table);
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(e.ResultID(), table) << "a table of its own is kept";

  // The ID is that of the stored row, not the GradeID; index 1 is the new grade, since the load
  // returns grade 1 first.
  ASSERT_TRUE(e.UpdateGrade(grades[1].ID, Grade(2, 3, 60)));
  EXPECT_EQ(Prompt.LastText(), "保存成功!");
  grades = LoadBonusGrades(Dm, table);
  EXPECT_EQ(grades[1].ShotType, "3");
  EXPECT_EQ(grades[1].GradeBouns, 60);
  // No row has this ID: an update that hits nothing counts as a failure, not as a silent success.
  EXPECT_FALSE(e.UpdateGrade(999999, Grade(2, 3)));
  EXPECT_EQ(Prompt.LastText(), "保存失败!");

  ASSERT_TRUE(e.DeleteGrade(grades[0].ID));
  EXPECT_EQ(Prompt.LastText(), "删除成功。");
  EXPECT_EQ(LoadBonusGrades(Dm, table).size(), 1u);
  EXPECT_FALSE(e.DeleteGrade(grades[0].ID));
  EXPECT_EQ(Prompt.LastText(), "删除失败。");
}

// ---------------------------------------------------------------- selector rules and deletion

TEST_F(LotteryEditTest, BuiltInTypesCannotBeEditedOrDeleted) {
  EXPECT_FALSE(CheckCanEditLottery(1));
  EXPECT_FALSE(CheckCanEditLottery(99999));
  // Refused before a question is asked: the list below holds the three refusals and nothing else.
  EXPECT_FALSE(CheckCanDeleteLottery(99999, 1, QorCtx().Ini()));
  EXPECT_EQ(Prompt.Texts(), (std::vector<std::string>{"对不起，您不能编辑该玩法，只有自定义的玩法才可以编辑。",
                                                      "对不起，您不能编辑该玩法，只有自定义的玩法才可以编辑。",
                                                      "对不起，您不能删除系统预留玩法，只有自定义的玩法才可以删除。"}));
  Prompt.Shown.clear();
  EXPECT_TRUE(CheckCanEditLottery(100001));
  EXPECT_TRUE(Prompt.Shown.empty());
}

TEST_F(LotteryEditTest, DeletingAsksAndRefusesTheCurrentType) {
  TExtIniFile ini = TExtIniFile::InMemory();
  ini.WriteInteger("SYSTEM", "CurLotteryID", 100002);
  // The current type is known from two places, the argument and the ini; a match with either
  // refuses. Here 100001 matches the argument, in the next call 100002 matches the stored value.
  EXPECT_FALSE(CheckCanDeleteLottery(100001, 100001, ini)) << "current in the main window";
  EXPECT_FALSE(CheckCanDeleteLottery(100002, 1, ini)) << "stored as CurLotteryID";
  ASSERT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "warning");
  EXPECT_EQ(Prompt.Shown[0].Text, Prompt.Shown[1].Text);

  Prompt.Shown.clear();
  // Used up in order: the first question gets No, the second Yes, and the check passes the answer
  // on.
  Prompt.Answers = {mbNo, mbYes};
  EXPECT_FALSE(CheckCanDeleteLottery(100003, 1, ini));
  EXPECT_TRUE(CheckCanDeleteLottery(100003, 1, ini));
  ASSERT_EQ(Prompt.Shown.size(), 2u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "question");
  EXPECT_EQ(Prompt.Shown[0].Text, "真的要删除该玩法吗？");
  EXPECT_EQ(Prompt.Shown[0].Buttons, static_cast<TMsgDlgButtons>(mbYes | mbNo));
}

TEST_F(LotteryEditTest, DeleteRemovesTheTypeWithItsRows) {
  // Taken before the type exists, so equality at the end covers its area, rule, grade, issue and
  // statistic rows too.
  const auto before = Counts();
  const int32_t id = AddUserType("自选");
  AddIssue("2009001", "12345", "2009-01-01", id);
  AddIssue("2009002", "54321", "2009-01-03", id);
  Dm.UpdateLotteryStat(id, false);
  // Guards the test: without statistic rows the comparison below would not show that they are
  // deleted.
  ASSERT_GT(Int("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = ?", {id}), 0);

  ASSERT_TRUE(DeleteLotteryType(Dm, id));
  EXPECT_EQ(Counts(), before);
  EXPECT_FALSE(DeleteLotteryType(Dm, id)) << "no such type any more";
}

TEST_F(LotteryEditTest, DeleteKeepsARuleAndTableAnotherTypeUses) {
  ASSERT_TRUE(
      Dm.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleID, ResultID) "
                 "VALUES (100001, '下载玩法', 0, 1, 1)"));
  ASSERT_TRUE(Dm.ExecSQL("INSERT INTO LotteryArea (LotteryID, AreaID) VALUES (100001, 36)"));
  // Type 1 still uses rule 1 and table 1, so the delete takes just the type's own rows; its name
  // then reads as empty.
  ASSERT_TRUE(DeleteLotteryType(Dm, 100001));
  EXPECT_EQ(Dm.GetLotteryInfo(1).BaseCodeCount, 7);
  EXPECT_EQ(LoadBonusGrades(Dm, 1).size(), 6u);
  EXPECT_EQ(Dm.GetLotteryName(100001), "");
}

TEST_F(LotteryEditTest, AFailedStepOfTheDeleteLeavesEverything) {
  const int32_t id = AddUserType("自选");
  // The triggers below fire per deleted row, so each of the three tables needs a row of this type:
  // the issue comes from here, the grade and the type from AddUserType.
  AddIssue("2009001", "12345", "2009-01-01", id);
  Dm.UpdateLotteryStat(id, false);
  for (const char* table : {"LotteryIssue", "LotteryInfo", "BonusGrade"}) {
    SCOPED_TRACE(table);
    const auto before = Counts();
    ASSERT_TRUE(Dm.ExecSQL(std::string("CREATE TRIGGER forced BEFORE DELETE ON ") + table +
                           " BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    EXPECT_FALSE(DeleteLotteryType(Dm, id));
    EXPECT_EQ(Counts(), before);
    ASSERT_TRUE(Dm.ExecSQL("DROP TRIGGER forced"));
  }
  // With the last trigger gone the delete works, so the three rolled-back attempts left nothing in
  // its way.
  EXPECT_TRUE(DeleteLotteryType(Dm, id));
}

TEST_F(LotteryEditTest, TheTreeListsTypesUnderTheirRegions) {
  const int32_t id = AddUserType("自选");
  const auto rows = LoadLotteryTree(Dm);
  // One row per type with its region beside it, the nationwide one first; the regions have no rows
  // of their own.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].AreaID, 1);
  EXPECT_EQ(rows[0].AreaName, "全国");
  EXPECT_EQ(rows[0].LotteryID, 1);
  EXPECT_EQ(rows[0].LotteryName, "七星彩");
  EXPECT_EQ(rows[1].AreaID, lotedit::UserAreaID);
  EXPECT_EQ(rows[1].AreaName, "自定义玩法");
  EXPECT_EQ(rows[1].LotteryID, id);
}

}  // namespace
