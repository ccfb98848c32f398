// The picker panel on screen: its controls, the list model over the picker,
// banding, and that clicks, typing and double clicks reach the handlers.
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "app/main_view.h"
#include "app/program.h"
#include "mix/recipe_grid_view.h"
#include "platform/qt_ui.h"
#include "tests/support/db_builder.h"
#include "tests/support/fake_ui.h"
#include "tests/support/fixed_day.h"
#include "tests/support/qt_find.h"
#include "tests/support/qt_main_window.h"
#include "tests/support/temp_dir.h"

using tz::test::TempDir;

namespace {

// Fills the eleven columns by position, in the order the list shows them from ID to H2O. The four
// arguments are what the tests tell rows apart by; supplier and nutrient values are the same in
// each record. The price is text with a decimal comma and is compared as text later.
tz::test::Db::Record ingredient(const std::string& id, const std::string& group,
                                const std::string& name, const std::string& price) {
    return {id, group, name, "Hof", price, "30", "70", "9", "2", "1", "5"};
}

// Groups and ids alternate on purpose: file order, descending id order and either group's
// selection each give a different list, so a test can't pass with the wrong one. The file holds ß
// as the single byte DF, while the tests expect a proper "ß" on screen, so the conversion is
// covered too.
const std::string kDb =
    tz::test::Db{.groups = {"Binder", "Fischmehle"},
                 .records = {ingredient("1", "Fischmehle", "Heringsmehl", "2,50"),
                             ingredient("2", "Binder", "Weizengrie\xDF", "0,90"),
                             ingredient("3", "Fischmehle", "Lachsmehl", "3,10"),
                             ingredient("4", "Binder", "Eiklarpulver", "12,00")}};

using tz::test::fixedDay;

// The desktop, with a load whose steps take their time; it notes where the
// picker panel stands at each step.
class SlowLoadUi : public tz::QtUi {
public:
    // Null until a test sets it, so the load at startup is neither slowed nor recorded.
    QWidget* panel = nullptr;
    std::vector<int> panelTops;
    void progress(const std::string& text, int percent) override {
        // The top is noted after the pause and before the base class handles the step, so each
        // entry shows how far earlier steps let the panel move. The limit of ten entries keeps the
        // added delay at 250 ms, however many steps a load reports.
        if (panel && panelTops.size() < 10) {
            QThread::msleep(25);
            panelTops.push_back(panel->y());
        }
        tz::QtUi::progress(text, percent);
    }
};

}  // namespace

// Works on the real widgets, found by object name, with simulated mouse and key events. Qt Test
// finds the private slots through the meta-object, so a new test must stand in that section to
// run, while the helpers above it are not taken for tests.
class PickerViewTest : public QObject {
    Q_OBJECT

private:
    // Built anew by init() for each test and each data row, so no selection, filter or panel
    // position carries over.
    std::unique_ptr<tz::test::MainWindowUnderTest> w_;

