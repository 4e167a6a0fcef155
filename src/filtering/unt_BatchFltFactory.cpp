/*
 * Reads batch lists of filter plans, prepares one TFilterFactory per listed plan and runs a judge
 * over a file of fixed-length bet records. Files hold GBK text and are converted to UTF-8 on
 * reading. A batch must be loaded before Prepare, which builds Factories in the order of Projects;
 * PrepareBatchList does both and returns an empty string on success, else the message to show.
 * RunBatBatPass splits the records block by block into a kept and a dropped sink, in file order on
 * one thread or many.
 */
#include "unt_BatchFltFactory.h"

#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "unt_Filter_Base.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace fs = std::filesystem;

// Reads three forms: "@1 2 --- --- text" with the text from offset 13, "&1 2 text" with the text
// from offset 5, and a bare text. In the marked forms offset 1 disables the item only when it is
// "0", and offset 3 is the state; a missing or out-of-range state becomes 0.
TCheckListItem ParseCheckListLine(std::string_view line) {
  TCheckListItem item;
  auto state = [&line](size_t at) { return line.size() > at ? line[at] - '0' : 0; };
  if (!line.empty() && line[0] == '@') {
    item.Enabled = line.size() < 2 || line[1] != '0';
    item.State = state(3);
    item.Text = qor::Trim(line.size() > 13 ? line.substr(13) : std::string_view());
  } else if (!line.empty() && line[0] == '&') {
    item.Enabled = line.size() < 2 || line[1] != '0';
    item.State = state(3);
    item.Text = qor::Trim(line.size() > 5 ? line.substr(5) : std::string_view());
  } else {
    item.Text = qor::Trim(line);
  }
  if (item.State < 0 || item.State > 2) item.State = 0;
  return item;
}

// Writes the "@" form only. The prefix is 13 characters long, the offset ParseCheckListLine cuts
// at, and the state takes one digit, so it must stay within 0 to 2 to be read back.
std::string CheckListLine(const TCheckListItem& item) {
  std::string line = "@";
  line += item.Enabled ? '1' : '0';
  line += ' ';
  line += static_cast<char>('0' + item.State);
  line += " --- --- ";
  return line + item.Text;
}

std::string PlanListText(const TPlanList& list) {
  std::string text;
  if (list.CanErr) text = "E|" + std::to_string(list.CanErrMin) + "-" + std::to_string(list.CanErrMax) + "\r\n";
  for (const TCheckListItem& item : list.Items) text += CheckListLine(item) + "\r\n";
  return text;
}

TPlanList ParsePlanList(std::string_view text) {
  TPlanList list;
  std::vector<std::string> lines = qor::SplitLines(text);
  for (const std::string& line : lines) list.Items.push_back(ParseCheckListLine(line));
  // The tolerance line has no marker, so it arrives here as the text of the first item. If it
  // reads as a range it is taken out of the items; otherwise the fields are reset, whatever
  // ParseRange left in them.
  if (!list.Items.empty() &&
      TFilter::ParseRange(list.Items.front().Text, list.CanErr, list.CanErrMin, list.CanErrMax, 'e')) {
    list.Items.erase(list.Items.begin());
  } else {
    list.CanErr = false;
    list.CanErrMin = list.CanErrMax = 0;
  }
  return list;
}

bool LoadPlanList(const std::string& path, TPlanList& list) {
  std::error_code ec;
  // The overload with an error_code reports a failed lookup as false instead of throwing; list is
  // then unchanged.
  if (path.empty() || !fs::is_regular_file(path, ec)) return false;
  list = ParsePlanList(gbk::toUtf8(TShareFunc::LoadFileToStr(path)));
  return true;
}

void SavePlanList(const std::string& path, const TPlanList& list) {
  TShareFunc::SaveStrToFile(path, gbk::fromUtf8(PlanListText(list)));
}

TBatchFltFactory::TBatchFltFactory(TQorContext& ctx) : FCtx(ctx) {
  Init();
}

TBatchFltFactory::~TBatchFltFactory() {
  FreeFactories();
}

void TBatchFltFactory::Init() {
  FreeFactories();
  Projects.clear();
  CanErr = false;
  CanErrMin = CanErrMax = 0;
}

