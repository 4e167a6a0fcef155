/*
 * Reads, writes and transforms bet result files, which hold a fixed header followed by records of
 * one length, and their text counterparts with one bet per line. TChipReader checks the header
 * before it hands out records. Output goes to a temporary file through TAtomicFileWriter, directly
 * or beneath TChipWriter, and takes the target's place only on Commit, so an abandoned write
 * leaves the old file. TChipResult builds splitting, paging, comparing, sorting and shuffling on
 * these, using the context's current result file where no name is given. Low-level failures travel
 * as EChipFileError, which many of its methods turn into a warning or a false answer.
 */
#include "unt_ChipResult.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <random>

#include "unt_FileUtil.h"
#include "unt_Gbk.h"
#include "unt_Random.h"

namespace {

// The value is built from single bytes, so the result does not depend on the machine's byte order
// and p needs no alignment. Each byte is widened before its shift, which keeps a high bit in p[3]
// from overflowing a signed int.
uint32_t LoadLE32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The casts keep the low eight bits of each shift: 10000 is 0x2710 and is stored as the bytes 10
// 27 00 00 in hexadecimal, which LoadLE32 turns back into 10000.
void StoreLE32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

// Reads up to size bytes; answers the bytes read (fewer only at the end of the file), -1 on error.
ssize_t ReadFully(int fd, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t r = ::read(fd, data + done, size - done);
    // A signal can interrupt the call before any byte arrives; that is not a failure, so the same
    // read is tried again.
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return static_cast<ssize_t>(done);
}

std::string DamagedMessage(const std::string& file, const std::string& reason) {
  return "对不起，投注结果文件已损坏（" + reason + "），无法读取：" + file;
}

bool ContainsChar(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

// The positions of a bet text as SplitPositions sees them, one entry at a time, without allocating.
class TPosCursor {
 public:
  // The comma test is made once and fixes the notation for the whole text. With a comma, FGroups
  // hands out the entries and parentheses get no treatment here. Without one, each character or
  // parenthesised group is a position, so "1(23)4" gives "1", "23" and "4".
  explicit TPosCursor(std::string_view text) : FText(text), FComma(ContainsChar(text, ',')), FGroups(text) {}
  // The next entry, untrimmed; false when the text has no more.
  bool Next(std::string_view& entry) {
    if (FComma) return FGroups.Next(entry);
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (c == '(') {
        std::size_t e = FText.find(')', FPos + 1);
        if (e == std::string_view::npos) {
          FPos = FText.size();  // an unclosed group ends the text
          return false;
        }
        // The length leaves out both parentheses. An empty group "()" therefore still counts as a
        // position, with an empty entry.
        entry = FText.substr(FPos + 1, e - FPos - 1);
        FPos = e + 1;
        return true;
      }
      if (c == ')') {  // a stray closing parenthesis stands for nothing
        ++FPos;
        continue;
      }
      entry = FText.substr(FPos++, 1);
      return true;
    }
    return false;
  }

 private:
  // Only a view is held, so the text must outlive the cursor and the entries taken from it.
  std::string_view FText;
  bool FComma;
  TCommaGroups FGroups;
  std::size_t FPos = 0;
};

// A position entry as GetPosCodes answers it: trimmed, "#" empty.
std::string_view PosCode(std::string_view entry) {
  entry = TrimView(entry);
  return entry == "#" ? std::string_view() : entry;
}

// The positions of a compact compound and their candidates, parsed once per expansion.
// Parentheses must be balanced and not nested; "+" outside them separates the special part,
// which records do not hold.
struct TCompoundPositions {
  // Candidates of position k are Chars[Start[k]] up to but not including Chars[Start[k + 1]],
  // which is why there is one element more than positions. "1(23)4" gives Chars "1234", Start 0,
  // 1, 3, 4 and Count 3. Start[0] stays 0 because Parse writes from index 1 on.
  std::array<uint32_t, MaxChipRecordLen + 1> Start{};
  int Count = 0;
  std::string Chars;

  // One object can parse text after text, since both Count and Chars are reset here. After a false
  // answer they hold the part read so far, so Expand must be called only when Parse succeeded.
  bool Parse(std::string_view text, bool skipControls) {
    Count = 0;
    Chars.clear();
    std::size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      if (c == '(') {
        std::size_t j = i + 1;
        for (; j < text.size() && text[j] != ')'; ++j) {
          char g = text[j];
          if (g == '(') return false;
          if (g == ' ' || (skipControls && static_cast<unsigned char>(g) < ' ')) continue;
          Chars.push_back(g);
        }
        if (j == text.size()) return false;
        i = j + 1;
      } else if (c == ')') {
        return false;
      } else {
        ++i;
        // Skipping the rest of the loop keeps the plus sign from opening a position: "12+3" has
        // three positions, not four.
        if (c == '+') continue;
        Chars.push_back(c);
      }
      // The limit is tested before the increment, because Start has no element beyond index
      // MaxChipRecordLen.
      if (Count == MaxChipRecordLen) return false;
      Start[++Count] = static_cast<uint32_t>(Chars.size());
    }
    return true;
  }
  std::string_view At(int k) const { return std::string_view(Chars).substr(Start[k], Start[k + 1] - Start[k]); }

  // Calls emit(prefix, last) for every single bet, the leftmost position varying slowest; the
  // prefix (all positions but the last) changes only once per candidate run of the last position.
  template <typename Emit>
  int64_t Expand(Emit&& emit) const {
    // Works like an odometer: the last position runs through all its candidates for each setting
    // of the others. "1(23)(45)" emits prefix "12" with 4 and 5, then prefix "13" with 4 and 5,
    // and answers 4. No positions, or one without candidates, answers 0 before anything is
    // emitted.
    if (Count == 0) return 0;
    std::array<char, MaxChipRecordLen> rec{};
    std::array<uint32_t, MaxChipRecordLen> idx{};
    for (int k = 0; k < Count; ++k) {
      if (Start[k + 1] == Start[k]) return 0;  // a position without candidates
      rec[k] = Chars[Start[k]];
    }
    const int last = Count - 1;
    // The prefix is a view of rec, so the changes made to rec below show through it without
    // rebuilding. An emit that wants to keep the prefix must copy it.
    const std::string_view prefix(rec.data(), static_cast<std::size_t>(last));
    const std::string_view tail = At(last);
    int64_t n = 0;
    for (;;) {
      for (char c : tail) emit(prefix, c);
      n += static_cast<int64_t>(tail.size());
      // Moves the rightmost prefix position that still has a candidate left. Positions passed on
      // the way go back to their first candidate, as a carry does in counting.
      int k = last - 1;
      for (; k >= 0; --k) {
        uint32_t size = Start[k + 1] - Start[k];
        if (++idx[k] < size) {
          rec[k] = Chars[Start[k] + idx[k]];
          break;
        }
        idx[k] = 0;
        rec[k] = Chars[Start[k]];
      }
      // Here k is below zero when every prefix position has wrapped round. With a single position
      // the carry loop does not run at all, so the first pass is also the last.
      if (k < 0) return n;
    }
  }
};

