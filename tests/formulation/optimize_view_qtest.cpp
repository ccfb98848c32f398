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

#include <memory>
#include <random>

#include "app/main_view.h"
#include "app/program.h"
#include "formulation/optimize.h"
#include "formulation/optimize_view.h"
#include "tests/support/fake_ui.h"
#include "tests/support/qt_find.h"
#include "tests/support/qt_main_window.h"
#include "tests/support/temp_dir.h"

namespace {

std::string indexXml(const char* id, const char* gruppe, const char* name, const char* preis,
                     const char* einsetzbar, const char* protein) {
    return std::string("<index><id>") + id + "</id><gruppe>" + gruppe + "</gruppe><beschreibung>" +
           name + "</beschreibung><lieferant>Hof</lieferant><preis>" + preis +
           "</preis><einsetzbar>" + einsetzbar + "</einsetzbar><protein>" + protein +
           "</protein><fett>0</fett><kohlenhydr>0</kohlenhydr><sch\xFCttgewicht>1</"
           "sch\xFCttgewicht><h2o>0</h2o></index>";
}

constexpr int kLongCaseSize = 400;

const std::string kOptimizeDb =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tandorix><gruppen><inhalt>Mehle</inhalt>"
    "</gruppen><zutaten>" +
    indexXml("1", "Mehle", "Heringsmehl", "2,85", "", "70") +
    indexXml("2", "Mehle", "Maismehl", "0,95", "", "9") + "</zutaten></tandorix>";

// Lets the window's events through while a search runs, as the program's own Ui does.
struct PumpingUi : tz::test::FakeUi {
    void processEvents() override {
        FakeUi::processEvents();
        QCoreApplication::processEvents();
    }
};

// Many candidates with three-decimal data and every nutrient within half a
// point: a search of several seconds.
std::vector<tz::Candidate> longCase() {
    std::mt19937 rng(99);
    const auto thousandths = [&](int range) {
        const int v = int(rng() % unsigned(range));
        return std::to_string(v / 1000) + "," + std::to_string(1000 + v % 1000).substr(1);
    };
    std::vector<tz::Candidate> out;
    for (int i = 0; i < kLongCaseSize; ++i) {
        tz::Candidate c;
        c.description = "Zutat " + std::to_string(i);
        c.price = thousandths(6000);
        c.nutrients = {thousandths(80000), thousandths(30000), thousandths(85000),
                       thousandths(100000)};
        c.upper = "20";
        out.push_back(c);
    }
    return out;
}

}  // namespace

class OptimizeViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<tz::test::MainWindowUnderTest> w_;
    tz::OptimizeView* view_ = nullptr;

    template <typename T>
    T* child(const char* name) {
        return tz::test::child<T>(*view_, name);
    }
    void setCell(const char* table, int row, int col, const char* text) {
        QAbstractItemModel* m = child<QTableView>(table)->model();
        QVERIFY(m->setData(m->index(row, col), QString::fromUtf8(text), Qt::EditRole));
    }