void TBatchFltFactory::FreeFactories() {
  Factories.clear();
}

bool TBatchFltFactory::LoadFromFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return false;
  std::vector<std::string> lines = qor::SplitLines(gbk::toUtf8(TShareFunc::LoadFileToStr(path)));
  // Old contents go only after the path check, so a missing file leaves the batch as it was.
  // Factories still belong to the previous Projects until Prepare runs.
  Projects.clear();
  CanErr = false;
  CanErrMin = CanErrMax = 0;
  if (!lines.empty()) {
    CanErr = TFilter::ParseRange(qor::TrimView(lines.front()), CanErr, CanErrMin, CanErrMax, 'e');
    if (CanErr)
      lines.erase(lines.begin());
    else
      CanErrMin = CanErrMax = 0;
  }
  for (const std::string& line : lines) {
    const TCheckListItem item = ParseCheckListLine(line);
    // Only state 1 sets the last field; 0 and 2 both clear it.
    Projects.push_back({item.Text, 0, item.State == 1});
  }
  return true;
}

// An empty answer means the range is accepted, which includes a batch without tolerance. A range
// such as 3-1 is refused, with the file name added when there is one.
std::string CheckBatchRange(bool canErr, int32_t min, int32_t max, const std::string& file) {
  if (!canErr || min <= max) return {};
  return std::string(BatRangeText) + "\r\n批量容错：" + std::to_string(min) + "-" + std::to_string(max) +
         (file.empty() ? "" : "\r\n" + file);
}

std::string PrepareBatchPlan(TFilterFactory& set, const std::string& file, std::string_view badText) {
  const std::string bad = std::string(badText) + "\r\n" + file;
  try {
    if (!set.LoadFromFile(file)) return bad;
    // Any file reads as a plan of no filters: such a plan would keep every bet.
    if (set.Count() == 0) return std::string(BatEmptyPlanText) + "\r\n" + file;
    if (!set.PrepareAll()) return bad;
  } catch (const std::exception&) {
    // An exception while loading or preparing becomes the same message as a plain failure, so
    // callers have one result to test.
    return bad;
  }
  return {};
}

bool TBatchFltFactory::Prepare() {
  FreeFactories();
  ErrorText.clear();
  Refused = false;
  for (const TFltProjectSet& p : Projects) {
    auto set = std::make_unique<TFilterFactory>(FCtx);
    ErrorText = PrepareBatchPlan(*set, p.FileName, BadPlanText);
    if (!ErrorText.empty()) {
      // Tells a plan without filters from one that could not be read or prepared. This relies on
      // PrepareBatchPlan putting BatEmptyPlanText at the very start of its message.
      Refused = ErrorText.starts_with(BatEmptyPlanText);
      return false;
    }
    Factories.push_back(std::move(set));
  }
  return true;
}

std::string PrepareBatchList(TBatchFltFactory& batch, const std::string& file, std::string_view badText) {
  const std::string bad = std::string(badText) + "\r\n" + file;
  bool read = false;
  try {
    read = batch.LoadFromFile(file);
  } catch (const std::exception&) {
    read = false;
  }
  if (!read) return bad;
  std::string refusal = CheckBatchRange(batch.CanErr, batch.CanErrMin, batch.CanErrMax, file);
  if (!refusal.empty()) return refusal;
  if (batch.Projects.empty()) return std::string(BatEmptyListText) + "\r\n" + file;
  if (batch.Prepare()) return {};
  // A refused plan keeps its own message, followed by the list that names it. Any other failure is
  // reported against the list file, while batch.ErrorText still names the plan.
  return batch.Refused ? batch.ErrorText + "\r\n<< " + file : bad;
}

// True only if each plan can run all its filters reentrantly: one plan with 3 of 4 makes the whole
// batch false.
bool TBatchFltFactory::Reentrant() const {
  for (const auto& f : Factories)
    if (f->ReentrantRunCount() < f->RunCount()) return false;
  return true;
}

