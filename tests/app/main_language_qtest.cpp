// The main window in both languages: every caption in its box, English where
// English is chosen, German under a German or a plain C environment, and the
// switch through "Einstellungen" → "Sprache" that a restart brings on screen.
// A started program is this test executable run again with TZ_LANGUAGE_CHILD
// naming the program folder: it chooses its language as the program does at
// start and writes its captions to that folder.
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/interface_language.h"
#include "app/main_view.h"
#include "app/program.h"
#include "mix/recipe_grid.h"
#include "platform/files.h"
#include "platform/qt_ui.h"
#include "tests/support/fake_ui.h"
#include "tests/support/fixed_day.h"
#include "tests/support/language.h"
#include "tests/support/qt_main_window.h"
#include "tests/support/qt_text_fits.h"
#include "windows/picture_view.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguageChild = "TZ_LANGUAGE_CHILD";
constexpr const char* kCaptionsFile = "captions.txt";

// The controls whose captions tell the language, in the order the started program writes them.
QStringList captionsOf(const QMainWindow& view) {
    QStringList captions;
    for (const QAction* menu : view.menuBar()->actions()) captions << menu->text();
    for (const char* name : {"Button1", "Button2", "Button4", "Button9", "btn_calc"})
        captions << view.findChild<QPushButton*>(name)->text();
    for (const char* name : {"Label6", "Label7", "lbl_h2o", "StatusBar1_panel0"})
        captions << view.findChild<QLabel*>(name)->text();
    captions << view.findChild<QCheckBox*>("chk_roll")->text();
    return captions;
}

const QStringList kGermanCaptions{"&Datei",
                                  "&Bearbeiten",
                                  "&Einstellungen",
                                  "E&xtras",
                                  "&Hilfe",
                                  "Bearbeiten",
                                  "Hinzufügen",
                                  "Zeile löschen",
                                  "Alles löschen",
                                  "Berechnen ",
                                  "Name des Boiliemixes",
                                  "Bemerkungen zum Mix",
                                  " Löslichkeit",
                                  "Datensätze: 78",
                                  "Ja / Nein"};
const QStringList kEnglishCaptions{
    "&File",       "&Edit",           "&Settings",  "&Tools",     "&Help",    "Edit database",
    "Add",         "Delete row",      "Delete all", "Calculate ", "Mix name", "Notes on the mix",
    " Solubility", "Ingredients: 78", "Yes / No"};

// What a started program does: the language from its settings and the
// environment, then the windows, whose captions go to the program folder.
void runStartedProgram(const std::string& folder) {
    tz::useStartLanguage(folder, tz::executableFolder(),
                         tz::LanguageEnvironment::fromEnvironment());
    {
        tz::test::FakeUi ui;
        tz::Program program(ui, folder, tz::Locale::german(), tz::test::fixedDay);
        tz::MainView view(program.frm_main(), ui);
        std::ofstream(folder + kCaptionsFile) << captionsOf(view).join('\n').toStdString();
    }
    tz::chooseLanguage(tz::Language::German, {});
}

