/*
 * Turns past draw codes into condition lines and reads single bets in from files. The free and
 * feature generators both go through AppendKeptLines, which hands each line to KeptLine; the
 * feature one first swaps a code for its feature string. The interface generator leaves line
 * building to the plug-in dialog and only splits its answers. Nothing here keeps state between
 * calls: the line builders append to the caller's list, and removing repeats or joining the result
 * is a separate step. The comma text pair converts between a string list and one quoted text.
 */
#include "unt_HisCondLogic.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <unordered_set>

#include "unt_FileUtil.h"
#include "unt_Filter_Base.h"
#include "unt_Gbk.h"
#include "unt_QorFunc.h"
#include "unt_QorResult.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace hiscond {

namespace {

// A non-null mask decides alone and from/to are ignored; otherwise the half-open range from..to-1
// is kept. Chars "12345" with n 5, from 1, to 3 gives the prefix and then "*23**". A mask or chars
// shorter than n yields "*" for the positions it lacks, so the line always has n characters after
// the prefix.
std::string KeptLine(std::string_view chars, std::string_view prefix, int n, int from, int to,
                     const std::string* mask) {
  std::string line(prefix);
  line.reserve(prefix.size() + static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const bool kept = mask ? (static_cast<std::size_t>(i) < mask->size() && (*mask)[i] == 'Y') : (i >= from && i < to);
    line += kept && static_cast<std::size_t>(i) < chars.size() ? chars[i] : '*';
  }
  return line;
}

std::string LowerExt(const std::string& file) {
  return qor::ToLower(std::filesystem::path(file).extension().string());
}

}  // namespace

void AppendKeptLines(std::string_view chars, const TKeepRule& rule, std::string_view prefix,
                     std::vector<std::string>& lines) {
  if (chars.empty() || rule.PosCount <= 0) return;
  const int n = rule.PosCount;
  if (rule.Page == hpFixed) {
    lines.push_back(KeptLine(chars, prefix, n, 0, 0, &rule.Mask));
    return;
  }
  if (rule.Page != hpWindow || rule.Width < 1) return;
  // The last window ends exactly at PosCount: with 5 positions and Width 2 the starts are 0 to 3,
  // four lines. A Width above PosCount gives no line.
  for (int start = 0; start + rule.Width <= n; ++start)
    lines.push_back(KeptLine(chars, prefix, n, start, start + rule.Width, nullptr));
}

std::vector<std::string> FreeConditions(const std::vector<std::string>& codes, const TKeepRule& rule,
                                        std::string_view prefix) {
  std::vector<std::string> lines;
  for (const std::string& code : codes) AppendKeptLines(qor::TrimView(code), rule, prefix, lines);
  return lines;
}

int32_t FeatureKindOfPrefix(std::string_view prefix) {
  const std::size_t bar = prefix.find('|');
  std::string_view name = bar == std::string_view::npos ? prefix : prefix.substr(bar + 1);
  // Without a ":" find answers npos, and substr then keeps the whole rest as the name.
  name = name.substr(0, name.find(':'));
  if (name == "数字奇偶特征") return fkOddEven;
  if (name == "数字大小特征") return fkBigSmall;
  if (name == "数字质合特征") return fkPrime;
  if (name == "012路特征") return fkRoute;
  return -1;
}

std::vector<std::string> FeatureConditions(const std::vector<std::string>& codes, const TKeepRule& rule,
                                           std::string_view prefix) {
  std::vector<std::string> lines;
  const int32_t kind = FeatureKindOfPrefix(prefix);
  if (kind < 0) return lines;
  for (const std::string& code : codes) {
    const std::string_view trimmed = qor::TrimView(code);
    if (trimmed.empty()) continue;
    AppendKeptLines(TQorFunc::BetToFeatureString(trimmed, kind), rule, prefix, lines);
  }
  return lines;
}

