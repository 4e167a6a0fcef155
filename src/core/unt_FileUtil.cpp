#include "unt_FileUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace qor {

// For target "qor.ini" the name looks like ".qor.ini.<pid>.<stamp>.0.tmp". Staying in the target's
// folder keeps the later rename within one file system. The atomic counter separates two calls
// that read the same clock value.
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

namespace {
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Whether name is one TempPathBeside makes (or its journal); pid := its process id, 0 when
// the number can be no process id.
bool ParseTempPathName(std::string_view name, long& pid) {
  pid = 0;
  constexpr std::string_view journal = "-journal";
  if (name.size() > journal.size() && name.substr(name.size() - journal.size()) == journal)
    name.remove_suffix(journal.size());
  constexpr std::string_view ext = ".tmp";
  if (name.size() < 2 || name.front() != '.' || name.substr(name.size() - std::min(name.size(), ext.size())) != ext)
    return false;
  name.remove_suffix(ext.size());
  // The three numbers, from the end (counter, stamp, process id); what is left is the
  // target's own name.
  std::string_view digits;
  for (int k = 0; k < 3; ++k) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || !AllDigits(name.substr(dot + 1))) return false;
    digits = name.substr(dot + 1);
    name = name.substr(0, dot);
  }
  if (name.size() <= 1) return false;
  if (digits.size() <= 9)
    for (char c : digits) pid = pid * 10 + (c - '0');
  return true;
}
}  // namespace

bool IsTempPathName(std::string_view name) {
  long pid;
  return ParseTempPathName(name, pid);
}

long TempPathPid(std::string_view name) {
  long pid;
  return ParseTempPathName(name, pid) ? pid : 0;
}

namespace {
// Deletes the temporaries in folder that keep(pid) does not keep.
template <class TKeep>
int DeleteTemporaries(const std::filesystem::path& folder, TKeep keep) {
  int n = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    long pid = 0;
    if (!ParseTempPathName(it->path().filename().string(), pid) || keep(pid)) continue;
    if (std::filesystem::remove(it->path(), ignored)) ++n;
  }
  return n;
}

bool ProcessRuns(long pid) {
  // Signal 0 checks without signalling; EPERM is a process of another user. A number that
  // can be no process id runs nothing (and 0 must not reach kill: it means the group).
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}
}  // namespace

int DeleteStaleTemporaries(const std::filesystem::path& folder) {
  return DeleteTemporaries(folder, [](long) { return false; });
}

int DeleteDeadTemporaries(const std::filesystem::path& folder) {
  return DeleteTemporaries(folder, ProcessRuns);
}

int DeleteDeadTemporariesBeside(const std::filesystem::path& target) {
  return DeleteDeadTemporaries(FolderOf(target));
}

bool SyncFd(int fd) {
  while (::fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

bool SyncFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SyncFd(fd);
  ::close(fd);
  return ok;
}

bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SyncFd(fd);
  ::close(fd);
  return ok;
}

std::error_code CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target) {
  const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  const bool synced = SyncFd(fd);
  const int err = errno;
  ::close(fd);
  if (!synced) return {err, std::generic_category()};
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (!ec) SyncFolder(FolderOf(target));
  return ec;
}

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path tmp = TempPathBeside(target);
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) throw std::runtime_error("无法写入文件：" + target.string());
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands before "&& ok" so that it runs even after a short write; fclose below does the
  // same, so the handle is always released.
  ok = (std::fflush(f) == 0) && ok;
  // On disk before the rename, so a power loss leaves the old file or the new one, never an empty one.
  ok = ok && SyncFd(::fileno(f));
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    throw std::runtime_error("无法写入文件：" + target.string());
  }
  SyncFolder(FolderOf(target));
}

std::string NormalizeSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace qor
