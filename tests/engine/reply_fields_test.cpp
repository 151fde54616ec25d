// The field readers every NMEA-style reply goes through: a number must fill its whole text, so a
// damaged reply never passes for a value.
#include "engine/reply_fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace vadoreru {
namespace {

// Digits are counted without the sign and leading zeros are allowed. The 19 nines lie above the
// int64 maximum of 9223372036854775807, so they must give no value instead of a wrapped one. The
// last row passes its length explicitly: without it the view would end at the zero byte and read
// as a valid "1".
TEST(ReplyFields, WholeIntegerTakesASignAndDigitsOnly) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"000123", 123},
        {"999999999999999999", 999999999999999999},    // 18 digits
        {"-999999999999999999", -999999999999999999},  // and a sign
        {"9999999999999999999", std::nullopt},         // 19 digits
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1x", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {std::string_view("1\0", 2), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeInteger(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(ReplyFields, WholeHexTakesHexDigitsUpToItsWidth) {
    EXPECT_EQ(WholeHex("1F"), 0x1Fu);
    EXPECT_EQ(WholeHex("ffffffff"), 0xFFFFFFFFu);
    EXPECT_EQ(WholeHex("123456789"), std::nullopt);  // more than 32 bits
    EXPECT_EQ(WholeHex("0x1F"), std::nullopt);
    EXPECT_EQ(WholeHex("-1"), std::nullopt);
    EXPECT_EQ(WholeHex(" 1"), std::nullopt);
    EXPECT_EQ(WholeHex(""), std::nullopt);
    // The second argument lowers the digit limit: ABCDE would fit in 32 bits but has five digits
    // where four are allowed.
    EXPECT_EQ(WholeHex("ABCD", 4), 0xABCDu);
    EXPECT_EQ(WholeHex("ABCDE", 4), std::nullopt);
}

TEST(ReplyFields, WholeRealIsFiniteAndFillsItsText) {
    // Both values are exact in binary, so comparing with == needs no tolerance.
    EXPECT_EQ(WholeReal("1545.5"), 1545.5);
    EXPECT_EQ(WholeReal("-0.25"), -0.25);
    EXPECT_EQ(WholeReal("1,5"), std::nullopt);  // never the user's decimal comma
    EXPECT_EQ(WholeReal("inf"), std::nullopt);
    EXPECT_EQ(WholeReal("nan"), std::nullopt);
    // Beyond the range of a double (about 1.8e308), and rejected instead of becoming infinity.
    EXPECT_EQ(WholeReal("1e999"), std::nullopt);
    EXPECT_EQ(WholeReal(" 1"), std::nullopt);
    EXPECT_EQ(WholeReal("1 "), std::nullopt);
    EXPECT_EQ(WholeReal(""), std::nullopt);
}

TEST(ReplyFields, FieldsSplitAtEveryComma) {
    // Three commas give four fields, including the empty ones between two commas and after the
    // last.
    const std::vector<std::string_view> fields = SplitFields("A,,3,");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(FieldAt(fields, 0), "A");
    EXPECT_EQ(FieldAt(fields, 1), "");
    EXPECT_EQ(FieldAt(fields, 2), "3");
    EXPECT_EQ(FieldAt(fields, 3), "");
    // An index past the end reads as empty, so callers can't tell a missing field from an empty
    // one.
    EXPECT_EQ(FieldAt(fields, 4), "");
    // Empty text is one empty field, not zero fields.
    EXPECT_EQ(SplitFields("").size(), 1u);
    EXPECT_EQ(TrimSpaces("  a b "), "a b");
    EXPECT_EQ(TrimSpaces("   "), "");
}

}  // namespace
}  // namespace vadoreru
