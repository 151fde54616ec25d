// The log window's chart without a window: which attributes are charted and how their values
// read, the span, the thinning that keeps a spike, round scales and the UTC time ticks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/attribute_chart.h"

namespace vadoreru {
namespace {

// The name must be a known command-line name: FindLogAttribute gives null for any other, and the
// result is dereferenced here.
const LogAttribute& Attribute(const char* name) {
    return *FindLogAttribute(name);
}

TEST(AttributeChart, ChartsTheNumbersOfTheNumericAttributesOnly) {
    struct Case {
        const char* attribute;
        const char* reply;
        std::optional<double> value;
    };
    // A unit after the number is dropped ("-128 dBm" gives -128), but other text in a reply
    // without a unit makes it no number at all: "6 of 8" must not be charted as 6. "nan" is
    // refused too, as it has no place on a scale.
    const Case cases[] = {
        {"signal-power", "-128 dBm", -128},
        {"signal-power", "-97.5", -97.5},
        {"signal-quality", "7", 7},
        {"signal-quality", " 6 ", 6},
        {"signal-quality", "6 of 8", std::nullopt},
        {"signal-quality", "", std::nullopt},
        {"actual-frequency", "1545012345", 1545012345},
        {"temperature", "Temperature 41 degC", 41},
        {"channel-frequency-error", "-12 Hz", -12},
        {"antenna-voltage", "nan", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartValue(Attribute(c.attribute), c.reply), c.value) << c.attribute << c.reply;
    for (const char* name : {"date-time", "service-id", "vbs-flags"})
        EXPECT_FALSE(IsChartedAttribute(Attribute(name))) << name;
    // Bits 2, 3 and 7 are left out; the rest keep their bit order.
    const AttributeChart chart(0x3FF);
    std::vector<std::string> names;
    for (const ChartSeries& s : chart.Data().series)
        names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Actual Frequency", "Antenna Tracking Voltage", "Signal Quality",
                         "Signal Power (dBm)", "Temperature (Deg C)",
                         "Built-in Test Frequency Error (Hz)", "Channel Frequency Error (Hz)"}));
    // 0x8C is 4 + 8 + 128, which is bits 2, 3 and 7: a mask can choose attributes and still leave
    // nothing to chart.
    EXPECT_FALSE(AttributeChart(0x8C).HasSeries());
}

TEST(AttributeChart, ShowsTheChosenSpanUpToTheNewestLine) {
    const LogAttribute& quality = Attribute("signal-quality");
    AttributeChart chart(1U << quality.bit);
    const std::int64_t start = 1772600400;  // 2026-03-04 05:00:00
    for (std::int64_t t = 0; t <= 7200; t += 10)
        chart.Add(start + t, {{&quality, std::to_string(t / 1000)}});
    ChartData data = chart.Data();
    // No span was chosen, so the default of one hour applies, counted back from the newest line:
    // 7200 - 3600. At one line every 10 s that is 3600 / 10 + 1 = 361 points, both edges included.
    EXPECT_EQ(data.xLow, start + 3600);
    EXPECT_EQ(data.xHigh, start + 7200);
    ASSERT_EQ(data.series.size(), 1U);
    EXPECT_EQ(data.series[0].points.size(), 361U);
    EXPECT_EQ(data.series[0].points.front().first, start + 3600);
    // The span starts at 06:00, yet the first tick is 06:10: a tick that would fall on the lower
    // edge is left out.
    EXPECT_EQ(data.xTicks.front(), (std::pair<double, std::string>(start + 3600 + 600, "06:10")));
    // A span of 0 means the whole run, here 7200 / 10 + 1 = 721 points. The values go from 0 to
    // 7200 / 1000 = 7, and the scale's top is rounded up to 8.
    chart.SetSpan(0);
    data = chart.Data();
    EXPECT_EQ(data.xLow, start);
    EXPECT_EQ(data.series[0].points.size(), 721U);
    EXPECT_EQ(data.series[0].yLow, 0);
    EXPECT_EQ(data.series[0].yHigh, 8);
}

TEST(AttributeChart, ThinsALongRunWithoutLosingASpike) {
    const LogAttribute& power = Attribute("signal-power");
    AttributeChart chart(1U << power.bit);
    chart.SetSpan(0);
    // A day of one reading a second, with a single reading far above the rest. Thinning by taking
    // every nth point would most likely drop it.
    for (std::int64_t t = 0; t < 86400; ++t)
        chart.Add(t, {{&power, t == 50000 ? "-20 dBm" : "-100 dBm"}});
    const ChartData data = chart.Data();
    const std::vector<std::pair<double, double>>& points = data.series[0].points;
    EXPECT_LE(points.size(), AttributeChart::kDrawnPoints);
    // Pairs compare by time first, so this checks that the kept points still run forward in time.
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
    EXPECT_NE(std::find(points.begin(), points.end(), std::pair<double, double>(50000, -20)),
              points.end());
    EXPECT_LE(data.series[0].yLow, -100);
    EXPECT_GE(data.series[0].yHigh, -20);
}

TEST(AttributeChart, ScalesAreRoundAndTicksFollowTheSpan) {
    struct Scale {
        double low, high, from, to;
    };
    // The ends move outwards to round numbers: -128 and -97 become -130 and -90. A run of one
    // value, 5 to 5, gets 1 on each side, as a scale without height could not be drawn.
    for (const Scale& s : {Scale{0, 8, 0, 8}, Scale{-128, -97, -130, -90}, Scale{5, 5, 4, 6},
                           Scale{1545012345, 1545012399, 1545012340, 1545012420}}) {
        const auto [from, to] = ChartScale(s.low, s.high);
        EXPECT_DOUBLE_EQ(from, s.from) << s.low << ".." << s.high;
        EXPECT_DOUBLE_EQ(to, s.to) << s.low << ".." << s.high;
    }
    const std::int64_t noon = 1772625600;  // 2026-03-04 12:00:00
    const auto seconds = ChartTimeTicks(noon, noon + 50);
    ASSERT_FALSE(seconds.empty());
    EXPECT_EQ(seconds.front().second, "12:00:10");
    // Starting one second early puts noon inside the span, so it gets its tick. With 18:00 on the
    // upper edge, which counts, that makes seven hourly ticks.
    const auto hours = ChartTimeTicks(noon - 1, noon + 6 * 3600);
    ASSERT_EQ(hours.size(), 7U);
    EXPECT_EQ(hours.front().second, "12:00");
    EXPECT_EQ(hours.back().second, "18:00");
    EXPECT_TRUE(ChartTimeTicks(noon, noon).empty());
}

}  // namespace
}  // namespace vadoreru
