// The database editor's view: its controls and their places, the list over
// the editor's records, and that events reach the logic and come back.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/program.h"
#include "database/database_file.h"
#include "database/edit_view.h"
#include "platform/qt_ui.h"
#include "tests/support/fake_ui.h"
#include "tests/support/language.h"
#include "tests/support/qt_find.h"
#include "tests/support/qt_text_fits.h"
#include "tests/support/temp_dir.h"

using tz::test::FakeUi;
using tz::test::TempDir;

// An editor window of its own on a copy of the default database, made in the
// language chosen when it is created.
struct EditorWindow {
    // Members are destroyed in reverse of this order: the view first, then the program whose form
    // it was built on, then the fake UI both were given, and the directory last. Moving a line
    // here changes what is still alive when the others are torn down.
    TempDir dir;
    FakeUi ui;
    std::unique_ptr<tz::Program> program;
    std::unique_ptr<tz::EditView> view;

    // Works on a copy, so nothing a test saves or deletes reaches the file in resources. The
    // window is only built here, not shown: a caller shows it and then waits for the rows to
    // arrive.
    EditorWindow() {
        std::filesystem::create_directory(dir.path() + "Datenbank");
        std::filesystem::copy_file(TZ_SOURCE_DIR "/resources/Datenbank/default.tdd",
                                   dir.path() + "Datenbank/default.tdd");
        // Written before the program is made, so the database path is in place whenever the
        // program reads its options.
        dir.write("options.ini", "[datenbank]\ndatei=" + dir.path() + "Datenbank/default.tdd\n");
        // A fixed day instead of today's, so the date label has a known text, 15.12.2026, on
        // whatever day the tests run.
        program = std::make_unique<tz::Program>(ui, dir.path(), tz::Locale::german(), [] {
            return tz::Date{2026, 12, 15};
        });
        view = std::make_unique<tz::EditView>(program->frm_db(), ui);
    }
};

