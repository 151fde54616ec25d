/*
 * Checks the list of recently used files: its order and size, its copy in a settings store, the
 * command numbers of its entries and the texts shown for them. Most tests share a fixture in which
 * the list writes to a store held in memory, so a second list on the same store can play the part
 * of the next program run. The last test checks path shortening by itself.
 */
#include "platform/core/recent_files.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/settings_store.h"
#include "resources/command_ids.h"

namespace vadoreru {
namespace {

using Paths = std::vector<std::string>;

class RecentFilesTest : public ::testing::Test {
  protected:
    // Declared first because the list is given its address.
    MemorySettingsStore store;
    RecentFileList recent{&store, cmd::kRecentFile1};
};

TEST_F(RecentFilesTest, MostRecentFirstEachPathOnceAtMostFour) {
    // The second b.mac moves the entry instead of adding one: c, b, a becomes b, c, a, and d.mac
    // then goes in front.
    for (const char* path : {"/m/a.mac", "/m/b.mac", "/m/c.mac", "/m/b.mac", "/m/d.mac"}) {
        recent.Add(path);
    }
    EXPECT_EQ(recent.Paths(), (Paths{"/m/d.mac", "/m/b.mac", "/m/c.mac", "/m/a.mac"}));
    recent.Add("/m/e.mac");  // the oldest drops out
    EXPECT_EQ(recent.Paths(), (Paths{"/m/e.mac", "/m/d.mac", "/m/b.mac", "/m/c.mac"}));
    // Paths differing in letter case are different files here.
    recent.Add("/m/C.mac");
    // The lower-case c.mac is gone because it was the oldest of four, not because it matched
    // C.mac.
    EXPECT_EQ(recent.Paths(), (Paths{"/m/C.mac", "/m/e.mac", "/m/d.mac", "/m/b.mac"}));
}

TEST_F(RecentFilesTest, KeptInTheSettingsStoreAcrossRuns) {
    recent.Add("/m/a.mac");
    recent.Add("/m/b.mac");
    recent.Add("/m/c.mac");
    // File1 holds the newest entry, so the first of three additions ends up in File3.
    EXPECT_EQ(store.GetText("Recent File List", "File1"), "/m/c.mac");
    EXPECT_EQ(store.GetText("Recent File List", "File3"), "/m/a.mac");

    RecentFileList nextRun(&store, cmd::kRecentFile1);
    nextRun.Load();
    EXPECT_EQ(nextRun.Paths(), recent.Paths());

    // A shorter list must not bring a removed entry back on the next start.
    EXPECT_TRUE(nextRun.Remove("/m/a.mac"));
    EXPECT_FALSE(nextRun.Remove("/m/a.mac"));
    RecentFileList thirdRun(&store, cmd::kRecentFile1);
    thirdRun.Load();
    EXPECT_EQ(thirdRun.Paths(), (Paths{"/m/c.mac", "/m/b.mac"}));
}

TEST_F(RecentFilesTest, LoadSkipsEmptyAndRepeatedEntries) {
    // Both the gap and the repeat are closed up, so the path in the fourth slot becomes the second
    // entry.
    store.SetText("Recent File List", "File1", "/m/a.mac");
    store.SetText("Recent File List", "File2", "");
    store.SetText("Recent File List", "File3", "/m/a.mac");
    store.SetText("Recent File List", "File4", "/m/b.mac");
    recent.Load();
    EXPECT_EQ(recent.Paths(), (Paths{"/m/a.mac", "/m/b.mac"}));
}

TEST_F(RecentFilesTest, CommandsNumberTheEntriesThatExist) {
    recent.Add("/m/a.mac");
    recent.Add("/m/b.mac");
    // The index is the command's distance from the first recent-file command, and is given only
    // when an entry exists there.
    EXPECT_EQ(recent.IndexOfCommand(cmd::kRecentFile1), 0u);
    EXPECT_EQ(recent.IndexOfCommand(cmd::kRecentFile1 + 1), 1u);
    EXPECT_FALSE(recent.IndexOfCommand(cmd::kRecentFile1 + 2));  // no third entry yet
    EXPECT_FALSE(recent.IndexOfCommand(cmd::kRecentFile1 - 1));
    EXPECT_FALSE(recent.IndexOfCommand(cmd::kRecentFile1 + cmd::kRecentFileCount));
}

TEST_F(RecentFilesTest, DisplayTextsShowNamesAndTellEqualNamesApart) {
    // Two entries are called setup.mac, so both show folders, the long one shortened; a&b.mac is
    // unique and shows its name alone. An index past the end gives an empty text.
    recent.Add("/home/tech/macros/setup.mac");
    recent.Add("/home/tech/R&D/a&b.mac");
    recent.Add("/srv/field-office/customers/northern-region/site-17/setup.mac");
    EXPECT_EQ(recent.DisplayText(0), "&1 /.../northern-region/site-17/setup.mac");
    EXPECT_EQ(recent.DisplayText(1), "&2 a&&b.mac");  // "&" doubled so that it shows
    EXPECT_EQ(recent.DisplayText(2), "&3 /home/tech/macros/setup.mac");
    EXPECT_EQ(recent.DisplayText(3), "");
}

TEST(ShortenPathTest, KeepsTheNameAndTheNearestFolders) {
    struct Case {
        const char* path;
        std::size_t max;
        const char* shown;
    };
    // Folders nearest the file are kept while they fit: "/.../four/five.mac" has 18 characters,
    // and adding "/three" would make 24, over the limit of 20. A name too long by itself is cut in
    // the middle, here to 8 + 3 + 9 = 20.
    const Case cases[] = {
        {"/a/b/c.mac", 40, "/a/b/c.mac"},
        {"/one/two/three/four/five.mac", 20, "/.../four/five.mac"},
        {"/one/two/three/four/five.mac", 14, "/.../five.mac"},
        {"/one/a-very-long-file-name-indeed.mac", 20, "a-very-l...ndeed.mac"},
        {"relative/folders/and/name.mac", 20, ".../and/name.mac"},
    };
    for (const Case& c : cases) {
        const std::string shown = ShortenPath(c.path, c.max);
        EXPECT_EQ(shown, c.shown) << c.path;
        EXPECT_LE(shown.size(), c.max) << c.path;
    }
}

}  // namespace
}  // namespace vadoreru
