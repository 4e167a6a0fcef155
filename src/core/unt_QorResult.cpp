#include "unt_QorResult.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>

#include "unt_Gbk.h"

namespace {

// The line of the export after which its bets stand.
constexpr const char* ExportResultsLine = "[投注处理结果]";

// The characters a bet of the export consists of; separators and blanks are not among them.
bool IsBetChar(char c) {
  return IsBetDigit(c) || c == '*' || c == '#' || c == '(' || c == ')';
}

// A group character counts for a bet digit when it is that digit or "*".
bool CountsFor(char groupChar, char betChar) {
  return IsBetDigit(betChar) && (groupChar == betChar || groupChar == '*');
}

// Position j of the bet matches the draw: a digit equal to the draw's, or the draw has "*".
bool DrawMatches(std::string_view draw, std::string_view bet, std::size_t j) {
  return j < draw.size() && j < bet.size() && CountsFor(draw[j], bet[j]);
}

void WriteMatch(std::string& output, int count, std::string_view draw, std::string_view bet, int specCount) {
  char buf[16];
  char* end = std::to_chars(buf, buf + 12, count).ptr;
  // The prize rules of the special part ask only whether its last position matches, however
  // many special positions the lottery has.
  if (specCount > 0) {
    *end++ = '+';
    *end++ = !bet.empty() && DrawMatches(draw, bet, bet.size() - 1) ? '1' : '0';
  }
  output.assign(buf, end);
}

std::size_t BaseLen(std::string_view bet, int specCount) {
  const std::size_t s = static_cast<std::size_t>(std::max(0, specCount));
  return bet.size() > s ? bet.size() - s : 0;
}

// An export line: every entry after a ":" up to two blanks in a row.
void ReadExportLine(std::string_view line, TChipResult::TList& compounds, TChipResult::TList& singles) {
  std::string_view rest = line;
  for (std::size_t colon = rest.find(':'); colon != std::string_view::npos; colon = rest.find(':')) {
    rest = TrimView(rest.substr(colon + 1));
    std::size_t gap = rest.find("  ");
    std::string_view item = TrimView(gap != std::string_view::npos && gap >= 4 ? rest.substr(0, gap) : rest);
    if (item.size() <= 3) continue;
    std::string bet;
    for (char c : item)
      if (IsBetChar(c)) bet.push_back(c);
    if (bet.empty()) continue;
    (bet.find('(') != std::string::npos ? compounds : singles).push_back(std::move(bet));
  }
}

// The mask's "Y" positions where the first text has "*" or a digit of the second's class.
template <typename SameClass>
int CountClassMatch(std::string_view first, std::string_view second, std::string_view mask, SameClass same) {
  int n = 0;
  const std::size_t end = std::min({second.size(), mask.size(), first.size()});
  for (std::size_t j = 0; j < end; ++j) {
    if (mask[j] != 'Y' || !IsBetDigit(second[j])) continue;
    char f = first[j];
    if (f == '*' || (IsBetDigit(f) && same(f, second[j]))) ++n;
  }
  return n;
}

std::string NowText() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// " %wd: " of the export.
void AppendNumber(std::string& row, int64_t number, int width) {
  std::string digits = std::to_string(number);
  row.push_back(' ');
  if (static_cast<int>(digits.size()) < width) row.append(static_cast<std::size_t>(width) - digits.size(), ' ');
  row.append(digits);
  row.append(": ");
}

}  // namespace

bool TQorResult::ReadTextFile(const std::string& file, TList& compounds, TList& singles) {
  TTextLineReader reader;
  if (!reader.Open(file)) return false;
  std::string line;
  if (!reader.Next(line) || line.find("Qor") == std::string::npos)
    return SplitTextFile(file, compounds, PosCount(), singles);
  // The bets follow the line "[投注处理结果]": the head above it, the note among it, holds none,
  // whatever the note says. An export without that line is read from its first " 1:".
  static const std::string resultsLine = gbk::fromUtf8(ExportResultsLine);
  bool found = false;
  while (!found && reader.Next(line)) found = TrimView(line) == resultsLine;
  TTextLineReader again;
  TTextLineReader* from = &reader;
  if (!found) {
    if (!again.Open(file) || !again.Next(line)) return true;
    from = &again;
  }
  while (line.find(" 1:") == std::string::npos)
    if (!from->Next(line)) return true;
  do ReadExportLine(line, compounds, singles);
  while (from->Next(line));
  return true;
}

int64_t TQorResult::CountChips(std::string_view text) {
  if (text.empty()) return 1;
  int64_t n = 1;
  TCommaGroups cursor(text);
  std::string_view group;
  while (cursor.Next(group)) {
    int64_t size = static_cast<int64_t>(TrimView(group).size());
    if (size == 0) return 0;
    n = n > std::numeric_limits<int64_t>::max() / size ? std::numeric_limits<int64_t>::max() : n * size;
  }
  return n;
}

