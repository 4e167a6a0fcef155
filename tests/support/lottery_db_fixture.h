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

  TdmLottery Dm;
};
