// The seed corpus of every fuzz harness, fed to the same entry the harness calls: the readers
// take each seed without crashing, in the ordinary test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_entries.h"

namespace fs = std::filesystem;

namespace {

TEST(FuzzCorpus, EveryReaderTakesEverySeed) {
  const fs::path corpus = QOR_FUZZ_CORPUS;
  for (const qorfuzz::TEntry& entry : qorfuzz::Entries()) {
    const fs::path dir = corpus / entry.Name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int seeds = 0;
    for (const auto& file : fs::directory_iterator(dir)) {
      std::ifstream in(file.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      SCOPED_TRACE(file.path().string());
      EXPECT_NO_THROW(entry.Run(bytes.str()));
      ++seeds;
    }
    EXPECT_GE(seeds, 2) << entry.Name;
  }
}

}  // namespace
