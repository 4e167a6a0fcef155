#include "PagePrint.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "unt_Gbk.h"
#include "unt_HtmlTable.h"
#include "unt_Interfaces.h"
#include "unt_PageParts.h"

namespace qorui {

namespace {

// CSS pixels per inch: what a browser prints a pixel as.
constexpr qreal CssDpi = 96.0;
// Browsers draw table borders in grey when no colour is given.
constexpr int64_t DefaultBorderColor = 0x808080;

QString FromGbk(const std::string& bytes) {
  return QString::fromStdString(gbk::toUtf8(bytes));
}

// The fonts of a printed page after the one it names. In a PDF, Qt writes some glyphs of Noto
// Sans CJK with a text mapping that readers take wrong (digits after a letter are lost, 无 reads
// as the radical ⽆); WenQuanYi Zen Hei's come out as they are, so it goes before.
QStringList PrintFamilies(const std::string& named) {
  QStringList families;
  if (!named.empty()) families << QString::fromStdString(named);
  families << "SimSun"
           << "WenQuanYi Zen Hei"
           << "Noto Sans CJK SC";
  return families;
}

QColor ColorOf(int64_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF));
}

// Thrown when the pages asked for are printed: the rest is left out, not failed.
struct TPageLimit {};

// The printer with its pages: everything is drawn in CSS pixels on a band of page height per
// page, so y runs on from page to page (page k covers [k * height, (k + 1) * height)).
class TSheet {
 public:
  TSheet(QPrinter& printer, QPainter& painter, qreal scale, QSizeF page, int maxPages = 0)
      : FPrinter(printer), FPainter(painter), FScale(scale), FPage(page), FMaxPages(maxPages) {}

  QSizeF Page() const { return FPage; }
  int Pages() const { return FCurrent + 1; }
  qreal Top(int page) const { return page * FPage.height(); }
  // Where the content printed so far ends.
  qreal ContentEnd() const { return FEnd; }
  void SetContentEnd(qreal y) { FEnd = std::max(FEnd, y); }
  // Makes page the current one, beginning pages on the printer as needed.
  void GoTo(int page) {
    if (FMaxPages > 0 && page >= FMaxPages) throw TPageLimit{};
    while (FCurrent < page) {
      if (!FPrinter.newPage()) throw std::runtime_error("the printer refused a page");
      ++FCurrent;
    }
  }
  // The painter for the current page in page coordinates of CSS pixels (y of the whole run).
  void BeginPaint() {
    FPainter.save();
    FPainter.scale(FScale, FScale);
    FPainter.translate(0, -Top(FCurrent));
    FPainter.setClipRect(QRectF(0, Top(FCurrent), FPage.width(), FPage.height()));
  }
  void EndPaint() { FPainter.restore(); }
  QPainter& Painter() { return FPainter; }

 private:
  QPrinter& FPrinter;
  QPainter& FPainter;
  qreal FScale;
  QSizeF FPage;
  int FMaxPages;
  int FCurrent = 0;
  qreal FEnd = 0;
};

// ---------------------------------------------------------------- the reports' tables

// One line of a cell as laid out: its runs with their x offsets.
struct TLaidRun {
  QString Text;
  qreal X = 0;
  int64_t Color = htmltable::NoColor;
  bool Bold = false;
};
struct TLaidLine {
  std::vector<TLaidRun> Runs;
  qreal Width = 0;
};

struct TLaidCell {
  const htmltable::TCell* Cell = nullptr;
  int Row = 0;
  int LastRow = 0;
  qreal X = 0;
  qreal Width = 0;
  qreal Top = 0;  // y of the whole run, set by the pagination
  qreal Bottom = 0;
  std::vector<TLaidLine> Lines;
};

// Lays out and prints the tables of a report, one after another, a row never split over two
// pages unless it is higher than a page.
class TTablePrinter {
 public:
  TTablePrinter(TSheet& sheet, const htmltable::TTextStyle& style) : FSheet(sheet), FStyle(style) {
    FFont.setFamilies(PrintFamilies(style.Family));
    FFont.setPixelSize(std::max(1, static_cast<int>(std::lround(style.FontPx))));
    FBold = FFont;
    FBold.setBold(true);
    const QFontMetricsF fm(FFont);
    FLineHeight = fm.lineSpacing();
    FAscent = fm.ascent() + fm.leading() / 2;
  }

