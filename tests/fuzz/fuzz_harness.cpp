// The libFuzzer harness of one reader; QOR_FUZZ_ENTRY names its entry (fuzz_entries.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_entries.h"

// One empty input before the fuzzing starts: what the entry sets up once (the data folder,
// the plug-in libraries it loads) is in place before coverage is counted.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qorfuzz::QOR_FUZZ_ENTRY(std::string_view());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qorfuzz::QOR_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
