// The one filter pass: each side receives the records the plain walk (Execute per bet)
// gives it, in file order, for any thread count and for sets with plug-in filters in the
// middle; progress, a filter's error and the thread count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Filter_Comm.h"
#include "filter_test_kinds.h"
#include "qor_test.h"
#include "unt_FilterPass.h"
#include "unt_Filter_Dll.h"
#include "unt_Filter_Factory.h"
#include "unt_ShareFunc.h"

namespace {

// Bytes in one record as the sinks receive it, with no line break between records. The writer and
// the size arithmetic below rely on the same number.
constexpr int Len = 7;

// What one side of the pass received.
class TCollectSink : public IChipSink {
 public:
  // count is in records, not bytes. The bytes are appended in the order of the calls and without a
  // lock, so one side must be fed by one thread at a time, and blocks delivered out of order show
  // up as a different string.
  void Put(const char* records, int64_t count) override { Bytes.append(records, static_cast<size_t>(count) * Len); }
  std::string Bytes;
};

// Drops the bet it was told about by raising; judges nothing else.
class TFailingFilter : public TFilter {
 public:
  explicit TFailingFilter(std::string bad) : FBad(std::move(bad)) { Name = "出错测试"; }
  int32_t GetValue(std::string_view chip) override {
    // Thrown on whichever thread is judging the bet, so with several threads the pass has to carry
    // it over to its caller.
    if (chip == FBad) throw std::runtime_error("坏注 " + FBad);
    return 0;
  }
  // Needed although there is nothing to prepare: the base class raises an abstract error here, and
  // PrepareAll would fail.
  bool Prepare() override { return true; }

