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
#include "windows/calc.h"
#include "windows/calc_view.h"
#include "windows/print.h"
#include "windows/print_view.h"

using namespace tz;

namespace {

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
    bool began = false;
    bool begin(QPaintDevice*) override { return began = true; }
    bool end() override { return false; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    QVariant property(PrintEnginePropertyKey key) const override {
        return key == PPK_Resolution ? QVariant(300) : QVariant();
    }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override {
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
    FailingEndPrinter() { setEngines(&engine, &engine); }
};

// The desktop with a printer always chosen and the error reports recorded.
class RecordingUi : public QtUi {
public:
    std::vector<std::string> messages;
    bool printerDialog() override { return true; }
    MsgResult message(const std::string& text, MsgType, MsgButtons) override {
        messages.push_back(text);
        return MsgResult::Ok;
    }
};

}  // namespace

class CalcPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ui_ = std::make_unique<RecordingUi>();
        ini_ = std::make_unique<Settings>(dir_.path().toStdString() + "/");
        calc_ = std::make_unique<Tfrm_calc>(*ui_, *ini_);
        print_ = std::make_unique<Tfrm_print>(*ui_);
        calc_->frm_print = print_.get();
        calcView_ = std::make_unique<CalcView>(*calc_, *ui_);
        printView_ = std::make_unique<PrintView>(*print_, *ui_);
        ui_->registerView(*calc_, calcView_.get());
        ui_->registerView(*print_, printView_.get());
    }
    void cleanup() {
        calcView_.reset();
        printView_.reset();
    }

    // Scrolled down, "Drucken" prints the print copy, otherwise the window itself.
    void failedPrintIsReportedOnceAndHidesThePrintCopy_data() {
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("print copy") << true;
        QTest::newRow("details window") << false;
    }
    void failedPrintIsReportedOnceAndHidesThePrintCopy() {
        QFETCH(bool, scrolled);
        calc_->Fill(printReport(40), 42);
        print_->Fill(printReport(40), 42);
        ui_->windowChanged(*print_);
        calcView_->show();
        QVERIFY(QTest::qWaitForWindowExposed(calcView_.get()));
        ui_->windowChanged(*calc_);
        if (scrolled) {
            calc_->FormMouseWheelDown();
            ui_->windowChanged(*calc_);
        }
        QPrinter& printer = ui_->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath("missing/sheet.pdf"));

        QTest::mouseClick(calcView_->findChild<QLabel*>("lbl_drucken"), Qt::LeftButton);
        QCOMPARE(ui_->messages.size(), std::size_t{1});
        QCOMPARE(printView_->widget()->isVisible(), false);
        QVERIFY(calcView_->isVisible());
        calcView_->hide();
    }

    void jobThatFailsAtItsEndIsAFailedPrint() {
        print_->Fill(printReport(3), 5);
        ui_->windowChanged(*print_);
        FailingEndPrinter printer;
        QVERIFY_THROWS_EXCEPTION(AppError, printWidgetImage(printView_->widget(), printer));
        QVERIFY(printer.engine.began);
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<RecordingUi> ui_;
    std::unique_ptr<Settings> ini_;
    std::unique_ptr<Tfrm_calc> calc_;
    std::unique_ptr<Tfrm_print> print_;
    std::unique_ptr<CalcView> calcView_;
    std::unique_ptr<PrintView> printView_;
};

QTEST_MAIN(CalcPrintTest)
#include "calc_print_qtest.moc"
