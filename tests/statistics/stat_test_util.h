// Helpers of the statistics tests: the cells of HTML table rows, and draws of a lottery type of
// any shape in the test database.
#pragma once
#include <string>
#include <vector>

#include "lottery_db_fixture.h"

// The rows of the HTML rows as the texts of their cells, tags removed ("<br>" kept as "|").
inline std::vector<std::vector<std::string>> TableCells(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  size_t pos = 0;
  while ((pos = html.find("<tr", pos)) != std::string::npos) {
    const size_t end = html.find("</tr>", pos);
    const std::string row = html.substr(pos, end - pos);
    std::vector<std::string> cells;
    size_t c = 0;
    while ((c = row.find("<td", c)) != std::string::npos) {
      const size_t open = row.find('>', c) + 1;
      const size_t close = row.find("</td>", open);
      std::string inner = row.substr(open, close - open);
      std::string text;
      for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '<') {
          const size_t gt = inner.find('>', i);
          if (inner.compare(i, 4, "<br>") == 0) text += '|';
          i = gt;
        } else {
          text += inner[i];
        }
      }
      cells.push_back(text);
      c = close;
    }
    rows.push_back(cells);
    pos = end;
  }
  return rows;
}

inline size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
  return n;
}

class StatDbTest : public LotteryDbTest {
 protected:
  // Issues first, first + 1, ... with the results.
  void AddIssues(int32_t lottery, int first, const std::vector<std::string>& results) {
    for (size_t k = 0; k < results.size(); ++k)
      AddIssue(std::to_string(first + static_cast<int>(k)), results[k], "2009-01-01", lottery);
  }
};
