// The process's memory as the benchmarks report it.
#pragma once
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace qorbench {

// Peak resident size so far, in KiB.
inline long PeakKiB() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident size now, in KiB.
inline long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace qorbench
