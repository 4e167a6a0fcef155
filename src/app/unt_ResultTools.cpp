/*
 * Holds a list of eliminated bets that the user can mark, and rewrites the current result file
 * either by appending marked bets to it or by thinning it at random. The list is one flat
 * character buffer plus a byte per bet, so each reordering or removal has to move both in step and
 * keep the running count of marks right. Both rewrites read the current file while a writer builds
 * its replacement, and nothing counts as done until the writer commits; page refresh and summary
 * follow. The random pick first decides everything in a byte mask, then copies the file once by
 * that mask. The last functions build texts and names for the exported chart pages.
 */
#include "unt_ResultTools.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <numeric>

namespace fs = std::filesystem;

namespace restools {

// The list is emptied before the file is opened, so a reader that throws leaves an empty list
// instead of the previous one. The buffer is sized from the announced count and then cut to the
// records really read, which keeps FData at exactly FChecked.size() * FLen characters.
void TBetList::Load(const std::string& file) {
  Clear();
  TChipReader reader(file);
  const int64_t count = reader.Count();
  const int len = reader.RecordLen();
  std::vector<char> data(static_cast<std::size_t>(count) * static_cast<std::size_t>(std::max(len, 0)));
  const int64_t got = count > 0 && len > 0 ? reader.ReadInto(data.data(), count) : 0;
  data.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(std::max(len, 0)));
  FData = std::move(data);
  FLen = len;
  FChecked.assign(static_cast<std::size_t>(got), 0);
}

void TBetList::Clear() {
  FData.clear();
  FChecked.clear();
  FLen = 0;
  FCheckedCount = 0;
}

// The early return on an unchanged state keeps FCheckedCount exact; without it, checking the same
// bet twice would count it twice.
void TBetList::SetChecked(int64_t i, bool on) {
  uint8_t& c = FChecked[static_cast<std::size_t>(i)];
  if ((c != 0) == on) return;
  c = on ? 1 : 0;
  FCheckedCount += on ? 1 : -1;
}

void TBetList::ClearChecks() {
  std::fill(FChecked.begin(), FChecked.end(), 0);
  FCheckedCount = 0;
}

// Bets already checked are skipped, so the answer counts new marks alone: with three matching bets
// of which one was checked before, it is 2.
int64_t TBetList::CheckMatching(std::string_view pattern) {
  int64_t n = 0;
  for (int64_t i = 0; i < Count(); ++i)
    if (TChipResult::DiffCount(pattern, Bet(i)) == 0 && !Checked(i)) {
      SetChecked(i, true);
      ++n;
    }
  return n;
}

// Sorts indexes instead of records, so a bet and its mark can be moved together: order[k] is the
// old position of the bet that ends at k. For "31", "12", "20" the order becomes 1, 2, 0. Equal
// bets keep their relative order, and FCheckedCount needs no change. The 32-bit indexes limit the
// list to 2^32 bets.
void TBetList::Sort() {
  std::vector<uint32_t> order(FChecked.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return Bet(a) < Bet(b); });
  std::vector<char> data(FData.size());
  std::vector<uint8_t> checked(FChecked.size());
  const auto len = static_cast<std::size_t>(FLen);
  for (std::size_t k = 0; k < order.size(); ++k) {
    std::copy_n(FData.data() + order[k] * len, len, data.data() + k * len);
    checked[k] = FChecked[order[k]];
  }
  FData = std::move(data);
  FChecked = std::move(checked);
}

// Compacts the buffer in place in one forward pass. The output position never passes the reading
// position, so no unread record is overwritten: with marks 0, 1, 0 the third record moves to slot
// 1 and the list shrinks to two.
void TBetList::RemoveChecked() {
  const auto len = static_cast<std::size_t>(FLen);
  std::size_t out = 0;
  for (std::size_t k = 0; k < FChecked.size(); ++k) {
    if (FChecked[k]) continue;
    if (out != k) std::copy_n(FData.data() + k * len, len, FData.data() + out * len);
    FChecked[out++] = 0;
  }
  FChecked.resize(out);
  FData.resize(out * len);
  FCheckedCount = 0;
}

void TBetList::Remove(int64_t i) {
  const auto k = static_cast<std::size_t>(i);
  const auto len = static_cast<std::size_t>(FLen);
  // The count has to be adjusted before the erase, because the mark at k then belongs to the
  // following bet.
  if (FChecked[k]) --FCheckedCount;
  FChecked.erase(FChecked.begin() + static_cast<std::ptrdiff_t>(k));
  FData.erase(FData.begin() + static_cast<std::ptrdiff_t>(k * len),
              FData.begin() + static_cast<std::ptrdiff_t>((k + 1) * len));
}