// QtTest runs the private slots as tests, with init() before and cleanup() after each one and each
// data row. The helpers therefore sit in the plain private section, where they are not taken for
// tests.
class EditViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<FakeUi> ui_;
    std::unique_ptr<tz::Program> program_;
    std::unique_ptr<tz::EditView> view_;

    // Valid only between init() and cleanup(), since the form belongs to the program of the
    // running test.
    tz::Tfrm_db& frm() { return program_->frm_db(); }
    template <typename T>
    T* child(const char* name) {
        return tz::test::child<T>(*view_, name);
    }
    QTableView* list() { return child<QTableView>("ListView1"); }
    // Asks the model for its display text, so row and column count in the order the list shows at
    // that moment, also after a sort.
    QString cell(int row, int column) {
        return list()->model()->index(row, column).data().toString();
    }
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the table around it. Column 2, the description, is the widest one.
    void clickRow(int row) {
        const QRect r = list()->visualRect(list()->model()->index(row, 2));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Aims at the middle of the section, away from the edges where a press would start a resize.
    // With the header unscrolled, column 2 starts at 30 + 108 = 138 and is 193 wide, so x is 138 +
    // 96 = 234.
    void clickHeader(int column) {
        QHeaderView* header = list()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

private slots:
    // Gives every test a new directory, program and window, so records deleted or groups typed in
    // one test are not there in the next. It returns only once the window is active and the list
    // is full, which the tests take for granted.
    void init() {
        dir_ = std::make_unique<TempDir>();
        std::filesystem::create_directory(dir_->path() + "Datenbank");
        std::filesystem::copy_file(TZ_SOURCE_DIR "/resources/Datenbank/default.tdd",
                                   dir_->path() + "Datenbank/default.tdd");
        dir_->write("options.ini",
                    "[datenbank]\ndatei=" + dir_->path() + "Datenbank/default.tdd\n");
        ui_ = std::make_unique<FakeUi>();
        program_ = std::make_unique<tz::Program>(*ui_, dir_->path(), tz::Locale::german(), [] {
            return tz::Date{2026, 12, 15};
        });
        view_ = std::make_unique<tz::EditView>(frm(), *ui_);
        // Set before showing, as the title is taken from the form. EditorWindow leaves the caption
        // alone and so sees the plain "Datenbank" or "Database" instead.
        frm().Caption = "Datenbank: default.tdd";
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // tests on focus and tab order depend on this wait.
        view_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view_.get()));
        // Showing loads the file once the window is on screen.
        QTRY_COMPARE(list()->model()->rowCount(), 78);
    }
    // Takes things down in the reverse order of init(): the view refers to the form and the fake
    // UI, and the program refers to the UI.
    void cleanup() {
        view_.reset();
        program_.reset();
        ui_.reset();
        dir_.reset();
    }

    // geometry() is relative to the parent widget, so the small offsets of controls inside a box,
    // such as 8, 36 for edt_id, count from the box's corner and not from the window's.
    void controlsSitWhereTheWindowPlacesThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("header picture") << "Image1" << QRect(0, 0, 800, 133);
        QTest::newRow("list box") << "GroupBox1" << QRect(4, 137, 792, 303);
        QTest::newRow("list") << "ListView1" << QRect(6, 16, 780, 281);
        QTest::newRow("input box") << "GroupBox2" << QRect(4, 444, 524, 152);
        QTest::newRow("groups box") << "GroupBox3" << QRect(532, 444, 162, 152);
        QTest::newRow("id") << "edt_id" << QRect(8, 36, 36, 21);
        QTest::newRow("group") << "ComboBox1" << QRect(50, 36, 128, 21);
        QTest::newRow("price in the second row") << "edt_preis" << QRect(8, 78, 68, 21);
        QTest::newRow("water last") << "edt_h2o" << QRect(446, 78, 68, 21);
        QTest::newRow("Neu") << "btn_neu" << QRect(236, 117, 90, 25);
        QTest::newRow("Löschen") << "btn_del" << QRect(424, 117, 90, 25);
        QTest::newRow("Speichern") << "Button4" << QRect(702, 452, 94, 25);
        QTest::newRow("Import") << "Button6" << QRect(702, 510, 94, 25);
        QTest::newRow("Beenden apart") << "Button7" << QRect(702, 567, 94, 25);
    }
    void controlsSitWhereTheWindowPlacesThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // findChild() searches all levels below the view, so a control is found by its object name
        // whichever box holds it. A missing one fails with its name before the pointer is used.
        QWidget* w = view_->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), geometry);
    }

    void windowShowsTitleCountDateAndTexts() {
        QCOMPARE(view_->size(), QSize(800, 600));
        // Equal minimum and maximum sizes mean the user can't resize the window, which is what
        // lets the controls keep fixed places.
        QCOMPARE(view_->minimumSize(), view_->maximumSize());
        QCOMPARE(view_->windowTitle(), QString("Datenbank: default.tdd"));
        QCOMPARE(child<QLabel>("Label1")->text(),
                 QString("Tandorix - Datenbank v1.0 (xml - Dokument)"));
        QCOMPARE(child<QLabel>("lbl_anzahl")->text(), QString("Anzahl Datensätze: 78"));
        QCOMPARE(child<QLabel>("lbl_datum")->text(), QString("Datum: 15.12.2026"));
        QVERIFY(child<QLabel>("lbl_anzahl")->font().bold());
        QCOMPARE(child<QGroupBox>("GroupBox1")->title(), QString(" Datenliste "));
        QCOMPARE(child<QGroupBox>("GroupBox2")->title(), QString(" Dateneingabe "));
        QCOMPARE(child<QGroupBox>("GroupBox3")->title(), QString(" Gruppen "));
        QCOMPARE(child<QPushButton>("btn_uebernehmen")->text(), QString("Übernehmen"));
        // No row is selected after loading, so there is nothing to apply or delete yet.
        // clickingARowFillsTheInputsAndEnablesTheButtons covers the change.
        QVERIFY(!child<QPushButton>("btn_uebernehmen")->isEnabled());
        QVERIFY(!child<QPushButton>("btn_del")->isEnabled());
        QVERIFY(!child<QLineEdit>("edt_id")->isEnabled());
        QCOMPARE(child<QLineEdit>("edt_preis")->text(), QString("0"));
        // The memo holds one group per line, and the combo box offers those same groups as its
        // choices.
        QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText().split('\n').first(),
                 QString("Binder"));
        QCOMPARE(child<QComboBox>("ComboBox1")->count(), 14);
        // The widths add up to 763, which leaves 17 of the list's 780 pixels free. Widening a
        // column by more than that would push the last one out of view.
        const int widths[] = {30, 108, 193, 100, 47, 57, 43, 43, 43, 57, 42};
        const char* titles[] = {"ID",     "Gruppe",   "Beschreibung", "Lieferant",
                                "€ / kg", "Einsatz%", "Prot%",        "Fett%",
                                "Khd%",   "Schüttgw", "H2O"};
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(list()->columnWidth(c), widths[c]);
            QCOMPARE(list()->model()->headerData(c, Qt::Horizontal).toString(),
                     QString::fromUtf8(titles[c]));
        }
        QMenu* menu = child<QMenu>("PopupMenu1");
        // The separator counts as an action, so four commands make five entries and the CSV
        // commands start at index 3.
        QCOMPARE(menu->actions().size(), 5);
        QCOMPARE(menu->actions()[0]->objectName(), QString("Lschen1"));
        QCOMPARE(menu->actions()[1]->text(), QString("Alles löschen"));
        QVERIFY(menu->actions()[2]->isSeparator());
        QCOMPARE(menu->actions()[3]->objectName(), QString("ExportCSV1"));
        QCOMPARE(menu->actions()[3]->text(), QString("Export CSV…"));
        QCOMPARE(menu->actions()[4]->objectName(), QString("ImportCSV1"));
        QCOMPARE(menu->actions()[4]->text(), QString("Import CSV…"));
    }

    void everyTextFitsItsRoom_data() { tz::test::addLanguageRows(); }
    void everyTextFitsItsRoom() {
        QFETCH(bool, english);
        // Declared before the window, so the language is already chosen when the window is built,
        // and the window is gone before this object is.
        const tz::test::TextsIn language(english);
        EditorWindow w;
        w.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        // Waits for the load, so that the texts are measured as the user sees them, with the
        // record count filled in.
        QTRY_COMPARE(w.view->findChild<QTableView*>("ListView1")->model()->rowCount(), 78);
        QCOMPARE(w.view->windowTitle(), QString(english ? "Database" : "Datenbank"));
        const QStringList misfits = tz::test::textMisfits(*w.view);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
    }

    // Uses an EditorWindow because the view from init() was already built before this test chose
    // its language.
    void speaksEnglishWhenEnglishIsChosen() {
        const tz::test::EnglishTexts english;
        EditorWindow w;
        w.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        auto* table = w.view->findChild<QTableView*>("ListView1");
        QTRY_COMPARE(table->model()->rowCount(), 78);
        QCOMPARE(w.view->windowTitle(), QString("Database"));
        // Only the words change with the language: the date keeps its 15.12.2026 form, as
        // EditorWindow still passes the German locale.
        const struct {
            const char* name;
            const char* text;
        } labels[] = {{"Label1", "Tandorix - Database v1.0 (XML document)"},
                      {"lbl_anzahl", "Ingredients: 78"},
                      {"lbl_datum", "Date: 15.12.2026"},
                      {"Label2", "ID"},
                      {"Label3", "Group"},
                      {"Label4", "Description"},
                      {"Label5", "Supplier"},
                      {"Label6", "Price/kg"},
                      {"Label7", "Usable%"},
                      {"Label8", "Protein%"},
                      {"Label9", "Fat%"},
                      {"Label10", "Carbs%"},
                      {"Label11", "Bulk dens."},
                      {"Label12", "H2O-soluble%"}};
        for (const auto& l : labels) {
            auto* label = w.view->findChild<QLabel*>(l.name);
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), QString::fromUtf8(l.text));
        }
        // An input has no text of its own to announce, so it carries its label's words as its
        // accessible name.
        QCOMPARE(w.view->findChild<QLineEdit*>("edt_h2o")->accessibleName(),
                 QString("H2O-soluble%"));
        const struct {
            const char* name;
            const char* text;
        } buttons[] = {{"btn_neu", "New"},  {"btn_uebernehmen", "Apply"}, {"btn_del", "Delete"},
                       {"Button4", "Save"}, {"Button5", "Load"},          {"Button6", "Import"},
                       {"Button7", "Close"}};
        for (const auto& b : buttons)
            QCOMPARE(w.view->findChild<QPushButton*>(b.name)->text(), QString(b.text));
        QCOMPARE(w.view->findChild<QGroupBox*>("GroupBox1")->title(), QString(" Ingredient list "));
        QCOMPARE(w.view->findChild<QGroupBox*>("GroupBox2")->title(),
                 QString(" Ingredient details "));
        QCOMPARE(w.view->findChild<QGroupBox*>("GroupBox3")->title(), QString(" Groups "));
        QCOMPARE(table->accessibleName(), QString("Ingredient list"));
        QCOMPARE(w.view->findChild<QPlainTextEdit*>("Memo1")->accessibleName(), QString("Groups"));
        // Column titles are separate, partly shorter texts than the input labels: "Density" stands
        // over the column where the label says "Bulk dens.", and "Carb%" where it says "Carbs%".
        // Changing one does not change the other.
        const char* titles[] = {"ID",    "Group", "Description", "Supplier", "€ / kg", "Usable%",
                                "Prot%", "Fat%",  "Carb%",       "Density",  "H2O"};
        for (int c = 0; c < 11; ++c)
            QCOMPARE(table->model()->headerData(c, Qt::Horizontal).toString(),
                     QString::fromUtf8(titles[c]));
        // Index 2 is the separator and has no text to compare.
        const QList<QAction*> actions = w.view->findChild<QMenu*>("PopupMenu1")->actions();
        QCOMPARE(actions[0]->text(), QString("Delete row"));
        QCOMPARE(actions[1]->text(), QString("Delete all"));
        QCOMPARE(actions[3]->text(), QString("Export CSV…"));
        QCOMPARE(actions[4]->text(), QString("Import CSV…"));
        // The group names are the database's own and stay as the file has them.
        QCOMPARE(w.view->findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n').first(),
                 QString("Binder"));
    }

    // The stripes come from the model's background role, white for row 0 and grey for row 1.
    // Column 3 stands in for the whole row.
    void rowsAreStripedAndFilled() {
        QCOMPARE(cell(0, 0), QString::fromStdString(frm().list().row(0)[0]));
        QCOMPARE(list()->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(Qt::white));
        QCOMPARE(list()->model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(203, 203, 203));
    }

    void clickingARowFillsTheInputsAndEnablesTheButtons() {
        clickRow(2);
        QCOMPARE(frm().selectedRow(), 2);
        QCOMPARE(child<QLineEdit>("edt_id")->text(), cell(2, 0));
        QCOMPARE(child<QLineEdit>("edt_beschreibung")->text(), cell(2, 2));
        QCOMPARE(child<QComboBox>("ComboBox1")->currentText(), cell(2, 1));
        QVERIFY(child<QPushButton>("btn_del")->isEnabled());
        QVERIFY(child<QPushButton>("btn_uebernehmen")->isEnabled());
        // Going from the list into an input turns deleting off again, although a row was clicked
        // just before.
        QTest::mouseClick(child<QLineEdit>("edt_lieferant"), Qt::LeftButton);
        QVERIFY(!child<QPushButton>("btn_del")->isEnabled());
    }

    // The first click sorts ascending and the second reverses it. Neighbours are compared with the
    // program's own compareText, and 0 is accepted because two records may have equal
    // descriptions.
    void headerClicksSortAndKeepTheNewOrder() {
        clickHeader(2);
        QStringList shown;
        for (int r = 0; r < 78; ++r) shown << cell(r, 2);
        for (int r = 1; r < 78; ++r)
            QVERIFY2(tz::compareText(shown[r - 1].toStdString(), shown[r].toStdString()) <= 0,
                     qPrintable(shown[r]));
        // Reads the form's own list, which shows that the records themselves were reordered and
        // not just their display.
        QCOMPARE(shown.first(), QString::fromStdString(frm().list().row(0)[2]));
        clickHeader(2);
        QCOMPARE(cell(0, 2), shown.last());
    }

    void enterMovesOnAndDeleteAsks() {
        QLineEdit* h2o = child<QLineEdit>("edt_h2o");
        h2o->setFocus();
        QTest::keyClick(h2o, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("btn_neu"));
        // The combo box is editable, so the key goes to the line edit inside it. keyClick()
        // delivers to the widget it is given, so no setFocus() is needed first.
        QTest::keyClick(child<QComboBox>("ComboBox1")->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("edt_beschreibung"));

        clickRow(0);
        // The answer has to be waiting before the key is pressed, because the question is asked
        // and answered while keyClick() is still running.
        ui_->answers = {tz::MsgResult::Yes};
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(list()->model()->rowCount(), 77);
        QCOMPARE(child<QLabel>("lbl_anzahl")->text(), QString("Anzahl Datensätze: 77"));
        // The record that was second has moved up to row 0 and is selected, so the user can go on
        // deleting from the same place.
        QCOMPARE(list()->selectionModel()->selectedRows().first().row(), 0);
    }

    void tabOrderRunsFromTheListThroughTheButtonsToTheInputs() {
        const char* order[] = {"Button4", "Button5",   "Button6",         "Button7",
                               "Memo1",   "ComboBox1", "edt_beschreibung"};
        // The list is the starting point, and each Tab is sent to whatever the previous one
        // focused, so the test stops at the first control out of order.
        list()->setFocus();
        for (const char* name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // Focus may be reported on the line edit inside an editable combo box. Stepping up to
            // the parent lets that count as ComboBox1, the name the order lists.
            if (focused && focused->parentWidget() &&
                qobject_cast<QComboBox*>(focused->parentWidget()))
                focused = focused->parentWidget();
            QVERIFY2(focused && focused->objectName() == name, name);
        }
    }

    void groupsTypedReachTheChoicesAndUebernehmenAppends() {
        QPlainTextEdit* memo = child<QPlainTextEdit>("Memo1");
        memo->moveCursor(QTextCursor::End);
        // The leading line break starts a new line and with it a new group. The file brings 14
        // groups, at indexes 0 to 13, so "Boilies" becomes item 14.
        memo->insertPlainText("\nBoilies");
        QCOMPARE(frm().database().groups.back(), std::string("Boilies"));
        QCOMPARE(child<QComboBox>("ComboBox1")->itemText(14), QString("Boilies"));
        // Neu comes first because Übernehmen is disabled while no row is selected. After it,
        // applying adds a record instead of changing one: 78 rows become 79, and the new one sits
        // at index 78 with ID 79.
        QTest::mouseClick(child<QPushButton>("btn_neu"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>("edt_beschreibung"), "Tigernuss");
        QTest::mouseClick(child<QPushButton>("btn_uebernehmen"), Qt::LeftButton);
        QCOMPARE(list()->model()->rowCount(), 79);
        QCOMPARE(cell(78, 2), QString("Tigernuss"));
        QCOMPARE(cell(78, 0), QString("79"));
        QCOMPARE(QApplication::focusWidget(), list());
        // This flag marks unsaved changes; closingAfterChangesAsks sets it by hand to get the
        // question on closing.
        QVERIFY(frm().link.lstchange);
    }

    // No input cuts a text: a long one is shown whole, takes typing at its end
    // and is written back whole.
    void longTextsAreLoadedEditedAndSavedWhole() {
        // Longer than the 32767 characters a QLineEdit accepts by default, so an input left at
        // that limit would cut the text and fail the size checks below.
        const std::string longText(40000, 'm');
        // A copy of its own: the long texts reach the editor only by way of the file saved and
        // loaded below.
        tz::IngredientDatabase db = frm().database();
        db.records[0][tz::IngredientRecord::Beschreibung] = longText;
        db.records[0][tz::IngredientRecord::Gruppe] = longText;
        tz::SaveDatabaseFile(db, dir_->path() + "long.tdd", "15.12.2026");
        ui_->openAnswers = {dir_->path() + "long.tdd"};
        QTest::mouseClick(child<QPushButton>("Button5"), Qt::LeftButton);
        // Looks the record up by its ID, as its row in the list need not be its place in the file.
        int row = 0;
        while (frm().list().row(row)[tz::IngredientRecord::Id] !=
               db.records[0][tz::IngredientRecord::Id])
            ++row;
        clickRow(row);

        QLineEdit* description = child<QLineEdit>("edt_beschreibung");
        QLineEdit* group = child<QComboBox>("ComboBox1")->lineEdit();
        QCOMPARE(description->text().size(), 40000);
        QCOMPARE(group->text().size(), 40000);
        for (QLineEdit* input : {description, group}) {
            input->setFocus();
            // Moves the cursor to the end without selecting; with the text selected, the typed x
            // would replace it. Each text then has 40001 characters, so an input limited to
            // exactly 40000 fails too.
            input->end(false);
            QTest::keyClick(input, Qt::Key_X);
        }
        QTest::mouseClick(child<QPushButton>("btn_uebernehmen"), Qt::LeftButton);
        // Both answers are set before the click, since the fake UI needs them while the click is
        // being handled.
        ui_->saveAnswers = {dir_->path() + "saved.tdd"};
        ui_->answers = {tz::MsgResult::No};
        QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);

        // Reads the file back instead of asking the editor, so the check covers the whole way from
        // the inputs to the disk.
        const tz::DatabaseContents saved = tz::LoadDatabaseFile(dir_->path() + "saved.tdd");
        const auto it =
            std::find_if(saved.records.begin(), saved.records.end(), [&](const auto& r) {
                return r[tz::IngredientRecord::Id] == db.records[0][tz::IngredientRecord::Id];
            });
        QVERIFY(it != saved.records.end());
        QCOMPARE((*it)[tz::IngredientRecord::Beschreibung], longText + "x");
        QCOMPARE((*it)[tz::IngredientRecord::Gruppe], longText + "x");
    }

    // Answering No still closes the window; the question is about the changes and does not hold
    // the window open.
    void closingAfterChangesAsks() {
        frm().link.lstchange = true;
        ui_->answers = {tz::MsgResult::No};
        view_->close();
        QVERIFY(!ui_->messages.empty());
        QCOMPARE(ui_->messages.back().buttons, tz::MsgButtons::YesNo);
        QVERIFY(!view_->isVisible());
    }

    void theDesktopShowsTheWindowModallyAndLoadsEachTime() {
        view_->hide();
        // init() has already filled the list. Emptying it means the 78 rows counted later can only
        // come from the load that showModal() sets off.
        frm().list().replaceRecords({});
        tz::QtUi desktop;
        desktop.registerView(frm(), view_.get());
        // Stays at -1 if the timers never run, which tells that case apart from a list that was
        // still empty.
        int shownRows = -1;
        // Scheduled beforehand because showModal() does not return until the window closes. The
        // timers fire inside its event loop: the first as soon as it runs, the second 50 ms later
        // to leave the load its time. Without the close() the test would hang.
        QTimer::singleShot(0, view_.get(), [&] {
            // The load runs once the window is up; then the user closes it.
            QTimer::singleShot(50, view_.get(), [&] {
                shownRows = list()->model()->rowCount();
                view_->close();
            });
        });
        desktop.showModal(frm());
        QCOMPARE(shownRows, 78);
        QVERIFY(!view_->isVisible());
        QCOMPARE(view_->windowModality(), Qt::ApplicationModal);
    }

    void aLongLoadShowsItsProgressOverTheWindow() {
        tz::QtUi desktop;
        desktop.progress("Datenbank big.tdd wird geladen ...", 10);
        // findChild() sees only descendants, so finding the dialog here proves that it belongs to
        // the editor's window, although no view was registered with this QtUi.
        auto* dialog = view_->findChild<QProgressDialog*>("progress");
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QString("Datenbank big.tdd wird geladen ..."));
        // A second call moves the bar of the dialog already open; the value is read through the
        // pointer found after the first call.
        desktop.progress("Datenbank big.tdd wird geladen ...", 60);
        QCOMPARE(dialog->value(), 60);
        desktop.progressDone();
        // No events run in between, so the dialog has to be gone from the view by the time
        // progressDone() returns. The pointer above must not be used after that.
        QVERIFY(!view_->findChild<QProgressDialog*>("progress"));
    }
};

// Creates the QApplication that widgets need and runs the slots. The .moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp file gets its generated code that way.
QTEST_MAIN(EditViewTest)
#include "edit_view_qtest.moc"