  // The width a table asks for, in CSS pixels.
  qreal WidthOf(const htmltable::TTable& table) { return Columns(table, Grid(table)).back(); }

  void Print(const htmltable::TTable& table) {
    if (table.Rows.empty()) return;
    const std::vector<TPlace> grid = Grid(table);
    const std::vector<qreal> edges = Columns(table, grid);
    const qreal width = edges.back();
    const qreal left = table.Centred ? std::max<qreal>(0, (FSheet.Page().width() - width) / 2) : 0;
    const int border = table.Border > 0 ? 1 : 0;
    const qreal inset = table.Padding + border;

    // Cells and their lines, then the rows' heights.
    std::vector<TLaidCell> cells;
    cells.reserve(grid.size());
    const int rows = static_cast<int>(table.Rows.size());
    std::vector<qreal> heights(static_cast<size_t>(rows), 0);
    for (int r = 0; r < rows; ++r) heights[static_cast<size_t>(r)] = table.Rows[static_cast<size_t>(r)].Height;
    for (const TPlace& p : grid) {
      TLaidCell c;
      c.Cell = p.Cell;
      c.Row = p.Row;
      c.LastRow = std::min(rows - 1, p.Row + p.Cell->RowSpan - 1);
      c.X = left + edges[static_cast<size_t>(p.Col)];
      c.Width = edges[static_cast<size_t>(std::min<int>(p.Col + p.Cell->ColSpan, static_cast<int>(edges.size()) - 1))] -
                edges[static_cast<size_t>(p.Col)];
      c.Lines = Wrap(*p.Cell, std::max<qreal>(1, c.Width - 2 * inset));
      cells.push_back(std::move(c));
    }
    auto need = [&](const TLaidCell& c) {
      const qreal text = c.Lines.size() * FLineHeight;
      return std::max<qreal>(c.Cell->Height, text + 2 * inset);
    };
    for (const TLaidCell& c : cells)
      if (c.Row == c.LastRow)
        heights[static_cast<size_t>(c.Row)] = std::max(heights[static_cast<size_t>(c.Row)], need(c));
    for (const TLaidCell& c : cells) {
      if (c.Row == c.LastRow) continue;
      qreal have = 0;
      for (int r = c.Row; r <= c.LastRow; ++r) have += heights[static_cast<size_t>(r)];
      if (need(c) > have) heights[static_cast<size_t>(c.LastRow)] += need(c) - have;
    }

    // Rows onto pages: a row that does not fit what is left of a page begins the next one.
    const qreal pageH = FSheet.Page().height();
    std::vector<qreal> tops(static_cast<size_t>(rows), 0);
    qreal y = FSheet.ContentEnd();
    for (int r = 0; r < rows; ++r) {
      const qreal h = heights[static_cast<size_t>(r)];
      const int page = static_cast<int>(std::floor(y / pageH + 1e-9));
      const qreal room = FSheet.Top(page + 1) - y;
      if (h > room && y > FSheet.Top(page) + 0.5) y = FSheet.Top(page + 1);
      tops[static_cast<size_t>(r)] = y;
      y += h;
    }
    for (TLaidCell& c : cells) {
      c.Top = tops[static_cast<size_t>(c.Row)];
      c.Bottom = tops[static_cast<size_t>(c.LastRow)] + heights[static_cast<size_t>(c.LastRow)];
    }
    const qreal end = y;

    // Page by page, each cell where it stands on that page.
    const int first = static_cast<int>(std::floor(tops.front() / pageH + 1e-9));
    const int last = static_cast<int>(std::floor((end - 0.01) / pageH + 1e-9));
    for (int page = first; page <= last; ++page) {
      FSheet.GoTo(page);
      FSheet.BeginPaint();
      QPainter& p = FSheet.Painter();
      const qreal bandTop = FSheet.Top(page), bandBottom = FSheet.Top(page + 1);
      for (const TLaidCell& c : cells) {
        const qreal top = std::max(c.Top, bandTop), bottom = std::min(c.Bottom, bandBottom);
        if (bottom - top < 0.01) continue;
        DrawCell(p, table, c, QRectF(c.X, top, c.Width, bottom - top), inset, border > 0);
      }
      FSheet.EndPaint();
    }
    FSheet.SetContentEnd(end);
  }

