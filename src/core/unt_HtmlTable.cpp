/*
 * Reads the first HTML table of a text into rows, cells and styled text runs, and answers two
 * smaller questions about a page: its body text style and whether it shows any text. A forward
 * scanner cuts the markup into tag and text tokens. The table reader turns those tokens into
 * changes of the current row, cell, colour and weight, while a small text collector decodes
 * entities and collapses blanks. Tokens and attribute values are views into the caller's text,
 * which must outlive them. Malformed markup raises no error: unreadable values fall back to
 * defaults and unclosed constructs run to the end of the text.
 */
#include "unt_HtmlTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "unt_TextUtil.h"

namespace htmltable {

namespace {

// The no-break space is not counted as blank, which is why a decoded &nbsp; survives the
// collapsing of blanks.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

using qor::ToLower;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// One piece of markup: a tag (name lower-cased, attributes as written) or text.
struct TToken {
  bool IsTag = false;
  bool Closing = false;
  std::string Name;
  // Attrs and Text point into the scanned text and own nothing, unlike Name, which is a
  // lower-cased copy.
  std::string_view Attrs;
  std::string_view Text;
};

class TScanner {
 public:
  explicit TScanner(std::string_view html) : FHtml(html) {}
  // Returns false only at the end of the text. Each token starts where the one before ended, so
  // text between two tags arrives whole, with its entities still encoded.
  bool Next(TToken& t) {
    if (FPos >= FHtml.size()) return false;
    t = TToken{};
    if (FHtml[FPos] != '<') {
      const size_t end = std::min(FHtml.find('<', FPos), FHtml.size());
      t.Text = FHtml.substr(FPos, end - FPos);
      FPos = end;
      return true;
    }
    // Comments yield no token: the scan goes on behind them, and an unclosed comment swallows the
    // rest of the text.
    if (FHtml.compare(FPos, 4, "<!--") == 0) {
      const size_t end = FHtml.find("-->", FPos + 4);
      FPos = end == std::string_view::npos ? FHtml.size() : end + 3;
      return Next(t);
    }
    size_t p = FPos + 1;
    t.IsTag = true;
    if (p < FHtml.size() && FHtml[p] == '/') {
      t.Closing = true;
      ++p;
    }
    // Stopping at "/" lets "<br/>" give the name "br", with the slash left in Attrs, where Attr
    // passes over it.
    const size_t nameStart = p;
    while (p < FHtml.size() && !IsBlank(FHtml[p]) && FHtml[p] != '>' && FHtml[p] != '/') ++p;
    t.Name = ToLower(FHtml.substr(nameStart, p - nameStart));
    // The tag ends at the first ">" outside quotes.
    const size_t attrStart = p;
    char quote = 0;
    // Inside quotes a ">" is data, so title="a>b" does not end its tag early. The other kind of
    // quote is data there too.
    while (p < FHtml.size() && (quote || FHtml[p] != '>')) {
      if (quote && FHtml[p] == quote)
        quote = 0;
      else if (!quote && (FHtml[p] == '"' || FHtml[p] == '\''))
        quote = FHtml[p];
      ++p;
    }
    t.Attrs = FHtml.substr(attrStart, p - attrStart);
    // A tag cut off by the end of the text has no ">" to step over, hence the limit.
    FPos = std::min(p + 1, FHtml.size());
    return true;
  }
  // Passes over everything up to the closing tag of name.
  void SkipTo(const std::string& name) {
    // Tokens are consumed through Next, closing tag included; when that tag is missing, everything
    // up to the end is consumed.
    TToken t;
    while (Next(t))
      if (t.IsTag && t.Closing && t.Name == name) return;
  }

