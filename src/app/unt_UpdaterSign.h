// The check of a downloaded updater: an Ed25519 signature (64 raw bytes) of the whole file,
// against the maker's public key (PEM) shipped in the program folder.
#pragma once
#include <string>

namespace online {
// False when a file is missing or unreadable, the key is not an Ed25519 key, or the
// signature does not match.
bool VerifyUpdater(const std::string& file, const std::string& signatureFile, const std::string& publicKeyFile);
}  // namespace online