 private:
  struct TPlace {
    const htmltable::TCell* Cell;
    int Row;
    int Col;
  };

  // Each cell's column, rows spanned by cells above taken into account.
  static std::vector<TPlace> Grid(const htmltable::TTable& table) {
    std::vector<TPlace> places;
    std::vector<int> busyUntil;  // per column: the first row not covered by a cell above
    for (int r = 0; r < static_cast<int>(table.Rows.size()); ++r) {
      int col = 0;
      for (const htmltable::TCell& cell : table.Rows[static_cast<size_t>(r)].Cells) {
        while (col < static_cast<int>(busyUntil.size()) && busyUntil[static_cast<size_t>(col)] > r) ++col;
        places.push_back({&cell, r, col});
        if (busyUntil.size() < static_cast<size_t>(col + cell.ColSpan))
          busyUntil.resize(static_cast<size_t>(col + cell.ColSpan), 0);
        for (int k = 0; k < cell.ColSpan; ++k) busyUntil[static_cast<size_t>(col + k)] = r + cell.RowSpan;
        col += cell.ColSpan;
      }
    }
    return places;
  }

  // The x of every column's left edge and, last, the table's width: the first width given in
  // a column holds; what the table's own width leaves goes to the columns without one (to all
  // in proportion when each has one); without a table width such columns take their text.
  std::vector<qreal> Columns(const htmltable::TTable& table, const std::vector<TPlace>& grid) {
    int cols = 0;
    for (const TPlace& p : grid) cols = std::max(cols, p.Col + p.Cell->ColSpan);
    std::vector<qreal> width(static_cast<size_t>(std::max(cols, 1)), 0);
    std::vector<bool> given(width.size(), false);
    for (const TPlace& p : grid)
      if (p.Cell->ColSpan == 1 && p.Cell->Width > 0 && !given[static_cast<size_t>(p.Col)]) {
        width[static_cast<size_t>(p.Col)] = p.Cell->Width;
        given[static_cast<size_t>(p.Col)] = true;
      }
    qreal sum = 0;
    int open = 0;
    for (size_t c = 0; c < width.size(); ++c) {
      sum += width[c];
      if (!given[c]) ++open;
    }
    if (table.Width > sum) {
      const qreal spare = table.Width - sum;
      if (open > 0) {
        for (size_t c = 0; c < width.size(); ++c)
          if (!given[c]) width[c] = spare / open;
      } else if (sum > 0) {
        for (qreal& w : width) w *= table.Width / sum;
      }
    } else if (open > 0) {
      const qreal inset = 2 * (table.Padding + (table.Border > 0 ? 1 : 0));
      for (const TPlace& p : grid)
        if (p.Cell->ColSpan == 1 && !given[static_cast<size_t>(p.Col)])
          width[static_cast<size_t>(p.Col)] =
              std::max(width[static_cast<size_t>(p.Col)], NaturalWidth(*p.Cell) + inset);
    }
    std::vector<qreal> edges(width.size() + 1, 0);
    for (size_t c = 0; c < width.size(); ++c) edges[c + 1] = edges[c] + width[c];
    return edges;
  }

  qreal Advance(QChar ch, bool bold) {
    QHash<char16_t, qreal>& cache = bold ? FBoldAdvance : FAdvance;
    auto it = cache.constFind(ch.unicode());
    if (it != cache.constEnd()) return *it;
    const qreal w = QFontMetricsF(bold ? FBold : FFont).horizontalAdvance(ch);
    cache.insert(ch.unicode(), w);
    return w;
  }