// This test run again as a started program over folder, with LANG set to lang
// and the other language variables unset; the captions it wrote.
QStringList captionsOfStart(const std::string& folder, const QString& lang, const char* slot) {
    fs::remove(folder + kCaptionsFile);
    QProcess started;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(variable);
    env.insert("LANG", lang);
    env.insert(kLanguageChild, QString::fromStdString(folder));
    started.setProcessEnvironment(env);
    started.start(QCoreApplication::applicationFilePath(), {"main_language_qtest", slot});
    if (!started.waitForFinished(60'000) || started.exitCode() != 0) return {"<did not start>"};
    std::ifstream in(folder + kCaptionsFile);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return QString::fromStdString(text).split('\n');
}

// The captions of a shown main window that need more room than they have.
// The recipe grid draws its column titles from the header's margin on; its
// narrow number columns are laid out to cut their German titles, and a title
// there must need no more room than the German one. The title of the number
// column lies over the grid's corner. The names and figures of the
// "Kalkulation" box lie over their whole bar, the name to the left, the figure
// to the right: together they must fit the bar. A status panel's text must fit
// its panel.
QStringList mainMisfits(const QWidget& view) {
    QStringList misfits;
    for (const QString& misfit : tz::test::textMisfits(view)) {
        if (misfit.startsWith("column ") || misfit.startsWith("StringGrid1_corner")) continue;
        if (misfit.startsWith("lbl_") && misfit.contains(" runs into lbl_")) continue;
        misfits << misfit;
    }
    // The picker's list is the only other one with column titles.
    for (const QString& misfit : tz::test::textMisfits(*view.findChild<QWidget*>("GroupBox1")))
        if (misfit.startsWith("column ")) misfits << misfit;

    const auto* grid = view.findChild<QTableView*>("StringGrid1");
    const QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        const QString german = QString::fromUtf8(tz::RecipeGrid::kHeaders[std::size_t(c) + 1]);
        const int room =
            std::max(header->sectionSize(c) - 2 * margin, metrics.horizontalAdvance(german));
        if (metrics.horizontalAdvance(title) > room) misfits << "StringGrid1 column " + title;
    }
    const auto* corner = grid->findChild<QLabel*>("StringGrid1_corner");
    if (corner->fontMetrics().horizontalAdvance(corner->text()) > corner->width())
        misfits << "StringGrid1_corner text";

    for (const QProgressBar* bar : view.findChildren<QProgressBar*>()) {
        const QList<QLabel*> labels = bar->findChildren<QLabel*>();
        int width = 0;
        for (const QLabel* label : labels)
            width += label->fontMetrics().horizontalAdvance(label->text());
        // The widest figure the box shows beside the name: "100% " or "12,34 € ".
        const QString figure = bar->objectName() == "pb_preis" ? "12,34 € " : "100% ";
        if (labels.size() == 2) width += labels[0]->fontMetrics().horizontalAdvance(figure);
        if (width + 4 > bar->width()) misfits << bar->objectName() + " caption and figure";
    }
    for (int i = 0; i < 3; ++i) {
        const auto* panel = view.findChild<QLabel*>(QString("StatusBar1_panel%1").arg(i));
        // A framed label indents its text by half an "x" unless told otherwise.
        const int indent = panel->indent() >= 0 ? panel->indent()
                           : panel->frameWidth() > 0
                               ? panel->fontMetrics().horizontalAdvance('x') / 2
                               : 0;
        const int needed = panel->fontMetrics().horizontalAdvance(panel->text()) +
                           2 * panel->frameWidth() + indent;
        if (needed > panel->width()) misfits << panel->objectName() + " text";
    }
    return misfits;
}

void putBundledDatabase(const tz::test::TempDir& dir) {
    fs::create_directories(dir.fsPath() / "Datenbank");
    fs::copy_file(std::string(TZ_SOURCE_DIR) + "/resources/Datenbank/default.tdd",
                  dir.file("Datenbank/default.tdd"));
    dir.write("options.ini", "[datenbank]\ndatei=Datenbank/default.tdd\n[options]\ntips=0\n");
}

}  // namespace

class MainLanguageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<tz::test::MainWindowUnderTest> w_;

    // The program over the bundled database, as a user first sees it.
    void startWithTheBundledDatabase() {
        w_ = std::make_unique<tz::test::MainWindowUnderTest>();
        putBundledDatabase(w_->dir);
        QVERIFY(w_->start());
    }
    QAction* action(const char* name) { return w_->view->findChild<QAction*>(name); }
    QStringList menuTexts(const char* menu) {
        QStringList texts;
        for (const QAction* a : w_->view->findChild<QMenu*>(menu)->actions())
            if (!a->isSeparator()) texts << a->text();
        return texts;
    }

