/*
 * Holds the digits chosen per position and converts them to and from bet texts, then adds
 * stand-alone helpers for mode lines, bounds and key input. Three parallel vectors carry the
 * state, one entry per row: the text, the shown digits and the enabled digits. Callers count
 * positions from 1 while the vectors are indexed from 0. SetLotteryInfo sets the shown digits and
 * MarkCodes the enabled ones; clicks, keys and picks go through IsSelectable, which needs both,
 * whereas SetCode and SetChipText store text unchecked.
 */
#include "unt_ChipCodeModel.h"

#include <algorithm>

#include "unt_ChipResult.h"

namespace {
int DigitOf(char c) {
  return IsBetDigit(c) ? c - '0' : -1;
}

// Clamps to single digits: 1 to 33 gives 1 to 9, and a range that is reversed or wholly above 9
// gives an empty set.
std::bitset<10> DigitRange(int lo, int hi) {
  std::bitset<10> b;
  for (int d = std::max(lo, 0); d <= std::min(hi, 9); ++d) b.set(static_cast<std::size_t>(d));
  return b;
}
}  // namespace

TChipCodeModel::TChipCodeModel() {
  EnsureRows(MinRows);
  FPosCount = MinRows;
  FInfo.BaseCodeCount = MinRows;
  FInfo.BaseCodeMax = 9;
  // EnsureRows adds rows with nothing shown, so without this no digit could be chosen before
  // SetLotteryInfo is called.
  for (auto& v : FVisible) v.set();
}

// Rows are only ever added, never removed, and all three vectors must grow together because InRow
// checks the size of FCodes alone. New rows start hidden but enabled.
void TChipCodeModel::EnsureRows(int rows) {
  if (rows <= RowCount()) return;
  const auto n = static_cast<std::size_t>(rows);
  FCodes.resize(n);
  FVisible.resize(n);
  FEnabled.resize(n, std::bitset<10>().set());
}

void TChipCodeModel::SetLotteryInfo(const TLotteryInfo& info) {
  FInfo = info;
  FPosCount = std::max(info.PosCount(), 0);
  EnsureRows(std::max(FPosCount, MinRows));
  const auto base = DigitRange(info.BaseCodeMin, info.BaseCodeMax);
  const auto spec = DigitRange(info.SpecCodeMin, info.SpecCodeMax);
  // With seven positions and BaseCodeCount 6, rows 0 to 5 get the base range, row 6 the special
  // range, and further rows show nothing.
  for (int i = 0; i < RowCount(); ++i) {
    if (i >= FPosCount)
      FVisible[i].reset();
    else
      FVisible[i] = i < info.BaseCodeCount ? base : spec;
  }
  // Has to follow the loop, since it tests the chosen digits against the new ranges; this also
  // strips the digits of rows that are now hidden.
  DropInvalid();
}

bool TChipCodeModel::IsVisible(int pos, int digit) const {
  return IsPosVisible(pos) && digit >= 0 && digit <= 9 && FVisible[pos - 1].test(static_cast<std::size_t>(digit));
}

bool TChipCodeModel::IsEnabled(int pos, int digit) const {
  return InRow(pos) && digit >= 0 && digit <= 9 && FEnabled[pos - 1].test(static_cast<std::size_t>(digit));
}

bool TChipCodeModel::IsChosen(int pos, int digit) const {
  return InRow(pos) && digit >= 0 && digit <= 9 &&
         FCodes[pos - 1].find(static_cast<char>('0' + digit)) != std::string::npos;
}

// The reference points into the row itself, so it reflects later changes and must not be held
// across a call that can add rows.
const std::string& TChipCodeModel::Code(int pos) const {
  static const std::string none;
  return InRow(pos) ? FCodes[pos - 1] : none;
}

void TChipCodeModel::SetCode(int pos, std::string_view text) {
  if (InRow(pos)) FCodes[pos - 1] = std::string(text);
}

