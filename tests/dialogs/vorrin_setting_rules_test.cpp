// The rules behind the hand-written Vorrin setting dialogs, on their own: fix rates, GPS interface
// lines and the GPS type text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/vorrin/fix_rates.h"
#include "dialogs/vorrin/gps_interface_lines.h"
#include "dialogs/vorrin/gps_type_text.h"

namespace vadoreru {
namespace {

TEST(FixRates, AnswersSelectTheirButtonAndTwoAndAHalfHertzShowsAsTwo) {
    const struct {
        const char* reply;
        int button;
    } cases[] = {
        {"1.0Hz", 0},  {"2.0Hz", 1},   {" 5.0 Hz", 2}, {"10.0hz", -1},  // "Hz" is cut as written
        {"10.0Hz", 3}, {"20.0Hz", 4},  {"2.5Hz", 1},   {"2.5", 1},
        {"", -1},      {"2.50Hz", -1}, {"3.0Hz", -1},  {"20.0Hz and more", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(FixRateButton(c.reply), c.button);
    }
}

// The first GPS model named decides; a model number must stand whole, so "G12_2" is not found in
// "G12_20HZ", a GPS that runs at 20 Hz.
TEST(FixRates, TheGpsTypeLimitsTheRatesOffered) {
    const struct {
        const char* gpsType;
        int allowed;
    } cases[] = {
        {"ALLSTAR2", 2}, {"allstar5", 3}, {"G12_2HZ", 2},         {"G12_5HZ", 3},
        {"G12_10HZ", 4}, {"G12_20HZ", 5}, {"g12_20hz", 5},        {"UNKNOWN", 5},
        {"", 5},         {"G12_200", 5},  {"ALLSTAR2 G12_20", 2}, {"X-G12_5", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gpsType);
        EXPECT_EQ(FixRatesAllowed(c.gpsType), c.allowed);
    }
}

TEST(GpsInterfaceLines, LinesNameTheirDeviceAndEachDeviceFixesItsLines) {
    using D = GpsDevice;
    const struct {
        GpsLines lines;
        GpsDevice device;
    } cases[] = {
        {{0, 0, 0, 1}, D::kDisabledOrExternal},
        {{0, 0, 0, 0}, D::kDisabledOrExternal},
        {{0, 0, 1, 1}, D::kDisabledOrExternal},
        {{0, 0, 1, 0}, D::kLassenOrJupiter},
        {{1, 0, 1, 0}, D::kAllstar},
        {{1, 1, 1, 0}, D::kG12OrDsm},
        {{0, 1, 1, 0}, D::kOther},
        {{1, 0, 0, 0}, D::kOther},
        {{0, 1, 0, 1}, D::kOther},
        {{1, 1, 1, 1}, D::kOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lines[0] << c.lines[1] << c.lines[2] << c.lines[3]);
        EXPECT_EQ(DeviceOfLines(c.lines), c.device);
    }
    // Every device but Other fixes a pattern that reads back as that device.
    for (const GpsDevice device :
         {D::kDisabledOrExternal, D::kLassenOrJupiter, D::kAllstar, D::kG12OrDsm}) {
        const std::optional<GpsLines> lines = LinesOfDevice(device);
        ASSERT_TRUE(lines);
        EXPECT_EQ(DeviceOfLines(*lines), device);
    }
    EXPECT_FALSE(LinesOfDevice(D::kOther));
}

TEST(GpsTypeText, TheTypeComesAfterTypeIsAndGoesOutInCapitals) {
    EXPECT_EQ(GpsTypeOfReply("GPS Type is G12_10HZ"), "G12_10HZ");
    EXPECT_EQ(GpsTypeOfReply("GPS Type is  allstar2 \r"), "allstar2");
    EXPECT_EQ(GpsTypeOfReply("GPS Type is"), "");
    EXPECT_EQ(GpsTypeOfReply("GPS Type G12"), std::nullopt);

    const struct {
        const char* typed;
        std::optional<std::string> sent;
    } cases[] = {
        {"g12_5hz", "G12_5HZ"},   {"  Allstar2 ", "ALLSTAR2"}, {"G12 5HZ", "G12 5HZ"},
        {"", std::nullopt},       {"   ", std::nullopt},       {"G12\"5", std::nullopt},
        {"G12\t5", std::nullopt}, {"G12_5\r", std::nullopt},   {"G12\x7f", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(GpsTypeToSend(c.typed), c.sent);
    }
}

}  // namespace
}  // namespace vadoreru
