/*
 * Checks how area listing text becomes rows, how rows condense into a summary, and which rows can
 * be switched to. One listing runs through the reader and on to the summary. The other tests use
 * short texts or hand-built rows.
 */
#include <gtest/gtest.h>

#include "firmware/area_table.h"

namespace vadoreru::firmware {
namespace {

constexpr const char* kTable =
    "0 0x000000 KERNEL 01.02.00\r"
    "1 0x040000 ACTIVE 02.05.09\r"
    "2 0x080000 OK 02.06.01 beta 2\r"
    "3 0x0C0000 OK blank\r";

TEST(AreaTableTest, ReadsEveryLineAndSummarisesForTheTarget) {
    const auto rows = ReadAreaTable(kTable);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ((*rows)[2].version, "02.06.01 beta 2");
    struct Case {
        int target;
        const char* targetVersion;
    };
    // Area 3 is blank and area 7 has no row; both give an empty target version, while the kernel
    // and active fields do not depend on the target.
    for (const Case c : {Case{0, "01.02.00"}, Case{1, "02.05.09"}, Case{3, ""}, Case{7, ""}}) {
        const AreaSummary s = SummariseAreas(*rows, c.target);
        EXPECT_EQ(s.kernelVersion, "01.02.00");
        EXPECT_EQ(s.activeArea, 1);
        EXPECT_EQ(s.activeVersion, "02.05.09");
        EXPECT_EQ(s.targetVersion, c.targetVersion) << c.target;
    }
}

TEST(AreaTableTest, ABrokenLineOrAMissingLineEndFailsTheWholeTable) {
    // The last text starts with a good row, yet its cut-off second row must fail the whole table.
    for (const char* bad : {"0 0x000000 KERNEL 01.02.00", "0 0x000000 KERNEL\r", "x 0 OK 1\r",
                            "1 0x0 OK 02.00.00\r2 0x0"}) {
        EXPECT_FALSE(ReadAreaTable(bad)) << bad;
    }
    EXPECT_TRUE(ReadAreaTable(""));
    EXPECT_TRUE(ReadAreaTable("1 0x0 OK 02.00.00\r\n2 0x0 OK 02.00.01\r"));
}

TEST(AreaTableTest, SwitchOffersRunnableAreasOnly) {
    struct Case {
        AreaRow row;
        bool offered;
    };
    // An OK state is not enough: areas 3 and 4 are refused for their version text.
    const Case cases[] = {
        {{0, "KERNEL", "01.02.00"}, false}, {{1, "ACTIVE", "02.05.09"}, true},
        {{2, "OK", "02.06.01"}, true},      {{3, "OK", "DATA 1"}, false},
        {{4, "OK", "Kernel 2"}, false},     {{5, "BAD", "incomplete"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwitchableArea(c.row), c.offered) << c.row.version;
}

}  // namespace
}  // namespace vadoreru::firmware
