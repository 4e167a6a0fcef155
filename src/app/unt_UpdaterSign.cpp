/*
 * Accepts a file only if its detached signature verifies against an Ed25519 public key read from a
 * PEM file; a failed load, parse or check gives false.
 */
#include "unt_UpdaterSign.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "unt_ShareFunc.h"

namespace online {
bool VerifyUpdater(const std::string& file, const std::string& signatureFile, const std::string& publicKeyFile) {
  std::string data, signature, pem;
  try {
    data = TShareFunc::LoadFileToStr(file);
    signature = TShareFunc::LoadFileToStr(signatureFile);
    pem = TShareFunc::LoadFileToStr(publicKeyFile);
  } catch (const std::exception&) {
    return false;
  }
  if (signature.size() != 64 || pem.empty()) return false;
  // The BIO reads pem in place, so pem must outlive it.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  if (!bio) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                          EVP_PKEY_free);
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // No digest is named because Ed25519 does its own hashing; it also needs the whole message in
  // one EVP_DigestVerify call.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Only 1 is a match: 0 means a mismatch and negative values mean errors.
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace online