  qreal NaturalWidth(const htmltable::TCell& cell) {
    qreal widest = 0;
    for (const auto& line : cell.Lines) {
      qreal w = 0;
      for (const htmltable::TRun& run : line)
        for (QChar ch : QString::fromStdString(run.Text)) w += Advance(ch, run.Bold);
      widest = std::max(widest, w);
    }
    return widest;
  }

  // The cell's lines broken to the width: at the last blank that fits, else between any two
  // characters (as word-break:break-all does).
  std::vector<TLaidLine> Wrap(const htmltable::TCell& cell, qreal width) {
    std::vector<TLaidLine> out;
    struct TChar {
      QChar Ch;
      qreal W;
      const htmltable::TRun* Run;
    };
    std::vector<TChar> chars;
    for (const auto& line : cell.Lines) {
      chars.clear();
      for (const htmltable::TRun& run : line)
        for (QChar ch : QString::fromStdString(run.Text)) chars.push_back({ch, Advance(ch, run.Bold), &run});
      while (!chars.empty() && chars.back().Ch == ' ') chars.pop_back();
      if (chars.empty()) {
        out.emplace_back();
        continue;
      }
      size_t from = 0;
      while (from < chars.size()) {
        qreal w = 0;
        size_t to = from, lastBlank = std::string::npos;
        while (to < chars.size() && (to == from || w + chars[to].W <= width + 0.01)) {
          if (chars[to].Ch == ' ') lastBlank = to;
          w += chars[to].W;
          ++to;
        }
        if (to < chars.size() && lastBlank != std::string::npos && lastBlank > from) to = lastBlank + 1;
        TLaidLine laid;
        qreal x = 0;
        size_t end = to;
        while (end > from && chars[end - 1].Ch == ' ') --end;
        for (size_t i = from; i < end; ++i) {
          if (laid.Runs.empty() || laid.Runs.back().Color != chars[i].Run->Color ||
              laid.Runs.back().Bold != chars[i].Run->Bold)
            laid.Runs.push_back({{}, x, chars[i].Run->Color, chars[i].Run->Bold});
          laid.Runs.back().Text += chars[i].Ch;
          x += chars[i].W;
        }
        laid.Width = x;
        out.push_back(std::move(laid));
        from = to;
        while (from < chars.size() && chars[from].Ch == ' ') ++from;
      }
    }
    // An empty cell keeps no line, as a browser shows it.
    while (!out.empty() && out.back().Runs.empty()) out.pop_back();
    return out;
  }

  // One cell's part on the current page (box): its fill, its border and the lines that fall on
  // it. The text stands in the cell as a browser puts it; a cell going on over the page keeps its
  // text on the first page where it fits there, else the lines run on.
  void DrawCell(QPainter& p, const htmltable::TTable& table, const TLaidCell& c, const QRectF& box, qreal inset,
                bool border) {
    const htmltable::TRow& row = table.Rows[static_cast<size_t>(c.Row)];
    const int64_t bg = c.Cell->Background != htmltable::NoColor ? c.Cell->Background : row.Background;
    if (bg != htmltable::NoColor) p.fillRect(box, ColorOf(bg));
    if (border) {
      p.setPen(QPen(ColorOf(table.BorderColor != htmltable::NoColor ? table.BorderColor : DefaultBorderColor), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(box);
    }
    if (c.Lines.empty()) return;
    const qreal pageH = FSheet.Page().height();
    const qreal firstBottom = std::min(c.Bottom, (std::floor(c.Top / pageH + 1e-9) + 1) * pageH);
    const qreal textH = c.Lines.size() * FLineHeight;
    const qreal room = firstBottom - c.Top - 2 * inset;
    qreal y = c.Top + inset;
    if (textH <= room + 0.01) {
      if (c.Cell->VAlign == 'm') y += (room - textH) / 2;
      if (c.Cell->VAlign == 'b') y += room - textH;
    }
    for (const TLaidLine& line : c.Lines) {
      if (y + FLineHeight > box.top() && y < box.bottom()) {
        qreal x = box.left() + inset;
        if (c.Cell->Align == 'c') x = box.left() + (box.width() - line.Width) / 2;
        if (c.Cell->Align == 'r') x = box.right() - inset - line.Width;
        for (const TLaidRun& run : line.Runs) {
          p.setFont(run.Bold ? FBold : FFont);
          p.setPen(ColorOf(run.Color != htmltable::NoColor ? run.Color : FStyle.Color));
          p.drawText(QPointF(x + run.X, y + FAscent), run.Text);
        }
      }
      y += FLineHeight;
    }
  }

  TSheet& FSheet;
  const htmltable::TTextStyle& FStyle;
  QFont FFont;
  QFont FBold;
  qreal FLineHeight = 0;
  qreal FAscent = 0;
  QHash<char16_t, qreal> FAdvance;
  QHash<char16_t, qreal> FBoldAdvance;
};

// The pieces of a part, each one table on its line.
std::vector<htmltable::TTable> Tables(const std::string& gbkPart) {
  std::vector<htmltable::TTable> tables;
  const std::string text = gbk::toUtf8(gbkPart);
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t nl = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(std::min(nl + 1, rest.size()));
    htmltable::TTable t;
    if (htmltable::ParseTable(line, t)) tables.push_back(std::move(t));
  }
  return tables;
}

// ---------------------------------------------------------------- any other page

class TPrintDocument : public QTextDocument {
 public:
  explicit TPrintDocument(const TPageResources& resources) : FResources(resources) {
    setUndoRedoEnabled(false);
    setDocumentMargin(0);
  }

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (FResources) {
      QVariant v = FResources(type, name);
      if (v.isValid()) return v;
    }
    return QTextDocument::loadResource(type, name);
  }

