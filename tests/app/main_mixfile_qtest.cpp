// The main window's mix file controls reach their handlers and the loaded mix
// comes back on screen.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "app/main.h"
#include "app/main_view.h"
#include "app/program.h"
#include "tests/support/fake_ui.h"
#include "tests/support/qt_find.h"
#include "tests/support/qt_main_window.h"
#include "tests/support/temp_dir.h"

using tz::test::TempDir;

// Clicks the real Qt widgets and menu actions for saving, opening and recent files, and compares
// what the widgets show afterwards. QtTest calls init before and cleanup after each test function,
// so each one gets its own window, folder and mix.tdx. File dialogs are answered from queues in
// w_->ui, which have to be filled before the click. Widgets are looked up by object name, so
// renaming one breaks its test.
class MainMixFileViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<tz::test::MainWindowUnderTest> w_;

    tz::Tfrm_main& frm() { return w_->frm(); }
    QMenu* history() { return w_->child<QMenu>("Zuletztgeffnet1"); }

private slots:
    void init() {
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        // The bytes are ISO-8859-1, where \xE4 is "ä". The literal is split after it because "d"
        // and "e" are hex digits and would be read as part of the escape.
        w_->dir.write(
            "mix.tdx",
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tandorix><name>Gel\xE4"
            "den</name>"
            "<bemerkung><inhalt>eins</inhalt><inhalt>zwei</inhalt></bemerkung></tandorix>");
        QVERIFY(w_->start(tz::test::MainWindowUnderTest::Shown::Exposed));
    }
    void cleanup() { w_.reset(); }

    void speichernWritesTheMixAndAddsTheRecentFile() {
        w_->child<QLineEdit>("edt_mixname")->setText("Gespeichert");
        w_->ui.saveAnswers.push_back(w_->dir.file("neu.tdx"));
        QTest::mouseClick(w_->child<QPushButton>("SpeedButton1"), Qt::LeftButton);
        // The file is searched as raw bytes, so this checks what was written without going through
        // the reader.
        QVERIFY(TempDir::read(w_->dir.file("neu.tdx")).find("<name>Gespeichert</name>") !=
                std::string::npos);
        QCOMPARE(w_->ui.messages.back().text,
                 std::string("Datei neu.tdx wurde erfolgreich gespeichert!"));
        QCOMPARE(history()->actions().size(), 1);
        QCOMPARE(history()->actions().at(0)->text(), QString("neu.tdx"));
    }

    void ladenAndOeffnenAskForAFileAndShowTheMix() {
        w_->ui.openAnswers.push_back(w_->dir.file("mix.tdx"));
        QTest::mouseClick(w_->child<QPushButton>("SpeedButton2"), Qt::LeftButton);
        QCOMPARE(w_->child<QLineEdit>("edt_mixname")->text(), QString("Geläden"));
        QCOMPARE(w_->child<QPlainTextEdit>("Memo1")->toPlainText(), QString("eins\nzwei"));

        // Another name has to stand in the field first, or the check after the second load would
        // pass without any loading.
        w_->child<QLineEdit>("edt_mixname")->setText("anders");
        w_->ui.openAnswers.push_back(w_->dir.file("mix.tdx"));
        w_->view->findChild<QAction*>("ffnen1")->trigger();
        // One request came from the button and one from the menu action.
        QCOMPARE(w_->ui.openRequests.size(), std::size_t{2});
        QCOMPARE(w_->child<QLineEdit>("edt_mixname")->text(), QString("Geläden"));
    }

    // The clicked item is replaced while its own click runs.
    void historyItemLoadsItsFileAndTheMenuFollows() {
        w_->dir.write("zwei.tdx", "<tandorix><name>Zwei</name></tandorix>");
        frm().mixFiles.load(w_->dir.file("mix.tdx"));
        frm().mixFiles.load(w_->dir.file("zwei.tdx"));
        // The two loads went to the form directly and not through a widget, so the view is brought
        // up to date by hand.
        w_->view->sync();
        QCOMPARE(history()->actions().size(), 2);
        // zwei.tdx was loaded last and heads the menu, which leaves mix.tdx at index 1.
        history()->actions().at(1)->trigger();
        QCOMPARE(w_->child<QLineEdit>("edt_mixname")->text(), QString("Geläden"));
        QVERIFY(w_->ui.openRequests.empty());
        // Gives work that was put off until after the click its turn before the menu is counted.
        QCoreApplication::processEvents();
        QCOMPARE(history()->actions().size(), 2);
        QCOMPARE(history()->actions().at(0)->text(), QString("mix.tdx"));
    }
};

QTEST_MAIN(MainMixFileViewTest)
#include "main_mixfile_qtest.moc"
