/*
 * Collects bets from result files into one flat buffer of fixed-width records, merges equal ones
 * and gives the outcome back as a result file or as text. Add and AddFile fill the buffer, and
 * StartFile marks where a file begins so that Number can count within it. MergeBets sorts and
 * counts runs, by numeric key or by record index; ReturnBets and MergeText then read its Bets and
 * Counts, which run in parallel by row.
 */
#include "unt_AllInOne.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "unt_ChipResult.h"
#include "unt_QorResult.h"
#include "unt_TextUtil.h"

// The last start not beyond i is the file's own: with starts 0 and 3, bet 4 is number 2 and bet 2
// is number 3. An empty file leaves two equal starts, which upper_bound passes together.
int64_t TBetBuffer::Number(int64_t i) const {
  auto it = std::upper_bound(FFileStarts.begin(), FFileStarts.end(), i);
  const int64_t start = it == FFileStarts.begin() ? 0 : *(it - 1);
  return i - start + 1;
}

void TBetBuffer::StartFile() {
  FFileStarts.push_back(FCount);
}

// Copies each record to its new offset and pads it with blanks on the right; views handed out by
// Bet before this are invalid afterwards.
void TBetBuffer::Widen(int width) {
  std::vector<char> wide(static_cast<size_t>(FCount * width), ' ');
  for (int64_t i = 0; i < FCount; ++i) std::copy_n(FData.data() + i * FWidth, FWidth, wide.data() + i * width);
  FData = std::move(wide);
  FWidth = width;
}

void TBetBuffer::Add(std::string_view bet) {
  bet = TrimView(bet);
  if (bet.empty()) return;
  if (static_cast<int>(bet.size()) > FWidth) Widen(static_cast<int>(bet.size()));
  for (char c : bet) FAllDigits = FAllDigits && IsBetDigit(c);
  if (static_cast<int>(bet.size()) < FWidth) FAllDigits = false;
  const size_t at = FData.size();
  FData.resize(at + static_cast<size_t>(FWidth), ' ');
  std::copy(bet.begin(), bet.end(), FData.begin() + static_cast<std::ptrdiff_t>(at));
  ++FCount;
}

int64_t TBetBuffer::AddFile(TQorContext& ctx, const std::string& path) {
  StartFile();
  const int64_t before = FCount;
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool text = ext == ".txt";
  if (text) {
    TQorResult result(ctx);
    TChipResult::TList list;
    result.LoadChips(path, list, false);
    for (const std::string& bet : list) Add(bet);
  } else {
    TChipReader reader(path, TCountWord::Records);
    // Reserves for the wider of buffer and file, so appending the records rarely has to move the
    // data.
    FData.reserve(FData.size() + static_cast<size_t>(reader.Count() * std::max(FWidth, reader.RecordLen())));
    std::string_view rec;
    while (reader.Next(rec)) Add(rec);
  }
  // Counted from FCount rather than the records read, as Add leaves out empty bets.
  return FCount - before;
}

void TBetBuffer::Clear() {
  *this = TBetBuffer();
}

namespace {

// A bet of at most 19 digits as a number: for bets of one width the numbers sort as the texts.
uint64_t Key(std::string_view bet) {
  uint64_t k = 0;
  for (char c : bet) k = k * 10 + static_cast<uint64_t>(c - '0');
  return k;
}

// Fills from the right, which restores the leading zeros a number loses: 7 at width 3 becomes
// "007".
void PutKey(uint64_t k, char* out, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + k % 10);
    k /= 10;
  }
}

}  // namespace

TMergeResult MergeBets(const TBetBuffer& bets, IProgress* progress) {
  TMergeResult merged;
  const int64_t n = bets.Count();
  const int width = bets.Width();
  if (progress) {
    progress->SetInfo(MergeProgressText);
    progress->SetMax(static_cast<int>(std::min<int64_t>(n, INT32_MAX)));
    progress->SetProgress(0, false);
  }
  std::string bet(static_cast<size_t>(width), ' ');
  // 19 digits is the widest that surely fits 64 bits: 9999999999999999999 lies below 2^64, while
  // 20 digits may overflow.
  if (bets.AllDigits() && width <= 19) {
    std::vector<uint64_t> keys(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) keys[static_cast<size_t>(i)] = Key(bets.Bet(i));
    std::sort(keys.begin(), keys.end());
    // j runs to the end of the equal keys: 12, 12, 35 gives 12 with count 2, then 35 with count 1.
    for (size_t i = 0; i < keys.size();) {
      size_t j = i + 1;
      while (j < keys.size() && keys[j] == keys[i]) ++j;
      PutKey(keys[i], bet.data(), width);
      merged.Bets.Add(bet);
      merged.Counts.push_back(static_cast<int32_t>(j - i));
      i = j;
    }
  } else {
    // Sorts indexes instead of moving the records, comparing them through Bet.
    std::vector<int64_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int64_t a, int64_t b) { return bets.Bet(a) < bets.Bet(b); });
    for (size_t i = 0; i < order.size();) {
      size_t j = i + 1;
      while (j < order.size() && bets.Bet(order[j]) == bets.Bet(order[i])) ++j;
      merged.Bets.Add(bets.Bet(order[i]));
      merged.Counts.push_back(static_cast<int32_t>(j - i));
      i = j;
    }
  }
  if (progress) progress->Close();
  return merged;
}

int64_t ReturnBets(TQorContext& ctx, const TMergeResult& merged, int32_t min, int32_t max) {
  // An empty merge has width 0, so the record length is raised to 1.
  TChipWriter out(ctx.WorkFiles.CurTZ, std::max(merged.Bets.Width(), 1));
  for (int64_t i = 0; i < merged.Bets.Count(); ++i) {
    const int32_t c = merged.Counts[static_cast<size_t>(i)];
    // Both bounds count: of the counts 1, 3 and 5, the range 2 to 3 keeps only the second.
    if (c >= min && c <= max) out.Write(merged.Bets.Bet(i));
  }
  out.Commit();
  return out.Count();
}

std::string MergeText(const TMergeResult& merged) {
  std::string text = " 序号   投注结果  计数\r\n";
  for (int64_t i = 0; i < merged.Bets.Count(); ++i) {
    text += std::to_string(i + 1) + "  ";
    // Trimmed, so the blank padding of shorter bets stays out of the text; a row reads like "1
    // 007  2".
    text += TrimView(merged.Bets.Bet(i));
    text += "  " + std::to_string(merged.Counts[static_cast<size_t>(i)]) + "\r\n";
  }
  return text;
}
