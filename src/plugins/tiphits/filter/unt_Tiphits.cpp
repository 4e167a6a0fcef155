/*
 * Judges a bet by how the recommended bets score against it. The condition text is parsed into
 * blocks, two optional tolerance ranges and the bets; TTiphitsState keeps that result, and for a
 * given bet counts how many recommendations reach each hit count, turns the counts into
 * percentages and compares these with the blocks. Prepare must come before Execute or Debug, which
 * only read the parsed condition.
 */
#include "unt_Tiphits.h"

#include "unt_TextUtil.h"

namespace {

bool Number(std::string_view text, int32_t& v) {
  return !text.empty() && qor::StrToInt32(text, v);
}

// "Mk(lower-upper|tl-tu)"; block ends with its ")".
bool ParseBlock(std::string_view block, TMDBlock& b) {
  // At least 4 characters make the two index tests valid and keep size - 4 from wrapping.
  // M7(0-10|0-20) has 13, so the body is the 9 characters 0-10|0-20.
  if (block.size() < 4 || block[1] < '0' || block[1] > '9' || block[2] != '(') return false;
  b.Hits = block[1] - '0';
  const std::string_view body = block.substr(3, block.size() - 4);
  const size_t bar = body.find('|');
  if (bar == std::string_view::npos) return false;
  const std::string_view own = body.substr(0, bar);
  const std::string_view tol = body.substr(bar + 1);
  // The first dash separates the bounds, so a negative lower bound leaves an empty left part and
  // is refused.
  const size_t d1 = own.find('-');
  const size_t d2 = tol.find('-');
  if (d1 == std::string_view::npos || d2 == std::string_view::npos) return false;
  if (!Number(own.substr(0, d1), b.Lower) || !Number(own.substr(d1 + 1), b.Upper) ||
      !Number(tol.substr(0, d2), b.TolLower) || !Number(tol.substr(d2 + 1), b.TolUpper))
    return false;
  // The tolerated range must enclose the allowed one; Execute counts on this when it tests the
  // tolerated range only after the allowed one has failed.
  return b.TolLower <= b.Lower && b.Lower <= b.Upper && b.Upper <= b.TolUpper;
}

// The first letter's "a-b", whole decimal numbers (so 10 and more read as written).
bool ParseRange(std::string_view text, char letter, TMDRange& r) {
  r = TMDRange{};
  const size_t at = text.find(letter);
  // A missing letter is no error: the range is optional and stays off.
  if (at == std::string_view::npos) return true;
  std::string_view rest = text.substr(at + 1);
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !Number(rest.substr(0, dash), r.Min)) return false;
  rest.remove_prefix(dash + 1);
  // The upper bound ends at the first non-digit, because another range may follow directly, as in
  // E0-2S1-3.
  size_t n = 0;
  while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
  if (!Number(rest.substr(0, n), r.Max)) return false;
  r.On = true;
  return r.Max >= r.Min;
}

}  // namespace

// On failure cond keeps what was read up to that point, which LoadCondition uses to fill the
// dialog. Blocks must stand at the very start with nothing between them.
bool ParseTiphitsCondition(std::string_view text, TTiphitsCondition& cond) {
  cond = TTiphitsCondition{};
  size_t pos = 0;
  while (pos < text.size() && text[pos] == 'M') {
    const size_t close = text.find(')', pos);
    if (close == std::string_view::npos) return false;
    TMDBlock b;
    if (!ParseBlock(text.substr(pos, close - pos + 1), b)) return false;
    cond.Blocks.push_back(b);
    pos = close + 1;
  }
  if (cond.Blocks.empty()) return false;
  const size_t tj = text.find("TJ");
  // The ranges are looked for before the bets, which hold no letters.
  const std::string_view head = text.substr(0, tj);
  if (!ParseRange(head, 'E', cond.Own) || !ParseRange(head, 'S', cond.Second)) return false;
  if (cond.Own.On && cond.Second.On && (cond.Second.Min < cond.Own.Min || cond.Second.Max < cond.Own.Max)) return false;
  // Tested only after the ranges, so a text without bets still yields them.
  if (tj == std::string_view::npos) return false;
  std::string_view bets = text.substr(tj + 2);
  // A bet counts only when closed by a bar, as BuildTiphitsCondition writes it; text after the
  // last bar is ignored.
  for (size_t bar; (bar = bets.find('|')) != std::string_view::npos; bets.remove_prefix(bar + 1))
    cond.Bets.emplace_back(bets.substr(0, bar));
  // Without a recommended bet there is no share to take.
  return !cond.Bets.empty();
}

