// Bet texts and result files, and TChipResult, the class that reads, writes, pages, converts,
// expands and compares them.
//
// Streaming API (what the generator and the filter run use):
//   - A result file is a 32-byte little-endian header (TChipFileHeader: word 0 bets, word 1
//     records, word 2 record length L, five reserved words) and fixed-length records of L bytes.
//   - TChipReader(file, word) opens a file, checks its header (CheckChipHeader) and throws
//     EChipFileError with a message for the user when the file is missing or damaged. Next(rec)
//     hands out each record as a std::string_view into a buffer of 1 MiB or more; the view
//     stays valid until the next call. Seek(k) moves to record k (paging); ReadInto copies
//     many records into a flat buffer. The word chooses the count: Records (word 1) for every
//     reader that walks the records, Chips (word 0); a count beyond the file is refused.
//   - TChipWriter(target, L, header) writes to a temporary file beside the target: Write(rec)
//     appends one record (a shorter one padded with blanks), Commit() writes the header again
//     (both counts := records written, L, the reserved words of the header given) and renames
//     the file over the target. A writer destroyed without Commit() removes its temporary file,
//     so a cancelled or failed run leaves the old target as it was. WriteBlock writes many
//     records at once. A reader and a writer on the same path may be open together: the old
//     file is read while the new one grows beside it. Write errors throw EChipFileError.
//   - TAtomicFileWriter is the same for any bytes (text exports); TTextLineReader reads lines.
//   - TChipResult::UncombineToStream(writer, text, L) expands a compact compound into records.
//   - The per-bet comparisons are static, take std::string_view and allocate nothing.
#pragma once
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "unt_LotteryVar.h"

inline constexpr std::size_t ChipHeaderSize = 32;
inline constexpr int MaxChipRecordLen = 255;
inline constexpr std::size_t ChipBufferSize = std::size_t{1} << 20;
inline constexpr int ChipPageSize = 1000;

// The shown text when the current result file is missing.
inline constexpr const char* NoResultWarning = "对不起，投注结果为空，请先进行投注操作！";
// The shown text when an operation cannot get the memory it needs; nothing has changed.
inline constexpr const char* OutOfMemoryText = "对不起，内存不足，无法完成此操作！";

struct TChipFileHeader {
  int32_t ChipCount = 0;    // offset 0: single bets the file stands for
  int32_t RecordCount = 0;  // offset 4: records that follow
  int32_t RecordLen = 0;    // offset 8
  std::array<int32_t, 5> Reserved{};

  static TChipFileHeader FromBytes(const unsigned char* bytes);
  void ToBytes(unsigned char* bytes) const;
};

// Which header word a reader walks by.
enum class TCountWord {
  Chips,    // word 0 (GetPosDigits)
  Records,  // word 1 (the readers that walk the records)
  FileEnd,  // paging: the records of word 1 too (more records in the file are not read)
};

// A result file that cannot be read; what() is the message for the user.
class EChipFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Empty when the header fits a file of that size, else the reason in the user's words.
// A header without records and without L (an empty result) is accepted.
std::string CheckChipHeader(const TChipFileHeader& header, uint64_t fileSize, TCountWord word);

// Reads the header of a file; false when it is missing or shorter than a header.
bool ReadChipHeader(const std::filesystem::path& file, TChipFileHeader& header, uint64_t* fileSize = nullptr);

class TChipReader {
 public:
  // Throws EChipFileError when the file cannot be opened or its header does not fit it.
  explicit TChipReader(const std::filesystem::path& file, TCountWord word = TCountWord::Records);
  ~TChipReader();
  TChipReader(const TChipReader&) = delete;
  TChipReader& operator=(const TChipReader&) = delete;

