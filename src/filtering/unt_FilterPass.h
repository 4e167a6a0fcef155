// RunFilterPass: the one pass that judges every record of a result file with a prepared
// filter set and hands each record, in file order, to the kept or the eliminated side. The
// filter run of the main window uses it, and so does every later pass that judges a file
// with a set (batch filtering, validation, recovery of eliminated bets).
//
// The records are read in blocks of about 512 KiB and judged on all threads (oneTBB
// parallel_pipeline: in-order reader, parallel judging, in-order writers); the sides receive
// the same records in the same order for any thread count. The set's filters up to its
// first plug-in filter judge in parallel; the plug-in filters and those after them finish
// the bets still undecided on one thread at a time, in file order (a library judges one
// condition text at a time). A bounded number of blocks is in flight.
//
// Only the calling thread talks to the progress (it may be a window): it reports the
// records read and polls Cancelled(); a cancel stops the pass at the next block. The sides
// may then hold part of the output: the caller drops it (an uncommitted TChipWriter leaves
// its target as it was).
#pragma once
#include <cstdint>

#include "unt_ChipResult.h"
#include "unt_Filter_Factory_Base.h"
#include "unt_Interfaces.h"

// Where the records of one side of a pass go.
class IChipSink {
 public:
  // count records of the source's record length, one after the other.
  virtual void Put(const char* records, int64_t count) = 0;

 protected:
  ~IChipSink() = default;
};

// A side written into a result file.
class TChipWriterSink final : public IChipSink {
 public:
  explicit TChipWriterSink(TChipWriter& writer) : FWriter(writer) {}
  void Put(const char* records, int64_t count) override { FWriter.WriteBlock(records, count); }

 private:
  TChipWriter& FWriter;
};

struct TFilterPassOptions {
  // Threads that judge; 0: FilterPassThreads(). 1 judges on the calling thread alone.
  int Threads = 0;
  // On one thread, records between two progress reports; with more, a report follows each block.
  int ProgressStep = 500;
};

struct TFilterPassResult {
  int64_t Judged = 0;  // records read and judged
  int64_t Kept = 0;
  int64_t Dropped = 0;
  bool Cancelled = false;
};

// The threads a pass uses: the environment variable QOR_THREADS when it holds a whole number
// from 1 to 1024, else every hardware thread the process may use.
int FilterPassThreads();

// Judges the records of source from its position on with set (PrepareAll already done). A
// padded record is judged without its blanks and passed on whole. A null side only counts.
// Exceptions of the filters and of the sides reach the caller; a source that ends before its
// count raises EChipFileError.
TFilterPassResult RunFilterPass(const TFilterFactoryBase& set, TChipReader& source, IChipSink* kept, IChipSink* dropped,
                                IProgress& progress, const TFilterPassOptions& options = {});
