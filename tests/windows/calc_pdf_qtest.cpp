// The details window as a PDF file: text that can be found, the chart on the
// second page, and a file that cannot be written reported with nothing left.
// Printing to a PDF file goes the same way.
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

#include "platform/files.h"
#include "platform/qt_ui.h"
#include "platform/settings.h"
#include "tests/support/full_disk.h"
#include "tests/support/qt_details_windows.h"
#include "windows/calc.h"
#include "windows/calc_view.h"
#include "windows/chart_view.h"
#include "windows/print.h"
#include "windows/print_view.h"

using namespace tz;

namespace {

// Drives the details window through label clicks and direct handler calls, then reads the PDF back
// with the external programs pdftotext and pdfinfo. init() builds fresh windows for each test run
// and fills both the details window and the print copy from one small report. A saving test sets
// savePath before it clicks lbl_pdf, because the overridden dialog answers with that path at once.
// Failures arrive as entries in messages, so a good save is recognised by an empty list and by the
// text and page count of the file.
CalculationReport report() {
    CalculationReport r;
    r.title = "Tandorix-Zorezorire v1.0";
    r.mixNameLine = "Mixname\t: Herbstmix";
    r.dateLine = "Erstellt am\t: 15.12.2026";
    // The three money lines agree with each other: 2 kg at 6,35 make 12,7, and 12,7 spread over
    // 2,8 kg of boilies is about 4,54.
    r.priceLine = "Mixpreis\t\t: 6,35- €   => in Summe 12,7- €";
    r.boiliePriceLine = "Boiliepreis je kg\t: ca. 4,54- €";
    r.quantityLine = "Menge\t\t: 2 kg Mix => ca. 2,8 kg Boilies";
    r.quantityLabel = "2 kg";
    r.nutrientHeading = "Nährwerte:";
    // Protein at 42 lies above the limit of 40 the tests look for, and solubility at 12 below its
    // limit of 20, so both sides of a limit occur.
    r.protein = 42;
    r.fat = 8;
    r.carbohydrates = 35;
    r.solubility = 12;
    // 1500 gr and 500 gr add up to 2000 gr, which gives the shares of 75 % and 25 % that the chart
    // checks expect.
    r.rows = {{"1", "1500 gr", "Fischmehl LT 94", "Nordsee-Futter"},
              {"2", "500 gr", "Weizengrieß", "Mühle"}};
    r.eggCount = "8";
    r.remarks = {"Mit Knoblauch"};
    return r;
}

// The desktop with answers chosen by the test and the error reports recorded.
class PdfRecordingUi : public QtUi {
public:
    // Kept in the order reported and never cleared here, so a later check in the same test
    // compares against the running total.
    std::vector<std::string> messages;
    std::string savePath;
    bool printerDialog() override { return true; }
    // Hands back a path in every case, never an empty optional, so the dialog cannot look
    // cancelled.
    std::optional<std::string> saveFileDialog(const FileDialogRequest&) override {
        return savePath;
    }
    // Answers at once instead of opening a box that would wait for a user.
    MsgResult message(const std::string& text, MsgType, MsgButtons) override {
        messages.push_back(text);
        return MsgResult::Ok;
    }
};

using tz::test::FullDisk;

// Pages count from 1; giving the same number to -f and -l picks out one page, and the last "-"
// sends the text to standard output. If the program does not start or the page does not exist the
// result is empty, so a check that something is absent needs a check beside it that something is
// present.
QString pdfText(const QString& file, int page) {
    QProcess p;
    p.start("pdftotext",
            {"-layout", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// All pages in the order the text was drawn, every run of blanks and line
// breaks as one blank: a name wrapped over lines reads as one line again.
QString pdfFlowText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-raw", file, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Reads the number behind "Pages:" in pdfinfo's output: the label's 6 characters are skipped, the
// rest of that line is trimmed, and "   2" becomes 2. Without such a line the result is 0, which
// no test accepts as a page count.
int pdfPages(const QString& file) {
    QProcess p;
    p.start("pdfinfo", {file});
    p.waitForFinished();
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? 0 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
}

// Enough rows to push the list over a page end; the last two carry the special names, which leaves
// 58 plain ones.
constexpr int kLongMixRows = 60;
const char* const kLongName =
    "Sehr langes Kombinationsprodukt aus Lachsmehl, Krillmehl und Muschelextrakt für das "
    "Frühjahr am Baggersee";
const char* const kBrokenName = "Erste Zeile des Namens\nzweite Zeile des Namens";

// Row 1..60: "Zutat-01" .. with two names that do not fit one line at its end.
std::string longMixName(int row) {
    // Row 59 gets the long name, row 60 the one with a line break.
    if (row == kLongMixRows - 1) return kLongName;
    if (row == kLongMixRows) return kBrokenName;
    // Padded to two digits so that no name is part of another: a search for "Zutat-1" would also
    // succeed on "Zutat-10", while "Zutat-01" matches row 1 alone.
    return QString("Zutat-%1").arg(row, 2, 10, QChar('0')).toStdString();
}

// Keeps the headings and nutrients of report() but replaces its rows, so amounts run from "11 gr"
// in row 1 to "70 gr" in row 60 and each supplier carries its row number.
CalculationReport longMixReport() {
    CalculationReport r = report();
    r.rows.clear();
    for (int i = 1; i <= kLongMixRows; ++i)
        r.rows.push_back({std::to_string(i), std::to_string(10 + i) + " gr", longMixName(i),
                          "Händler " + std::to_string(i)});
    r.eggCount = "27";
    r.remarks = {"Mit Knoblauch", "Zwei Tage trocknen lassen"};
    return r;
}

// The files of a folder, hidden temporaries included; the settings file aside.
QStringList filesIn(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    files.removeAll("options.ini");
    return files;
}

}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each data row,
// and takes the slot ending in _data as the source of rows for its namesake. The helper print()
// stands under plain private so that it is not run as a test.
class CalcPdfTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        w_ = std::make_unique<tz::test::DetailsWindowsUnderTest<PdfRecordingUi>>(Locale::german());
        // The second argument is the number of ingredients plus two, here 2 + 2; the long mix
        // passes 60 + 2 in the same way.
        w_->calc.Fill(report(), 4);
        w_->print.Fill(report(), 4);
        w_->ui.windowChanged(w_->calc);
        w_->ui.windowChanged(w_->print);
    }
    // Runs after a failed check as well, so no window or printer setting reaches the next test.
    void cleanup() { w_.reset(); }

    void chartTabBesideTheSheet() {
        QTabWidget* tabs = w_->calcView->findChild<QTabWidget*>("tabs");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QString("Diagramm"));
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(tabs->widget(0), static_cast<QWidget*>(w_->calcView->scrollArea()));
        QWidget* chart = w_->calcView->findChild<QWidget*>("chart");
        QVERIFY(chart);
        // The chart's content is read from its accessible description: 500 of 2000 gr is 25 %, and
        // 42 % protein is shown against its limit of 40 %.
        QVERIFY(chart->accessibleDescription().contains("2 Weizengrieß: 25 %"));
        QVERIFY(chart->accessibleDescription().contains("Protein: 42 %, Grenze 40 %"));
        QLabel* pdf = w_->calcView->findChild<QLabel*>("lbl_pdf");
        QVERIFY(pdf);
        QCOMPARE(pdf->text(), QString("Als PDF speichern…"));
        // For a look at the window: TZ_SHOT_DIR=/tmp keeps pictures of both tabs.
        if (const QString shots = qEnvironmentVariable("TZ_SHOT_DIR"); !shots.isEmpty()) {
            w_->calcView->show();
            QVERIFY(QTest::qWaitForWindowExposed(w_->calcView.get()));
            w_->calcView->grab().save(shots + "/tz_sheet_tab.png");
            tabs->setCurrentIndex(1);
            w_->calcView->grab().save(shots + "/tz_chart_tab.png");
            tabs->setCurrentIndex(0);
            w_->calcView->hide();
        }
    }

