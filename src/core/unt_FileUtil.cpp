#include "unt_FileUtil.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace qor {

std::filesystem::path TempPathBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name(".");
  name.append(target.filename().string());
  for (auto part : {std::to_string(::getpid()), std::to_string(stamp), std::to_string(counter++)}) {
    name.push_back('.');
    name.append(part);
  }
  name.append(".tmp");
  return target.parent_path() / name;
}

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path tmp = TempPathBeside(target);
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) throw std::runtime_error("无法写入文件：" + target.string());
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    throw std::runtime_error("无法写入文件：" + target.string());
  }
}

std::string NormalizeSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace qor
