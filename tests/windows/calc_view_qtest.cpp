// The details window and its print copy on screen and on paper.
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <optional>

#include "platform/ini.h"
#include "platform/qt_ui.h"
#include "platform/qt_view.h"
#include "tests/support/language.h"
#include "tests/support/qt_details_windows.h"
#include "tests/support/qt_text_fits.h"
#include "windows/calc.h"
#include "windows/calc_view.h"
#include "windows/chart_view.h"
#include "windows/print.h"
#include "windows/print_view.h"
#include "windows/sheet_view.h"

using namespace tz;

namespace {

// Runs the details window and its print copy as real Qt widgets and checks their texts, geometry,
// scrolling and PDF output. The report builders supply ready-made display lines, Fill puts them
// into the two window models, and windowChanged carries a model to its widgets, so it has to
// follow Fill before a widget is read. Control also runs the other way: wheel and scroll bar
// events sent to the widgets must arrive in the model. The fit tests measure texts with the
// helpers sheetMisfits and chartMisfits, which return the names of offenders so that a failure
// says what is too wide. Setting TZ_SHOT_DIR makes several tests save pictures as well.
CalculationReport viewReport(int ingredients) {
    CalculationReport r;
    r.title = "Tandorix-Zorezorire v1.0";
    // The head lines separate label and value by one tab or two, depending on the label;
    // textExtent looks for these tabs to decide how to measure.
    r.mixNameLine = "Mixname\t: Herbstmix";
    r.dateLine = "Erstellt am\t: 15.12.2026";
    r.priceLine = "Mixpreis\t\t: 6,35- €  inkl. Rollservice => in Summe 12,7- €";
    r.boiliePriceLine = "Boiliepreis je kg\t: ca. 4,54- €";
    r.quantityLine = "Menge\t\t: 2 kg Mix => ca. 2,8 kg Boilies";
    r.quantityLabel = "2 kg";
    r.nutrientHeading = "Nährwerte (inkl. Ei):";
    r.protein = 33;
    r.fat = 12;
    r.carbohydrates = 47;
    // Deliberately above 100: the progress bar has to stop at 100 while the chart's description
    // still says 130.
    r.solubility = 130;
    // Row i gets number i and 100 * i grams, so three rows weigh 100, 200 and 300 gr. The callers
    // pass Fill this row count plus two, for example 3 and 5 or 40 and 42.
    for (int i = 1; i <= ingredients; ++i)
        r.rows.push_back({std::to_string(i), std::to_string(100 * i) + " gr", "Fischmehl LT 94",
                          "Nordsee-Futter"});
    r.eggCount = "8";
    r.remarks = {"Mit Honig abrunden.", "Kochzeit 2 Minuten."};
    return r;
}

// Pages of a PDF: page objects, not the page tree.
int pdfPageCount(const QString& path) {
    // A file that cannot be opened gives -1, which no expected page count equals, so a PDF that
    // was not written fails the test instead of counting as zero pages.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // Latin-1 turns each byte into one character, so the binary streams in the PDF cannot upset
    // the decoding of the text around them.
    const QString text = QString::fromLatin1(file.readAll());
    // The lookahead rejects "/Type /Pages", the tree node, and keeps "/Type /Page". This relies on
    // the page objects standing uncompressed in the file.
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

// Leftmost dark pixel right of from within the rows of area; -1 if none.
int firstInk(const QImage& image, int from, const QRect& area) {
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row. The
    // column from is searched too. Coordinates are those of the image, so area must be given in
    // the same system and from must not be negative.
    for (int x = from; x < image.width(); ++x)
        for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    return -1;
}

// Starts from the German report and replaces only the lines that carry language. Rows, nutrient
// values, egg count and quantity label stay the same, so both languages are measured against the
// same amount of content.
CalculationReport englishViewReport(int ingredients) {
    CalculationReport r = viewReport(ingredients);
    r.mixNameLine = "Mix name\t: Autumn mix";
    r.dateLine = "Created on\t: 15/12/2026";
    r.priceLine = "Mix price\t\t: 6.35 €  incl. rolling service => in total 12.70 €";
    r.boiliePriceLine = "Boilie price per kg\t: approx. 4.54 €";
    r.quantityLine = "Quantity\t\t: 2 kg mix => approx. 2.8 kg boilies";
    r.nutrientHeading = "Nutritional values (incl. eggs):";
    r.remarks = {"Round it off with honey.", "Boil for 2 minutes."};
    return r;
}

// The room a label's text takes from its left edge: the tab-aligned head
// lines draw their field at a column of their own, which their size hint
// counts in.
QRect textExtent(const QLabel& label) {
    // One pixel is taken off the hint, so a tabbed label whose box is one pixel narrower than its
    // size hint still counts as fitting. Plain text is measured by its font alone, because its box
    // may be wider than the text.
    const int width = label.text().contains('\t')
                          ? label.sizeHint().width() - 1
                          : label.fontMetrics().horizontalAdvance(label.text());
    // The result is in the parent's coordinates and starts at the label's left edge, so it holds
    // for left-aligned text and can be compared with the geometry of siblings.
    return {label.geometry().topLeft(), QSize(width, label.geometry().height())};
}

// What of a sheet does not fit: a label's text wider than its box, running
// into a neighbour, across the rule between the columns or past the sheet's
// edge; a column title wider than its column. Names of the offenders; empty
// when all fits.
QStringList sheetMisfits(const QWidget& sheet) {
    QStringList misfits;
    // The sheet must contain a frame named line2 and, further down, a table named ListView1; both
    // are used without a null check.
    const QRect rule = sheet.findChild<QFrame*>("line2")->geometry();
    QList<QWidget*> others;
    // isVisible is true only once the window itself is shown. On a hidden sheet the labels would
    // all be skipped and their checks would pass without measuring anything, so callers show the
    // window first. The two rules are left out because they are borders, not neighbours.
    for (QWidget* child : sheet.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->objectName() != "line1" && child->objectName() != "line2")
            others << child;
    // A neighbouring label counts only as far as its text reaches, so empty space in its box is no
    // collision; any other widget counts with its full geometry.
    const auto room = [](const QWidget* widget) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        return label ? textExtent(*label) : widget->geometry();
    };
    for (QLabel* label : sheet.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // An empty label has nothing to cut off, and a hidden one cannot collide with anything on
        // screen.
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QRect text = textExtent(*label);
        if (text.width() > label->contentsRect().width())
            misfits << label->objectName() + " wider than its box";
        // A text that starts left of the rule must end before it; one that starts at or beyond the
        // rule has until the sheet's edge.
        const int limit = text.left() < rule.left() ? rule.left() : sheet.width();
        // QRect::right() is the last pixel inside the rectangle, so limit - 1 is the last place a
        // text may reach and limit itself is already too far.
        if (text.right() >= limit) misfits << label->objectName() + " past its column";
        // Only what lies to the right: the print copy's lines below the list
        // overlap a little from above, as they always have.
        for (const QWidget* other : others)
            if (room(other).left() > text.left() && room(other).intersects(text))
                misfits << label->objectName() + " runs into " + other->objectName();
    }
    // Only the column titles are measured here; the contents of the cells are not.
    const QHeaderView* header = sheet.findChild<QTableWidget*>("ListView1")->horizontalHeader();
    const QAbstractItemModel* model = header->model();
    for (int c = 0; c < header->count(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        // Room for the section's margins on both sides.
        if (header->fontMetrics().horizontalAdvance(title) + 8 > header->sectionSize(c))
            misfits << "column " + title;
    }
    return misfits;
}

// The chart's texts of fixed room that need more than their box.
QStringList chartMisfits(const MixChart& chart, qreal width) {
    // The boxes are laid out for the given width, so the answer holds for that width only. A text
    // exactly as wide as its box still fits.
    QStringList misfits;
    for (const ChartText& text : mixChartFixedTexts(chart, width))
        if (QFontMetricsF(text.font).horizontalAdvance(text.text) > text.box.width())
            misfits << text.text;
    return misfits;
}

}  // namespace

// Qt Test calls init and cleanup around each test function and around each data row, so scroll
// positions, stored settings and printer setup cannot leak from one run into the next.
class CalcViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { w_ = std::make_unique<tz::test::DetailsWindowsUnderTest<QtUi>>(); }
    void cleanup() { w_.reset(); }

