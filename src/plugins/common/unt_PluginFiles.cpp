/*
 * Cuts the file path out of a condition line and loads such a file whole as UTF-8 lines.
 */
#include "unt_PluginFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "unt_Gbk.h"
#include "unt_TextUtil.h"

namespace qorplugin {

std::string LineFile(std::string_view line) {
  const size_t slash = line.find('/');
  if (slash == std::string_view::npos) return {};
  // With "3//data/a.txt" only the first slash is dropped, leaving "/data/a.txt".
  std::string file(line.substr(slash + 1));
  std::replace(file.begin(), file.end(), '\\', '/');
  return file;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  // Cleared before the checks, so a failed read leaves none of the caller's earlier lines.
  lines.clear();
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || ec) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  lines = qor::SplitLines(gbk::toUtf8(raw));
  return !lines.empty();
}

}  // namespace qorplugin
