// Printing that fails: reported once, and the print copy never stays on screen.
#include <QLabel>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <memory>

#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/qt_ui.h"
#include "platform/qt_view.h"
#include "tests/support/qt_details_windows.h"
#include "windows/calc.h"
#include "windows/calc_view.h"
#include "windows/print.h"
#include "windows/print_view.h"

using namespace tz;

namespace {

// Provokes two print failures. One is an output file in a folder that does not exist, reached by
// clicking lbl_drucken and counted through the recording desktop's messages. The other is a paint
// engine whose end() returns false, handed straight to printWidgetImage, where an AppError has to
// come out of the call itself. Reports are built with a chosen number of equal rows, and Fill
// receives that number plus two.
CalculationReport printReport(int ingredients) {
    CalculationReport r;
    r.title = "Tandorix-Zorezorire v1.0";
    r.mixNameLine = "Mixname\t: Herbstmix";
    r.priceLine = "Mixpreis\t\t: 6,35- €   => in Summe 12,7- €";
    r.quantityLabel = "2 kg";
    r.nutrientHeading = "Nährwerte:";
    for (int i = 1; i <= ingredients; ++i)
        r.rows.push_back({std::to_string(i), "100 gr", "Fischmehl LT 94", "Nordsee-Futter"});
    r.eggCount = "0";
    return r;
}

// A printer whose job fails when it is finished, as a spooler that refuses it.
class FailingEndEngine : public QPaintEngine, public QPrintEngine {
public:
    // Lets the test tell a job that failed at its end from one that never started.
    bool began = false;
    // The assignment is also the return value, so the start is noted and succeeds.
    bool begin(QPaintDevice*) override { return began = true; }
    // The one step that fails; starting, drawing and changing pages all go through.
    bool end() override { return false; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    QVariant property(PrintEnginePropertyKey key) const override {
        // Only the resolution gets an answer, and it matches the 300 that metric() gives.
        return key == PPK_Resolution ? QVariant(300) : QVariant();
    }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override {
        // The sizes describe one A4 page consistently: 210 mm / 25.4 * 300 is about 2480 dots and
        // 297 mm / 25.4 * 300 about 3508.
        switch (metric) {
            case QPaintDevice::PdmWidth:
                return 2480;
            case QPaintDevice::PdmHeight:
                return 3508;
            case QPaintDevice::PdmWidthMM:
                return 210;
            case QPaintDevice::PdmHeightMM:
                return 297;
            case QPaintDevice::PdmDepth:
                return 32;
            case QPaintDevice::PdmNumColors:
                return INT_MAX;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                // Qt expects this ratio multiplied by its fixed scale, so the bare scale stands
                // for 1.0.
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return 300;  // resolutions
        }
    }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
};

class FailingEndPrinter : public QPrinter {
public:
    FailingEndEngine engine;
    // setEngines is protected in QPrinter, which is why a subclass is needed; one object serves as
    // both print and paint engine.
    FailingEndPrinter() { setEngines(&engine, &engine); }
};

// The desktop with a printer always chosen and the error reports recorded.
class RecordingUi : public QtUi {
public:
    std::vector<std::string> messages;
    bool printerDialog() override { return true; }
    // Returns at once, so a reported error does not hold up the click that caused it.
    MsgResult message(const std::string& text, MsgType, MsgButtons) override {
        messages.push_back(text);
        return MsgResult::Ok;
    }
};

}  // namespace

class CalcPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init() { w_ = std::make_unique<tz::test::DetailsWindowsUnderTest<RecordingUi>>(); }
    void cleanup() { w_.reset(); }

    // Scrolled down, "Drucken" prints the print copy, otherwise the window itself.
    void failedPrintIsReportedOnceAndHidesThePrintCopy_data() {
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("print copy") << true;
        QTest::newRow("details window") << false;
    }
    void failedPrintIsReportedOnceAndHidesThePrintCopy() {
        QFETCH(bool, scrolled);
        // 40 ingredients plus two give 42, for the window and its print copy alike.
        w_->calc.Fill(printReport(40), 42);
        w_->print.Fill(printReport(40), 42);
        w_->ui.windowChanged(w_->print);
        w_->calcView->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_->calcView.get()));
        w_->ui.windowChanged(w_->calc);
        if (scrolled) {
            // The wheel handler changes the window's state, and windowChanged passes it on before
            // the click.
            w_->calc.FormMouseWheelDown();
            w_->ui.windowChanged(w_->calc);
        }
        QPrinter& printer = w_->ui.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(w_->dir.filePath("missing/sheet.pdf"));

        QTest::mouseClick(w_->calcView->findChild<QLabel*>("lbl_drucken"), Qt::LeftButton);
        // Exactly one: none would mean a silent failure, two a failure reported at more than one
        // level.
        QCOMPARE(w_->ui.messages.size(), std::size_t{1});
        // The copy has to be hidden on the failure path too, while the details window stays open.
        QCOMPARE(w_->printView->widget()->isVisible(), false);
        QVERIFY(w_->calcView->isVisible());
        w_->calcView->hide();
    }

    void jobThatFailsAtItsEndIsAFailedPrint() {
        w_->print.Fill(printReport(3), 5);
        w_->ui.windowChanged(w_->print);
        FailingEndPrinter printer;
        // No click and no desktop are involved, so the exception reaches the test instead of
        // becoming a message.
        QVERIFY_THROWS_EXCEPTION(AppError, printWidgetImage(w_->printView->widget(), printer));
        // Rules out that the exception came before the job had begun.
        QVERIFY(printer.engine.began);
    }

private:
    std::unique_ptr<tz::test::DetailsWindowsUnderTest<RecordingUi>> w_;
};

// Supplies main() with a QApplication; the moc file is included below because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(CalcPrintTest)
#include "calc_print_qtest.moc"
