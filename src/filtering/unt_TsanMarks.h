// Hand-over marks for ThreadSanitizer: oneTBB is not built with it, so it cannot see how
// oneTBB orders the work it hands from thread to thread. HandOver(p) on one side and
// TakeOver(p) on the other tell it; in every other build they compile to nothing.
#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
inline void HandOver(const void* p) {
  __tsan_release(const_cast<void*>(p));
}
inline void TakeOver(const void* p) {
  __tsan_acquire(const_cast<void*>(p));
}
#else
inline void HandOver(const void*) {}
inline void TakeOver(const void*) {}
#endif
