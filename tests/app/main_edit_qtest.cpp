// The "Bearbeiten" menu, its keys, the warning marks, the close question and
// dropped files through the real main window.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "app/main_view.h"
#include "app/program.h"
#include "tests/support/fake_ui.h"
#include "tests/support/qt_find.h"
#include "tests/support/qt_main_window.h"
#include "tests/support/temp_dir.h"

namespace {

// Works the main window with simulated key presses, mouse clicks and drop events and reads back
// what the views show. A fresh window is built for each test and made active, because typing goes
// to whichever widget has the focus. Ingredients are placed in the last grid row and their shares
// typed through the cell editor, so undo, warnings and the close question are reached the way a
// user's typing reaches them. Messages go to a fake UI, which records them and hands out the
// answers set beforehand.
const char* const kSettings = "[version]\nver=9.9\n[options]\ntips=0\n";
const char* const kMix =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tandorix><name>Abgelegt</name><zutaten><index>"
    "<anteil>100</anteil><beschreibung>Kleber</beschreibung><euro>4,00</euro><euro-kg>4</euro-kg>"
    "<prot>80</prot><fett>5</fett><khd>10</khd><h2o>20</h2o></index></zutaten></tandorix>";

}  // namespace

// Rows are counted from 1 in the grid and in cell(), while the model's rowCount() leaves out the
// header: two ingredients and the input row make 3.
class MainEditViewTest : public QObject {
    Q_OBJECT

private:
    // Replaced in init() and reset in cleanup(), so no pointer into an earlier test's window may
    // be used later.
    std::unique_ptr<tz::test::MainWindowUnderTest> w_;

