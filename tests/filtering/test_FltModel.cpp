// Filter models in Sys_FltModel and the rows of the model detail view.
#include <regex>

#include "lottery_db_fixture.h"
#include "unt_FltModel.h"

namespace {

class FltModelTest : public LotteryDbTest {};

TEST_F(FltModelTest, AddListFindReadAndDelete) {
  // A hex escape takes in as many hex digits as follow it, so \x07 stays character 7 only because
  // K is not one; a digit or a letter from A to F there would change the character.
  const std::string text = "[过滤]\r\n定位过滤=K|1:2-3;\x07K|'x\"\r\n[容错]\r\n高级过滤=\r\n总容错=N|0-4\r\n";
  ASSERT_TRUE(TFltModel::AddModel("模型一", text));
  ASSERT_TRUE(TFltModel::AddModel("模型'二", "[过滤]\r\n"));

  TArrFltModel models;
  TFltModel::GetModels(models);
  ASSERT_EQ(models.size(), 2u);
  EXPECT_LT(models[0].RecID, models[1].RecID);
  EXPECT_EQ(models[0].ModelName, "模型一");
  EXPECT_EQ(models[1].ModelName, "模型'二");
  EXPECT_TRUE(models[0].ModelMemo.empty());
  // Stamped with the database's current time: today.
  EXPECT_EQ(static_cast<long>(models[0].ModelTime), static_cast<long>(qordb::Today()));
  // regex_match needs the whole text to match, so a trailing seconds part would fail here.
  EXPECT_TRUE(std::regex_match(TFltModel::FormatModelTime(models[0].ModelTime),
                               std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2})")));

  // The padded name finds the row, so spaces around a name do not count in the lookup; an id of 0
  // stands for a name that is not stored.
  EXPECT_EQ(TFltModel::GetModelID("  模型一 "), models[0].RecID);
  EXPECT_TRUE(TFltModel::ModelExists("模型'二"));
  EXPECT_FALSE(TFltModel::ModelExists("模型三"));
  EXPECT_EQ(TFltModel::GetModelID("模型三"), 0);
  EXPECT_EQ(TFltModel::GetModelText(models[0].RecID), text);  // quotes and character 7 stored as they are

  EXPECT_TRUE(TFltModel::DeleteModel(models[0].RecID));
  EXPECT_FALSE(TFltModel::ModelExists("模型一"));
  EXPECT_FALSE(TFltModel::DeleteModel(models[0].RecID)) << "a row that is not there was not deleted";
  TFltModel::GetModels(models);
  ASSERT_EQ(models.size(), 1u);
}

TEST_F(FltModelTest, TimeColumnFormat) {
  // Inserted past AddModel, which stamps the current time, because the expected text needs a fixed
  // one. The seconds are cut, not rounded: 13:07:45 shows as 13:07.
  ASSERT_TRUE(Dm.ExecSQL("INSERT INTO Sys_FltModel (ModelName, ModelText, ModelTime) VALUES (?, ?, ?)",
                         {"旧模型", "", "2024-05-01 13:07:45"}));
  TArrFltModel models;
  TFltModel::GetModels(models);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(TFltModel::FormatModelTime(models[0].ModelTime), "2024-05-01 13:07");
}

TEST_F(FltModelTest, WithoutADataModuleEverythingAnswersItsDefault) {
  dmLottery = nullptr;
  // Starts with one record, so the empty list below shows that GetModels clears its output even
  // without a database to read.
  TArrFltModel models{TFltModelRec{}};
  TFltModel::GetModels(models);
  EXPECT_TRUE(models.empty());
  EXPECT_FALSE(TFltModel::AddModel("a", "b"));
  EXPECT_EQ(TFltModel::GetModelID("a"), 0);
  EXPECT_EQ(TFltModel::GetModelText(1), "");
  EXPECT_FALSE(TFltModel::DeleteModel(1));
}

TEST(FltModelDetail, RowsOfAPlanText) {
  const std::string plan =
      "[投注]\r\n投注复式=0123\r\n\r\n"
      "[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:10-50;\r\n定位过滤=K|1:2-3\r\n 冷号过滤 = \r\n=K|9\r\n"
      "号码匹配过滤=E|0-1;\x07K|1;\x07K|2\r\n"
      "[容错]\r\n常用过滤=奇号个数|号码和值|\r\n高级过滤=号码匹配过滤|超级定位过滤|冷号过滤2|\r\n总容错=Y|1-3\r\n";
  // The filter section has five lines but gives four rows: =K|9 has no name and is dropped, and
  // the spaces around 冷号过滤 are trimmed. The setting follows the semicolons, so
  // 奇号个数:2-5;号码和值:10-50; is 2 conditions. The last column of 常用过滤 counts the names in its
  // tolerance list, while the other filters show 是 or 否 for being named under 高级过滤.
  const auto rows = TFltModel::DetailRows(plan);
  ASSERT_EQ(rows.size(), 4u);
  const struct {
    const char *Name, *Setting, *InTotal;
  } expected[] = {
      {"常用过滤", "共选择了2个条件", "2"},
      {"定位过滤", "共选择了1个条件", "否"},  // no ";": at least 1; the end of a marked name does not count
      {"冷号过滤", "共选择了0个条件", "否"},  // empty condition; the start of a marked name does not count
      {"号码匹配过滤", "共选择了2个条件", "是"},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].TotalErr, "Y|1-3");
    EXPECT_EQ(rows[i].Name, expected[i].Name);
    EXPECT_EQ(rows[i].Setting, expected[i].Setting) << rows[i].Name;
    EXPECT_EQ(rows[i].InTotal, expected[i].InTotal) << rows[i].Name;
  }
}

TEST(FltModelDetail, CommonFilterToleranceIsReadOnlyAsTheFirstKey) {
  const auto rows = TFltModel::DetailRows(
      "[过滤]\r\n常用过滤=奇号个数:2-5;\r\n[容错]\r\n高级过滤=\r\n常用过滤=奇号个数|\r\n总容错=N|0-4\r\n");
  ASSERT_EQ(rows.size(), 1u);
  // The tolerance list stands second in its section and is passed over, so the count is 0 and not
  // 1.
  EXPECT_EQ(rows[0].InTotal, "0");
  EXPECT_EQ(rows[0].TotalErr, "N|0-4");
  // Without a 容错 section the filters run to the end.
  EXPECT_EQ(TFltModel::DetailRows("[过滤]\r\na=1\r\nb=2").size(), 2u);
  EXPECT_TRUE(TFltModel::DetailRows("no plan").empty());
}

}  // namespace