std::string Numbered(int64_t k, std::string_view text) {
  std::string line = std::to_string(k);
  line.push_back('=');
  line.append(text);
  return line;
}

// Copies a file through a temporary file beside the target.
bool CopyFileAtomic(const std::string& source, const std::string& target) {
  int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  try {
    TAtomicFileWriter out(target);
    std::vector<char> buf(ChipBufferSize);
    for (;;) {
      ssize_t r = ReadFully(fd, buf.data(), buf.size());
      // Leaving the block by this throw destroys the writer before Commit, which removes the
      // temporary file and leaves the target as it was; the handler below turns the failure into
      // false.
      if (r < 0) throw EChipFileError(source);
      if (r == 0) break;
      out.Write(std::string_view(buf.data(), static_cast<std::size_t>(r)));
    }
    ::close(fd);
    out.Commit();
    return true;
  } catch (const EChipFileError&) {
    ::close(fd);
    return false;
  }
}

}  // namespace

// --- header --------------------------------------------------------------------------------

TChipFileHeader TChipFileHeader::FromBytes(const unsigned char* bytes) {
  // The caller must supply ChipHeaderSize bytes. Nothing is checked here: a stored word with its
  // top bit set becomes a negative count or length, which CheckChipHeader then refuses.
  TChipFileHeader h;
  h.ChipCount = static_cast<int32_t>(LoadLE32(bytes));
  h.RecordCount = static_cast<int32_t>(LoadLE32(bytes + 4));
  h.RecordLen = static_cast<int32_t>(LoadLE32(bytes + 8));
  for (std::size_t i = 0; i < h.Reserved.size(); ++i)
    h.Reserved[i] = static_cast<int32_t>(LoadLE32(bytes + 12 + 4 * i));
  return h;
}

// The reserved words are written back as they were read, so rewriting a result from its own
// header, as the sort and the shuffle do, keeps them.
void TChipFileHeader::ToBytes(unsigned char* bytes) const {
  StoreLE32(bytes, static_cast<uint32_t>(ChipCount));
  StoreLE32(bytes + 4, static_cast<uint32_t>(RecordCount));
  StoreLE32(bytes + 8, static_cast<uint32_t>(RecordLen));
  for (std::size_t i = 0; i < Reserved.size(); ++i) StoreLE32(bytes + 12 + 4 * i, static_cast<uint32_t>(Reserved[i]));
}

// Answers the first reason found for refusing the file, or an empty text when the header is
// acceptable. The size test comes first because the unsigned subtraction after it would wrap round
// for a file shorter than the header.
std::string CheckChipHeader(const TChipFileHeader& h, uint64_t fileSize, TCountWord word) {
  if (fileSize < ChipHeaderSize) return "文件头不完整";
  const uint64_t body = fileSize - ChipHeaderSize;
  const int32_t count = word == TCountWord::Chips ? h.ChipCount : h.RecordCount;
  // A generator that found no bets may leave L at 0; such a file holds nothing to walk.
  if (h.RecordLen == 0 && count == 0 && body == 0) return {};
  if (h.RecordLen < 1 || h.RecordLen > MaxChipRecordLen)
    return "记录长度 " + std::to_string(h.RecordLen) + " 不在 1 到 255 之间";
  // Whole records only: a body of 100 bytes with length 7 has room for 14, and the 2 bytes left
  // over are no reason to refuse the file.
  const uint64_t capacity = body / static_cast<uint64_t>(h.RecordLen);
  if (count < 0 || static_cast<uint64_t>(count) > capacity)
    return "记录数 " + std::to_string(count) + " 超出文件所含的 " + std::to_string(capacity) + " 条";
  return {};
}

// The fields are handed over unchecked, so callers pass them to CheckChipHeader or limit the count
// themselves. On a false answer neither header nor fileSize has been changed.
bool ReadChipHeader(const std::filesystem::path& file, TChipFileHeader& header, uint64_t* fileSize) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  unsigned char bytes[ChipHeaderSize];
  bool ok = ::fstat(fd, &st) == 0 &&
            ReadFully(fd, reinterpret_cast<char*>(bytes), ChipHeaderSize) == static_cast<ssize_t>(ChipHeaderSize);
  ::close(fd);
  if (!ok) return false;
  header = TChipFileHeader::FromBytes(bytes);
  if (fileSize) *fileSize = static_cast<uint64_t>(st.st_size);
  return true;
}

// --- reader --------------------------------------------------------------------------------

