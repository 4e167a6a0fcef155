// File helpers shared by every writer of the program.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qor {
// Writes the bytes to a temporary file in the target's folder and renames it over the
// target, so a crash or a full disk never leaves a half-written file. Throws
// std::runtime_error with the path when the write fails; the target is then unchanged.
void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// A temporary file name beside the target, unique within this process and time.
std::filesystem::path TempPathBeside(const std::filesystem::path& target);

// A stored path: "\" reads as "/".
std::string NormalizeSlashes(std::string path);
}  // namespace qor
