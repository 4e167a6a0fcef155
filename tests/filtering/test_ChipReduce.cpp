#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "qor_test.h"
#include "unt_ChipReduce.h"
#include "unt_ChipResult.h"

namespace {

using TBets = std::vector<std::string>;
using TKeep = std::vector<int64_t>;

// ---- The plain rules, one comparison at a time ----

// Covering: each round compares every bet in play with the round's centre; those within k
// go, and the last one farther than level is the next round's centre.
TKeep PlainCover(const TBets& bets, int positions, int k) {
  const auto n = static_cast<int64_t>(bets.size());
  std::vector<bool> removed(bets.size()), chosen(bets.size());
  int64_t cur = 0;
  int level = positions;
  for (;;) {
    chosen[cur] = true;
    bool allFar = true;
    int64_t next = -1;
    for (int64_t j = 0; j < n; ++j) {
      if (removed[j] || chosen[j]) continue;
      const int d = TChipResult::DiffCount(bets[cur], bets[j]);
      if (d <= k) {
        removed[j] = true;
      } else if (d > level) {
        next = j;
        allFar = false;
      }
    }
    if (allFar)
      --level;
    else
      cur = next;
    if (level < k) break;
  }
  TKeep keep;
  for (int64_t j = 0; j < n; ++j)
    if (!removed[j]) keep.push_back(j);
  return keep;
}

// Runs: each window of P-a positions of a bet looks for one of its pieces of P-b positions,
// at the same place and as that bet's first occurrence, in kept bets, then in the bets taken
// for the bet's earlier windows, then in the first later bet still in play.
TKeep PlainRuns(const TBets& bets, int positions, int a, int b) {
  const auto n = static_cast<int64_t>(bets.size());
  const int p = std::min<int>(positions, static_cast<int>(bets[0].size()));
  const int l1 = p - a, l2 = p - b;
  TKeep kept;
  std::vector<bool> removed(bets.size());
  std::vector<int64_t> sel(static_cast<std::size_t>(a) + 1, -1);
  auto firstAt = [&](const std::string& piece, int64_t x, int at) {
    return bets[x].find(piece) == static_cast<std::size_t>(at);
  };
  for (int64_t i = 0; i < n; ++i) {
    if (removed[i]) continue;
    bool allFound = l2 > 0 && l1 >= l2;
    for (int s = 0; allFound && s <= a; ++s) {
      sel[s] = -1;
      bool found = false;
      for (int t = 0; !found && t <= l1 - l2; ++t) {
        const int at = s + t;
        const std::string piece = bets[i].substr(at, l2);
        for (int64_t x : kept)
          if ((found = firstAt(piece, x, at))) break;
        for (int e = 0; !found && e < s; ++e) found = sel[e] >= 0 && firstAt(piece, sel[e], at);
        for (int64_t j = i + 1; !found && j < n; ++j)
          if (!removed[j] && firstAt(piece, j, at)) {
            sel[s] = j;
            found = true;
          }
      }
      allFound = found;
    }
    if (!allFound) {
      kept.push_back(i);
      continue;
    }
    for (int s = 0; s <= a; ++s)
      if (sel[s] >= 0) {
        removed[sel[s]] = true;
        kept.push_back(sel[s]);
      }
  }
  return kept;
}

// ---- Bet sets ----

std::vector<char> Flat(const TBets& bets) {
  std::vector<char> f;
  for (const auto& b : bets) f.insert(f.end(), b.begin(), b.end());
  return f;
}

// Every bet of groups in file order (the last position turns fastest).
TBets Expand(const TBets& groups) {
  TBets out{""};
  for (const auto& g : groups) {
    TBets next;
    for (const auto& prefix : out)
      for (char c : g) next.push_back(prefix + c);
    out = std::move(next);
  }
  return out;
}

// Random groups of 1 to 10 digits per position, at most limit bets in all.
TBets RandomCompound(int len, std::size_t limit, std::mt19937& rng) {
  TBets groups;
  std::size_t total = 1;
  for (int p = 0; p < len; ++p) {
    std::string digits = "0123456789";
    std::shuffle(digits.begin(), digits.end(), rng);
    std::size_t size = 1 + rng() % 10;
    while (size > 1 && total * size > limit) --size;
    total *= size;
    std::string g = digits.substr(0, size);
    std::sort(g.begin(), g.end());
    groups.push_back(g);
  }
  return Expand(groups);
}

// count random bets over the first digits of the alphabet.
TBets RandomScattered(int len, std::size_t count, int digits, std::mt19937& rng) {
  TBets out;
  for (std::size_t i = 0; i < count; ++i) {
    std::string b;
    for (int p = 0; p < len; ++p) b.push_back(static_cast<char>('0' + rng() % digits));
    out.push_back(b);
  }
  return out;
}

// Copies of a fifth of the bets put back at random places.
TBets WithDuplicates(TBets bets, std::mt19937& rng) {
  const std::size_t extra = bets.size() / 5 + 1;
  for (std::size_t i = 0; i < extra; ++i) {
    const std::string copy = bets[rng() % bets.size()];
    bets.insert(bets.begin() + static_cast<std::ptrdiff_t>(rng() % (bets.size() + 1)), copy);
  }
  return bets;
}

struct TSetCase {
  std::string Name;
  int Len;
  TBets Bets;
};

// Compounds, scattered sets and both with duplicates, for lengths 3 to 7.
std::vector<TSetCase> RandomSets() {
  std::mt19937 rng(45);
  std::vector<TSetCase> cases;
  for (int len = 3; len <= 7; ++len) {
    const std::string l = std::to_string(len);
    cases.push_back({"compound/" + l, len, RandomCompound(len, 1200, rng)});
    cases.push_back({"compound+dup/" + l, len, WithDuplicates(RandomCompound(len, 900, rng), rng)});
    cases.push_back({"scattered/" + l, len, RandomScattered(len, 700, 4 + len % 3 * 3, rng)});
    cases.push_back({"scattered+dup/" + l, len, WithDuplicates(RandomScattered(len, 600, 10, rng), rng)});
  }
  return cases;
}

struct TWay {
  const char* Name;
  TReduceOptions Options;
};

// One thread and several, the parts split small, each search alone and the automatic choice.
const std::vector<TWay>& Ways() {
  static const std::vector<TWay> ways = {
      {"one thread", {1, 0, TCoverSearch::Auto}},
      {"neighbours", {4, 32, TCoverSearch::Neighbours}},
      {"scan", {4, 32, TCoverSearch::Scan}},
      {"auto", {4, 32, TCoverSearch::Auto}},
  };
  return ways;
}

TKeep FastCover(const TBets& bets, int positions, int k, const TReduceOptions& o) {
  const std::vector<char> flat = Flat(bets);
  TNullProgress progress;
  TKeep keep;
  EXPECT_TRUE(CoverKeep(flat.data(), static_cast<int>(bets[0].size()), static_cast<int64_t>(bets.size()), positions, k,
                        progress, keep, o));
  return keep;
}

TKeep FastRuns(const TBets& bets, int positions, int a, int b, const TReduceOptions& o) {
  const std::vector<char> flat = Flat(bets);
  TNullProgress progress;
  TKeep keep;
  EXPECT_TRUE(RunKeep(flat.data(), static_cast<int>(bets[0].size()), static_cast<int64_t>(bets.size()), positions, a, b,
                      progress, keep, o));
  return keep;
}

// The kept indexes name input bets, each once.
void ExpectInputBets(const TBets& bets, const TKeep& keep) {
  std::set<int64_t> seen;
  for (int64_t k : keep) {
    EXPECT_TRUE(k >= 0 && k < static_cast<int64_t>(bets.size())) << k;
    EXPECT_TRUE(seen.insert(k).second) << "kept twice: " << k;
  }
}

// Every bet differs in at most k positions from a kept one.
std::size_t Uncovered(const TBets& bets, const TKeep& keep, int k) {
  std::size_t far = 0;
  for (const auto& b : bets) {
    bool near = false;
    for (int64_t c : keep) near = near || TChipResult::DiffCount(bets[c], b) <= k;
    far += !near;
  }
  return far;
}

// For every dropped bet and every run of P-a positions of it, a kept bet holds the same
// digits on a run of P-b positions inside it; so a draw matching the dropped bet on the long
// run matches that kept bet on the short one.
std::size_t BrokenRuns(const TBets& bets, const TKeep& keep, int a, int b) {
  const int p = static_cast<int>(bets[0].size()), l1 = p - a, l2 = p - b;
  std::vector<bool> kept(bets.size());
  for (int64_t k : keep) kept[k] = true;
  std::size_t broken = 0;
  for (std::size_t d = 0; d < bets.size(); ++d) {
    if (kept[d]) continue;
    for (int s = 0; s <= a; ++s) {
      bool found = false;
      for (int64_t y : keep)
        for (int at = s; at + l2 <= s + l1 && !found; ++at) found = bets[y].compare(at, l2, bets[d], at, l2) == 0;
      broken += !found;
    }
  }
  return broken;
}

TEST(ChipReduce, CoverKeepsEveryBetNearAndMatchesThePlainRule) {
  for (const auto& c : RandomSets()) {
    for (int k : {1, 2, 3}) {
      SCOPED_TRACE(c.Name + " k=" + std::to_string(k));
      const TKeep plain = PlainCover(c.Bets, c.Len, k);
      EXPECT_EQ(Uncovered(c.Bets, plain, k), 0u);
      for (const auto& w : Ways()) {
        const TKeep fast = FastCover(c.Bets, c.Len, k, w.Options);
        EXPECT_EQ(fast, plain) << w.Name;
      }
      ExpectInputBets(c.Bets, plain);
      EXPECT_LT(plain.size(), c.Bets.size());
    }
  }
}

TEST(ChipReduce, CoverOnLargerSetsMatchesThePlainRule) {
  // Large enough for the play list to be compacted and the searches to be split over threads.
  std::mt19937 rng(4501);
  const std::vector<TSetCase> cases = {
      {"scattered", 6, RandomScattered(6, 12000, 10, rng)},
      {"compound", 7, RandomCompound(7, 20000, rng)},
  };
  for (const auto& c : cases)
    for (int k : {1, 2}) {
      SCOPED_TRACE(c.Name + " k=" + std::to_string(k));
      const TKeep plain = PlainCover(c.Bets, c.Len, k);
      for (const auto& w : Ways()) EXPECT_EQ(FastCover(c.Bets, c.Len, k, w.Options), plain) << w.Name;
      EXPECT_EQ(FastCover(c.Bets, c.Len, k, {}), plain) << "defaults";
    }
}

TEST(ChipReduce, CoverOfAKnownCompoundLeavesNoBetUncovered) {
  // A rule that moved the comparison to a centre chosen within the round kept 265 here and
  // left 30 bets (0471403 among them) two positions from every kept one.
  const TBets bets = Expand({"0123", "456", "78", "1357", "24", "690", "38"});
  ASSERT_EQ(bets.size(), 1152u);
  for (const auto& w : Ways()) {
    SCOPED_TRACE(w.Name);
    const TKeep keep = FastCover(bets, 7, 1, w.Options);
    EXPECT_EQ(keep.size(), 240u);
    EXPECT_EQ(Uncovered(bets, keep, 1), 0u);
  }
}

TEST(ChipReduce, CoverSmallCases) {
  struct TCase {
    const char* name;
    TBets bets;
    int positions, k;
    TBets kept;
  };
  const std::vector<TCase> cases = {
      // 001 is within one position of 000; 011 becomes the next centre once the level is 1.
      {"three bets", {"000", "001", "011"}, 3, 1, {"000", "011"}},
      {"one bet", {"123"}, 3, 1, {"123"}},
      {"all the same", {"555", "555", "555"}, 3, 1, {"555"}},
      // Both 111 and 112 are farther than the level from 000: the last one is the next centre.
      {"last far bet wins", {"000", "001", "111", "112"}, 3, 1, {"000", "112"}},
      // k above the positions: the first round drops every other bet.
      {"k beyond the positions", {"12", "34", "56"}, 2, 4, {"12"}},
      // Records of other characters compare as the text does: a blank never equals, "*" in
      // the centre equals anything.
      {"padded records", {"12 ", "12 ", "13 "}, 3, 1, {"12 ", "13 "}},
      {"star in a centre", {"1*3", "153", "993"}, 3, 1, {"1*3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(PlainCover(c.bets, c.positions, c.k).size(), c.kept.size());
    for (const auto& w : Ways()) {
      TBets kept;
      for (int64_t i : FastCover(c.bets, c.positions, c.k, w.Options)) kept.push_back(c.bets[i]);
      EXPECT_EQ(kept, c.kept) << w.Name;
    }
  }
}

TEST(ChipReduce, OddRecordsMatchThePlainRule) {
  // Records with blanks and stars take the comparison of every pair of bets.
  std::mt19937 rng(77);
  TBets bets;
  const std::string chars = "0123 *";
  for (int i = 0; i < 500; ++i) {
    std::string b;
    for (int p = 0; p < 5; ++p) b.push_back(chars[rng() % (i % 7 == 0 ? chars.size() : 4)]);
    bets.push_back(b);
  }
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const TKeep plain = PlainCover(bets, 5, k);
    for (const auto& w : Ways()) EXPECT_EQ(FastCover(bets, 5, k, w.Options), plain) << w.Name;
  }
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}})
    EXPECT_EQ(FastRuns(bets, 5, a, b, {4, 32, TCoverSearch::Auto}), PlainRuns(bets, 5, a, b));
}