private slots:
    void cleanup() { w_.reset(); }

    void everyCaptionFitsInGerman() {
        startWithTheBundledDatabase();
        QCOMPARE(captionsOf(*w_->view), kGermanCaptions);
        QCOMPARE(menuTexts("Einstellungen1"),
                 (QStringList{"Optionen", "History löschen", "Sprache"}));
        QCOMPARE(menuTexts("Sprache1"), (QStringList{"Deutsch", "English"}));
        QVERIFY(action("Deutsch1")->isChecked());
        QVERIFY(!action("English1")->isChecked());
        const QStringList misfits = mainMisfits(*w_->view);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
    }

    void everyCaptionIsEnglishAndFitsWhenEnglishIsChosen() {
        const tz::test::EnglishTexts english;
        startWithTheBundledDatabase();
        QCOMPARE(captionsOf(*w_->view), kEnglishCaptions);
        QCOMPARE(menuTexts("Datei1"),
                 (QStringList{"Open", "Export as CSV…", "Recent files", "Quit"}));
        QCOMPARE(menuTexts("Bearbeiten1"),
                 (QStringList{"Undo", "Redo", "Fill up to 100 %", "Scale shares to 100 %"}));
        QCOMPARE(menuTexts("Einstellungen1"),
                 (QStringList{"Options", "Clear recent files", "Language"}));
        QCOMPARE(menuTexts("Sprache1"), (QStringList{"Deutsch", "English"}));
        QCOMPARE(menuTexts("Extras1"), QStringList{"Optimise mix…"});
        QCOMPARE(menuTexts("Hilfe1"), QStringList{"About"});
        QVERIFY(action("English1")->isChecked());
        const struct {
            const char* name;
            const char* text;
        } labels[] = {{"Label5", "Mixed on"},
                      {"Label8", "Eggs per kg"},
                      {"Label3", "Quantity     Rolling service"},
                      {"Label2", "  Calculation                "},
                      {"lbl_prozent", " Total share"},
                      {"lbl_khd", " Carbs"},
                      {"lbl_preis", " Cost"},
                      {"Label1", "<- Filter groups"},
                      {"StatusBar1_panel1", "Database file \"default.tdd\" loaded successfully!"},
                      {"StatusBar1_panel2", "Wet nets"}};
        for (const auto& l : labels)
            QCOMPARE(w_->child<QLabel>(l.name)->text(), QString::fromUtf8(l.text));
        QCOMPARE(w_->child<QPushButton>("Button3")->text(), QString("Close"));
        QCOMPARE(w_->child<QPushButton>("SpeedButton1")->text(), QString("Save        "));
        QCOMPARE(w_->child<QWidget>("pb_h2o")->accessibleName(), QString("Solubility"));
        const QStringList misfits = mainMisfits(*w_->view);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(", ")));
    }

    // Whatever the machine's environment, a start under a German or the plain C
    // locale speaks German, one naming English first speaks English.
    void aStartSpeaksTheLanguageItsEnvironmentNames() {
        if (const QByteArray child = qgetenv(kLanguageChild); !child.isEmpty())
            return runStartedProgram(child.toStdString());
        const tz::test::TempDir dir;
        putBundledDatabase(dir);
        const std::string folder = dir.path();
        QCOMPARE(
            captionsOfStart(folder, "de_DE.UTF-8", "aStartSpeaksTheLanguageItsEnvironmentNames"),
            kGermanCaptions);
        QCOMPARE(captionsOfStart(folder, "C", "aStartSpeaksTheLanguageItsEnvironmentNames"),
                 kGermanCaptions);
        QCOMPARE(
            captionsOfStart(folder, "en_GB.UTF-8", "aStartSpeaksTheLanguageItsEnvironmentNames"),
            kEnglishCaptions);
    }

    // Standard buttons and the file dialog; the print dialog takes its texts from the same file.
    void qtsOwnDialogsSpeakTheChosenLanguage() {
        const struct {
            tz::Language language;
            const char* cancel;
            const char* save;
            const char* lookIn;
        } cases[] = {{tz::Language::German, "Abbrechen", "Speichern", "Suchen in:"},
                     {tz::Language::English, "Cancel", "Save", "Look in:"}};
        for (const auto& c : cases) {
            tz::useQtTranslations(c.language);
            const QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
            QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString(c.cancel));
            QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QString(c.save));
            QFileDialog dialog;
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            QCOMPARE(dialog.labelText(QFileDialog::LookIn), QString(c.lookIn));
        }
    }

    // The headers of the options and about windows and the picker's banner carry
    // words; the other pictures only names.
    void picturesWithWordsAreShownInEnglish() {
        tz::initResources();
        const auto picture = [](const QString& path) {
            return tz::svgPixmap(path, QSize(527, 130), 1.0).toImage();
        };
        const char* const worded[] = {":/options_header", ":/about_header", ":/banner"};
        std::vector<QImage> german;
        for (const char* name : worded) german.push_back(picture(QString(name) + ".svg"));
        const QImage background = picture(":/background.svg");
        const tz::test::EnglishTexts english;
        for (std::size_t i = 0; i < std::size(worded); ++i) {
            const QString name = worded[i];
            QCOMPARE(picture(name + ".svg"), picture(name + "_en.svg"));
            QVERIFY2(picture(name + ".svg") != german[i], worded[i]);
        }
        QCOMPARE(picture(":/background.svg"), background);
    }

    void englishChosenInTheMenuIsSpokenAfterTheRestart() {
        if (const QByteArray child = qgetenv(kLanguageChild); !child.isEmpty())
            return runStartedProgram(child.toStdString());
        startWithTheBundledDatabase();
        w_->ui.answers.push_back(tz::MsgResult::Ok);
        action("English1")->trigger();
        QCOMPARE(w_->ui.newInstances, 1);
        QVERIFY(w_->frm().closed);
        QVERIFY(action("English1")->isChecked());
        QVERIFY(!action("Deutsch1")->isChecked());
        // The program still speaks German until it starts again.
        QCOMPARE(captionsOf(*w_->view), kGermanCaptions);
        QCOMPARE(w_->frm().settings().extraValue("oberflaeche", "sprache").value_or(""),
                 std::string("en"));

        // The new instance, in the same German environment.
        QCOMPARE(captionsOfStart(w_->dir.path(), "de_DE.UTF-8",
                                 "englishChosenInTheMenuIsSpokenAfterTheRestart"),
                 kEnglishCaptions);
    }
};

QTEST_MAIN(MainLanguageTest)
#include "main_language_qtest.moc"