 private:
  std::string_view FHtml;
  size_t FPos = 0;
};

// The value of an attribute (lower-case name), as written without its quotes.
std::optional<std::string_view> Attr(std::string_view attrs, std::string_view name) {
  // The first attribute of that name wins. One written without "=" gives an empty value, which
  // differs from nullopt for an absent one.
  size_t p = 0;
  while (p < attrs.size()) {
    while (p < attrs.size() && (IsBlank(attrs[p]) || attrs[p] == '/')) ++p;
    const size_t start = p;
    while (p < attrs.size() && !IsBlank(attrs[p]) && attrs[p] != '=') ++p;
    const std::string key = ToLower(attrs.substr(start, p - start));
    while (p < attrs.size() && IsBlank(attrs[p])) ++p;
    std::string_view value;
    if (p < attrs.size() && attrs[p] == '=') {
      ++p;
      while (p < attrs.size() && IsBlank(attrs[p])) ++p;
      if (p < attrs.size() && (attrs[p] == '"' || attrs[p] == '\'')) {
        const char q = attrs[p++];
        const size_t end = std::min(attrs.find(q, p), attrs.size());
        value = attrs.substr(p, end - p);
        // May land one past the end when the closing quote is missing; the loop conditions test p
        // before any read.
        p = end + 1;
      } else {
        const size_t vs = p;
        while (p < attrs.size() && !IsBlank(attrs[p])) ++p;
        value = attrs.substr(vs, p - vs);
      }
    }
    if (key.empty()) {
      if (p == start) ++p;
      continue;
    }
    if (key == name) return value;
  }
  return std::nullopt;
}

// A whole number of pixels ("120", "120px"); 0 for anything else (percentages included).
int Pixels(std::optional<std::string_view> v) {
  // "120px" parses 120 and leaves "px", so it gives 120; "50%" leaves "%" and gives 0. Negative
  // and overflowing numbers give 0 as well.
  if (!v) return 0;
  const std::string_view s = Trim(*v);
  int n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || n < 0) return 0;
  const std::string_view rest = s.substr(static_cast<size_t>(end - s.data()));
  return rest.empty() || ToLower(rest) == "px" ? n : 0;
}

// The fallback serves both a missing and an unknown value, which is how a cell inherits its row's
// alignment.
char AlignOf(std::optional<std::string_view> v, char fallback) {
  if (!v) return fallback;
  const std::string a = ToLower(Trim(*v));
  if (a == "center" || a == "middle") return 'c';
  if (a == "right") return 'r';
  if (a == "left") return 'l';
  return fallback;
}

char VAlignOf(std::optional<std::string_view> v) {
  if (!v) return 'm';
  const std::string a = ToLower(Trim(*v));
  return a == "top" ? 't' : a == "bottom" ? 'b' : 'm';
}

// Example: 0xA0 takes the two-byte branch and gives C2 A0. A value of 0x110000 or more appends
// nothing.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Text with its entities replaced; &nbsp; becomes a blank that is kept.
std::string Decode(std::string_view text) {
  // One pass only: "&amp;lt;" becomes the text "&lt;" and is not decoded again.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const size_t semi = text.find(';', i + 1);
    // A name may have at most 9 characters between "&" and ";". Beyond that the "&" is taken
    // literally, and the characters after it are read as ordinary text.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += '&';
      continue;
    }
    const std::string name = ToLower(text.substr(i + 1, semi - i - 1));
    static const std::array<std::pair<const char*, uint32_t>, 6> named{
        {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}}};
    uint32_t cp = 0;
    for (const auto& [n, c] : named)
      if (name == n) cp = c;
    if (cp == 0 && name.size() > 1 && name[0] == '#') {
      // The name is already lower-cased, so "&#X41;" counts as hexadecimal too: digits "41" give
      // 65, the letter A. A leftover character such as the "z" in "&#4z;" resets cp to 0, which
      // keeps the "&" as written.
      const bool hex = name[1] == 'x';
      const std::string_view digits = std::string_view(name).substr(hex ? 2 : 1);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      if (ec != std::errc() || end != digits.data() + digits.size()) cp = 0;
    }
    if (cp == 0) {
      out += '&';
      continue;
    }
    AppendUtf8(out, cp);
    i = semi;
  }
  return out;
}

// The cell being filled: text goes into its last line, in the colour and weight in force.
class TCellText {
 public:
  // Opens the first line at once, so Lines.back() is valid for Add and Break, and even an empty
  // cell has one line.
  explicit TCellText(TCell& cell) : FCell(cell) { FCell.Lines.emplace_back(); }
  void Add(std::string_view raw, int64_t color, bool bold) {
    const std::string text = Decode(raw);
    std::vector<TRun>& line = FCell.Lines.back();
    // FSpace outlives the call, so blanks on both sides of a tag still collapse: "a <b> b</b>"
    // keeps the one blank before the tag. A blank at the end of a line stays.
    for (char c : text) {
      if (IsBlank(c)) {
        if (FSpace) continue;
        FSpace = true;
        c = ' ';
      } else {
        FSpace = false;
      }
      // A run is opened only when colour or weight differs from the last run, so neighbouring
      // pieces of the same style merge across calls.
      if (line.empty() || line.back().Color != color || line.back().Bold != bold) line.push_back({{}, color, bold});
      line.back().Text += c;
    }
  }
  void Break() {
    FCell.Lines.emplace_back();
    FSpace = true;
  }

 private:
  // Refers to an element of the row's Cells, so this object must be dropped before another cell is
  // added, as growth can move the elements.
  TCell& FCell;
  bool FSpace = true;  // blanks at a line's start are dropped
};

}  // namespace

