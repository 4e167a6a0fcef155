#include "unt_Gbk.h"

#include <iconv.h>

#include <cerrno>

namespace gbk {
namespace {

// Converts with iconv; on an invalid or unconvertible sequence one input byte
// (or one whole UTF-8 character) is replaced by '?' and the conversion goes on.
std::string convert(const char* to, const char* from, std::string_view in, bool inIsUtf8) {
  std::string out;
  if (in.empty()) return out;
  // Pure ASCII needs no conversion: digit texts take this path.
  bool ascii = true;
  for (unsigned char c : in)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return std::string(in);

  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.resize(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  size_t used = 0;
  while (srcLeft > 0) {
    char* dst = out.data() + used;
    size_t dstLeft = out.size() - used;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    used = out.size() - dstLeft;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ or EINVAL: skip the bad sequence.
    size_t skip = 1;
    if (inIsUtf8) {
      unsigned char c = static_cast<unsigned char>(*src);
      if (c >= 0xF0)
        skip = 4;
      else if (c >= 0xE0)
        skip = 3;
      else if (c >= 0xC0)
        skip = 2;
      if (skip > srcLeft) skip = srcLeft;
    }
    src += skip;
    srcLeft -= skip;
    if (out.size() - used < 1) out.resize(out.size() * 2);
    out[used++] = '?';
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  out.resize(used);
  return out;
}

}  // namespace

std::string toUtf8(std::string_view gbkText) {
  return convert("UTF-8", "GBK", gbkText, false);
}

std::string fromUtf8(std::string_view utf8Text) {
  return convert("GBK", "UTF-8", utf8Text, true);
}

}  // namespace gbk
