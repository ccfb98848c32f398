// Where the secondary windows open: centred on the main window, also when no
// window is active (a menu click without a window manager leaves none).
#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/main_view.h"
#include "app/program.h"
#include "database/edit_view.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"
#include "windows/options_view.h"
#include "windows/over_view.h"

using tz::test::FakeUi;
using tz::test::TempDir;

class WindowPlacementTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<FakeUi> ui_;
    std::unique_ptr<tz::Program> program_;
    std::unique_ptr<tz::MainView> main_;

private slots:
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
        main_->move(310, 170);
    }
    void cleanup() {
        main_.reset();
        program_.reset();
        ui_.reset();
        dir_.reset();
    }

    void secondaryWindowsOpenCentredOnTheMainWindow_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("database editor") << 0;
        QTest::newRow("options") << 1;
        QTest::newRow("about") << 2;
    }
    void secondaryWindowsOpenCentredOnTheMainWindow() {
        QFETCH(int, window);
        std::unique_ptr<QWidget> view;
        if (window == 0) view = std::make_unique<tz::EditView>(program_->frm_db(), *ui_);
        if (window == 1) view = std::make_unique<tz::OptionsView>(program_->frm_options(), *ui_);
        if (window == 2) view = std::make_unique<tz::OverView>(program_->frm_over(), *ui_);
        for (const bool mainActive : {false, true}) {
            if (mainActive) {
                main_->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(main_.get()));
            } else {
                QApplication::setActiveWindow(nullptr);
                QVERIFY(!QApplication::activeWindow());
            }
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view.get()));
            QCOMPARE(view->frameGeometry().center(), main_->frameGeometry().center());
            view->hide();
            view->move(0, 0);
        }
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_qtest.moc"
