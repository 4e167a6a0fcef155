// The reports' tables read into rows and cells: attributes, spans, coloured and bold runs, line
// breaks, entities and blanks; colours; the body style of a head; whether markup shows text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unt_HtmlTable.h"

namespace {

using namespace htmltable;

// A cell's lines as texts, runs joined by "|".
std::vector<std::string> Lines(const TCell& cell) {
  std::vector<std::string> out;
  for (const auto& line : cell.Lines) {
    std::string text;
    // The bar shows where one run ends and the next begins, so a comparison checks the splitting
    // as well as the text. An empty first run would leave no bar.
    for (const TRun& run : line) text += (text.empty() ? "" : "|") + run.Text;
    out.push_back(text);
  }
  return out;
}

TEST(HtmlTable, ReadsAValidationTable) {
  // One bet's table as the validation report writes it.
  const std::string html =
      "<table width=700 border=1 cellspacing=0 cellpadding=0 align=center style=\"border-collapse:collapse\" "
      "bordercolor=\"#669999\"><tr><td width=130 rowspan=2>1234567</td><td width=80 rowspan=2>常用过滤</td>"
      "<td width=180>奇号个数:2-5</td><td width=40><font color=#FF0000>错</font></td>"
      "<td width=60 rowspan=2>本容(无)<br>超容(无)</td></tr><tr><td>a &lt;b&gt; &amp;  c</td>"
      "<td width=40><font color=#0000FF>对</font></td></tr></table>";
  TTable t;
  ASSERT_TRUE(ParseTable(html, t));
  EXPECT_EQ(t.Width, 700);
  EXPECT_EQ(t.Border, 1);
  EXPECT_EQ(t.Padding, 0);
  EXPECT_TRUE(t.Centred);
  EXPECT_EQ(t.BorderColor, 0x669999);
  ASSERT_EQ(t.Rows.size(), 2u);
  ASSERT_EQ(t.Rows[0].Cells.size(), 5u);
  // Cells covered by a rowspan above are not repeated. The second row holds just its own two
  // cells, so its index 1 is the verdict, which stands in the fourth column of the grid.
  ASSERT_EQ(t.Rows[1].Cells.size(), 2u);
  const TCell& bet = t.Rows[0].Cells[0];
  EXPECT_EQ(bet.RowSpan, 2);
  EXPECT_EQ(bet.Width, 130);
  EXPECT_EQ(Lines(bet), std::vector<std::string>{"1234567"});
  const TCell& verdict = t.Rows[0].Cells[3];
  ASSERT_EQ(verdict.Lines.size(), 1u);
  ASSERT_EQ(verdict.Lines[0].size(), 1u);
  EXPECT_EQ(verdict.Lines[0][0].Text, "错");
  EXPECT_EQ(verdict.Lines[0][0].Color, 0xFF0000);
  EXPECT_EQ(Lines(t.Rows[0].Cells[4]), (std::vector<std::string>{"本容(无)", "超容(无)"}));
  // Entities are decoded without being read as markup again, so "&lt;b&gt;" gives visible text and
  // does not switch to bold. The two blanks before "c" shrink to one.
  EXPECT_EQ(Lines(t.Rows[1].Cells[0]), std::vector<std::string>{"a <b> & c"});
  EXPECT_EQ(t.Rows[1].Cells[1].Lines[0][0].Color, 0x0000FF);
}

TEST(HtmlTable, CellsRowsAndRunsTakeWhatTheyAreGiven) {
  TTable t;
  ASSERT_TRUE(ParseTable(
      "<p>before</p><TABLE WIDTH='500' Border=\"0\"><TR BGCOLOR=#C0C0C0 height=25 align=center>"
      "<TH colspan=3>head</TH></TR><tr><td align=right valign=top bgcolor=white height=30>x<b>bold <i>it</i></b>"
      "<font color=red>r<font>same</font></font>&#20013;&#x6587;&nbsp;</td><td><table><tr><td>inner</td></tr>"
      "</table></td><td>&unknown; &amp</td></tr></TABLE><table><tr><td>second</td></tr></table>",
      t));
  EXPECT_EQ(t.Width, 500);
  EXPECT_EQ(t.Border, 0);
  EXPECT_EQ(t.Padding, 1);  // HTML's own default
  // Reading stops at the end of the first table. The row of the table that follows is not added.
  ASSERT_EQ(t.Rows.size(), 2u);
  EXPECT_EQ(t.Rows[0].Background, 0xC0C0C0);
  EXPECT_EQ(t.Rows[0].Height, 25);
  const TCell& head = t.Rows[0].Cells[0];
  EXPECT_EQ(head.ColSpan, 3);
  // The cell has no align of its own and takes the one of its row.
  EXPECT_EQ(head.Align, 'c');
  // Nothing in the markup asks for bold here. A TH cell is bold by itself.
  EXPECT_TRUE(head.Lines[0][0].Bold);
  const TCell& c = t.Rows[1].Cells[0];
  EXPECT_EQ(c.Align, 'r');
  EXPECT_EQ(c.VAlign, 't');
  EXPECT_EQ(c.Background, 0xFFFFFF);
  EXPECT_EQ(c.Height, 30);
  ASSERT_EQ(c.Lines.size(), 1u);
  const std::vector<TRun>& runs = c.Lines[0];
  // A new run starts where bold or colour changes, not at each tag. The <i> changes neither, so
  // "bold it" stays one run, and the inner font without a colour joins "r" to "same".
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].Text, "x");
  EXPECT_FALSE(runs[0].Bold);
  EXPECT_EQ(runs[1].Text, "bold it");
  EXPECT_TRUE(runs[1].Bold);
  EXPECT_EQ(runs[2].Text, "rsame");  // a font without a colour keeps the one around it
  EXPECT_EQ(runs[2].Color, 0xFF0000);
  // Decimal 20013 and hexadecimal 6587 give the two characters. The no-break space survives as
  // U+00A0, while ordinary blanks are collapsed.
  EXPECT_EQ(runs[3].Text, "中文\u00A0");
  EXPECT_EQ(runs[3].Color, NoColor);
  // The inner </td> and </tr> must not close the outer cell, or the cell after it would land in
  // the wrong place.
  EXPECT_EQ(Lines(t.Rows[1].Cells[1]), std::vector<std::string>{"inner"});  // a nested table is its text
  // An unknown name, or an entity without its semicolon, stays as written.
  EXPECT_EQ(Lines(t.Rows[1].Cells[2]), std::vector<std::string>{"&unknown; &amp"});
  EXPECT_FALSE(ParseTable("<p>no table</p>", t));
}

