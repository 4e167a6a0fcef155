/*
 * Cuts a generated HTML page into byte ranges and reads them back on demand. SplitPage scans the
 * file in blocks and passes each finished line to endLine, which decides whether it is a piece and
 * extends or starts a part; the tail and the body tag are settled after the scan. TPageReader then
 * seeks to the recorded offsets, so the file must not change between the split and the reads.
 */
#include "unt_PageParts.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "unt_TextUtil.h"

namespace pageparts {

namespace {

using qor::StartsWithNoCase;

// Whether the last bytes of a line, trailing blanks and CR left out, close a table.
bool EndsTable(std::string_view last) {
  while (!last.empty() && (last.back() == '\r' || last.back() == ' ' || last.back() == '\t')) last.remove_suffix(1);
  constexpr std::string_view close = "</table>";
  return last.size() >= close.size() && StartsWithNoCase(last.substr(last.size() - close.size()), close);
}

// Where the body tag of the head ends: after the ">" that follows "<body".
uint64_t BodyOpenIn(std::ifstream& in, uint64_t headEnd) {
  // Only the first 64 KiB of the head are searched; a body tag beyond that gives 0.
  std::string head(static_cast<size_t>(std::min<uint64_t>(headEnd, 64 * 1024)), '\0');
  // The scan ran to the end of the file, and its fail state would make the seek and read fail.
  in.clear();
  in.seekg(0);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  head = qor::ToLower(head);
  const size_t body = head.find("<body");
  if (body == std::string::npos) return 0;
  const size_t close = head.find('>', body);
  return close == std::string::npos ? 0 : close + 1;
}

}  // namespace

TPageSplit SplitPage(const std::string& path, uint64_t budget) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  TPageSplit split;
  std::vector<char> buf(size_t{1} << 20);
  uint64_t offset = 0;     // of buf[0]
  uint64_t lineStart = 0;  // of the line being read
  std::string first;       // its first bytes
  std::string last;        // its last bytes
  uint64_t lastPieceEnd = 0;
  auto endLine = [&](uint64_t lineEnd) {
    const bool piece = StartsWithNoCase(first, "<table") && EndsTable(last);
    if (piece) {
      if (split.Pieces == 0) {
        split.HeadEnd = lineStart;
        split.TitleEnd = lineEnd;
      }
      // With budget 100, pieces at [0,60) and [60,120) get separate parts, since 120 - 0 exceeds
      // 100.
      if (split.Parts.empty() || lineEnd - split.Parts.back().Begin > budget) {
        // Lines since the last piece stay with the earlier part, so parts adjoin without gaps.
        if (!split.Parts.empty()) split.Parts.back().End = lineStart;
        split.Parts.push_back({lineStart, lineEnd, split.Pieces, 0});
      }
      TPart& part = split.Parts.back();
      part.End = lineEnd;
      ++part.Pieces;
      ++split.Pieces;
      lastPieceEnd = lineEnd;
    }
    lineStart = lineEnd;
    first.clear();
    last.clear();
  };
  // The last, short block fails the read but still has bytes to scan.
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    const size_t n = static_cast<size_t>(in.gcount());
    size_t from = 0;
    while (from < n) {
      const char* nl = static_cast<const char*>(std::memchr(buf.data() + from, '\n', n - from));
      const size_t to = nl ? static_cast<size_t>(nl - buf.data()) : n;  // the line's bytes in this block
      const std::string_view bytes(buf.data() + from, to - from);
      // A line may span blocks, so its two ends are gathered piecemeal and its middle is never
      // stored.
      if (first.size() < 6) first.append(bytes.substr(0, 6 - first.size()));
      last.append(bytes.substr(bytes.size() > 16 ? bytes.size() - 16 : 0));
      if (last.size() > 16) last.erase(0, last.size() - 16);
      if (!nl) break;
      endLine(offset + to + 1);
      from = to + 1;
    }
    offset += n;
  }
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  split.Size = offset;
  // A last line without a line break is still closed here.
  if (lineStart < offset) endLine(offset);
  if (split.Pieces == 0) {
    split.HeadEnd = split.TitleEnd = split.Size;
    lastPieceEnd = split.Size;
  }
  split.TailBegin = lastPieceEnd;
  split.BodyOpen = BodyOpenIn(in, split.HeadEnd);
  return split;
}

// Keeps a reference to split, which must outlive the reader.
TPageReader::TPageReader(const std::string& path, const TPageSplit& split)
    : FSplit(split), FIn(path, std::ios::binary) {
  if (!FIn) throw std::runtime_error("cannot read " + path);
}

std::string TPageReader::Range(uint64_t begin, uint64_t end) {
  if (end <= begin) return {};
  std::string bytes(static_cast<size_t>(end - begin), '\0');
  FIn.clear();
  FIn.seekg(static_cast<std::streamoff>(begin));
  FIn.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<uint64_t>(FIn.gcount()) != end - begin) throw std::runtime_error("the page changed while read");
  return bytes;
}

}  // namespace pageparts
