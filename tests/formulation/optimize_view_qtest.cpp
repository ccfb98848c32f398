// The window "Mix optimieren" on screen: reached through "Extras", its controls
// by name, a result shown after "Optimieren", and "Übernehmen" changing the recipe.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/main_view.h"
#include "app/program.h"
#include "formulation/optimize.h"
#include "formulation/optimize_view.h"
#include "tests/support/fake_ui.h"
#include "tests/support/language.h"
#include "tests/support/qt_find.h"
#include "tests/support/qt_main_window.h"
#include "tests/support/qt_text_fits.h"
#include "tests/support/temp_dir.h"

namespace {

// Arguments go into the XML unescaped, so they must be free of & and <. The byte \xFC in the tag
// name is ü in ISO-8859-1, the encoding that kOptimizeDb declares; a UTF-8 ü here would be read as
// two characters. Fat, carbohydrate and water stay 0, so only price and protein tell the
// ingredients apart.
std::string indexXml(const char* id, const char* gruppe, const char* name, const char* preis,
                     const char* einsetzbar, const char* protein) {
    return std::string("<index><id>") + id + "</id><gruppe>" + gruppe + "</gruppe><beschreibung>" +
           name + "</beschreibung><lieferant>Hof</lieferant><preis>" + preis +
           "</preis><einsetzbar>" + einsetzbar + "</einsetzbar><protein>" + protein +
           "</protein><fett>0</fett><kohlenhydr>0</kohlenhydr><sch\xFCttgewicht>1</"
           "sch\xFCttgewicht><h2o>0</h2o></index>";
}

// The figures the tests expect come from these two rows. For 40 % protein the mix needs (40 − 9) /
// (70 − 9) = 50,82 % Heringsmehl; in tenths, 50,8 gives 39,988 % and falls short, while 50,9 gives
// 40,049 %. That mix costs 0,509 · 2,85 + 0,491 · 0,95 = 1,9171 € per kg.
const std::string kOptimizeDb =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tandorix><gruppen><inhalt>Mehle</inhalt>"
    "</gruppen><zutaten>" +
    indexXml("1", "Mehle", "Heringsmehl", "2,85", "", "70") +
    indexXml("2", "Mehle", "Maismehl", "0,95", "", "9") + "</zutaten></tandorix>";

// Lets the window's events through while a search runs, as the program's own Ui does.
struct PumpingUi : tz::test::FakeUi {
    // The second call lets Qt timers fire inside a running search; the cancel test's click arrives
    // this way.
    void processEvents() override {
        FakeUi::processEvents();
        QCoreApplication::processEvents();
    }
};

// Travels through the QTest data table as an int and is cast back in the test.
enum class Phase { CheapestMix, ConflictSearch };

struct LongCase {
    std::vector<tz::Candidate> candidates;
    tz::Targets targets;
    bool eggs;
};

tz::Candidate candidate(const char* name, const char* price,
                        std::array<std::string, tz::kNutrients> nutrients, const char* upper) {
    tz::Candidate c;
    c.description = name;
    c.price = price;
    c.nutrients = std::move(nutrients);
    c.upper = upper;
    return c;
}

// Searches that run until the time limit if nobody stops them.
LongCase longCase(Phase phase) {
    switch (phase) {
        case Phase::CheapestMix: {
            // Twenty candidates with three-decimal data and three contents held
            // exactly: the whole mixes lie on a narrow lattice in three
            // directions, and the search runs on far past any click.
            std::mt19937 rng(20);
            // Plain modulo instead of a standard distribution: the sequence of mt19937 is fixed by
            // the C++ standard, that of the distributions is not, so each library builds the same
            // case. The case also depends on the order of the calls: four contents and a price per
            // candidate, then the four picks for the targets.
            const auto pick = [&](int range) { return int(rng() % unsigned(range)); };
            // Adding 1000 and dropping the first digit keeps leading zeros: 2045 becomes "2", then
            // "1045" without its 1, so "2,045".
            const auto thousandths = [](int v) {
                return std::to_string(v / 1000) + "," + std::to_string(1000 + v % 1000).substr(1);
            };
            LongCase c{{}, {}, false};
            std::vector<std::array<int, 4>> value;
            for (int i = 0; i < 20; ++i) {
                std::array<int, 4> v{};
                std::array<std::string, tz::kNutrients> text;
                for (std::size_t k = 0; k < 4; ++k) {
                    // Thousandths of a percent, from 0,000 to 79,999.
                    v[k] = pick(80000);
                    text[k] = thousandths(v[k]);
                }
                value.push_back(v);
                const std::string name = "Zutat " + std::to_string(i);
                // Prices run from 1,000 to 8,999 € per kg. The cap of 30 % means that a mix needs
                // at least four candidates, as three reach only 90 %.
                c.candidates.push_back(
                    candidate(name.c_str(), thousandths(1000 + pick(8000)).c_str(), text, "30"));
            }
            // Each a whole percent (the box shows no more) near a mix of four.
            std::array<double, 4> content{};
            // Each pick enters with a quarter share: 25 · v / 1e5 turns thousandths of a percent
            // into a quarter of that percentage, so v = 40000 (40 %) adds 10. The same candidate
            // may be picked more than once.
            for (int j = 0; j < 4; ++j) {
                const auto& v = value[static_cast<std::size_t>(pick(20))];
                for (std::size_t k = 0; k < 4; ++k) content[k] += 25.0 * v[k] / 1e5;
            }
            // The same text as minimum and maximum makes the content an equation. Adding 0.5
            // before the cut to int rounds to the nearest whole percent. The fourth content stays
            // without a limit.
            for (std::size_t k = 0; k < 3; ++k)
                c.targets.min[k] = c.targets.max[k] = std::to_string(int(content[k] + 0.5));
            return c;
        }
        case Phase::ConflictSearch: {
            // A thousand capped rich candidates, all of whose caps the conflict
            // needs: the search for the smallest conflicting set tries every block.
            LongCase c{{}, {{"79", "", "", ""}, {"", "", "", ""}}, false};
            // Together the caps allow 1000 · 0,05 = 50 % rich candidates and so 40 % protein, far
            // below the minimum of 79. Without any one cap, that candidate could fill the rest and
            // the mix would reach 80 %. So no cap can be dropped from the conflict.
            for (int i = 0; i < 1000; ++i)
                c.candidates.push_back(candidate(("Zutat " + std::to_string(i)).c_str(), "3,5",
                                                 {"80", "1", "1", "1"}, "0,05"));
            // Has no cap and no protein, so the shares can still add up to 100 %. Without it the
            // caps alone would contradict the sum, and the protein minimum would not be part of
            // the conflict.
            c.candidates.push_back(candidate("Füller", "1", {"0", "1", "1", "1"}, ""));
            return c;
        }
    }
    return {};
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so a test
// may change the recipe or the targets without touching the next one.
class OptimizeViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<tz::test::MainWindowUnderTest> w_;
    // Not owned, and set anew by init(). restartWithEggs() replaces w_ but leaves this pointer as
    // it was, so a test that calls it needs a view of its own.
    tz::OptimizeView* view_ = nullptr;

    template <typename T>
    T* child(const char* name) {
        return tz::test::child<T>(*view_, name);
    }
    // Writes through the model with EditRole, the way a cell editor does, so the window's own
    // handling of input is tested too. A failing QVERIFY leaves only this helper; the calling test
    // runs on, already marked as failed.
    void setCell(const char* table, int row, int col, const char* text) {
        QAbstractItemModel* m = child<QTableView>(table)->model();
        QVERIFY(m->setData(m->index(row, col), QString::fromUtf8(text), Qt::EditRole));
    }

    // The program again, with eggs counted in the nutrients (8 per kg).
    void restartWithEggs() {
        // The new window is built before the assignment destroys the old one, so for a moment both
        // exist.
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        w_->dir.write("zutaten.tdd", kOptimizeDb);
        w_->dir.write("options.ini", "[datenbank]\ndatei=" + w_->dir.file("zutaten.tdd") +
                                         "\n[options]\neicalc=-1\neiprotein=6,5\neifett=5,25\n"
                                         "eikhd=0,4\n");
        QVERIFY(w_->start(tz::test::MainWindowUnderTest::Shown::No));
        w_->frm().mix.edt_eier.text = "8";
    }

private slots:
    void init() {
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        w_->dir.write("zutaten.tdd", kOptimizeDb);
        // Both files have to be in place before start(), which brings the program up with this
        // database.
        w_->dir.write("options.ini", "[datenbank]\ndatei=" + w_->dir.file("zutaten.tdd") + "\n");
        QVERIFY(w_->start(tz::test::MainWindowUnderTest::Shown::No));
        // The whole group "Mehle" as the recipe, as the picker would copy it.
        tz::Tfrm_main& frm = w_->frm();
        frm.Button2Click();
        // Two picks for the two ingredients of kOptimizeDb. They land in recipe rows 1
        // (Heringsmehl) and 2 (Maismehl), the rows later tests read.
        for (std::size_t i = 0; i < 2; ++i) {
            frm.picker.select(i);
            frm.ListView1DblClick();
        }
        view_ = &tz::showOptimizeWindow(w_->view.get(), frm, w_->ui, nullptr);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_));
    }
    void cleanup() { w_.reset(); }

    // The window is made on first use, after start-up: its view makes itself
    // known where the desktop keeps views, once, and is reused after.
    void theViewIsMadeKnownOnceWhereTheDesktopKeepsViews() {
        struct Recorder : tz::ViewRegistry {
            std::vector<std::pair<tz::Window*, tz::ViewBase*>> seen;
            void registerView(tz::Window& window, tz::ViewBase* view) override {
                seen.emplace_back(&window, view);
            }
        } registry;
        auto* fresh = new QWidget;
        // A parent of its own is needed: under w_->view the window from init() already exists and
        // would be reused, and nothing would reach the registry.
        tz::OptimizeView& first = tz::showOptimizeWindow(fresh, w_->frm(), w_->ui, &registry);
        tz::OptimizeView& again = tz::showOptimizeWindow(fresh, w_->frm(), w_->ui, &registry);
        QCOMPARE(&again, &first);
        QCOMPARE(registry.seen.size(), std::size_t{1});
        // QCOMPARE wants both sides of one type, and a base class pointer can differ in address
        // from the whole object, hence the casts.
        QCOMPARE(registry.seen[0].first, static_cast<tz::Window*>(&first.logic()));
        QCOMPARE(registry.seen[0].second, static_cast<tz::ViewBase*>(&first));
        delete fresh;
    }

    void menuExtrasOpensTheWindow() {
        auto* action = tz::test::child<QAction>(*w_->view, "Mixoptimieren1");
        QCOMPARE(action->text(), QString::fromUtf8("Mix optimieren…"));
        QCOMPARE(tz::test::child<QMenu>(*w_->view, "Extras1")->title(), QString("E&xtras"));
    }

    void controlsCarryTheirNames() {
        // The returned pointers are dropped; what counts is the lookup by type and name in the
        // helper.
        for (const char* name : {"grd_ziele", "grd_zutaten", "grd_ergebnis", "grd_warum"})
            child<QTableView>(name);
        for (const char* name : {"btn_optimieren", "btn_uebernehmen", "btn_schliessen",
                                 "btn_profil_speichern", "btn_profil_loeschen"})
            child<QPushButton>(name);
        child<QComboBox>("cmb_quelle");
        child<QComboBox>("cmb_profil");
        QAbstractItemModel* targets = child<QTableView>("grd_ziele")->model();
        QCOMPARE(targets->headerData(0, Qt::Vertical).toString(), QString("Protein"));
        QCOMPARE(targets->headerData(3, Qt::Vertical).toString(), QString::fromUtf8("Löslichkeit"));
        QCOMPARE(targets->headerData(1, Qt::Horizontal).toString(), QString("max %"));
        QCOMPARE(child<QTableView>("grd_zutaten")->model()->rowCount(), 2);
    }

    void optimiseShowsAResultAndApplyChangesTheGrid() {
        setCell("grd_ziele", 0, 0, "40");
        // The search runs inside the click, so its result can be read as soon as mouseClick
        // returns.
        QTest::mouseClick(child<QPushButton>("btn_optimieren"), Qt::LeftButton);
        QCOMPARE(child<QLabel>("lbl_status")->text(),
                 QString::fromUtf8("Günstigster Mix mit einer Nachkommastelle: 1,92 € je kg"));
        QAbstractItemModel* result = child<QTableView>("grd_ergebnis")->model();
        QCOMPARE(result->rowCount(), 2);
        QCOMPARE(result->index(0, 1).data().toString(), QString("50,9"));
        QVERIFY(child<QLabel>("lbl_satz")->text().contains("Protein min 40 %"));
        QVERIFY(child<QPushButton>("btn_uebernehmen")->isEnabled());
        QTest::mouseClick(child<QPushButton>("btn_uebernehmen"), Qt::LeftButton);
        tz::Tfrm_main& frm = w_->frm();
        QCOMPARE(QString::fromStdString(frm.mix.StringGrid1.cell(tz::ColShare, 1)),
                 QString("50,9"));
        QCOMPARE(QString::fromStdString(frm.mix.StringGrid1.cell(tz::ColShare, 2)),
                 QString("49,1"));
        // The summary rounds each row before adding: 50,9 % of 70 is 35,63 and counts as 36, 49,1
        // % of 9 is 4,419 and counts as 4, together 40. The trailing blank belongs to the label's
        // text.
        QCOMPARE(QString::fromStdString(frm.summary.lbl_prot_prozent), QString("40% "));
    }

    void aGroupResultMatchesRecipeRowsAndZeroesTheOthers() {
        // A row typed by hand belongs to no group: the result leaves it at share 0.
        tz::Tfrm_main& frm = w_->frm();
        // The last row of the grid is the empty one kept for new input.
        const int salt = frm.mix.StringGrid1.rowCount() - 1;
        frm.mix.StringGrid1.setCell(tz::ColDescription, salt, "Salz");
        for (int c :
             {tz::ColPrice, tz::ColProtein, tz::ColFat, tz::ColCarbs, tz::ColBulk, tz::ColH2o})
            frm.mix.StringGrid1.setCell(c, salt, "0,5");
        // The share goes in last and through the form's edit handler, as typing would, while the
        // cells above are written straight into the grid.
        frm.StringGrid1SetEditText(tz::ColShare, salt, "10");
        view_ = &tz::showOptimizeWindow(w_->view.get(), frm, w_->ui, nullptr);
        auto* source = child<QComboBox>("cmb_quelle");
        QCOMPARE(source->itemText(1), QString("Gruppe: Mehle"));
        source->setCurrentIndex(1);
        // setCurrentIndex does not emit textActivated, which Qt sends only when a user chooses an
        // entry, so the test emits it itself.
        emit source->textActivated(source->itemText(1));
        QCOMPARE(child<QTableView>("grd_zutaten")->model()->rowCount(), 2);
        setCell("grd_ziele", 0, 0, "40");
        QTest::mouseClick(child<QPushButton>("btn_optimieren"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("btn_uebernehmen"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(frm.mix.StringGrid1.cell(tz::ColShare, 1)),
                 QString("50,9"));
        // The 10 % typed earlier must give way, or the shares would add up to 110 %.
        QCOMPARE(QString::fromStdString(frm.mix.StringGrid1.cell(tz::ColShare, salt)),
                 QString("0"));
        // Rows 0 to salt plus the new empty row make salt + 2. A larger count would mean that
        // applying the result added the group's ingredients again instead of filling their rows.
        QCOMPARE(frm.mix.StringGrid1.rowCount(), salt + 2);  // nothing appended twice
        QCOMPARE(QString::fromStdString(frm.summary.lbl_prozent_prozent), QString("100% "));
    }

    // "Abbrechen" while a search runs that would take far longer than the click:
    // the window answers at once with the best mix so far (or says none was
    // found yet), never with a failure. One row per phase of the search.
    void cancelAnswersPromptly_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("clickAfterMs");
        QTest::addRow("cheapest-mix search, early") << int(Phase::CheapestMix) << 100;
        QTest::addRow("cheapest-mix search, late") << int(Phase::CheapestMix) << 1500;
        QTest::addRow("conflict search") << int(Phase::ConflictSearch) << 500;
    }
    void cancelAnswersPromptly() {
        QFETCH(int, phase);
        QFETCH(int, clickAfterMs);
        const LongCase c = longCase(Phase(phase));
        if (c.eggs) restartWithEggs();
        PumpingUi ui;
        // The view keeps using ui, so ui is declared first and outlives it.
        tz::OptimizeView view(w_->frm(), ui, nullptr);
        tz::Tfrm_optimize& logic = view.logic();
        logic.FormShow();
        // Set after FormShow() so that these values replace whatever it loaded; sync() then brings
        // the widgets into line.
        logic.candidates = c.candidates;
        logic.grd_ziele = c.targets;
        // Ten minutes, far beyond the clicks, so that an early end can come only from the cancel
        // and not from the time limit.
        logic.edt_zeitlimit = "600";
        view.sync();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* button = tz::test::child<QPushButton>(view, "btn_optimieren");
        QElapsedTimer sinceCancel;
        bool busyAtClick = false;
        // Armed before the first click, because that click returns only when the search has ended.
        // The timer fires from PumpingUi::processEvents() in the middle of the search, and its
        // click on the same button is the cancel. The locals captured by reference are still alive
        // then, as the outer click is waiting in this function.
        QTimer::singleShot(clickAfterMs, &view, [&] {
            busyAtClick = logic.busy;
            sinceCancel.start();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // Without a started timer the search ended before the second click was due; with busy
        // false that click would have begun a new search instead of stopping one. Either way the
        // time below would mean nothing.
        QVERIFY2(sinceCancel.isValid() && busyAtClick,
                 "the search ended before it could be cancelled");
        // Runs from the cancelling click until the first click has returned, so it includes the
        // search winding down.
        const qint64 ms = sinceCancel.elapsed();
        qInfo("%s: answer %lld ms after the click", QTest::currentDataTag(),
              static_cast<long long>(ms));
        // Measured at a few ms; the bound leaves room for a machine running two
        // tests at once and still catches a cancel that waits for the solver's
        // root processing or for the search to end (seconds).
        QVERIFY(ms < 500);
        QVERIFY(!logic.busy);
        QVERIFY(ui.messages.empty());  // a cancel is no failure
        const QString status = view.findChild<QLabel*>("lbl_status")->text();
        if (Phase(phase) == Phase::ConflictSearch) {
            // Stopped, the bounds kept so far still conflict: the explanation stands,
            // and says first, before a list too long for its box, that the list may
            // hold more than the conflict needs.
            QCOMPARE(status, QString("Diese Ziele sind mit den Zutaten nicht erreichbar"));
            const QString why = view.findChild<QLabel*>("lbl_satz")->text();
            QVERIFY2(why.startsWith(QString::fromUtf8("Suche abgebrochen: Diese Grenzen passen "
                                                      "nicht zusammen, doch vielleicht sind "
                                                      "nicht alle nötig: ")),
                     qPrintable(why));
        } else
            QVERIFY2(status == QString::fromUtf8("Abgebrochen: noch kein Mix mit einer "
                                                 "Nachkommastelle gefunden") ||
                         status.startsWith("Abgebrochen: bester bisher gefundener Mix, "),
                     qPrintable(status));
        // A stopped search has not proved its mix to be the cheapest, so the status must not claim
        // it.
        QVERIFY(!status.contains(QString::fromUtf8("Günstigster")));
        // "Übernehmen" depends on there being a mix at all: tenths is empty after a conflict, or
        // when the stop came before the first mix.
        QCOMPARE(tz::test::child<QPushButton>(view, "btn_uebernehmen")->isEnabled(),
                 !logic.answer().tenths.empty());
    }

    // Every caption, button and column title has the room its box gives it, in
    // German and in English, before and after a result is shown.
    void everyTextFitsItsRoom_data() { tz::test::addLanguageRows(); }
    void everyTextFitsItsRoom() {
        QFETCH(bool, english);
        // Declared before the view, so the language is set while the captions are made and stays
        // set until the view is gone.
        const tz::test::TextsIn language(english);
        tz::OptimizeView view(w_->frm(), w_->ui, nullptr);
        view.logic().FormShow();
        view.sync();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.windowTitle(), QString(english ? "Optimise mix" : "Mix optimieren"));
        QStringList misfits = tz::test::textMisfits(view);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
        view.logic().grd_ziele.min[tz::NutProtein] = "40";
        QTest::mouseClick(tz::test::child<QPushButton>(view, "btn_optimieren"), Qt::LeftButton);
        // Makes sure that a mix was found; otherwise the second measurement would look at a window
        // without a result.
        QVERIFY(view.logic().btn_uebernehmenEnabled);
        misfits = tz::test::textMisfits(view);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
    }

    void speaksEnglishWhenEnglishIsChosen() {
        const tz::test::EnglishTexts english;
        tz::OptimizeView view(w_->frm(), w_->ui, nullptr);
        view.logic().FormShow();
        view.sync();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.windowTitle(), QString("Optimise mix"));
        // findChild gives null when no button has the name, and the lookup then goes on to the
        // labels, so one helper serves both kinds.
        const auto text = [&](const char* name) {
            if (auto* b = view.findChild<QPushButton*>(name)) return b->text();
            return tz::test::child<QLabel>(view, name)->text();
        };
        const struct {
            const char* name;
            const char* text;
        } captions[] = {{"lbl_ziele", "Targets (empty = no limit)"},
                        {"lbl_profil", "Profile:"},
                        {"lbl_quelle", "Source:"},
                        {"lbl_zeitlimit", "Time limit (s):"},
                        {"btn_profil_speichern", "Save profile"},
                        {"btn_profil_loeschen", "Delete profile"},
                        {"btn_optimieren", "Optimise"},
                        {"btn_uebernehmen", "Apply"},
                        {"btn_schliessen", "Close"}};
        for (const auto& c : captions) QCOMPARE(text(c.name), QString(c.text));
        // Gathers all titles of one side, so that comparing whole lists also catches a missing,
        // extra or misplaced column.
        const auto titles = [&](const char* table, Qt::Orientation o) {
            QAbstractItemModel* m = tz::test::child<QTableView>(view, table)->model();
            QStringList list;
            for (int i = 0; i < (o == Qt::Horizontal ? m->columnCount() : m->rowCount()); ++i)
                list << m->headerData(i, o).toString();
            return list;
        };
        // The extra parentheses are needed: the preprocessor splits macro arguments at commas
        // inside braces.
        QCOMPARE(titles("grd_ziele", Qt::Horizontal), (QStringList{"min %", "max %"}));
        QCOMPARE(titles("grd_ziele", Qt::Vertical),
                 (QStringList{"Protein", "Fat", "Carbohydrate", "Solubility"}));
        QCOMPARE(
            titles("grd_zutaten", Qt::Horizontal),
            (QStringList{"Ingredient", QString::fromUtf8("€/kg"), "Max %", "Min %", "Fixed %"}));
        QCOMPARE(titles("grd_ergebnis", Qt::Horizontal), (QStringList{"Ingredient", "Share %"}));
        QCOMPARE(titles("grd_warum", Qt::Horizontal),
                 (QStringList{"Ingredient / target", "Role", "Price / effect"}));
        auto* source = tz::test::child<QComboBox>(view, "cmb_quelle");
        QCOMPARE(source->itemText(0), QString("Ingredients in the recipe"));
        QCOMPARE(source->itemText(1), QString("Group: Mehle"));
        QCOMPARE(source->count(), 2);  // the picker's entry for every group is no group
        // A group picked by its English entry takes that group's ingredients.
        source->setCurrentIndex(1);
        // The handler receives the translated text "Group: Mehle" and must still find the group
        // Mehle behind it.
        emit source->textActivated(source->itemText(1));
        QCOMPARE(view.logic().candidates.size(), std::size_t{2});
        view.logic().grd_ziele.min[tz::NutProtein] = "40";
        QTest::mouseClick(tz::test::child<QPushButton>(view, "btn_optimieren"), Qt::LeftButton);
        // Only the words change with the language; the price keeps its decimal comma.
        QCOMPARE(text("lbl_status"),
                 QString::fromUtf8("Cheapest mix with one decimal place: 1,92 € per kg"));
        QCOMPARE(text("lbl_satz"),
                 QString("The price is set by Protein min 40 %; without this limit the mix "
                         "would be cheaper."));
        // The button serves as the cancel button during a search, so its own caption has to come
        // back afterwards.
        QCOMPARE(text("btn_optimieren"), QString("Optimise"));
    }

    void infeasibleTargetsAreExplained() {
        // Even pure Heringsmehl has only 70 % protein, so this minimum fails by itself. The
        // reachable range runs from the poorest ingredient, 9 %, to the richest, 70 %.
        setCell("grd_ziele", 0, 0, "80");
        QTest::mouseClick(child<QPushButton>("btn_optimieren"), Qt::LeftButton);
        QVERIFY(child<QLabel>("lbl_satz")->text().contains("Protein min 80 %"));
        QVERIFY(child<QPlainTextEdit>("lst_probleme")
                    ->toPlainText()
                    .contains(QString::fromUtf8(
                        "Protein: mit diesen Zutaten 9,0 bis 70,0 % erreichbar")));
        QVERIFY(!child<QPushButton>("btn_uebernehmen")->isEnabled());
    }
};

// Provides main() with a QApplication, which widgets need. The .moc include must follow the class,
// because Q_OBJECT is used in a .cpp file here and moc's output needs the full definition.
QTEST_MAIN(OptimizeViewTest)
#include "optimize_view_qtest.moc"