TEST(HtmlTable, Colours) {
  // Three digits are doubled one by one, so F0a reads as FF00AA. The "#" may be missing, and case
  // and outer blanks do not matter. Five digits or a non-hex letter give NoColor, not a partly
  // read value.
  const std::vector<std::pair<std::string, int64_t>> cases = {
      {"#669999", 0x669999}, {"669999", 0x669999}, {"#F0a", 0xFF00AA},   {" Red ", 0xFF0000},
      {"silver", 0xC0C0C0},  {"#12345", NoColor},  {"#GGGGGG", NoColor}, {"", NoColor}};
  for (const auto& [text, rgb] : cases) EXPECT_EQ(ParseColor(text), rgb) << text;
}

TEST(HtmlTable, TheBodyStyleOfAHead) {
  struct TCase {
    std::string Head;
    double Px;
    int64_t Color;
    std::string Family;
  };
  // Sizes come out in pixels: 9pt is 9 * 96 / 72 = 12. The 30px of "table.stat td" must not be
  // taken for the body's. Of a font list the first name counts, without its quotes. With no body
  // rule the answer is 16 px, colour 0 and no family.
  const std::vector<TCase> cases = {
      {"<style>body,td{font-size:12px;color:#666666;font-family:宋体}</style>", 12, 0x666666, "宋体"},
      {"<STYLE type=text/css>table.stat td{font-size:30px} body { font-size: 9pt; font-family: 'A B', serif }"
       "</STYLE>",
       12, 0, "A B"},
      {"<style>h3{color:#336600}</style>", 16, 0, ""},
      {"no style", 16, 0, ""},
  };
  for (const TCase& c : cases) {
    const TTextStyle s = BodyStyle(c.Head);
    EXPECT_DOUBLE_EQ(s.FontPx, c.Px) << c.Head;
    EXPECT_EQ(s.Color, c.Color) << c.Head;
    EXPECT_EQ(s.Family, c.Family) << c.Head;
  }
}

TEST(HtmlTable, WhetherMarkupShowsText) {
  // Title and style contents are not shown on the page and do not count, nor do comments, line
  // breaks or no-break spaces. An escaped "&" does count as text.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"<html><head><title>七星彩过滤校验结果</title><style>td{x:y}</style></head><body>\r\n", false},
      {"</body></html>", false},
      {"<body> &nbsp; <!-- note --> <br></body>", false},
      {"<body><h3>标题</h3>", true},
      {"<body>&amp;", true},
  };
  for (const auto& [html, shows] : cases) EXPECT_EQ(ShowsText(html), shows) << html;
}

}  // namespace
