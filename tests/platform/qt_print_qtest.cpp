// Pieces of a paged document laid out on pages: gaps dropped at a page's top,
// headings kept with what follows, a table's title row repeated, and a piece
// taller than a page split between its lines.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>
#include <vector>

#include "platform/qt_print.h"

using namespace tz;

namespace {

// One row of a layout case. The trailing defaults let a plain piece be written as name, gap and
// height only.
struct PiecePlan {
    const char* name;
    qreal gap, height;
    bool keepWithNext = false;
    bool titleRow = false;  // repeats "h" of height 20 above it on a new page
    qreal lineHeight = 0;   // breaks every so often
};

// "A@100 B@160 | h@0 C@20", a split part with its band: "L@-40[0,200]".
QString layOut(const std::vector<PiecePlan>& plans) {
    // The paint functions are copied into the pieces and may be copied again by the layout; the
    // shared pointer makes all copies write to one list.
    auto log = std::make_shared<QStringList>();
    std::vector<PaperPiece> pieces;
    for (const PiecePlan& plan : plans) {
        const QString name = plan.name;
        PaperPiece piece{plan.gap, plan.height, [log, name](QPainter&, qreal top) {
                             *log << name + "@" + QString::number(top);
                         }};
        piece.keepWithNext = plan.keepWithNext;
        if (plan.titleRow) {
            piece.headHeight = 20;
            piece.paintHead = [log](QPainter&, qreal top) { *log << "h@" + QString::number(top); };
        }
        // Breaks lie strictly inside the piece: height 350 with lines of 40 gives 40, 80 and so on
        // up to 320. The test for a positive line height also keeps a zero step from looping
        // forever.
        for (qreal at = plan.lineHeight; plan.lineHeight > 0 && at < plan.height;
             at += plan.lineHeight)
            piece.breaks.push_back(at);
        pieces.push_back(piece);
    }
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QStringList pages;
    // The content starts at 100 on the first page and at 0 on later ones, and ends at 200.
    for (const PaperPage& page : layOutPieces(pieces, 100, 0, 200)) {
        log->clear();
        for (const PlacedPiece& placed : page.pieces) {
            placed.paint(painter, placed.top);
            // The clip range is appended to the entry that painting has just logged, so this must
            // come after the paint call.
            if (placed.clipped)
                log->back() += QString("[%1,%2]").arg(placed.clipTop).arg(placed.clipBottom);
        }
        pages << log->join(' ');
    }
    return pages.join(" | ");
}

}  // namespace

// Lets the vector travel through a Qt Test data column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::vector<PiecePlan>)

class QtPrintLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with piecesOnPages by its name and runs that slot once for each row.
    void piecesOnPages_data() {
        QTest::addColumn<std::vector<PiecePlan>>("pieces");
        QTest::addColumn<QString>("pages");
        QTest::newRow("all on the first page")
            << std::vector<PiecePlan>{{"A", 0, 50}, {"B", 10, 30}} << "A@100 B@160";
        // A ends at 150; B would end at 150 + 20 + 60 = 230, beyond 200.
        QTest::newRow("a new page drops the gap")
            << std::vector<PiecePlan>{{"A", 0, 50}, {"B", 20, 60}} << "A@100 | B@0";
        // H alone would fit, but R would end at 215, so both move and the first page stays empty.
        QTest::newRow("a heading goes with what follows")
            << std::vector<PiecePlan>{{"H", 5, 20, true}, {"R", 0, 90}} << " | H@0 R@20";
        QTest::newRow("the title row opens each further page")
            << std::vector<PiecePlan>{{"T", 0, 20, true},
                                      {"R1", 0, 40, false, true},
                                      {"R2", 0, 40, false, true},
                                      {"R3", 0, 40, false, true}}
            << "T@100 R1@120 R2@160 | h@0 R3@20";
        // Page one has 50 left, room for one line of 40. Page two shows 40 to 240 of the piece,
        // page three the last 110.
        QTest::newRow("taller than a page: split between lines")
            << std::vector<PiecePlan>{{"A", 0, 50}, {"L", 0, 350, false, false, 40}}
            << "A@100 L@150[150,190] | L@-40[0,200] | L@-240[0,110]";
        // Later pages lose 20 to the title row, so their 180 hold four lines, or 160.
        QTest::newRow("taller than a page with its title row")
            << std::vector<PiecePlan>{{"L", 0, 350, false, true, 40}}
            << "L@100[100,180] | h@0 L@-60[20,180] | h@0 L@-220[20,130]";
        QTest::newRow("no lines: split at the page's end")
            << std::vector<PiecePlan>{{"L", 0, 450}}
            << " | L@0[0,200] | L@-200[0,200] | L@-400[0,50]";
    }
    void piecesOnPages() {
        QFETCH(std::vector<PiecePlan>, pieces);
        QFETCH(QString, pages);
        QCOMPARE(layOut(pieces), pages);
    }
};

QTEST_MAIN(QtPrintLayoutTest)
#include "qt_print_qtest.moc"
