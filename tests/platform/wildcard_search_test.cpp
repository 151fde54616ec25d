/*
 * Checks file-name matching with "*" and "?", first on plain strings and then on real folders. The
 * folder search is expected to return bare names in sorted order, and to report a folder it cannot
 * read as an error instead of as an empty result.
 */
#include "platform/core/wildcard_search.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace vadoreru {
namespace {

TEST(WildcardMatchTest, PatternsOfFirmwareNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // For "*ab" against "aab" the star first takes nothing; "a" fits but "b" meets the second "a",
    // so the star must take one character and the match start again. The last case uses two bytes
    // that differ by 0x20, as ASCII capitals and small letters do, but must stay different.
    const Case cases[] = {
        {"*.h86", "01020703.h86", true},
        {"*.h86", "01020703.H86", true},  // letter case is ignored
        {"*.H86", "01020703.h86", true},
        {"*.h86", "01020703.h86.bak", false},
        {"*.h86", "h86", false},
        {"*.h86", ".h86", true},
        {"01????00.h86", "01020700.h86", true},
        {"01????00.h86", "01020701.h86", false},
        {"01????00.h86", "0102070.h86", false},  // "?" is exactly one character
        {"01????00.h86", "010207000.h86", false},
        {"0213??aa.h86", "021301AA.H86", true},
        {"0213??aa.h86", "021301ab.h86", false},
        {"*", "", true},
        {"?", "", false},
        {"*.*", "README", true},  // every name, as on the platform the names come from
        {"*.*", "a.b", true},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*a", "bbba", true},
        {"*ab", "aab", true},          // the star has to give back what it took
        {"[1].h86", "[1].h86", true},  // brackets are plain characters
        {"[1].h86", "1.h86", false},
        {"\xc4*", "\xe4x", false},  // only ASCII letters fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

TEST(WildcardSearchTest, ListsMatchingFilesOfOneFolderSortedWithoutFolders) {
    TempFolder dir;
    for (const char* name : {"01020700.h86", "01020300.H86", "01020701.h86", "notes.txt"}) {
        dir.Write(name, "x");
    }
    // The name fits the pattern used below, so only its being a folder keeps it out. The same
    // holds for the file in "sub", which is left out for its place.
    std::filesystem::create_directory(dir.Path() / "01029900.h86");  // a folder never matches
    std::filesystem::create_directory(dir.Path() / "sub");
    dir.Write("sub/01020500.h86", "x");  // nor does a file in a folder below

    // 01020701.h86 fails on its last digit. The .H86 file matches and keeps its own spelling in
    // the result.
    const WildcardSearchResult found = FindMatchingFiles(dir.Path(), "01????00.h86");
    EXPECT_FALSE(found.error);
    EXPECT_EQ(found.names, (std::vector<std::string>{"01020300.H86", "01020700.h86"}));

    EXPECT_EQ(FindMatchingFiles(dir.Path(), "*.bin").names.size(), 0u);
}

TEST(WildcardSearchTest, SortsIgnoringLetterCase) {
    TempFolder dir;
    for (const char* name : {"b.h86", "A.h86", "a.h86", "C.h86"})
        dir.Write(name, "x");
    // Plain byte order would put C.h86 before a.h86. The test needs a file system that tells A.h86
    // and a.h86 apart.
    EXPECT_EQ(FindMatchingFiles(dir.Path(), "*.h86").names,
              (std::vector<std::string>{"A.h86", "a.h86", "b.h86", "C.h86"}));
}

TEST(WildcardSearchTest, MissingFolderIsAnErrorWithNoNames) {
    TempFolder dir;
    const WildcardSearchResult found = FindMatchingFiles(dir.Path() / "gone", "*.h86");
    EXPECT_TRUE(found.names.empty());
    ASSERT_TRUE(found.error);
    // The message has to name the folder that was asked for.
    EXPECT_NE(found.error->find("gone"), std::string::npos);
}

}  // namespace
}  // namespace vadoreru