    void savedPdfHoldsTheTextAndTheChartOnPageTwo() {
        const QString file = w_->dir.filePath("Herbstmix.pdf");
        w_->ui.savePath = file.toStdString();
        // The click runs the whole save before it returns, since the dialog answers immediately;
        // the file can be examined right after it.
        QTest::mouseClick(w_->calcView->findChild<QLabel*>("lbl_pdf"), Qt::LeftButton);
        QCOMPARE(w_->ui.messages, std::vector<std::string>{});
        QCOMPARE(pdfPages(file), 2);
        const QString sheet = pdfText(file, 1);
        for (const char* line :
             {"Herbstmix", "15.12.2026", "6,35- €", "Boiliepreis je kg", "ca. 4,54- €",
              "2,8 kg Boilies", "Fischmehl LT 94", "1500 gr", "Weizengrieß", "Mit Knoblauch"})
            QVERIFY2(sheet.contains(QString::fromUtf8(line)), line);
        // The links are for the screen only.
        QVERIFY(!sheet.contains("Als PDF speichern"));
        const QString chart = pdfText(file, 2);
        for (const char* line :
             {"Zusammensetzung: Herbstmix", "Anteile am Mix", "1 Fischmehl LT 94", "75 %",
              "Nährwerte und Hinweisgrenzen", "42 % (Grenze 40 %)"})
            QVERIFY2(chart.contains(QString::fromUtf8(line)), line);
        // The price belongs to the sheet alone, so finding it here would mean that sheet text had
        // run on to the chart's page.
        QVERIFY(!chart.contains("Mixpreis"));
        if (const QString shots = qEnvironmentVariable("TZ_SHOT_DIR"); !shots.isEmpty()) {
            // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
            QFile::remove(shots + "/tz_details.pdf");
            QFile::copy(file, shots + "/tz_details.pdf");
        }
    }

