// File helpers shared by every writer of the program.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace qor {
// Writes the bytes to a temporary file in the target's folder and renames it over the
// target, so a crash or a full disk never leaves a half-written file. Throws
// std::runtime_error with the path when the write fails; the target is then unchanged.
void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// A temporary file name beside the target, unique within this process and time.
std::filesystem::path TempPathBeside(const std::filesystem::path& target);

// Whether a file name is one TempPathBeside makes (".<name>.<pid>.<stamp>.<n>.tmp"), or the
// journal SQLite keeps beside such a file while it builds a database in it.
bool IsTempPathName(std::string_view fileName);
// The process id in a name IsTempPathName accepts; 0 for any other name, or when its number
// can be no process id.
long TempPathPid(std::string_view fileName);
// Deletes, in one folder (not below it), the temporaries of the atomic writers whose process
// no longer runs: what a killed write left there. A temporary of a running process (this one
// included) stays. For folders outside the data folder, before a write into them. Answers
// how many were deleted; errors are ignored.
int DeleteDeadTemporaries(const std::filesystem::path& folder);
// The same for the folder of a file about to be written.
int DeleteDeadTemporariesBeside(const std::filesystem::path& target);
// Deletes the temporaries of the atomic writers in one folder (not below it). Only at start,
// under the single-instance guard: no other run of the program can still be writing them.
// Answers how many were deleted; errors are ignored.
int DeleteStaleTemporaries(const std::filesystem::path& folder);

// Makes the data of an open file durable; false when the disk refuses.
bool SyncFd(int fd);
// The same for a file by name, and for a folder (the rename of a file inside it).
bool SyncFile(const std::filesystem::path& file);
bool SyncFolder(const std::filesystem::path& folder);

// The end of every atomic write: the finished temporary is made durable, renamed over the
// target and the folder synced, so a power loss leaves the old file or the new one, never an
// empty one. An error leaves the temporary where it is (the caller removes it).
std::error_code CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target);

// A stored path: "\" reads as "/".
std::string NormalizeSlashes(std::string path);
}  // namespace qor