 private:
  const std::string FBad;
};

// Holds back the judging of one bet until open answers true, for at most 20 s (then gaveUp).
class TWaitingFilter : public TFilter {
 public:
  // open runs on a judging thread while the pass is under way, so what it reads must be atomic.
  // gaveUp is not owned and has to outlive the pass.
  TWaitingFilter(std::string bet, std::function<bool()> open, std::atomic<bool>* gaveUp)
      : FBet(std::move(bet)), FOpen(std::move(open)), FGaveUp(gaveUp) {
    Name = "等待测试";
  }
  int32_t GetValue(std::string_view chip) override {
    // Compares the text, not the position. If the same bet occurs again later, open already
    // answers true and there is no second wait.
    if (chip != FBet) return 0;
    // The limit turns a pass that would hang into a failed expectation. After it the bet is still
    // judged as passing, so the pass can finish normally.
    for (int i = 0; i < 20000; ++i) {
      if (FOpen()) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FGaveUp->store(true);
    return 0;
  }
  bool Prepare() override { return true; }

 private:
  const std::string FBet;
  const std::function<bool()> FOpen;
  std::atomic<bool>* FGaveUp;
};

// Counts its reports, which come from the pass's calling thread.
class TCountingProgress : public TNullProgress {
 public:
  void SetProgress(int position, bool autoHide = true) override {
    TNullProgress::SetProgress(position, autoHide);
    // Atomic because the waiting filter reads the count on a judging thread while the calling
    // thread raises it.
    Calls.fetch_add(1);
  }
  std::atomic<int> Calls{0};
};

// The common filter's rows at their defaults, every second one tolerant.
TFilter* AddCommonFilter(TFilterFactoryBase& set) {
  auto f = std::make_unique<TCommFilter>();
  for (size_t i = 0; i < CommRows.size(); ++i) {
    const TCommRowDef& r = CommRows[i];
    // Each row adds one piece of the form name:min-max; to the condition text.
    f->FilterStr += std::string(r.Name) + ":" + std::to_string(r.DefMin) + "-" + std::to_string(r.DefMax) + ";";
    if (i % 2) f->CanErrStr += std::string(r.Name) + "|";
  }
  // The set takes over the filter. The returned pointer is for further settings and is valid as
  // long as the set keeps it.
  return set.Add(std::move(f));
}

TFilter* AddDigitFilter(TFilterFactoryBase& set, const std::string& cond, bool inTotal) {
  TFilter* f = set.Add(std::make_unique<TDigitFilter>());
  f->FilterStr = cond;
  f->InTotal = inTotal;
  return f;
}

// The folder from GetAppDir is joined without a slash, so it has to end in one.
TFilter* AddPlugin(TFilterFactoryBase& set, const std::string& cond, bool inTotal) {
  TFilter* f =
      set.Add(std::make_unique<TDllFilter>("插件测试过滤", TShareFunc::GetAppDir() + "testplugins/qortestflt.so"));
  f->FilterStr = cond;
  f->InTotal = inTotal;
  return f;
}

class FilterPassTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    Source = HomeFile("source.qor");
  }
  // count random bets (fixed seed); every 97th one is six digits padded with a blank.
  void WriteSource(int count) {
    // A fixed seed gives the same bets on each run, so a difference between two thread counts
    // cannot come from the data.
    std::mt19937 random(20240617);
    std::uniform_int_distribution<int> digit(0, 9);
    TChipWriter w(Source, Len);
    Records.clear();
    for (int k = 0; k < count; ++k) {
      std::string bet(Len, ' ');
      // k = 0, 97, 194 and so on fill six places and leave the seventh blank; in 400000 bets that
      // makes 4124 short ones.
      for (int p = 0; p < (k % 97 ? Len : Len - 1); ++p)
        bet[static_cast<size_t>(p)] = static_cast<char>('0' + digit(random));
      w.Write(bet);
      // Stored with its padding, because the sinks receive whole records and are compared byte for
      // byte.
      Records.push_back(bet);
    }
    // The source has to be complete before Pass opens a reader on it.
    w.Commit();
  }
  // The plain walk over the records: Execute per trimmed bet.
  void Expect(const TFilterFactoryBase& set, std::string& kept, std::string& dropped) const {
    // Execute answers true for a bet to drop. It judges the trimmed text, but the untrimmed record
    // is what goes to the side, just as the pass must deliver it.
    for (const std::string& rec : Records) (set.Execute(TrimView(rec)) ? dropped : kept) += rec;
  }
  TFilterPassResult Pass(const TFilterFactoryBase& set, int threads, TCollectSink& kept, TCollectSink& dropped) {
    // A new reader for each pass, so that each one starts at the first record again.
    TChipReader source(Source);
    TFilterPassOptions options;
    options.Threads = threads;
    return RunFilterPass(set, source, &kept, &dropped, Progress, options);
  }

  std::string Source;
  std::vector<std::string> Records;
};

struct TPassCase {
  const char* What;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get all they
  // need from set.
  void (*Fill)(TFilterFactoryBase& set);
};

const TPassCase PassCases[] = {
    {"common filter, total tolerance off",
     [](TFilterFactoryBase& set) {
       AddCommonFilter(set);
       AddDigitFilter(set, "D|0\r\n", false);
     }},
    {"common filter and a counted digit filter, total 1-3",
     [](TFilterFactoryBase& set) {
       AddCommonFilter(set);
       // A D line is violated when the bet holds its digit. A bet with just one of 0 and 9 has one
       // violated line and stays within 0-1; a bet with both has two and fails this filter.
       AddDigitFilter(set, "E|0-1\r\nD|0\r\nD|9\r\n", true);
       set.SetTotalErr(true, 1, 3);
     }},
    {"plug-in between built-in filters, total 1-3",
     [](TFilterFactoryBase& set) {
       // The plug-in stands in the middle, so just the filter before it belongs to the part that
       // may run on several threads; the digit filter after it does not, although it is built in.
       AddCommonFilter(set);
       AddPlugin(set, "D|和值:15-50\r\nD|含:7\r\n", true);
       AddDigitFilter(set, "D|3\r\n", true);
       set.SetTotalErr(true, 1, 3);
     }},
    {"advanced kinds by name, total 0-1",
     [](TFilterFactoryBase& set) {
       // GetFilter supplies the filter for a kind's name, so these sets need no Add.
       set.GetFilter("号码个数过滤")->FilterStr = "K|YYYYYYY:奇号个数:2-5\r\nD|YYYnnnn:大号个数:3-3\r\n";
       TFilter* sum = set.GetFilter("号码和值过滤");
       sum->FilterStr = "K|nnnYYYY:号码和值:8-30\r\n";
       sum->InTotal = true;
       set.SetTotalErr(true, 0, 1);
     }},
    {"pattern kinds by name, total off",
     [](TFilterFactoryBase& set) {
       set.GetFilter("分组特征过滤")->FilterStr = "D|012路|0369,147,258|AA*****\r\n";
       set.GetFilter("特征串过滤")->FilterStr = "D|11:1-7\r\nK|5:0-2\r\n";
       set.GetFilter("差值组合过滤")->FilterStr = "D|YYYnnnn:SUB=0,1\r\n";
       set.GetFilter("和尾组合")->FilterStr = "K|nnnnYYY:SE=01234567\r\n";
       set.GetFilter("数字特征过滤")->FilterStr = "D|数字大小特征:11*****\r\n";
     }},
    {"plug-in alone, total off", [](TFilterFactoryBase& set) { AddPlugin(set, "E|0-0\r\nD|和值:20-45\r\n", false); }},
};

