// The program's plain text helpers.
#include "unt_TextUtil.h"

#include <cctype>
#include <charconv>

namespace qor {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair so it counts as one break; "a\r\nb" gives two lines, not
    // three.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // After a final break start equals the size, so "a\n" gives one line and "a\n\n" gives "a" and
  // an empty one.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// Ending the last line too lets SplitLines restore an empty last line.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The result points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative char values, hence the unsigned cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool StrToInt32(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // from_chars accepts "-" but not "+", so the plus is skipped here; "+-5" must not pass as -5.
  if (i < text.size() && text[i] == '+') {
    ++i;
    if (i < text.size() && text[i] == '-') return false;
  }
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  if (first == last) return false;
  int32_t v = 0;
  auto [p, ec] = std::from_chars(first, last, v);
  // Trailing characters, even a blank, fail; value is then left unchanged.
  if (ec != std::errc() || p != last) return false;
  value = v;
  return true;
}

}  // namespace qor
