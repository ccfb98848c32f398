// "Exportieren als CSV…" from the main window's menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "app/main.h"
#include "platform/csv.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

struct MainExport : test::MainWindowFixture {
    // This member initializer runs before SetUp, so the window already exists when SetUp fills its
    // grid.
    Tfrm_main& main = create();

    void SetUp() override {
        RecipeGrid& g = main.mix.StringGrid1;
        g.setCell(ColShare, 1, "60");
        g.setCell(ColDescription, 1, "Fischmehl");
        g.setCell(ColCost, 1, "1,80");
        for (int c : {ColPrice, ColFat, ColCarbs, ColBulk, ColH2o}) g.setCell(c, 1, "0");
        g.setCell(ColProtein, 1, "70");
        // Three rows are the header, the one ingredient and an empty trailing row.
        g.setRowCount(3);
        main.mix.edt_mixname.text = "Herbst";
        main.mix.edt_kilo.text = "2";
        // The setup calls no draw handler, so it computes the totals from the grid itself; the sum
        // row checked below needs them.
        main.summary.totals = computeMixTotals(g, false, "0", main.locale());
    }
};

TEST_F(MainExport, WritesTheRecipeWhereChosen) {
    ui.saveAnswers.push_back(dir.file("herbst.csv"));
    main.ExportierenalsCSV1Click();
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].fileName, "Herbst.csv");
    EXPECT_EQ(ui.saveRequests[0].filter, "CSV-Datei (*.csv)|*.csv");
    const std::vector<CsvRecord> rows = readCsv(test::TempDir::read(dir.file("herbst.csv")));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1].fields[1], "Fischmehl");
    // 60 % of 2 kg is 1,2 kg, written as 1200 grams.
    EXPECT_EQ(rows[1].fields[6], "1200");
    EXPECT_EQ(rows[2].fields[1], "Summe");
    // A 60 % share with 70 % protein contributes 42 % to the mix.
    EXPECT_EQ(rows[2].fields[7], "42");
    EXPECT_EQ(ui.messages.back().text, "Datei herbst.csv wurde erfolgreich exportiert!");
}

TEST_F(MainExport, ABadQuantityAsksForNoFileAndAFailedWriteLeavesNone) {
    // The number format expects a decimal comma, so the dot makes the conversion throw before a
    // file name is requested.
    main.mix.edt_kilo.text = "2.5";
    EXPECT_THROW(main.ExportierenalsCSV1Click(), ConversionError);
    EXPECT_TRUE(ui.saveRequests.empty());

    main.mix.edt_kilo.text = "2";
    // The write hooks are global state. EXPECT_THROW does not leave the test on failure, so the
    // line restoring this copy still runs.
    const FileWriteCalls saved = fileWriteCalls();
    fileWriteCalls().write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    ui.saveAnswers.push_back(dir.file("voll.csv"));
    EXPECT_THROW(main.ExportierenalsCSV1Click(), FileWriteError);
    fileWriteCalls() = saved;
    EXPECT_FALSE(std::filesystem::exists(dir.file("voll.csv")));
    // Both errors reach the caller as exceptions, and no success message is shown on the way.
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace tz
