// Every path that carries the nutrients, fed with a value of its own per
// nutrient: each must arrive in its own place, so two nutrients trading places
// in any one list fails here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "database/database_csv.h"
#include "database/database_file.h"
#include "formulation/lp_solver.h"
#include "formulation/optimizer.h"
#include "formulation/profiles.h"
#include "mix/calculation.h"
#include "mix/hints.h"
#include "mix/mix_file.h"
#include "mix/mix_summary.h"
#include "mix/recipe_csv.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"
#include "windows/chart.h"
#include "windows/options.h"

namespace tz {
namespace {

using test::FakeUi;
using test::TempDir;
using ::testing::HasSubstr;

// Each nutrient's value, and what a share of 100 % makes of it in the box
// (rounded half to even).
constexpr const char* kProtein = "31,5";     // 32
// The values carry a decimal comma, as the German locale writes them. They differ from each other
// before and after rounding, so a swap still shows where only whole percents are left.
constexpr const char* kFat = "7,25";         // 7
constexpr const char* kCarbs = "42,75";      // 43
constexpr const char* kSolubility = "11,5";  // 12
// Not a percentage, so it has no total. It sits between carbohydrates and solubility in the files
// and tables, which makes it easy to be off by one there.
constexpr const char* kBulk = "480";

// The field order of the database: protein, fat and carbohydrates are fields 6 to 8, bulk is 9 and
// solubility 10. In the grid below each of them is one column further on.
IngredientRecord nutrientRecord() {
    IngredientRecord rec;
    rec.fields = {"7",      "Mehle", "Fischmehl", "Nord", "2,5",      "30",
                  kProtein, kFat,    kCarbs,      kBulk,  kSolubility};
    return rec;
}

// One row at 100 % with the nutrients in the grid's own columns, by number.
RecipeGrid nutrientGrid() {
    RecipeGrid g;
    g.writeHeader();
    // Title row, ingredient and an empty row below it.
    g.setRowCount(3);
    g.setCell(ColShare, 1, "100");
    g.setCell(ColDescription, 1, "Fischmehl");
    g.setCell(ColPrice, 1, "2,5");
    // Written by hand, as nothing recalculates this grid: 100 % of 2,5 is 2,5.
    g.setCell(ColCost, 1, "2,5");
    g.setCell(7, 1, kProtein);
    g.setCell(8, 1, kFat);
    g.setCell(9, 1, kCarbs);
    g.setCell(10, 1, kBulk);
    g.setCell(11, 1, kSolubility);
    g.renumberRows();
    return g;
}

// The options passed in bring their own line ends. All of them land in the one section opened
// here.
std::string optionsIni(const std::string& options) { return "[options]\r\n" + options; }

TEST(NutrientPlaces, RecordFieldsDatabaseElementsAndCsvColumns) {
    TempDir dir;
    IngredientDatabase db;
    db.records = {nutrientRecord()};
    db.groups = {"Mehle"};
    // Matches the number of the only record, which is 7.
    db.idmax = 7;
    const std::string path = dir.path() + "n.tdd";
    SaveDatabaseFile(db, path, "01.02.2026");
    // The raw bytes are checked as well as the record read back. If writer and reader both swapped
    // the same two nutrients, the round trip alone would still succeed.
    const std::string bytes = readFileBounded(path, 1 << 20);
    // In this file the ü is the single byte FC, while the CSV texts further down are compared with
    // the ü as it stands in the source. The escape ends by itself before the t, which is not a
    // hexadecimal digit.
    EXPECT_THAT(bytes, HasSubstr("<protein>31,5</protein><fett>7,25</fett><kohlenhydr>42,75"
                                 "</kohlenhydr><sch\xFCttgewicht>480</sch\xFCttgewicht><h2o>11,5"
                                 "</h2o>"));
    // Whole records are compared, so the fields around the nutrients must survive as well. at()
    // throws on an empty list, which fails the test instead of reading past the end.
    EXPECT_EQ(LoadDatabaseFile(path).records.at(0), nutrientRecord());

    const std::string csv = databaseToCsv({nutrientRecord()}, Locale::german());
    // Titles and values are checked separately, because a column is right only when both lines use
    // the same order.
    EXPECT_THAT(csv, HasSubstr("\"Prot%\";\"Fett%\";\"Khd%\";\"Schüttgw\";\"H2O\"\r\n"));
    EXPECT_THAT(csv, HasSubstr("\"31,5\";\"7,25\";\"42,75\";\"480\";\"11,5\"\r\n"));
    EXPECT_EQ(databaseFromCsv(csv, Locale::german(), kMaxDatabaseRecords, {}).at(0),
              nutrientRecord());

    // The editor's labels and the list's titles, field by field.
    EXPECT_STREQ(IngredientRecord::kInputLabels[6], "Protein%");
    // The index is the same as in the record's fields. 9 is left out here because it is the bulk
    // weight and not one of the four nutrients.
    EXPECT_STREQ(IngredientRecord::kInputLabels[7], "Fett%");
    EXPECT_STREQ(IngredientRecord::kInputLabels[8], "Kohlenhydr%");
    EXPECT_STREQ(IngredientRecord::kInputLabels[10], "H2O-Löslich%");
    EXPECT_STREQ(IngredientRecord::kListTitles[6], "Prot%");
    EXPECT_STREQ(IngredientRecord::kListTitles[8], "Khd%");
    EXPECT_STREQ(IngredientRecord::kListTitles[10], "H2O");
}

TEST(NutrientPlaces, GridColumnsMixFileAndRecipeCsv) {
    const RecipeGrid g = nutrientGrid();
    // Row 0 holds the titles. They must agree with the column numbers that nutrientGrid() writes
    // to, or the values would stand under the wrong heading.
    EXPECT_EQ(g.cell(7, 0), "Prot");
    EXPECT_EQ(g.cell(8, 0), "Fett");
    EXPECT_EQ(g.cell(9, 0), "Khd");
    EXPECT_EQ(g.cell(11, 0), "h20");

    MixDocument mix;
    mix.name = "N";
    mix.kilo = "1";
    mix.rows = {g.row(1)};
    // The rows are compared whole after reading, and those from the file come back with this cell
    // empty.
    mix.rows[0].cells[ColId].clear();
    const std::string bytes = writeMixDocument(mix);
    // The recipe file has tag names of its own, such as prot and khd, where the database writes
    // protein and kohlenhydr.
    EXPECT_THAT(bytes, HasSubstr("<prot>31,5</prot><fett>7,25</fett><khd>42,75</khd><sch\xFCtt>"
                                 "480</sch\xFCtt><h2o>11,5</h2o>"));
    TempDir dir;
    writeFileAtomic(dir.path() + "n.tdx", bytes);
    EXPECT_EQ(readMixDocument(parseMixFile(dir.path() + "n.tdx"), Locale::german()).rows, mix.rows);

    MixInputs in;
    // Only a pointer is stored, so the grid must outlive the inputs.
    in.grid = &g;
    in.kilo = "1";
    in.totals = computeMixTotals(g, false, "0", Locale::german());
    const std::string csv = recipeToCsv(in, Locale::german());
    EXPECT_THAT(csv, HasSubstr("\"Protein %\";\"Fett %\";\"Kohlenhydrate %\";\"Schüttgewicht\";"
                               "\"H2O %\"\r\n"));
    EXPECT_THAT(csv, HasSubstr("\"31,5\";\"7,25\";\"42,75\";\"480\";\"11,5\"\r\n"));
    // The line of totals has the rounded percents in the same columns as the ingredient's values.
    // The bulk column stays empty there but must not be dropped, or the 12 would slip under the
    // wrong title.
    EXPECT_THAT(csv, HasSubstr("\"32\";\"7\";\"43\";\"\";\"12\"\r\n"));
}

TEST(NutrientPlaces, TotalsBoxAndHints) {
    TempDir dir;
    // Thresholds of their own, every one reached.
    writeFileAtomic(dir.path() + "options.ini",
                    optionsIni("tips=-1\r\nh2o=11\r\nprotein=31\r\nfett=6\r\nkhd=42\r\n"));
    // Created after the file is written, so that the thresholds of 11, 31, 6 and 42 are there to
    // be read. Each is one below the rounded total of its nutrient: 12, 32, 7 and 43.
    Settings settings(dir.path());
    MixSummary summary;
    // One call fills the totals, the labels, the bars and the hint texts. Each of these names the
    // nutrients separately, so each is checked on its own below.
    summary.update(nutrientGrid(), false, settings, Locale::german());

    const MixTotals& t = summary.totals;
    EXPECT_EQ(t.proteinPercent, 32);
    EXPECT_EQ(t.fatPercent, 7);
    EXPECT_EQ(t.carbohydratePercent, 43);
    EXPECT_EQ(t.solubilityPercent, 12);
    EXPECT_EQ(summary.lbl_prot_prozent, "32% ");
    EXPECT_EQ(summary.lbl_fett_prozent, "7% ");
    EXPECT_EQ(summary.lbl_khd_prozent, "43% ");
    EXPECT_EQ(summary.lbl_h2o_prozent, "12% ");
    EXPECT_EQ(summary.pb_protein.position, 32);
    EXPECT_EQ(summary.pb_fett.position, 7);
    EXPECT_EQ(summary.pb_khd.position, 43);
    EXPECT_EQ(summary.pb_h2o.position, 12);

    // The hints follow a different order from the totals: solubility comes first, then protein,
    // fat and carbohydrates.
    EXPECT_EQ(summary.TipTexts[1],
              "!!! Hinweis(H2O): Die Löslichkeit sollte 11% nicht überschreiten!");
    EXPECT_EQ(summary.TipTexts[2],
              "!!! Hinweis(Protein): Der Proteinanteil sollte 31% nicht überschreiten!");
    EXPECT_EQ(summary.TipTexts[3],
              "!!! Hinweis(Fett): Der Fettanteil sollte 6% nicht überschreiten!");
    EXPECT_EQ(summary.TipTexts[4],
              "!!! Hinweis(Khd): Der Kohlenhydratanteil sollte 42% nicht überschreiten!");

    // Thresholds just above each total: only that nutrient's hint goes.
    const std::map<std::string, std::size_t> slotOf{
        {"h2o", 1}, {"protein", 2}, {"fett", 3}, {"khd", 4}};
    const std::map<std::string, std::string> above{
        {"h2o", "13"}, {"protein", "33"}, {"fett", "8"}, {"khd", "44"}};
    for (const auto& [key, slot] : slotOf) {
        // Built anew in each pass, so that exactly one threshold differs from the set that
        // triggers all four hints.
        HintSettings hs;
        hs.tips = "-1";
        hs.h2o = "11";
        hs.protein = "31";
        hs.fett = "6";
        hs.khd = "42";
        // Spelled out per nutrient instead of looping over a list of the program, so that a mix-up
        // there cannot cancel itself out here.
        if (key == "h2o") hs.h2o = above.at(key);
        if (key == "protein") hs.protein = above.at(key);
        if (key == "fett") hs.fett = above.at(key);
        if (key == "khd") hs.khd = above.at(key);
        const HintResult r = evaluateHints(t, hs);
        // The slots count from 0 and the numbers in slotOf from 1. For "fett" this expects
        // slots[2] to be empty and the other three to be filled.
        for (std::size_t s = 1; s <= 4; ++s)
            EXPECT_EQ(r.slots[s - 1].empty(), s == slot) << key << " slot " << s;
    }
}

TEST(NutrientPlaces, SettingsKeysOptionsRowsAndEggValues) {
    TempDir dir;
    writeFileAtomic(dir.path() + "options.ini",
                    optionsIni("h2o=11\r\nprotein=31\r\nfett=6\r\nkhd=42\r\neiprotein=6,5\r\n"
                               "eifett=5\r\neikhd=0,4\r\n"));
    Settings settings(dir.path());
    // Each threshold can be asked for by nutrient or by settings key. Both ways must lead to the
    // same entry.
    EXPECT_EQ(settings.hintThreshold(NutProtein), "31");
    EXPECT_EQ(settings.hintThreshold(NutFat), "6");
    EXPECT_EQ(settings.hintThreshold(NutCarbs), "42");
    EXPECT_EQ(settings.hintThreshold(NutSolubility), "11");
    EXPECT_EQ(settings.hintThreshold(SettingKey::Protein), "31");
    EXPECT_EQ(settings.hintThreshold(SettingKey::Fett), "6");
    EXPECT_EQ(settings.hintThreshold(SettingKey::Khd), "42");
    EXPECT_EQ(settings.hintThreshold(SettingKey::H2o), "11");
    EXPECT_EQ(settings.eggValue(NutProtein), "6,5");
    EXPECT_EQ(settings.eggValue(NutFat), "5");
    EXPECT_EQ(settings.eggValue(NutCarbs), "0,4");
    // There is no egg setting for solubility, so the answer is zero and not one of the other three
    // values.
    EXPECT_EQ(settings.eggValue(NutSolubility), "0");
    EXPECT_EQ(settings.eggValue(SettingKey::EggProtein), "6,5");
    EXPECT_EQ(settings.eggValue(SettingKey::EggFett), "5");
    EXPECT_EQ(settings.eggValue(SettingKey::EggKhd), "0,4");

    // Defaults when the file has none.
    TempDir empty;
    Settings none(empty.path());
    EXPECT_EQ(none.hintThreshold(NutProtein), "40");
    EXPECT_EQ(none.hintThreshold(NutFat), "10");
    EXPECT_EQ(none.hintThreshold(NutCarbs), "50");
    EXPECT_EQ(none.hintThreshold(NutSolubility), "20");
    // The same defaults are stated in several places: the settings, the hint settings and the
    // table of thresholds. The checks keep them from drifting apart.
    EXPECT_EQ(HintSettings{}.protein, "40");
    EXPECT_EQ(HintSettings{}.fett, "10");
    EXPECT_EQ(HintSettings{}.khd, "50");
    EXPECT_EQ(HintSettings{}.h2o, "20");
    EXPECT_EQ(kDefaultThresholds, (NutrientThresholds{"40", "10", "50", "20"}));

    // The options window: each row stores under its own key.
    FakeUi ui;
    // Works on the settings that were empty so far, so any value found in them afterwards comes
    // from this window.
    Tfrm_options options(ui, none);
    options.HinweisGrid.writeLabels();
    options.eigrid.writeLabels();
    EXPECT_EQ(thresholdRowTitles(), (std::vector<std::string>{"Wasserlöslichkeit (H2O)", "Protein",
                                                              "Fett", "Kohlenhydrate (Khd)"}));
    // In the egg table carbohydrates stand before fat, the reverse of the order used for the
    // thresholds. This is the place where a shared list of names would go wrong.
    EXPECT_EQ(eggRowTitles(), (std::vector<std::string>{"Protein", "Kohlenhydrate", "Fett"}));
    // Each row gets a number that gives its place away: row 1 gets 11, row 2 gets 22, and so on up
    // to 44. The egg rows simply get 1 to 3.
    for (int row = 1; row <= 4; ++row) options.HinweisGrid.setValue(row, std::to_string(row * 11));
    for (int row = 1; row <= 3; ++row) options.eigrid.setValue(row, std::to_string(row));
    // Closing the window stores the entries, so the checks have to come after it.
    options.FormClose();
    EXPECT_EQ(none.stored(SettingKey::H2o), "11");
    EXPECT_EQ(none.stored(SettingKey::Protein), "22");
    EXPECT_EQ(none.stored(SettingKey::Fett), "33");
    EXPECT_EQ(none.stored(SettingKey::Khd), "44");
    EXPECT_EQ(none.stored(SettingKey::EggProtein), "1");
    EXPECT_EQ(none.stored(SettingKey::EggKhd), "2");
    EXPECT_EQ(none.stored(SettingKey::EggFett), "3");
    const std::string ini = readFileBounded(none.path(), 1 << 16);
    // The file is written with plain line feeds, although the files given to Settings above had
    // carriage returns too.
    EXPECT_THAT(ini, HasSubstr("h2o=11\nprotein=22\nfett=33\nkhd=44\n"));
    EXPECT_THAT(ini, HasSubstr("eiprotein=1\neikhd=2\neifett=3\n"));
}

TEST(NutrientPlaces, CalculationWithEggsAndChartBars) {
    const RecipeGrid g = nutrientGrid();
    CalculationInputs in;
    in.grid = &g;
    in.kilo = "1";
    in.eier = "10";  // ten eggs a kilogram: an egg's grams are its percent
    in.factor = "1,5";
    in.totals = computeMixTotals(g, false, "0", Locale::german());
    std::vector<std::string> reads;
    // Builds a getter that notes its key when it is called. Key and value are copied because the
    // getter outlives this call, while the list is held by reference and must outlive the
    // settings.
    const auto read = [&reads](std::string key, std::string value) {
        return [&reads, key, value] {
            reads.push_back(key);
            return value;
        };
    };
    CalculationSettings settings;
    settings.version = read("ver", "");
    settings.eggCalc = read("eicalc", "-1");
    settings.eggProtein = read("eiprotein", "6");
    settings.eggFat = read("eifett", "2");
    settings.eggCarbs = read("eikhd", "1");
    const CalculationReport report = buildCalculationReport(in, settings, Locale::german());
    // The eggs add 6, 2 and 1 to the rounded totals of 32, 7 and 43, which gives 38, 9 and 44.
    // Solubility keeps its 12, since eggs have no value for it.
    EXPECT_EQ(report.protein, 38);
    EXPECT_EQ(report.fat, 9);
    EXPECT_EQ(report.carbohydrates, 44);
    EXPECT_EQ(report.solubility, 12);
    // The log shows each setting being read once, with the switch for the eggs first and the
    // version last. The getters were assigned in another order, so this is the order of the
    // calculation itself.
    EXPECT_EQ(reads, (std::vector<std::string>{"eicalc", "eiprotein", "eifett", "eikhd", "ver"}));

    // The thresholds are given as protein, fat, carbohydrates and solubility. Fat sits exactly on
    // its threshold of 9 and counts as reached, while 44 against 45 and 12 against 13 do not.
    const MixChart chart = buildMixChart(report, {"30", "9", "45", "13"}, Locale::german());
    const std::vector<std::tuple<std::string, std::int64_t, int, bool>> bars{
        {"Protein", 38, 30, true},
        {"Fett", 9, 9, true},
        {"Kohlenhydrate", 44, 45, false},
        {"Wasserlöslichkeit", 12, 13, false}};
    // Has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(chart.nutrients.size(), bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto& [name, value, threshold, reached] = bars[i];
        EXPECT_EQ(chart.nutrients[i].name, name) << i;
        EXPECT_EQ(chart.nutrients[i].value, value) << i;
        EXPECT_EQ(chart.nutrients[i].threshold, threshold) << i;
        EXPECT_EQ(chart.nutrients[i].reached, reached) << i;
    }
}

TEST(NutrientPlaces, OptimiserCandidatesTargetsProfilesAndEggs) {
    const Candidate fromRecord = Candidate::fromRecord(nutrientRecord());
    const Candidate fromRow = Candidate::fromRow(nutrientGrid().row(1));
    // The optimiser's order leaves out the bulk weight. A record supplies fields 6, 7, 8 and 10
    // and a grid row columns 7, 8, 9 and 11, and both must give this same array.
    const std::array<std::string, kNutrients> expected{kProtein, kFat, kCarbs, kSolubility};
    EXPECT_EQ(fromRecord.nutrients, expected);
    EXPECT_EQ(fromRow.nutrients, expected);
    EXPECT_EQ(fromRecord.bulk, kBulk);
    EXPECT_EQ(kNutrientNames, (std::array<const char*, kNutrients>{
                                  "Protein", "Fett", "Kohlenhydrate", "Löslichkeit"}));

    TempDir dir;
    Settings settings(dir.path());
    TargetProfiles profiles(settings);
    Targets targets;
    // All eight limits differ, so the test notices both two nutrients trading places and a minimum
    // landing in the maximum.
    targets.min = {"31", "6", "42", "11"};
    targets.max = {"33", "8", "44", "13"};
    profiles.save("Sommer", targets);
    // The profile's name becomes part of the section name. Two minima and two maxima are looked up
    // by key, one for each nutrient, because loading the profile back would not reveal a swap made
    // in both directions.
    EXPECT_EQ(settings.extraValue("ziele_Sommer", "protein_min"), "31");
    EXPECT_EQ(settings.extraValue("ziele_Sommer", "fett_min"), "6");
    EXPECT_EQ(settings.extraValue("ziele_Sommer", "khd_max"), "44");
    EXPECT_EQ(settings.extraValue("ziele_Sommer", "h2o_max"), "13");
    EXPECT_EQ(profiles.load("Sommer"), targets);

    // Each egg value is checked under its own name.
    const std::vector<std::pair<std::string EggInput::*, std::string>> eggs{
        {&EggInput::protein, "Ei, Protein '500' liegt nicht zwischen 0 und 100 g."},
        {&EggInput::fat, "Ei, Fett '500' liegt nicht zwischen 0 und 100 g."},
        {&EggInput::carbs, "Ei, Kohlenhydrate '500' liegt nicht zwischen 0 und 100 g."}};
    auto solver = makeCoinSolver();
    for (const auto& [field, message] : eggs) {
        FormulationInput in;
        in.candidates = {fromRecord};
        // The three egg values start at 1, which is within the limits. Only the one overwritten
        // next is out of range, so the message must name that one.
        in.eggs = {true, "4", "1", "1", "1"};
        in.eggs.*field = "500";
        // The check happens in the constructor, so nothing has to be solved. The whole text is
        // compared, because the nutrient's name in it is the point of the test.
        EXPECT_THAT([&] { Optimizer(in, Locale::german(), *solver); },
                    ThrowsMessage<AppError>(::testing::StrEq(message)));
    }
}

}  // namespace
}  // namespace tz
