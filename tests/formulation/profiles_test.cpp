/*
 * Exercises saving, listing, loading and removing named target profiles in options.ini, and the
 * range check on typed targets. Each profile test builds a TargetProfiles over a Settings object
 * opened on a temporary folder, so saved profiles share a file with the program's keys. Targets
 * stay text throughout, which is why values carry the decimal comma of the German locale.
 */
#include "formulation/profiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(TargetProfiles, StoredInSectionsOfTheirOwnBesideTheProgramsKeys) {
    test::TempDir dir;
    dir.write("options.ini", "[options]\nprotein=40\nfett=10\n");
    Settings ini(dir.folder());
    TargetProfiles profiles(ini);
    Targets winter;
    winter.min[NutProtein] = "35";
    winter.max[NutProtein] = "40";
    winter.max[NutFat] = "12,5";
    profiles.save("Winter", winter);
    profiles.save("Sommer", Targets{});
    // The index must not gain a third entry, and the spelling saved first, "Winter", is the one
    // listed.
    profiles.save("winter", winter);  // same section for the case-blind file
    EXPECT_THAT(profiles.names(), ElementsAre("Winter", "Sommer"));
    EXPECT_EQ(profiles.load("Winter"), winter);
    // The program's own keys are untouched.
    EXPECT_EQ(ini.stored(SettingKey::Protein).value_or(""), "40");
    EXPECT_EQ(ini.stored(SettingKey::Fett).value_or(""), "10");
    EXPECT_THAT(test::TempDir::read(dir.file("options.ini")),
                HasSubstr("[ziele_Winter]\nprotein_min=35\nprotein_max=40"));
    profiles.remove("Sommer");
    EXPECT_THAT(profiles.names(), ElementsAre("Winter"));
}

TEST(TargetProfiles, RefusesNamesTheFileCannotHoldAndReportsAFailedWrite) {
    test::TempDir dir;
    for (const char* bad : {"", "a;b", "[x]", "a=b", "zeile\numbruch", " Winter"}) {
        Settings ini(dir.folder());
        EXPECT_THROW(TargetProfiles(ini).save(bad, Targets{}), AppError) << bad;
    }
    // A settings path whose folder is a regular file cannot be written.
    dir.write("datei", "x");
    // The file "datei" stands where a folder is needed, so nothing can be created beneath it.
    Settings broken(dir.file("datei") + "/");
    EXPECT_THAT([&] { TargetProfiles(broken).save("Winter", Targets{}); },
                ThrowsMessage<FileWriteError>(HasSubstr("kann nicht geschrieben werden")));
}

TEST(TargetProfiles, AHandEditedIndexKeepsOnlyUsableNames) {
    test::TempDir dir;
    // Of the five entries, the empty one, the bracketed one and the repeated Winter drop out; the
    // order of the rest stays.
    dir.write("options.ini", "[ziele]\nprofile=Winter;;[bad];Winter;Sommer\n");
    Settings ini(dir.folder());
    EXPECT_THAT(TargetProfiles(ini).names(), ElementsAre("Winter", "Sommer"));
}

TEST(CheckTargets, AcceptsEmptyAndPercentagesWithTheDecimalComma) {
    Targets t;
    // Both ends of the range, 0 and 100, are allowed.
    t.min = {"", "0", "12,5", "100"};
    EXPECT_NO_THROW(checkTargets(t, Locale::german()));
    for (const char* bad : {"12.5", "-1", "100,1", "abc", "1e400"}) {
        // The minimums stay valid, so each refusal must come from this maximum; "1e400" exceeds
        // what a double can hold.
        t.max[NutProtein] = bad;
        EXPECT_THAT([&] { checkTargets(t, Locale::german()); },
                    ThrowsMessage<AppError>(HasSubstr("keine Zahl zwischen 0 und 100")))
            << bad;
    }
}

}  // namespace
}  // namespace tz
