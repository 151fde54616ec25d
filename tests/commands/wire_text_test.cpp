#include "commands/wire_text.h"

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

// The test program runs under the user's locale (a German one in the second CI pass): wire text
// must keep its decimal point all the same.
TEST(WireText, FormatsAndScansInTheCLocale) {
    EXPECT_EQ(FormatC("%+4.1f V", 12.25), "+12.2 V");
    EXPECT_EQ(FormatC("=%u %u", 5u, 10u), "=5 10");
    EXPECT_EQ(FormatC("*%02X", 0x0D), "*0D");
    EXPECT_EQ(FormatC("%s", ""), "");

    double frequency = 0;
    int symbolRate = 0;
    EXPECT_EQ(ScanC("1545.9050,1200", "%lf,%d", &frequency, &symbolRate), 2);
    EXPECT_DOUBLE_EQ(frequency, 1545.905);
    EXPECT_EQ(symbolRate, 1200);
    EXPECT_EQ(ScanC("", "%d", &symbolRate), -1);
    // The text need not be NUL-terminated: only its own bytes are scanned.
    const std::string_view cut = std::string_view("42abc").substr(0, 2);
    EXPECT_EQ(ScanC(cut, "%d", &symbolRate), 1);
    EXPECT_EQ(symbolRate, 42);
}

}  // namespace
}  // namespace vadoreru