void TBetList::SaveText(const std::string& file) const {
  TAtomicFileWriter out(file);
  for (int64_t i = 0; i < Count(); ++i) {
    out.Write(Bet(i));
    out.Write("\r\n");
  }
  out.Commit();
}

// Returns a default outcome for each refusal, so the caller sees Rewritten false and keeps its
// page. The existing bets are copied first and the recovered ones follow, and the list changes
// last.
TToolOutcome RecoverChecked(TQorContext& ctx, TBetList& list, const std::function<void()>& showPage) {
  TToolOutcome out;
  const std::string& cur = ctx.WorkFiles.CurTZ;
  if (!fs::exists(cur)) return out;
  if (list.CheckedCount() == 0) {
    ctx.Prompt->ShowInfo(CallbackNone);
    return out;
  }
  try {
    TChipReader reader(cur);
    // An empty result takes the recovered bets' length; a result with bets never mixes lengths.
    const int len = reader.Count() > 0 ? reader.RecordLen() : list.Len();
    // For an empty result len was just taken from the list, so this refusal can only concern a
    // result that already holds bets.
    if (len != list.Len()) {
      ctx.Prompt->ShowWarning(CallbackLengthRefused);
      return out;
    }
    TChipWriter writer(cur, len, reader.Header());
    std::string_view rec;
    while (reader.Next(rec)) writer.Write(rec);
    // Walks from the end, so checked bets 2 and 5 are appended as 5, then 2.
    for (int64_t i = list.Count() - 1; i >= 0; --i)
      if (list.Checked(i)) {
        writer.Write(list.Bet(i));
        ++out.Count;
      }
    writer.Commit();
  } catch (const EChipFileError& e) {
    ctx.Prompt->ShowWarning(e.what());
    // A fresh outcome is returned because out.Count may already have counted bets whose file was
    // never completed.
    return TToolOutcome{};
  }
  // Done after the commit, so a failed write leaves the bets and their marks in the list for
  // another try.
  list.RemoveChecked();
  out.Rewritten = true;
  if (showPage) showPage();
  ctx.Prompt->ShowInfo("本次总计回收投注数：" + std::to_string(out.Count) + "注");
  return out;
}

bool ParseMoney(std::string_view text, int32_t& value) {
  // from_chars accepts a minus sign but no plus sign, so a leading plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: the error code catches overflow and text without a number, the end
  // pointer catches trailing characters such as "12a".
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

namespace {

// A fast stream of 32-bit numbers seeded from the program's generator, for the one draw per bet of
// selection sampling (the program's generator costs several times more per number).
class TFastDraws {
 public:
  explicit TFastDraws(std::mt19937& rng) : FState(rng() | static_cast<uint64_t>(rng()) << 32) {}
  // Uniform in 0..range-1 (Lemire's multiply with rejection, so no value is favoured).
  uint32_t Below(uint32_t range) {
    // The high half of the 64-bit product is the result and the low half shows whether the draw
    // must be rejected. For range 10 the threshold is 2^32 mod 10 = 6, so low halves 0 to 5 are
    // drawn again. The costly modulo runs only when low is below range.
    uint64_t p = static_cast<uint64_t>(Next32()) * range;
    auto low = static_cast<uint32_t>(p);
    if (low < range) {
      const uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        p = static_cast<uint64_t>(Next32()) * range;
        low = static_cast<uint32_t>(p);
      }
    }
    return static_cast<uint32_t>(p >> 32);
  }

 private:
  // Each 64-bit word serves two calls, low half first, then the stored high half.
  uint32_t Next32() {
    if (FHalf) {
      FHalf = false;
      return static_cast<uint32_t>(FWord >> 32);
    }
    // splitmix64
    uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    FWord = z ^ (z >> 31);
    FHalf = true;
    return static_cast<uint32_t>(FWord);
  }
  uint64_t FState;
  uint64_t FWord = 0;
  bool FHalf = false;
};

// Marks k of the ordinals 0..m-1 in keep (ordinal c at first + c * stride), each k-subset equally
// likely. Few marks (or few gaps) come from Floyd's sampling, one draw per mark; many from
// selection sampling, one draw per ordinal but in order, so the marks stay in cache.
void SampleOrdinals(int64_t m, int64_t k, std::mt19937& rng, std::vector<uint8_t>& keep, int64_t first,
                    int64_t stride) {
  uint8_t* const at = keep.data() + first;
  const auto mark = [at, stride](int64_t c) -> uint8_t& { return at[c * stride]; };
  // When more than half are wanted it is cheaper to draw the gaps. For m = 1000 and k = 990, ten
  // ordinals are marked and the flip below turns them into 990 marks.
  const bool invert = k > m / 2;
  const int64_t draw = invert ? m - k : k;
  if (draw * 16 < m) {
    // Each round allows one more ordinal, j. If t is already marked, j takes its place; j itself
    // can't be marked yet, since earlier rounds reached no further than j - 1. This relies on the
    // ordinals being zero on entry.
    for (int64_t j = m - draw; j < m; ++j) {
      const auto t = static_cast<int64_t>(std::uniform_int_distribution<uint32_t>(0, static_cast<uint32_t>(j))(rng));
      mark(mark(t) ? j : t) = 1;
    }
    if (invert)
      for (int64_t c = 0; c < m; ++c) mark(c) ^= 1;
    return;
  }
  TFastDraws draws(rng);
  // Each ordinal is taken with chance need / remaining: for k = 2 of m = 5 the first has 2/5, and
  // after a miss the next has 2/4. Once need equals remaining all the rest are taken, which
  // guarantees exactly k marks.
  int64_t need = k;
  for (int64_t c = 0; c < m && need > 0; ++c) {
    const int64_t remaining = m - c;
    // Taken about every other time: a branch here would be mispredicted half the time.
    const bool take = need == remaining || draws.Below(static_cast<uint32_t>(remaining)) < need;
    mark(c) = take;
    need -= take;
  }
}

}  // namespace

