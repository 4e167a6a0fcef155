// unt_PageParts: a generated HTML page read in parts of bounded size, so that a report of any
// length can be shown and printed a part at a time.
//
// The reports write one table per line (a line that starts with "<table" and ends with
// "</table>"): these lines are the page's pieces, and a part is a run of whole pieces. What
// stands before the first piece is the head, what follows the last one the tail; other lines
// between pieces go with the piece before them. A page without such lines (a statistics page
// with one long table) is all head. Offsets are bytes of the file as it is on disk (GBK, whose
// bytes never look like a line break or an ASCII letter of a tag).
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace pageparts {

// Whole pieces [FirstPiece, FirstPiece + Pieces) at bytes [Begin, End).
struct TPart {
  uint64_t Begin = 0;
  uint64_t End = 0;
  int64_t FirstPiece = 0;
  int64_t Pieces = 0;
};

struct TPageSplit {
  uint64_t Size = 0;
  uint64_t BodyOpen = 0;   // end of the head's "<body...>" tag (0 when it has none)
  uint64_t HeadEnd = 0;    // the head is [0, HeadEnd)
  uint64_t TitleEnd = 0;   // end of the first piece; a report's first table holds its column titles
  uint64_t TailBegin = 0;  // the tail is [TailBegin, Size)
  int64_t Pieces = 0;
  std::vector<TPart> Parts;  // in page order; empty when the page has no pieces
};

// Reads the page once (1 MiB at a time) and cuts its pieces into parts of at most budget bytes
// (a piece longer than that is a part of its own). Throws std::runtime_error when the file cannot
// be read.
TPageSplit SplitPage(const std::string& path, uint64_t budget);

// A page read back by parts: the bytes of the file (GBK).
class TPageReader {
 public:
  // Throws std::runtime_error when the file cannot be opened or read.
  TPageReader(const std::string& path, const TPageSplit& split);
  std::string Range(uint64_t begin, uint64_t end);
  std::string Head() { return Range(0, FSplit.HeadEnd); }
  // The head up to and with its body tag: the styles, nothing shown.
  std::string Prelude() { return Range(0, FSplit.BodyOpen); }
  std::string Titles() { return Range(FSplit.HeadEnd, FSplit.TitleEnd); }
  std::string Part(size_t k) { return Range(FSplit.Parts.at(k).Begin, FSplit.Parts.at(k).End); }
  std::string Tail() { return Range(FSplit.TailBegin, FSplit.Size); }

 private:
  const TPageSplit& FSplit;
  std::ifstream FIn;
};

}  // namespace pageparts
