// A simulated Vorrin's settings as a test or a trainer starts it: values other than the factory's
// (vorrin-value), and the settings whose words depend on the firmware.
#include <gtest/gtest.h>

#include <string>

#include "simulator/identity.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// Without a payload the command goes out bare, which for a setting is a query. A payload is passed
// on unchanged, so it has to bring its own "=" or leading space.
Asked Vorrin(SimBench& bench, int code, std::optional<std::string_view> payload = std::nullopt) {
    return bench.Ask(family::kVorrin, code, payload);
}

void Identify(SimBench& bench) {
    ASSERT_EQ(Vorrin(bench, code::kEmpty).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
}

// The maintenance group of the dialogs around one command.
Asked InMaintenance(SimBench& bench, int code, std::optional<std::string_view> payload) {
    // The code goes first because maintenance mode is refused until it has been accepted. These
    // checks are EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=ON").result, ReplyComplete);
    const Asked asked = Vorrin(bench, code, payload);
    // Sent even when the command was refused, so the next group starts from a closed receiver.
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=OFF").result, ReplyComplete);
    return asked;
}

TEST(VorrinValues, AValueGivenAtTheStartHoldsUntilSetAndComesBackWithFactoryDefaults) {
    // A start value is split at its first "=" after the setting's own: here the name is in lower
    // case and the number has a leading space, and both are still accepted.
    SimBench bench(Family::kVorrin, "", {"vorrin-value=fixrate= 2.5", "vorrin-value=MTGPS4=1"});
    Identify(bench);
    EXPECT_EQ(bench.Exchange("FIXRATE\r"), "GPS rate=2.5Hz\rOK\r");
    EXPECT_EQ(Vorrin(bench, vorrin::kGpsControlLine4).reply, "1");
    // A value other than the starting 2.5, so that reading 2.5 again further down can only come
    // from the factory defaults.
    ASSERT_EQ(Vorrin(bench, vorrin::kFixRate, "=5.0").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kFixRate).reply, "5.0Hz");
    ASSERT_EQ(Vorrin(bench, vorrin::kFactoryDefaults).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kFactoryDefaultsConfirmation).result, ReplyComplete);
    // Factory defaults turn the echo on again, so it has to go off before the next reply is
    // compared.
    ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kFixRate).reply, "2.5Hz");
}

// An empty value such as "RT=" counts as a value, while a missing "=" or a missing name does not.
TEST(VorrinValues, OnlyValuesTheReceiverWouldTakeAreGiven) {
    const struct {
        const char* value;
        bool taken;
    } cases[] = {
        {"FIXRATE=2.5", true}, {"MTCANBUS=claas", true}, {"RT=", true},   {"FIXRATE=3.3", false},
        {"NOPE=1", false},     {"FIXRATE", false},       {"=2.5", false}, {"MTANGLE=91", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh identity for each case, so the count below is 1 or 0 for this value alone and a
        // refused value is seen to leave nothing behind.
        sim::Identity identity = *sim::MakeIdentity(Family::kVorrin, "").identity;
        const std::string error = sim::ApplySetting(identity, "vorrin-value", c.value);
        EXPECT_EQ(error.empty(), c.taken) << error;
        EXPECT_EQ(identity.vorrinValues.size(), c.taken ? 1U : 0U);
    }
}

// Firmware before 01.02.23, and the 02 line before 02.02.23, knows the CANBUS output only as on
// or off; before 01.02.13 it has none.
TEST(VorrinCanbus, TheFirmwareDecidesWhichModesItKnows) {
    // The cases sit on both sides of each limit. 02.00.00 is a higher number than 01.02.23 and
    // still refuses "=CLAAS", so one comparison against a single version is not enough.
    const struct {
        const char* firmware;
        const char* payload;
        bool taken;
    } cases[] = {
        {"01.02.12", "=ON", false}, {"01.02.13", "=ON", true},    {"01.02.22", "=DEERE", false},
        {"01.02.22", "=OFF", true}, {"01.02.23", "=CLAAS", true}, {"02.00.00", "=CLAAS", false},
        {"02.02.22", "=ON", true},  {"02.02.23", "=DEERE", true}, {"02.13.03", "=CLAAS", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.payload);
        SimBench bench(Family::kVorrin, "", {std::string("firmware=") + c.firmware});
        Identify(bench);
        // Run inside the maintenance group, so a refusal comes from the firmware's list of modes
        // and not from the maintenance gate.
        const Asked set = InMaintenance(bench, vorrin::kCanbusOutput, c.payload);
        EXPECT_EQ(set.result, c.taken ? ReplyComplete : ReplyFailed);
        if (c.taken) {
            // The query answers without the "=", so "=DEERE" is compared as "DEERE".
            EXPECT_EQ(InMaintenance(bench, vorrin::kCanbusOutput, std::nullopt).reply,
                      std::string(c.payload).substr(1));
        }
    }
}

}  // namespace
}  // namespace vadoreru::testing