TEST_F(FilterPassTest, EachSideGetsWhatThePlainWalkGivesForAnyThreadCount) {
  WriteSource(400000);  // over five blocks
  for (const TPassCase& c : PassCases) {
    SCOPED_TRACE(c.What);
    TFilterFactory set;
    c.Fill(set);
    // Both walks need prepared filters. The same prepared set then serves the plain walk and all
    // three passes, so a pass must leave it fit for use again.
    ASSERT_TRUE(set.PrepareAll());
    std::string kept, dropped;
    Expect(set, kept, dropped);
    // If one side were empty, the comparison would prove nothing about the order or content of
    // that side.
    ASSERT_FALSE(kept.empty());
    ASSERT_FALSE(dropped.empty());
    for (int threads : {1, 2, 8}) {
      SCOPED_TRACE("threads " + std::to_string(threads));
      TCollectSink k, d;
      const TFilterPassResult r = Pass(set, threads, k, d);
      EXPECT_FALSE(r.Cancelled);
      EXPECT_EQ(r.Judged, 400000);
      // Counts are compared as bytes: both sides together must come to 400000 * 7 = 2800000.
      EXPECT_EQ(r.Kept * Len, static_cast<int64_t>(kept.size()));
      EXPECT_EQ(r.Dropped * Len, static_cast<int64_t>(dropped.size()));
      // Whole strings compared without printing megabytes.
      EXPECT_TRUE(k.Bytes == kept);
      EXPECT_TRUE(d.Bytes == dropped);
    }
  }
}

TEST_F(FilterPassTest, SplitRunsOnlyFromTheFirstPluginFilter) {
  TFilterFactory set;
  AddCommonFilter(set);
  EXPECT_EQ(set.ReentrantRunCount(), 1);
  AddPlugin(set, "D|含:7\r\n", false);
  AddDigitFilter(set, "D|3\r\n", false);
  // Still 1 after two more filters: the count stops at the plug-in, and the digit filter behind it
  // is not added although it could run on several threads by itself.
  EXPECT_EQ(set.ReentrantRunCount(), 1);
  EXPECT_EQ(set.RunCount(), 3);
  TFilterFactory plugFirst;
  AddPlugin(plugFirst, "D|含:7\r\n", false);
  AddCommonFilter(plugFirst);
  EXPECT_EQ(plugFirst.ReentrantRunCount(), 0);
}