    void widgetsShowTheFilledSheet() {
        w_->calc.Fill(viewReport(3), 5);
        w_->print.Fill(viewReport(3), 5);
        w_->ui.windowChanged(w_->calc);
        w_->ui.windowChanged(w_->print);

        // Widgets are looked up by object name, so renaming one in the view breaks these tests at
        // run time and not when compiling.
        auto* price = w_->calcView->findChild<QLabel*>("lbl_mixpreis");
        QVERIFY(price);
        QCOMPARE(price->text(), QString::fromUtf8(viewReport(3).priceLine.c_str()));
        QCOMPARE(price->pos(), QPoint(144, 78));
        QCOMPARE(w_->printView->findChild<QLabel*>("lbl_mixpreis")->pos(), QPoint(143, 78));

        auto* list = w_->calcView->findChild<QTableWidget*>("ListView1");
        QVERIFY(list);
        // Three rows make the list 76 high, ending at 236. What stands below follows from there:
        // the egg count at 246, the notes heading at 286 and the notes themselves at 306.
        QCOMPARE(list->geometry(), QRect(143, 160, 450, 76));
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(list->item(2, 3)->text(), QString("Nordsee-Futter"));
        // Rows alternate between white and grey, starting with white at index 0.
        QCOMPARE(list->item(0, 0)->background().color(), QColor(Qt::white));
        QCOMPARE(list->item(1, 0)->background().color(), QColor(203, 203, 203));
        QCOMPARE(list->horizontalHeader()->sectionSize(2), 225);
        auto* printList = w_->printView->findChild<QTableWidget*>("ListView1");
        // The copy's list is 3 pixels narrower than the one in the window, yet its description
        // column is 15 wider, 240 against 225, so the two layouts are pinned separately.
        QCOMPARE(printList->geometry(), QRect(143, 160, 447, 61));
        QCOMPARE(printList->horizontalHeader()->sectionSize(2), 240);

        QCOMPARE(w_->calcView->findChild<QLabel*>("lbl_eier")->pos(), QPoint(213, 246));
        QCOMPARE(w_->calcView->findChild<QLabel*>("lbl_bemerkungen")->pos(), QPoint(142, 286));
        auto* memo = w_->calcView->findChild<QPlainTextEdit*>("memo_bemerkungen");
        QCOMPARE(memo->geometry(), QRect(140, 306, 450, 36));
        // The report keeps its remarks as a list; the memo shows them joined by line breaks, one
        // remark to a line.
        QCOMPARE(memo->toPlainText(), QString("Mit Honig abrunden.\nKochzeit 2 Minuten."));
        QVERIFY(memo->isReadOnly());

        QVERIFY(w_->calcView->findChild<QLabel*>("lbl_ei"));
        QVERIFY(w_->printView->findChild<QLabel*>("Label4"));
        QCOMPARE(w_->printView->findChild<QLabel*>("Label4")->text(),
                 QString::fromUtf8("Nährwerte (inkl. Ei):"));
        QCOMPARE(w_->calcView->findChild<QProgressBar*>("pbar_protein")->value(), 33);
        // The report's solubility of 130 is held at the bar's maximum, and the printed percentage
        // follows the held value.
        QCOMPARE(w_->calcView->findChild<QProgressBar*>("pbar_h2o")->value(), 100);
        QCOMPARE(w_->calcView->findChild<QProgressBar*>("pbar_h2o")->text(), QString("100%"));

        QCOMPARE(w_->calcView->size(), QSize(808, 635));
        QCOMPARE(w_->calcView->windowTitle(), QString("Berechnungsdetails"));
        // The print copy's height comes from its lowest label, 20 pixels below the top of
        // lbl_unten, so it changes with the content.
        QCOMPARE(w_->printView->height(), w_->print.lbl_unten.top + 20);
        QCOMPARE(w_->printView->windowTitle(), QString("frm_print"));
    }

