// The options window on screen: its controls where the layout puts them, the
// logic's state shown, typing reaching the logic, and closing storing it.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/main.h"
#include "platform/ini.h"
#include "platform/qt_ui.h"
#include "tests/support/fake_ui.h"
#include "tests/support/language.h"
#include "tests/support/qt_text_fits.h"
#include "windows/options.h"
#include "windows/options_view.h"

using namespace tz;

namespace {

// The texts of a shown options window that need more room than they have: its
// controls' texts, and the grid's cells within their column. Empty when all fits.
QStringList optionsMisfits(const QWidget& window) {
    // The grids' cells are not widgets of their own, so their texts are read from each grid's
    // model and measured here, then added to the same list.
    QStringList misfits = test::textMisfits(window);
    for (const QTableView* grid : window.findChildren<QTableView*>()) {
        const QAbstractItemModel* model = grid->model();
        // The cell's text margins as the style draws them, on both sides.
        const int margin =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        // Row 0 holds the column headings as ordinary cells, so starting at 0 measures the
        // headings along with the labels and values.
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int col = 0; col < model->columnCount(); ++col) {
                const QString text = model->index(row, col).data().toString();
                // If the style reports a focus margin of 2, margin is 2 * (2 + 1) = 6, and a text
                // 100 pixels wide needs 106.
                const int needed = grid->fontMetrics().horizontalAdvance(text) + margin;
                // A text that fills its column exactly still fits. The message gives the column
                // before the row, so "HinweisGrid cell 1,2" is column 1, row 2.
                if (needed > grid->columnWidth(col))
                    misfits << QString("%1 cell %2,%3").arg(grid->objectName()).arg(col).arg(row);
            }
        }
    }
    return misfits;
}

}  // namespace

