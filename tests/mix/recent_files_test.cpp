/*
 * Tests the list of recently opened files, which lives as ten numbered slots in the [history]
 * section of options.ini. A push puts a path at the head and moves the others down; unused slots
 * hold the marker "leer". Most tests write the ini text themselves, call the list and then compare
 * slots, entries, menu items or the raw text.
 */
#include "mix/recent_files.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    // Slots count from 1 and are returned with their markers, unlike entries(), which leaves the
    // markers out. Comparing slots therefore also shows where the gaps are.
    std::vector<std::string> slots() {
        std::vector<std::string> all;
        for (int n = 1; n <= RecentFilesList::kSlots; ++n) all.push_back(list.slot(n));
        return all;
    }
    // Slots 1..count hold /m/1.tdx .. /m/<count>.tdx.
    void fill(int count) {
        std::string text = "[history]\n";
        for (int n = 1; n <= count; ++n)
            text += "datei" + std::to_string(n) + "=/m/" + std::to_string(n) + ".tdx\n";
        // Written after settings and list were constructed, so the tests rely on the list reading
        // the file when it is called, not when it is built.
        dir.write("options.ini", text);
    }
    std::string ini() const { return test::TempDir::read(dir.file("options.ini")); }

    test::TempDir dir;
    // Declared between dir and list because it needs the folder of the one and is needed by the
    // other.
    Settings settings{dir.path()};
    RecentFilesList list{settings};
};

TEST_F(RecentFilesTest, FreshSettingsGiveNoEntriesAndTheFirstPushFillsAllTenSlots) {
    EXPECT_TRUE(list.entries().empty());
    EXPECT_TRUE(list.menuItems().empty());
    EXPECT_TRUE(list.push("/home/a/Winter.tdx"));
    EXPECT_EQ(
        ini(),
        "[history]\ndatei1=/home/a/Winter.tdx\ndatei2=leer\ndatei3=leer\ndatei4=leer\ndatei5=leer\n"
        "datei6=leer\ndatei7=leer\ndatei8=leer\ndatei9=leer\ndatei10=leer\n");
    ASSERT_EQ(list.menuItems().size(), 1u);
    EXPECT_EQ(list.menuItems()[0].caption, "Winter.tdx");
    // The tag is the slot number, which leads from a menu item back to its path; the caption holds
    // just the file name.
    EXPECT_EQ(list.menuItems()[0].tag, 1);
}

TEST_F(RecentFilesTest, TenEntriesAndANewOneDropTheOldest) {
    fill(10);
    // Everything moves down one slot, and /m/10.tdx falls off the end.
    list.push("/m/neu.tdx");
    EXPECT_EQ(slots(), (std::vector<std::string>{"/m/neu.tdx", "/m/1.tdx", "/m/2.tdx", "/m/3.tdx",
                                                 "/m/4.tdx", "/m/5.tdx", "/m/6.tdx", "/m/7.tdx",
                                                 "/m/8.tdx", "/m/9.tdx"}));
    EXPECT_EQ(list.menuItems().size(), 10u);
}

TEST_F(RecentFilesTest, AnEntryPushedAgainMovesToTheHeadAndNothingDropsOut) {
    fill(10);
    // Only the entries ahead of the old position move down; 5 to 10 keep their slots, so the full
    // list loses nothing.
    list.push("/m/4.tdx");
    EXPECT_EQ(slots(), (std::vector<std::string>{"/m/4.tdx", "/m/1.tdx", "/m/2.tdx", "/m/3.tdx",
                                                 "/m/5.tdx", "/m/6.tdx", "/m/7.tdx", "/m/8.tdx",
                                                 "/m/9.tdx", "/m/10.tdx"}));
}

TEST_F(RecentFilesTest, DuplicatesAreExactAndCaseSensitive) {
    fill(3);
    list.push("/M/2.tdx");
    // Names the same file as /m/1.tdx on disk, but paths are compared as plain text. Neither push
    // finds a match, giving 3 + 2 = 5 entries.
    list.push("/m//1.tdx");
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/m//1.tdx", "/M/2.tdx", "/m/1.tdx",
                                                        "/m/2.tdx", "/m/3.tdx"}));
}

TEST_F(RecentFilesTest, EmptyMarkersInsideTheListTravelWithIt) {
    dir.write("options.ini", "[history]\ndatei1=/a.tdx\ndatei2=leer\ndatei3=/c.tdx\n");
    EXPECT_EQ(list.entries(), std::vector<std::string>{"/a.tdx"});
    // The match is found beyond the marker in slot 2. /a.tdx and the marker each move down one,
    // the marker into the slot /c.tdx has left.
    list.push("/c.tdx");
    EXPECT_EQ(slots(), (std::vector<std::string>{"/c.tdx", "/a.tdx", "leer", "leer", "leer", "leer",
                                                 "leer", "leer", "leer", "leer"}));
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/c.tdx", "/a.tdx"}));
}

TEST_F(RecentFilesTest, SameFileNameInTwoFoldersGivesTwoItemsWithTheirSlots) {
    dir.write("options.ini",
              "[history]\ndatei1=/sommer/mix.tdx\ndatei2=C:\\Winter\\mix.tdx\ndatei3=leer\n");
    // The caption is cut at a backslash as well as at a slash. Equal captions are not merged; the
    // tag tells the two apart.
    const std::vector<MenuItem> items = list.menuItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].caption, "mix.tdx");
    EXPECT_EQ(items[1].caption, "mix.tdx");
    EXPECT_EQ(items[1].tag, 2);
}

TEST_F(RecentFilesTest, PathsTheSettingsFileCannotHoldAreLeftOutAndNothingIsWritten) {
    dir.write("options.ini", "[version]\nver=1.0\n[history]\ndatei1=/a.tdx\n[options]\ntips=-1\n");
    const std::string before = ini();
    // A line break would end the entry and let the rest be read as further ini lines, such as an
    // [options] section with its own tips. "leer" would read back as an unused slot. Blanks are
    // refused at either end but, as the last check shows, accepted inside.
    for (const std::string& path :
         {std::string("/m/zwei\nzeilen.tdx"), std::string("/m/x.tdx\r"),
          std::string("/m/a\r\n[options]\ntips=0"), std::string("/m/blank.tdx "),
          std::string(" /m/blank.tdx"), std::string("leer"), std::string()}) {
        EXPECT_FALSE(RecentFilesList::storable(path));
        EXPECT_FALSE(list.push(path));
        EXPECT_EQ(ini(), before);
    }
    EXPECT_TRUE(RecentFilesList::storable("/m/mit blank/Ä€.tdx"));
}

TEST_F(RecentFilesTest, ClearWritesTheEmptyMarkerIntoEverySlot) {
    fill(4);
    list.clear();
    // Ten markers, although just four slots had been filled before.
    EXPECT_EQ(slots(), std::vector<std::string>(10, "leer"));
    EXPECT_TRUE(list.entries().empty());
}

TEST_F(RecentFilesTest, ASettingsFileThatCannotBeWrittenFailsThePush) {
    // A directory under the name of the settings file makes the write fail. This surfaces as an
    // exception; a false result is what push gives for a path it cannot store.
    std::filesystem::create_directory(dir.file("options.ini"));
    EXPECT_THROW(list.push("/m/a.tdx"), FileWriteError);
}

}  // namespace
}  // namespace tz