  const TChipFileHeader& Header() const { return FHeader; }
  const std::string& FileName() const { return FName; }
  int RecordLen() const { return FLen; }
  // Records this reader hands out in all.
  int64_t Count() const { return FCount; }
  // Index of the record the next call of Next answers.
  int64_t Position() const { return FNext; }
  // The next record; false at the end.
  bool Next(std::string_view& record) {
    if (FNext >= FCount) return false;
    if (FPos == FEnd && !Fill()) return false;
    record = std::string_view(FBuf.data() + FPos, static_cast<std::size_t>(FLen));
    FPos += static_cast<std::size_t>(FLen);
    ++FNext;
    return true;
  }
  // Copies up to records records straight into dest (records x L bytes); answers how many.
  int64_t ReadInto(char* dest, int64_t records);
  // Moves to record index (clamped to the count).
  void Seek(int64_t index);

 private:
  bool Fill();

  int FFd = -1;
  std::string FName;
  TChipFileHeader FHeader;
  int FLen = 0;
  int64_t FCount = 0;
  int64_t FNext = 0;
  std::vector<char> FBuf;
  std::size_t FPos = 0, FEnd = 0;
};

// A file written through a temporary file beside its target and renamed over it on Commit.
// Write buffers at least 1 MiB. Errors throw EChipFileError naming the target.
class TAtomicFileWriter {
 public:
  explicit TAtomicFileWriter(const std::filesystem::path& target, std::size_t bufferSize = ChipBufferSize);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  void Write(std::string_view bytes) {
    if (bytes.size() > FBuf.size() - FUsed) Flush();
    if (bytes.size() > FBuf.size()) {
      WriteRaw(bytes.data(), bytes.size());
      return;
    }
    std::copy(bytes.begin(), bytes.end(), FBuf.data() + FUsed);
    FUsed += bytes.size();
  }
  // Room for n bytes (n at most the buffer size), to be filled by the caller.
  char* Reserve(std::size_t n) {
    if (n > FBuf.size() - FUsed) Flush();
    char* p = FBuf.data() + FUsed;
    FUsed += n;
    return p;
  }
  // Writes bytes at an offset from the file's start (after flushing), e.g. a header.
  void WriteAt(uint64_t offset, std::string_view bytes);
  // Flushes, closes and renames over the target.
  void Commit();
  const std::filesystem::path& Target() const { return FTarget; }

 private:
  void Flush();
  void WriteRaw(const char* data, std::size_t size);
  [[noreturn]] void Fail();

  std::filesystem::path FTarget, FTemp;
  int FFd = -1;
  std::vector<char> FBuf;
  std::size_t FUsed = 0;
};

// Copies the few bytes of a bet; two overlapping copies of fixed size beat a library call.
inline void CopyBet(char* dest, const char* src, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(dest, src, 8);
    std::memcpy(dest + n - 8, src + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(dest, src, 4);
    std::memcpy(dest + n - 4, src + n - 4, 4);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) dest[i] = src[i];
  } else {
    std::memcpy(dest, src, n);
  }
}

class TChipWriter {
 public:
  // recordLen 1 to 255; the reserved words of header are kept, its counts replaced.
  TChipWriter(const std::filesystem::path& target, int recordLen, const TChipFileHeader& header = {});

  int RecordLen() const { return FLen; }
  int64_t Count() const { return FCount; }
  // Appends one record; a shorter one is padded with blanks, a longer one throws.
  void Write(std::string_view record) {
    if (record.size() > static_cast<std::size_t>(FLen) || FCount >= INT32_MAX) Refuse(record.size());
    char* p = FFile.Reserve(static_cast<std::size_t>(FLen));
    CopyBet(p, record.data(), record.size());
    for (std::size_t i = record.size(); i < static_cast<std::size_t>(FLen); ++i) p[i] = ' ';
    ++FCount;
  }
  // Room for one more record of L bytes, to be filled completely by the caller.
  char* NewRecord() {
    if (FCount >= INT32_MAX) Refuse(0);
    ++FCount;
    return FFile.Reserve(static_cast<std::size_t>(FLen));
  }
  // Appends count records of exactly L bytes each, stored one after the other.
  void WriteBlock(const char* records, int64_t count);
  // Header words 0 and 1 := the records written; then renames over the target.
  void Commit();

 private:
  [[noreturn]] void Refuse(std::size_t size);

  TAtomicFileWriter FFile;
  TChipFileHeader FHeader;
  int FLen;
  int64_t FCount = 0;
};

