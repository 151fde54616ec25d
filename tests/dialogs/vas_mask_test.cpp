// The value-added services' data-type mask: reading the receiver's list and writing it back with
// its runs compressed.
#include "dialogs/vorrin/vas_mask.h"

#include <gtest/gtest.h>

#include <vector>

namespace vadoreru {
namespace {

VasTypeMask Of(std::initializer_list<int> types) {
    VasTypeMask mask;
    for (int t : types)
        mask.set(static_cast<std::size_t>(t));
    return mask;
}

TEST(VasMask, ReadsNumbersAndRanges) {
    struct Case {
        const char* text;
        std::optional<VasTypeMask> expected;
    };
    const Case cases[] = {
        {"0", VasTypeMask{}},        {"", VasTypeMask{}},
        {"2-4,9", Of({2, 3, 4, 9})}, {" 7 , 1 - 2 ", Of({1, 2, 7})},
        {"5-3", VasTypeMask{}},  // a backward range marks nothing and is no failure
        {"255", Of({255})},          {"0,5", std::nullopt},  // 0 is no type
        {"256", std::nullopt},       {"1-256", std::nullopt},
        {"abc", std::nullopt},       {"3,,4", std::nullopt},
        {"3x", std::nullopt},        {"1-2-3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVasMask(c.text), c.expected) << '"' << c.text << '"';
}

TEST(VasMask, WritesAscendingWithRunsCompressed) {
    VasTypeMask all;
    for (int t = 1; t <= 255; ++t)
        all.set(static_cast<std::size_t>(t));
    struct Case {
        VasTypeMask mask;
        const char* text;
    };
    const std::vector<Case> cases = {
        {Of({1, 2, 3, 5, 7, 8}), "1-3,5,7-8"},
        {all, "1-255"},
        {Of({7}), "7"},
        {Of({7, 8}), "7-8"},
        {Of({254, 255, 1}), "1,254-255"},
        {VasTypeMask{}, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatVasMask(c.mask), c.text);
        EXPECT_EQ(ParseVasMask(c.text), c.mask) << c.text;  // and reads back
    }
}

}  // namespace
}  // namespace vadoreru
