// The updater runs only with a good signature of the maker's key.
#include "ed25519_key.h"
#include "qor_test.h"
#include "unt_UpdaterSign.h"

namespace {

class UpdaterSignTest : public QorTest {};

TEST_F(UpdaterSignTest, OnlyTheKeysOwnSignatureOfTheWholeFilePasses) {
  const TTestSigningKey key, other;
  const std::string program = "#!/bin/sh\necho update\n";
  WriteBytes(Home() / "key.pub", key.PublicPem());
  WriteBytes(Home() / "other.pub", other.PublicPem());
  WriteBytes(Home() / "u", program);
  WriteBytes(Home() / "u.sig", key.Sign(program));
  WriteBytes(Home() / "changed", program + " ");
  // An Ed25519 signature has 64 bytes, so this one lacks its last.
  WriteBytes(Home() / "short.sig", key.Sign(program).substr(0, 63));
  // The frame is that of a public key, but the text inside is not one.
  WriteBytes(Home() / "rsa.pub", "-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n");
  // Each failing row differs from the first in one file alone, so a wrong answer points to that
  // file. A missing program, signature or key has to give false, not an exception. The changed
  // program is just one blank longer, which shows that the signature covers the file to its end.
  struct {
    const char *File, *Sig, *Key;
    bool Ok;
  } cases[] = {
      {"u", "u.sig", "key.pub", true},        {"changed", "u.sig", "key.pub", false},
      {"u", "u.sig", "other.pub", false},     {"u", "short.sig", "key.pub", false},
      {"u", "u.sig", "missing.pub", false},   {"u", "missing.sig", "key.pub", false},
      {"missing", "u.sig", "key.pub", false}, {"u", "u.sig", "rsa.pub", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(online::VerifyUpdater(HomeFile(c.File), HomeFile(c.Sig), HomeFile(c.Key)), c.Ok)
        << c.File << " " << c.Sig << " " << c.Key;
}

}  // namespace
