// A program killed hard (SIGKILL) while its mix has unsaved changes: the next
// start offers the mix, and "Ja" shows it unsaved. The killed program is this
// test executable run again with TZ_RECOVERY_CHILD naming the program folder.
#include <QLineEdit>
#include <QProcess>
#include <QtTest>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "app/main_view.h"
#include "app/program.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The variable's value is the program folder. The parent puts it only into the environment of the
// process it starts, so finding it set turns that run of the slot into the program to be killed.
constexpr const char* kChildVariable = "TZ_RECOVERY_CHILD";

// Both the opening and the stepping report through ec instead of throwing, so a folder that does
// not exist yet reads as "no copy" and the caller can go on polling.
bool holdsACopy(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tdx") return true;
    return false;
}

// The program that gets killed: types a mix name, waits for its copy, says so, waits.
[[noreturn]] void runKilledProgram(const std::string& folder) {
    tz::test::FakeUi ui;
    tz::Program program(ui, folder, tz::Locale::german(), [] { return tz::Date{2026, 12, 16}; });
    tz::MainView view(program.frm_main(), ui);
    view.show();
    QTest::keyClicks(view.findChild<QLineEdit*>("edt_mixname"), "Winterkugeln");
    // At most 600 rounds of 50 ms, 30 s in all. qWait keeps the event loop running, so timers and
    // events are still served between two looks at the folder.
    for (int waited = 0; waited < 30'000 && !holdsACopy(folder + tz::kRecoveryFolder); waited += 50)
        QTest::qWait(50);
    // Written after the wait, so the parent sees it once the copy exists or the 30 s are over. The
    // temporary stream closes at the end of the statement, before the endless loop.
    std::ofstream(folder + "bereit") << "1";
    for (;;) QTest::qWait(1000);
}

}  // namespace

class RecoveryKillTest : public QObject {
    Q_OBJECT

private slots:
    void killedProgramsMixIsOfferedAtTheNextStart() {
        // In the started process this call does not return, so the steps below run in the parent
        // alone.
        if (const QByteArray child = qgetenv(kChildVariable); !child.isEmpty())
            runKilledProgram(child.toStdString());

        tz::test::TempDir dir;
        dir.write("options.ini", "[options]\ntips=0\n");
        QProcess killed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVariable, QString::fromStdString(dir.path()));
        killed.setProcessEnvironment(env);
        killed.start(QCoreApplication::applicationFilePath(),
                     {"recovery_kill_qtest", "killedProgramsMixIsOfferedAtTheNextStart"});
        QVERIFY(killed.waitForStarted());
        // 60 s outlasts the child's own 30 s: a child that never got its copy still reports, and
        // the next check then names the real failure.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(dir.file("bereit")), 60'000);
        QVERIFY(holdsACopy(dir.path() + tz::kRecoveryFolder));
        ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
        QVERIFY(killed.waitForFinished());
        // Qt reports an end by signal as CrashExit; a child that had left by itself would fail
        // here.
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);

        tz::test::FakeUi ui;
        // Queued beforehand, because the question is asked and answered inside
        // OfferRecoveryCopies.
        ui.answers.push_back(tz::MsgResult::Yes);
        tz::Program program(ui, dir.path(), tz::Locale::german(), [] {
            return tz::Date{2026, 12, 17};
        });
        tz::MainView view(program.frm_main(), ui);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        program.frm_main().OfferRecoveryCopies();
        view.sync();
        QCOMPARE(ui.messages.size(), std::size_t{1});
        const QString question = QString::fromStdString(ui.messages[0].text);
        // Only the start and the end are compared, as the time of the change between them differs
        // from run to run.
        QVERIFY2(question.startsWith("Ein nicht gespeicherter Mix wurde gefunden (zuletzt "
                                     "geändert am ") &&
                     question.endsWith("). Wiederherstellen?"),
                 qPrintable(question));
        QCOMPARE(view.findChild<QLineEdit*>("edt_mixname")->text(), QString("Winterkugeln"));
        QVERIFY(view.windowTitle().endsWith('*'));
    }
};

QTEST_MAIN(RecoveryKillTest)
#include "recovery_kill_qtest.moc"
