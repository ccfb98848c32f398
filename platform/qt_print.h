#pragma once
// Pages beyond a window's own image, and PDF files made in memory and written
// through the atomic write, for printing and for saving as PDF alike.
#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPageSize;
class QPainter;
class QPointF;
class QPrinter;
class QRectF;
class QTextLayout;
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

// A4 in millimetres, the paper of the PDF files.
inline constexpr qreal kA4Width = 210, kA4Height = 297;

// Text broken into lines at a width before it is drawn, so that a page can be
// laid out around its height; the text's own line breaks are kept and a word
// too long for the width is broken where it must.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, qreal width);
    qreal height() const { return height_; }
    // Where a page may end inside the text: below each line but the last.
    std::vector<qreal> lineBreaks() const;
    // Lines outside the painter's clip are left out, so that a text split
    // between pages is written once.
    void draw(QPainter& painter, const QPointF& topLeft) const;

private:
    std::shared_ptr<QTextLayout> layout_;
    qreal height_ = 0;
};

// A part of a paged document that is never split between pages. Its top is
// handed to paint; the space above it is dropped at the top of a page.
struct PaperPiece {
    PaperPiece(qreal gap, qreal tall, std::function<void(QPainter&, qreal top)> painter)
        : gapBefore(gap), height(tall), paint(std::move(painter)) {}

    qreal gapBefore = 0;
    qreal height = 0;
    std::function<void(QPainter&, qreal top)> paint;
    // Drawn above the piece when it opens a page: a table's title row.
    qreal headHeight = 0;
    std::function<void(QPainter&, qreal top)> paintHead;
    // A heading stays on the page of what follows it.
    bool keepWithNext = false;
    // Offsets from its top where a piece taller than a page may be split.
    std::vector<qreal> breaks;
};

struct PlacedPiece {
    qreal top = 0;
    std::function<void(QPainter&, qreal top)> paint;
    // A part of a split piece: only what lies between these is drawn.
    bool clipped = false;
    qreal clipTop = 0, clipBottom = 0;
};

// Draws the piece, within its part when it is one.
void paintPlaced(QPainter& painter, const PlacedPiece& piece);

struct PaperPage {
    std::vector<PlacedPiece> pieces;
    qreal bottom = 0;  // of the last piece
};

// The pieces in order from firstTop on the first page and from pageTop on the
// others, no page running past pageBottom. A piece taller than a page is split
// at its breaks (where it has none that fit, at the page's end).
std::vector<PaperPage> layOutPieces(const std::vector<PaperPiece>& pieces, qreal firstTop,
                                    qreal pageTop, qreal pageBottom);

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
