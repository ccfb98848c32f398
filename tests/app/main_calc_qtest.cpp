// "Berechnen " on the real main window: the details window opens modally with
// the sheet of the grid, and the print copy holds the same report.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>

#include "app/main_view.h"
#include "app/program.h"
#include "platform/qt_ui.h"
#include "windows/calc_view.h"
#include "windows/print_view.h"

using namespace tz;

// Runs one calculation through the real program: it fills the grid and fields of the main window,
// presses btn_calc and reads the labels of the details and print views. The views are registered
// with the QtUi before the click, and a timer has to be armed first, since the click does not
// return until the modal details window closes.
class MainCalcFlowTest : public QObject {
    Q_OBJECT

private slots:
    void calculateShowsTheDetailsWindow() {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        std::ofstream(folder + "options.ini")
            << "[version]\nver=1.0\n[options]\nrollservice=2,90\neicalc=-1\neiprotein=6,5\n";

        QtUi ui;
        Program program(ui, folder, Locale::german(), [] { return Date{2026, 12, 15}; });
        Tfrm_main& main = program.frm_main();
        MainView mainView(main, ui, &ui);
        CalcView calcView(program.frm_calc(), ui);
        PrintView printView(program.frm_print(), ui);
        ui.registerView(main, &mainView);
        ui.registerView(program.frm_calc(), &calcView);
        ui.registerView(program.frm_print(), &printView);

        const char* rows[][12] = {
            {"1", "60", "Fischmehl LT 94", "Mehle", "Nordsee-Futter", "", "3,80", "70", "9", "0",
             "0,5", "10"},
            {"2", "40", "Hartweizengrieß", "Mehle", "Mühle Süd", "", "1,20", "12", "1", "70", "0,6",
             "40"},
        };
        // Each entry starts with the row number, which is skipped by starting at c = 1; r + 1
        // leaves row 0 to the header.
        for (int r = 0; r < 2; ++r)
            for (int c = 1; c < 12; ++c) main.mix.StringGrid1.setCell(c, r + 1, rows[r][c]);
        main.mix.StringGrid1.setRowCount(3);
        // The cells were written directly, not typed, so the cost of each row is asked for here:
        // 60 % of 3,80 is 2,28 and 40 % of 1,20 is 0,48.
        main.editing.recomputeRowCost(1);
        main.editing.recomputeRowCost(2);
        main.StringGrid1DrawCell();
        main.mix.edt_mixname.text = "Herbstmix";
        main.mix.edt_kilo.text = "2,5";
        main.mix.edt_eier.text = "4";
        main.mix.chk_roll.checked = true;
        // Drawn again because the roll service box was ticked directly and its price counts in the
        // totals.
        main.StringGrid1DrawCell();
        main.mix.Memo1.lines = {"Mit Honig abrunden."};
        mainView.sync();
        mainView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainView));

        bool seen = false;
        // Runs inside the modal loop that the click below enters; closing the window there lets
        // click() return.
        QTimer::singleShot(300, &calcView, [&] {
            seen = calcView.isVisible();
            const QString shots = qEnvironmentVariable("TZ_SHOT_DIR");
            if (!shots.isEmpty()) {
                calcView.grab().save(shots + "/calc_flow_details.png");
                printView.grab().save(shots + "/calc_flow_print_copy.png");
            }
            calcView.close();
        });
        mainView.findChild<QPushButton*>("btn_calc")->click();

        QVERIFY(seen);
        QVERIFY(!calcView.isVisible());
        // 2,28 + 0,48 + 2,90 for the roll service make 5,66 per kilo, and 2,5 kg of that cost
        // 14,15.
        const QString price =
            QString::fromUtf8("Mixpreis\t\t: 5,66- €  inkl. Rollservice => in Summe 14,15- €");
        QCOMPARE(calcView.findChild<QLabel*>("lbl_mixpreis")->text(), price);
        QCOMPARE(printView.findChild<QLabel*>("lbl_mixpreis")->text(), price);
        QCOMPARE(calcView.findChild<QLabel*>("Label1")->text(),
                 QString("Tandorix-Zorezorire v1.0"));
        QCOMPARE(calcView.findChild<QTableWidget*>("ListView1")->rowCount(), 2);
        QCOMPARE(printView.findChild<QLabel*>("Label4")->text(),
                 QString::fromUtf8("Nährwerte (inkl. Ei):"));
    }
};

QTEST_MAIN(MainCalcFlowTest)
#include "main_calc_qtest.moc"