// The inverse of the parser, without its checks. One block, an own range and one bet give
// M7(0-10|0-20)E0-1TJ1234567|.
std::string BuildTiphitsCondition(const TTiphitsCondition& cond) {
  std::string text;
  auto num = [&](int32_t v) { text.append(std::to_string(v)); };
  for (const TMDBlock& b : cond.Blocks) {
    text.push_back('M');
    num(b.Hits);
    text.push_back('(');
    num(b.Lower);
    text.push_back('-');
    num(b.Upper);
    text.push_back('|');
    num(b.TolLower);
    text.push_back('-');
    num(b.TolUpper);
    text.push_back(')');
  }
  for (const auto& [letter, r] : {std::pair{'E', cond.Own}, std::pair{'S', cond.Second}}) {
    if (!r.On) continue;
    text.push_back(letter);
    num(r.Min);
    text.push_back('-');
    num(r.Max);
  }
  if (!cond.Bets.empty()) {
    text.append("TJ");
    for (const std::string& bet : cond.Bets) {
      text.append(bet);
      text.push_back('|');
    }
  }
  return text;
}

// A bet without commas is compared place by place. In a compound, each comma moves to the next
// place and each listed digit that matches adds a hit: 2345678 against 12,3,4,5,6,7,8 gives 7.
int32_t TiphitsHits(std::string_view bet, std::string_view recommended) {
  int32_t hits = 0;
  if (recommended.find(',') == std::string_view::npos) {
    const size_t n = std::min(bet.size(), recommended.size());
    for (size_t i = 0; i < n; ++i) hits += bet[i] == recommended[i];
    return hits;
  }
  size_t pos = 0;
  for (char c : recommended) {
    if (c == ',') {
      if (++pos >= bet.size()) break;
    } else if (pos < bet.size()) {
      // A digit repeated within a group would count twice, which is why CheckMDChip reduces groups
      // to distinct digits. A * matches any digit.
      hits += c == '*' || c == bet[pos];
    }
  }
  return hits;
}

bool TTiphitsState::Prepare(const std::string& text) {
  return ParseTiphitsCondition(text, FCond);
}

void TTiphitsState::Count(std::string_view chip, std::array<int32_t, MaxHitCount + 1>& counters) const {
  counters.fill(0);
  for (const std::string& bet : FCond.Bets) {
    const int32_t h = TiphitsHits(chip, bet);
    // Hand-written compounds can give more than seven hits: no counter holds them.
    if (h <= MaxHitCount) ++counters[static_cast<size_t>(h)];
  }
}

// Percentage of all the bets, rounded down: 2 of 3 gives 66. Bets that Count left out still belong
// to the divisor. The first test also prevents a division by zero, and hit counts without a
// counter give 0.
int32_t TTiphitsState::Share(const std::array<int32_t, MaxHitCount + 1>& counters, int32_t k) const {
  if (FCond.Bets.empty() || k < 0 || k > MaxHitCount) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(counters[static_cast<size_t>(k)]) * 100 /
                              static_cast<int64_t>(FCond.Bets.size()));
}

// Returns 0 to keep the bet, 1 for a failed condition, or TiphitsDropAll. With a block of
// 0-10|0-20, a share of 20 raises own only, while 30 raises second too.
int32_t TTiphitsState::Execute(std::string_view chip) const {
  std::array<int32_t, MaxHitCount + 1> counters;
  Count(chip, counters);
  int32_t own = 0;
  int32_t second = 0;
  for (const TMDBlock& b : FCond.Blocks) {
    const int32_t share = Share(counters, b.Hits);
    if (share >= b.Lower && share <= b.Upper) continue;
    ++own;
    if (share < b.TolLower || share > b.TolUpper) {
      ++second;
      // Without a second range, one share outside the tolerated range is enough. With one, the
      // count can only grow, so passing its maximum settles the result early.
      if (!FCond.Second.On || second > FCond.Second.Max) return TiphitsDropAll;
    }
  }
  // The minimum can be judged only after the last block.
  if (FCond.Second.On && (second < FCond.Second.Min || second > FCond.Second.Max)) return TiphitsDropAll;
  // An own range replaces the rule that no block may fail: with E0-1 one failed block still
  // returns 0.
  if (FCond.Own.On) return own < FCond.Own.Min || own > FCond.Own.Max ? 1 : 0;
  return own > 0 ? 1 : 0;
}

// Reports the blocks singly and does not apply the tolerance ranges, so a listed block need not
// mean that Execute rejects the bet.
std::string TTiphitsState::Debug(std::string_view chip, bool allLines) const {
  std::array<int32_t, MaxHitCount + 1> counters;
  Count(chip, counters);
  std::string text;
  for (const TMDBlock& b : FCond.Blocks) {
    const int32_t share = Share(counters, b.Hits);
    if (!allLines && share >= b.Lower && share <= b.Upper) continue;
    text.append(chip);
    text.append("\x07分布概率\x07");
    text.append(std::to_string(b.Hits)).push_back(':');
    text.append(std::to_string(b.Lower)).append("%-");
    text.append(std::to_string(b.Upper)).append("%|");
    text.append(std::to_string(b.TolLower)).append("%-");
    text.append(std::to_string(b.TolUpper)).append("%\x07");
    text.append(std::to_string(share)).append("%\r\n");
  }
  return text;
}

// The parsed condition stays as it was; an edited text takes effect with the next Prepare.
void TTiphitsState::Open(std::string& text) {
  RunFltSetupDialog(text);
}