std::string TQorResult::FormatChipCount(std::string_view text) {
  return "共 " + std::to_string(CountChips(text)) + " 注";
}

bool TQorResult::SaveAsText(const std::string& outFile, const std::string& resultFile, const std::string& note,
                            const std::string& separator, int groupSize, int blankInterval, int compoundCols,
                            int singleCols) {
  const int n = PosCount();
  // Both passes move the progress and stop at a cancel.
  TList compounds;
  int64_t singles = 0;
  TRecordWalk walk(*Ctx().Progress);
  {
    TChipReader reader(resultFile);
    walk.SetRecords(reader.Count());
    if (!CollectCompounds(reader, n, compounds, singles, walk)) return false;
  }
  const TQorContext& ctx = Ctx();
  const int64_t count = ReadChipCount(resultFile);
  const int64_t before = CountChips(ctx.CurChipText);
  char ratio[64];
  std::snprintf(ratio, sizeof ratio, "%2.2f%%", before > 0 ? static_cast<double>(count) * 100.0 / before : 0.0);
  const std::string maker = Ctx().SysIni ? Ctx().SysIni->ReadString("SYSTEM", "MakerUrl", "") : std::string();

  std::string head;
  for (const std::string& l :
       {std::string("七星彩Qor"), std::string(), std::string(), "网址：" + maker, std::string(),
        std::string("[投注结果信息]"), "彩票名称：" + ctx.CurLotteryInfo.LotteryName,
        "彩票期号：" + ctx.CurIssue + "期", "投注复式：" + ctx.CurChipText,
        "处 理 前：" + FormatChipCount(ctx.CurChipText), "处理后注数: " + std::to_string(count) + " 注",
        "处理后资金: " + std::to_string(2 * count) + " 元", "投注时间: " + NowText(),
        "投注优化比: " + std::string(ratio), note, std::string(ExportResultsLine)}) {
    head += l;
    head += "\r\n";
  }

  TAtomicFileWriter out(outFile);
  out.Write(gbk::fromUtf8(head));
  const int64_t total = static_cast<int64_t>(compounds.size()) + singles;
  const int width = static_cast<int>(std::to_string(total).size());
  const std::string sep = OuterText(separator);
  const std::size_t group = groupSize > 0 ? static_cast<std::size_t>(groupSize) : 0;
  std::string row;
  int64_t number = 0;
  int rowNo = 0;
  int inRow = 0;
  auto endRow = [&](int cols, bool force) {
    if (inRow == 0 || (!force && inRow < cols)) return;
    row.append("\r\n");
    ++rowNo;
    if (blankInterval > 0 && rowNo % blankInterval == 0) row.append("\r\n");
    out.Write(row);
    row.clear();
    inRow = 0;
  };

  const int ccols = std::max(1, compoundCols);
  for (const auto& c : compounds) {
    AppendNumber(row, ++number, width);
    // Entries are 16 wide; a longer compound keeps all of it and one blank, so that the next
    // entry's leading blank makes the two blanks a reader splits at.
    row.append(c);
    row.append(std::max<std::size_t>(16, c.size() + 1) - c.size(), ' ');
    ++inRow;
    endRow(ccols, false);
  }
  endRow(ccols, true);
  out.Write("\r\n");

  rowNo = 0;
  const int scols = std::max(1, singleCols);
  if (singles > 0) {
    TChipReader reader(resultFile);
    std::string_view rec;
    while (reader.Next(rec)) {
      if (!SplitBet(TrimView(rec), n, [&](std::string_view bet, bool single) {
            if (!single) return;
            AppendNumber(row, ++number, width);
            for (std::size_t j = 0; j < bet.size(); ++j) {
              row.push_back(bet[j]);
              if (group > 0 && (j + 1) % group == 0 && j + 1 < bet.size()) row.append(sep);
            }
            row.append("    ");
            ++inRow;
            endRow(scols, false);
          }))
        break;
      if (!walk.Next()) return false;  // the writer is dropped: the target stays as it was
    }
  }
  endRow(scols, true);
  out.Write("\r\n");
  out.Write(gbk::fromUtf8("<打印结束>\r\n"));
  out.Commit();
  return true;
}

TStrArrayChip TQorResult::GetComplementCodes(const TStrArrayChip& codes) {
  TStrArrayChip out;
  out.reserve(codes.size());
  for (const auto& code : codes) {
    std::string digits = "0123456789";
    for (char c : code)
      if (std::size_t p = digits.find(c); p != std::string::npos) digits.erase(p, 1);
    out.push_back(std::move(digits));
  }
  return out;
}