std::vector<uint8_t> RandKeepMask(int64_t count, int64_t n, TRandRange range, std::mt19937& rng) {
  std::vector<uint8_t> keep(static_cast<std::size_t>(std::max<int64_t>(count, 0)), 0);
  if (n <= 0 || count <= 0) return keep;
  if (range == TRandRange::Evenly) {
    // For 10 bets and n = 4 the step is 2 and indexes 0, 2, 4, 6 are kept; the kept limit stops
    // the walk before the tail. A target above count gives step 1 and keeps every bet.
    const int64_t step = std::max<int64_t>(1, count / n);
    int64_t kept = 0;
    for (int64_t i = 0; i < count && kept < n; i += step, ++kept) keep[static_cast<std::size_t>(i)] = 1;
    return keep;
  }
  // The candidates: every bet, or those at even (the 1st, 3rd, ...) or odd zero-based indexes.
  const int64_t first = range == TRandRange::Even ? 1 : 0;
  const int64_t stride = range == TRandRange::All ? 1 : 2;
  // The number of candidates, rounded up: for 7 bets Odd has 4 (indexes 0, 2, 4, 6) and Even has 3
  // (1, 3, 5). A single bet under Even leaves none.
  const int64_t m = count > first ? (count - first + stride - 1) / stride : 0;
  if (m == 0) return keep;
  const auto index = [&](int64_t ordinal) { return static_cast<std::size_t>(first + ordinal * stride); };
  if (m <= n) {
    for (int64_t c = 0; c < m; ++c) keep[index(c)] = 1;
    return keep;
  }
  // Removing at random from 0..count-2 until n remain never takes the last candidate and leaves a
  // uniform subset of n-1 of the others, in their order.
  keep[index(m - 1)] = 1;
  // The last candidate already fills one of the n places, so n - 1 are drawn from the m - 1 before
  // it. For n = 1 nothing is drawn and the last candidate alone stays.
  SampleOrdinals(m - 1, n - 1, rng, keep, first, stride);
  return keep;
}

std::string RandSelectDoneText(int64_t count) {
  return "随机选注完成！\r\n经随机选注后注数为：" + std::to_string(count) + " 注" + "\r\n\r\n" +
         "随机选注后的投注结果将无法保证中奖，请谨慎使用！";
}

