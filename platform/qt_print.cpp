// Printing a window as the desktop did: its client-area image on one page,
// then what the window adds; PDF files go through the atomic write.
#include "platform/qt_print.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/qt_view.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kPrintFailed = txMark("Der Druckauftrag konnte nicht abgeschlossen werden.");

// The image as shown on screen, at the same physical size.
PagePainter imagePage(QWidget* widget) {
    const QPixmap image = widget->grab();
    const int screenDpi = widget->logicalDpiX();
    return [image, screenDpi](QPainter& painter, const QRectF&) {
        const qreal scale = static_cast<qreal>(painter.device()->logicalDpiX()) / screenDpi;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter's origin is the top left of the page's printable area.
        painter.drawPixmap(QRectF(QPointF(0, 0), image.deviceIndependentSize() * scale), image,
                           QRectF(image.rect()));
    };
}

void paintPages(QPainter& painter, QPagedPaintDevice& device,
                const std::vector<PagePainter>& pages) {
    const QRectF area(QPointF(0, 0), QSizeF(device.width(), device.height()));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) device.newPage();
        painter.save();
        pages[i](painter, area);
        painter.restore();
    }
}

}  // namespace

WrappedText::WrappedText(const QString& text, const QFont& font, qreal width)
    : layout_(std::make_shared<QTextLayout>()) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout_->setText(lines);
    layout_->setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height_));
        height_ += line.height();
    }
    layout_->endLayout();
}

std::vector<qreal> WrappedText::lineBreaks() const {
    std::vector<qreal> breaks;
    for (int i = 0; i + 1 < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        breaks.push_back(line.y() + line.height());
    }
    return breaks;
}

void WrappedText::draw(QPainter& painter, const QPointF& topLeft) const {
    if (!painter.hasClipping()) {
        layout_->draw(&painter, topLeft);
        return;
    }
    const QRectF clip = painter.clipBoundingRect();
    constexpr qreal slack = 0.5;
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const qreal top = topLeft.y() + line.y();
        if (top >= clip.top() - slack && top + line.height() <= clip.bottom() + slack)
            line.draw(&painter, topLeft);
    }
}

void paintPlaced(QPainter& painter, const PlacedPiece& piece) {
    if (!piece.clipped) {
        piece.paint(painter, piece.top);
        return;
    }
    painter.save();
    // Wide enough for any sheet, narrow enough for the paint engine's numbers.
    painter.setClipRect(QRectF(-1e5, piece.clipTop, 2e5, piece.clipBottom - piece.clipTop),
                        Qt::IntersectClip);
    piece.paint(painter, piece.top);
    painter.restore();
}

namespace {

// The height of a piece's first part: up to its first break.
qreal firstPart(const PaperPiece& piece, qreal offset = 0) {
    for (const qreal at : piece.breaks)
        if (at > offset) return at - offset;
    return piece.height - offset;
}

// A piece taller than a page: it starts where it is when its first part fits
// there and goes on at the top of each next page, every part ending at the
// last break that fits.
void placeSplit(std::vector<PaperPage>& pages, const PaperPiece& piece, qreal& y, bool& pageTopHere,
                qreal pageTop, qreal pageBottom) {
    qreal offset = 0;
    for (bool first = true;; first = false) {
        bool atTop = pageTopHere;
        if (!atTop) {
            if (first && y + piece.gapBefore + firstPart(piece) <= pageBottom) {
                y += piece.gapBefore;
            } else {
                pages.emplace_back();
                y = pageTop;
                atTop = true;
            }
        }
        if (atTop && piece.paintHead) {
            pages.back().pieces.push_back({y, piece.paintHead});
            y += piece.headHeight;
        }
        const qreal room = std::max<qreal>(pageBottom - y, 1);
        qreal end = piece.height;
        if (offset + room < piece.height) {
            end = offset + room;
            for (auto at = piece.breaks.rbegin(); at != piece.breaks.rend(); ++at) {
                if (*at > offset && *at <= offset + room) {
                    end = *at;
                    break;
                }
            }
        }
        pages.back().pieces.push_back({y - offset, piece.paint, true, y, y + end - offset});
        y += end - offset;
        pages.back().bottom = y;
        pageTopHere = false;
        if (end >= piece.height) return;
        offset = end;
    }
}

}  // namespace

