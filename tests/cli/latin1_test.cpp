#include "cli/latin1.h"

#include <string>

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

TEST(Latin1, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = BytesToUtf8(all);
    EXPECT_EQ(utf8.size(), 128u + 2 * 128u);
    EXPECT_EQ(Utf8ToBytes(utf8), all);
    EXPECT_EQ(BytesToUtf8("\xE9"), "\xC3\xA9");  // é
}

TEST(Latin1, RefusesWhatIsNotOneByte) {
    const char* refused[] = {
        "\xE2\x82\xAC",  // U+20AC, above U+00FF
        "\xC3",          // cut short
        "\xC3\x41",      // bad continuation
        "\xC1\xBF",      // over-long form of U+007F
        "\x80",          // stray continuation byte
    };
    for (const char* text : refused)
        EXPECT_EQ(Utf8ToBytes(text), std::nullopt) << text;
}

}  // namespace
}  // namespace vadoreru
