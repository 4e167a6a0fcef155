/*
 * Scores a bet against each condition line and counts the lines whose inclusive range the score
 * sum misses. Prepare turns every line into a score table plus bounds through ParseLine, and
 * GetValue, DoDebug and BatchAssist then read those records, so they depend on a successful
 * Prepare. ItemValue parses its own line and needs no Prepare. The position count is one value
 * shared by every filter in the library, and it must be set before BatchAssist sizes its
 * histogram.
 */
#include "unt_ProGradeFilter.h"

#include <algorithm>
#include <bitset>

#include "unt_Filter_Base.h"
#include "unt_PluginAssist.h"

namespace {

int32_t LibPosCount = 0;

// The codes of a pair of neighbouring digit characters; -1 when either is not a digit.
int32_t PairCode(char a, char b, int32_t mode) {
  // The callers skip -1, so a pair touching a separator or letter adds nothing.
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  // In mode 2 the pair 52 becomes code 25, so a table that lists 52 is never looked up there.
  if (mode == 2 && b < a) std::swap(a, b);
  return (a - '0') * 10 + (b - '0');
}

// The histogram size: every reachable sum has a counter (six pairs at level 100 give 600).
size_t HistogramSize(TGradeVariant v, int32_t pos) {
  // Without this guard a pair count of 0 positions would give -99, which turns into a huge size_t.
  if (pos <= 0) return 0;
  return v == TGradeVariant::Pair ? static_cast<size_t>(100 * (pos - 1) + 1) : static_cast<size_t>(10 * pos * pos + 1);
}

}  // namespace

// High must stay below 104, the size of both the Score array and the duplicate set in ParseLine.
TGradeCodes GradeCodes(TGradeVariant v) {
  return v == TGradeVariant::Pair ? TGradeCodes{0, 103} : TGradeCodes{8, 79};
}

int32_t TProGradeFilter::PosCount() {
  return LibPosCount;
}

void TProGradeFilter::SetPosCount(int32_t n) {
  LibPosCount = std::max(n, 0);
}

TProGradeFilter::TProGradeFilter(TGradeVariant variant) : FVariant(variant) {
  Name = variant == TGradeVariant::Pair ? "二码积分" : "概率积分";
}

// Cuts the line at its colons and fills the score table, then the bounds. With 直选:0=00 01,3=12
// 23,5=45:2-15 the bet 12345 forms 12, 23, 34 and 45 and scores 3 + 3 + 0 + 5 = 11, which lies in
// the range.
bool TProGradeFilter::ParseLine(TGradeVariant variant, std::string_view line, TFilterCodeGrade& rec) {
  rec = TFilterCodeGrade{};
  std::string_view grades = line;
  if (variant == TGradeVariant::Pair) {
    const size_t colon = line.find(':');
    const std::string_view mode = line.substr(0, colon);
    rec.Mode = mode == "直选" ? 1 : mode == "组选" ? 2 : 0;
    // A pair line without a colon leaves the table and the bounds empty and so fails at the
    // missing dash below.
    grades = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
  }
  const size_t colon = grades.find(':');
  const std::string_view bounds = colon == std::string_view::npos ? std::string_view() : grades.substr(colon + 1);
  grades = grades.substr(0, colon);

  const TGradeCodes codes = GradeCodes(variant);
  std::bitset<104> listed;
  const size_t eq = grades.find('=');
  // A table without "=" is passed over, not refused: all codes then score 0 and only the bounds
  // have to convert.
  if (eq != std::string_view::npos && eq > 0) {
    while (!grades.empty()) {
      const size_t comma = grades.find(',');
      const std::string_view entry = qor::TrimView(grades.substr(0, comma));
      grades = comma == std::string_view::npos ? std::string_view() : grades.substr(comma + 1);
      // Doubled or trailing commas are tolerated.
      if (entry.empty()) continue;
      const size_t at = entry.find('=');
      int32_t score = 0;
      // The score is stored in a uint8_t, hence the limit of 255.
      if (at == std::string_view::npos || !qor::StrToInt32(entry.substr(0, at), score) || score < 0 || score > 255)
        return false;
      const std::string_view list = entry.substr(at + 1);
      // Codes are two characters wide with one separator, so 12 23 is read at offsets 0 and 3; the
      // separator itself is not checked.
      for (size_t off = 0; off < list.size(); off += 3) {
        int32_t code = 0;
        if (!qor::StrToInt32(list.substr(off, 2), code)) return false;
        // The range test must come first because it keeps the bitset index valid. The set is
        // needed beside Score, since a code listed with score 0 looks the same there as an
        // unlisted one.
        if (code < codes.Low || code > codes.High || listed[static_cast<size_t>(code)]) continue;
        listed.set(static_cast<size_t>(code));
        rec.Score[static_cast<size_t>(code)] = static_cast<uint8_t>(score);
      }
    }
  }
  const size_t dash = bounds.find('-');
  if (dash == std::string_view::npos) return false;
  return qor::StrToInt32(bounds.substr(0, dash), rec.Lower) && qor::StrToInt32(bounds.substr(dash + 1), rec.Upper);
}

