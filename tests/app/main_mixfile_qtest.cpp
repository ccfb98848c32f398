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
#include "tests/support/temp_dir.h"

using tz::test::FakeUi;
using tz::test::TempDir;

class MainMixFileViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<FakeUi> ui_;
    std::unique_ptr<tz::Program> program_;
    std::unique_ptr<tz::MainView> view_;

    tz::Tfrm_main& frm() { return program_->frm_main(); }
    template <typename T>
    T* child(const char* name) {
        return tz::test::child<T>(*view_, name);
    }
    QMenu* history() { return child<QMenu>("Zuletztgeffnet1"); }

private slots:
    void init() {
        dir_ = std::make_unique<TempDir>();
        dir_->write("mix.tdx",
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tandorix><name>Gel\xE4"
                    "den</name>"
                    "<bemerkung><inhalt>eins</inhalt><inhalt>zwei</inhalt></bemerkung></tandorix>");
        ui_ = std::make_unique<FakeUi>();
        program_ = std::make_unique<tz::Program>(*ui_, dir_->path(), tz::Locale::german(), [] {
            return tz::Date{2024, 3, 7};
        });
        view_ = std::make_unique<tz::MainView>(frm(), *ui_);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    }
    void cleanup() {
        view_.reset();
        program_.reset();
        ui_.reset();
        dir_.reset();
    }

    void speichernWritesTheMixAndAddsTheRecentFile() {
        child<QLineEdit>("edt_mixname")->setText("Gespeichert");
        ui_->saveAnswers.push_back(dir_->file("neu.tdx"));
        QTest::mouseClick(child<QPushButton>("SpeedButton1"), Qt::LeftButton);
        QVERIFY(TempDir::read(dir_->file("neu.tdx")).find("<name>Gespeichert</name>") !=
                std::string::npos);
        QCOMPARE(ui_->messages.back().text,
                 std::string("Datei neu.tdx wurde erfolgreich gespeichert!"));
        QCOMPARE(history()->actions().size(), 1);
        QCOMPARE(history()->actions().at(0)->text(), QString("neu.tdx"));
    }

    void ladenAndOeffnenAskForAFileAndShowTheMix() {
        ui_->openAnswers.push_back(dir_->file("mix.tdx"));
        QTest::mouseClick(child<QPushButton>("SpeedButton2"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("edt_mixname")->text(), QString("Geläden"));
        QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText(), QString("eins\nzwei"));

        child<QLineEdit>("edt_mixname")->setText("anders");
        ui_->openAnswers.push_back(dir_->file("mix.tdx"));
        view_->findChild<QAction*>("ffnen1")->trigger();
        QCOMPARE(ui_->openRequests.size(), std::size_t{2});
        QCOMPARE(child<QLineEdit>("edt_mixname")->text(), QString("Geläden"));
    }

    // The clicked item is replaced while its own click runs.
    void historyItemLoadsItsFileAndTheMenuFollows() {
        dir_->write("zwei.tdx", "<tandorix><name>Zwei</name></tandorix>");
        frm().LoadMixFile(dir_->file("mix.tdx"));
        frm().LoadMixFile(dir_->file("zwei.tdx"));
        view_->sync();
        QCOMPARE(history()->actions().size(), 2);
        history()->actions().at(1)->trigger();
        QCOMPARE(child<QLineEdit>("edt_mixname")->text(), QString("Geläden"));
        QVERIFY(ui_->openRequests.empty());
        QCoreApplication::processEvents();
        QCOMPARE(history()->actions().size(), 2);
        QCOMPARE(history()->actions().at(0)->text(), QString("mix.tdx"));
    }
};

QTEST_MAIN(MainMixFileViewTest)
#include "main_mixfile_qtest.moc"
