// The program's one random generator (random picks, random compounds, shuffles, the scrambler's
// first value), seeded from the clock once, at its first use. Main thread only.
#pragma once
#include <random>

namespace qor {
std::mt19937& ProgramRandom();
}  // namespace qor