TEST_F(FilterPassTest, ProgressReportsTheRecordsReadUpToTheLast) {
  WriteSource(300000);
  TFilterFactory set;
  AddCommonFilter(set);
  ASSERT_TRUE(set.PrepareAll());
  for (int threads : {1, 8}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    // The progress object belongs to the fixture and is used by both passes; old positions would
    // break the rising order checked below.
    Progress.Positions.clear();
    TCollectSink k, d;
    Pass(set, threads, k, d);
    ASSERT_FALSE(Progress.Positions.empty());
    for (size_t i = 1; i < Progress.Positions.size(); ++i) EXPECT_LE(Progress.Positions[i - 1], Progress.Positions[i]);
    EXPECT_GT(Progress.Positions.front(), 0);  // 0 would show the window anew and clear a cancel
    EXPECT_LE(Progress.Positions.back(), 300000);
    if (threads == 1) {
      EXPECT_EQ(Progress.Positions.size(), 600u);  // one report per 500 records
    } else {
      // With several threads the number of reports is left open, since it grows with the time the
      // filters take; the last position is what must be exact.
      EXPECT_EQ(Progress.Positions.back(), 300000);
    }
  }
}

TEST_F(FilterPassTest, ProgressIsCalledWhileASlowFilterHoldsThePass) {
  WriteSource(300000);  // five blocks: far fewer reports than the filter waits for
  TCountingProgress progress;
  std::atomic<bool> gaveUp{false};
  TFilterFactory set;
  // The filter waits for reports and lets go after 20. A pass that reported only when a block was
  // finished would never get there, and the filter would give up. Index 100000 is not a multiple
  // of 97, so the record has no padding and equals the bet the filter is given.
  set.Add(std::make_unique<TWaitingFilter>(
      Records[100000], [&progress] { return progress.Calls.load() >= 20; }, &gaveUp));
  ASSERT_TRUE(set.PrepareAll());
  TChipReader source(Source);
  TFilterPassOptions options;
  options.Threads = 8;
  // Without sinks the pass only counts; no records are delivered.
  const TFilterPassResult r = RunFilterPass(set, source, nullptr, nullptr, progress, options);
  EXPECT_EQ(r.Kept, 300000);
  EXPECT_FALSE(gaveUp.load());  // the window keeps getting its calls, and so its cancel button works
}

TEST_F(FilterPassTest, AFilterErrorReachesTheCaller) {
  WriteSource(300000);
  TFilterFactory set;
  // 250000 is not a multiple of 97 either, so the bet has all seven digits and the comparison in
  // the filter can match.
  set.Add(std::make_unique<TFailingFilter>(Records[250000]));
  AddCommonFilter(set);
  ASSERT_TRUE(set.PrepareAll());
  // The second round uses the same set after a failed pass, so an error must not leave it
  // unusable.
  for (int threads : {1, 8}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    TCollectSink k, d;
    try {
      Pass(set, threads, k, d);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "坏注 " + Records[250000]);
    }
    // The pass must stop at the error: the two sides together stay below 300000 * 7 = 2100000
    // bytes.
    EXPECT_LT(k.Bytes.size() + d.Bytes.size(), Records.size() * Len);
  }
}

TEST(FilterPassThreads, EnvironmentSetsTheCountWhenItIsAWholeNumberInRange) {
  const char* old = std::getenv("QOR_THREADS");
  // Copied at once, because the pointer from getenv may no longer be valid after the variable is
  // changed.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::unsetenv("QOR_THREADS");
  // The count without the variable depends on the machine, so it is measured here and used as the
  // expected answer for each refused text.
  const int all = FilterPassThreads();
  EXPECT_GE(all, 1);
  // 1 and 1024 are the accepted ends of the range. Anything outside it, or not a number to its
  // last character such as "4x", falls back to the count measured above.
  const struct {
    const char* Text;
    int Threads;
  } cases[] = {{"1", 1},      {"3", 3},     {"1024", 1024}, {"0", all}, {"-2", all},
               {"1025", all}, {"abc", all}, {"4x", all},    {"", all}};
  for (const auto& c : cases) {
    ::setenv("QOR_THREADS", c.Text, 1);
    EXPECT_EQ(FilterPassThreads(), c.Threads) << '"' << c.Text << '"';
  }
  // A variable that was set but empty is different from one that was not set, so the two are
  // restored in different ways.
  if (saved)
    ::setenv("QOR_THREADS", saved->c_str(), 1);
  else
    ::unsetenv("QOR_THREADS");
}

}  // namespace