const std::vector<std::pair<int, int>> RunKinds = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 2}, {3, 3}};

TEST(ChipReduce, RunsKeepTheirPromiseAndMatchThePlainSteps) {
  for (const auto& c : RandomSets()) {
    for (const auto& [a, b] : RunKinds) {
      SCOPED_TRACE(c.Name + " a=" + std::to_string(a) + " b=" + std::to_string(b));
      const TKeep plain = PlainRuns(c.Bets, c.Len, a, b);
      ExpectInputBets(c.Bets, plain);
      EXPECT_EQ(BrokenRuns(c.Bets, plain, a, b), 0u);
      EXPECT_EQ(FastRuns(c.Bets, c.Len, a, b, {1, 0, TCoverSearch::Auto}), plain);
      EXPECT_EQ(FastRuns(c.Bets, c.Len, a, b, {4, 0, TCoverSearch::Auto}), plain);
    }
  }
}

TEST(ChipReduce, RunSmallCases) {
  struct TCase {
    const char* name;
    TBets bets;
    int positions, a, b;
    TBets kept;
  };
  const std::vector<TCase> cases = {
      // 12 of 123 reappears at the same place in 124, which is kept in its stead.
      {"a later bet stands in", {"123", "124", "523"}, 3, 0, 1, {"124", "523"}},
      // 111 holds 11 at place 1 but first at place 0, so it cannot stand in for 211; 211,
      // kept, holds it first at place 1 and stands in for 111.
      {"only a first occurrence counts", {"211", "111"}, 3, 0, 1, {"211"}},
      // 123 stands in for 125 and then, kept, for 124.
      {"a kept bet stands in", {"125", "123", "124"}, 3, 0, 1, {"123"}},
      // No piece of no positions: every bet stays.
      {"pieces of no positions", {"123", "123"}, 3, 0, 3, {"123", "123"}},
      {"windows of no positions", {"12", "12"}, 2, 3, 3, {"12", "12"}},
      // Only the lottery's positions count: the fourth character is not looked at.
      {"longer records", {"1239", "1248"}, 3, 0, 1, {"1248"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBets plain, fast;
    for (int64_t i : PlainRuns(c.bets, c.positions, c.a, c.b)) plain.push_back(c.bets[i]);
    for (int64_t i : FastRuns(c.bets, c.positions, c.a, c.b, {})) fast.push_back(c.bets[i]);
    EXPECT_EQ(plain, c.kept);
    EXPECT_EQ(fast, c.kept);
  }
}

TEST(ChipReduce, ProgressAndCancel) {
  std::mt19937 rng(3);
  const TBets bets = RandomScattered(5, 3000, 10, rng);
  const std::vector<char> flat = Flat(bets);
  for (bool cover : {true, false}) {
    SCOPED_TRACE(cover ? "cover" : "runs");
    // Reports every 200 rounds or bets, the first at 1; none beyond the maximum.
    TScriptedProgress all;
    TKeep keep;
    ASSERT_TRUE(cover ? CoverKeep(flat.data(), 5, 3000, 5, 1, all, keep)
                      : RunKeep(flat.data(), 5, 3000, 5, 0, 1, all, keep));
    EXPECT_EQ(all.Info, "正在处理投注结果，请稍等 ...");
    EXPECT_EQ(all.Max, cover ? 1000 : 3000);
    ASSERT_GE(all.Positions.size(), 3u);
    EXPECT_EQ(all.Positions[0], 0);
    EXPECT_EQ(std::count(all.Positions.begin(), all.Positions.end(), 201), 1);
    // A cancel at the third report ends the work there.
    TScriptedProgress stop;
    stop.CancelAfter = 3;
    EXPECT_FALSE(cover ? CoverKeep(flat.data(), 5, 3000, 5, 1, stop, keep)
                       : RunKeep(flat.data(), 5, 3000, 5, 0, 1, stop, keep));
    EXPECT_EQ(stop.Positions.size(), 4u);
  }
}

}  // namespace