TChipReader::TChipReader(const std::filesystem::path& file, TCountWord word) : FName(file.string()) {
  FFd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (FFd < 0) throw EChipFileError("对不起，无法打开投注结果文件：" + FName);
  struct stat st {};
  unsigned char bytes[ChipHeaderSize]{};
  ssize_t got = ::fstat(FFd, &st) == 0 ? ReadFully(FFd, reinterpret_cast<char*>(bytes), ChipHeaderSize) : -1;
  // A constructor that throws does not run its own destructor, so the descriptor has to be closed
  // by hand here and at the next throw.
  if (got < 0) {
    ::close(FFd);
    throw EChipFileError("对不起，无法读取投注结果文件：" + FName);
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  FHeader = TChipFileHeader::FromBytes(bytes);
  // FileEnd is checked as Records because it takes its count from the same header word below. A
  // file too short for a header also ends here, its missing bytes having been read as zeros.
  std::string reason = CheckChipHeader(FHeader, size, word == TCountWord::FileEnd ? TCountWord::Records : word);
  if (!reason.empty()) {
    ::close(FFd);
    throw EChipFileError(DamagedMessage(FName, reason));
  }
  FLen = FHeader.RecordLen;
  if (FLen == 0) return;  // an empty result
  switch (word) {
    case TCountWord::Chips:
      FCount = FHeader.ChipCount;
      break;
    case TCountWord::Records:
      FCount = FHeader.RecordCount;
      break;
    case TCountWord::FileEnd:
      // Records beyond word 1 are not part of the result: every operation stops where sort,
      // shuffle and the filter pass stop.
      FCount = FHeader.RecordCount;
  }
}

TChipReader::~TChipReader() {
  if (FFd >= 0) ::close(FFd);
}

// Reads the next run of whole records into the buffer and answers false when not even one could be
// read. The file offset has to stand at record FNext, which Seek and the earlier reads see to.
bool TChipReader::Fill() {
  const std::size_t len = static_cast<std::size_t>(FLen);
  const uint64_t left = static_cast<uint64_t>(FCount - FNext) * len;
  if (FBuf.empty()) {
    // At least 1 MiB of whole records, or what is left when that is less (a page).
    const uint64_t full = (ChipBufferSize / len + 1) * len;
    // Rounding up by one record keeps the size a multiple of the record length: a buffer size of
    // 10 and length 3 would give 12. The size is chosen at the first fill only, so a later fill
    // reads at most that much, even after a Seek to an earlier record.
    FBuf.resize(static_cast<std::size_t>(std::min<uint64_t>(full, std::max<uint64_t>(left, len))));
  }
  const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(left, FBuf.size()));
  ssize_t got = ReadFully(FFd, FBuf.data(), want);
  if (got < 0) throw EChipFileError("对不起，无法读取投注结果文件：" + FName);
  FPos = 0;
  FEnd = static_cast<std::size_t>(got) / len * len;  // the file may have shrunk meanwhile
  // Lowering the count to the current index makes the reader treat this point as its end, so
  // callers see a shorter result rather than an error.
  if (FEnd == 0) FCount = FNext;
  return FEnd > 0;
}

// The destination needs room for the requested records at full length. The answer is the number of
// whole records delivered, which is lower when the count or the file ends first.
int64_t TChipReader::ReadInto(char* dest, int64_t records) {
  const std::size_t len = static_cast<std::size_t>(FLen);
  int64_t done = 0;
  // Records already buffered first, then straight from the file.
  while (done < records && FPos < FEnd) {
    std::memcpy(dest + static_cast<std::size_t>(done) * len, FBuf.data() + FPos, len);
    FPos += len;
    ++done;
    ++FNext;
  }
  // Anything still wanted at this point means the buffer is used up, so the file offset stands at
  // record FNext and the direct read joins on without a gap.
  const int64_t want = std::min(records - done, FCount - FNext);
  if (want <= 0) return done;
  ssize_t got = ReadFully(FFd, dest + static_cast<std::size_t>(done) * len, static_cast<std::size_t>(want) * len);
  if (got < 0) throw EChipFileError("对不起，无法读取投注结果文件：" + FName);
  const int64_t whole = static_cast<int64_t>(static_cast<std::size_t>(got) / len);
  FNext += whole;
  if (whole < want) FCount = FNext;
  if (static_cast<std::size_t>(got) % len) Seek(FNext);  // keep the file at a record boundary
  return done + whole;
}

// An index outside the result is clamped, and FCount itself is a valid place from which nothing
// more is read. The buffered bytes are dropped because they belong to the old position. With
// length 3, record 5 begins 15 bytes after the header.
void TChipReader::Seek(int64_t index) {
  FNext = std::clamp<int64_t>(index, 0, FCount);
  FPos = FEnd = 0;
  off_t to = static_cast<off_t>(ChipHeaderSize + static_cast<uint64_t>(FNext) * static_cast<uint64_t>(FLen));
  if (::lseek(FFd, to, SEEK_SET) < 0) throw EChipFileError("对不起，无法读取投注结果文件：" + FName);
}

// --- writers -------------------------------------------------------------------------------

TAtomicFileWriter::TAtomicFileWriter(const std::filesystem::path& target, std::size_t bufferSize)
    : FTarget(target), FTemp(qor::TempPathBeside(target)), FBuf(std::max(bufferSize, ChipBufferSize)) {
  // O_EXCL makes the open fail if the temporary name is already taken, so another file is not
  // overwritten.
  FFd = ::open(FTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (FFd < 0) Fail();
}

// FTemp is emptied only once Commit has renamed the file, so leaving earlier, by an exception for
// example, deletes the temporary file. The error code form of remove keeps the destructor from
// throwing.
TAtomicFileWriter::~TAtomicFileWriter() {
  if (FFd >= 0) ::close(FFd);
  if (!FTemp.empty()) {
    std::error_code ec;
    std::filesystem::remove(FTemp, ec);
  }
}

void TAtomicFileWriter::Fail() {
  throw EChipFileError("对不起，无法写入文件：" + FTarget.string());
}

void TAtomicFileWriter::WriteRaw(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t w = ::write(FFd, data, size);
    if (w < 0 && errno == EINTR) continue;
    // A write may take only part of the data, and the loop carries on from there. A result of zero
    // counts as failure, since otherwise the loop could spin without progress.
    if (w <= 0) Fail();
    data += w;
    size -= static_cast<std::size_t>(w);
  }
}

void TAtomicFileWriter::Flush() {
  if (FFd < 0) Fail();
  WriteRaw(FBuf.data(), FUsed);
  FUsed = 0;
}

// The buffer is emptied first so that the bytes at the offset are already in the file and cannot
// be written over this change later. pwrite leaves the file offset alone, so writing afterwards
// continues at the end.
void TAtomicFileWriter::WriteAt(uint64_t offset, std::string_view bytes) {
  Flush();
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::pwrite(FFd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) Fail();
    done += static_cast<std::size_t>(w);
  }
}

void TAtomicFileWriter::Commit() {
  Flush();
  // On disk before the rename, so a power loss leaves the old file or the new one, never an empty one.
  if (!qor::SyncFd(FFd)) Fail();
  int fd = FFd;
  // The member is cleared before the close, so that if close reports an error the destructor does
  // not close the same descriptor a second time.
  FFd = -1;
  if (::close(fd) != 0) Fail();
  std::error_code ec;
  std::filesystem::rename(FTemp, FTarget, ec);
  if (ec) Fail();
  // The temporary name no longer exists after the rename; the empty name tells the destructor that
  // there is nothing to remove.
  FTemp.clear();
  // A bare file name has no parent path, so the current folder is named explicitly.
  qor::SyncFolder(FTarget.has_parent_path() ? FTarget.parent_path() : std::filesystem::path("."));
}

