// The built-in filter kinds over a draw history, and the recommendation files of the media kinds.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fuzz_entries.h"
#include "fuzz_world.h"
#include "unt_CodeCountFilter.h"
#include "unt_CodeEigenFilter.h"
#include "unt_DrawSource.h"
#include "unt_Filter_Media.h"
#include "unt_Filter_Registry.h"
#include "unt_InheritFilter.h"
#include "unt_KjRecFilter.h"
#include "unt_QorResult.h"

namespace qorfuzz {
namespace {

// Three hundred draws of the data folder's lottery, the same in every run, and the issue
// after them as the current one.
struct TDrawHistory {
  static constexpr int DrawCount = 300;
  TMemDrawSource Source;
  std::vector<std::string> Results;
  std::string NextIssue;

  TDrawHistory() {
    const TLotteryInfo& info = QorCtx().CurLotteryInfo;
    Source.AddLottery(info);
    std::mt19937 random(20240101);
    for (int i = 0; i < DrawCount; ++i) {
      std::string result;
      for (int k = 0; k < info.BaseCodeCount; ++k)
        result += static_cast<char>('0' + random() % static_cast<unsigned>(info.BaseCodeMax + 1));
      Source.AddDraw(info.LotteryID, Issue(i), result);
      Results.push_back(result);
    }
    NextIssue = Issue(DrawCount);
  }
  static std::string Issue(int i) { return std::to_string(2024001 + i); }
};

TDrawHistory& History() {
  World();
  static TDrawHistory history;
  return history;
}

// The kinds that read the draws take them from the history instead of the database.
void UseDraws(TFilter& f, IDrawSource* draws) {
  if (auto* k = dynamic_cast<TDrawKindBase*>(&f))
    k->SetDrawSource(draws);
  else if (auto* m = dynamic_cast<TCodeMissFilter*>(&f))
    m->SetDrawSource(draws);
  else if (auto* h = dynamic_cast<THisItemFilter*>(&f))
    h->SetDrawSource(draws);
  else if (auto* i = dynamic_cast<TInheritCodeFilter*>(&f))
    i->SetDrawSource(draws);
}

// The current issue of the program while it lives.
class TCurIssue {
 public:
  explicit TCurIssue(const std::string& issue) : FOld(QorCtx().CurIssue) { QorCtx().CurIssue = issue; }
  ~TCurIssue() { QorCtx().CurIssue = FOld; }
  TCurIssue(const TCurIssue&) = delete;
  TCurIssue& operator=(const TCurIssue&) = delete;

 private:
  std::string FOld;
};

// Prepares the filter on its text and, when it is usable, judges the bets and explains the first.
void PrepareAndJudge(TFilter& f, const std::vector<std::string>& bets) {
  bool ready = false;
  Refusing([&] { ready = f.Reset(); });
  if (!ready) return;
  Refusing([&] {
    for (const std::string& bet : bets) f.CheckChip(bet);
    TDebugResult result;
    f.Debug(bets.front(), true, result);
  });
}

// Bets of the lottery: some fixed ones and some of the draws (which the history kinds know).
const std::vector<std::string>& Bets() {
  static const std::vector<std::string> bets = [] {
    std::vector<std::string> b = {"0000000", "1234567", "9999999", "0918273"};
    const TDrawHistory& h = History();
    for (size_t i = 0; i < h.Results.size(); i += 37) b.push_back(h.Results[i]);
    b.push_back(h.Results.back());
    return b;
  }();
  return bets;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

void KindCondition(std::string_view bytes) {
  TDrawHistory& history = History();
  const TFirstLine in = SplitFirstLine(bytes);
  std::unique_ptr<TFilter> f =
      TFilterRegistry::Create(std::string(BuiltInFilterNames[PickByName(BuiltInFilterNames, in.Head)]));
  if (!f) return;
  UseDraws(*f, &history.Source);
  const TCurIssue issue(history.NextIssue);
  f->FilterStr = std::string(in.Rest);
  PrepareAndJudge(*f, Bets());
}

void MediaFile(std::string_view bytes) {
  TWorld& w = World();
  const std::string lsm = w.Put("media.lsm", bytes);
  // 平均命中过滤 imports the compounds of the file under a range of its own.
  TQorResult results;
  std::vector<std::string> compounds;
  Refusing([&] { compounds = qor::LoadShotAvgImport(results, lsm); });
  if (!compounds.empty()) {
    TShotAvgFilter avg;
    avg.FilterStr = "0.5-6.5\r\n" + JoinedLines(compounds);
    PrepareAndJudge(avg, Bets());
  }
  // 超级媒体过滤 takes the lines as they are; a ".txt" file of the same lines is turned
  // into condition lines under the position mask.
  const std::string txt = w.Put("media.txt", bytes);
  const qor::TMediaLineSet set;
  for (const std::string& file : {lsm, txt}) {
    for (const char* mask : {"YYYYYYY", "YnYnnYY"}) {
      std::vector<std::string> lines;
      Refusing([&] { lines = qor::LoadSupMediaImport(file, mask, set); });
      if (lines.empty()) continue;
      TSupMTFilter sup;
      sup.FilterStr = JoinedLines(lines);
      PrepareAndJudge(sup, Bets());
    }
  }
}

}  // namespace qorfuzz
