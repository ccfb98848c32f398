#pragma once
// The nutrients, written down once. Every list of nutrients the program walks
// (record fields, grid columns, box lines, hints, chart bars, optimiser targets,
// CSV columns, settings keys, egg values) loops over this table; a row added
// here gets all of them. File vocabulary stays plain text; what a user reads is
// German, marked for the catalogue and shown through tx().
#include <array>
#include <cstddef>

#include "platform/text.h"

namespace tz {

struct NutrientInfo {
    // ---- file vocabulary ----
    const char* databaseElement;   // element of a database record
    const char* mixElement;        // element of a recipe row in a mix file
    const char* settingsKey;       // [options] threshold key; stem of the profile keys
    const char* eggKey;            // [options] grams in one egg; nullptr: an egg brings none
    const char* defaultThreshold;  // what the hints take while the file has no threshold
    const char* databaseCsvTitle;  // its column title in the database CSV (the import reads it)
    const char* databaseCsvTitleEnglish;  // the same in an English interface's CSV
    const char* recipeCsvTitle;           // its column title in the recipe export, through tx()
    // ---- places ----
    int recordField;   // index in an ingredient record
    int gridColumn;    // column of the recipe grid
    int gridWidth;     // that column's width in pixels
    int listWidth;     // width of its column in the ingredient list
    int thresholdRow;  // hint slot and row of the options' threshold grid, from 0
    int eggRow;        // row of the options' egg grid, from 0; -1 without an egg key
    // ---- control names of its line in the "Kalkulation" box ----
    const char* boxBar;    // the bar
    const char* boxName;   // the caption on it
    const char* boxValue;  // the figure on it
    // ---- texts a user reads (German; through tx() where shown) ----
    const char* name;              // chart bar, egg row: "Kohlenhydrate"
    const char* thresholdCaption;  // threshold row: "Kohlenhydrate (Khd)"
    const char* targetName;        // optimiser targets and their messages
    const char* boxCaption;        // line of the "Kalkulation" box
    const char* gridTitle;         // title of its recipe grid column
    const char* inputLabel;        // the database editor's input
    const char* listTitle;         // column of the ingredient list
    const char* hint;              // the hint; "%1" is the threshold as stored
};

// Row order is the order of the record, the grid, the box, the chart and the
// optimiser; the threshold and egg rows keep their own order through the table.
inline constexpr NutrientInfo kNutrientTable[] = {
    {.databaseElement = "protein",
     .mixElement = "prot",
     .settingsKey = "protein",
     .eggKey = "eiprotein",
     .defaultThreshold = "40",
     .databaseCsvTitle = "Prot%",
     .databaseCsvTitleEnglish = "Prot%",
     .recipeCsvTitle = txMark("Protein %"),
     .recordField = 6,
     .gridColumn = 7,
     .gridWidth = 20,
     .listWidth = 43,
     .thresholdRow = 1,
     .eggRow = 0,
     .boxBar = "pb_protein",
     .boxName = "lbl_protein",
     .boxValue = "lbl_prot_prozent",
     .name = txMark("Protein"),
     .thresholdCaption = txMark("Protein"),
     .targetName = txMark("Protein"),
     .boxCaption = txMark(" Protein"),
     .gridTitle = "Prot",
     .inputLabel = txMark("Protein%"),
     .listTitle = txMark("Prot%"),
     .hint = txMark("!!! Hinweis(Protein): Der Proteinanteil sollte %1% nicht überschreiten!")},
    {.databaseElement = "fett",
     .mixElement = "fett",
     .settingsKey = "fett",
     .eggKey = "eifett",
     .defaultThreshold = "10",
     .databaseCsvTitle = "Fett%",
     .databaseCsvTitleEnglish = "Fat%",
     .recipeCsvTitle = txMark("Fett %"),
     .recordField = 7,
     .gridColumn = 8,
     .gridWidth = 20,
     .listWidth = 43,
     .thresholdRow = 2,
     .eggRow = 2,
     .boxBar = "pb_fett",
     .boxName = "lbl_fett",
     .boxValue = "lbl_fett_prozent",
     .name = txMark("Fett"),
     .thresholdCaption = txMark("Fett"),
     .targetName = txMark("Fett"),
     .boxCaption = txMark(" Fett"),
     .gridTitle = "Fett",
     .inputLabel = txMark("Fett%"),
     .listTitle = txMark("Fett%"),
     .hint = txMark("!!! Hinweis(Fett): Der Fettanteil sollte %1% nicht überschreiten!")},
    {.databaseElement = "kohlenhydr",
     .mixElement = "khd",
     .settingsKey = "khd",
     .eggKey = "eikhd",
     .defaultThreshold = "50",
     .databaseCsvTitle = "Khd%",
     .databaseCsvTitleEnglish = "Carb%",
     .recipeCsvTitle = txMark("Kohlenhydrate %"),
     .recordField = 8,
     .gridColumn = 9,
     .gridWidth = 20,
     .listWidth = 43,
     .thresholdRow = 3,
     .eggRow = 1,
     .boxBar = "pb_khd",
     .boxName = "lbl_khd",
     .boxValue = "lbl_khd_prozent",
     .name = txMark("Kohlenhydrate"),
     .thresholdCaption = txMark("Kohlenhydrate (Khd)"),
     .targetName = txMark("Kohlenhydrate"),
     .boxCaption = txMark(" Khd"),
     .gridTitle = "Khd",
     .inputLabel = txMark("Kohlenhydr%"),
     .listTitle = txMark("Khd%"),
     .hint = txMark("!!! Hinweis(Khd): Der Kohlenhydratanteil sollte %1% nicht überschreiten!")},
    // Column "h20" of the grid is this one; "Schütt" beside it is the bulk density.
    {.databaseElement = "h2o",
     .mixElement = "h2o",
     .settingsKey = "h2o",
     .eggKey = nullptr,
     .defaultThreshold = "20",
     .databaseCsvTitle = "H2O",
     .databaseCsvTitleEnglish = "H2O",
     .recipeCsvTitle = txMark("H2O %"),
     .recordField = 10,
     .gridColumn = 11,
     .gridWidth = 20,
     .listWidth = 42,
     .thresholdRow = 0,
     .eggRow = -1,
     .boxBar = "pb_h2o",
     .boxName = "lbl_h2o",
     .boxValue = "lbl_h2o_prozent",
     .name = txMark("Wasserlöslichkeit"),
     .thresholdCaption = txMark("Wasserlöslichkeit (H2O)"),
     .targetName = txMark("Löslichkeit"),
     .boxCaption = txMark(" Löslichkeit"),
     .gridTitle = "h20",
     .inputLabel = txMark("H2O-Löslich%"),
     .listTitle = txMark("H2O"),
     .hint = txMark("!!! Hinweis(H2O): Die Löslichkeit sollte %1% nicht überschreiten!")},
};

inline constexpr int kNutrientCount = static_cast<int>(std::size(kNutrientTable));

// Indices into the table, for code that must name one nutrient.
enum Nutrient { NutProtein = 0, NutFat = 1, NutCarbs = 2, NutSolubility = 3 };

inline constexpr const NutrientInfo& nutrientInfo(int nutrient) {
    return kNutrientTable[static_cast<std::size_t>(nutrient)];
}

// The nutrients in the rows of the options' threshold grid (also the hint slots).
inline constexpr std::array<int, kNutrientCount> kNutrientsByThresholdRow = [] {
    std::array<int, kNutrientCount> order{};
    for (int k = 0; k < kNutrientCount; ++k)
        order[static_cast<std::size_t>(kNutrientTable[k].thresholdRow)] = k;
    return order;
}();

// How many nutrients an egg brings.
inline constexpr int kEggNutrientCount = [] {
    int n = 0;
    for (const NutrientInfo& info : kNutrientTable) n += info.eggKey != nullptr ? 1 : 0;
    return n;
}();

// The nutrients in the rows of the options' egg grid.
inline constexpr std::array<int, kEggNutrientCount> kNutrientsByEggRow = [] {
    std::array<int, kEggNutrientCount> order{};
    for (int k = 0; k < kNutrientCount; ++k)
        if (kNutrientTable[k].eggRow >= 0)
            order[static_cast<std::size_t>(kNutrientTable[k].eggRow)] = k;
    return order;
}();

}  // namespace tz
