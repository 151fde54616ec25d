// Receiver identities: the presets, the settings a user may change, and the locale they are
// written in.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "simulator/core/nmea.h"
#include "simulator/identity.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// ParseFamily gives an empty result for a name it does not know. "ostrel" alone fails because it
// leaves open whether MkIV or MkV is meant.
TEST(Identity, FamiliesAndPresetsAreFoundByName) {
    EXPECT_EQ(sim::ParseFamily("Ostrel-MkV"), Family::kOstrelMkV);
    EXPECT_FALSE(sim::ParseFamily("ostrel"));
    struct Case {
        Family family;
        const char* preset;
        bool known;
    };
    // An empty preset name is accepted like "standard". Presets belong to a family: "vas" makes a
    // Vorrin but is refused for a Zemba.
    const Case cases[] = {
        {Family::kVorrin, "", true},        {Family::kVorrin, "standard", true},
        {Family::kVorrin, "OLD", true},     {Family::kVorrin, "vas", true},
        {Family::kVorrin, "hp", true},      {Family::kVorrin, "autodownload", true},
        {Family::kZemba, "old", true},      {Family::kZemba, "no-echo", true},
        {Family::kOstrelMkIV, "old", true}, {Family::kZemba, "vas", false},
        {Family::kVorrin, "turbo", false},
    };
    for (const Case& c : cases) {
        const sim::IdentityResult made = sim::MakeIdentity(c.family, c.preset);
        EXPECT_EQ(made.identity.has_value(), c.known) << c.preset;
        if (!c.known) {
            EXPECT_NE(made.error.find("known: standard"), std::string::npos) << made.error;
        }
    }
    // Every preset a family lists can be made.
    for (Family f : {Family::kVorrin, Family::kOstrelMkIV, Family::kOstrelMkV, Family::kZemba}) {
        // This loop follows the preset tables themselves, so a preset that is listed but cannot be
        // made fails here without a new case above.
        for (const sim::NamedEntry& p : sim::PresetsOf(f)) {
            EXPECT_TRUE(sim::MakeIdentity(f, p.name).identity) << p.name;
        }
    }
}

TEST(Identity, SettingsAreCheckedBeforeTheyChangeAnything) {
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
    };
    // Several cases sit on a limit: -2147483648 is the lowest 32-bit number and is accepted, while
    // 2147483648 is one above the highest and is refused. The service row ending in 1200 differs
    // from the accepted one only in that last field.
    const Case cases[] = {
        {"serial", "777", true},
        {"serial", "-1", false},
        {"serial", "12x", false},
        {"firmware", "02.05.09", true},
        {"firmware", "1,2", false},
        {"hardware", "-1", true},
        {"hardware", "-2", false},
        {"access-code", "-5", true},
        {"access-code", "-2147483648", true},
        {"access-code", "2147483648", false},
        {"access-code", "4711x", false},
        {"echo", "off", true},
        {"echo", "sometimes", false},
        {"moc", "1F", true},
        {"moc", "G", false},
        {"quality", "9", false},
        {"latitude", "-33.9", true},
        {"latitude", "91", false},
        {"service", "7,MSAT,1545500000,1219", true},
        {"service", "33,X,1545500000,1219", false},
        {"service", "7,MSAT,1545500000,1200", false},
        {"remote-sites", "12+,45", true},
        {"remote-sites", "0", false},
        {"baud", "19200", true},
        {"memory-device", "2,1", true},
        {"clock-form", "ISO-Date", true},
        {"clock-form", "iso", false},
        {"damaged-identity-head", "once", true},
        {"damaged-identity-head", "twice", false},
        {"chatter", "before-answers", true},
        {"chatter", "sometimes", false},
        {"chatter-every", "5", false},
        {"colour", "red", false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh identity, so an accepted setting cannot influence the
        // cases after it.
        sim::Identity id = *sim::MakeIdentity(Family::kVorrin, "").identity;
        const sim::Identity before = id;
        const std::string error = sim::ApplySetting(id, c.key, c.value);
        // ApplySetting reports success as an empty string and a refusal as its error text.
        EXPECT_EQ(error.empty(), c.accepted) << c.key << "=" << c.value << ": " << error;
        if (!c.accepted) {
            // For the serials -1 and 12x this shows that no part of a refused value, such as the
            // leading 12, reached the identity.
            EXPECT_EQ(id.serialNumber, before.serialNumber);
        }
    }
    sim::Identity id = *sim::MakeIdentity(Family::kZemba, "").identity;
    EXPECT_EQ(sim::ApplySetting(id, "serial", "555"), "");
    EXPECT_EQ(sim::DescribeIdentity(id),
              "zemba (standard): serial 555, software 2.01.05, firmware 03.01.02");
}

TEST(Identity, ChannelAndSiteTablesCanBeGiven) {
    // The "+" after a site number becomes its flag: 7+,8 is answered as 0007 with 1 and 0008 with
    // 0. The service name is padded to eight characters, and the 4876 of the setting is answered
    // as 2.
    SimBench ostrel(Family::kOstrelMkIV, "standard",
                    {"service=7,MSAT,1545500000,4876", "remote-sites=7+,8"});
    EXPECT_EQ(ostrel.Ask(family::kOstrelMkIV, ostrel::kChannelEntry, "07").reply,
              "07,MSAT    ,P,1545500000,2");
    EXPECT_EQ(ostrel.Ask(family::kOstrelMkIV, ostrel::kStationsMkIV).reply, "M,0007100080");
    SimBench zemba(Family::kZemba, "standard",
                   {"service=1,BEAM,1540000000,1219,00AB,00CD,-30", "channel=1"});
    EXPECT_EQ(zemba.Ask(family::kZemba, zemba::kTuning).reply, "1540.0000,1219,00AB,00CD");
}

// A German locale writes a decimal comma, which in these answers would look like the comma between
// two fields.
TEST(Identity, WireTextIgnoresTheUsersLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the text
    // behind the returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
    SimBench bench(Family::kVorrin, "standard", {"echo=off"});
    EXPECT_EQ(bench.Exchange("VBSEXPONENT=1.5\r"), "VBS Exponent=1.5\rOK\r");
    EXPECT_EQ(bench.Exchange("FANSETPOINT= 70.5, 60\r"), "Fan Setpoints=70.50, 60.00\rOK\r");
    SimBench zemba(Family::kZemba, "no-echo");
    EXPECT_NE(zemba.Exchange(sim::FrameSentence("$PSLIQ,LBR,TNS", "\r")).find("1545.0650,"),
              std::string::npos);
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace vadoreru::testing
