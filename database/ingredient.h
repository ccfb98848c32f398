#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nutrients.h"

namespace tz {

// The fields of a record that are no nutrient; the nutrient table places the others.
inline constexpr int kRecordFieldsBesideNutrients = 7;

// One ingredient: its texts, kept exactly as typed or read.
struct IngredientRecord {
    static constexpr int kFieldCount = kRecordFieldsBesideNutrients + kNutrientCount;
    // Element names in file order (UTF-8; "schüttgewicht" is one Latin-1 byte ü on disk).
    static const std::array<const char*, kFieldCount> kElementNames;
    // Labels of the editor's inputs, in field order: German, shown through tx().
    static const std::array<const char*, kFieldCount> kInputLabels;
    // Column titles of the database CSV, in field order (file vocabulary).
    static const std::array<const char*, kFieldCount> kCsvTitles;
    // The same in English, which an English interface writes; the import takes both.
    static const std::array<const char*, kFieldCount> kCsvTitlesEnglish;
    // Column titles of the ingredient list, in field order: German, shown through tx().
    static const std::array<const char*, kFieldCount> kListTitles;

    std::array<std::string, kFieldCount> fields;

    std::string& operator[](int i) { return fields[static_cast<std::size_t>(i)]; }
    const std::string& operator[](int i) const { return fields[static_cast<std::size_t>(i)]; }
    bool operator==(const IngredientRecord&) const = default;

    enum Field {
        Id,
        Gruppe,
        Beschreibung,
        Lieferant,
        Preis,
        Einsetzbar,
        Protein,
        Fett,
        Kohlenhydr,
        Schuettgewicht,
        H2o
    };
};

// What one database file holds.
struct IngredientDatabase {
    std::vector<IngredientRecord> records;
    std::vector<std::string> groups;
    std::int32_t idmax = 0;
    std::string date;
};

}  // namespace tz
