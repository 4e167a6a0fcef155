// unt_HtmlTable: the HTML tables the reports write (one per line), read into rows and cells so
// that they can be laid out and printed without a general HTML engine. It understands what the
// reports use: table width, border, cellpadding, align and bordercolor; tr height, bgcolor and
// align; td/th width, height, rowspan, colspan, align, valign and bgcolor; inside cells text,
// <br>, <font color> and <b>, with the usual entities. Other tags are passed over, their text kept.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htmltable {

inline constexpr int64_t NoColor = -1;

// A stretch of a cell's text in one colour and weight.
struct TRun {
  std::string Text;         // UTF-8, blanks collapsed to one
  int64_t Color = NoColor;  // 0xRRGGBB, NoColor: the body's
  bool Bold = false;
};

struct TCell {
  int RowSpan = 1;
  int ColSpan = 1;
  int Width = 0;      // pixels, 0 when not given
  int Height = 0;     // pixels, 0 when not given
  char Align = 'l';   // 'l', 'c' or 'r'
  char VAlign = 'm';  // 't', 'm' or 'b'
  int64_t Background = NoColor;
  std::vector<std::vector<TRun>> Lines;  // a <br> starts a line
};

struct TRow {
  int Height = 0;
  int64_t Background = NoColor;
  std::vector<TCell> Cells;
};

struct TTable {
  int Width = 0;  // pixels, 0 when not given
  int Border = 0;
  int Padding = 1;
  bool Centred = false;
  int64_t BorderColor = NoColor;
  std::vector<TRow> Rows;
};

// The first table of an HTML text (UTF-8); false when it holds none.
bool ParseTable(std::string_view html, TTable& table);

// #RRGGBB, #RGB, RRGGBB or one of the basic colour names; NoColor otherwise.
int64_t ParseColor(std::string_view value);

// What a page's style sheet gives the text of its body and cells (rules for body or td).
struct TTextStyle {
  double FontPx = 16;  // a browser's default
  int64_t Color = 0;
  std::string Family;  // the first family named, without quotes
};
TTextStyle BodyStyle(std::string_view head);

// Whether an HTML text shows any text (outside tags and the head, after entities and blanks).
bool ShowsText(std::string_view html);

}  // namespace htmltable
