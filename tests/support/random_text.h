// Random short texts for property tests of the files the program writes: the pieces are the
// characters the line formats give a meaning to, blanks and control characters, Chinese, a
// character GBK cannot hold, and plain letters and digits.
#pragma once
#include <random>
#include <string>
#include <vector>

inline const std::vector<std::string>& RandomTextPieces() {
  static const std::vector<std::string> pieces = {"a", "Z", "1", " ", "\t", "[",  "]",  "=",  "&", "_",    "&_",
                                                  "|", ";", "#", ".", "\r", "\n", "过", "滤", "😀", "\x07", "插件"};
  return pieces;
}

// Up to maxPieces pieces (none at all now and then).
inline std::string RandomText(std::mt19937& rng, int maxPieces) {
  const auto& pieces = RandomTextPieces();
  std::string text;
  const int n = static_cast<int>(rng() % static_cast<unsigned>(maxPieces + 1));
  for (int i = 0; i < n; ++i) text += pieces[rng() % pieces.size()];
  return text;
}
