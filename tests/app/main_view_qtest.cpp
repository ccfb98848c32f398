// The main window's view: its controls, and that events reach the logic and
// the logic's state comes back on screen.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

#include <memory>

#include "app/main_view.h"
#include "app/program.h"
#include "mix/recipe_grid_view.h"
#include "platform/qt_ui.h"
#include "tests/support/fake_ui.h"
#include "tests/support/fixed_day.h"
#include "tests/support/qt_find.h"
#include "tests/support/qt_main_window.h"
#include "tests/support/temp_dir.h"

using tz::test::TempDir;

namespace {

// Values the tests below rely on: ver=9.9 ends up in the window title, and the surcharge of 2,89
// turns a cost of 0,25 into 3,14. The history has a path with slashes and one with backslashes,
// and both must shrink to their file name. Its third entry is "leer", and the submenu is expected
// to stop before it, so y.tdx must not appear.
const char* const kViewSettings =
    "[version]\nver=9.9\n"
    "[options]\ntips=0\nrollservice=2,89\n"
    "[history]\ndatei1=/mixe/karpfen.tdx\ndatei2=C:\\Mixe\\winter.tdx\ndatei3=leer\ndatei4=/x/"
    "y.tdx\n";

using tz::test::fixedDay;

// Puts an ingredient into grid row r as the picker would.
void putIngredient(tz::Tfrm_main& frm, int r, const char* name, const char* price,
                   const char* protein) {
    // Column first, then row, as in all calls of setCell() here. The cells go straight into the
    // logic's grid, so the view knows nothing of them until a test calls sync().
    frm.mix.StringGrid1.setCell(tz::ColDescription, r, name);
    frm.mix.StringGrid1.setCell(tz::ColPrice, r, price);
    frm.mix.StringGrid1.setCell(tz::ColProtein, r, protein);
    // The other nutrients get a plain zero, so that the row has a number in each of these columns
    // and only price and protein matter to the figures.
    for (int c : {tz::ColFat, tz::ColCarbs, tz::ColBulk, tz::ColH2o})
        frm.mix.StringGrid1.setCell(c, r, "0");
    // Runs once the row is complete. Afterwards the grid has an empty row below the ingredient,
    // which is where the tests put the next one.
    frm.StringGrid1DrawCell();
}

}  // namespace

// Runs each test against a fresh window. Two ways of counting meet here: the logic's grid has its
// titles in row 0 and its row numbers in column 0, while the Qt model leaves both to its headers.
// Logic column c in row r is therefore model index(r - 1, c - 1), with the row named first.
// clickCell() and cellCenter() take the logic's numbers, also row first.
class MainViewTest : public QObject {
    Q_OBJECT

private:
    // Owns the window, its logic and its settings directory. It is null after cleanup(), and then
    // none of the helpers below may be called, since they all go through it.
    std::unique_ptr<tz::test::MainWindowUnderTest> w_;

