// PrintPage: prints a generated HTML page (GBK on disk) as a browser prints it, for the
// validation reports and the statistics pages alike.
//
// The page is laid out in CSS pixels of 1/96 inch, so 12-pixel text prints at 9 points; a page
// wider than the paper is scaled down to its width; tables break between their rows. It is laid
// out a part at a time (unt_PageParts), each part continuing on the page where the one before
// it ended, so memory stays that of one part however long the report is. Progress by part,
// with cancel.
#pragma once
#include <QUrl>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>

class QPrinter;
class QWidget;
class IProgress;

namespace qorui {

// Resolves what a page names (its pictures) as the view that shows it does; an invalid answer
// leaves it to the document.
using TPageResources = std::function<QVariant(int type, const QUrl& name)>;

// Bytes of a page laid out at once while printing.
inline constexpr uint64_t PrintPartBytes = uint64_t{256} << 10;

// What a preview shows of a longer page: Qt's preview keeps every page it draws (about 250 KB
// each for a report), so it shows these first ones and its print button prints them all.
inline constexpr int PreviewPageCount = 200;

struct TPagePrint {
  bool Ok = false;         // the page went to the printer (to maxPages)
  bool Cancelled = false;  // the user stopped it
  bool Truncated = false;  // maxPages were printed and more would have followed
  int Pages = 0;           // pages begun
};

// What a browser starts its print with: A4 with margins of 10 mm (the print dialogs may change them).
void UsePageLayout(QPrinter& printer);

// Prints the page at path onto printer, at most maxPages pages (0: all). Without margins on the
// printer it uses 10 mm. A cancel aborts the print job (nothing of a file is kept where the
// printer allows); in a preview it keeps the pages drawn.
TPagePrint PrintPage(QPrinter& printer, const std::string& path, IProgress* progress,
                     const TPageResources& resources = {}, int maxPages = 0);

// Whether printer is drawing a print preview's pages (not a print job).
bool Previewing(QPrinter& printer);

// Qt's print preview over print(printer, maxPages), owned by owner: the preview's own pages are
// the first PreviewPageCount (its title says when there are more), its print button prints all.
void ShowPrintPreview(QWidget* owner, QPrinter& printer, const std::function<TPagePrint(QPrinter&, int)>& print);

}  // namespace qorui
