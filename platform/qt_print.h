#pragma once
// Pages beyond a window's own image, and PDF files made in memory and written
// through the atomic write, for printing and for saving as PDF alike.
#include <functional>
#include <string>
#include <vector>

class QPageSize;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace tz {

// Draws one page; page is the printable area in the painter's coordinates.
using PagePainter = std::function<void(QPainter& painter, const QRectF& page)>;

// A view whose window has more to show on paper than its image.
class PagedView {
public:
    virtual ~PagedView() = default;
    // What follows the window image in a print.
    virtual std::vector<PagePainter> extraPages() = 0;
    // The whole document as vector pages, for a PDF file.
    virtual std::vector<PagePainter> documentPages() = 0;
};

// The widget's own painting at its size on screen within a 6 mm margin
// (scaled down only when it is wider), so that its text stays text in a PDF.
PagePainter widgetPage(QWidget* widget);

// The pages as an A4 PDF made in memory, then written atomically to path.
// Throws FileWriteError and leaves no file when it cannot be written.
void writePdfPages(const std::string& path, const std::vector<PagePainter>& pages);
// The same on paper of the given size.
void writePdfPages(const std::string& path, const std::vector<PagePainter>& pages,
                   const QPageSize& size);

// printWidgetImage, then the further pages. A printer set to a PDF file
// writes it atomically; a failure is reported as a failed print.
void printWidgetImage(QWidget* widget, QPrinter& printer, const std::vector<PagePainter>& more);

}  // namespace tz