int64_t ParseColor(std::string_view value) {
  std::string v = ToLower(Trim(value));
  static const std::array<std::pair<const char*, int64_t>, 10> names{{{"black", 0x000000},
                                                                      {"white", 0xFFFFFF},
                                                                      {"red", 0xFF0000},
                                                                      {"green", 0x008000},
                                                                      {"blue", 0x0000FF},
                                                                      {"yellow", 0xFFFF00},
                                                                      {"gray", 0x808080},
                                                                      {"grey", 0x808080},
                                                                      {"navy", 0x000080},
                                                                      {"silver", 0xC0C0C0}}};
  for (const auto& [n, c] : names)
    if (v == n) return c;
  if (!v.empty() && v[0] == '#') v.erase(0, 1);
  // Doubles each digit of the short form: "#f80" has lost its "#" above and becomes "ff8800".
  if (v.size() == 3) v = {v[0], v[0], v[1], v[1], v[2], v[2]};
  if (v.size() != 6) return NoColor;
  int64_t c = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), c, 16);
  return ec == std::errc() && end == v.data() + v.size() ? c : NoColor;
}

// The table is reset even when the result is false. A table without rows, or one never closed,
// still returns true.
bool ParseTable(std::string_view html, TTable& table) {
  table = TTable{};
  TScanner scan(html);
  TToken t;
  bool found = false;
  while (scan.Next(t))
    if (t.IsTag && !t.Closing && t.Name == "table") {
      found = true;
      break;
    }
  if (!found) return false;
  table.Width = Pixels(Attr(t.Attrs, "width"));
  table.Border = Pixels(Attr(t.Attrs, "border"));
  // Assigned only when the attribute is present, so the default padding of 1 stands otherwise; an
  // unreadable value gives 0.
  if (auto pad = Attr(t.Attrs, "cellpadding")) table.Padding = Pixels(pad);
  table.Centred = AlignOf(Attr(t.Attrs, "align"), 'l') == 'c';
  if (auto bc = Attr(t.Attrs, "bordercolor")) table.BorderColor = ParseColor(*bc);

  // Both pointers lead into vectors that grow, so they are fetched again after each emplace_back.
  TRow* row = nullptr;
  TCell* cell = nullptr;
  std::optional<TCellText> text;
  char rowAlign = 'l';
  // Colours of the open <font> tags, innermost last. This and the bold depth start afresh in each
  // cell, so an unclosed tag does not leak into the next one.
  std::vector<int64_t> colors;
  int bold = 0;
  int nested = 0;  // tables inside a cell: only their text is kept
  auto color = [&] { return colors.empty() ? NoColor : colors.back(); };
  auto openCell = [&](const TToken& tag) {
    // A cell outside any <tr>, or after a </tr>, gets a row of its own.
    if (!row) {
      table.Rows.emplace_back();
      row = &table.Rows.back();
      rowAlign = 'l';
    }
    row->Cells.emplace_back();
    cell = &row->Cells.back();
    cell->RowSpan = std::max(1, Pixels(Attr(tag.Attrs, "rowspan")));
    cell->ColSpan = std::max(1, Pixels(Attr(tag.Attrs, "colspan")));
    cell->Width = Pixels(Attr(tag.Attrs, "width"));
    cell->Height = Pixels(Attr(tag.Attrs, "height"));
    // A <th> without align is centred whatever its row says; a <td> takes the row's alignment.
    cell->Align = AlignOf(Attr(tag.Attrs, "align"), tag.Name == "th" ? 'c' : rowAlign);
    cell->VAlign = VAlignOf(Attr(tag.Attrs, "valign"));
    if (auto bg = Attr(tag.Attrs, "bgcolor")) cell->Background = ParseColor(*bg);
    text.emplace(*cell);
    colors.clear();
    bold = tag.Name == "th" ? 1 : 0;
  };
  while (scan.Next(t)) {
    if (!t.IsTag) {
      if (text) text->Add(t.Text, color(), bold > 0);
      continue;
    }
    // Handled before the nesting test below, since the depth must be counted inside nested tables
    // too. The closing tag met at depth 0 is the outer table's and ends the reading.
    if (t.Name == "table") {
      if (!t.Closing) {
        ++nested;
      } else if (nested > 0) {
        --nested;
      } else {
        break;
      }
      continue;
    }
    // Rows and cells of a nested table must not open any in the outer one; its text flows into the
    // current cell, where <br> still breaks the line.
    if (nested > 0 && t.Name != "br") continue;
    if (t.Name == "tr") {
      // Runs for opening and closing tags alike, so a missing </td> or </tr> does no harm: the
      // next <tr> ends both.
      text.reset();
      cell = nullptr;
      row = nullptr;
      if (t.Closing) continue;
      table.Rows.emplace_back();
      row = &table.Rows.back();
      row->Height = Pixels(Attr(t.Attrs, "height"));
      if (auto bg = Attr(t.Attrs, "bgcolor")) row->Background = ParseColor(*bg);
      rowAlign = AlignOf(Attr(t.Attrs, "align"), 'l');
    } else if (t.Name == "td" || t.Name == "th") {
      text.reset();
      cell = nullptr;
      if (!t.Closing) openCell(t);
    } else if (!text) {
      continue;
    } else if (t.Name == "br") {
      text->Break();
    } else if (t.Name == "font") {
      if (t.Closing) {
        if (!colors.empty()) colors.pop_back();
      } else {
        const auto c = Attr(t.Attrs, "color");
        // A <font> without a colour pushes the one in force, so that each </font> has an entry to
        // pop.
        colors.push_back(c ? ParseColor(*c) : color());
      }
    } else if (t.Name == "b" || t.Name == "strong") {
      // A depth rather than a flag, so nested <b><strong> stays bold until both close; a stray
      // closing tag cannot take it below 0.
      bold = std::max(0, bold + (t.Closing ? -1 : 1));
    } else if ((t.Name == "p" || t.Name == "div") && !t.Closing) {
      // Breaks only when the current line already has text, so a paragraph opening a cell leaves
      // no empty line above it.
      if (!cell->Lines.back().empty()) text->Break();
    }
  }
  return true;
}

