// The program entry: the application object, the six windows in their order,
// their views, and the message loop until the main window closes.
#include <memory>
#include <vector>

#include <QApplication>
#include <QIcon>

#include "app/main_view.h"
#include "app/program.h"
#include "app/simple_window_view.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/qt_ui.h"

#if __has_include("windows/calc_view.h")
#include "windows/calc_view.h"
#define TZ_HAVE_CALC_VIEW 1
#endif
#if __has_include("windows/print_view.h")
#include "windows/print_view.h"
#define TZ_HAVE_PRINT_VIEW 1
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tandorix-Zorezorire");
    tz::installGermanTranslations(app);
    tz::initResources();
    QApplication::setWindowIcon(QIcon(":/icon.svg"));

    tz::QtUi ui;
    tz::Program program(ui, tz::executableFolder(), tz::Locale::fromEnvironment(), tz::systemToday);

    // Views in the windows' order; each is registered so the logic can reach it.
    std::vector<std::unique_ptr<tz::ViewBase>> views;
    auto* mainView = new tz::MainView(program.frm_main(), ui);
    views.emplace_back(mainView);
    ui.registerView(program.frm_main(), mainView);

    tz::Tfrm_db& db = program.frm_db();
    auto* dbView = new tz::SimpleWindowView("frm_db", [&db] { return db.Caption; }, QSize(800, 600));
    views.emplace_back(dbView);
    ui.registerView(db, dbView);

#ifdef TZ_HAVE_CALC_VIEW
    auto* calcView = new tz::CalcView(program.frm_calc(), ui);
    views.emplace_back(calcView);
    ui.registerView(program.frm_calc(), calcView);
#endif

    tz::Tfrm_options& options = program.frm_options();
    auto* optionsView =
        new tz::SimpleWindowView("frm_options", [&options] { return options.Caption; }, QSize(527, 383));
    views.emplace_back(optionsView);
    ui.registerView(options, optionsView);

#ifdef TZ_HAVE_PRINT_VIEW
    auto* printView = new tz::PrintView(program.frm_print(), ui);
    views.emplace_back(printView);
    ui.registerView(program.frm_print(), printView);
#endif

    tz::Tfrm_over& over = program.frm_over();
    auto* overView =
        new tz::SimpleWindowView("frm_over", [&over] { return over.Caption; }, QSize(400, 512));
    views.emplace_back(overView);
    ui.registerView(over, overView);

    mainView->sync();
    mainView->show();
    const int code = QApplication::exec();
    // Views go before the logic they show.
    views.clear();
    return code;
}