 private:
  const TPageResources& FResources;
};

// Moves the document's content down by y, a top margin of its first (empty) block, so a part
// goes on where the one before it ended and its own pagination breaks the rows where they fall.
void StartAt(QTextDocument& doc, qreal y) {
  if (y <= 0) return;
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::Start);
  QTextBlockFormat f = c.blockFormat();
  f.setTopMargin(f.topMargin() + y);
  c.setBlockFormat(f);
}

// A part laid out by the text engine, continued where the last one ended.
void PrintDocumentPart(TSheet& sheet, TPrintDocument& doc) {
  const QSizeF page = sheet.Page();
  const int startPage = static_cast<int>(std::floor(sheet.ContentEnd() / page.height() + 1e-9));
  qreal used = sheet.ContentEnd() - sheet.Top(startPage);
  int base = startPage;
  if (used >= page.height() - 1) {
    ++base;
    used = 0;
  }
  StartAt(doc, used);
  doc.setPageSize(page);
  const int count = doc.pageCount();
  for (int k = 0; k < count; ++k) {
    sheet.GoTo(base + k);
    QPainter& p = sheet.Painter();
    sheet.BeginPaint();
    p.translate(0, sheet.Top(base + k) - k * page.height());
    const qreal top = k == 0 ? used : 0;
    doc.drawContents(&p, QRectF(0, k * page.height() + top, page.width(), page.height() - top));
    sheet.EndPaint();
  }
  const QRectF last = doc.documentLayout()->blockBoundingRect(doc.lastBlock());
  const qreal onLast = std::clamp<qreal>(last.top() - (count - 1) * page.height(), 0, page.height());
  sheet.GoTo(base + count - 1);
  sheet.SetContentEnd(sheet.Top(base + count - 1) + onLast);
}

}  // namespace

namespace {
// A browser's print margins.
void UsePageMargins(QPrinter& printer) {
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}
}  // namespace

void UsePageLayout(QPrinter& printer) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  UsePageMargins(printer);
}