TChipWriter::TChipWriter(const std::filesystem::path& target, int recordLen, const TChipFileHeader& header)
    : FFile(target), FHeader(header), FLen(recordLen) {
  // FFile is already open at this point. The throw destroys it as a finished member, and with it
  // goes the temporary file.
  if (recordLen < 1 || recordLen > MaxChipRecordLen)
    throw EChipFileError("对不起，记录长度 " + std::to_string(recordLen) + " 不在 1 到 255 之间：" + target.string());
  // Zeros hold the place of the header until Commit knows the counts. The length is passed
  // explicitly because a view made from the literal alone would end at its first zero byte.
  FFile.Write(std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", ChipHeaderSize));
}

// The count is looked at first, so a full file is reported as such whatever the size of the bet.
// Both paths throw.
void TChipWriter::Refuse(std::size_t size) {
  if (FCount >= INT32_MAX) throw EChipFileError("对不起，投注结果超过了文件所能容纳的注数：" + FFile.Target().string());
  throw EChipFileError("对不起，投注长度 " + std::to_string(size) + " 超过了记录长度 " + std::to_string(FLen) + "：" +
                       FFile.Target().string());
}

// The records must lie one after another at exactly the writer's record length. The limit comes
// from the signed 32-bit counts in the header, and comparing with the room left avoids adding
// first.
void TChipWriter::WriteBlock(const char* records, int64_t count) {
  if (count < 0 || count > INT32_MAX - FCount)
    throw EChipFileError("对不起，投注结果超过了文件所能容纳的注数：" + FFile.Target().string());
  FFile.Write(std::string_view(records, static_cast<std::size_t>(count) * static_cast<std::size_t>(FLen)));
  FCount += count;
}

// The header is filled last, when the count is final, and both count words receive the same
// number. Without this call the file does not reach its target at all.
void TChipWriter::Commit() {
  FHeader.ChipCount = FHeader.RecordCount = static_cast<int32_t>(FCount);
  FHeader.RecordLen = FLen;
  unsigned char bytes[ChipHeaderSize];
  FHeader.ToBytes(bytes);
  FFile.WriteAt(0, std::string_view(reinterpret_cast<const char*>(bytes), ChipHeaderSize));
  FFile.Commit();
}

// --- text helpers --------------------------------------------------------------------------

std::string_view TrimView(std::string_view text) {
  // Control characters count as blanks, so line ends and tabs go too. The unsigned cast matters
  // for bytes of 0x80 and above, which would be negative where char is signed and be cut off as
  // blanks. The answer is a view into the text given.
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

static bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// ASCII characters have the same bytes in GBK and UTF-8, so text made of them is copied without
// the conversion.
std::string InnerText(std::string_view gbkText) {
  return IsAscii(gbkText) ? std::string(gbkText) : gbk::toUtf8(gbkText);
}

std::string OuterText(std::string_view utf8Text) {
  return IsAscii(utf8Text) ? std::string(utf8Text) : gbk::fromUtf8(utf8Text);
}

// Only ASCII letters are folded: "A.TXT" gives ".txt", and a name without an extension gives an
// empty text. The callers compare the answer with ".txt", dot included.
std::string LowerExt(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool TTextLineReader::Open(const std::filesystem::path& file) {
  FFd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (FFd < 0) return false;
  FBuf.resize(ChipBufferSize);
  return true;
}

TTextLineReader::~TTextLineReader() {
  if (FFd >= 0) ::close(FFd);
}

// A read error ends the text just as the end of the file does, and FEof keeps later calls from
// reading again.
bool TTextLineReader::Fill() {
  if (FEof || FFd < 0) return false;
  ssize_t got = ReadFully(FFd, FBuf.data(), FBuf.size());
  if (got <= 0) {
    FEof = true;
    return false;
  }
  FPos = 0;
  FEnd = static_cast<std::size_t>(got);
  return true;
}

// Accepts LF, CR and CR LF as line ends. The flag any separates a last line without an end, which
// is still answered, from the end of the text: "a", CR, LF, "b" gives "a", then "b", then false.
bool TTextLineReader::Next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (FPos == FEnd && !Fill()) return any;
    // The LF of a CR LF pair may be the first byte of the next buffer, so it is skipped when the
    // next line is asked for and not when the CR is found.
    if (FSkipLF) {
      FSkipLF = false;
      if (FBuf[FPos] == '\n') {
        ++FPos;
        continue;
      }
    }
    any = true;
    const char* b = FBuf.data() + FPos;
    const char* e = FBuf.data() + FEnd;
    const char* p = b;
    while (p < e && *p != '\n' && *p != '\r') ++p;
    line.append(b, p);
    // No line end in this buffer: the part is kept in line and the loop goes on with the next
    // fill.
    if (p == e) {
      FPos = FEnd;
      continue;
    }
    FSkipLF = *p == '\r';
    FPos = static_cast<std::size_t>(p - FBuf.data()) + 1;
    return true;
  }
}

// --- TChipResult ---------------------------------------------------------------------------

TChipResult::TChipResult(TQorContext& ctx) : FCtx(ctx) {}

// The answer refers to the argument or to the context's own string, so it must not be kept beyond
// a temporary argument or a change of the current file.
const std::string& TChipResult::CurFile(const std::string& file) const {
  return file.empty() ? FCtx.WorkFiles.CurTZ : file;
}

void TChipResult::Warn(const std::string& text) const {
  FCtx.Prompt->ShowWarning(text);
}

// Records are appended to what the list already holds, but numbering starts at 1 for this file. A
// reader failure goes through to the caller.
void TChipResult::ReadBinFile(const std::string& file, TList& list, bool numbered) {
  TChipReader reader(file);
  list.reserve(list.size() + static_cast<std::size_t>(reader.Count()));
  std::string_view rec;
  for (int64_t k = 1; reader.Next(rec); ++k) list.push_back(numbered ? Numbered(k, rec) : std::string(rec));
}

bool TChipResult::WriteBinFile(const std::string& file, const TList& list) {
  if (list.empty()) return false;
  // Lines of other lengths (compounds beside singles) are padded to the longest; readers trim.
  std::size_t len = 0;
  // The longest trimmed line sets the record length: "123" beside "1(23)4" gives 6, so "123" takes
  // up a record of 6 characters. An empty list, or one of blank lines only, answers false before a
  // writer is created, and an existing file stays.
  for (const auto& line : list) len = std::max(len, TrimView(line).size());
  if (len == 0 || len > static_cast<std::size_t>(MaxChipRecordLen) || list.size() > static_cast<std::size_t>(INT32_MAX))
    return false;
  try {
    TChipWriter writer(file, static_cast<int>(len));
    for (const auto& line : list) writer.Write(TrimView(line));
    writer.Commit();
    return true;
  } catch (const EChipFileError&) {
    return false;
  }
}

void TRecordWalk::SetRecords(int64_t records) {
  // The doubling is done in 64 bits and limited before the cast, since twice a large record count
  // does not fit an int. One walk over 1000 records thus takes the bar to 1000 of 2000 at most.
  FProgress.SetMax(static_cast<int>(std::min<int64_t>(2 * records, std::numeric_limits<int>::max())));
}

// Only every Step-th record touches the progress display, which keeps the cost per record low.
// Once a cancel has been seen, each later call answers false at once.
bool TRecordWalk::Next() {
  if (FCancelled) return false;
  if (++FWalked % Step != 0) return true;
  FProgress.SetProgress(static_cast<int>(std::min<int64_t>(FWalked, std::numeric_limits<int>::max())));
  FCancelled = FProgress.Cancelled();
  return !FCancelled;
}

// The two ways to stop early differ: a false answer from SplitBet ends the walk but still counts
// as success, while a cancel answers false. In both cases the compounds and the singles count keep
// what was gathered up to then. Singles are counted, not stored.
bool TChipResult::CollectCompounds(TChipReader& reader, int n, TList& compounds, int64_t& singles, TRecordWalk& walk) {
  std::string_view rec;
  while (reader.Next(rec)) {
    if (!SplitBet(TrimView(rec), n, [&](std::string_view bet, bool single) {
          if (single)
            ++singles;
          else
            compounds.emplace_back(bet);
        }))
      break;
    if (!walk.Next()) return false;
  }
  return true;
}

void TChipResult::SplitBinFile(const std::string& file, TList& compounds, int n, TList& singles) {
  TChipReader reader(file);
  WalkSplit(reader, n, [&](std::string_view bet, bool single) { (single ? singles : compounds).emplace_back(bet); });
}

// False means only that the file could not be opened. When SplitBet stops the reading early, the
// bets gathered so far stand and the answer is true.
bool TChipResult::SplitTextFile(const std::string& file, TList& compounds, int n, TList& singles) {
  TTextLineReader reader;
  if (!reader.Open(file)) return false;
  std::string line;
  auto add = [&](std::string_view bet, bool single) { (single ? singles : compounds).push_back(InnerText(bet)); };
  while (reader.Next(line))
    if (!SplitBet(TrimView(line), n, add)) break;
  return true;
}

void TChipResult::UncombineTextFile2(const std::string& file) {
  TTextLineReader reader;
  if (!reader.Open(file)) return;
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  try {
    TAtomicFileWriter out(file);
    TCompoundPositions pos;
    // A line without an opening parenthesis is passed on trimmed, and a compound becomes one line
    // per single bet: "1(23)4" turns into "124" and "134". Blank lines and compounds that do not
    // parse write nothing.
    for (const auto& l : lines) {
      std::string_view t = TrimView(l);
      if (t.empty()) continue;
      if (!ContainsChar(t, '(')) {
        out.Write(t);
        out.Write("\r\n");
      } else if (pos.Parse(t, true)) {
        pos.Expand([&](std::string_view prefix, char last) {
          out.Write(prefix);
          const char end[3] = {last, '\r', '\n'};
          out.Write(std::string_view(end, 3));
        });
      }
    }
    out.Commit();
  } catch (const EChipFileError& e) {
    Warn(e.what());
  }
}

int TChipResult::PageCount(const std::string& file) {
  // Adding the page size less one rounds the division up: with 100 bets to a page, 201 bets would
  // give (201 + 99) / 100 = 3. The sum is done in 64 bits so that a count near the int limit
  // cannot overflow.
  return static_cast<int>((int64_t{ReadChipCount(file)} + ChipPageSize - 1) / ChipPageSize);
}

void TChipResult::UncombineFile(const std::string& file) {
  UncombineTextFile2(CurFile(file));
}

// Answers the number of records added, or 0 when the text does not parse or has a different number
// of positions than expected. These tests and the length test come before the first record, so a
// refused text leaves the stream unchanged. A recordLen of zero or less stands for PosCount().
int64_t TChipResult::UncombineToStream(TChipWriter& stream, std::string_view text, int recordLen) {
  const int len = recordLen > 0 ? recordLen : PosCount();
  TCompoundPositions pos;
  if (!pos.Parse(TrimView(text), false) || pos.Count != len) return 0;
  if (len > stream.RecordLen()) throw EChipFileError("对不起，投注长度 " + std::to_string(len) + " 超过了记录长度！");
  // A bet shorter than the stream's record is filled up with blanks, so that every byte of the new
  // record is set.
  const std::size_t pad = static_cast<std::size_t>(stream.RecordLen() - len);
  return pos.Expand([&stream, pad](std::string_view prefix, char last) {
    char* p = stream.NewRecord();
    CopyBet(p, prefix.data(), prefix.size());
    p += prefix.size();
    *p++ = last;
    if (pad) std::memset(p, ' ', pad);
  });
}

// Pages count from 1. When the file does not exist the list is left as it was, whereas a page
// below 1 or past the end leaves it empty.
void TChipResult::ReadPage(TList& list, const std::string& name, int page) {
  const std::string& file = CurFile(name);
  if (!std::filesystem::exists(file)) return;
  list.clear();
  if (page < 1) return;
  try {
    TChipReader reader(file, TCountWord::FileEnd);
    // With 100 records to a page, page 3 would start at index 200, and its first line would carry
    // the number 201.
    const int64_t first = int64_t{page - 1} * ChipPageSize;
    if (first >= reader.Count()) return;
    reader.Seek(first);
    const TLotteryInfo& info = FCtx.CurLotteryInfo;
    const std::size_t base = static_cast<std::size_t>(std::max(0, info.BaseCodeCount));
    std::string_view rec;
    for (int64_t k = first + 1; k <= first + ChipPageSize && reader.Next(rec); ++k) {
      std::string l(1, ' ');
      l.append(std::to_string(k));
      l.push_back('=');
      if (info.SpecCodeCount == 0) {
        l.append(rec);
      } else {
        l.append(rec.substr(0, base));
        l.push_back('+');
        // Taking a substring that starts beyond the end would throw, so a record no longer than
        // the base part ends with the plus sign.
        if (rec.size() > base) l.append(rec.substr(base, 100));
      }
      list.push_back(std::move(l));
    }
  } catch (const EChipFileError& e) {
    // A failure halfway through drops the lines already read, so no partial page is shown.
    list.clear();
    Warn(e.what());
  }
  while (!list.empty() && list.back().size() < 4) list.pop_back();
}

// Lists the characters found at each position in order of first appearance, with commas between
// positions: the records "12", "32" and "14" give "13,24". A missing file warns and answers an
// empty text.
std::string TChipResult::GetPosDigits(const std::string& name) {
  const std::string& file = CurFile(name);
  if (!std::filesystem::exists(file)) {
    Warn(NoResultWarning);
    return {};
  }
  std::vector<std::string> used;
  try {
    TChipReader reader(file, TCountWord::Chips);
    const std::size_t len = static_cast<std::size_t>(reader.RecordLen());
    used.resize(len);
    // The order of first use: a stamp per position and character, the loop calling nothing.
    // Rows are a little over 1 KiB apart so that the positions do not share cache sets.
    constexpr std::size_t row = 272;
    // Each position owns a row indexed by byte value, of which 256 entries are used. Zero means
    // not seen yet, so the first stamp handed out is 1.
    std::vector<uint32_t> first(len * row);
    uint32_t stamp = 0;
    std::string_view rec;
    while (reader.Next(rec)) {
      // Characters serve as array indexes below, and as signed values those of 0x80 and above
      // would be negative.
      const unsigned char* r = reinterpret_cast<const unsigned char*>(rec.data());
      uint32_t* f = first.data();
      for (std::size_t j = 0; j < len; ++j, f += row)
        if (!f[r[j]]) f[r[j]] = ++stamp;
    }
    for (std::size_t j = 0; j < len; ++j) {
      std::vector<std::pair<uint32_t, char>> chars;
      for (int c = 0; c < 256; ++c)
        if (uint32_t st = first[j * row + static_cast<std::size_t>(c)]) chars.emplace_back(st, static_cast<char>(c));
      // The stamps are unique, so sorting the pairs by their first member restores the order of
      // first use.
      std::sort(chars.begin(), chars.end());
      for (const auto& ch : chars) used[j].push_back(ch.second);
    }
  } catch (const EChipFileError& e) {
    Warn(e.what());
    return {};
  }
  std::string out;
  for (std::size_t j = 0; j < used.size(); ++j) {
    if (j) out.push_back(',');
    // A position where no character was found is written as "#", which keeps the number of entries
    // equal to the record length.
    out += used[j].empty() ? std::string("#") : used[j];
  }
  return out;
}

void TChipResult::SplitPositions(std::string_view text, TList& list) {
  list.clear();
  TPosCursor cursor(text);
  std::string_view entry;
  while (cursor.Next(entry)) list.emplace_back(entry);
}

// --- comparisons ---------------------------------------------------------------------------

int TChipResult::DiffPosCount(std::string_view a, std::string_view b) {
  // Starts by counting each position of a as different and takes one back when the two entries
  // share a character: "1,2,3" against "1,5,3" gives 3 - 2 = 1. An empty entry or "#" on either
  // side stays different, and positions that only b has are not counted.
  TPosCursor ca(a), cb(b);
  std::string_view ea, eb;
  int n = 0;
  while (ca.Next(ea)) {
    ++n;
    if (!cb.Next(eb)) {
      // b has no such position: nothing in common there
      while (ca.Next(ea)) ++n;
      break;
    }
    ea = PosCode(ea);
    eb = PosCode(eb);
    if (ea.empty() || eb.empty()) continue;
    for (char c : eb)
      if (ContainsChar(ea, c)) {
        --n;
        break;
      }
  }
  return n;
}

int TChipResult::DiffCount(std::string_view pattern, std::string_view bet) {
  // Positions the pattern lacks differ; the others are compared without branches.
  const std::size_t common = std::min(pattern.size(), bet.size());
  // Pattern "1*3" against bet "1254" starts at 1 for the position the pattern lacks. The 1 and the
  // star agree and 3 differs from 5, so the answer is 2. Pattern characters beyond the bet are
  // ignored.
  int n = static_cast<int>(bet.size() - common);
  for (std::size_t j = 0; j < common; ++j) {
    char p = pattern[j];
    n += !((p == '*') | (IsBetDigit(p) & (p == bet[j])));
  }
  return n;
}

int TChipResult::MaskSameCount(std::string_view pattern, std::string_view bet, std::string_view mask) {
  int n = 0;
  const std::size_t end = std::min({bet.size(), mask.size(), pattern.size()});
  for (std::size_t j = 0; j < end; ++j) {
    char p = pattern[j];
    // The single & and | evaluate all the tests without branching; each of them is a bool, so the
    // sum grows by 0 or 1.
    n += (mask[j] == 'Y') & ((p == '*') | (IsBetDigit(p) & (p == bet[j])));
  }
  return n;
}

int TChipResult::MaskCommonCount(std::string_view pattern, std::string_view bet, std::string_view mask) {
  // Digits are compared as a set and not place by place. Repeats in the bet count each time:
  // pattern "112" and bet "111" under mask "YYY" give 3.
  bool marked[10] = {};
  const std::size_t pend = std::min(pattern.size(), mask.size());
  for (std::size_t j = 0; j < pend; ++j)
    if (mask[j] == 'Y' && IsBetDigit(pattern[j])) marked[pattern[j] - '0'] = true;
  int n = 0;
  const std::size_t bend = std::min(bet.size(), mask.size());
  for (std::size_t j = 0; j < bend; ++j)
    if (mask[j] == 'Y' && IsBetDigit(bet[j]) && marked[bet[j] - '0']) ++n;
  return n;
}

bool TChipResult::IsMatch(std::string_view pattern, std::string_view bet) {
  // Each pattern character must be a star, equal the bet's digit, or face a comma in the bet.
  // Pattern characters beyond the end of the bet match only when they are stars, and a bet longer
  // than the pattern is not looked at further.
  for (std::size_t j = 0; j < pattern.size(); ++j) {
    char p = pattern[j];
    if (p == '*') continue;
    if (j >= bet.size()) return false;
    if (bet[j] == ',') continue;
    if (!(IsBetDigit(p) && p == bet[j])) return false;
  }
  return true;
}

int TChipResult::DigitCount(std::string_view text) {
  int n = 0;
  for (char c : text) n += IsBetDigit(c);
  return n;
}

// --- whole files ---------------------------------------------------------------------------

bool TChipResult::ConvertFile(const std::string& source, const std::string& target) {
  // Files with the same extension are copied byte for byte. Otherwise only a text source is
  // converted, and its bets are saved as a binary file with the compounds ahead of the singles.
  const std::string ext = LowerExt(source);
  if (ext == LowerExt(target)) {
    if (ext != ".txt" && std::filesystem::exists(source)) {
      // A damaged file would replace a sound one.
      TChipFileHeader header;
      uint64_t size = 0;
      std::string reason = ReadChipHeader(source, header, &size) ? CheckChipHeader(header, size, TCountWord::Records)
                                                                 : std::string("文件头不完整");
      if (!reason.empty()) {
        Warn(DamagedMessage(source, reason));
        return false;
      }
    }
    return CopyFileAtomic(source, target);
  }
  if (ext != ".txt") return false;
  TList compounds, singles;
  ReadTextFile(source, compounds, singles);
  compounds.insert(compounds.end(), std::make_move_iterator(singles.begin()), std::make_move_iterator(singles.end()));
  return SaveChips(target, compounds, 2);
}

// A text file puts its singles first and its compounds after them. The answer is the size of the
// whole list, entries from before the call included; for a text file the numbering also runs over
// those, while for a binary file it covers only the new records.
int64_t TChipResult::LoadChips(const std::string& file, TList& list, bool numbered) {
  if (LowerExt(file) != ".txt") {
    ReadBinFile(file, list, numbered);
    return static_cast<int64_t>(list.size());
  }
  TList compounds;
  ReadTextFile(file, compounds, list);
  list.insert(list.end(), std::make_move_iterator(compounds.begin()), std::make_move_iterator(compounds.end()));
  if (numbered)
    for (std::size_t k = 0; k < list.size(); ++k) list[k] = Numbered(static_cast<int64_t>(k + 1), list[k]);
  return static_cast<int64_t>(list.size());
}

// The kind plays a part only when the extensions differ. Binary to text is streamed and takes
// little memory, while the other conversions load the whole source first.
bool TChipResult::CopyChipFile(const std::string& target, const std::string& source, int kind) {
  if (LowerExt(target) == LowerExt(source)) return CopyFileAtomic(source, target);
  try {
    if (kind == 1 && LowerExt(source) != ".txt") {
      // Binary to text: streamed, one bet per line.
      TChipReader reader(source);
      TAtomicFileWriter out(target);
      std::string_view rec;
      while (reader.Next(rec)) {
        // Records may carry blanks that fill them up to the common length; trimming keeps these
        // out of the text lines.
        out.Write(TrimView(rec));
        out.Write("\r\n");
      }
      out.Commit();
      return true;
    }
    TList list;
    LoadChips(source, list, false);
    return SaveChips(target, list, kind);
  } catch (const EChipFileError& e) {
    Warn(e.what());
    return false;
  }
}

// Kind 2 writes a binary file and kind 1 a text file with its lines converted to GBK. Any other
// kind writes nothing and still answers true. Write failures come back as false without a warning.
bool TChipResult::SaveChips(const std::string& file, const TList& list, int kind) {
  if (kind == 2) return WriteBinFile(file, list);
  if (kind != 1) return true;
  try {
    TAtomicFileWriter out(file);
    for (const auto& line : list) {
      out.Write(OuterText(line));
      out.Write("\r\n");
    }
    out.Commit();
    return true;
  } catch (const EChipFileError&) {
    return false;
  }
}

// Puts the records end to end into data, followed by slack extra bytes for callers that read a
// little past the last one. The answer 0 covers a missing file, an empty result and a failed read
// alike, and only the last of these warns.
std::size_t TChipResult::LoadFlat(std::vector<char>& data, TChipFileHeader& header, std::size_t slack) {
  const std::string& file = FCtx.WorkFiles.CurTZ;
  if (!std::filesystem::exists(file)) return 0;
  try {
    TChipReader reader(file);
    header = reader.Header();
    const std::size_t len = static_cast<std::size_t>(reader.RecordLen());
    data.resize(static_cast<std::size_t>(reader.Count()) * len + slack);
    const std::size_t count = static_cast<std::size_t>(reader.ReadInto(data.data(), reader.Count()));
    // If the file turned out shorter than its header said, the data shrinks to the records really
    // read, so the slack again follows directly after the last one.
    data.resize(count * len + slack);
    return count;
  } catch (const EChipFileError& e) {
    Warn(e.what());
    return 0;
  }
}

void TChipResult::SortChipFile() {
  try {
    std::vector<char> data;
    TChipFileHeader header;
    // Eight bytes beyond the last record, so that a short record loads as one 64-bit word.
    constexpr std::size_t slack = 8;
    const std::size_t count = LoadFlat(data, header, slack);
    if (count == 0) return;
    const std::size_t len = static_cast<std::size_t>(header.RecordLen);
    const char* d = data.data();
    // The records and one index are all the memory a sort takes, so a result that fits in
    // memory once can be sorted; the records are written out in the index's order.
    std::vector<uint32_t> order(count);
    // 32 bits are enough for an index, because the number of records comes from a signed 32-bit
    // header word.
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(i);
    // Text order without regard to case: the bytes compared with ASCII letters folded. Bets are
    // digits, so the folding is needed only when a record holds a capital letter; equal records
    // keep their order.
    const bool letters = std::any_of(d, d + count * len, [](char c) { return c >= 'A' && c <= 'Z'; });
    auto fold = [](char c) -> unsigned char {
      return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    if (letters) {
      std::sort(order.begin(), order.end(), [d, len, fold](uint32_t a, uint32_t b) {
        const char *x = d + a * len, *y = d + b * len;
        for (std::size_t j = 0; j < len; ++j)
          if (fold(x[j]) != fold(y[j])) return fold(x[j]) < fold(y[j]);
        // std::sort does not keep equal elements in order by itself; comparing the indexes does,
        // and it leaves no two entries equal.
        return a < b;
      });
    } else if (len <= 8) {
      // A short record as a big-endian word: one comparison of two integers.
      const uint64_t mask = len == 8 ? ~uint64_t{0} : ~(~uint64_t{0} >> (8 * len));
      auto key = [d, len, mask](uint32_t i) {
        uint64_t w;
        // memcpy loads a word from an address that need not be aligned. For the last record it can
        // reach past the data, which is what the slack is for.
        std::memcpy(&w, d + i * len, sizeof w);
        // Swapping the bytes puts the first character in the highest place, so comparing the
        // integers gives the same order as comparing the text from the left.
        return __builtin_bswap64(w) & mask;
      };
      std::sort(order.begin(), order.end(), [key](uint32_t a, uint32_t b) {
        const uint64_t ka = key(a), kb = key(b);
        return ka < kb || (ka == kb && a < b);
      });
    } else {
      std::sort(order.begin(), order.end(), [d, len](uint32_t a, uint32_t b) {
        const int c = std::memcmp(d + a * len, d + b * len, len);
        return c < 0 || (c == 0 && a < b);
      });
    }
    // All records are in memory by now, so the file they came from can be replaced. If writing
    // fails before the rename in Commit, the current result keeps its old order.
    TChipWriter writer(FCtx.WorkFiles.CurTZ, header.RecordLen, header);
    for (uint32_t i : order) std::memcpy(writer.NewRecord(), d + std::size_t{i} * len, len);
    writer.Commit();
  } catch (const EChipFileError& e) {
    Warn(e.what());
  } catch (const std::bad_alloc&) {
    Warn(OutOfMemoryText);
  }
}

void TChipResult::ShuffleCurResult() {
  try {
    std::vector<char> data;
    TChipFileHeader header;
    // No slack is asked for, so dividing the size by the count gives the record length exactly.
    // The test for zero guards the division.
    const std::size_t count = LoadFlat(data, header, 0), len = count ? data.size() / count : 0;
    if (count == 0) return;
    std::mt19937& rng = qor::ProgramRandom();
    std::uniform_int_distribution<std::size_t> pick(0, count > 1 ? count - 2 : 0);
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t j = pick(rng);
      // swap_ranges requires two ranges that do not overlap, so a record is not swapped with
      // itself.
      if (i != j) std::swap_ranges(data.data() + i * len, data.data() + (i + 1) * len, data.data() + j * len);
    }
    TChipWriter writer(FCtx.WorkFiles.CurTZ, header.RecordLen, header);
    writer.WriteBlock(data.data(), static_cast<int64_t>(count));
    writer.Commit();
  } catch (const EChipFileError& e) {
    Warn(e.what());
  } catch (const std::bad_alloc&) {
    Warn(OutOfMemoryText);
  }
}

// Unlike the reader, this does not refuse a count that is too high but limits it to the records
// that fit: a header that says 500 over a body of 300 records gives 300. An unreadable header, a
// count of zero or less, or a length out of range gives 0.
int TChipResult::ReadChipCount(const std::string& file) {
  TChipFileHeader h;
  uint64_t size = 0;
  if (!ReadChipHeader(file, h, &size) || h.ChipCount <= 0) return 0;
  if (h.RecordLen < 1 || h.RecordLen > MaxChipRecordLen) return 0;
  const uint64_t capacity = (size - ChipHeaderSize) / static_cast<uint64_t>(h.RecordLen);
  return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(h.ChipCount), capacity));
}

