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

#include "windows/calc_view.h"
#include "windows/print_view.h"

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
    const auto add = [&](tz::Window& window, tz::ViewBase* view) {
        views.emplace_back(view);
        ui.registerView(window, view);
    };
    // The caption is read live: the main window retitles the editor before showing it.
    const auto placeholder = [&](tz::Window& window, const std::string& caption, QSize size) {
        const std::string* text = &caption;
        add(window, new tz::SimpleWindowView(window.name().c_str(), [text] { return *text; }, size));
    };

    auto* mainView = new tz::MainView(program.frm_main(), ui);
    add(program.frm_main(), mainView);
    placeholder(program.frm_db(), program.frm_db().Caption, QSize(800, 600));
    add(program.frm_calc(), new tz::CalcView(program.frm_calc(), ui));
    placeholder(program.frm_options(), program.frm_options().Caption, QSize(527, 383));
    add(program.frm_print(), new tz::PrintView(program.frm_print(), ui));
    placeholder(program.frm_over(), program.frm_over().Caption, QSize(400, 512));

    // Nothing that goes wrong while starting ends the program: it is reported.
    tz::guarded(mainView, ui, [mainView] { mainView->sync(); });
    mainView->show();
    const int code = QApplication::exec();
    // Views go before the logic they show.
    views.clear();
    return code;
}