    tz::Tfrm_main& frm() { return w_->frm(); }
    QString label(const char* name) { return w_->child<QLabel>(name)->text(); }
    // The cell editor is a child of the table's viewport, so a null result means that no cell is
    // being edited. The tests use it both ways.
    QLineEdit* openEditor() { return w_->grid()->viewport()->findChild<QLineEdit*>(); }
    // Sends one raw mouse event, which lets a test stop in the middle of a drag. "button" is the
    // one that changed and "buttons" are those held afterwards: left and left for a press, none
    // and left for a move, left and none for a release.
    void sendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button,
                   Qt::MouseButtons buttons) {
        QWidget* vp = w_->grid()->viewport();
        QMouseEvent event(type, QPointF(pos), vp->mapToGlobal(QPointF(pos)), button, buttons, {});
        // sendEvent() delivers at once and returns after the handlers have run, so the event may
        // live on the stack and the caller can check the result on its next line.
        QApplication::sendEvent(vp, &event);
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so no test sees
    // what another one typed.
    void init() {
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        // The settings must be on disk before start(), because the checks of the title and of the
        // history expect them in the window as it first appears.
        w_->dir.write("options.ini", kViewSettings);
        // The window has to be active for key events and focus to behave as they do for a user. If
        // this fails, Qt Test skips the test function itself.
        QVERIFY(w_->start(tz::test::MainWindowUnderTest::Shown::Active));
    }
    // Two tests call this themselves to get rid of the window from init(). Qt Test then calls it a
    // second time, which is harmless because resetting an empty unique_ptr does nothing.
    void cleanup() { w_.reset(); }

    // The rectangles are those of QWidget::geometry(), which counts from the corner of the parent
    // widget and not from the window. Moving a control into another container therefore changes
    // its numbers even if it stays put on screen.
    void controlsSitWhereTheWindowPlacesThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("grid") << "StringGrid1" << QRect(164, 68, 494, 323);
        QTest::newRow("quantity") << "edt_kilo" << QRect(169, 512, 25, 21);
        QTest::newRow("eggs") << "edt_eier" << QRect(244, 470, 46, 21);
        QTest::newRow("remarks") << "Memo1" << QRect(311, 430, 346, 113);
        QTest::newRow("roll service") << "chk_roll" << QRect(224, 513, 70, 17);
        QTest::newRow("delete row") << "Button4" << QRect(663, 103, 116, 25);
        QTest::newRow("calculate") << "btn_calc" << QRect(663, 430, 115, 35);
        QTest::newRow("load") << "SpeedButton2" << QRect(663, 508, 115, 35);
        QTest::newRow("price bar") << "pb_preis" << QRect(663, 280, 115, 17);
        QTest::newRow("picker below the client area") << "pnl_scale" << QRect(0, 581, 794, 364);
        QTest::newRow("picker list") << "ListView1" << QRect(2, 16, 784, 304);
        QTest::newRow("status bar") << "StatusBar1" << QRect(0, 560, 794, 19);
    }
    void controlsSitWhereTheWindowPlacesThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* w = w_->view->findChild<QWidget*>(name);
        // Checked before the geometry is read, since findChild() returns null for an unknown name.
        // The message then tells which control is missing.
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), geometry);
    }

    // Side by side from the left edge, each with its width and the window's text.
    void statusPanelsShowTheWindowsStatus_data() {
        // Each panel starts where the one before it ends: 0 + 150 = 150, then 150 + 550 = 700. The
        // last one ends at 750, which leaves 44 of the bar's 794 pixels empty.
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("records") << 0 << QRect(0, 0, 150, 19);
        QTest::newRow("file") << 1 << QRect(150, 0, 550, 19);
        QTest::newRow("last") << 2 << QRect(700, 0, 50, 19);
    }
    void statusPanelsShowTheWindowsStatus() {
        QFETCH(int, index);
        QFETCH(QRect, geometry);
        auto* panel = w_->child<QLabel>(qPrintable(QString("StatusBar1_panel%1").arg(index)));
        // The rectangle below is relative to the parent, so it says something only if the panel
        // really sits in the status bar.
        QCOMPARE(panel->parentWidget(), w_->child<QStatusBar>("StatusBar1"));
        QCOMPARE(panel->geometry(), geometry);
        QVERIFY(panel->isVisible());
        // Compared with the logic's own text and not with a literal, so the test keeps holding
        // when the wording changes and fails only when the view shows something else.
        QCOMPARE(panel->text(),
                 QString::fromStdString(frm().StatusBar1[static_cast<std::size_t>(index)]));
    }

    void windowShowsCaptionClientAreaAndStatus() {
        QCOMPARE(w_->view->windowTitle(), QString("Tandorix-Zorezorire v9.9"));
        // The height is the top of the status bar plus its own height, 560 + 19 = 579. The picker
        // waits at y = 581, just beneath this area.
        QCOMPARE(w_->view->centralWidget()->size(), QSize(794, 579));
        QCOMPARE(w_->child<QPushButton>("btn_calc")->text(), QString("Berechnen "));
        QCOMPARE(w_->child<QCheckBox>("chk_roll")->text(), QString("Ja / Nein"));
        QCOMPARE(label("lbl_h2o"), QString(" Löslichkeit"));
        QCOMPARE(w_->child<QWidget>("pnl_tips")->isVisible(), false);
        QCOMPARE(label("StatusBar1_panel1"), QString("Keine DB-Datei gefunden !"));
        // A constant day, not today's, so the result is the same on whatever date the tests run.
        QCOMPARE(w_->child<QLineEdit>("edt_datum")->text(), QString("07.03.2024"));
        // Header row and number column come from the grid's own cells.
        QCOMPARE(w_->grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("Anteil%"));
        // Section 10 is column 11 of the logic's grid, because the header sections start after the
        // number column.
        QCOMPARE(w_->grid()->model()->headerData(10, Qt::Horizontal).toString(), QString("h20"));
        QCOMPARE(w_->grid()->model()->headerData(0, Qt::Vertical).toString(), QString("1"));
        // Sizes of the cells, each with its one-pixel grid line.
        QCOMPARE(w_->grid()->columnWidth(0), 43 + 1);
        QCOMPARE(w_->grid()->columnWidth(1), 171 + 1);
        QCOMPARE(w_->grid()->rowHeight(0), 15 + 1);
    }

    void typingAShareReachesTheLogicKeystrokeByKeystroke() {
        putIngredient(frm(), 1, "Fischmehl", "2,50", "70");
        // The ingredient was written behind the view's back. Without this call the table would
        // still have its old rows and the click below would miss.
        w_->view->sync();
        QCOMPARE(w_->grid()->model()->rowCount(), 2);  // the trailing row came with the ingredient
        w_->clickCell(1, tz::ColShare);
        QCOMPARE(frm().mix.cursor.gridCol, tz::ColShare);
        // The key goes to the table and not to an editor, because none is open yet. The table
        // opens one and the digit becomes its first character.
        QTest::keyClick(w_->grid(), Qt::Key_1);
        QLineEdit* editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(frm().mix.StringGrid1.cell(tz::ColShare, 1), std::string("1"));
        // Cost is the share of the price: 1 % of 2,50 is 0,025, shown as 0,03. After the second
        // digit it is 10 % of 2,50, which is 0,25. Checking after each key proves that the logic
        // does not wait for the editor to close.
        QCOMPARE(frm().mix.StringGrid1.cell(tz::ColCost, 1), std::string("0,03"));
        QTest::keyClick(editor, Qt::Key_0);
        // The editor stays open across the keystrokes and keeps what was typed.
        QCOMPARE(openEditor(), editor);
        QCOMPARE(editor->text(), QString("10"));
        QCOMPARE(frm().mix.StringGrid1.cell(tz::ColShare, 1), std::string("10"));
        const QModelIndex cost = w_->grid()->model()->index(0, tz::ColCost - 1);
        QCOMPARE(cost.data().toString(), QString("0,25"));
        QCOMPARE(label("lbl_prozent_prozent"), QString("10% "));
        QCOMPARE(label("lbl_preis_preis"), QString("0,25 € "));
        QCOMPARE(w_->child<QProgressBar>("pb_prozent")->value(), 10);
        QVERIFY(w_->ui.messages.empty());
    }

    void aShareThatIsNoNumberIsReportedOnceAndStaysTyped() {
        putIngredient(frm(), 1, "Fischmehl", "2,50", "70");
        w_->view->sync();
        w_->clickCell(1, tz::ColShare);
        QTest::keyClick(w_->grid(), Qt::Key_X);
        // The fake Ui only records messages, so no dialog takes the focus here. Exactly one entry
        // shows that a single bad keystroke is not evaluated twice.
        QCOMPARE(w_->ui.messages.size(), std::size_t(1));
        QCOMPARE(w_->ui.messages[0].text, std::string("'x' ist kein gültiger Gleitkommawert"));
        QCOMPARE(w_->ui.messages[0].type, tz::MsgType::Error);
        QVERIFY(openEditor());
        // The rejected text stays in the cell, so the user can correct it instead of typing it
        // anew.
        QCOMPARE(w_->grid()->model()->index(0, 0).data().toString(), QString("x"));
    }

    void aRealMessageBoxLeavesTheCellEditorOpen() {
        // Drops the window from init(), so that the one built here has the activation to itself.
        // From here on w_ is null and only the local objects may be used.
        cleanup();
        TempDir dir;
        dir.write("options.ini", kViewSettings);
        tz::QtUi qtUi;
        tz::Program program(qtUi, dir.path(), tz::Locale::german(), fixedDay);
        // Declared last and so destroyed first, before the program and the Ui it was given. Keep
        // this order when adding locals.
        tz::MainView view(program.frm_main(), qtUi, &qtUi);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        putIngredient(program.frm_main(), 1, "Fischmehl", "2,50", "70");
        view.sync();
        auto* table = view.findChild<QTableView*>("StringGrid1");
        const QModelIndex share = table->model()->index(0, tz::ColShare - 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(share).center());
        QString shown;
        // Must be queued before the key is sent. The message box runs its own event loop inside
        // keyClick(), and that loop is what fires this timer. Started afterwards, it would never
        // get its turn, since keyClick() returns only when the box is closed.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no box open, "shown" stays empty and the comparison after the keystroke fails,
            // instead of the test crashing on a null pointer.
            if (!box) return;
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::keyClick(table, Qt::Key_X);
        QCOMPARE(shown, QString("'x' ist kein gültiger Gleitkommawert"));
        // Looked up only after the box has closed, so it proves that the editor outlived the
        // change of focus.
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("x"));
        // The editor gets the keys again once the window is active.
        QCOMPARE(view.focusWidget(), static_cast<QWidget*>(editor));
    }

    // "200" on the way from "20" overflows the cost: while its message is open
    // the box already shows that it has no totals, not the figures of "20".
    void theBoxShowsTheInvalidStateWhileTheOverflowMessageIsOpen() {
        cleanup();
        TempDir dir;
        dir.write("options.ini", kViewSettings);
        tz::QtUi qtUi;
        tz::Program program(qtUi, dir.path(), tz::Locale::german(), fixedDay);
        tz::MainView view(program.frm_main(), qtUi, &qtUi);
        qtUi.registerView(program.frm_main(), &view);  // as the program does
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // The price is chosen so that the last digit tips it over: 20 % of 1e308 is 2e307 and
        // still fits a double, while 200 % would be 2e308, beyond the largest double of about
        // 1.8e308.
        putIngredient(program.frm_main(), 1, "Fischmehl", "1e308", "70");
        view.sync();
        auto* table = view.findChild<QTableView*>("StringGrid1");
        const QModelIndex share = table->model()->index(0, tz::ColShare - 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(share).center());
        QTest::keyClick(table, Qt::Key_2);
        QTest::keyClick(table->viewport()->findChild<QLineEdit*>(), Qt::Key_0);
        auto* price = view.findChild<QLabel*>("lbl_preis_preis");
        // The starting point: at "20" the label still has a figure, so the error text seen later
        // can come only from the third digit.
        QVERIFY(price->text() != QString("Fehler "));
        QString shown, priceWhileShown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->text();
            // Read while the box is still open. After keyClick() has returned, one could no longer
            // tell whether the label changed before the message or only behind it.
            priceWhileShown = price->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::keyClick(table->viewport()->findChild<QLineEdit*>(), Qt::Key_0);
        QCOMPARE(shown, QString("Gleitkommaüberlauf"));
        QCOMPARE(priceWhileShown, QString("Fehler "));
        QCOMPARE(price->text(), QString("Fehler "));
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("200"));
    }

    void cellsOfARowWithoutProteinCannotBeChosenBeforeColumnSix() {
        putIngredient(frm(), 1, "Fischmehl", "2,50", "70");
        // Row 2 gets a name and nothing else. putIngredient() would not do here, because it also
        // fills the protein cell, and the empty protein cell is what this test is about.
        frm().mix.StringGrid1.setCell(tz::ColDescription, 2, "ohne Daten");
        frm().StringGrid1DrawCell();
        w_->view->sync();
        w_->clickCell(1, tz::ColShare);
        const QModelIndex before = w_->grid()->currentIndex();
        w_->clickCell(2, tz::ColShare);
        // View and logic part ways here: the table keeps its current cell in row 1, while the
        // logic notes row 2.
        QCOMPARE(w_->grid()->currentIndex(), before);
        QCOMPARE(frm().mix.cursor.SelectedRowNumber, 2);  // still chosen for "Zeile löschen"
        // The cell refuses not only to become current but also to be edited, so a double click
        // must not open an editor either.
        QTest::mouseDClick(w_->grid()->viewport(), Qt::LeftButton, {},
                           w_->cellCenter(2, tz::ColShare));
        QVERIFY(!openEditor());
        // Same row, but a column that is allowed without protein, so the refusal depends on the
        // column and does not lock the whole row.
        w_->clickCell(2, tz::ColPrice);
        QCOMPARE(w_->grid()->currentIndex(), w_->grid()->model()->index(1, tz::ColPrice - 1));
    }

    void enterMovesDownAndFromTheLastRowToTheFirst() {
        putIngredient(frm(), 1, "A", "1", "1");
        putIngredient(frm(), 2, "B", "1", "1");
        w_->view->sync();
        // Two ingredients and the empty row below them make three rows. The price column is used
        // because the empty row has no protein and would refuse the share column.
        w_->clickCell(2, tz::ColPrice);
        QTest::keyClick(w_->grid(), Qt::Key_Return);
        QCOMPARE(w_->grid()->currentIndex(), w_->grid()->model()->index(2, tz::ColPrice - 1));
        QVERIFY(openEditor());  // Enter then opens the editor, as the grid does
        // This time the editor has the focus and gets the key. Enter must move on from there just
        // as it does from the table, here from the third row back to the first.
        QTest::keyClick(openEditor(), Qt::Key_Return);
        QCOMPARE(w_->grid()->currentIndex(), w_->grid()->model()->index(0, tz::ColPrice - 1));
        QCOMPARE(frm().mix.cursor.gridRow, 1);
    }

    void draggingARowMovesItOnlyAfterFourPixels() {
        putIngredient(frm(), 1, "A", "1", "1");
        putIngredient(frm(), 2, "B", "1", "1");
        putIngredient(frm(), 3, "C", "1", "1");
        w_->view->sync();
        // Both points are taken before the first event, while the rows are still in their original
        // order.
        const QPoint from = w_->cellCenter(3, tz::ColDescription);
        const QPoint to = w_->cellCenter(1, tz::ColDescription);
        // A click with a 3-pixel wobble only selects.
        sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Three pixels are one short of the distance that starts a drag, so the release that
        // follows counts as a plain click.
        sendMouse(QEvent::MouseMove, from + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, from + QPoint(3, 0), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(frm().mix.StringGrid1.cell(tz::ColDescription, 3), std::string("C"));
        sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Exactly four pixels, the smallest distance that counts. Only then does the pointer go on
        // to the first row.
        sendMouse(QEvent::MouseMove, from + QPoint(0, -4), Qt::NoButton, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        // The row is inserted and the others move down: A, B, C becomes C, A, B. An exchange of
        // the first and last row would give C, B, A.
        QCOMPARE(w_->grid()->model()->index(0, tz::ColDescription - 1).data().toString(),
                 QString("C"));
        QCOMPARE(w_->grid()->model()->index(1, tz::ColDescription - 1).data().toString(),
                 QString("A"));
        QCOMPARE(w_->grid()->model()->index(2, tz::ColDescription - 1).data().toString(),
                 QString("B"));
        // The numbers belong to the places and not to the ingredients, so the third row is still
        // called 3 although C has left it.
        QCOMPARE(w_->grid()->model()->headerData(2, Qt::Vertical).toString(), QString("3"));
    }

    void rollServiceBoxRaisesTheCostLabel() {
        putIngredient(frm(), 1, "Fischmehl", "2,50", "70");
        // Enters the share through the logic's own handler, so the cost is worked out without any
        // keystroke in the view.
        frm().StringGrid1SetEditText(tz::ColShare, 1, "10");
        w_->view->sync();
        QCOMPARE(label("lbl_preis_preis"), QString("0,25 € "));
        w_->child<QCheckBox>("chk_roll")->click();
        QVERIFY(frm().mix.chk_roll.checked);
        // 10 % of 2,50 is 0,25, and the roll service adds its 2,89, which makes 3,14. The second
        // click must take off exactly that amount again.
        QCOMPARE(label("lbl_preis_preis"), QString("3,14 € "));
        w_->child<QCheckBox>("chk_roll")->click();
        QCOMPARE(label("lbl_preis_preis"), QString("0,25 € "));
    }

    // No input cuts a text: each shows a long one whole and hands it on whole
    // after a keystroke at its end.
    void longTextsStayWholeInEveryInput() {
        // QLineEdit stops at 32767 characters unless told otherwise. With 40000, an input left at
        // that default shows up as a shortened text.
        const std::string longText(40000, '1');
        const auto typeAtEnd = [](QLineEdit* input) {
            input->setFocus();
            // Puts the cursor at the end without selecting anything. With the text selected, the
            // key would replace all of it.
            input->end(false);
            QTest::keyClick(input, Qt::Key_X);
        };
        // The texts start in the logic and reach the inputs through sync(), while the keystroke
        // takes them back. Each field is thus tested in both directions.
        frm().mix.edt_mixname.text = longText;
        frm().mix.edt_datum.text = longText;
        frm().mix.edt_kilo.text = longText;
        frm().mix.edt_eier.text = longText;
        w_->view->sync();
        const std::pair<const char*, tz::Edit*> fields[] = {{"edt_mixname", &frm().mix.edt_mixname},
                                                            {"edt_datum", &frm().mix.edt_datum},
                                                            {"edt_kilo", &frm().mix.edt_kilo},
                                                            {"edt_eier", &frm().mix.edt_eier}};
        for (const auto& [name, field] : fields) {
            QLineEdit* input = w_->child<QLineEdit>(name);
            // Checked before typing, so that a text cut on its way to the screen is told apart
            // from one cut on its way back.
            QCOMPARE(input->text().size(), 40000);
            typeAtEnd(input);
            QCOMPARE(field->text, longText + "x");
        }

        putIngredient(frm(), 1, "A", "1", "1");
        frm().mix.StringGrid1.setCell(tz::ColDescription, 1, longText);
        w_->view->sync();
        const QModelIndex description = w_->grid()->model()->index(0, tz::ColDescription - 1);
        w_->grid()->setCurrentIndex(description);
        // edit() opens the editor without a keystroke, so its length can be checked while the text
        // is still untouched.
        w_->grid()->edit(description);
        QLineEdit* editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->text().size(), 40000);
        typeAtEnd(editor);
        QCOMPARE(frm().mix.StringGrid1.cell(tz::ColDescription, 1), longText + "x");

        // An editable combo box has a line edit of its own, with its own length limit. Here the
        // text starts in the widget, and only the way into the logic is followed.
        QLineEdit* groups = w_->child<QComboBox>("ComboBox1")->lineEdit();
        groups->setText(QString::fromStdString(longText));
        QCOMPARE(groups->text().size(), 40000);
        typeAtEnd(groups);
        QCOMPARE(frm().picker.ComboBox1Text, longText + "x");
    }

    void deleteAllEmptiesGridAndFields() {
        putIngredient(frm(), 1, "A", "1", "1");
        putIngredient(frm(), 2, "B", "1", "1");
        w_->view->sync();
        QTest::keyClicks(w_->child<QLineEdit>("edt_mixname"), "Wintermix");
        QTest::keyClicks(w_->child<QPlainTextEdit>("Memo1"), "kalt");
        // setText() emits textChanged() but not textEdited(). The logic is expected to have the 5
        // below, so the view must also pass on changes that were not typed.
        w_->child<QLineEdit>("edt_kilo")->setText("5");
        w_->child<QLineEdit>("edt_datum")->setText("01.01.2000");
        w_->child<QCheckBox>("chk_roll")->setChecked(true);
        // Proves that the entries arrived in the logic, so that the button has something to clear.
        QCOMPARE(frm().mix.edt_mixname.text, std::string("Wintermix"));
        QCOMPARE(frm().mix.Memo1.lines, std::vector<std::string>{"kalt"});
        QCOMPARE(frm().mix.edt_kilo.text, std::string("5"));
        QTest::mouseClick(w_->child<QPushButton>("Button9"), Qt::LeftButton);
        // One empty row remains for the next ingredient, as the model does not count the title
        // row.
        QCOMPARE(w_->grid()->model()->rowCount(), 1);
        QCOMPARE(w_->child<QLineEdit>("edt_mixname")->text(), QString());
        QCOMPARE(w_->child<QPlainTextEdit>("Memo1")->toPlainText(), QString());
        // Not every field ends up blank: the quantity returns to 1, the eggs to 0 and the date to
        // the fixed day.
        QCOMPARE(w_->child<QLineEdit>("edt_kilo")->text(), QString("1"));
        QCOMPARE(w_->child<QLineEdit>("edt_eier")->text(), QString("0"));
        QCOMPARE(w_->child<QLineEdit>("edt_datum")->text(), QString("07.03.2024"));
        QVERIFY(!w_->child<QCheckBox>("chk_roll")->isChecked());
    }

    void emptiedEggsFieldShowsZero() {
        auto* eggs = w_->child<QLineEdit>("edt_eier");
        // With everything selected, one Backspace empties the field however long its text is.
        eggs->selectAll();
        QTest::keyClick(eggs, Qt::Key_Backspace);
        // The zero has to come back within the same keystroke, in the field as well as in the
        // logic.
        QCOMPARE(eggs->text(), QString("0"));
        QCOMPARE(frm().mix.edt_eier.text, std::string("0"));
    }

    void historySubmenuListsTheLogicsEntries() {
        auto* menu = w_->view->findChild<QMenu*>("Zuletztgeffnet1");
        QVERIFY(menu);
        QStringList captions;
        for (QAction* action : menu->actions()) captions << action->text();
        QCOMPARE(captions, (QStringList{"karpfen.tdx", "winter.tdx"}));
        // The action carries the number of its history entry, counted from 1, so the second action
        // holds 2.
        QCOMPARE(menu->actions().at(1)->data().toInt(), 2);
        // A list changed by the logic shows on the next sync.
        frm().mixFiles.historyItems.push_back(tz::MenuItem{"neu.tdx", 3});
        w_->view->sync();
        QCOMPARE(menu->actions().size(), 3);
        // These actions are found by object name. The name doubles as the failure message, because
        // the loop would otherwise not tell which one is missing.
        for (const char* name : {"Beenden1", "Optionen1", "Historylschen1", "ber1"})
            QVERIFY2(w_->view->findChild<QAction*>(name), name);
    }

    void hinzufuegenSlidesThePickerUpToItsRest() {
        QTest::mouseClick(w_->child<QPushButton>("Button2"), Qt::LeftButton);
        // The panel slides from 581 up to 195 over time, so the check keeps the event loop running
        // and tries again for up to five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(w_->child<QWidget>("pnl_scale")->y(), 195, 5000);
        QTest::mouseClick(w_->child<QPushButton>("Button3"), Qt::LeftButton);
        // Any position below the top of the status bar at 560 will do, so the test need not wait
        // for the exact resting place.
        QTRY_VERIFY_WITH_TIMEOUT(w_->child<QWidget>("pnl_scale")->y() > 560, 5000);
    }

    // The red hint bar lies over the top of "Bearbeiten": a click at the
    // button's centre must still reach the button, through the window as a
    // user's click does.
    void aClickReachesBearbeitenWhileTheHintBarShows() {
        // The bar is put in place through the logic's state, with no recipe that would trigger a
        // hint, so its position is known exactly.
        frm().panels.pnl_tipsVisible = true;
        frm().panels.setTipsSlide(5);
        frm().panels.pnl_tipsTop = 5;
        frm().panels.lbl_tips = "Proteingehalt zu hoch";
        w_->view->sync();
        auto* button = w_->child<QPushButton>("Button1");
        QWidget* bar = w_->child<QWidget>("pnl_tips");
        QVERIFY(bar->isVisible());
        const QPoint centre = button->rect().center();
        // Makes sure the bar really covers the button's centre, as the test would prove nothing
        // otherwise. geometry() is relative to the bar's parent, so the point is mapped there
        // first.
        QVERIFY(bar->geometry().contains(button->mapTo(bar->parentWidget(), centre)));
        QWidget* window = button->window();
        const QPoint inWindow = button->mapTo(window, centre);
        QCOMPARE(window->childAt(inWindow), button);
        // Sent to the native window, so that Qt itself decides which widget gets the click. A
        // click sent to the button directly would arrive even if something covered it.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
        QCOMPARE(w_->ui.shownModal, std::vector<std::string>{"frm_db"});
    }

    void beendenAndTheCloseBoxEndTheWindow() {
        w_->view->findChild<QAction*>("Beenden1")->trigger();
        QVERIFY(frm().closed);
        QCOMPARE(w_->ui.closedWindows, std::vector<std::string>{"frm_main"});
        // Cleared so that the second half proves on its own that closing the window sets the flag,
        // and not the menu action before it.
        frm().closed = false;
        w_->view->close();
        QVERIFY(frm().closed);
        QVERIFY(!w_->view->isVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include below
// is needed because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(MainViewTest)
#include "main_view_qtest.moc"
