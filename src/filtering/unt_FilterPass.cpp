#include "unt_FilterPass.h"

#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// oneTBB hands blocks from stage to stage with atomics inside its own library, which
// ThreadSanitizer does not see; these mark the hand-overs so it sees what the pipeline orders.
#if defined(__SANITIZE_THREAD__)
void HandOver(const void* p) {
  __tsan_release(const_cast<void*>(p));
}
void TakeOver(const void* p) {
  __tsan_acquire(const_cast<void*>(p));
}
#else
void HandOver(const void*) {}
void TakeOver(const void*) {}
#endif

// One run of a stage: sees what the pass did before it started (start), what the stage did
// on the blocks before (stage, for a serial stage) and what was done to its block; what it
// does is seen in turn, also when it raises.
class TStageRun {
 public:
  TStageRun(const void* start, const void* stage, const void* block, const void* end)
      : FStage(stage), FBlock(block), FEnd(end) {
    TakeOver(start);
    if (FStage) TakeOver(FStage);
    if (FBlock) TakeOver(FBlock);
  }
  ~TStageRun() {
    if (FBlock) HandOver(FBlock);
    if (FStage) HandOver(FStage);
    HandOver(FEnd);
  }
  TStageRun(const TStageRun&) = delete;
  TStageRun& operator=(const TStageRun&) = delete;
  void SetBlock(const void* block) { FBlock = block; }

 private:
  const void* FStage;
  const void* FBlock;
  const void* FEnd;
};

// Records per block: about 512 KiB, so the blocks in flight stay small for any record length.
int64_t BlockRecords(int len) {
  return std::clamp<int64_t>((int64_t{512} << 10) / len, 4096, 256 << 10);
}

// One block of records on its way through the pass.
struct TBlock {
  TBlock(int64_t records, int len, bool sums)
      : Records(static_cast<size_t>(records * len)),
        Sorted(static_cast<size_t>(records * len)),
        Verdict(static_cast<size_t>(records)),
        Sum(sums ? static_cast<size_t>(records) : 0) {}

  std::vector<char> Records;
  std::vector<char> Sorted;      // the kept records, then the dropped ones
  std::vector<uint8_t> Verdict;  // 1 drops the record
  std::vector<int64_t> Sum;      // the total-tolerance sum of a bet still undecided
  int64_t Count = 0;
  int64_t Kept = 0;
};

// The bet of a record: a padded record is judged without its blanks.
std::string_view Chip(const TBlock& b, int len, int64_t i) {
  const std::string_view rec(b.Records.data() + i * len, static_cast<size_t>(len));
  const bool whole = static_cast<unsigned char>(rec.front()) > ' ' && static_cast<unsigned char>(rec.back()) > ' ';
  return whole ? rec : TrimView(rec);
}

void Read(TChipReader& source, TBlock& b, int64_t records) {
  if (source.ReadInto(b.Records.data(), records) != records)
    throw EChipFileError("对不起，无法读取投注结果文件：" + source.FileName());
  b.Count = records;
}

// Kept records to the front of Sorted and dropped ones after them, each in file order.
void Sort(TBlock& b, int len) {
  const uint8_t* v = b.Verdict.data();
  const int64_t n = b.Count;
  b.Kept = n - std::count(v, v + n, uint8_t{1});
  char* out[2] = {b.Sorted.data(), b.Sorted.data() + b.Kept * len};
  for (int64_t i = 0; i < n;) {
    int64_t j = i + 1;
    while (j < n && v[j] == v[i]) ++j;
    const size_t bytes = static_cast<size_t>((j - i) * len);
    std::memcpy(out[v[i]], b.Records.data() + i * len, bytes);
    out[v[i]] += bytes;
    i = j;
  }
}

void PutKept(const TBlock& b, IChipSink* kept) {
  if (kept && b.Kept) kept->Put(b.Sorted.data(), b.Kept);
}

void PutDropped(const TBlock& b, int len, IChipSink* dropped, TFilterPassResult& result) {
  if (dropped && b.Count > b.Kept) dropped->Put(b.Sorted.data() + b.Kept * len, b.Count - b.Kept);
  result.Judged += b.Count;
  result.Kept += b.Kept;
  result.Dropped += b.Count - b.Kept;
}

