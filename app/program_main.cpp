// The program entry: the application object, the six windows in their order,
// their views, and the message loop until the main window closes.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <memory>
#include <vector>

#include "app/interface_language.h"
#include "app/main_view.h"
#include "app/program.h"
#include "database/edit_view.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/qt_ui.h"
#include "windows/calc_view.h"
#include "windows/options_view.h"
#include "windows/over_view.h"
#include "windows/print_view.h"

namespace {

// A mix file named on the command line, as a file manager's double click passes it:
// opened as "Öffnen" opens a chosen file, and remembered as the dialog's next file.
void openMixFileFromCommandLine(tz::Tfrm_main& frm, const std::string& path) {
    frm.mixFiles.OpenDialog1.fileName = path;
    frm.mixFiles.load(path);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tandorix-Zorezorire");
    tz::initResources();
    QApplication::setWindowIcon(QIcon(":/icon.svg"));
    QGuiApplication::setDesktopFileName("de.tandorix.Zorezorire");

    tz::QtUi ui;
    // An installed program cannot write its folder; then the user's own folder stands in.
    const std::string programFolder =
        tz::chooseProgramFolder(tz::executableFolder(), tz::UserFolders::fromEnvironment());
    // Before the first window: every text is taken in the language of this start.
    // Qt's own dialogs follow.
    tz::useQtTranslations(tz::useStartLanguage(programFolder, tz::executableFolder(),
                                               tz::LanguageEnvironment::fromEnvironment()));
    tz::Program program(ui, programFolder, tz::Locale::fromEnvironment(), tz::systemToday);

    // Views in the windows' order; each is registered so the logic can reach it.
    std::vector<std::unique_ptr<tz::ViewBase>> views;
    const auto add = [&](tz::Window& window, tz::ViewBase* view) {
        views.emplace_back(view);
        ui.registerView(window, view);
    };

    auto* mainView = new tz::MainView(program.frm_main(), ui, &ui);
    add(program.frm_main(), mainView);
    add(program.frm_db(), new tz::EditView(program.frm_db(), ui));
    add(program.frm_calc(), new tz::CalcView(program.frm_calc(), ui));
    add(program.frm_options(), new tz::OptionsView(program.frm_options(), ui));
    add(program.frm_print(), new tz::PrintView(program.frm_print(), ui));
    add(program.frm_over(), new tz::OverView(program.frm_over(), ui));

    // Nothing that goes wrong while starting ends the program: it is reported.
    tz::runReported(ui, [mainView] { mainView->sync(); });
    mainView->show();
    // A mix a program left unsaved when it did not end normally, before any file named here.
    QTimer::singleShot(0, mainView, [&program, &ui, mainView] {
        tz::runReported(ui, [&] { program.frm_main().OfferRecoveryCopies(); });
        mainView->sync();
    });
    if (const QStringList args = QApplication::arguments(); args.size() > 1) {
        const std::string mixFile =
            QFile::encodeName(QFileInfo(args.at(1)).absoluteFilePath()).toStdString();
        QTimer::singleShot(0, mainView, [&program, &ui, mainView, mixFile] {
            tz::runReported(ui, [&] { openMixFileFromCommandLine(program.frm_main(), mixFile); });
            mainView->sync();
        });
    }
    const int code = QApplication::exec();
    // Views go before the logic they show.
    views.clear();
    return code;
}
