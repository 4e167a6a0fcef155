// A fresh lottery database per test, created from the shipped schema in the data folder.
#pragma once
#include <string>

#include "LotteryDM.h"
#include "qor_test.h"
#include "unt_ShareFunc.h"

class LotteryDbTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    ASSERT_TRUE(Dm.OpenDatabase()) << Dm.LastError();
    dmLottery = &Dm;
    QorCtx().CurLotteryInfo = Dm.GetLotteryInfo(1);
  }
  void TearDown() override {
    dmLottery = nullptr;
    Dm.Close();
    QorTest::TearDown();
  }

  // Adds an issue of lottery 1 (or another) with its result and closing date "yyyy-mm-dd".
  void AddIssue(const std::string& issue, const std::string& result, const std::string& date = "2009-01-01",
                int32_t lottery = 1, int sale = 0) {
    ASSERT_TRUE(Dm.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, Result, Sale) VALUES (?, ?, ?, ?, ?)",
                           {lottery, issue, date + " 00:00:00", result, sale}))
        << Dm.LastError();
  }

  // A lottery type of base positions (and special ones, digits 0-9) with id and rule id = lottery,
  // named "测试" + id unless a name is given.
  void AddLotteryType(int32_t lottery, int base, int spec = 0, const std::string& name = {}) {
    ASSERT_TRUE(
        Dm.ExecSQL("INSERT INTO TradLotteryRule (RuleID, BaseCodeCount, BaseCodeMin, BaseCodeMax, "
                   "SpecCodeCount, SpecCodeMin, SpecCodeMax) VALUES (?1, ?2, 0, 9, ?3, 0, 9)",
                   {lottery, base, spec}))
        << Dm.LastError();
    ASSERT_TRUE(Dm.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, RuleID, ResultID) VALUES (?1, ?2, ?1, 0)",
                           {lottery, name.empty() ? "测试" + std::to_string(lottery) : name}))
        << Dm.LastError();
  }

  TdmLottery Dm;
};