TTextStyle BodyStyle(std::string_view head) {
  TTextStyle style;
  // Positions found in this copy are applied to head, so ToLower must keep the length of the text.
  const std::string lower = ToLower(head);
  for (size_t at = lower.find("<style"); at != std::string::npos; at = lower.find("<style", at + 1)) {
    const size_t open = lower.find('>', at);
    const size_t close = lower.find("</style", at);
    if (open == std::string::npos || close == std::string::npos || close < open) break;
    const std::string_view sheet = std::string_view(head).substr(open + 1, close - open - 1);
    size_t p = 0;
    while (p < sheet.size()) {
      const size_t brace = sheet.find('{', p);
      const size_t end = sheet.find('}', p);
      if (brace == std::string_view::npos || end == std::string_view::npos || end < brace) break;
      bool applies = false;
      std::string_view selectors = sheet.substr(p, brace - p);
      while (!selectors.empty()) {
        const size_t comma = std::min(selectors.find(','), selectors.size());
        const std::string sel = ToLower(Trim(selectors.substr(0, comma)));
        // Only the bare selectors count: "body, p" applies, "td.head" does not. Later rules
        // override earlier ones, property by property.
        if (sel == "body" || sel == "td") applies = true;
        selectors.remove_prefix(std::min(comma + 1, selectors.size()));
      }
      std::string_view decls = sheet.substr(brace + 1, end - brace - 1);
      while (applies && !decls.empty()) {
        const size_t semi = std::min(decls.find(';'), decls.size());
        const std::string_view decl = decls.substr(0, semi);
        decls.remove_prefix(std::min(semi + 1, decls.size()));
        const size_t colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = ToLower(Trim(decl.substr(0, colon)));
        const std::string_view value = Trim(decl.substr(colon + 1));
        if (name == "font-size") {
          double n = 0;
          const auto [num, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
          const std::string unit = ToLower(value.substr(static_cast<size_t>(num - value.data())));
          if (ec == std::errc() && n > 0) {
            if (unit == "px") style.FontPx = n;
            // At 96 pixels and 72 points to the inch, 12pt gives 16 pixels. Other units leave the
            // size as it was.
            if (unit == "pt") style.FontPx = n * 96.0 / 72.0;
          }
        } else if (name == "color") {
          if (const int64_t c = ParseColor(value); c != NoColor) style.Color = c;
        } else if (name == "font-family") {
          std::string_view family = Trim(value.substr(0, std::min(value.find(','), value.size())));
          if (family.size() >= 2 && (family.front() == '"' || family.front() == '\''))
            family = family.substr(1, family.size() - 2);
          style.Family = std::string(family);
        }
      }
      p = end + 1;
    }
    at = close;
  }
  return style;
}

bool ShowsText(std::string_view html) {
  TScanner scan(html);
  TToken t;
  while (scan.Next(t)) {
    if (t.IsTag) {
      // The content of these elements arrives as ordinary text tokens, so it has to be skipped or
      // a mere title would count as shown text.
      if (!t.Closing && (t.Name == "head" || t.Name == "style" || t.Name == "title" || t.Name == "script"))
        scan.SkipTo(t.Name);
      continue;
    }
    const std::string text = Decode(t.Text);
    // A no-break space (C2 A0) shows nothing either.
    for (size_t i = 0; i < text.size(); ++i) {
      if (IsBlank(text[i])) continue;
      // Decode turns &nbsp; into these two bytes, so "<p>&nbsp;</p>" counts as showing nothing.
      if (static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
          static_cast<unsigned char>(text[i + 1]) == 0xA0) {
        ++i;
        continue;
      }
      return true;
    }
  }
  return false;
}

}  // namespace htmltable