namespace {

std::string_view RecordChip(const char* rec, int len) {
  const std::string_view r(rec, static_cast<size_t>(len));
  // Skips the trim for records that fill their whole width. The casts matter where char is signed,
  // since bytes from 0x80 up would compare below a space. The record must have at least one byte,
  // and the view returned points into the block's buffer.
  const bool whole = static_cast<unsigned char>(r.front()) > ' ' && static_cast<unsigned char>(r.back()) > ' ';
  return whole ? r : TrimView(r);
}

struct TBatBlock {
  explicit TBatBlock(int64_t records, int len)
      : Recs(static_cast<size_t>(records * len)),
        Sorted(static_cast<size_t>(records * len)),
        Verdict(static_cast<size_t>(records)) {}
  std::vector<char> Recs;
  std::vector<char> Sorted;  // the kept records, then the dropped ones, each in file order
  std::vector<uint8_t> Verdict;
  int64_t Count = 0;
  int64_t Kept = 0;
};

// Partitions the block stably: judge all records, count the kept ones, then copy runs of equal
// verdicts. Verdicts 0, 1, 1, 0 give Kept 2; records 0 and 3 go to the front of Sorted, and 1 and
// 2 follow from offset 2 * len.
void JudgeBlock(const TBatBatJudge& judge, TBatBlock& b, int len) {
  const char* base = b.Recs.data();
  uint8_t* v = b.Verdict.data();
  const int64_t n = b.Count;
  for (int64_t i = 0; i < n; ++i) v[i] = judge.Drops(RecordChip(base + i * len, len)) ? 1 : 0;
  b.Kept = n - std::count(v, v + n, uint8_t{1});
  // Indexed by the verdict, so Kept must be known first: the dropped part begins where the kept
  // part ends.
  char* out[2] = {b.Sorted.data(), b.Sorted.data() + b.Kept * len};
  for (int64_t i = 0; i < n;) {
    int64_t j = i + 1;
    while (j < n && v[j] == v[i]) ++j;
    const size_t bytes = static_cast<size_t>((j - i) * len);
    std::memcpy(out[v[i]], base + i * len, bytes);
    out[v[i]] += bytes;
    i = j;
  }
}

// A null sink discards its part, but the totals still count it.
void PutBlock(const TBatBlock& b, int len, IChipSink* kept, IChipSink* dropped, TFilterPassResult& result) {
  if (kept && b.Kept) kept->Put(b.Sorted.data(), b.Kept);
  if (dropped && b.Count > b.Kept) dropped->Put(b.Sorted.data() + b.Kept * len, b.Count - b.Kept);
  result.Kept += b.Kept;
  result.Dropped += b.Count - b.Kept;
}

void ReadBlock(TChipReader& source, TBatBlock& b, int64_t n) {
  // The caller never asks for more than remains, so a short read is an error and not the end of
  // the file.
  if (source.ReadInto(b.Recs.data(), n) != n)
    throw EChipFileError("对不起，无法读取投注结果文件：" + source.FileName());
  b.Count = n;
}

}  // namespace