// Turns comma notation into compact notation: "1,23,,4+5" becomes "1(23)#4+5". Groups of several
// characters get parentheses and empty ones become "#", so the number of positions is kept. At
// most 100 characters after the plus sign are carried over.
std::string TChipResult::CommaToChip(std::string_view text) {
  std::string_view base = text, special;
  bool plus = false;
  if (std::size_t p = text.find('+'); p != std::string_view::npos) {
    base = text.substr(0, p);
    special = text.substr(p + 1, 100);
    plus = true;
  }
  // Without a comma before the plus sign the text is answered unchanged, so text already in
  // compact form passes through.
  if (!ContainsChar(base, ',')) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (;;) {
    std::size_t e = base.find(',', from);
    std::string_view group =
        TrimView(base.substr(from, e == std::string_view::npos ? std::string_view::npos : e - from));
    if (group.empty()) {
      out.push_back('#');
    } else if (group.size() > 1) {
      out.push_back('(');
      out.append(group);
      out.push_back(')');
    } else {
      out.append(group);
    }
    // The end is tested after the group has been written, so a comma at the end still yields a
    // last empty position: "1," becomes "1#".
    if (e == std::string_view::npos) break;
    from = e + 1;
  }
  if (plus) {
    out.push_back('+');
    out.append(special);
  }
  return out;
}