    tz::Tfrm_main& frm() { return w_->frm(); }
    // An ingredient in the input row as the picker puts it, then its share typed
    // into the grid, the cell editor still open; returns the row.
    int typeShareOfNew(const char* name, const QString& share) {
        // The last row is the empty input row; row 0 is the header, so a new grid gives 1 here.
        const int r = frm().mix.StringGrid1.rowCount() - 1;
        frm().mix.StringGrid1.setCell(tz::ColDescription, r, name);
        for (int c :
             {tz::ColPrice, tz::ColProtein, tz::ColFat, tz::ColCarbs, tz::ColBulk, tz::ColH2o})
            frm().mix.StringGrid1.setCell(c, r, "1");
        // The cells were written behind the view's back, so the drawing pass and sync() bring the
        // view up to date before it is clicked.
        frm().StringGrid1DrawCell();
        w_->view->sync();
        w_->clickCell(r, tz::ColShare);
        typeInCell(share);
        return r;
    }
    // The same, the share then entered.
    void addWithShare(const char* name, const QString& share) {
        typeShareOfNew(name, share);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The first key opens the cell editor, the others go into it.
    void typeInCell(const QString& text) {
        // The first character has to exist in Latin-1, and text must not be empty.
        QTest::keyClick(w_->grid(), text.at(0).toLatin1());
        // The editor just opened has the focus; one closed before may linger until deleted.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
    }
    // A file dragged onto the window and let go, as the desktop delivers it.
    bool dropFile(const std::string& path) {
        // Both events are handled within sendEvent(), so mime may live on the stack.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint at = w_->view->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(w_->view.get(), &enter);
        // The drop is sent whether or not the drag was accepted; the result tells about the drag
        // alone.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(w_->view.get(), &drop);
        return enter.isAccepted();
    }

private slots:
    void init() {
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        // Written before start(), so the window finds version 9.9 for its title.
        w_->dir.write("options.ini", kSettings);
        QVERIFY(w_->start(tz::test::MainWindowUnderTest::Shown::Active));
    }
    void cleanup() { w_.reset(); }

    void bearbeitenSitsBetweenDateiAndEinstellungen() {
        QStringList menus;
        for (QAction* action : w_->view->menuBar()->actions()) menus << action->text();
        QCOMPARE(menus,
                 (QStringList{"&Datei", "&Bearbeiten", "&Einstellungen", "E&xtras", "&Hilfe"}));
        QStringList items;
        for (QAction* action : w_->child<QMenu>("Bearbeiten1")->actions())
            if (!action->isSeparator()) items << action->text();
        QCOMPARE(items, (QStringList{"Rückgängig", "Wiederholen", "Auf 100 % auffüllen",
                                     "Anteile auf 100 % skalieren"}));
        // Compared as a list, so the order counts too: Ctrl+Y is the main key and Ctrl+Shift+Z the
        // second.
        QCOMPARE(w_->child<QAction>("Wiederholen1")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        QCOMPARE(w_->child<QAction>("ffnen1")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(w_->child<QAction>("ber1")->shortcut(), QKeySequence("F1"));
    }

    void ctrlZAfterAllesLoeschenBringsTheRowsBack() {
        QVERIFY(!w_->child<QAction>("Rckgngig1")->isEnabled());
        addWithShare("Fischmehl", "40");
        addWithShare("Maismehl", "60");
        QCOMPARE(w_->grid()->model()->rowCount(), 3);
        QCOMPARE(w_->view->windowTitle(), QString("Tandorix-Zorezorire v9.9*"));
        QTest::mouseClick(w_->child<QPushButton>("Button9"), Qt::LeftButton);
        // Just the empty input row is left.
        QCOMPARE(w_->grid()->model()->rowCount(), 1);
        QVERIFY(w_->child<QAction>("Rckgngig1")->isEnabled());
        QVERIFY(!w_->child<QAction>("Wiederholen1")->isEnabled());

        // The focus goes back to the grid, so the menu keys are tried from where a user edits.
        w_->grid()->setFocus();
        QTest::keyClick(w_->view.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w_->grid()->model()->rowCount(), 3);
        QCOMPARE(w_->cell(2, tz::ColDescription).data().toString(), QString("Maismehl"));
        QCOMPARE(w_->child<QLabel>("lbl_prozent_prozent")->text(), QString("100% "));
        QVERIFY(w_->child<QAction>("Wiederholen1")->isEnabled());
        QTest::keyClick(w_->view.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w_->grid()->model()->rowCount(), 1);
    }

    void aWarningMarkAppearsAndClearsAsTheShareIsTyped() {
        addWithShare("Fischmehl", "60");
        // 60 + 5 stays below 100, so there is no mark yet. The editor is left open, as the marks
        // must follow each key and not wait for Return.
        const int r = typeShareOfNew("Maismehl", "5");
        QVERIFY(!w_->cell(r, tz::ColShare).data(Qt::ToolTipRole).isValid());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, "0");  // 60 + 50
        QCOMPARE(w_->cell(r, tz::ColShare).data(Qt::ToolTipRole).toString(),
                 QString("Die Anteile ergeben zusammen 110 % und damit mehr als 100 %."));
        // The sum depends on all shares, so row 1 is marked as well.
        QVERIFY(w_->cell(1, tz::ColShare).data(Qt::ToolTipRole).isValid());
        QTest::keyClick(editor, Qt::Key_Backspace);
        QVERIFY(!w_->cell(r, tz::ColShare).data(Qt::ToolTipRole).isValid());
        QVERIFY(!w_->cell(1, tz::ColShare).data(Qt::ToolTipRole).isValid());
        QVERIFY(w_->ui.messages.empty());
    }

    void closingAChangedMixAsks() {
        w_->view->close();  // unchanged: closes without a word
        QVERIFY(frm().closed);
        QVERIFY(w_->ui.messages.empty());
        // The flag and the hidden window are set back by hand to go on with the same mix; the
        // window must be active again before keys are typed.
        frm().closed = false;
        w_->view->show();
        w_->view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->view.get()));

        addWithShare("Fischmehl", "40");
        w_->ui.answers = {tz::MsgResult::Cancel};
        w_->view->close();
        QCOMPARE(w_->ui.messages.size(), std::size_t(1));
        QCOMPARE(w_->ui.messages[0].text, std::string("Der Mix wurde geändert. Speichern?"));
        QCOMPARE(w_->ui.messages[0].buttons, tz::MsgButtons::YesNoCancel);
        QVERIFY(w_->view->isVisible());
        QVERIFY(!frm().closed);
        // Unlike Cancel, No gives up the changes and lets the window close.
        w_->ui.answers = {tz::MsgResult::No};
        w_->view->close();
        QVERIFY(!w_->view->isVisible());
        QVERIFY(frm().closed);
    }

    void aDroppedMixFileOpens() {
        w_->dir.write("abgelegt.tdx", kMix);
        // The mix is unchanged at this point, so the drop asks nothing; the single message counted
        // below belongs to the second file.
        QVERIFY(dropFile(w_->dir.file("abgelegt.tdx")));
        QCOMPARE(w_->child<QLineEdit>("edt_mixname")->text(), QString("Abgelegt"));
        QCOMPARE(w_->cell(1, tz::ColDescription).data().toString(), QString("Kleber"));

        // Another kind of file is refused with a message and changes nothing.
        dropFile(w_->dir.file("options.ini"));
        QCOMPARE(w_->ui.messages.size(), std::size_t(1));
        QCOMPARE(w_->ui.messages[0].type, tz::MsgType::Warning);
        QCOMPARE(w_->child<QLineEdit>("edt_mixname")->text(), QString("Abgelegt"));
    }
};

QTEST_MAIN(MainEditViewTest)
#include "main_edit_qtest.moc"