std::string TChipCodeModel::GetChipText() const {
  std::string out;
  for (int i = 0; i < FPosCount; ++i) {
    if (i > 0) out += ',';
    const std::string_view code = TrimView(FCodes[i]);
    if (code.empty())
      out += '#';
    else
      out += code;
  }
  return out;
}

// Fills every row held, including hidden ones, which GetChipText leaves out. "1#2" sets the first
// row to "1", empties the second and sets the third to "2".
void TChipCodeModel::SetChipText(std::string_view text) {
  if (text.find(',') != std::string_view::npos) {
    TCommaGroups groups(text);
    std::string_view group;
    for (int i = 0; i < RowCount() && groups.Next(group); ++i)
      FCodes[i] = group.find('#') != std::string_view::npos ? std::string() : std::string(TrimView(group));
    return;
  }
  for (int i = 0; i < RowCount() && i < static_cast<int>(text.size()); ++i)
    FCodes[i] = text[i] == '#' ? std::string() : std::string(1, text[i]);
}

std::string TChipCodeModel::GetCodeAt(int n) const {
  std::string out;
  for (int i = 0; i < FPosCount; ++i) {
    const std::string_view code = TrimView(FCodes[i]);
    // With rows "31" and "2", n = 1 gives "32" and n = 2 gives "1#". The test for n >= 1 keeps 0
    // from reading before the text.
    out += n >= 1 && static_cast<std::size_t>(n) <= code.size() ? code[n - 1] : '#';
  }
  return out;
}

// For the group "13", listed true enables only 1 and 3, and listed false enables the other eight.
// Digits already chosen stay in the text even when they become disabled.
void TChipCodeModel::MarkCodes(std::string_view compound, bool listed) {
  TCommaGroups groups(compound);
  std::string_view group;
  for (int i = 0; i < RowCount() && groups.Next(group); ++i)
    for (int d = 0; d <= 9; ++d)
      FEnabled[i].set(static_cast<std::size_t>(d),
                      (group.find(static_cast<char>('0' + d)) != std::string_view::npos) == listed);
}

void TChipCodeModel::SelectAllCodes(bool on) {
  for (int pos = 1; pos <= RowCount(); ++pos) {
    if (on)
      SelectPos(pos);
    else
      ClearPos(pos);
  }
}

void TChipCodeModel::DropInvalid() {
  for (int i = 0; i < RowCount(); ++i) {
    std::string& code = FCodes[i];
    // Characters that are not digits are kept, because DigitOf gives -1 for them.
    std::erase_if(code, [&](char c) {
      const int d = DigitOf(c);
      return d >= 0 && !FVisible[i].test(static_cast<std::size_t>(d));
    });
  }
}

void TChipCodeModel::ToggleDigit(int pos, int digit) {
  // The check comes before the removal too, so a chosen digit that has been disabled cannot be
  // clicked away.
  if (!IsSelectable(pos, digit)) return;
  std::string& code = FCodes[pos - 1];
  const char c = static_cast<char>('0' + digit);
  if (const auto at = code.find(c); at != std::string::npos)
    code.erase(at, 1);
  else
    code += c;
}

// Existing text keeps its order: "31" with 1 to 4 selectable becomes "3124".
void TChipCodeModel::SelectPos(int pos) {
  if (!InRow(pos)) return;
  for (int d = 0; d <= 9; ++d)
    if (IsSelectable(pos, d) && !IsChosen(pos, d)) FCodes[pos - 1] += static_cast<char>('0' + d);
}

bool TChipCodeModel::AcceptKey(int pos, char key) const {
  const int d = DigitOf(key);
  return d >= 0 && IsSelectable(pos, d) && !IsChosen(pos, d);
}

void TChipCodeModel::RandomPick(int pos, std::mt19937& random) {
  if (!InRow(pos)) return;
  std::uniform_int_distribution<int> digit(0, 9);
  std::string text;
  // Repeats and unselectable digits use up a draw, so the text usually has fewer than ten digits
  // and can be empty. Draws starting 3, 7, 3, 0 give "370" so far.
  for (int k = 0; k < 10; ++k) {
    const int d = digit(random);
    const char c = static_cast<char>('0' + d);
    if (IsSelectable(pos, d) && text.find(c) == std::string::npos) text += c;
  }
  FCodes[pos - 1] = text;
}