bool Previewing(QPrinter& printer) {
  return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

TPagePrint PrintPage(QPrinter& printer, const std::string& path, IProgress* progress, const TPageResources& resources,
                     int maxPages) {
  TPagePrint result;
  pageparts::TPageSplit split;
  try {
    split = pageparts::SplitPage(path, PrintPartBytes);
  } catch (const std::exception&) {
    return result;
  }
  if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull()) UsePageMargins(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return result;

  const size_t parts = std::max<size_t>(1, split.Parts.size());
  if (progress) {
    progress->SetInfo("正在打印，请稍等 ...");
    progress->SetMax(static_cast<int>(std::min<size_t>(parts, INT32_MAX)));
    progress->SetProgress(0, false);
  }
  bool completed = true;
  std::unique_ptr<TSheet> sheet;
  try {
    pageparts::TPageReader reader(path, split);
    const std::string head = reader.Head();
    // The reports (tables one per line, nothing else shown) print by their own layout; any other
    // page goes through the text engine.
    const bool tables = split.Pieces > 0 &&
                        !htmltable::ShowsText(gbk::toUtf8(reader.Range(split.BodyOpen, split.HeadEnd))) &&
                        !htmltable::ShowsText(gbk::toUtf8(reader.Tail()));
    const htmltable::TTextStyle style = htmltable::BodyStyle(gbk::toUtf8(head));

    // The page in CSS pixels; wider than the paper, the whole page is scaled down to fit.
    const qreal toDevice = printer.resolution() / CssDpi;
    const QSizeF paper(printer.width() / toDevice, printer.height() / toDevice);
    std::unique_ptr<TTablePrinter> tablePrinter;
    auto start = [&](qreal wide) {
      const qreal fit = wide > paper.width() + 0.5 ? paper.width() / wide : 1.0;
      sheet = std::make_unique<TSheet>(printer, painter, toDevice * fit, paper / fit, maxPages);
      if (tables) tablePrinter = std::make_unique<TTablePrinter>(*sheet, style);
    };
    for (size_t k = 0; k < parts; ++k) {
      if (progress) {
        progress->SetProgress(static_cast<int>(std::min<size_t>(k, INT32_MAX)), false);
        if (progress->Cancelled()) {
          completed = false;
          result.Cancelled = true;
          break;
        }
      }
      if (tables) {
        const std::vector<htmltable::TTable> list = Tables(reader.Part(k));
        if (!sheet) {
          // One scale for the whole page, from its first part.
          TSheet probe(printer, painter, toDevice, paper);
          TTablePrinter measure(probe, style);
          qreal wide = 0;
          for (const htmltable::TTable& t : list) wide = std::max(wide, measure.WidthOf(t));
          start(wide);
        }
        for (const htmltable::TTable& t : list) tablePrinter->Print(t);
      } else {
        std::string bytes = k == 0 ? head : reader.Prelude();
        if (!split.Parts.empty()) bytes += reader.Part(k);
        if (k + 1 == parts) bytes += reader.Tail();
        TPrintDocument doc(resources);
        QFont font;
        font.setFamilies(PrintFamilies({}));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.FontPx))));
        doc.setDefaultFont(font);
        doc.setHtml(FromGbk(bytes));
        if (!sheet) {
          doc.setTextWidth(paper.width());
          start(doc.size().width());
        }
        PrintDocumentPart(*sheet, doc);
      }
    }
  } catch (const TPageLimit&) {
    result.Truncated = true;
  } catch (const std::exception&) {
    completed = false;
  }
  result.Pages = sheet ? sheet->Pages() : 1;
  // A preview keeps what it has drawn; a print job that did not finish is thrown away, and so
  // is the part of a PDF file written.
  const bool discard = !completed && !Previewing(printer);
  if (discard) printer.abort();
  painter.end();
  if (discard && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    QFile::remove(printer.outputFileName());
  if (progress) progress->Close();
  result.Ok = completed && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
  return result;
}

void ShowPrintPreview(QWidget* owner, QPrinter& printer, const std::function<TPagePrint(QPrinter&, int)>& print) {
  QPrintPreviewDialog preview(&printer, owner);
  preview.setObjectName("dlgPreview");
  const QString title = preview.windowTitle();
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* p) {
    const bool previewing = Previewing(*p);
    const TPagePrint r = print(*p, previewing ? PreviewPageCount : 0);
    if (previewing)
      preview.setWindowTitle(r.Truncated ? title + QString("（预览前 %1 页，打印全部页）").arg(PreviewPageCount)
                                         : title);
  });
  preview.exec();
}

}  // namespace qorui