TFilterPassResult RunBatBatPass(const TBatBatJudge& judge, TChipReader& source, IChipSink* kept, IChipSink* dropped,
                                IProgress& progress, const TFilterPassOptions& options) {
  TFilterPassResult result;
  const int len = source.RecordLen();
  const int64_t total = source.Count() - source.Position();
  const int threads = options.Threads > 0 ? options.Threads : FilterPassThreads();
  // Parallel judging calls one judge from several threads at once, hence the Reentrant condition.
  const bool parallel = threads > 1 && judge.Reentrant();
  // At least 1, because blocks of 0 records would never advance the serial loop.
  const int64_t step = std::max(1, options.ProgressStep);
  // Parallel blocks of about 512 KiB; on one thread a block is one progress step.
  const int64_t blockRecords = parallel ? std::clamp<int64_t>((int64_t{512} << 10) / len, 4096, 256 << 10) : step;
  // Allocates no more than the source still holds, but at least one record. With records of 8
  // bytes a parallel block is 65536 records; 1000 remaining records shrink it to 1000.
  const int64_t size = std::min(blockRecords, std::max<int64_t>(total, 1));
  int64_t read = 0;
  auto report = [&](int64_t done) {
    progress.SetProgress(static_cast<int>(std::min<int64_t>(done, INT32_MAX)), false);
    // A cancel that arrives once everything is judged does not count, so a completed pass is not
    // marked as cancelled.
    return progress.Cancelled() && done < total;
  };
  if (!parallel) {
    TBatBlock b(size, len);
    while (read < total) {
      ReadBlock(source, b, std::min(size, total - read));
      read += b.Count;
      JudgeBlock(judge, b, len);
      result.Judged += b.Count;
      PutBlock(b, len, kept, dropped, result);
      // Checked after the block has been written, so the sinks hold the result of a whole number
      // of blocks from the start.
      if (report(result.Judged)) {
        result.Cancelled = true;
        return result;
      }
    }
    return result;
  }
  // A worker thread runs the pipeline (in-order reader, parallel judging, in-order writer)
  // while the calling thread, the only one that talks to progress, reports and passes a
  // cancel on; the reader stops at the next block.
  const size_t tokens = static_cast<size_t>(threads) * 2;
  std::mutex lock;
  std::condition_variable changed;
  // Owns the blocks; free only lends pointers to them. They stay valid when this vector grows,
  // because the blocks themselves do not move.
  std::vector<std::unique_ptr<TBatBlock>> all;
  std::vector<TBatBlock*> free;
  std::atomic<int64_t> judged{0};
  std::atomic<bool> stop{false};
  bool finished = false;
  std::exception_ptr failure;
  auto take = [&] {
    std::lock_guard<std::mutex> guard(lock);
    if (free.empty()) {
      all.push_back(std::make_unique<TBatBlock>(size, len));
      return all.back().get();
    }
    TBatBlock* b = free.back();
    free.pop_back();
    return b;
  };
  std::thread worker([&] {
    try {
      oneapi::tbb::task_arena arena(threads);
      using oneapi::tbb::filter_mode;
      auto readStage =
          oneapi::tbb::make_filter<void, TBatBlock*>(filter_mode::serial_in_order, [&](oneapi::tbb::flow_control& fc) {
            if (read >= total || stop.load()) {
              fc.stop();
              return static_cast<TBatBlock*>(nullptr);
            }
            TBatBlock* b = take();
            ReadBlock(source, *b, std::min(size, total - read));
            read += b->Count;
            return b;
          });
      auto judgeStage = oneapi::tbb::make_filter<TBatBlock*, TBatBlock*>(filter_mode::parallel, [&](TBatBlock* b) {
        JudgeBlock(judge, *b, len);
        return b;
      });
      auto writeStage = oneapi::tbb::make_filter<TBatBlock*, void>(filter_mode::serial_in_order, [&](TBatBlock* b) {
        // This stage runs one block at a time in reading order, so the sinks and result need no
        // lock and the output matches the serial pass.
        PutBlock(*b, len, kept, dropped, result);
        judged += b->Count;
        std::lock_guard<std::mutex> guard(lock);
        free.push_back(b);
        changed.notify_all();
      });
      arena.execute([&] { oneapi::tbb::parallel_pipeline(tokens, readStage & judgeStage & writeStage); });
    } catch (...) {
      // An exception leaving a thread function would end the process, so it is kept and rethrown
      // on the calling thread after the join.
      failure = std::current_exception();
    }
    std::lock_guard<std::mutex> guard(lock);
    // Set after a failure as well, otherwise the loop below would never end.
    finished = true;
    changed.notify_all();
  });
  int64_t shown = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> guard(lock);
      // Needs no predicate: a timeout or spurious wake just goes round again, and a notification
      // sent before the wait began costs at most 50 ms.
      changed.wait_for(guard, std::chrono::milliseconds(50));
      if (finished) break;
    }
    const int64_t now = judged.load();
    if (now != shown && !stop.load()) {
      shown = now;
      // Called with the lock released, so a slow progress display does not hold up the reader or
      // the writer.
      if (report(now)) stop = true;
    }
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
  result.Judged = judged.load();
  // Blocks already read when stop was set are still judged and written. If they were the last
  // ones, the pass is complete and not cancelled.
  if (stop.load() && result.Judged < total) {
    result.Cancelled = true;
    return result;
  }
  report(result.Judged);
  return result;
}