// Works on the unclamped range, so 1 to 33 counts as 33 although a row can show only nine of those
// digits.
int TChipCodeModel::RangeSize(int pos) const {
  if (pos > FInfo.BaseCodeCount) return FInfo.SpecCodeMax - FInfo.SpecCodeMin + 1;
  return FInfo.BaseCodeMax - FInfo.BaseCodeMin + 1;
}

namespace chipmode {

bool SplitMaskLine(std::string_view line, std::string& mask, std::string& rest, std::size_t maxRest) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  mask = std::string(line.substr(0, colon));
  // A ":" at the very end is fine: substr accepts a start equal to the length and gives an empty
  // rest.
  rest = std::string(line.substr(colon + 1, maxRest));
  return true;
}

// The bounds stay text and are not checked as numbers. "10-20" gives "10" and "20", "3-" gives an
// empty max, and "-3-5" is refused for its leading dash.
bool SplitBounds(std::string_view text, std::string& min, std::string& max) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos || dash == 0) return false;
  min = std::string(text.substr(0, dash));
  max = std::string(text.substr(dash + 1, 10));
  return true;
}

std::string BuildMaskLine(std::string_view mask, std::string_view range) {
  if (mask.find('Y') == std::string_view::npos) return {};
  std::string line(mask);
  line += ':';
  line += range;
  return line;
}

std::string CoolText(std::string_view chip, std::string_view min, std::string_view max) {
  std::string text(chip);
  text.append(":").append(min).append("-").append(max);
  return text;
}

bool ParseCoolText(std::string_view text, int posCount, TCoolCond& cond) {
  text = TrimView(text);
  const std::size_t colon = text.find(':');
  // Computed as int and raised to 0 before the cast, since a posCount of 0 would give -2 and wrap
  // to a huge size. For one position or none the limit is 0, which is why an empty prefix is
  // refused separately.
  const std::size_t shortest = static_cast<std::size_t>(std::max(2 * posCount - 2, 0));
  if (colon == std::string_view::npos || colon < shortest || colon == 0) return false;
  cond.Chip = std::string(text.substr(0, colon));
  // The answer is ignored on purpose: text without usable bounds is still accepted, and cond.Min
  // and cond.Max then keep the values they had.
  SplitBounds(text.substr(colon + 1), cond.Min, cond.Max);
  return true;
}

}  // namespace chipmode

bool IsChipComplete(std::string_view chipText, bool mustComplete) {
  return !mustComplete || chipText.find('#') == std::string_view::npos;
}

namespace chipinput {

TKeyAction KeyAction(std::string_view text, char key, bool enterSubmits) {
  switch (key) {
    case KeyEnter:
      // With enterSubmits, Enter after "01" asks for a blank, and once the text is "01 " the next
      // Enter submits.
      if (!enterSubmits || (!text.empty() && text.back() == ' ')) return TKeyAction::Submit;
      return TKeyAction::Blank;
    case ' ':
    case '-':
    case '_':
      return TKeyAction::Blank;
    case KeyBackspace:
    case '+':
    case ',':
      return TKeyAction::Pass;
    default:
      return IsBetDigit(key) ? TKeyAction::Pass : TKeyAction::Drop;
  }
}

std::string GetValue(std::string_view text) {
  std::string value(TrimView(text));
  std::replace(value.begin(), value.end(), '-', ' ');
  // Tested after dashes have become blanks, so "01-03" returns as "01 03" and is not cut again; a
  // comma text keeps its commas.
  if (value.find(' ') != std::string::npos || value.find(',') != std::string::npos) return value;
  std::string out;
  // An odd length leaves a single character at the end: "01030" becomes "01 03 0".
  for (std::size_t i = 0; i < value.size(); i += 2) {
    if (i > 0) out += ' ';
    out += value.substr(i, 2);
  }
  return out;
}

}  // namespace chipinput