// "0" to "9"; branch-free for the per-bet loops.
inline bool IsBetDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

// Surrounding blanks and control characters removed.
std::string_view TrimView(std::string_view text);

// The comma groups of a text, one at a time, untrimmed; a text without "," is one group.
class TCommaGroups {
 public:
  explicit TCommaGroups(std::string_view text) : FText(text) {}
  // The next group; false beyond the text's end.
  bool Next(std::string_view& group) {
    if (FPos > FText.size()) return false;
    std::size_t e = FText.find(',', FPos);
    if (e == std::string_view::npos) e = FText.size();
    group = FText.substr(FPos, e - FPos);
    FPos = e + 1;
    return true;
  }

 private:
  std::string_view FText;
  std::size_t FPos = 0;
};

// The rule of both result-file kinds for one trimmed line or record: empty ones are skipped,
// n characters make a single, more a compound, and a shorter one ends the reading (false).
template <typename OnBet>
bool SplitBet(std::string_view trimmed, int n, OnBet&& onBet) {
  const std::size_t size = static_cast<uint8_t>(n);
  if (trimmed.empty()) return true;
  if (trimmed.size() < size) return false;
  onBet(trimmed, trimmed.size() == size);
  return true;
}

// The progress of the two passes of a writer that first collects the compounds, then streams the
// singles (the export text, the workbook): reported every 64 Ki records over 2 × the records;
// once the user cancels, Next answers false.
class TRecordWalk {
 public:
  static constexpr int64_t Step = 64 * 1024;
  explicit TRecordWalk(IProgress& progress) : FProgress(progress) {}
  // The records of one pass; the walk spans two.
  void SetRecords(int64_t records);
  // Counts one record; false once cancelled.
  bool Next();
  bool Cancelled() const { return FCancelled; }

 private:
  IProgress& FProgress;
  int64_t FWalked = 0;
  bool FCancelled = false;
};

class TChipResult {
 public:
  explicit TChipResult(TQorContext& ctx);
  virtual ~TChipResult() = default;

  using TList = std::vector<std::string>;

  // Binary files.
  // Appends every record ("k=record" when numbered); throws EChipFileError for a missing or damaged file.
  virtual void ReadBinFile(const std::string& file, TList& list, bool numbered);
  // Writes the list as a binary file (L: the longest trimmed line); false for an empty list or a failure.
  virtual bool WriteBinFile(const std::string& file, const TList& list);
  // Compounds into the first list, singles into the second; callers ignore the answer.
  virtual bool ReadTextFile(const std::string& file, TList& compounds, TList& singles) = 0;
  // Trimmed records of n characters to singles, longer ones to compounds; a shorter one ends the reading.
  virtual void SplitBinFile(const std::string& file, TList& compounds, int n, TList& singles);
  virtual bool SplitTextFile(const std::string& file, TList& compounds, int n, TList& singles);
  // Single bets of a bet text in comma form.
  virtual int64_t CountChips(std::string_view text) = 0;
  virtual std::string FormatChipCount(std::string_view text) = 0;
  // Expands every compound line of a text file in place.
  virtual void UncombineTextFile2(const std::string& file);
  // The export text; false when cancelled through the context's progress (the target is then unchanged).
  virtual bool SaveAsText(const std::string& outFile, const std::string& resultFile, const std::string& note,
                          const std::string& separator, int groupSize, int blankInterval, int compoundCols,
                          int singleCols) = 0;
  // Pages of 1000 bets.
  virtual int PageCount(const std::string& file);
  // Empty file name: the current result file.
  virtual void UncombineFile(const std::string& file);
  // Expands a compact compound into records of recordLen (0: the lottery's positions); answers their number.
  // An invalid text (unbalanced or nested parentheses, another number of positions) writes nothing.
  virtual int64_t UncombineToStream(TChipWriter& stream, std::string_view text, int recordLen);
  // One page of at most 1000 bets as " k=bet"; empty file name: the current result file.
  virtual void ReadPage(TList& list, const std::string& file, int page);
  // Per position the characters used by the file's bets, joined by "," ("#" for none).
  virtual std::string GetPosDigits(const std::string& file);
  // For each entry the digits 0-9 it lacks.
  virtual TStrArrayChip GetComplementCodes(const TStrArrayChip& codes) = 0;
  virtual void SplitPositions(std::string_view text, TList& list);