// Qt Test runs init before and cleanup after each private slot that is a test, so every test
// starts with a new Settings, form and view. The temporary directory and the fake UI live as long
// as the whole object, so anything recorded in ui_ carries over from one test to the next.
class OptionsViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The directory is passed with a trailing slash, here and for Tfrm_main below. Keep this
        // before the form, which is built on *ini_.
        ini_ = std::make_unique<Settings>(dir_.path().toStdString() + "/");
        frm_ = std::make_unique<Tfrm_options>(ui_, *ini_);
        frm_->FormCreate();
        frm_->HinweisGrid.writeLabels();
        frm_->eigrid.writeLabels();
        // The view comes last because it is built on the form. FormCreate and both writeLabels
        // calls have run by then, so it starts from a form that is already filled.
        view_ = std::make_unique<OptionsView>(*frm_, ui_);
    }
    // The view goes before the form it was built on. ini_ stays until the next init replaces it,
    // when no form is left that was built on it. Removing options.ini keeps one test's stored
    // settings from becoming the next one's starting values.
    void cleanup() {
        view_.reset();
        frm_.reset();
        QFile::remove(dir_.filePath("options.ini"));
    }

    void controlsSitWhereTheLayoutPutsThem() {
        QCOMPARE(view_->objectName(), QString("frm_options"));
        QCOMPARE(view_->size(), QSize(527, 383));
        QCOMPARE(view_->windowTitle(), QString("Optionen"));
        const struct {
            const char* name;
            QRect geometry;
        } placed[] = {
            {"img_header", {0, 0, 527, 130}},    {"GroupBox1", {8, 130, 254, 66}},
            {"edt_db", {11, 28, 206, 21}},       {"btn_open", {217, 27, 23, 22}},
            {"GroupBox2", {8, 202, 254, 146}},   {"HinweisGrid", {11, 34, 230, 98}},
            {"GroupBox3", {268, 202, 250, 146}}, {"eigrid", {11, 34, 230, 98}},
            {"GroupBox4", {268, 130, 250, 66}},  {"edt_roll", {11, 28, 118, 21}},
            {"edt_faktor", {135, 28, 106, 21}},  {"Button1", {8, 354, 511, 25}},
        };
        // geometry() is relative to the parent widget, so controls in different boxes can have the
        // same rectangle, as HinweisGrid and eigrid do with 11, 34, 230, 98.
        for (const auto& p : placed) {
            auto* w = view_->findChild<QWidget*>(p.name);
            // Checked before the pointer is used: on failure QVERIFY2 leaves the test and reports
            // the missing control's name instead of crashing on null.
            QVERIFY2(w, p.name);
            QCOMPARE(w->geometry(), p.geometry);
        }
        QCOMPARE(view_->findChild<QGroupBox*>("GroupBox1")->title(), QString(" Datenbank "));
        QCOMPARE(view_->findChild<QGroupBox*>("GroupBox2")->title(), QString(" Hinweise "));
        QCOMPARE(view_->findChild<QGroupBox*>("GroupBox3")->title(),
                 QString::fromUtf8(" Nährwerte 1 Stk. Ei  "));
        QCOMPARE(view_->findChild<QGroupBox*>("GroupBox4")->title(),
                 QString(" Rollservice / Boiliefaktor "));
        QCOMPARE(view_->findChild<QLabel*>("lbl_version")->pos(), QPoint(132, 17));
        QCOMPARE(view_->findChild<QLabel*>("Label4")->pos(), QPoint(138, 49));
        QCOMPARE(view_->findChild<QLabel*>("Label4")->text(), QString("1,3 bis 1,5"));
        QCOMPARE(view_->findChild<QPushButton*>("Button1")->text(), QString::fromUtf8("Schließen"));
        QCOMPARE(view_->findChild<QCheckBox*>("chk_tips")->text(), QString("Hinweise anzeigen"));
        QCOMPARE(view_->findChild<QCheckBox*>("chk_ei")->text(),
                 QString("Bei der Berechnung einbeziehen"));
        QVERIFY(!view_->findChild<QLineEdit*>("edt_db")->isEnabled());

        auto* logo = view_->findChild<QLabel*>("Image1");
        QCOMPARE(logo->size(), QSize(121, 121));
        QVERIFY(!logo->pixmap().isNull());
        // isVisible() is false for every child of a window that is not shown, so the two checks
        // for hidden labels only mean something once the window is on screen. The logo has its
        // picture and size and yet stays hidden.
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        QVERIFY(!logo->isVisible());
        QVERIFY(!view_->findChild<QLabel*>("lbl_db")->isVisible());

        auto* grid = view_->findChild<QTableView*>("HinweisGrid");
        QCOMPARE(grid->model()->rowCount(), 5);
        QCOMPARE(view_->findChild<QTableView*>("eigrid")->model()->rowCount(), 4);
        // At this row height the five rows take 5 * 19 = 95 of the grid's 98 pixels, which is why
        // it can do without a vertical scroll bar.
        QCOMPARE(grid->rowViewportPosition(1), 19);  // 18 pixels and the grid line
        QCOMPARE(grid->columnViewportPosition(1), 131);
        QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        view_->hide();
    }

    // The state is written straight into the form's fields, and the single sync() call has to
    // bring all of it to the widgets. The values are in German form, with decimal commas, and must
    // come out unchanged as text.
    void showsTheLogicsState() {
        frm_->lbl_version = "Tandorix-Zorezorire v1.0.0";
        frm_->lbl_db = "/daten/herbst.tdd";
        frm_->edt_db.text = "herbst.tdd";
        frm_->chk_tips.checked = true;
        // setValue takes the grid row with the heading row counted as 0, so row 2 here is model
        // index (2, 1) below, column 1 being the value column.
        frm_->HinweisGrid.setValue(2, "40");
        frm_->eigrid.setValue(1, "6,5");
        frm_->edt_roll.text = "3,10";
        frm_->edt_faktor.text = "1,3";
        view_->sync();
        QCOMPARE(view_->findChild<QLabel*>("lbl_version")->text(),
                 QString("Tandorix-Zorezorire v1.0.0"));
        QVERIFY(!view_->findChild<QLabel*>("lbl_version")->autoFillBackground());
        QCOMPARE(view_->findChild<QLabel*>("lbl_db")->text(), QString("/daten/herbst.tdd"));
        QCOMPARE(view_->findChild<QLineEdit*>("edt_db")->text(), QString("herbst.tdd"));
        QVERIFY(view_->findChild<QCheckBox*>("chk_tips")->isChecked());
        // Only chk_tips was ticked, so this would catch a view that fills both check boxes from
        // the same field.
        QVERIFY(!view_->findChild<QCheckBox*>("chk_ei")->isChecked());
        QAbstractItemModel* hinweis = view_->findChild<QTableView*>("HinweisGrid")->model();
        QCOMPARE(hinweis->index(0, 1).data().toString(), QString("Schwellwert in %"));
        QCOMPARE(hinweis->index(1, 0).data().toString(),
                 QString::fromUtf8("Wasserlöslichkeit (H2O)"));
        QCOMPARE(hinweis->index(2, 1).data().toString(), QString("40"));
        QCOMPARE(view_->findChild<QTableView*>("eigrid")->model()->index(1, 1).data().toString(),
                 QString("6,5"));
        QCOMPARE(view_->findChild<QLineEdit*>("edt_roll")->text(), QString("3,10"));
        QCOMPARE(view_->findChild<QLineEdit*>("edt_faktor")->text(), QString("1,3"));
    }

    void typingReachesTheLogicAndHeadersStayFixed() {
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        auto* faktor = view_->findChild<QLineEdit*>("edt_faktor");
        // Cleared first, so that the field holds exactly the typed text and not the form's
        // starting value with "1,45" added to it.
        faktor->clear();
        QTest::keyClicks(faktor, "1,45");
        // There is no Enter, focus change or sync() before this check: the form must have the text
        // as soon as the keys are typed.
        QCOMPARE(frm_->edt_faktor.text, std::string("1,45"));
        QTest::mouseClick(view_->findChild<QCheckBox*>("chk_ei"), Qt::LeftButton);
        QVERIFY(frm_->chk_ei.checked);

        auto* grid = view_->findChild<QTableView*>("HinweisGrid");
        QAbstractItemModel* model = grid->model();
        // Cell (0, 1) is a heading and (1, 0) a row label. The flags keep an editor from opening
        // on them, but code could still call setData directly, so its refusal is checked
        // separately.
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(model->index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(1, 0), "x"));
        // Typed into an open cell editor: the logic has it before the editor closes.
        grid->setFocus();
        grid->setCurrentIndex(model->index(3, 1));
        grid->edit(model->index(3, 1));
        // The line edit exists only while a cell is being edited, so it must be looked up after
        // edit(). findChild searches the grid's whole subtree for it.
        auto* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Selecting everything makes the first key replace the old value, so the cell ends up as
        // "12" alone.
        editor->selectAll();
        QTest::keyClicks(editor, "12");
        QCOMPARE(frm_->HinweisGrid.value(3), std::string("12"));
        view_->hide();
    }

    // No input cuts a text: a long one is shown whole, takes typing at its end
    // and is stored whole.
    void longTextsStayWhole() {
        // QLineEdit limits its text to 32767 characters by default, so 40000 is long enough to be
        // cut by any input or cell editor left at that limit.
        const std::string longText(40000, '1');
        frm_->edt_db.text = longText;
        frm_->edt_roll.text = longText;
        frm_->edt_faktor.text = longText;
        frm_->HinweisGrid.setValue(2, longText);
        view_->sync();
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        // end(false) moves the cursor to the end without selecting, so the key adds to the text
        // instead of replacing it. Key_X without a modifier types a lowercase "x", giving 40001
        // characters.
        const auto typeAtEnd = [](QLineEdit* input) {
            input->setFocus();
            input->end(false);
            QTest::keyClick(input, Qt::Key_X);
        };
        // edt_db is disabled and takes no typing, so only the length it shows is checked.
        QCOMPARE(view_->findChild<QLineEdit*>("edt_db")->text().size(), 40000);
        typeAtEnd(view_->findChild<QLineEdit*>("edt_roll"));
        typeAtEnd(view_->findChild<QLineEdit*>("edt_faktor"));
        QCOMPARE(frm_->edt_roll.text, longText + "x");
        QCOMPARE(frm_->edt_faktor.text, longText + "x");

        auto* grid = view_->findChild<QTableView*>("HinweisGrid");
        const QModelIndex cell = grid->model()->index(2, 1);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        // The cell editor is a separate line edit with its own length limit, so it must open with
        // the whole text before a key is added.
        QCOMPARE(editor->text().size(), 40000);
        typeAtEnd(editor);
        QCOMPARE(frm_->HinweisGrid.value(2), longText + "x");

        // The key is sent to the window itself, not to the cell editor that is still open, so it
        // closes the window and triggers storing.
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QCOMPARE(ini_->stored(SettingKey::RollService).value_or(""), longText + "x");
        // Row 2 of HinweisGrid is the protein row, so the text typed into that cell must be found
        // under the Protein key.
        QCOMPARE(ini_->stored(SettingKey::Protein).value_or(""), longText + "x");
    }

    void closingStoresWhatIsShown() {
        frm_->edt_roll.text = "2,89";
        view_->sync();
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QVERIFY(!view_->isVisible());
        QCOMPARE(ini_->stored(SettingKey::RollService).value_or(""), std::string("2,89"));
        // The test never sets the factor: "1,4" is what the form starts with when nothing is
        // stored. Closing therefore writes untouched fields too, not just the changed one.
        QCOMPARE(ini_->stored(SettingKey::BoilieFactor).value_or(""), std::string("1,4"));
    }

    void pictureButtonChoosesTheFile() {
        // The answer has to be queued before the click, because the click asks for the file at
        // once.
        ui_.openAnswers.push_back(std::string("/daten/karpfen/winter.tdd"));
        QTest::mouseClick(view_->findChild<QToolButton*>("btn_open"), Qt::LeftButton);
        QCOMPARE(ui_.openRequests.size(), std::size_t{1});
        // No sync() is called here, so the click itself must refresh the view. The field shows
        // only the file name, while lbl_db keeps the full path.
        QCOMPARE(view_->findChild<QLineEdit*>("edt_db")->text(), QString("winter.tdd"));
        QCOMPARE(frm_->lbl_db, std::string("/daten/karpfen/winter.tdd"));
    }

    // The whole round trip on the desktop: shown modally from the main window,
    // closed by "Schließen", then the main window's keys stored.
    void menuRoundTripStoresTwelveKeys() {
        QtUi qtUi;
        // The date function always returns the same day, so the main window does not depend on the
        // real clock.
        Tfrm_main main(qtUi, dir_.path().toStdString() + "/", Locale::german(), [] {
            return Date{2026, 12, 15};
        });
        main.FormCreate();
        // The options form is built on the main window's own settings, so what both of them store
        // can be read back from one place.
        Tfrm_options options(qtUi, main.settings());
        options.FormCreate();
        main.windows.frm_options = &options;
        OptionsView view(options, qtUi);
        // The main window knows only the form, through main.windows. This registration lets the
        // desktop UI find the view that belongs to it.
        qtUi.registerView(options, &view);
        // Optionen1Click does not return until the window is closed, so the click must be
        // scheduled beforehand. A zero timer fires once the modal event loop runs. Using the view
        // as context drops the call if the view is gone by then.
        QTimer::singleShot(0, &view, [&view] {
            QTest::mouseClick(view.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        main.Optionen1Click();
        QVERIFY(!view.isVisible());
        // These nine keys and the three below make the twelve. None of them is set in the test, so
        // the values are the ones the two windows produce by themselves.
        for (SettingKey key : {SettingKey::H2o, SettingKey::Protein, SettingKey::Fett,
                               SettingKey::Khd, SettingKey::EggProtein, SettingKey::EggKhd,
                               SettingKey::EggFett, SettingKey::Tips, SettingKey::EggCalc})
            QCOMPARE(main.settings().stored(key).value_or("<fehlt>"), std::string("0"));
        QCOMPARE(main.settings().stored(SettingKey::RollService).value_or(""), std::string("2,89"));
        QCOMPARE(main.settings().stored(SettingKey::BoilieFactor).value_or(""), std::string("1,5"));
        // The database key must exist and be empty. With "" as the fallback, a missing key would
        // pass too, so "<fehlt>" stands in for it.
        QCOMPARE(main.settings().stored(SettingKey::Database).value_or("<fehlt>"), std::string(""));
    }

    void everyTextFitsItsBoxInGerman() {
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        const QStringList misfits = optionsMisfits(*view_);
        // The joined list names every text that does not fit in one failure message, not just the
        // first.
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
    }

    void speaksEnglishWhenEnglishIsChosenAndItFits() {
        // Never used by name; it only has to exist while the texts are chosen. It must come before
        // the form and the view, and view_ from init is no use here because it was built with
        // German texts.
        const test::EnglishTexts english;
        Tfrm_options frm(ui_, *ini_);
        frm.FormCreate();
        frm.HinweisGrid.writeLabels();
        frm.eigrid.writeLabels();
        OptionsView view(frm, ui_);
        QCOMPARE(view.windowTitle(), QString("Options"));
        const struct {
            const char* name;
            const char* text;
        } titles[] = {{"GroupBox1", " Database "},
                      {"GroupBox2", " Hints "},
                      {"GroupBox3", " Nutritional values of one egg "},
                      {"GroupBox4", " Rolling service / boilie factor "}};
        for (const auto& t : titles)
            QCOMPARE(view.findChild<QGroupBox*>(t.name)->title(), QString(t.text));
        const struct {
            const char* name;
            const char* text;
        } labels[] = {{"Label1", "Default database:"},
                      {"Label2", "Rolling price per kg:"},
                      {"Label3", "Mix > boilie factor:"},
                      {"Label4", "1.3 to 1.5"}};
        for (const auto& l : labels)
            QCOMPARE(view.findChild<QLabel*>(l.name)->text(), QString(l.text));
        QCOMPARE(view.findChild<QCheckBox*>("chk_tips")->text(), QString("Show hints"));
        QCOMPARE(view.findChild<QCheckBox*>("chk_ei")->text(),
                 QString("Include in the calculation"));
        QCOMPARE(view.findChild<QPushButton*>("Button1")->text(), QString("Close"));
        auto* open = view.findChild<QToolButton*>("btn_open");
        QCOMPARE(open->toolTip(), QString("Choose the default database"));
        QCOMPARE(open->accessibleName(), QString("Choose the default database"));
        // Collects one column from top to bottom with the heading first, so first() on the result
        // is the column's title.
        const auto column = [&view](const char* grid, int col) {
            const QAbstractItemModel* model = view.findChild<QTableView*>(grid)->model();
            QStringList texts;
            for (int row = 0; row < model->rowCount(); ++row)
                texts << model->index(row, col).data().toString();
            return texts;
        };
        QCOMPARE(column("HinweisGrid", 0), (QStringList{"Nutrient", "Water solubility (H2O)",
                                                        "Protein", "Fat", "Carbohydrate (carbs)"}));
        QCOMPARE(column("HinweisGrid", 1).first(), QString("Threshold in %"));
        // The two grids order their rows differently: fat comes before carbohydrate in HinweisGrid
        // and after it in eigrid. A row number from one must not be used for the other.
        QCOMPARE(column("eigrid", 0), (QStringList{"Nutrient", "Protein", "Carbohydrate", "Fat"}));
        QCOMPARE(column("eigrid", 1).first(), QString("Amount in g"));

        // ui_ is shared by all tests and still holds the request from pictureButtonChoosesTheFile,
        // so without this the count below would be 2 in a full run.
        ui_.openRequests.clear();
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(ui_.openRequests.size(), std::size_t{1});
        QCOMPARE(ui_.openRequests[0].filter, std::string("Tandorix database (*.tdd)|*.tdd"));

        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QStringList misfits = optionsMisfits(view);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
    }

private:
    // Members are destroyed in reverse order, so the view goes before the form, the form before
    // the settings, and all of them before the fake UI and the directory.
    QTemporaryDir dir_;
    test::FakeUi ui_;
    std::unique_ptr<Settings> ini_;
    std::unique_ptr<Tfrm_options> frm_;
    std::unique_ptr<OptionsView> view_;
};

// Supplies main with an application object and runs the slots. The moc include that follows is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(OptionsViewTest)
#include "options_view_qtest.moc"