int32_t TProGradeFilter::ScoreSum(TGradeVariant variant, std::string_view chip, const TFilterCodeGrade& rec) {
  int32_t sum = 0;
  if (variant == TGradeVariant::Pair) {
    // A mode other than 直选 and 组选 forms no codes.
    if (rec.Mode == 0) return 0;
    for (size_t i = 0; i + 1 < chip.size(); ++i) {
      const int32_t code = PairCode(chip[i], chip[i + 1], rec.Mode);
      if (code >= 0) sum += rec.Score[static_cast<size_t>(code)];
    }
    return sum;
  }
  const size_t n = std::min<size_t>(chip.size(), 7);  // codes up to 79
  for (size_t p = 0; p < n; ++p) {
    const char c = chip[p];
    // A character that is no digit adds nothing but still uses up its position. With 0=10 12,2=11
    // 21,4=17 the bet 17 gives codes 11 and 27, so 2 + 0 = 2.
    if (c >= '0' && c <= '9') sum += rec.Score[10 * (p + 1) + static_cast<size_t>(c - '0')];
  }
  return sum;
}

bool TProGradeFilter::Prepare() {
  return PrepareRecs(Tables().Recs,
                     [this](std::string_view line, TFilterCodeGrade& rec) { return ParseLine(FVariant, line, rec); });
}

int32_t TProGradeFilter::GetValue(std::string_view chip) {
  int32_t bad = 0;
  for (const TFilterCodeGrade& rec : Tables().Recs) {
    const int32_t s = ScoreSum(FVariant, chip, rec);
    // The comparison adds 1 for a failed line and 0 otherwise; both bounds belong to the range.
    bad += s < rec.Lower || s > rec.Upper;
  }
  return bad;
}

void TProGradeFilter::DoDebug(std::string_view chip, bool allLines, TDebugResult& result) {
  const std::vector<TFilterCodeGrade>& recs = Tables().Recs;
  // Records and source lines are paired by index, so both sizes limit the loop.
  for (size_t i = 0; i < recs.size() && i < Lines.size(); ++i) {
    const int32_t s = ScoreSum(FVariant, chip, recs[i]);
    const bool failed = s < recs[i].Lower || s > recs[i].Upper;
    if (failed) ++result.FailCount;
    if (failed || allLines) result.Items.push_back({Lines[i], std::to_string(s), failed});
  }
}

int32_t TProGradeFilter::ItemValue(TGradeVariant variant, std::string_view item, std::string_view bet) {
  TFilterCodeGrade rec;
  return ParseLine(variant, item, rec) ? ScoreSum(variant, bet, rec) : 0;
}

int32_t TProGradeFilter::BatchAssist(std::vector<std::string>& lines, const TBatFltSet& set) {
  FilterStr = qor::JoinLines(lines);
  // The records are built from the joined lines first, because the score callback below looks them
  // up by line index.
  if (!Prepare()) return 0;
  const std::vector<TFilterCodeGrade>& recs = Tables().Recs;
  // pairscore keeps the text up to its second ":", oddspoints up to its first.
  const int colons = FVariant == TGradeVariant::Pair ? 2 : 1;
  return qorplugin::AssistRanges(
      lines, Lines, set, HistogramSize(FVariant, LibPosCount),
      [&](size_t i, std::string_view draw) { return ScoreSum(FVariant, draw, recs[i]); },
      [&](std::string& line, const std::string& text) {
        // Finds the colon before the bounds and replaces what follows it: 直选:3=12:2-15 keeps
        // 直选:3=12: and takes the new range. A line with too few colons is left unchanged and
        // answers false.
        size_t cut = line.find(':');
        for (int k = 1; k < colons && cut != std::string::npos; ++k) cut = line.find(':', cut + 1);
        if (cut == std::string::npos) return false;
        line = line.substr(0, cut + 1) + text;
        return true;
      });
}

bool TProGradeFilter::Setup() {
  RunProGradeDialog(*this);
  return true;
}