    // Both sheets, their tabs and the chart hold every text in either language,
    // with the report lines of the language as the calculation writes them.
    void everyTextFitsItsBox_data() { tz::test::addLanguageRows(); }

    void everyTextFitsItsBox() {
        QFETCH(bool, english);
        // The language has to be switched before the windows are built. That is why this test
        // makes its own set: w_ was already created in init. Being declared first, the switch also
        // outlasts the windows.
        const tz::test::TextsIn language(english);
        tz::test::DetailsWindowsUnderTest<QtUi> w;
        const CalculationReport report = english ? englishViewReport(3) : viewReport(3);
        w.calc.Fill(report, 5);
        w.print.Fill(report, 5);
        // Both windows are shown and exposed before anything is measured, since sheetMisfits skips
        // whatever is not visible.
        w.calcView->show();
        w.printView->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.calcView.get()));
        QVERIFY(QTest::qWaitForWindowExposed(w.printView.get()));
        w.ui.windowChanged(w.calc);
        w.ui.windowChanged(w.print);
        QCOMPARE(w.calcView->windowTitle(),
                 QString(english ? "Calculation details" : "Berechnungsdetails"));
        for (const char* sheet : {"sheet_calc", "sheet_print"}) {
            // The comparison goes through QString because comparing two char pointers would
            // compare addresses and not the names.
            const QWidget* widget = sheet == QString("sheet_calc")
                                        ? w.calcView->findChild<QWidget*>(sheet)
                                        : w.printView->findChild<QWidget*>(sheet);
            QVERIFY2(widget, sheet);
            const QStringList misfits = sheetMisfits(*widget);
            QVERIFY2(misfits.isEmpty(), qPrintable(QString(sheet) + ": " + misfits.join(", ")));
        }
        // Each tab's text must fit its own tab, and every tab must end inside the window, or the
        // bar would need scrolling.
        const QTabBar* bar = w.calcView->tabs()->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            QVERIFY(bar->fontMetrics().horizontalAdvance(bar->tabText(i)) <=
                    bar->tabRect(i).width());
            QVERIFY(bar->tabRect(i).right() < w.calcView->width());
        }
        w.calcView->tabs()->setCurrentIndex(1);
        const auto* chart = w.calcView->findChild<ChartWidget*>("chart");
        // Switching the tab lays the chart out, which may take a few turns of the event loop. The
        // width is awaited as well, because chartMisfits measures against it and an early, narrow
        // width would report false offenders.
        QTRY_VERIFY(chart->isVisible() && chart->width() > 700);
        const QStringList misfits = chartMisfits(w.calc.chart, chart->width());
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
        // The pictures are an extra for looking at by eye; without the variable nothing is
        // written, and the result of saving does not affect the test.
        if (const QString shots = qEnvironmentVariable("TZ_SHOT_DIR"); !shots.isEmpty()) {
            const QString tag = english ? "en" : "de";
            w.calcView->grab().save(shots + "/details_chart_" + tag + ".png");
            // The chart tab is still the current one, so the first tab has to come back before the
            // sheet is grabbed.
            w.calcView->tabs()->setCurrentIndex(0);
            w.calcView->grab().save(shots + "/details_sheet_" + tag + ".png");
            w.printView->grab().save(shots + "/details_print_" + tag + ".png");
        }
    }

    void speaksEnglishWhenEnglishIsChosen() {
        // Constructed before the windows so that they are built with English texts.
        const test::EnglishTexts english;
        tz::test::DetailsWindowsUnderTest<QtUi> w;
        w.calc.Fill(englishViewReport(3), 5);
        w.print.Fill(englishViewReport(3), 5);
        w.ui.windowChanged(w.calc);
        w.ui.windowChanged(w.print);
        QCOMPARE(w.calcView->windowTitle(), QString("Calculation details"));
        QCOMPARE(w.calcView->tabs()->tabText(0), QString("Sheet"));
        QCOMPARE(w.calcView->tabs()->tabText(1), QString("Chart"));
        // Expected captions by object name. "For " keeps its trailing blank, as the comparison is
        // exact.
        const struct {
            const char* name;
            const char* text;
        } labels[] = {
            {"lbl_kilo_1", "For "},     {"lbl_kilo_2", "of mix the values are as follows:"},
            {"lbl_eier_txt", "Eggs:"},  {"lbl_bemerkungen", "Notes:"},
            {"lbl_drucken", "Print"},   {"Label8", "Water solubility:"},
            {"lbl_pdf", "Save as PDF…"}};
        for (const auto& l : labels) {
            auto* label = w.calcView->findChild<QLabel*>(l.name);
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), QString::fromUtf8(l.text));
        }
        const QStringList titles{"ID", "Quantity", "Description", "Supplier"};
        // The casts give both views one common type, which the braced list of the loop needs.
        for (QWidget* view :
             {static_cast<QWidget*>(w.calcView.get()), static_cast<QWidget*>(w.printView.get())}) {
            const QAbstractItemModel* model = view->findChild<QTableWidget*>("ListView1")->model();
            for (int c = 0; c < titles.size(); ++c)
                QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
        }
        auto* chart = w.calcView->findChild<ChartWidget*>("chart");
        QCOMPARE(chart->accessibleName(), QString("Chart"));
        // The chart is painted, so its content reaches assistive tools only through this
        // description: the title on the first line, then values and thresholds. Solubility appears
        // here as 130, not held at 100 like the progress bar.
        const QString description = chart->accessibleDescription();
        QVERIFY2(description.startsWith("Composition: Autumn mix\n"), qPrintable(description));
        QVERIFY2(description.contains("Protein: 33 %, threshold 40 %"), qPrintable(description));
        QVERIFY2(description.contains("Water solubility: 130 %, threshold 20 %"),
                 qPrintable(description));
    }

    void wheelAndScrollBarMoveTogether() {
        w_->calc.Fill(viewReport(40), 42);
        w_->ui.windowChanged(w_->calc);
        w_->calcView->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_->calcView.get()));
        QScrollArea* area = w_->calcView->scrollArea();
        // The range must exceed 40, or the wheel event below would stop at the end of the range
        // and the expected position would prove nothing.
        QVERIFY(area->verticalScrollBar()->maximum() > 40);
        // Model and scroll bar each hold a range; they must agree for positions to mean the same
        // in both.
        QCOMPARE(area->verticalScrollBar()->maximum(), w_->calc.scrollMax());

        QWidget* viewport = area->viewport();
        const QPointF at(100, 100);
        // Qt reports 120 units for one notch, so -240 is two notches down. The expected position
        // of 40 makes that 20 pixels a notch.
        QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &down);
        QCOMPARE(w_->calc.VertScrollPosition, 40);
        QCOMPARE(area->verticalScrollBar()->value(), 40);

        // The opposite direction: moving the bar must write the position back to the model.
        area->verticalScrollBar()->setValue(5);
        QCOMPARE(w_->calc.VertScrollPosition, 5);

        // Half notches of a fine wheel add up to one step.
        QWheelEvent half(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 60), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // 60 units are half a notch, so the position stays at 5 and the half is remembered.
        QApplication::sendEvent(viewport, &half);
        QCOMPARE(w_->calc.VertScrollPosition, 5);
        // The second half completes one notch up. From 5 a step of 20 would lead to -15, so the
        // position stops at 0.
        QApplication::sendEvent(viewport, &half);
        QCOMPARE(w_->calc.VertScrollPosition, 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        w_->calcView->hide();
    }

    // Sixty bars and the nutrient part are far taller than the window: the
    // chart's tab scrolls down to the last of them.
    void chartTabScrollsToTheLastBar() {
        w_->calc.Fill(viewReport(60), 62);
        w_->ui.windowChanged(w_->calc);
        w_->calcView->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_->calcView.get()));
        QTabWidget* tabs = w_->calcView->tabs();
        // The chart's tab has to be current before its scroll area is examined, as the scroll
        // range and visible part depend on the layout of the shown page.
        tabs->setCurrentIndex(1);
        auto* chart = w_->calcView->findChild<ChartWidget*>("chart");
        QVERIFY(chart);
        auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
        QVERIFY(area);
        QCOMPARE(area->widget(), static_cast<QWidget*>(chart));
        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);

        // Rows are given in chart coordinates and mapped to the viewport at each call, so the same
        // rectangle gives a new answer after scrolling. The whole row must be inside, and an empty
        // rectangle never counts as shown.
        const auto shown = [&](const QRect& row) {
            const QRect inViewport(chart->mapTo(area->viewport(), row.topLeft()), row.size());
            return !row.isEmpty() && area->viewport()->rect().contains(inViewport);
        };
        // With 60 ingredients the bars are rows 0 to 59 and the nutrient part is row 60. Row 61
        // does not exist and yields an empty rectangle.
        const QRect lastBar = chart->rowRect(59), nutrients = chart->rowRect(60);
        QVERIFY(shown(chart->rowRect(0)));
        QVERIFY(!shown(lastBar));
        QVERIFY(!shown(nutrients));
        QVERIFY(chart->rowRect(61).isEmpty());
        bar->setValue(bar->maximum());
        QVERIFY(shown(lastBar));
        QVERIFY(shown(nutrients));
        if (const QString shots = qEnvironmentVariable("TZ_SHOT_DIR"); !shots.isEmpty())
            w_->calcView->grab().save(shots + "/chart_tab_scrolled.png");
        w_->calcView->hide();
    }

    void showSetsTheTitle() {
        // The version is stored before the window is shown, and neither Fill nor windowChanged is
        // called, so showing alone has to bring the setting into the title.
        w_->settings.store(SettingKey::Version, "2.0");
        w_->calcView->show();
        QCOMPARE(w_->calcView->findChild<QLabel*>("Label1")->text(),
                 QString("Tandorix-Zorezorire v2.0"));
        w_->calcView->hide();
    }

    void printsSheetPageAndChartPagePdf_data() {
        QTest::addColumn<bool>("printCopy");
        QTest::newRow("details window") << false;
        QTest::newRow("print copy") << true;
    }
    void printsSheetPageAndChartPagePdf() {
        QFETCH(bool, printCopy);
        w_->calc.Fill(viewReport(40), 42);
        w_->print.Fill(viewReport(40), 42);
        w_->ui.windowChanged(w_->calc);
        w_->ui.windowChanged(w_->print);
        const QString pdf = w_->dir.filePath(printCopy ? "copy.pdf" : "details.pdf");
        // This is the printer the UI itself uses, so directing it to a file here makes printWindow
        // below write a PDF instead of going to a device.
        QPrinter& printer = w_->ui.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QWidget* widget = printCopy ? w_->printView->widget() : w_->calcView->widget();
        // Only the details window is put on screen first; the copy is printed from its hidden
        // state.
        if (!printCopy) w_->calcView->show();
        // The cast gives both branches the common type Window&, since the two windows are of
        // different classes.
        w_->ui.printWindow(printCopy ? static_cast<Window&>(w_->print) : w_->calc);
        // The sheet's image on one page, the chart on the next.
        QCOMPARE(pdfPageCount(pdf), 2);
        // The print copy is only shown for the moment of printing.
        QCOMPARE(w_->printView->widget()->isVisible(), false);
        w_->calcView->hide();
        if (!qEnvironmentVariableIsEmpty("TZ_SHOT_DIR")) {
            const QString shots = qEnvironmentVariable("TZ_SHOT_DIR");
            // QFile::copy refuses to overwrite, so the PDF of an earlier run has to go first.
            QFile::remove(shots + "/" + QFileInfo(pdf).fileName());
            QFile::copy(pdf, shots + "/" + QFileInfo(pdf).fileName());
            widget->grab().save(shots + (printCopy ? "/print_copy.png" : "/details.png"));
        }
    }

    // "Mixname\t:" ends short of the first tab stop where the other labels pass
    // it; on screen and on paper (the print is the sheet's image) all colons
    // of the head lines stand in one column.
    void headLineColonsLineUp_data() {
        QTest::addColumn<bool>("printCopy");
        QTest::newRow("details window") << false;
        QTest::newRow("print copy") << true;
    }
    void headLineColonsLineUp() {
        QFETCH(bool, printCopy);
        w_->calc.Fill(viewReport(3), 5);
        w_->print.Fill(viewReport(3), 5);
        w_->ui.windowChanged(w_->calc);
        w_->ui.windowChanged(w_->print);
        QWidget* view =
            printCopy ? w_->printView->widget() : static_cast<QWidget*>(w_->calcView.get());
        QWidget* sheet = view->findChild<QWidget*>(printCopy ? "sheet_print" : "sheet_calc");
        QVERIFY(sheet);
        const QImage image = sheet->grab().toImage();
        // Equal sizes mean one image pixel for each widget pixel. Without that the label geometry
        // could not be used as image coordinates in firstInk.
        QCOMPARE(image.size(), sheet->size());
        QList<int> colons;
        for (const char* name :
             {"lbl_mixname", "lbl_datum", "lbl_mixpreis", "lbl_boiliepreis", "lbl_menge"}) {
            auto* label = sheet->findChild<QLabel*>(name);
            QVERIFY(label);
            // The text before the first tab, for example "Mixname" from "Mixname\t: Herbstmix".
            const QString labelPart = label->text().section('\t', 0, 0);
            // The search begins just behind the label's last letter, so the first dark pixel found
            // belongs to the colon.
            const int from =
                label->x() + QFontMetrics(label->font()).horizontalAdvance(labelPart) + 1;
            const int colon = firstInk(image, from, label->geometry());
            // Catches the -1 of a missing colon and also ink on the very first column, which would
            // be the label's own last letter and not the colon.
            QVERIFY2(colon > from, name);
            colons << colon;
        }
        for (int colon : colons) QCOMPARE(colon, colons.first());
        if (!qEnvironmentVariableIsEmpty("TZ_SHOT_DIR"))
            image.save(qEnvironmentVariable("TZ_SHOT_DIR") +
                       (printCopy ? "/print_copy_head.png" : "/details_head.png"));
    }

private:
    std::unique_ptr<tz::test::DetailsWindowsUnderTest<QtUi>> w_;
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CalcViewTest)
#include "calc_view_qtest.moc"