private slots:
    void init() {
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        w_->dir.write("zutaten.tdd", kOptimizeDb);
        w_->dir.write("options.ini", "[datenbank]\ndatei=" + w_->dir.file("zutaten.tdd") + "\n");
        QVERIFY(w_->start(tz::test::MainWindowUnderTest::Shown::No));
        // The whole group "Mehle" as the recipe, as the picker would copy it.
        tz::Tfrm_main& frm = w_->frm();
        frm.Button2Click();
        for (std::size_t i = 0; i < 2; ++i) {
            frm.picker.select(i);
            frm.ListView1DblClick();
        }
        view_ = &tz::showOptimizeWindow(w_->view.get(), frm, w_->ui);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_));
    }
    void cleanup() { w_.reset(); }

    void menuExtrasOpensTheWindow() {
        auto* action = tz::test::child<QAction>(*w_->view, "Mixoptimieren1");
        QCOMPARE(action->text(), QString::fromUtf8("Mix optimieren…"));
        QCOMPARE(tz::test::child<QMenu>(*w_->view, "Extras1")->title(), QString("E&xtras"));
    }

    void controlsCarryTheirNames() {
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
        QCOMPARE(QString::fromStdString(frm.StringGrid1.cell(tz::ColShare, 1)), QString("50,9"));
        QCOMPARE(QString::fromStdString(frm.StringGrid1.cell(tz::ColShare, 2)), QString("49,1"));
        QCOMPARE(QString::fromStdString(frm.summary.lbl_prot_prozent), QString("40% "));
    }

    void aGroupResultMatchesRecipeRowsAndZeroesTheOthers() {
        // A row typed by hand belongs to no group: the result leaves it at share 0.
        tz::Tfrm_main& frm = w_->frm();
        const int salt = frm.StringGrid1.rowCount() - 1;
        frm.StringGrid1.setCell(tz::ColDescription, salt, "Salz");
        for (int c :
             {tz::ColPrice, tz::ColProtein, tz::ColFat, tz::ColCarbs, tz::ColBulk, tz::ColH2o})
            frm.StringGrid1.setCell(c, salt, "0,5");
        frm.StringGrid1SetEditText(tz::ColShare, salt, "10");
        view_ = &tz::showOptimizeWindow(w_->view.get(), frm, w_->ui);
        auto* source = child<QComboBox>("cmb_quelle");
        QCOMPARE(source->itemText(1), QString("Gruppe: Mehle"));
        source->setCurrentIndex(1);
        emit source->textActivated(source->itemText(1));
        QCOMPARE(child<QTableView>("grd_zutaten")->model()->rowCount(), 2);
        setCell("grd_ziele", 0, 0, "40");
        QTest::mouseClick(child<QPushButton>("btn_optimieren"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("btn_uebernehmen"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(frm.StringGrid1.cell(tz::ColShare, 1)), QString("50,9"));
        QCOMPARE(QString::fromStdString(frm.StringGrid1.cell(tz::ColShare, salt)), QString("0"));
        QCOMPARE(frm.StringGrid1.rowCount(), salt + 2);  // nothing appended twice
        QCOMPARE(QString::fromStdString(frm.summary.lbl_prozent_prozent), QString("100% "));
    }

    // "Abbrechen" during a long search: the window answers at once with the best
    // mix so far (or says none was found yet), never with a failure.
    void cancelAnswersPromptly() {
        PumpingUi ui;
        tz::OptimizeView view(w_->frm(), ui, nullptr);
        tz::Tfrm_optimize& logic = view.logic();
        logic.FormShow();
        logic.candidates = longCase();
        logic.grd_ziele.min = {"38,2", "8,1", "30,4", "40,6"};
        logic.grd_ziele.max = {"38,7", "8,6", "30,9", "41,1"};
        logic.edt_zeitlimit = "600";
        view.sync();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* button = tz::test::child<QPushButton>(view, "btn_optimieren");
        QElapsedTimer sinceCancel;
        // Early: no one-decimal mix keeps these targets, which is proven at once,
        // and the nearest-mix search that follows has a quarter second.
        QTimer::singleShot(100, &view, [&] {
            QVERIFY(logic.busy);
            sinceCancel.start();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(sinceCancel.isValid(), "the search ended before it could be cancelled");
        const qint64 ms = sinceCancel.elapsed();
        qInfo("answer %lld ms after the click", static_cast<long long>(ms));
        // Measured at 26–52 ms alone; the bound leaves room for a busy test machine
        // and still catches a cancel that waits for the solver's root processing (seconds).
        QVERIFY(ms < 500);
        QVERIFY(!logic.busy);
        QVERIFY(ui.messages.empty());  // a cancel is no failure
        const QString status = view.findChild<QLabel*>("lbl_status")->text();
        // Stopped in the search for the cheapest mix, or, when none keeps every
        // target, in the search for the nearest one.
        const QString sentence = view.findChild<QLabel*>("lbl_satz")->text();
        QVERIFY2(status.startsWith("Abgebrochen") || sentence.contains("abgebrochen"),
                 qPrintable(status + " / " + sentence));
        QVERIFY(!status.contains(QString::fromUtf8("Günstigster")));
        QCOMPARE(tz::test::child<QPushButton>(view, "btn_uebernehmen")->isEnabled(),
                 !logic.answer().tenths.empty());
    }

    void infeasibleTargetsAreExplained() {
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

QTEST_MAIN(OptimizeViewTest)
#include "optimize_view_qtest.moc"
