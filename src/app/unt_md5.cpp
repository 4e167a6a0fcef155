/*
 * Hashes bytes with OpenSSL's one-shot digest call and prints them as hex; the text form converts
 * to GBK first.
 */
#include "unt_md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "unt_Gbk.h"

std::string MD5HexBytes(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available");
  static const char* hex = "0123456789abcdef";
  std::string out(static_cast<size_t>(len) * 2, '0');
  for (unsigned int i = 0; i < len; ++i) {
    // The high half goes first: byte 0x0A becomes "0a".
    out[2 * i] = hex[digest[i] >> 4];
    out[2 * i + 1] = hex[digest[i] & 15];
  }
  return out;
}

std::string MD5Hex(std::string_view text) {
  return MD5HexBytes(gbk::fromUtf8(text));
}
