// The statistics settings: read from section SYSTEM, written by "确定"; the chart settings
// change at once, the issue count only in qor.ini.
#include "StatSetForm.h"
#include "qor_test.h"
#include "unt_IniFile.h"

namespace {

class StatSetTest : public QorTest {};

TEST_F(StatSetTest, DefaultsThenOkWritesTheFile) {
  TQorContext& ctx = QorCtx();
  ctx.SysIni = std::make_unique<TExtIniFile>(HomeFile("qor.ini"));
  ctx.DefaultIssues = 30;
  ctx.ShowChartBackImage = true;
  ctx.ColorChart = true;
  TfrmStatSet f;
  EXPECT_EQ(f.windowTitle(), QString("统计参数设置"));
  EXPECT_EQ(f.btnAddAll1->text(), QString("确定"));
  EXPECT_EQ(f.btnAddAll2->text(), QString("取消"));
  EXPECT_EQ(f.edt1->maximum(), 1000);
  f.show();
  EXPECT_EQ(f.edt1->value(), 30);
  EXPECT_TRUE(f.rzchckbxShowBgIMG->isChecked());
  EXPECT_TRUE(f.rzchckbxColorChart->isChecked());
  f.edt1->setValue(50);
  f.rzchckbxShowBgIMG->setChecked(false);
  f.rzchckbxColorChart->setChecked(false);
  f.btnAddAll1->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(ctx.DefaultIssues, 30);
  EXPECT_FALSE(ctx.ShowChartBackImage);
  EXPECT_FALSE(ctx.ColorChart);
  const TExtIniFile disk(HomeFile("qor.ini"));
  EXPECT_EQ(disk.ReadInteger("SYSTEM", "DefaultIssues", 0), 50);
  EXPECT_FALSE(disk.ReadBool("SYSTEM", "ShowChartBackImage", true));
  EXPECT_FALSE(disk.ReadBool("SYSTEM", "ColorChart", true));

  // Shown again, it reads what was written; cancel writes nothing.
  TfrmStatSet again;
  again.show();
  EXPECT_EQ(again.edt1->value(), 50);
  EXPECT_FALSE(again.rzchckbxColorChart->isChecked());
  again.edt1->setValue(7);
  again.btnAddAll2->click();
  EXPECT_EQ(TExtIniFile(HomeFile("qor.ini")).ReadInteger("SYSTEM", "DefaultIssues", 0), 50);
}

}  // namespace