  // Comparisons of one bet; none allocates or reads past a text.
  static int DiffPosCount(std::string_view a, std::string_view b);
  static int DiffCount(std::string_view pattern, std::string_view bet);
  static int MaskSameCount(std::string_view pattern, std::string_view bet, std::string_view mask);
  static int MaskCommonCount(std::string_view pattern, std::string_view bet, std::string_view mask);
  static bool IsMatch(std::string_view pattern, std::string_view bet);
  static int DigitCount(std::string_view text);

  // Copies a result file over the target, a ".txt" source converted to binary; answers whether it wrote.
  bool ConvertFile(const std::string& source, const std::string& target);
  int64_t LoadChips(const std::string& file, TList& list, bool numbered);
  bool CopyChipFile(const std::string& target, const std::string& source, int kind);
  // kind 2 binary, kind 1 text.
  bool SaveChips(const std::string& file, const TList& list, int kind);
  void SortChipFile();
  void ShuffleCurResult();
  // Header word 0, clamped to the records the file holds; 0 for a missing file.
  int ReadChipCount(const std::string& file);
  int64_t CalcChipNum(std::string_view text) { return CountChips(text); }
  std::string GetChipNumText(std::string_view text) { return FormatChipCount(text); }
  static std::string CommaToChip(std::string_view text);
  TStrArrayChip GetPosCodes(std::string_view text);
  bool HasCurResult(bool warn);
  int64_t SplitChipFile(const std::string& file, TList& compounds, int n, TList& singles);
  static void ExtractChips(TList& list);

  // The first pass of those writers: the compounds kept in file order, the singles counted, walk
  // moved per record; false when cancelled.
  static bool CollectCompounds(TChipReader& reader, int n, TList& compounds, int64_t& singles, TRecordWalk& walk);
  // Walks a reader as SplitBinFile does: onBet(trimmed record, single) for each bet, empty records
  // skipped, a record shorter than n ending the walk.
  template <typename OnBet>
  static void WalkSplit(TChipReader& reader, int n, OnBet&& onBet) {
    std::string_view rec;
    while (reader.Next(rec))
      if (!SplitBet(TrimView(rec), n, onBet)) break;
  }

 protected:
  TQorContext& Ctx() const { return FCtx; }
  // The lottery's positions.
  int PosCount() const { return FCtx.CurLotteryInfo.PosCount(); }
  const std::string& CurFile(const std::string& file) const;
  // Shows the message of a damaged file.
  void Warn(const std::string& text) const;

 private:
  // The current result file as one flat buffer; answers its records, 0 (after a warning) when
  // it cannot be read.
  // slack: bytes to keep after the last record.
  std::size_t LoadFlat(std::vector<char>& data, TChipFileHeader& header, std::size_t slack);

  TQorContext& FCtx;
};

// Reads the lines of a text file (CR LF, LF or CR ends) through a 1 MiB buffer, as GBK bytes.
class TTextLineReader {
 public:
  TTextLineReader() = default;
  TTextLineReader(const TTextLineReader&) = delete;
  TTextLineReader& operator=(const TTextLineReader&) = delete;
  // false from Open when the file cannot be opened.
  bool Open(const std::filesystem::path& file);
  ~TTextLineReader();
  // The next line without its end; false at the end of the file.
  bool Next(std::string& line);

 private:
  bool Fill();
  int FFd = -1;
  std::vector<char> FBuf;
  std::size_t FPos = 0, FEnd = 0;
  bool FEof = false;
  bool FSkipLF = false;
};

// A GBK text as the program's UTF-8; ASCII (every bet) passes without conversion.
std::string InnerText(std::string_view gbkText);
// The program's UTF-8 as GBK for a file; ASCII passes without conversion.
std::string OuterText(std::string_view utf8Text);
// The extension of a file name in lower case, with its dot (".txt").
std::string LowerExt(const std::string& file);
