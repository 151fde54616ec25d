// Attribute logging's file on its own: each attribute's value taken from its reply, the header,
// the quoting of awkward texts, the line of a failed cycle, and the schedule of the cycles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/attribute_log.h"
#include "tools/log_schedule.h"

namespace vadoreru {
namespace {

using Fields = std::vector<std::string>;
using enum AttributeValueKind;

TEST(AttributeFields, EachKindTakesItsValueWithinTheReply) {
    struct Case {
        AttributeValueKind kind;
        std::string reply;
        Fields fields;
    };
    const Case cases[] = {
        {kWhole, "1545012345", {"1545012345"}},
        {kWhole, "", {""}},
        {kUpToDbm, "-128 dBm", {"-128"}},
        {kUpToDbm, "-128", {"-128"}},
        {kUpToDbm, " dBm", {""}},
        {kUpToHz, "12.5 Hz", {"12.5"}},
        {kUpToHz, "-3 Hz (ok)", {"-3"}},
        {kUpToHz, "-3Hz", {"-3Hz"}},
        {kTemperatureWord, "Temperature 41.5 degC (min 30.0 degC, max 45.0 degC)", {"41.5"}},
        {kTemperatureWord, "  Temperature   38 degC", {"38"}},
        {kTemperatureWord, "Temperature", {""}},
        {kTemperatureWord, "Temp 41 degC", {""}},
        {kTemperatureWord, "", {""}},
        {kVbsFlags,
         "GGA:Y GLL:N GSA:Y VTG:N Time:Y Alm:Y Sites:N",
         {"Y", "N", "Y", "N", "Y", "Y", "N"}},
        // GGA:Y but no GLL: a blank for GLL.
        {kVbsFlags, "GGA:Y", {"Y", " ", " ", " ", " ", " ", " "}},
        // A key at the very end of the reply has no flag after it.
        {kVbsFlags, "GGA:", {" ", " ", " ", " ", " ", " ", " "}},
        {kVbsFlags, "Sites:3 GGA:Y", {"Y", " ", " ", " ", " ", " ", "3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttributeFields(c.kind, c.reply), c.fields) << c.reply;
    }
}

TEST(AttributeLogLines, HeaderFollowsTheBitOrder) {
    EXPECT_EQ(LogHeaderLine(1U << 2), "Date & Time, Receiver Date & Time\r\n");
    EXPECT_EQ(LogHeaderLine(0x3FF),
              "Date & Time, Actual Frequency, Antenna Tracking Voltage, Receiver Date & Time, "
              "Service Identifier, Signal Quality, Signal Power (dBm), Temperature (Deg C), GGA, "
              "GLL, GSA, VTG, Time, Almanac, Sites, Built-in Test Frequency Error (Hz), Channel "
              "Frequency Error (Hz)\r\n");
}

TEST(AttributeLogLines, DataLinesKeepTheirColumns) {
    // 2026-03-04 05:06:07 UTC.
    const std::int64_t t = 1772600767;
    EXPECT_EQ(LogTimeStamp(t), "05:06:07 04/03/2026");
    const std::uint32_t power = 1U << 5;
    const std::uint32_t flags = 1U << 7;
    EXPECT_EQ(LogDataLine(t, power, {"-128 dBm"}), "05:06:07 04/03/2026, -128\r\n");
    EXPECT_EQ(LogDataLine(t, flags, {"GGA:Y GLL:N"}),
              "05:06:07 04/03/2026, Y, N,  ,  ,  ,  ,  \r\n");
    // A failed cycle: the time stamp and empty columns, as many as the header has.
    EXPECT_EQ(LogDataLine(t, power | flags, {std::nullopt, std::nullopt}),
              "05:06:07 04/03/2026, , , , , , , , \r\n");
    // Texts with commas, quotes or line breaks are quoted; ordinary values stay as they were.
    EXPECT_EQ(LogDataLine(t, 1U << 3, {"BEAM 7, EAST"}),
              "05:06:07 04/03/2026, \"BEAM 7, EAST\"\r\n");
    EXPECT_EQ(LogDataLine(t, 1U << 2, {"12:00:00 01/02/2026"}),
              "05:06:07 04/03/2026, 12:00:00 01/02/2026\r\n");
}

TEST(AttributeLogLines, CsvQuotingFollowsRfc4180) {
    struct Case {
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {"plain text 1.5", "plain text 1.5"}, {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\rlines", "\"two\rlines\""},
        {"two\nlines", "\"two\nlines\""},     {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(AttributeLogNames, EveryAttributeHasItsCommandLineName) {
    const char* names[] = {
        "actual-frequency",     "antenna-voltage",        "date-time",   "service-id",
        "signal-quality",       "signal-power",           "temperature", "vbs-flags",
        "test-frequency-error", "channel-frequency-error"};
    for (int bit = 0; bit < 10; ++bit) {
        const LogAttribute* a = FindLogAttribute(names[bit]);
        ASSERT_NE(a, nullptr) << names[bit];
        EXPECT_EQ(a->bit, bit);
    }
    EXPECT_EQ(FindLogAttribute("frequency"), nullptr);
}

// Cycles that take 300 ms, every 10 s for an hour: each starts exactly at start + k x interval.
TEST(LogSchedule, KeepsItsPhaseOverAnHour) {
    LogSchedule s(5000, 10000);
    std::int64_t now = 5000;
    int cycles = 0;
    while (now < 5000 + 3600000) {
        ASSERT_TRUE(s.Due(now));
        EXPECT_EQ(now, 5000 + cycles * 10000LL);
        s.Started(now);
        ++cycles;
        const std::int64_t done = now + 300;
        EXPECT_FALSE(s.Due(done));
        now = s.NextDueMs();
    }
    EXPECT_EQ(cycles, 360);
}

// A cycle still in flight at its successor's time: the successor starts when it is answered,
// the missed slots are skipped, the one after keeps the phase.
TEST(LogSchedule, ALateCycleDelaysOnlyItsSuccessorWithoutABurst) {
    LogSchedule s(0, 10000);
    s.Started(0);
    EXPECT_EQ(s.NextDueMs(), 10000);
    // Answered at 25 s: due at once (it was due at 10 s), and the next at 30 s.
    EXPECT_TRUE(s.Due(25000));
    s.Started(25000);
    EXPECT_EQ(s.NextDueMs(), 30000);
    EXPECT_FALSE(s.Due(29999));
    // Answered at 95 s after a long silence: one cycle now, then the slot at 100 s.
    s.Started(30000);
    EXPECT_TRUE(s.Due(95000));
    s.Started(95000);
    EXPECT_EQ(s.NextDueMs(), 100000);
}

// The interval of 1 s (the shortest) gives one cycle a second, not every second tick.
TEST(LogSchedule, OneSecondMeansOncePerSecond) {
    LogSchedule s(0, 1000);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.NextDueMs(), k * 1000);
        s.Started(k * 1000 + 50);
    }
}

}  // namespace
}  // namespace vadoreru
