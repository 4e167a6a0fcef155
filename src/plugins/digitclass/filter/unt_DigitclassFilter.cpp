/*
 * Judges a bet by how many odd, big and prime characters it has. Prepare turns the condition lines
 * into records, and GetValue and DoDebug compare the bet's three counts with those records through
 * Matches. Explain takes the same path for a single line but parses it on the spot, so it needs no
 * Prepare.
 */
#include "unt_DigitclassFilter.h"

TDigitclassFilter::TDigitclassFilter() {
  Name = "号码组合";
}

TDigitclassRec TDigitclassFilter::ParseLine(std::string_view line) {
  TDigitclassRec rec;
  rec.Drop = !line.empty() && line.front() == 'D';
  // The pattern starts behind the kind letter and the bar. A line of two characters or fewer
  // leaves the three counts at Any, so it matches any bet.
  const std::string_view pattern = line.size() > 2 ? line.substr(2) : std::string_view();
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Skipping "*" ahead of the length test lets extra stars pass: 4*5* still matches like 4*5,
    // while 4*57 matches nothing.
    if (c == '*') continue;
    if (i >= rec.Want.size()) {
      rec.Unmatchable = true;
      continue;
    }
    rec.Want[i] = c >= '0' && c <= '9' ? static_cast<int8_t>(c - '0') : TDigitclassRec::Never;
  }
  return rec;
}

TDigitClass TDigitclassFilter::ClassOf(std::string_view chip) {
  TDigitClass c;
  for (const char ch : chip) {
    const auto u = static_cast<unsigned char>(ch);
    // The codes of "0" to "9" have the same parity as the digits, so the low bit is enough.
    c.Odd += u & 1u;
    c.Big += !(ch >= '0' && ch <= '4');
    c.Prime += ch == '1' || ch == '2' || ch == '3' || ch == '5' || ch == '7';
  }
  return c;
}

std::string TDigitclassFilter::ClassText(const TDigitClass& c) {
  return std::to_string(c.Odd) + std::to_string(c.Big) + std::to_string(c.Prime);
}

bool TDigitclassFilter::Matches(const TDigitclassRec& rec, const TDigitClass& c) {
  if (rec.Unmatchable) return false;
  const int32_t counts[3] = {c.Odd, c.Big, c.Prime};
  for (size_t i = 0; i < 3; ++i)
    if (rec.Want[i] != TDigitclassRec::Any && rec.Want[i] != counts[i]) return false;
  return true;
}

bool TDigitclassFilter::Prepare() {
  return PrepareRecs(Tables().Recs, [](std::string_view line, TDigitclassRec& rec) {
    rec = ParseLine(line);
    return true;
  });
}

int32_t TDigitclassFilter::GetValue(std::string_view chip) {
  const TDigitClass c = ClassOf(chip);
  int32_t bad = 0;
  // A keep line fails on a mismatch and a drop line on a match, so a line fails when the two flags
  // are equal. For 1234567 (435), K|4*5 adds 0 and D|4*5 adds 1.
  for (const TDigitclassRec& rec : Tables().Recs) bad += Matches(rec, c) == rec.Drop;
  return bad;
}

void TDigitclassFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const TDigitClass c = ClassOf(chip);
  const std::vector<TDigitclassRec>& recs = Tables().Recs;
  for (size_t i = 0; i < recs.size() && i < Lines.size(); ++i) {
    const bool failed = Matches(recs[i], c) == recs[i].Drop;
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], ClassText(c), failed});
  }
}

bool TDigitclassFilter::Explain(std::string_view item, std::string_view bet, std::string& text) {
  const TDigitClass c = ClassOf(bet);
  text = "奇号/大号/质号:" + ClassText(c);
  return Matches(ParseLine(item), c);
}

bool TDigitclassFilter::Setup() {
  RunDigitclassDialog(*this);
  return true;
}