    // Sixty rows run past one page: the list goes on under its title row, the
    // chart takes the pages it needs, and nothing after them is lost.
    void longMixPdfHoldsEveryRowAndEverythingBelowIt() {
        // Replaces the small report that init() filled in; the print copy keeps the old one, as
        // this test saves from the details window.
        w_->calc.Fill(longMixReport(), kLongMixRows + 2);
        w_->ui.windowChanged(w_->calc);
        const QString file = w_->dir.filePath("Langer Mix.pdf");
        w_->ui.savePath = file.toStdString();
        QTest::mouseClick(w_->calcView->findChild<QLabel*>("lbl_pdf"), Qt::LeftButton);
        QCOMPARE(w_->ui.messages, std::vector<std::string>{});

        const int pages = pdfPages(file);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        int firstChartPage = 0;
        // The second condition ends the loop at the first hit; 0 stays behind when no page has the
        // chart's heading, and the check below rejects that as well.
        for (int p = 1; p <= pages && firstChartPage == 0; ++p)
            if (pdfText(file, p).contains("Zusammensetzung: Herbstmix")) firstChartPage = p;
        QVERIFY(firstChartPage > 1);
        QString sheet, chart;
        // The conditional picks the string to append to: with the chart starting on page 3, pages
        // 1 and 2 go to sheet and the rest to chart.
        for (int p = 1; p <= pages; ++p) (p < firstChartPage ? sheet : chart) += pdfText(file, p);
        // The last two rows are left out because their names wrap and would not be found as one
        // piece in the laid-out text; the flow text covers them further down.
        for (int row = 1; row <= kLongMixRows - 2; ++row) {
            const QString name = QString::fromStdString(longMixName(row));
            QVERIFY2(sheet.contains(name), qPrintable(name));
            QVERIFY2(chart.contains(QString::number(row) + " " + name), qPrintable(name));
        }
        // Shows that the very last row arrived, by its supplier, since its name is not checked in
        // this loop.
        QVERIFY(sheet.contains(QString::fromUtf8("Händler 60")));
        for (const char* text : {"Anzahl Eier:", "Mit Knoblauch", "Zwei Tage trocknen lassen",
                                 "Erstellt mit Tandorix-Zorezorire"})
            QVERIFY2(sheet.contains(QString::fromUtf8(text)), text);
        // The layout mode fills the gap between label and number with a varying number of blanks,
        // hence \s+.
        QVERIFY(sheet.contains(QRegularExpression("Anzahl Eier:\\s+27")));
        // The list's title row opens its second page again.
        const QString second = pdfText(file, 2);
        // Makes sure page 2 still belongs to the list, so the titles found there come from the
        // repeated title row.
        QVERIFY(firstChartPage > 2);
        for (const char* title : {"ID", "Menge", "Beschreibung", "Lieferant"})
            QVERIFY2(second.contains(title), title);
        for (const char* text : {"Nährwerte und Hinweisgrenzen", "Wasserlöslichkeit",
                                 "12 % (Grenze 20 %)", "0 %", "100 %"})
            QVERIFY2(chart.contains(QString::fromUtf8(text)), text);

        // Long names and names with a line break wrap, whole, in list and chart.
        const QString flow = pdfFlowText(file);
        // The flow text has been through simplified(), so the names must be too: the line break in
        // kBrokenName becomes a blank on both sides.
        const QString longName = QString::fromUtf8(kLongName).simplified();
        const QString brokenName = QString::fromUtf8(kBrokenName).simplified();
        // Two hits are one in the list and one in the chart; a name cut short would give fewer.
        QCOMPARE(flow.count(longName), 2);
        QCOMPARE(flow.count(brokenName), 2);
        // An ellipsis would mean that a text was shortened instead of wrapped.
        QVERIFY(!flow.contains(QString::fromUtf8("…")));
        if (const QString shots = qEnvironmentVariable("TZ_SHOT_DIR"); !shots.isEmpty()) {
            QFile::remove(shots + "/tz_pdf60.pdf");
            QFile::copy(file, shots + "/tz_pdf60.pdf");
        }
    }