bool FaceConditions(IHisCond* face, const std::vector<std::string>& codes, const TFaceRule& rule,
                    std::vector<std::string>& lines) {
  if (!face) return true;
  for (const std::string& raw : codes) {
    const std::string code = qor::Trim(raw);
    if (code.empty()) continue;
    // Fresh for each code, so a page without a case below adds no line instead of repeating the
    // previous code's answer.
    std::string answer;
    // A plug-in's dialog may raise anything; what it built before stays.
    try {
      switch (rule.Page) {
        case hpFixed:
          face->MaskCond(code, rule.Mask, answer);
          break;
        case hpWindow:
          face->WindowConds(code, rule.Width, rule.PosCount, answer);
          break;
        case hpTypeComb:
          face->TypeCombCond(code, rule.TypeSel, rule.ValueMask, answer);
          break;
        default:
          break;
      }
    } catch (...) {
      // Leaves before the split below, so whatever the raising call had put into answer is
      // dropped; only lines of earlier codes remain.
      return false;
    }
    for (std::string& line : qor::SplitLines(answer))
      if (!line.empty()) lines.push_back(std::move(line));
  }
  return true;
}

std::vector<std::string> RemoveRepeated(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  // insert reports true only for a text not seen before, so "a", "b", "a" gives "a", "b". The
  // comparison is exact, blanks and case included.
  for (const std::string& line : lines)
    if (seen.insert(line).second) out.push_back(line);
  return out;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

bool IsSingleCode(std::string_view line, int count) {
  // count is tested first because a negative one would turn into a huge size in the cast.
  return count > 0 && line.size() == static_cast<std::size_t>(count) &&
         std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> KeepSingleCodes(const std::vector<std::string>& lines, int count) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    const std::string_view t = qor::TrimView(line);
    if (IsSingleCode(t, count)) kept.emplace_back(t);
  }
  return kept;
}

bool LoadCodeFile(const std::string& file, std::vector<std::string>& lines, std::string& error) {
  lines.clear();
  error.clear();
  if (LowerExt(file) == ".qor") {
    try {
      TQorResult reader;
      reader.LoadChips(file, lines, false);
      return true;
    } catch (const std::exception& e) {
      // The reader may have added bets before it raised; a failed load hands back none of them.
      lines.clear();
      error = e.what();
      return false;
    }
  }
  try {
    lines = qor::SplitLines(gbk::toUtf8(TShareFunc::LoadFileToStr(file)));
  } catch (const std::exception&) {
    // Still answers true with an empty error, so a caller notices an unreadable text file only by
    // the empty list.
    lines.clear();
  }
  return true;
}

std::string ImportDoneText(int count) {
  return "文件导入完毕，本次共导入合法单式结果 " + std::to_string(count) + " 条！";
}

std::string DefaultChipDir(const TQorContext& ctx) {
  std::string dir = qor::NormalizeSlashes(ctx.WorkFiles.UserDir);
  // The two parts are joined without a separator, so WorkDir has to end in one. An empty UserDir
  // gives WorkDir itself.
  if (dir.empty() || dir.front() != '/') dir = ctx.WorkDir + dir;
  return dir;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> items;
  // The cast matters for Chinese text: where char is signed, UTF-8 bytes above 127 are negative
  // and would count as blanks.
  const auto blank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
  std::size_t p = 0;
  const std::size_t n = text.size();
  while (p < n && blank(text[p])) ++p;
  while (p < n) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          // A doubled quote stands for one quote inside the item, while a single one closes it. A
          // quote that is never closed takes the rest of the text.
          if (p + 1 < n && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const std::size_t start = p;
      while (p<n&& static_cast<unsigned char>(text[p])> ' ' && text[p] != ',') ++p;
      item.assign(text.substr(start, p - start));
    }
    items.push_back(std::move(item));
    while (p < n && blank(text[p])) ++p;
    if (p < n && text[p] == ',') {
      // A comma as the very last character still announces an item, so "a," gives "a" and an empty
      // one. In "a,,b" the middle item comes from the unquoted branch, which stops at once on the
      // second comma.
      if (p + 1 == n) items.emplace_back();
      do ++p;
      while (p < n && blank(text[p]));
    }
  }
  return items;
}

std::string JoinCommaText(const std::vector<std::string>& items) {
  if (items.size() == 1 && items.front().empty()) return "\"\"";
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) text += ',';
    const std::string& item = items[i];
    // Quotes exactly what SplitCommaText would otherwise cut or lose: blanks, commas, quotes and
    // empty items. The item a"b is written as "a""b".
    const bool quote = item.empty() || std::any_of(item.begin(), item.end(), [](char c) {
                         return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',';
                       });
    if (!quote) {
      text += item;
      continue;
    }
    text += '"';
    for (char c : item) {
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

}  // namespace hiscond
