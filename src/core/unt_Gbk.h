// The one codec between the program's UTF-8 and the GBK of every external text.
#pragma once
#include <string>
#include <string_view>

namespace gbk {
// GBK bytes to UTF-8. A byte sequence that is not GBK becomes "?" for each bad byte.
std::string toUtf8(std::string_view gbkText);
// UTF-8 to GBK bytes. A character GBK cannot hold becomes "?".
std::string fromUtf8(std::string_view utf8Text);
}  // namespace gbk
