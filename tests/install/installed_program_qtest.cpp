// The program as installed: its folder chosen from the installed tree, the
// per-user folder seeded, the bundled database on screen, settings written to
// the user's folder and never beside the installed files.
// With TZ_INSTALL_PREFIX set (tests/install/install_test.sh) it looks at a real
// installed tree as a user who cannot write it; without, at a tree laid out
// here from the sources that this user may write, as root may write /usr.
#include <QLabel>
#include <QtTest>

#include <filesystem>
#include <map>
#include <memory>

#include "app/main_view.h"
#include "app/program.h"
#include "platform/data_folder.h"
#include "tests/support/fake_ui.h"
#include "tests/support/fixed_day.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using tz::test::FakeUi;
using tz::test::TempDir;

namespace {

using tz::test::fixedDay;

// Every file below folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().string()] = TempDir::read(entry.path().string());
    }
    return files;
}

}  // namespace

class InstalledProgramTest : public QObject {
    Q_OBJECT

private:
    TempDir home_;
    std::unique_ptr<TempDir> layout_;
    std::string prefix_;

    std::string dataFolder() const { return prefix_ + "share/tandorix-zorezorire/"; }

private slots:
    void initTestCase() {
        if (const QByteArray installed = qgetenv("TZ_INSTALL_PREFIX"); !installed.isEmpty()) {
            prefix_ = installed.toStdString() + "/";
            return;
        }
        layout_ = std::make_unique<TempDir>();
        prefix_ = layout_->path();
        const std::string resources = std::string(TZ_SOURCE_DIR) + "/resources/";
        fs::create_directories(prefix_ + "bin");
        fs::create_directories(dataFolder() + "Datenbank");
        fs::copy_file(resources + "options.ini", dataFolder() + "options.ini");
        fs::copy_file(resources + "Datenbank/default.tdd", dataFolder() + "Datenbank/default.tdd");
    }

    void startsInTheSeededUserFolderAndWritesOnlyThere() {
        const auto installedBefore = snapshot(dataFolder());
        const tz::UserFolders env{home_.path() + "data", home_.path()};
        const std::string folder = tz::chooseProgramFolder(prefix_ + "bin/", env);
        QCOMPARE(QString::fromStdString(folder),
                 QString::fromStdString(home_.path() + "data/tandorix-zorezorire/"));
        QCOMPARE(TempDir::read(folder + "options.ini"),
                 TempDir::read(dataFolder() + "options.ini"));
        QCOMPARE(TempDir::read(folder + "Datenbank/default.tdd"),
                 TempDir::read(dataFolder() + "Datenbank/default.tdd"));

        FakeUi ui;
        tz::Program program(ui, folder, tz::Locale::german(), fixedDay);
        tz::MainView view(program.frm_main(), ui);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(ui.messages.empty());
        QCOMPARE(view.windowTitle(), QString("Tandorix-Zorezorire v1.0.0"));
        QCOMPARE(view.findChild<QLabel*>("StatusBar1_panel0")->text(), QString("Datensätze: 78"));
        QCOMPARE(view.findChild<QLabel*>("StatusBar1_panel1")->text(),
                 QString("Datenbankdatei \"default.tdd\" erfolgreich geladen !"));

        // Every window reads and writes its settings through this one file.
        program.frm_main().settings().store(tz::SettingKey::BoilieFactor, "1,7");
        tz::Settings reread(folder);
        QCOMPARE(reread.stored(tz::SettingKey::BoilieFactor).value_or(""), std::string("1,7"));
        QVERIFY(snapshot(dataFolder()) == installedBefore);
        QVERIFY(!fs::exists(prefix_ + "bin/options.ini"));
    }

    void aLaterStartKeepsTheUsersSettings() {
        const tz::UserFolders env{home_.path() + "data", home_.path()};
        const std::string folder = tz::chooseProgramFolder(prefix_ + "bin/", env);
        FakeUi ui;
        tz::Program program(ui, folder, tz::Locale::german(), fixedDay);
        QCOMPARE(program.frm_main().settings().stored(tz::SettingKey::BoilieFactor).value_or(""),
                 std::string("1,7"));
        QCOMPARE(program.frm_main().StatusBar1[0], std::string("Datensätze: 78"));
    }
};

QTEST_MAIN(InstalledProgramTest)
#include "installed_program_qtest.moc"
