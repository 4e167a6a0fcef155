/*
 * Hands out one engine by reference, so each draw advances the sequence for all callers.
 */
#include "unt_Random.h"

#include <chrono>

namespace qor {
std::mt19937& ProgramRandom() {
  static std::mt19937 random(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return random;
}
}  // namespace qor
