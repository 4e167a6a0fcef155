// unt_TextUtil: the program's plain text helpers (line lists, trimming, strict integers),
// shared by every layer; the condition texts of filters use them too.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
// Splits like a string list's text: breaks at CR LF, CR or LF, keeps empty lines in the
// middle, no empty last line after a final line break.
std::vector<std::string> SplitLines(std::string_view text);
// The text of a string list: every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
// Drops control characters and blanks at both ends.
std::string_view TrimView(std::string_view text);
inline std::string Trim(std::string_view text) {
  return std::string(TrimView(text));
}
// The text with its letters in lower case (the C library's rule, byte by byte).
std::string ToLower(std::string_view text);
// Whether text begins with prefix, letters of either case; prefix is written in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// A decimal integer: optional leading blanks, an optional sign, digits to the end. False
// for anything else, an empty text and a value outside 32 bits.
bool StrToInt32(std::string_view text, int32_t& value);
}  // namespace qor