TToolOutcome RandSelect(TQorContext& ctx, TChipResult& result, const TRandSelectSet& set, std::mt19937& rng,
                        const std::function<void()>& showPage, const std::function<void()>& focusMoney) {
  TToolOutcome out;
  const std::string& cur = ctx.WorkFiles.CurTZ;
  if (!fs::exists(cur)) {
    ctx.Prompt->ShowWarning(NoResultWarning);
    return out;
  }
  try {
    // Runs before the reader opens, so the count and the mask refer to the records it leaves in
    // the file.
    result.UncombineFile(cur);
    TChipReader reader(cur);
    const int64_t count = reader.Count();
    if (count <= 0) {
      ctx.Prompt->ShowWarning(NoResultWarning);
      return out;
    }
    int64_t n = 0;
    if (set.MoneyLimit) {
      int32_t money = 0;
      if (!ParseMoney(set.Money, money)) {
        if (focusMoney) focusMoney();
        ctx.Prompt->ShowWarning(RandMoneyRefused);
        return out;
      }
      // One bet per 2 units, rounded down: "2000" keeps up to 1000 bets and "5" keeps 2. Amounts
      // below 2 give a target of zero or less, which keeps none.
      n = money / 2;
    } else {
      // Zero is a possible draw, so the pick may end with an empty result; the full count is not.
      n = std::uniform_int_distribution<int64_t>(0, count - 1)(rng);
    }
    IProgress& progress = *ctx.Progress;
    progress.SetInfo(RandProgressText);
    progress.SetMax(static_cast<int>(std::min<int64_t>(count, INT32_MAX)));
    progress.SetProgress(0, false);
    const std::vector<uint8_t> keep = RandKeepMask(count, n, set.Range, rng);

    // One copying pass over the file in blocks.
    const int len = reader.RecordLen();
    TChipWriter writer(cur, len, reader.Header());
    std::vector<char> buf(ChipBufferSize), kept(ChipBufferSize);
    const int64_t chunk = std::max<int64_t>(1, static_cast<int64_t>(buf.size()) / len);
    const auto size = static_cast<std::size_t>(len);
    int64_t at = 0;
    while (at < count) {
      const int64_t got = reader.ReadInto(buf.data(), std::min(chunk, count - at));
      if (got <= 0) break;
      // Every record is copied and only a kept one advances the output: no branch on a mark that
      // is as often set as not.
      const uint8_t* mark = keep.data() + at;
      // With marks 1, 0, 1 the second record lands in slot 1 and is overwritten by the third,
      // leaving front at 2. WriteBlock then takes those two records and ignores what lies behind
      // them.
      int64_t front = 0;
      for (int64_t k = 0; k < got; ++k) {
        CopyBet(kept.data() + front * len, buf.data() + k * len, size);
        front += mark[k];
      }
      writer.WriteBlock(kept.data(), front);
      at += got;
      progress.SetProgress(static_cast<int>(std::min<int64_t>(at, INT32_MAX)), false);
      // Leaves before the commit, so the writer's output does not replace the current file and
      // Rewritten stays false.
      if (progress.Cancelled()) {
        progress.Close();
        return out;
      }
    }
    out.Count = writer.Count();
    // Kept nothing: an explicit empty result of the same length.
    writer.Commit();
  } catch (const EChipFileError& e) {
    ctx.Progress->Close();
    ctx.Prompt->ShowWarning(e.what());
    return TToolOutcome{};
  }
  out.Rewritten = true;
  if (showPage) showPage();
  ctx.Progress->Close();
  ctx.Prompt->ShowInfo(RandSelectDoneText(out.Count));
  return out;
}

std::string KJStatInfo(int32_t code) {
  if (code == 10052) return "实线表示空行个数 虚线表示空列个数";
  if (code == 10053) return "实线表示热线码命中个数 虚线表示热线码个数";
  return "感谢您使用Qor软件！";
}

std::string ExportFolder(const TQorContext& ctx) {
  // The folder is joined without a separator, so WorkDir has to end with one.
  return ctx.WorkDir + "Soft/www/";
}

std::string ExportPageName(int k) {
  return "vqt" + std::to_string(k) + ".htm";
}

std::string ExportPicName(int k) {
  return "pic/vqt" + std::to_string(k) + ".png";
}

// Works on its own copy of the template. A placeholder that is absent is skipped, and k ties page
// and picture together: page vqt3.htm shows pic/vqt3.png.
std::string FillChartTemplate(std::string templ, const std::string& caption, int k) {
  const auto replaceFirst = [&templ](std::string_view key, const std::string& value) {
    const std::size_t p = templ.find(key);
    if (p != std::string::npos) templ.replace(p, key.size(), value);
  };
  replaceFirst("#caption#", caption);
  replaceFirst("#content#", "<tr><td><img src=\"" + ExportPicName(k) + "\"></td></tr>");
  return templ;
}

std::string ExportDoneMessage(int pages, const std::string& folder) {
  return ExportDoneText + std::to_string(pages) + "\r\n" + "保存路径：" + folder;
}

}  // namespace restools