// The whole pass on the calling thread, reporting every step records as before.
TFilterPassResult SerialPass(const TFilterFactoryBase& set, TChipReader& source, IChipSink* kept, IChipSink* dropped,
                             IProgress& progress, int64_t step) {
  TFilterPassResult result;
  const int len = source.RecordLen();
  const int64_t total = source.Count() - source.Position();
  TBlock b(std::min(BlockRecords(len), std::max<int64_t>(total, 1)), len, false);
  const int64_t size = static_cast<int64_t>(b.Verdict.size());
  int64_t nextReport = step - 1;  // the report comes before this record is judged
  while (result.Judged < total) {
    Read(source, b, std::min(size, total - result.Judged));
    for (int64_t i = 0; i < b.Count;) {
      const int64_t until = std::min(b.Count, nextReport - result.Judged);
      for (; i < until; ++i) b.Verdict[static_cast<size_t>(i)] = set.Execute(Chip(b, len, i)) ? 1 : 0;
      if (i == b.Count) break;
      progress.SetProgress(static_cast<int>(nextReport + 1), false);
      if (progress.Cancelled()) {
        result.Judged += i;
        result.Cancelled = true;
        return result;
      }
      nextReport += step;
    }
    Sort(b, len);
    PutKept(b, kept);
    PutDropped(b, len, dropped, result);
  }
  return result;
}

// Blocks to reuse: the reader takes one, the writer gives it back.
class TBlockPool {
 public:
  TBlockPool(int64_t records, int len, bool sums) : FRecords(records), FLen(len), FSums(sums) {}
  TBlock* Take() {
    std::lock_guard<std::mutex> guard(FLock);
    if (FFree.empty()) {
      FAll.push_back(std::make_unique<TBlock>(FRecords, FLen, FSums));
      return FAll.back().get();
    }
    TBlock* b = FFree.back();
    FFree.pop_back();
    return b;
  }
  void Give(TBlock* b) {
    std::lock_guard<std::mutex> guard(FLock);
    FFree.push_back(b);
  }

 private:
  std::mutex FLock;
  std::vector<std::unique_ptr<TBlock>> FAll;
  std::vector<TBlock*> FFree;
  int64_t FRecords;
  int FLen;
  bool FSums;
};

class TParallelPass {
 public:
  TParallelPass(const TFilterFactoryBase& set, TChipReader& source, IChipSink* kept, IChipSink* dropped, int threads)
      : FSet(set),
        FSource(source),
        FKept(kept),
        FDropped(dropped),
        FThreads(threads),
        FLen(source.RecordLen()),
        FLeft(source.Count() - source.Position()),
        FSplit(set.ReentrantRunCount()),
        FRunCount(set.RunCount()),
        FPool(BlockRecords(FLen), FLen, FSplit < FRunCount) {}

  TFilterPassResult Run(IProgress& progress) {
    std::thread worker([this] { Work(); });
    int64_t shown = 0;
    bool stopAsked = false;
    for (bool done = false; !done;) {
      int64_t read = 0;
      {
        std::unique_lock<std::mutex> lock(FLock);
        FChanged.wait_for(lock, std::chrono::milliseconds(30), [&] { return FDone || FRead != shown; });
        read = FRead;
        done = FDone;
      }
      // Also when nothing was read meanwhile (a slow filter holds every block in flight): the
      // progress window handles its events, and so its cancel button, only in SetProgress.
      if (read > 0) progress.SetProgress(static_cast<int>(read), false);
      shown = read;
      if (!stopAsked && progress.Cancelled()) {
        stopAsked = true;
        FStop.store(true, std::memory_order_relaxed);
      }
    }
    worker.join();
    if (FError) std::rethrow_exception(FError);
    FResult.Cancelled = stopAsked;
    return FResult;
  }

 private:
  void Work() {
    HandOver(&FStart);
    try {
      tbb::task_arena arena(FThreads);
      arena.execute([this] { tbb::parallel_pipeline(static_cast<size_t>(FThreads) * 2, Chain()); });
    } catch (...) {
      FError = std::current_exception();
    }
    TakeOver(&FEnd);
    std::lock_guard<std::mutex> guard(FLock);
    FDone = true;
    FChanged.notify_one();
  }

