// The fit check that every window's English is held to: each kind of text is
// found when it needs more room than its box, and named by its control.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "platform/text.h"
#include "tests/support/fake_ui.h"
#include "tests/support/mo_file.h"
#include "tests/support/qt_text_fits.h"
#include "windows/over.h"
#include "windows/over_view.h"

using namespace tz;

namespace {

// One of each kind of text, each with room to spare for its short caption.
struct Sample {
    // Declared first because the members below pass &window while they are being initialised, in
    // the order they are declared. As the parent, it also deletes those widgets when the sample
    // goes away.
    QWidget window;
    QLabel* label = new QLabel("Menge", &window);
    QLineEdit* edit = new QLineEdit(&window);
    QPushButton* button = new QPushButton("OK", &window);
    QCheckBox* check = new QCheckBox("Aus", &window);
    QGroupBox* box = new QGroupBox("Eier", &window);
    QTabWidget* tabs = new QTabWidget(&window);
    QMenuBar* menus = new QMenuBar(&window);
    QTableView* table = new QTableView(&window);
    // One row and two columns. It is a plain member, not a child of the window, and is destroyed
    // before the window and its table view.
    QStandardItemModel model{1, 2};

    Sample() {
        window.resize(400, 300);
        label->setObjectName("lbl_sample");
        label->setGeometry(10, 30, 60, 16);
        edit->setObjectName("edt_sample");
        edit->setGeometry(80, 30, 60, 20);
        button->setObjectName("btn_sample");
        button->setGeometry(150, 30, 80, 25);
        check->setObjectName("chk_sample");
        check->setGeometry(240, 30, 100, 20);
        box->setObjectName("grp_sample");
        box->setGeometry(10, 60, 150, 50);
        tabs->setObjectName("tab_sample");
        tabs->setGeometry(170, 60, 220, 100);
        // The tab widget takes ownership of the page, so nothing here has to delete it.
        tabs->addTab(new QWidget, "Blatt");
        tabs->addTab(new QWidget, "Diagramm");
        menus->setObjectName("menu_sample");
        menus->setGeometry(0, 0, 400, 24);
        menus->addMenu("Datei");
        menus->addMenu("Hilfe");
        table->setObjectName("grd_sample");
        table->setGeometry(10, 170, 300, 100);
        model.setHorizontalHeaderLabels({"Preis", "Menge"});
        table->setModel(&model);
        // Fixed widths keep a long header from getting more room by itself: two columns of 100 in
        // a table 300 wide.
        table->setColumnWidth(0, 100);
        table->setColumnWidth(1, 100);
        // Shown so that the widgets are laid out as on the screen before their texts are measured.
        window.show();
    }
};

}  // namespace

class TextFitsTest : public QObject {
    Q_OBJECT

private slots:
    // Supplies one row per kind of text. "which" picks the case in the test's switch, and "misfit"
    // is how the reported text must begin, so the order of the names has to follow the case
    // numbers.
    void eachKindOfTextIsFoundWhenItOutgrowsItsBox_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("misfit");
        const char* names[] = {
            "lbl_sample runs into", "btn_sample text",  "chk_sample text", "grp_sample title",
            "tab_sample",           "menu_sample menu", "column "};
        // The 7 has to match both the list of names and the cases 0 to 6 of the switch.
        for (int i = 0; i < 7; ++i) QTest::newRow(names[i]) << i << QString(names[i]);
    }
    // Lengthens exactly one caption in a sample that fits at first, then expects at least one
    // misfit and none that belongs to another control.
    void eachKindOfTextIsFoundWhenItOutgrowsItsBox() {
        QFETCH(int, which);
        QFETCH(QString, misfit);
        Sample s;
        // Without this clean start, a misfit found later could not be put down to the caption
        // changed below.
        QVERIFY2(test::textMisfits(s.window).isEmpty(),
                 qPrintable(test::textMisfits(s.window).join(", ")));
        const QString longText = "An English caption much longer than the German one";
        switch (which) {
            case 0:
                s.label->setText(longText);
                break;
            case 1:
                s.button->setText(longText);
                break;
            case 2:
                s.check->setText(longText);
                break;
            case 3:
                s.box->setTitle(longText);
                break;
            case 4:
                s.tabs->setTabText(1, longText + " " + longText);
                break;
            case 5:
                // Six more captions of 50 characters each, in a bar 400 pixels wide that already
                // holds two short menus.
                for (int i = 0; i < 6; ++i) s.menus->addMenu(longText);
                break;
            case 6:
                // The model takes ownership of the new header item. The column keeps its width of
                // 100.
                s.model.setHorizontalHeaderItem(1, new QStandardItem(longText));
                break;
        }
        // Setting a text can leave the new layout to a posted event, so pending events are handled
        // before measuring again.
        QApplication::processEvents();
        const QStringList misfits = test::textMisfits(s.window);
        // Needed because the loop below would pass over an empty list without checking anything.
        QVERIFY2(!misfits.isEmpty(), qPrintable(misfit));
        for (const QString& found : misfits)
            QVERIFY2(found.startsWith(misfit), qPrintable(found + " instead of " + misfit));
    }

    void aLabelPastItsWindowIsFoundToo() {
        Sample s;
        // At x = 330 in a window 400 wide, 70 pixels are left for the label.
        s.label->move(330, 280);
        s.label->setText("Kohlenhydrate und Wasserlöslichkeit");
        // The label grows to hold its whole text, so the edge of the window is the one thing it
        // can outgrow.
        s.label->adjustSize();
        QCOMPARE(test::textMisfits(s.window), QStringList{"lbl_sample past its box"});
    }

    // A translation made deliberately long shows in a real window's check.
    void aDeliberatelyLongTranslationOfARealWindowFails() {
        // Installed before the form and its view are built, so that captions looked up while
        // building come from this catalogue. KONTAKT is its one translation and other texts stay
        // German, which is why a single misfit is expected below.
        useLanguage(Language::English,
                    Catalogue::fromMo(
                        test::moOf({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                    {"KONTAKT",
                                     "CONTACT US BY POST, TELEPHONE, E-MAIL OR AT THE BANKSIDE"
                                     " OF ANY CARP WATER IN THE COUNTRY, DAY OR NIGHT"}})));
        test::FakeUi ui;
        Tfrm_over frm(ui);
        OverView view(frm, ui);
        view.show();
        const QStringList misfits = test::textMisfits(view);
        // German is restored before the comparison, because a failing QCOMPARE returns at once and
        // would leave the long catalogue in force for whatever runs next.
        useLanguage(Language::German, Catalogue{});
        QCOMPARE(misfits, QStringList{"Panel4 past its box"});
    }
};

// Provides main() with a QApplication and runs the private slots. As the class with Q_OBJECT
// stands in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TextFitsTest)
#include "text_fits_qtest.moc"
