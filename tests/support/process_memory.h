// The process's resident memory, for tests that check it stays flat.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace qortest {

inline int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace qortest