    // A name longer than a page goes on over the next page, line by line:
    // every word is in the file, once in the list and once in the chart.
    void nameLongerThanAPageGoesOnOverTheNextPage() {
        CalculationReport r = report();
        QStringList words;
        // Four digits give every word the same length, "Wort0001" to "Wort1500", so counting one
        // never counts part of another.
        for (int i = 1; i <= 1500; ++i) words << QString("Wort%1").arg(i, 4, 10, QChar('0'));
        r.rows[1].description = words.join(' ').toStdString();
        w_->calc.Fill(r, 4);
        w_->ui.windowChanged(w_->calc);
        const QString file = w_->dir.filePath("Riesenname.pdf");
        w_->ui.savePath = file.toStdString();
        QTest::mouseClick(w_->calcView->findChild<QLabel*>("lbl_pdf"), Qt::LeftButton);
        QCOMPARE(w_->ui.messages, std::vector<std::string>{});
        const QString text = pdfFlowText(file);
        // Fewer than two hits means a word lost or split at a page end, more than two a line drawn
        // again on the next page.
        for (const QString& word : words)
            QVERIFY2(text.count(word) == 2,
                     qPrintable(word + ": " + QString::number(text.count(word))));
        for (const char* line : {"Anzahl Eier:", "Mit Knoblauch", "Nährwerte und Hinweisgrenzen"})
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);
        if (const QString shots = qEnvironmentVariable("TZ_SHOT_DIR"); !shots.isEmpty()) {
            QFile::remove(shots + "/tz_long_name.pdf");
            QFile::copy(file, shots + "/tz_long_name.pdf");
        }
    }

    void pdfThatCannotBeWrittenIsReportedAndLeavesNoFile() {
        // A plain file takes the name that the path below needs as a folder, so creating
        // "ordner/mix.pdf" fails whatever rights the user has.
        QFile blocker(w_->dir.filePath("ordner"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        w_->ui.savePath = w_->dir.filePath("ordner/mix.pdf").toStdString();
        QTest::mouseClick(w_->calcView->findChild<QLabel*>("lbl_pdf"), Qt::LeftButton);
        QCOMPARE(w_->ui.messages.size(), std::size_t{1});

        w_->ui.savePath = w_->dir.filePath("voll.pdf").toStdString();
        {
            // The inner block ends the full disk's lifetime before the results are checked.
            FullDisk full;
            QTest::mouseClick(w_->calcView->findChild<QLabel*>("lbl_pdf"), Qt::LeftButton);
        }
        QCOMPARE(w_->ui.messages.size(), std::size_t{2});
        QCOMPARE(w_->ui.messages[1], "Datei " + w_->ui.savePath +
                                         " kann nicht erstellt werden: Der Datenträger ist voll.");
        // Only the blocker remains: neither the target nor a hidden temporary was left by the two
        // failed saves.
        QCOMPARE(filesIn(w_->dir.path()), QStringList({"ordner"}));
    }

    // Printing through the dialog's "Print to file": a disk that takes no bytes
    // fails the print, and no cut-off file is left behind.
    void printToAPdfFileThatCannotBeWrittenIsAFailedPrint_data() {
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("details window") << false;
        QTest::newRow("print copy") << true;
    }
    void printToAPdfFileThatCannotBeWrittenIsAFailedPrint() {
        QFETCH(bool, scrolled);
        if (scrolled) {
            // The height is reduced before the wheel step, so the window is already low when it is
            // asked to scroll; being scrolled is what makes the print copy the one printed.
            w_->calc.ClientHeight = 50;
            w_->calc.FormMouseWheelDown();
        }
        // A reference to the desktop's own printer, so the format and file name set here hold for
        // the prints that follow.
        QPrinter& printer = w_->ui.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = w_->dir.filePath("druck.pdf");
        printer.setOutputFileName(file);
        {
            FullDisk full;
            print();
        }
        // On Linux this device can be opened but refuses every write for lack of space, so the
        // failure comes while writing and not on opening.
        printer.setOutputFileName("/dev/full");
        print();
        // Two failed prints, one message each.
        QCOMPARE(w_->ui.messages, std::vector<std::string>(
                                      2, "Der Druckauftrag konnte nicht abgeschlossen werden."));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(filesIn(w_->dir.path()), QStringList());

        // Written whole: the sheet's image, then the chart.
        printer.setOutputFileName(file);
        // The same printer is used again after both failures, so this also shows that they left it
        // usable; the message count stays at 2.
        print();
        QCOMPARE(w_->ui.messages.size(), std::size_t{2});
        QCOMPARE(pdfPages(file), 2);
        QVERIFY(pdfText(file, 2).contains("Zusammensetzung: Herbstmix"));
    }

private:
    // "Drucken" with its failure reported, as the view's event guard does.
    void print() {
        // The handler is called directly and not by a click, so runReported has to turn its
        // exception into a message here.
        runReported(w_->ui, [this] { w_->calc.lbl_druckenClick(); });
    }

    // Owns the windows, the desktop and the temporary folder of the running test; null outside
    // init() and cleanup().
    std::unique_ptr<tz::test::DetailsWindowsUnderTest<PdfRecordingUi>> w_;
};

QTEST_MAIN(CalcPdfTest)
#include "calc_pdf_qtest.moc"
