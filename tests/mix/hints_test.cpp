/*
 * Feeds fixed percentages to the hint evaluation and checks the four warning slots, the slide
 * value and whether anything was evaluated. The slots stand in the order solubility, protein, fat,
 * carbohydrates, and a slot without a hint is empty. The slide value is 5 as soon as one hint
 * appears, however many there are, and -40 otherwise.
 */
#include "mix/hints.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace tz {
namespace {

MixTotals totals(double h2o, double protein, double fat, double carbs) {
    MixTotals t;
    t.solubilityPercent = h2o;
    t.proteinPercent = protein;
    t.fatPercent = fat;
    t.carbohydratePercent = carbs;
    return t;
}

// Switches the hints on and leaves the thresholds at their defaults, which the tests below show to
// be 20, 40, 10 and 50.
HintSettings on() {
    HintSettings s;
    s.tips = "-1";
    return s;
}

TEST(Hints, OffOnlyForExactlyZero) {
    HintSettings off;
    const HintResult r = evaluateHints(totals(99, 99, 99, 99), off);
    EXPECT_FALSE(r.evaluated);
    EXPECT_EQ(r.slideValue, -40);
    for (const auto& slot : r.slots) EXPECT_EQ(slot, "");
    // Anything else switches them on, "1" and " 0" included.
    for (const char* tips : {"-1", "1", " 0", "nein"}) {
        HintSettings s;
        s.tips = tips;
        EXPECT_TRUE(evaluateHints(totals(0, 0, 0, 0), s).evaluated) << tips;
    }
}

TEST(Hints, DefaultThresholdsAndExactTexts) {
    const HintResult none = evaluateHints(totals(0, 0, 0, 0), on());
    EXPECT_TRUE(none.evaluated);
    EXPECT_EQ(none.slideValue, -40);
    for (const auto& slot : none.slots) EXPECT_EQ(slot, "");

    // Reaching the threshold is enough.
    const HintResult all = evaluateHints(totals(20, 40, 10, 50), on());
    EXPECT_EQ(all.slots[0], "!!! Hinweis(H2O): Die Löslichkeit sollte 20% nicht überschreiten!");
    EXPECT_EQ(all.slots[1],
              "!!! Hinweis(Protein): Der Proteinanteil sollte 40% nicht überschreiten!");
    EXPECT_EQ(all.slots[2], "!!! Hinweis(Fett): Der Fettanteil sollte 10% nicht überschreiten!");
    EXPECT_EQ(all.slots[3],
              "!!! Hinweis(Khd): Der Kohlenhydratanteil sollte 50% nicht überschreiten!");
    EXPECT_EQ(all.slideValue, 5);

    const HintResult below = evaluateHints(totals(19, 39, 9, 49), on());
    for (const auto& slot : below.slots) EXPECT_EQ(slot, "");
}

TEST(Hints, ThresholdTextIsQuotedAsStored) {
    HintSettings s = on();
    // The threshold is compared as the number 15 but quoted as "015". A solubility threshold of
    // "0" is reached by a solubility of 0, so that hint appears as well.
    s.protein = "015";
    s.h2o = "0";
    const HintResult r = evaluateHints(totals(0, 15, 0, 0), s);
    EXPECT_EQ(r.slots[0], "!!! Hinweis(H2O): Die Löslichkeit sollte 0% nicht überschreiten!");
    EXPECT_EQ(r.slots[1],
              "!!! Hinweis(Protein): Der Proteinanteil sollte 015% nicht überschreiten!");
    EXPECT_EQ(r.slots[2], "");
    EXPECT_EQ(r.slideValue, 5);
}

TEST(Hints, ThresholdThatIsNoWholeNumberFails) {
    HintSettings s = on();
    s.fett = "10,5";
    // All percentages are 0 and no hint is due, yet the threshold is converted, so a bad setting
    // fails whatever the mix.
    EXPECT_THROW(evaluateHints(totals(0, 0, 0, 0), s), ConversionError);
}

}  // namespace
}  // namespace tz
