// MD5Hex: the signatures of the purchase service, an MD5 digest of the GBK bytes of a text.
#pragma once
#include <string>
#include <string_view>

// 32 lower-case hexadecimal digits of the MD5 of the text's GBK bytes.
std::string MD5Hex(std::string_view text);
// The same of raw bytes (the text already in GBK, or ASCII).
std::string MD5HexBytes(std::string_view bytes);