// Gives one code per position, so indexes stay in step with the bet: "12,#,3" gives "12", an empty
// code and "3". SplitPositions delivers the raw entries, and PosCode trims them and empties the
// "#".
TStrArrayChip TChipResult::GetPosCodes(std::string_view text) {
  TList parts;
  SplitPositions(text, parts);
  TStrArrayChip codes;
  codes.reserve(parts.size());
  for (const auto& p : parts) codes.emplace_back(PosCode(p));
  return codes;
}

bool TChipResult::HasCurResult(bool warn) {
  if (std::filesystem::exists(FCtx.WorkFiles.CurTZ)) return true;
  if (warn) Warn(NoResultWarning);
  return false;
}

// The value n matters only for binary files. The answer is the size of both lists together,
// including entries they held before the call.
int64_t TChipResult::SplitChipFile(const std::string& file, TList& compounds, int n, TList& singles) {
  if (LowerExt(file) == ".txt")
    ReadTextFile(file, compounds, singles);
  else
    SplitBinFile(file, compounds, n, singles);
  return static_cast<int64_t>(compounds.size() + singles.size());
}

void TChipResult::ExtractChips(TList& list) {
  // Keeps the part between the first bar and the next colon: "a|123:4" becomes "123". Without a
  // bar the part begins at the start of the line. A line without a colon after that point becomes
  // empty but stays in the list, so the indexes do not shift.
  for (auto& line : list) {
    std::string_view v = line;
    if (std::size_t bar = v.find('|'); bar != std::string_view::npos) v.remove_prefix(bar + 1);
    std::size_t colon = v.find(':');
    // The view points into line itself, so the part is copied into a string of its own before line
    // is overwritten.
    line = colon == std::string_view::npos ? std::string() : std::string(v.substr(0, colon));
  }
}
