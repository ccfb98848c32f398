#pragma once
// The program with its main window over a fresh program folder and a scripted
// desktop, on the view tests' fixed day. A test writes the folder's files (its
// options.ini, a database, a mix), then starts it.
#include <QTableView>
#include <QTest>

#include <memory>

#include "app/main_view.h"
#include "app/program.h"
#include "tests/support/fake_ui.h"
#include "tests/support/fixed_day.h"
#include "tests/support/qt_find.h"
#include "tests/support/temp_dir.h"

namespace tz::test {

class MainWindowUnderTest {
public:
    enum class Shown { No, Exposed, Active };

    TempDir dir;
    FakeUi ui;
    std::unique_ptr<Program> program;
    std::unique_ptr<MainView> view;

    ~MainWindowUnderTest() {
        view.reset();
        program.reset();
    }

    // Starts the program and builds the main window's view; false when the
    // window did not get as far as shown asks.
    [[nodiscard]] bool start(Shown shown = Shown::Exposed) {
        program = std::make_unique<Program>(ui, dir.path(), Locale::german(), fixedDay);
        view = std::make_unique<MainView>(frm(), ui);
        if (shown == Shown::No) return true;
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) return false;
        if (shown == Shown::Exposed) return true;
        view->activateWindow();
        return QTest::qWaitForWindowActive(view.get());
    }

    Tfrm_main& frm() { return program->frm_main(); }

    template <typename T>
    T* child(const char* name) {
        return test::child<T>(*view, name);
    }
    QTableView* grid() { return child<QTableView>("StringGrid1"); }
    // A cell counted as the recipe grid counts: row 1 is the first ingredient,
    // column 1 the first after the row number.
    QModelIndex cell(int gridRow, int gridCol) {
        return grid()->model()->index(gridRow - 1, gridCol - 1);
    }
    QPoint cellCenter(int gridRow, int gridCol) {
        return grid()->visualRect(cell(gridRow, gridCol)).center();
    }
    void clickCell(int gridRow, int gridCol) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCenter(gridRow, gridCol));
    }
};

}  // namespace tz::test
