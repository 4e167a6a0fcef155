#include "unt_BatchFltFactory.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "unt_Filter_Base.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"
#include "unt_TextUtil.h"

namespace fs = std::filesystem;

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
    Projects.push_back({item.Text, 0, item.State == 1});
  }
  return true;
}

bool TBatchFltFactory::Prepare() {
  FreeFactories();
  ErrorText.clear();
  for (const TFltProjectSet& p : Projects) {
    auto set = std::make_unique<TFilterFactory>(FCtx);
    bool ok = false;
    try {
      ok = set->LoadFromFile(p.FileName) && set->PrepareAll();
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) {
      ErrorText = std::string(BadPlanText) + "\r\n" + p.FileName;
      return false;
    }
    Factories.push_back(std::move(set));
  }
  return true;
}

bool TBatchFltFactory::Reentrant() const {
  for (const auto& f : Factories)
    if (f->ReentrantRunCount() < f->RunCount()) return false;
  return true;
}

namespace {

std::string_view RecordChip(const char* rec, int len) {
  const std::string_view r(rec, static_cast<size_t>(len));
  const bool whole = static_cast<unsigned char>(r.front()) > ' ' && static_cast<unsigned char>(r.back()) > ' ';
  return whole ? r : TrimView(r);
}

// Hands the block's records to the sides in file order, runs of one verdict at a time.
void PutRuns(const char* recs, const uint8_t* verdict, int64_t n, int len, IChipSink* kept, IChipSink* dropped,
             TFilterPassResult& result) {
  for (int64_t i = 0; i < n;) {
    int64_t j = i + 1;
    while (j < n && verdict[j] == verdict[i]) ++j;
    IChipSink* side = verdict[i] ? dropped : kept;
    if (side) side->Put(recs + i * len, j - i);
    (verdict[i] ? result.Dropped : result.Kept) += j - i;
    i = j;
  }
}

}  // namespace

TFilterPassResult RunBatBatPass(const TBatBatJudge& judge, TChipReader& source, IChipSink* kept, IChipSink* dropped,
                                IProgress& progress, const TFilterPassOptions& options) {
  TFilterPassResult result;
  const int len = source.RecordLen();
  const int64_t total = source.Count() - source.Position();
  const int threads = options.Threads > 0 ? options.Threads : FilterPassThreads();
  const bool parallel = threads > 1 && judge.Reentrant();
  const int64_t step = std::max(1, options.ProgressStep);
  // Parallel blocks of about 1 MiB; on one thread a block is one progress step.
  const int64_t blockRecords =
      parallel ? std::clamp<int64_t>((int64_t{1} << 20) / len, 4096, 256 << 10) : std::max<int64_t>(step, 1);
  const int64_t size = std::min(blockRecords, std::max<int64_t>(total, 1));
  std::vector<char> recs(static_cast<size_t>(size * len));
  std::vector<uint8_t> verdict(static_cast<size_t>(size));
  std::unique_ptr<oneapi::tbb::task_arena> arena;
  if (parallel) arena = std::make_unique<oneapi::tbb::task_arena>(threads);
  while (result.Judged < total) {
    const int64_t n = std::min(size, total - result.Judged);
    if (source.ReadInto(recs.data(), n) != n)
      throw EChipFileError("对不起，无法读取投注结果文件：" + source.FileName());
    const char* base = recs.data();
    uint8_t* v = verdict.data();
    auto judgeRange = [&](int64_t from, int64_t to) {
      for (int64_t i = from; i < to; ++i) v[i] = judge.Drops(RecordChip(base + i * len, len)) ? 1 : 0;
    };
    if (parallel)
      arena->execute([&] {
        oneapi::tbb::parallel_for(
            oneapi::tbb::blocked_range<int64_t>(0, n, 2048),
            [&](const oneapi::tbb::blocked_range<int64_t>& r) { judgeRange(r.begin(), r.end()); });
      });
    else
      judgeRange(0, n);
    result.Judged += n;
    PutRuns(base, v, n, len, kept, dropped, result);
    progress.SetProgress(static_cast<int>(std::min<int64_t>(result.Judged, INT32_MAX)), false);
    if (progress.Cancelled() && result.Judged < total) {
      result.Cancelled = true;
      return result;
    }
  }
  return result;
}
