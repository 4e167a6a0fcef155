// The "过滤助手" button of the kinds whose dialogs offer it: shown, asking the filter assistant
// with the dialog's caption, condition and help context, and its answer selecting the range.
#include <memory>
#include <string>
#include <vector>

#include "StdFzFltBaseForm.h"
#include "SupFltBaseForm.h"
#include "kind_dialog_test.h"
#include "kind_form_fixture.h"
#include "unt_Filter_Registry.h"

namespace {

using KindAssistButtonsTest = TKindFormTest;

struct TAssistCase {
  std::string Kind;
  std::string Cond;  // what the assistant is asked, positions 1 and 3 chosen
  int Help;
  bool Range;  // the answer selects the range items
};

struct TAsked {
  std::string Name, Cond;
  int Help = -1;
  int Count = 0;
};

TEST_F(KindAssistButtonsTest, TheAssistantButtonAsksForTheDialogsConditionAndTakesItsRange) {
  const std::vector<TAssistCase> cases = {
      {"号码个数过滤", "奇号个数:YnYnnnn", 442, true},
      {"号码和值过滤", "号码和值:YnYnnnn", 444, true},
      {"连续号码过滤", "升连号个数:YnYnnnn", 443, true},
      {"遗漏总值过滤", "同位遗漏总值:YnYnnnn", 450, true},
      {"断点过滤", "断点数:YnYnnnn", 473, true},
      {"遗传号码过滤", "YnYnnnn:G1TW", 453, true},
      {"振幅过滤", "号码和值:YnYnnnn", 471, true},
      // No positions and no range: the whole bet, and the answer is only shown.
      {"奇偶过滤", "号码和值:YYYYYYY", 470, false},
  };
  TAsked asked;
  FltDlgServices().FltAssistant = [&asked](const std::string& name, const std::string& cond, int help) {
    asked = {name, cond, help, asked.Count + 1};
    return std::string("2-3");
  };
  for (const TAssistCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    std::unique_ptr<TFilter> f = TFilterRegistry::Create(c.Kind);
    ASSERT_NE(f, nullptr);
    f->FilterStr = "";
    asked = {};
    kinddlg::RunSetup<TfrmSupFltBase>(*f, [&](TfrmSupFltBase& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), c.Kind);
      EXPECT_TRUE(d.btnHisFlt->isVisible());
      EXPECT_TRUE(d.btnHisFlt->isEnabled());
      EXPECT_EQ(d.btnHisFlt->text(), QString("过滤助手"));
      auto* group = dynamic_cast<TfrmStdFzFltBase*>(&d);
      EXPECT_EQ(group != nullptr, c.Range);
      if (group) group->SetTeamMask("YnYnnnn");
      const std::string before = d.BuildItem();
      QTest::mouseClick(d.btnHisFlt, Qt::LeftButton);
      EXPECT_EQ(asked.Count, 1);
      EXPECT_EQ(asked.Name, c.Kind);
      EXPECT_EQ(asked.Cond, c.Cond);
      EXPECT_EQ(asked.Help, c.Help);
      if (group) {
        EXPECT_EQ(group->cbxMin->currentText(), QString("2"));
        EXPECT_EQ(group->cbxMax->currentText(), QString("3"));
        const std::string line = d.BuildItem();
        EXPECT_EQ(line.substr(line.size() - 4), ":2-3") << line;
      } else {
        EXPECT_EQ(d.BuildItem(), before);
      }
      d.btnClose->click();
    });
  }
}

}  // namespace
