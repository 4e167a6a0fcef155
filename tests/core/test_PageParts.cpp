// A generated page cut into parts of whole tables: head, column titles, parts within the budget,
// tail; lines between tables, pages without tables, lines across the reader's 1 MiB blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qor_test.h"
#include "unt_PageParts.h"

namespace {

using pageparts::SplitPage;
using pageparts::TPageReader;
using pageparts::TPageSplit;

const std::string Head = "<html><head><style>td{font-size:12px}</style></head><body>\r\n";
const std::string Tail = "</body></html>";

std::string Table(const std::string& text) {
  return "<table width=700 border=1><tr><td>" + text + "</td></tr></table>\r\n";
}

class PagePartsTest : public ::testing::Test {
 protected:
  void SetUp() override { Dir = MakeTempDir(); }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string Write(const std::string& bytes) {
    const std::string path = (Dir / "page.htm").string();
    WriteBytes(path, bytes);
    return path;
  }
  // The parts' texts as the reader gives them back.
  static std::vector<std::string> Parts(const std::string& path, const TPageSplit& split) {
    TPageReader reader(path, split);
    std::vector<std::string> parts;
    for (size_t k = 0; k < split.Parts.size(); ++k) parts.push_back(reader.Part(k));
    return parts;
  }
  std::filesystem::path Dir;
};

TEST_F(PagePartsTest, AReportIsCutIntoWholeTablesWithinTheBudget) {
  const std::string titles = Table("titles"), a = Table("bet-a"), b = Table("bet-b"), c = Table("bet-c"),
                    d = Table("bet-d");
  ASSERT_EQ(titles.size(), a.size() + 1);
  const std::string page = Head + titles + a + b + c + d + Tail;
  const std::string path = Write(page);
  struct TCase {
    uint64_t Budget;
    std::vector<std::string> Parts;
  };
  const std::vector<TCase> cases = {
      {page.size(), {titles + a + b + c + d}},     // all fits
      {2 * a.size() + 1, {titles + a, b + c, d}},  // two tables a part
      {a.size(), {titles, a, b, c, d}},            // each table alone, the longer one too
      {1, {titles, a, b, c, d}},                   // a table over the budget is a part of its own
  };
  for (const TCase& t : cases) {
    const TPageSplit split = SplitPage(path, t.Budget);
    EXPECT_EQ(Parts(path, split), t.Parts) << t.Budget;
    EXPECT_EQ(split.Pieces, 5);
    EXPECT_EQ(split.Size, page.size());
    TPageReader reader(path, split);
    EXPECT_EQ(reader.Head(), Head);
    EXPECT_EQ(reader.Prelude(), Head.substr(0, Head.size() - 2));
    EXPECT_EQ(reader.Titles(), titles);
    EXPECT_EQ(reader.Tail(), Tail);
    int64_t next = 0;
    for (const pageparts::TPart& p : split.Parts) {
      EXPECT_EQ(p.FirstPiece, next);
      next += p.Pieces;
    }
    EXPECT_EQ(next, 5);
  }
}

TEST_F(PagePartsTest, WhatIsNotAOneLineTableGoesWithTheTableBeforeIt) {
  const std::string a = "<TABLE border=1><tr><td>a</td></tr></TABLE>  \n";  // any case, blanks and LF
  const std::string glue = "<!-- between -->\r\n<br>\r\n";
  const std::string b = Table("b");
  // A table over several lines is no piece: the statistics pages are all head.
  const std::string multi = "<table>\r\n<tr><td>x</td></tr>\r\n</table>\r\n";
  const std::string last = "<table><tr><td>end</td></tr></table>";  // no line break at the end
  {
    const std::string path = Write(Head + a + glue + b + multi + last);
    const TPageSplit split = SplitPage(path, 1 << 20);
    EXPECT_EQ(split.Pieces, 3);
    EXPECT_EQ(Parts(path, split), std::vector<std::string>{a + glue + b + multi + last});
    EXPECT_EQ(TPageReader(path, split).Tail(), "");
  }
  {
    const std::string path = Write(Head + a + glue + b + multi + Tail);
    const TPageSplit split = SplitPage(path, a.size() + 1);
    EXPECT_EQ(Parts(path, split), (std::vector<std::string>{a + glue, b}));
    EXPECT_EQ(TPageReader(path, split).Tail(), multi + Tail);
  }
  {
    const std::string stat = Head + "<h3>统计</h3>\r\n" + multi + Tail;
    const std::string path = Write(stat);
    const TPageSplit split = SplitPage(path, 10);
    EXPECT_EQ(split.Pieces, 0);
    EXPECT_TRUE(split.Parts.empty());
    TPageReader reader(path, split);
    EXPECT_EQ(reader.Head(), stat);
    EXPECT_EQ(reader.Tail(), "");
  }
}

TEST_F(PagePartsTest, LinesAcrossTheReadBlocksAreFound) {
  // The first table begins 3 bytes before the reader's first 1 MiB ends, another one ends right at
  // that line, one spans the boundary of the second MiB.
  std::string page = "<html><body>\r\n<!--";
  page += std::string((1u << 20) - 3 - page.size() - 5, 'x');
  page += "-->\r\n";
  ASSERT_EQ(page.size(), (1u << 20) - 3);
  const std::string a = Table("a"), big = Table(std::string(1u << 20, 'y')), c = Table("c");
  page += a + big + c + Tail;
  const std::string path = Write(page);
  const TPageSplit split = SplitPage(path, 100);
  EXPECT_EQ(split.Pieces, 3);
  EXPECT_EQ(split.HeadEnd, (1u << 20) - 3);
  EXPECT_EQ(Parts(path, split), (std::vector<std::string>{a, big, c}));
  EXPECT_EQ(split.BodyOpen, std::string("<html><body>").size());
}

TEST_F(PagePartsTest, AMissingPageIsRefused) {
  EXPECT_THROW(SplitPage((Dir / "none.htm").string(), 100), std::runtime_error);
  TPageSplit none;
  EXPECT_THROW(TPageReader((Dir / "none.htm").string(), none), std::runtime_error);
}

}  // namespace
