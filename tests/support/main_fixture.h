#pragma once
// The main window over a fresh program folder and a scripted desktop, on a
// fixed day, with the steps most of its tests take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"

namespace tz::test {

// The cells the picker fills for one ingredient; all numbers convert.
struct IngredientCells {
    std::string description = "Mehl", price = "1", protein = "0", fat = "0", carbs = "0", h2o = "0";
    std::string group = "Mehle", supplier = "Lieferant", bulk = "500";
};

// UiT lets a test script the desktop further (a FakeUi subclass).
template <class UiT>
class MainWindowFixtureWith : public ::testing::Test {
public:
    TempDir dir;
    UiT ui;

    // The window as constructed, its form not yet created; a second call starts over.
    Tfrm_main& create() {
        window_ = std::make_unique<Tfrm_main>(ui, dir.folder(), Locale::german(), [] {
            return Date{2026, 12, 15};
        });
        return *window_;
    }
    // As the program starts it.
    Tfrm_main& start() {
        create().FormCreate();
        return *window_;
    }
    // Started and painted once, so the grid has its empty last row.
    Tfrm_main& startDrawn() {
        start().StringGrid1DrawCell();
        return *window_;
    }
    Tfrm_main& window() { return *window_; }
    const Tfrm_main& window() const { return *window_; }

    // db.tdd holding `xml` (left alone when empty) named in options.ini, with
    // `moreSettings` after it.
    void useDatabase(const std::string& xml, const std::string& moreSettings = "") {
        if (!xml.empty()) dir.write("db.tdd", xml);
        dir.write("options.ini", "[datenbank]\ndatei=" + dir.file("db.tdd") + "\n" + moreSettings);
    }

    // Fills the empty last row as the picker does, then redraws; the row filled.
    int addIngredient(const IngredientCells& in) {
        RecipeGrid& g = window_->mix.StringGrid1;
        const int r = g.rowCount() - 1;
        g.setCell(ColDescription, r, in.description);
        g.setCell(ColGroup, r, in.group);
        g.setCell(ColSupplier, r, in.supplier);
        g.setCell(ColPrice, r, in.price);
        g.setCell(ColProtein, r, in.protein);
        g.setCell(ColFat, r, in.fat);
        g.setCell(ColCarbs, r, in.carbs);
        g.setCell(ColBulk, r, in.bulk);
        g.setCell(ColH2o, r, in.h2o);
        window_->StringGrid1DrawCell();
        return r;
    }

    // Keystroke by keystroke, as the cell editor reports it.
    void type(int col, int row, const std::string& text) {
        for (std::size_t n = 1; n <= text.size(); ++n)
            window_->StringGrid1SetEditText(col, row, text.substr(0, n));
    }

    // The box's figures, top to bottom.
    std::vector<std::string> boxLabels() const {
        const Tfrm_main& w = *window_;
        return {w.summary.lbl_prozent_prozent, w.summary.lbl_preis_preis,
                w.summary.lbl_prot_prozent,    w.summary.lbl_fett_prozent,
                w.summary.lbl_khd_prozent,     w.summary.lbl_h2o_prozent};
    }

private:
    std::unique_ptr<Tfrm_main> window_;
};

using MainWindowFixture = MainWindowFixtureWith<FakeUi>;

}  // namespace tz::test