int TQorResult::CountInCompound(std::string_view bet, std::string_view compound) {
  // Group j of the compound belongs to position j of the bet.
  if (bet.empty()) return 0;
  int n = 0;
  std::size_t j = 0;
  char digit = bet[0];
  for (char c : compound) {
    if (c == ',') {
      if (++j == bet.size()) break;
      digit = bet[j];
    } else {
      n += CountsFor(c, digit);
    }
  }
  return n;
}

int TQorResult::CountInCompoundMasked(std::string_view bet, std::string_view compound, std::string_view mask) {
  // The groups go, in order, to the positions the mask marks "Y".
  const std::size_t end = std::min(bet.size(), mask.size());
  std::size_t j = 0;
  auto nextY = [&] {
    while (j < end && mask[j] != 'Y') ++j;
  };
  nextY();
  int n = 0;
  for (char c : compound) {
    if (j >= end) break;
    if (c == ',') {
      ++j;
      nextY();
    } else {
      n += CountsFor(c, bet[j]);
    }
  }
  return n;
}

void TQorResult::GetMatchCount(std::string_view draw, std::string_view bet, std::string& output, int specCount) {
  const std::size_t end = std::min(BaseLen(bet, specCount), draw.size());
  int n = 0;
  for (std::size_t j = 0; j < end; ++j) n += CountsFor(draw[j], bet[j]);
  WriteMatch(output, n, draw, bet, specCount);
}

void TQorResult::GetMaxRunMatch(std::string_view draw, std::string_view bet, std::string& output, int specCount) {
  const std::size_t end = BaseLen(bet, specCount);
  int best = 0, run = 0;
  for (std::size_t j = 0; j < end; ++j) {
    run = DrawMatches(draw, bet, j) ? run + 1 : 0;
    best = std::max(best, run);
  }
  WriteMatch(output, best, draw, bet, specCount);
}

int TQorResult::CountBigSmallMatch(std::string_view first, std::string_view second, std::string_view mask) {
  return CountClassMatch(first, second, mask, [](char a, char b) { return (a - '0') / 5 == (b - '0') / 5; });
}

int TQorResult::CountOddEvenMatch(std::string_view first, std::string_view second, std::string_view mask) {
  return CountClassMatch(first, second, mask, [](char a, char b) { return (a & 1) == (b & 1); });
}

bool TQorResult::HasPairDifference(std::string_view bet, std::string_view mask, std::string_view differences) {
  // The differences of two digits lie in -9..9; mark those the list names in plain decimal.
  bool listed[19] = {};
  TCommaGroups cursor(differences);
  std::string_view entry;
  while (cursor.Next(entry)) {
    entry = TrimView(entry);
    int value = 0;
    auto r = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    if (r.ec != std::errc() || r.ptr != entry.data() + entry.size() || value < -9 || value > 9) continue;
    char canon[4];
    auto w = std::to_chars(canon, canon + sizeof canon, value);
    // "03" and "-0" are not how a difference is written
    if (std::string_view(canon, static_cast<std::size_t>(w.ptr - canon)) != entry) continue;
    listed[value + 9] = true;
  }
  const std::size_t end = std::min(bet.size(), mask.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (mask[i] == 'n' || !IsBetDigit(bet[i])) continue;
    for (std::size_t j = i + 1; j < end; ++j)
      if (mask[j] != 'n' && IsBetDigit(bet[j]) && listed[bet[i] - bet[j] + 9]) return true;
  }
  return false;
}

bool TQorResult::MatchesPattern(std::string_view mask, std::string_view bet, std::string_view pattern) {
  const bool groups = pattern.find(',') != std::string_view::npos;
  TCommaGroups cursor(pattern);
  std::string_view group;
  for (std::size_t j = 0; j < bet.size(); ++j) {
    bool have = groups && cursor.Next(group);
    if (j >= mask.size() || mask[j] == 'n') continue;
    if (!IsBetDigit(bet[j])) return false;
    if (groups) {
      if (!have || group.find(bet[j]) == std::string_view::npos) return false;
    } else if (j >= pattern.size() || pattern[j] != bet[j]) {
      return false;
    }
  }
  return true;
}

bool TQorResult::HasSumTail(std::string_view bet, std::string_view mask, std::string_view tails) {
  int sum = 0;
  const std::size_t end = std::min(bet.size(), mask.size());
  for (std::size_t j = 0; j < end; ++j)
    if (mask[j] != 'n' && IsBetDigit(bet[j])) sum += bet[j] - '0';
  return tails.find(static_cast<char>('0' + sum % 10)) != std::string_view::npos;
}
