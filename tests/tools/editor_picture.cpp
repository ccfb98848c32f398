// Writes the database editor as a user sees it (the bundled database, its
// fourth row chosen) to <folder>/editor.png, for looking at the window after a
// change of its layout. A tool, not a test: it checks nothing and is no ctest.
//   cmake --build build --target editor_picture
//   QT_QPA_PLATFORM=offscreen build/editor_picture /tmp/bilder
#include <QApplication>
#include <QTableView>
#include <QtTest>

#include <cstdio>
#include <filesystem>

#include "app/program.h"
#include "database/edit_view.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_picture <folder>\n");
        return 2;
    }
    tz::test::TempDir dir;
    std::filesystem::create_directory(dir.path() + "Datenbank");
    std::filesystem::copy_file(TZ_SOURCE_DIR "/resources/Datenbank/default.tdd",
                               dir.path() + "Datenbank/default.tdd");
    dir.write("options.ini", "[datenbank]\ndatei=" + dir.path() + "Datenbank/default.tdd\n");
    tz::test::FakeUi ui;
    tz::Program program(ui, dir.path(), tz::Locale::german(), [] {
        return tz::Date{2026, 12, 15};
    });
    tz::EditView view(program.frm_db(), ui);
    program.frm_db().Caption = "Datenbank: default.tdd";
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return 1;
    auto* list = view.findChild<QTableView*>("ListView1");
    // Showing loads the file once the window is on screen.
    if (list == nullptr || !QTest::qWaitFor([&] { return list->model()->rowCount() > 3; }))
        return 1;
    const QRect row = list->visualRect(list->model()->index(3, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    const QString file = QString::fromLocal8Bit(argv[1]) + "/editor.png";
    if (!view.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