std::vector<PaperPage> layOutPieces(const std::vector<PaperPiece>& pieces, qreal firstTop,
                                    qreal pageTop, qreal pageBottom) {
    std::vector<PaperPage> pages(1);
    qreal y = firstTop;
    bool pageTopHere = false;  // nothing placed yet on a continuation page
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PaperPiece& piece = pieces[i];
        if (piece.headHeight + piece.height > pageBottom - pageTop) {
            placeSplit(pages, piece, y, pageTopHere, pageTop, pageBottom);
            continue;
        }
        qreal need = piece.gapBefore + piece.height;
        if (piece.keepWithNext && i + 1 < pieces.size()) {
            const PaperPiece& next = pieces[i + 1];
            const bool split = next.headHeight + next.height > pageBottom - pageTop;
            need += next.gapBefore + (split ? firstPart(next) : next.height);
        }
        if (!pageTopHere && y + need > pageBottom) {
            pages.emplace_back();
            y = pageTop;
            pageTopHere = true;
        }
        if (pageTopHere && piece.paintHead) {
            pages.back().pieces.push_back({y, piece.paintHead});
            y += piece.headHeight;
        }
        if (!pageTopHere) y += piece.gapBefore;
        pages.back().pieces.push_back({y, piece.paint});
        y += piece.height;
        pages.back().bottom = y;
        pageTopHere = false;
    }
    return pages;
}

PagePainter widgetPage(QWidget* widget) {
    return [widget](QPainter& painter, const QRectF& page) {
        // A small margin, so that nothing touches the edge of the paper.
        const qreal margin = painter.device()->logicalDpiX() * 6 / 25.4;
        qreal scale = static_cast<qreal>(painter.device()->logicalDpiX()) / widget->logicalDpiX();
        if (widget->width() * scale > page.width() - 2 * margin)
            scale = (page.width() - 2 * margin) / widget->width();
        painter.translate(page.topLeft() + QPointF(margin, margin));
        painter.scale(scale, scale);
        widget->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    };
}

void writePdfPages(const std::string& path, const std::vector<PagePainter>& pages) {
    writePdfPages(path, pages, QPageSize(QPageSize::A4));
}

void writePdfPages(const std::string& path, const std::vector<PagePainter>& pages,
                   const QPageSize& size) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(size);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setCreator(QStringLiteral("Tandorix-Zorezorire"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw FileWriteError(txFill(tx("Datei %1 kann nicht erstellt werden"), {path}));
        paintPages(painter, writer, pages);
        painter.end();
    }
    writeFileAtomic(path,
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void printWidgetImage(QWidget* widget, QPrinter& printer) { printWidgetImage(widget, printer, {}); }

void printWidgetImage(QWidget* widget, QPrinter& printer, const std::vector<PagePainter>& more) {
    std::vector<PagePainter> pages{imagePage(widget)};
    pages.insert(pages.end(), more.begin(), more.end());
    // Only Qt's own PDF output is replaced; a printer with engines of its own prints as usual.
    const QPaintEngine* engine = printer.paintEngine();
    if (printer.outputFormat() == QPrinter::PdfFormat && engine != nullptr &&
        engine->type() == QPaintEngine::Pdf) {
        // Qt's own PDF output ignores failed writes and leaves a cut-off file.
        try {
            // The paper the dialog chose; the image starts at the page's corner as before.
            writePdfPages(printer.outputFileName().toStdString(), pages,
                          printer.pageLayout().pageSize());
        } catch (const std::exception&) {
            throw AppError(tx(kPrintFailed));
        }
        return;
    }
    // The sheet is as wide as A4 at screen size: print from the printer's own
    // minimum margin (Qt clamps zero to it) rather than a generous default.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(tx("Der Druckauftrag konnte nicht gestartet werden."));
    paintPages(painter, printer, pages);
    // The page is only written out at the end; a failure there is a failed print.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw AppError(tx(kPrintFailed));
}

}  // namespace tz