  tbb::filter<void, void> Chain() {
    using tbb::filter_mode;
    auto read = tbb::make_filter<void, TBlock*>(filter_mode::serial_in_order, [this](tbb::flow_control& fc) {
      TStageRun run(&FStart, &FReaderStage, nullptr, &FEnd);
      if (FLeft == 0 || FStop.load(std::memory_order_relaxed)) {
        fc.stop();
        return static_cast<TBlock*>(nullptr);
      }
      TBlock* b = FPool.Take();
      run.SetBlock(b);
      const int64_t n = std::min<int64_t>(FLeft, static_cast<int64_t>(b->Verdict.size()));
      Read(FSource, *b, n);
      FLeft -= n;
      std::lock_guard<std::mutex> guard(FLock);
      FRead += n;
      FChanged.notify_one();
      return b;
    });
    auto judge = tbb::make_filter<TBlock*, TBlock*>(filter_mode::parallel, [this](TBlock* b) {
      TStageRun run(&FStart, nullptr, b, &FEnd);
      const bool sums = !b->Sum.empty();
      for (int64_t i = 0; i < b->Count; ++i) {
        int64_t sum = 0;
        bool drop = FSet.ExecutePart(Chip(*b, FLen, i), 0, FSplit, sum);
        if (sums)
          b->Sum[static_cast<size_t>(i)] = sum;
        else
          drop = drop || sum < FSet.TotalErrMin;
        b->Verdict[static_cast<size_t>(i)] = drop ? 1 : 0;
      }
      return b;
    });
    // The plug-in filters and those after them, for the bets still undecided.
    auto finish = tbb::make_filter<TBlock*, TBlock*>(filter_mode::serial_in_order, [this](TBlock* b) {
      TStageRun run(&FStart, &FFinishStage, b, &FEnd);
      for (int64_t i = 0; i < b->Count; ++i) {
        uint8_t& v = b->Verdict[static_cast<size_t>(i)];
        if (v) continue;
        int64_t& sum = b->Sum[static_cast<size_t>(i)];
        v = FSet.ExecutePart(Chip(*b, FLen, i), FSplit, FRunCount, sum) || sum < FSet.TotalErrMin ? 1 : 0;
      }
      return b;
    });
    auto sort = tbb::make_filter<TBlock*, TBlock*>(filter_mode::parallel, [this](TBlock* b) {
      TStageRun run(&FStart, nullptr, b, &FEnd);
      Sort(*b, FLen);
      return b;
    });
    // The two sides are written by two stages, so both files grow at once.
    auto writeKept = tbb::make_filter<TBlock*, TBlock*>(filter_mode::serial_in_order, [this](TBlock* b) {
      TStageRun run(&FStart, &FKeptStage, b, &FEnd);
      PutKept(*b, FKept);
      return b;
    });
    auto writeDropped = tbb::make_filter<TBlock*, void>(filter_mode::serial_in_order, [this](TBlock* b) {
      TStageRun run(&FStart, &FDroppedStage, b, &FEnd);
      PutDropped(*b, FLen, FDropped, FResult);
      FPool.Give(b);
    });
    if (FSplit < FRunCount) return read & judge & finish & sort & writeKept & writeDropped;
    return read & judge & sort & writeKept & writeDropped;
  }

  const TFilterFactoryBase& FSet;
  TChipReader& FSource;
  IChipSink* FKept;
  IChipSink* FDropped;
  const int FThreads;
  const int FLen;
  int64_t FLeft;  // the reader's
  const int FSplit;
  const int FRunCount;
  TBlockPool FPool;
  TFilterPassResult FResult;  // the last stage's
  std::atomic<bool> FStop{false};
  std::exception_ptr FError;

  std::mutex FLock;  // guards FRead and FDone
  std::condition_variable FChanged;
  int64_t FRead = 0;
  bool FDone = false;

  // Marks of the hand-overs (see HandOver).
  char FStart = 0, FEnd = 0, FReaderStage = 0, FFinishStage = 0, FKeptStage = 0, FDroppedStage = 0;
};

}  // namespace

int FilterPassThreads() {
  if (const char* text = std::getenv("QOR_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1 && n <= 1024) return static_cast<int>(n);
  }
  return std::max(1, tbb::info::default_concurrency());
}

TFilterPassResult RunFilterPass(const TFilterFactoryBase& set, TChipReader& source, IChipSink* kept, IChipSink* dropped,
                                IProgress& progress, const TFilterPassOptions& options) {
  const int threads = options.Threads > 0 ? options.Threads : FilterPassThreads();
  const int64_t left = source.Count() - source.Position();
  // A single block gains nothing from the pipeline.
  if (threads <= 1 || left <= BlockRecords(source.RecordLen()))
    return SerialPass(set, source, kept, dropped, progress, std::max(1, options.ProgressStep));
  TParallelPass pass(set, source, kept, dropped, threads);
  return pass.Run(progress);
}
