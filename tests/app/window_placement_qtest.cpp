// Where the windows open: the main window centred on the screen, every other
// window centred on the main window, also when no window is active (a menu
// click without a window manager leaves none).
#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/main_view.h"
#include "app/program.h"
#include "database/edit_view.h"
#include "formulation/optimize_view.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"
#include "windows/calc_view.h"
#include "windows/options_view.h"
#include "windows/over_view.h"
#include "windows/print_view.h"

using tz::test::FakeUi;
using tz::test::TempDir;

class WindowPlacementTest : public QObject {
    Q_OBJECT

private:
    // The order matters: the program refers to the UI, and the main view to both, so what is
    // declared later is built later and destroyed earlier.
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<FakeUi> ui_;
    std::unique_ptr<tz::Program> program_;
    std::unique_ptr<tz::MainView> main_;

private slots:
    // Qt Test calls this before each test function and again for each data row, so no case
    // inherits window positions from the one before.
    void init() {
        dir_ = std::make_unique<TempDir>();
        dir_->write("options.ini", "[options]\ntips=0\n");
        ui_ = std::make_unique<FakeUi>();
        program_ = std::make_unique<tz::Program>(*ui_, dir_->path(), tz::Locale::german(), [] {
            return tz::Date{2026, 12, 15};
        });
        main_ = std::make_unique<tz::MainView>(program_->frm_main(), *ui_);
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        // Takes the main window away from the screen centre where it opened. Without this, a
        // window centred on the screen could pass as centred on the main window.
        main_->move(310, 170);
    }
    void cleanup() {
        // Reverse order of init, so nothing outlives what it refers to.
        main_.reset();
        program_.reset();
        ui_.reset();
        dir_.reset();
    }

    void mainWindowOpensCentredOnTheScreen() {
        // A view of its own, since init has moved main_. It is never shown, so the position must
        // already be set when the constructor is done.
        const tz::MainView fresh(program_->frm_main(), *ui_);
        const QRect screen = fresh.screen()->availableGeometry();
        QCOMPARE(fresh.frameGeometry().center(), screen.center());
    }

    // Every window class the program shows besides the main window.
    void secondaryWindowsOpenCentredOnTheMainWindow_data() {
        // The number picks the branch in the test function below, so a new row needs a matching
        // branch there.
        QTest::addColumn<int>("window");
        QTest::newRow("database editor") << 0;
        QTest::newRow("options") << 1;
        QTest::newRow("about") << 2;
        QTest::newRow("optimiser") << 3;
        QTest::newRow("details") << 4;
        QTest::newRow("print copy") << 5;
    }
    void secondaryWindowsOpenCentredOnTheMainWindow() {
        QFETCH(int, window);
        // owned deletes the window at the end of the test; view is what the checks use, whoever
        // owns it.
        std::unique_ptr<QWidget> owned;
        QWidget* view = nullptr;
        if (window == 0) owned = std::make_unique<tz::EditView>(program_->frm_db(), *ui_);
        if (window == 1) owned = std::make_unique<tz::OptionsView>(program_->frm_options(), *ui_);
        if (window == 2) owned = std::make_unique<tz::OverView>(program_->frm_over(), *ui_);
        // The optimiser belongs to the main window, which deletes it.
        if (window == 3) view = new tz::OptimizeView(program_->frm_main(), *ui_, main_.get());
        if (window == 4) owned = std::make_unique<tz::CalcView>(program_->frm_calc(), *ui_);
        if (window == 5) owned = std::make_unique<tz::PrintView>(program_->frm_print(), *ui_);
        if (owned) view = owned.get();
        // Catches a data row whose number has no branch above.
        QVERIFY(view != nullptr);
        // Without an active window first, then with the main window active, using the same view
        // object, so the placement has to be worked out at every show and not just once.
        for (const bool mainActive : {false, true}) {
            if (mainActive) {
                main_->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(main_.get()));
            } else {
                QApplication::setActiveWindow(nullptr);
                QVERIFY(!QApplication::activeWindow());
            }
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            // Frame geometries include the title bar, and comparing centres works for windows of
            // any size.
            QCOMPARE(view->frameGeometry().center(), main_->frameGeometry().center());
            view->hide();
            // Puts the window in the corner, so the second round cannot pass on the position left
            // over from the first.
            view->move(0, 0);
        }
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_qtest.moc"