    tz::Tfrm_main& frm() { return w_->frm(); }
    QTableView* list() { return w_->child<QTableView>("ListView1"); }
    QComboBox* combo() { return w_->child<QComboBox>("ComboBox1"); }
    // Asks the view's model for the display text, so row and column count as the list stands now,
    // after sorting and filtering.
    QString cellText(int row, int column) {
        return list()->model()->index(row, column).data().toString();
    }
    QStringList column(int c) {
        QStringList out;
        for (int r = 0; r < list()->model()->rowCount(); ++r) out << cellText(r, c);
        return out;
    }
    // The point is in viewport coordinates, so clicks that use it must go to list()->viewport(),
    // not to the list itself. It lies in column 2, the description.
    QPoint rowCenter(int row) {
        return list()->visualRect(list()->model()->index(row, 2)).center();
    }
    // Waits for the end of the slide, because the list can be clicked reliably only once the panel
    // stands still. 195 is the top of the open panel; at rest below it has 581.
    void openPicker() {
        QTest::mouseClick(w_->child<QPushButton>("Button2"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w_->child<QWidget>("pnl_scale")->y(), 195, 5000);
    }

private slots:
    // The settings and the database must be on disk before start(), which reads them. The window
    // has to be exposed before the mouse events of the tests are sent.
    void init() {
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        w_->dir.write("zutaten.tdd", kDb);
        w_->dir.write("options.ini", "[datenbank]\ndatei=" + w_->dir.file("zutaten.tdd") + "\n");
        QVERIFY(w_->start(tz::test::MainWindowUnderTest::Shown::Exposed));
    }
    // Also called by hand in the reload test; Qt Test then calls it a second time, and reset() on
    // an empty pointer does nothing.
    void cleanup() { w_.reset(); }

    // QWidget::geometry() counts from the parent's corner, so the controls keep these numbers
    // while the panel slides. The panel's own top, 581, is its closed position and holds only
    // because no row opens the picker.
    void panelControlsSitWhereThePanelPlacesThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("panel") << "pnl_scale" << QRect(0, 581, 794, 364);
        QTest::newRow("banner") << "Image2" << QRect(1, 1, 793, 39);
        QTest::newRow("plus") << "Button5" << QRect(636, 8, 30, 25);
        QTest::newRow("close") << "Button3" << QRect(665, 8, 115, 25);
        QTest::newRow("group box") << "GroupBox1" << QRect(2, 38, 789, 323);
        QTest::newRow("list") << "ListView1" << QRect(2, 16, 784, 304);
    }
    void panelControlsSitWhereThePanelPlacesThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* w = w_->view->findChild<QWidget*>(name);
        // Ends the test for a name that is not found, before the null pointer is used below.
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), geometry);
    }

    void labelsComboAndColumnsReadAsDesigned() {
        QCOMPARE(combo()->pos(), QPoint(9, 10));
        QCOMPARE(combo()->width(), 145);
        QVERIFY(combo()->isEditable());
        auto* label = w_->child<QLabel>("Label1");
        QCOMPARE(label->pos(), QPoint(160, 13));
        QCOMPARE(label->text(), QString("<- Gruppen filtern"));
        QCOMPARE(w_->child<QGroupBox>("GroupBox1")->title(), QString(" Datenliste "));
        QCOMPARE(w_->child<QPushButton>("Button3")->text(), QString("Schließen"));
        const QStringList titles{"ID",     "Gruppe",   "Beschreibung", "Lieferant",
                                 "€ / kg", "Einsatz%", "Prot%",        "Fett%",
                                 "Khd%",   "Schüttgw", "H2O"};
        // Paired with the titles by index. The widths add up to 763 of the list's 784 pixels, so
        // the columns fit without a horizontal scroll bar as long as the sum stays below the inner
        // width.
        const QList<int> widths{30, 108, 193, 100, 47, 57, 43, 43, 43, 57, 42};
        // Checked before the loop, so that the eleven titles and widths cover the whole model and
        // no extra column goes unnoticed.
        QCOMPARE(list()->model()->columnCount(), 11);
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(list()->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            QCOMPARE(list()->columnWidth(c), widths[c]);
        }
    }

    void startupShowsTheDatabaseInFileOrderWithBanding() {
        QCOMPARE(combo()->currentText(), QString("Alle"));
        // "Alle" comes first and then the two groups of the file, which puts Binder at index 1 and
        // Fischmehle at index 2.
        QCOMPARE(combo()->count(), 3);
        QCOMPARE(combo()->itemText(2), QString("Fischmehle"));
        QCOMPARE(column(2),
                 (QStringList{"Heringsmehl", "Weizengrieß", "Lachsmehl", "Eiklarpulver"}));
        QCOMPARE(cellText(3, 4), QString("12,00"));
        QCOMPARE(w_->child<QLabel>("StatusBar1_panel0")->text(), QString("Datensätze: 4"));
        QCOMPARE(w_->child<QLabel>("StatusBar1_panel1")->text(),
                 QString("Datenbankdatei \"zutaten.tdd\" erfolgreich geladen !"));
        // The colour is taken from the model's background role rather than from painted pixels.
        // Rows with an even index are white, those with an odd one grey.
        const auto background = [this](int row) {
            return list()->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(background(0), QColor(Qt::white));
        QCOMPARE(background(1), QColor(203, 203, 203));
        QCOMPARE(background(2), QColor(Qt::white));
    }

    void columnClickSortsAndTheChosenRowStaysChosen() {
        openPicker();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(1));  // Weizengrieß
        QCOMPARE(list()->selectionModel()->selectedRows().size(), 1);
        const QHeaderView* header = list()->horizontalHeader();
        // Five pixels into the 30 pixel wide section: close to its right edge a press would grab
        // the resize handle instead of sorting.
        const QPoint idTitle(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(list()->horizontalHeader()->viewport(), Qt::LeftButton, {}, idTitle);
        QCOMPARE(column(0), (QStringList{"4", "3", "2", "1"}));  // first click on "ID": descending
        // Read afresh after the sort. The ingredient with id 2 was clicked in row 1; in the order
        // 4, 3, 2, 1 it stands in row 2, and the selection must have moved along with it.
        const QModelIndexList chosen = list()->selectionModel()->selectedRows();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.front().row(), 2);
        QCOMPARE(cellText(2, 2), QString("Weizengrieß"));
        // Banding follows the positions, not the ingredients.
        QCOMPARE(list()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(203, 203, 203));
    }

    void pickingAndTypingAGroupFilterTheList() {
        openPicker();
        combo()->setCurrentIndex(1);
        QCOMPARE(column(2), (QStringList{"Weizengrieß", "Eiklarpulver"}));
        QCOMPARE(frm().picker.ComboBox1Text, std::string("Binder"));
        // With the old text selected, the first key replaces "Binder" instead of adding to it.
        combo()->lineEdit()->selectAll();
        QTest::keyClicks(combo()->lineEdit(), "Fisch");
        QCOMPARE(combo()->currentText(), QString("Fisch"));  // no completion
        // The filter wants the whole group name: the beginning "Fisch" matches no record, and the
        // list goes empty rather than back to showing everything. Five more keys complete the name
        // and bring two rows back.
        QCOMPARE(list()->model()->rowCount(), 0);
        QTest::keyClicks(combo()->lineEdit(), "mehle");
        QCOMPARE(column(2), (QStringList{"Heringsmehl", "Lachsmehl"}));
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo()->count(), 3);  // Enter adds no entry
        // The status bar counts the database, not the two rows the filter leaves.
        QCOMPARE(w_->child<QLabel>("StatusBar1_panel0")->text(), QString("Datensätze: 4"));
    }

    void doubleClickPlusAndEnterTakeTheChosenIngredient() {
        openPicker();
        auto* grid = w_->child<QTableView>("StringGrid1");
        // The one row is the blank line at the end of the mix. Each ingredient taken fills it and
        // adds a new blank one, so the count goes 1, 2, 3, 4 over the three ways of taking.
        QCOMPARE(grid->model()->rowCount(), 1);
        // This click makes the choice that the double click, Button5 and the Return key then
        // share; no other row is chosen in between, so each of them takes Lachsmehl.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(2));
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(2));
        QCOMPARE(grid->model()->rowCount(), 2);
        // The Col constants count the grid's column 0, the row number. Here that number is the
        // vertical header, so each model column lies one further left.
        QCOMPARE(grid->model()->index(0, tz::ColDescription - 1).data().toString(),
                 QString("Lachsmehl"));
        QCOMPARE(grid->model()->index(0, tz::ColPrice - 1).data().toString(), QString("3,10"));
        QCOMPARE(grid->model()->headerData(1, Qt::Vertical).toString(), QString("2"));

        QTest::mouseClick(w_->child<QPushButton>("Button5"), Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 3);
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(grid->model()->index(2, tz::ColDescription - 1).data().toString(),
                 QString("Lachsmehl"));
    }

    // The panel slides on while a reload reads the file, not only after it.
    void thePanelMovesWhileTheDatabaseIsReadAgain() {
        // Gives up the window init() made, because this test needs its own program with a
        // SlowLoadUi.
        cleanup();
        TempDir dir;
        tz::test::Db db{.groups = {"Binder"}};
        // Enough records for the read to report at least the five steps demanded below.
        for (int i = 1; i <= 3000; ++i)
            db.records.push_back(ingredient(std::to_string(i), "Binder", "Mehl", "1,00"));
        db.writeTo(dir, "zutaten.tdd");
        // reload=1 asks for the file to be read again when the picker opens, so the click on
        // Button2 both starts the slide and does a full read.
        dir.write("options.ini", "[datenbank]\nreload=1\ndatei=" + dir.file("zutaten.tdd") + "\n");
        // Declared before the program and the view that use it, so it is destroyed after them.
        SlowLoadUi ui;
        tz::Program program(ui, dir.path(), tz::Locale::german(), fixedDay);
        tz::MainView view(program.frm_main(), ui, &ui);
        ui.registerView(program.frm_main(), &view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Everything at rest first: no timer runs that the click did not start.
        QTRY_VERIFY_WITH_TIMEOUT(!tz::test::child<QTimer>(view, "Timer1")->isActive(), 5000);
        auto* panel = tz::test::child<QWidget>(view, "pnl_scale");
        const int restingTop = panel->y();
        // Set only now, so that panelTops holds steps of the reload alone.
        ui.panel = panel;
        QTest::mouseClick(tz::test::child<QPushButton>(view, "Button2"), Qt::LeftButton);
        // Nothing waits between the click and this check, so the steps noted so far happened
        // inside the click, during the read. Five steps of 25 ms give the slide at least 125 ms to
        // get going.
        QVERIFY(ui.panelTops.size() >= 5);
        // Tops get smaller on the way up. A panel held still by the read would be at its resting
        // top in the last entry too.
        QVERIFY2(ui.panelTops.back() < restingTop,
                 qPrintable(QString::number(ui.panelTops.back())));
        QCOMPARE(program.frm_main().picker.rowCount(), std::size_t(3000));
    }

    void schliessenSlidesDownAndBearbeitenOpensTheEditor() {
        openPicker();
        QTest::mouseClick(w_->child<QPushButton>("Button3"), Qt::LeftButton);
        // The way down ends at 578, not at the 581 of the start: the steps shrink with the
        // distance and come to a stop a little early.
        QTRY_COMPARE_WITH_TIMEOUT(w_->child<QWidget>("pnl_scale")->y(), 578, 5000);
        QTest::mouseClick(w_->child<QPushButton>("Button1"), Qt::LeftButton);
        // The fake desktop only records which form was asked for, so no modal loop blocks the
        // test.
        QCOMPARE(w_->ui.shownModal, std::vector<std::string>{"frm_db"});
        QCOMPARE(w_->program->frm_db().Caption, std::string("Datenbank: zutaten.tdd"));
    }
};

// Supplies main() with a QApplication. The moc file is included here because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(PickerViewTest)
#include "main_picker_view_qtest.moc"
