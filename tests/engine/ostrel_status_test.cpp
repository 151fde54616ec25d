// The Ostrel status passes: how each reply becomes a document field or a display text, what each
// pass asks, and the passes run through the engine against the simulated MkIV and MkV receivers.
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commands/codes.h"
#include "commands/wire_text.h"
#include "engine/ostrel/replies.h"
#include "engine/ostrel/status.h"
#include "engine/status_parser.h"
#include "link/beam_table.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/golden.h"
#include "tests/support/recording_status_parser.h"
#include "tests/support/status_pass_fixture.h"

namespace vadoreru::testing {
namespace {

namespace os = ostrel;
using namespace ostrel;  // the command codes

constexpr std::int64_t kPcTime = 1769949300;

// ---- Identity reply ----

struct IdentityCase {
    const char* reply;
    std::int32_t serial;
    const char* firmware;
    bool extended;
};

TEST(OstrelIdentity, VersionTextGivesTheFirmwareVersionAndTheTablesFlag) {
    const IdentityCase cases[] = {
        // The standard receivers: the model in front of the version is dropped.
        {"1234,MK4 1V3_2V1,1.03,MK4", 2101234, "1.03  (1V3_2V1)", true},
        {"2345,MKV 1V5_2V1,1.05,MKV", 2102345, "1.05  (1V5_2V1)", true},
        {"7,MKV A B,1.04", 2100007, "1.04  (B)", true},
        // Kept whole: no blank, or another model name.
        {"7,MK4.210,1.04", 2100007, "1.04  (MK4.210)", true},
        {"7,MKIV 2.10,1.04", 2100007, "1.04  (MKIV 2.10)", true},
        {"7,XYZ 1V3,1.04", 2100007, "1.04  (XYZ 1V3)", true},
        {"7,ABCD", 2100007, "  (ABCD)", true},
        // No version text: the first release with tables.
        {"1234,,1.02,MK4", 2101234, "1.02  (1.09beta)", true},
        // One to three characters: the old "Flash" form, without the tables.
        {"1234,2b,1.01,MK4", 2101234, "2b Flash: 1.01", false},
        {"2345,MKV,1.01,MKV", 2102345, "MKV Flash: 1.01", false},
        {"0,X,", 2100000, "X Flash: ", false},
        {" 12 ,abc,1.0", 2100012, "abc Flash: 1.0", false},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto report = os::ReadIdentity(c.reply);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->serialNumber, c.serial);
        EXPECT_EQ(report->firmwareVersion, c.firmware);
        EXPECT_EQ(report->extendedStatus, c.extended);
    }
}

TEST(OstrelIdentity, ASerialNumberThatIsNoNumberDoesNotFit) {
    for (const char* reply : {"", ",MK4 1V3_2V1,1.03", "12x,MK4 1V3_2V1,1.03", "-5,MK4 1,1.0",
                              "2145383648,MK4 1,1.0", "99999999999999999999999,MK4 1,1.0"}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(os::ReadIdentity(reply));
    }
    // The largest serial number that still fits with its offset.
    ASSERT_TRUE(os::ReadIdentity("2145383647,MK4 1,1.0"));
    EXPECT_EQ(os::ReadIdentity("2145383647,MK4 1,1.0")->serialNumber, 2147483647);
}

// ---- Signal status (DDS) ----

struct SignalCase {
    const char* name;
    const char* reply;
    std::optional<std::int64_t> channelFrequency;
    int quality;
    const char* power;
    const char* serviceId;
    const char* frequency;
    const char* alarms;
};

TEST(OstrelSignalStatus, EachFieldBecomesItsDisplayText) {
    const SignalCase cases[] = {
        {"standard", "11100,6,2BE2,1,-120,1C,0,0,0001101", 1545065000, 7, "+2.4 V AGC: +28dB",
         "1    [--SLF]", "1545064880", "---GN-D"},
        {"full scale power", "11100,6,3FFF,1,0,1C,0,0,0001101", 1545065000, 7, "+3.5 V AGC: +28dB",
         "1    [--SLF]", "1545065000", "---GN-D"},
        {"no power, no quality", "11100,6,0000,1,0,05,0,0,0000000", 1545065000, 0,
         "+0.0 V AGC: +05dB", "1    [--SLF]", "1545065000", "-------"},
        {"power not a number", "11100,6,zz,1,0,1C,0,0,0", 1545065000, 0, " AGC: +28dB",
         "1    [--SLF]", "1545065000", "-------"},
        {"quality not a number", "11100,x,3FFF,1,0,,0,0,0", 1545065000, 0, "+3.5 V", "1    [--SLF]",
         "1545065000", "-------"},
        {"quality 7 fills every box", "0,7,1FFF,1,0,00,0,0,1111111", 1545065000, 8,
         "+1.7 V AGC: +00dB", "1    [-----]", "1545065000", "SABGNED"},
        {"quality above the boxes", "0,12,1FFF,1,0,FF,0,0,1", 1545065000, 8, "+1.7 V AGC: +255dB",
         "1    [-----]", "1545065000", "S------"},
        {"all service flags", "11111,0,3FFF,7,0,1C,0,0,0100000", 1545065000, 1, "+3.5 V AGC: +28dB",
         "7    [RCSLF]", "1545065000", "-A-----"},
        {"flags 10101", "10101,0,3FFF,7,0,1C,0,0,0", 1545065000, 1, "+3.5 V AGC: +28dB",
         "7    [R-S-F]", "1545065000", "-------"},
        {"one flag character", "1,0,3FFF,7,0,1C,0,0,0", 1545065000, 1, "+3.5 V AGC: +28dB",
         "7    [----F]", "1545065000", "-------"},
        {"longer identifier keeps its brackets", "00011,0,3FFF,AB,0,1C,0,0,0", 1545065000, 1,
         "+3.5 V AGC: +28dB", "AB    [RC---]", "1545065000", "-------"},
        {"no channel frequency yet", "11100,6,3FFF,1,-120,1C,0,0,0001101", std::nullopt, 7,
         "+3.5 V AGC: +28dB", "1    [--SLF]", "", "---GN-D"},
        {"frequency not a number", "11100,6,3FFF,1,?,1C,0,0,0001101", 1545065000, 7,
         "+3.5 V AGC: +28dB", "1    [--SLF]", "", "---GN-D"},
        {"frequency padded to ten", "11100,6,3FFF,1,+500,1C,0,0,0001101", 1500, 7,
         "+3.5 V AGC: +28dB", "1    [--SLF]", "      2000", "---GN-D"},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiverStatus status;
        ASSERT_TRUE(os::ReadSignalStatus(c.reply, c.channelFrequency, status));
        EXPECT_EQ(status.signalQuality, c.quality);
        EXPECT_EQ(status.signalPowerText, c.power);
        EXPECT_EQ(status.serviceIdText, c.serviceId);
        EXPECT_EQ(status.actualFrequencyText, c.frequency);
        EXPECT_EQ(status.dataStatusText, c.alarms);
        EXPECT_EQ(status.ddsFlags, c.alarms);
    }
}

TEST(OstrelSignalStatus, AShortReplyChangesNothing) {
    ReceiverStatus status;
    status.signalQuality = 5;
    status.signalPowerText = "+1.0 V";
    status.ddsFlags = "---G---";
    for (const char* reply : {"", "11100,6,3FFF", "11100,6,3FFF,1,0,1C,0,0"}) {
        EXPECT_FALSE(os::ReadSignalStatus(reply, 1545065000, status)) << reply;
    }
    EXPECT_EQ(status.signalQuality, 5);
    EXPECT_EQ(status.signalPowerText, "+1.0 V");
    EXPECT_EQ(status.ddsFlags, "---G---");
}

// ---- Station lists (DDL, DDR) ----

TEST(OstrelStations, WidthFollowsTheFirmwareNumber) {
    const std::pair<const char*, int> cases[] = {
        {"1.03  (1V3_2V1)", 4}, {"1.02  (1.09beta)", 4}, {"1.025", 4}, {"1.01  (X)", 3},
        {"1.05  (1V5_2V1)", 3}, {"2b Flash: 1.01", 3},   {"", 3},
    };
    for (const auto& [firmware, width] : cases)
        EXPECT_EQ(os::StationWidth(firmware), width) << firmware;
}

std::vector<std::pair<int, bool>> Sites(const std::vector<SiteEntry>& sites) {
    std::vector<std::pair<int, bool>> out;
    for (const SiteEntry& s : sites) {
        EXPECT_EQ(s.extra, 0);
        out.emplace_back(s.station, s.inUse);
    }
    return out;
}

TEST(OstrelStations, SiteListEntriesAndFlags) {
    using Pairs = std::vector<std::pair<int, bool>>;
    struct Case {
        const char* entries;
        int width;
        Pairs sites;
    };
    const Case cases[] = {
        // Four digits: the flag tells whether the site is in use.
        {"001210045001011", 4, {{12, true}, {45, false}, {101, true}}},
        // Three digits: every listed site is in use.
        {"012104501010", 3, {{12, true}, {45, true}, {101, true}}},
        // Station 0 fills a slot and is skipped.
        {"000010012100000", 4, {{12, true}}},
        {"", 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const auto sites = os::ReadSiteList(c.entries, c.width);
        ASSERT_TRUE(sites);
        EXPECT_EQ(Sites(*sites), c.sites);
    }
}

TEST(OstrelStations, SiteListKeepsAtMostThirtyTwo) {
    std::string entries;
    for (int station = 1; station <= 40; ++station)
        entries += FormatC("%03d1", station);
    const auto sites = os::ReadSiteList(entries, 3);
    ASSERT_TRUE(sites);
    ASSERT_EQ(sites->size(), 32u);
    EXPECT_EQ(sites->front().station, 1);
    EXPECT_EQ(sites->back().station, 32);
}

TEST(OstrelStations, ListsThatAreNotWholeEntriesDoNotFit) {
    for (const char* entries : {"0012", "00121001", "00a11", "-0011"}) {
        EXPECT_FALSE(os::ReadSiteList(entries, 4)) << entries;
        EXPECT_FALSE(os::ReadStations(std::string("M,") + entries, 4, {})) << entries;
    }
}

TEST(OstrelStations, SelectedStationsKnownToTheSiteTable) {
    const std::vector<SiteEntry> table = {{12, true, 0}, {45, true, 0}, {101, false, 0}};
    struct Case {
        const char* reply;
        int width;
        const char* prefix;
        const char* memory;
    };
    const Case cases[] = {
        {"M,001210045001011", 4, "Manual ", "12 101"},
        {"m,001210045101011", 4, "Manual ", "12 45 101"},
        {"A,012104511011", 3, "Auto ", "12 45 101"},
        {"a,012004511010", 3, "Auto ", "45"},
        // A station the site table does not know is not listed.
        {"M,077710012100451", 4, "Manual ", "12 45"},
        {"X,0121", 3, "", "12"},
        {"A", 3, "Auto ", ""},
        {"M,", 4, "Manual ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto selection = os::ReadStations(c.reply, c.width, table);
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->labelPrefix, c.prefix);
        EXPECT_EQ(selection->memoryText, c.memory);
    }
}

// ---- Channel replies (DDD, DDC) ----

TEST(OstrelChannels, CurrentChannelAndEntries) {
    const auto manual = os::ReadChannel("M,01");
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->labelPrefix, "Manual ");
    EXPECT_EQ(manual->channel, "01");
    EXPECT_EQ(os::ReadChannel("A,16")->labelPrefix, "Auto ");
    EXPECT_EQ(os::ReadChannel("a,16")->labelPrefix, "");
    EXPECT_FALSE(os::ReadChannel("A"));
    // Blanks around the channel would make every pass see another channel.
    EXPECT_EQ(os::ReadChannel("M, 03 ")->channel, "03");

    const auto entry = os::ReadChannelEntry("05,EM_EA   ,P,1545905000,2");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->number, 5);
    EXPECT_EQ(entry->name, "EMEA");
    EXPECT_EQ(entry->frequencyHz, 1545905000);
    EXPECT_FALSE(os::ReadChannelEntry("05,EMEA,P,15459x5000")->frequencyHz);
    for (const char* reply : {"00,X,P,1", "33,X,P,1", "x,X,P,1", ""})
        EXPECT_FALSE(os::ReadChannelEntry(reply)) << reply;

    EXPECT_EQ(os::ChannelNumberOf("01 AORE"), "01");
    EXPECT_EQ(os::ChannelNumberOf("01"), "01");
}

// ---- The passes on a document ----

class OstrelPasses : public ::testing::Test, public StatusPassFixture {
  protected:
    OstrelPasses() : StatusPassFixture(family::kOstrelMkIV, ostrel::MakeStatus()) {
        doc.firmwareVersion = "1.03  (1V3_2V1)";
        doc.status.extendedStatus = true;
        utcSeconds = kPcTime;
    }

    // A command of a pass: code, payload and (a MkIV's unless given) family.
    struct Sent {
        int code;
        std::string payload;
        int familyMask = family::kOstrelMkIV;
        bool operator==(const Sent&) const = default;
    };
    static std::vector<Sent> Commands(const CVrnCmdArray& group) {
        std::vector<Sent> out;
        for (int i = 0; i < group.GetCount(); ++i) {
            const CVrnCmd& cmd = group.GetAt(i);
            out.push_back({cmd.code, cmd.payload.Text(), cmd.familyMask});
        }
        return out;
    }
    std::vector<int> Codes(int pass) {
        auto group = Build(pass);
        std::vector<int> codes;
        if (!group) return codes;
        for (const Sent& s : Commands(*group))
            codes.push_back(s.code);
        return codes;
    }
};

TEST_F(OstrelPasses, PassOneAsksTheChannelAndEveryChannelEntry) {
    for (const int fam : {family::kOstrelMkIV, family::kOstrelMkV}) {
        doc.familyCode = fam;
        auto group = Build(1);
        ASSERT_TRUE(group);
        const std::vector<Sent> sent = Commands(*group);
        ASSERT_EQ(sent.size(), 33u);
        EXPECT_EQ(sent[0],
                  (fam == family::kOstrelMkV ? Sent{kChannelSelectionMkV, "", family::kOstrelMkV}
                                             : Sent{kChannelSelectionMkIV, ""}));
        EXPECT_EQ(sent[1], (Sent{kChannelEntry, "01"}));
        EXPECT_EQ(sent[32], (Sent{kChannelEntry, "32"}));
    }
}

TEST_F(OstrelPasses, PassTwoAsksTheCurrentChannelOnly) {
    const std::pair<const char*, std::vector<Sent>> cases[] = {
        {"05", {{kChannelEntry, "05"}}},
        {"16 USER", {{kChannelEntry, "16"}}},
        // No channel: an empty pass that completes at once and moves on to pass 3.
        {"00", {}},
        {"", {}},
        {"x1", {}},
    };
    for (const auto& [channel, expected] : cases) {
        doc.status.channelText = channel;
        auto group = Build(2);
        ASSERT_TRUE(group) << channel;
        EXPECT_EQ(Commands(*group), expected) << channel;
    }
}

TEST_F(OstrelPasses, PassThreeFollowsTheAlarmFlags) {
    struct Case {
        const char* flags;
        int remoteSites;
        bool extended;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"",
         3,
         true,
         {kSiteList, kDiagnostics, kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"-------", 3, true, {kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"-------",
         0,
         true,
         {kSiteList, kDiagnostics, kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"S------",
         3,
         true,
         {kSiteList, kDiagnostics, kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"-A-----",
         3,
         true,
         {kSiteList, kDiagnostics, kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"---GN-D",
         3,
         true,
         {kDiagnostics, kPosition, kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"SA-G--D",
         0,
         true,
         {kSiteList, kDiagnostics, kDiagnostics, kPosition, kChannelSelectionMkIV, kStationsMkIV,
          kSignalStatus}},
        // The old form has no site list or diagnostics to refresh.
        {"", 0, false, {kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"---G--D",
         0,
         false,
         {kDiagnostics, kPosition, kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
        {"---G", 3, true, {kPosition, kChannelSelectionMkIV, kStationsMkIV, kSignalStatus}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        doc.status.ddsFlags = c.flags;
        doc.remoteSiteCount = c.remoteSites;
        doc.status.extendedStatus = c.extended;
        EXPECT_EQ(Codes(3), c.codes);
    }
    doc.familyCode = family::kOstrelMkV;
    doc.status.ddsFlags = "-------";
    doc.remoteSiteCount = 3;
    auto group = Build(3);
    EXPECT_EQ(Commands(*group), (std::vector<Sent>{{kChannelSelectionMkV, "", family::kOstrelMkV},
                                                   {kStationsMkV, "", family::kOstrelMkV},
                                                   {kSignalStatus, ""}}));
}

TEST_F(OstrelPasses, IdentificationReadsTheLastAnsweredProbe) {
    doc.familyCode = family::kOstrelMkV;
    // Both MkV probes answered; a line left over from a probe that was not answered starts "$".
    const CVrnCmdArray group =
        Group(0, {{code::kEmpty, "", family::kVorrin},
                  {vorrin::kEchoMode, "", family::kVorrin},
                  {kIdentity, "2345,MKV 1V5_2V1,1.05,MKV"},
                  {kIdentity, "2345,MKV 1V6_2V1,1.06,MKV", family::kOstrelMkV},
                  {zemba::kIdentity, "$PRPS,DDS,1", family::kZemba}});
    const StatusOutcome outcome = Read(group);
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_EQ(doc.serialNumber, 2102345);
    EXPECT_EQ(doc.firmwareVersion, "1.06  (1V6_2V1)");
    EXPECT_TRUE(doc.status.extendedStatus);
    EXPECT_TRUE(outcome.hideDiagnosticPanel);
    EXPECT_EQ(doc.receiverClock, kPcTime);
    EXPECT_EQ(doc.clockReadAt, kPcTime);
    // The engine goes on with pass 1 itself.
    EXPECT_EQ(outcome.pollPhase, -1);
    EXPECT_EQ(outcome.postPass, -1);

    const StatusOutcome flash = Read(0, {{kIdentity, "1234,2b,1.01,MK4"}});
    EXPECT_EQ(doc.firmwareVersion, "2b Flash: 1.01");
    EXPECT_FALSE(doc.status.extendedStatus);
    EXPECT_FALSE(flash.hideDiagnosticPanel);
}

TEST_F(OstrelPasses, IdentificationWithoutAUsableAnswerKeepsTheIdentity) {
    doc.serialNumber = 2101234;
    doc.firmwareVersion = "1.03  (1V3_2V1)";
    for (const char* reply : {"", "$PRPS,DIR,1", "abc,MK4 1V3_2V1,1.03"}) {
        const StatusOutcome outcome = Read(0, {{kIdentity, reply}});
        EXPECT_TRUE(outcome.abandoned) << reply;
        EXPECT_EQ(doc.serialNumber, 2101234);
        EXPECT_EQ(doc.firmwareVersion, "1.03  (1V3_2V1)");
        EXPECT_EQ(doc.receiverClock, -1);
    }
}

TEST_F(OstrelPasses, PassOneFillsTheChannelAndTheServiceTable) {
    const StatusOutcome outcome = Read(1, {{kChannelSelectionMkIV, "A,05"},
                                           {kChannelEntry, "01,AORE    ,P,1545065000,1"},
                                           {kChannelEntry, ""},
                                           {kChannelEntry, "05,EM_EA   ,P,1545905000,2"},
                                           {kChannelEntry, "16,MINE    ,P,1540000000,1"}});
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_EQ(outcome.pollPhase, 2);
    EXPECT_EQ(outcome.postPass, 2);
    const ReceiverStatus& s = doc.status;
    EXPECT_EQ(s.channelLabelPrefix, "Auto ");
    EXPECT_EQ(s.channelText, "05");
    EXPECT_EQ(s.highestService, 16);
    EXPECT_TRUE(s.services[1].known);
    EXPECT_EQ(s.services[1].name, "AORE");
    EXPECT_EQ(s.services[1].beamRow, FindBeam(1545065000, "AORE"));
    EXPECT_GE(s.services[1].beamRow, 0);
    EXPECT_FALSE(s.services[2].known);
    EXPECT_EQ(s.services[5].name, "EMEA");
    EXPECT_EQ(GetBeam(s.services[5].beamRow)->name, "EMEA");
    // A name and frequency the beam table does not know.
    EXPECT_TRUE(s.services[16].known);
    EXPECT_EQ(s.services[16].beamRow, -1);

    // An entry with a channel number outside 1 .. 32 stops the reading; what was read stays.
    const StatusOutcome bad = Read(1, {{kChannelSelectionMkIV, "M,07"},
                                       {kChannelEntry, "40,X,P,1"},
                                       {kChannelEntry, "03,IOR,P,1545150000,1"}});
    EXPECT_TRUE(bad.abandoned);
    EXPECT_EQ(bad.pollPhase, -1);
    EXPECT_EQ(s.channelText, "07");
    EXPECT_FALSE(s.services[3].known);
}

TEST_F(OstrelPasses, PassTwoNamesTheChannelAndKeepsItsFrequency) {
    doc.status.channelText = "05";
    StatusOutcome outcome = Read(2, {{kChannelEntry, "05,EM_EA   ,P,1545905000,2"}});
    EXPECT_EQ(outcome.pollPhase, 3);
    EXPECT_EQ(outcome.postPass, -1);
    EXPECT_EQ(outcome.hint, 14);
    EXPECT_EQ(doc.status.channelText, "05 EMEA");
    EXPECT_EQ(doc.status.frequencyOffset, 1545905000);
    // Read again (the channel number stays in front), and refused: no frequency is known.
    Read(2, {{kChannelEntry, "05,EMEA,P,1545905000,2"}});
    EXPECT_EQ(doc.status.channelText, "05 EMEA");
    outcome = Read(2, {{kChannelEntry, ""}});
    EXPECT_EQ(outcome.pollPhase, 3);
    EXPECT_FALSE(doc.status.frequencyOffset);
    // The empty pass of a receiver without a channel.
    EXPECT_EQ(Read(2, {}).pollPhase, 3);
}

TEST_F(OstrelPasses, PassThreeReadsEveryReply) {
    doc.status.channelText = "01 AORE";
    doc.status.frequencyOffset = 1545065000;
    const std::string gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    const StatusOutcome outcome =
        Read(3, {{kSiteList, "001210045001011"},
                 {kDiagnostics, "72,0,2,1,0.001,0.002,0.010,1.20,1.25,1.31,-120,11100,1"},
                 {kPosition, gga},
                 {kChannelSelectionMkIV, "M,01"},
                 {kStationsMkIV, "A,001210045001011"},
                 {kSignalStatus, "11100,6,3FFF,1,-120,1C,0,0,0001101"}});
    EXPECT_FALSE(outcome.abandoned);
    // The periodic refresh, and the stations line because the selection is new.
    EXPECT_EQ(outcome.hint, 5 | 8);
    EXPECT_EQ(outcome.pollPhase, -1);
    EXPECT_EQ(outcome.postPass, -1);
    const ReceiverStatus& s = doc.status;
    EXPECT_EQ(doc.receiverClock, kPcTime);
    EXPECT_EQ(doc.clockReadAt, kPcTime);
    EXPECT_EQ(doc.remoteSiteCount, 3);
    // The list gives the stations and whether they can be put out, the selection which are.
    std::vector<std::tuple<int, bool, int>> sites;
    for (const SiteEntry& site : s.remoteSites)
        sites.emplace_back(site.station, site.inUse, site.extra);
    EXPECT_EQ(sites, (std::vector<std::tuple<int, bool, int>>{
                         {12, true, 1}, {45, false, 0}, {101, true, 1}}));
    EXPECT_TRUE(outcome.diagnosticsChanged);
    EXPECT_EQ(s.diagnosticReport, "72,0,2,1,0.001,0.002,0.010,1.20,1.25,1.31,-120,11100,1");
    EXPECT_EQ(outcome.gpsSentences, std::vector<std::string>{gga});
    EXPECT_EQ(s.lastGgaSentence, gga);
    EXPECT_EQ(s.channelText, "01 AORE");
    EXPECT_EQ(s.stationsLabelPrefix, "Auto ");
    EXPECT_EQ(s.memoryText, "12 101");
    EXPECT_EQ(s.signalPowerText, "+3.5 V AGC: +28dB");
    EXPECT_EQ(s.actualFrequencyText, "1545064880");
    EXPECT_EQ(s.dataStatusText, "---GN-D");
}

TEST_F(OstrelPasses, PassThreeSeesAnotherChannel) {
    doc.status.channelText = "01 AORE";
    doc.status.frequencyOffset = 1545065000;
    const StatusOutcome outcome = Read(3, {{kChannelSelectionMkIV, "M,03"},
                                           {kSignalStatus, "11100,6,3FFF,1,-120,1C,0,0,0001101"}});
    EXPECT_EQ(outcome.pollPhase, 2);
    EXPECT_EQ(outcome.postPass, 2);
    EXPECT_EQ(outcome.hint, 5);
    EXPECT_EQ(doc.status.channelText, "03");
    // The old channel's frequency no longer applies.
    EXPECT_EQ(doc.status.actualFrequencyText, "");
    EXPECT_EQ(doc.status.signalPowerText, "+3.5 V AGC: +28dB");
}

TEST_F(OstrelPasses, PassThreeKeepsWhatItHadWhenAReplyDoesNotFit) {
    doc.status.channelText = "01 AORE";
    doc.status.remoteSites = {{12, true, 0}};
    doc.remoteSiteCount = 1;
    doc.status.memoryText = "12";
    doc.status.diagnosticReport = "old";
    // Refused queries leave empty replies: nothing changes.
    StatusOutcome outcome = Read(3, {{kDiagnostics, ""},
                                     {kPosition, ""},
                                     {kChannelSelectionMkIV, ""},
                                     {kStationsMkIV, ""},
                                     {kSignalStatus, ""}});
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_FALSE(outcome.diagnosticsChanged);
    EXPECT_TRUE(outcome.gpsSentences.empty());
    EXPECT_EQ(doc.status.diagnosticReport, "old");
    EXPECT_EQ(doc.status.memoryText, "12");
    // A damaged station list stops the reading; the rest of the group is not read.
    outcome = Read(
        Group(3, {{kSiteList, "0012"}, {kSignalStatus, "11100,6,3FFF,1,-120,1C,0,0,0001101"}}));
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(outcome.hint, -1);
    EXPECT_EQ(doc.remoteSiteCount, 1);
    EXPECT_EQ(doc.status.signalPowerText, "");
    outcome = Read(3, {{kStationsMkIV, "M,00121001"}});
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(doc.status.memoryText, "12");
    // A channel change seen before the damage still asks for pass 2.
    outcome = Read(3, {{kChannelSelectionMkIV, "M,02"}, {kSignalStatus, "1,2"}});
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(outcome.postPass, 2);
}

TEST_F(OstrelPasses, OtherGroupsAreNotRead) {
    const StatusOutcome outcome = Read(5, {{kChannelSelectionMkIV, "M,03"}});
    EXPECT_EQ(outcome.pollPhase, -1);
    EXPECT_EQ(outcome.hint, -1);
    EXPECT_EQ(doc.status.channelText, "");
}

TEST_F(OstrelPasses, AutomaticChannelHandsTheChannelBack) {
    doc.status.channelText = "05 EMEA";
    const WindowId dialog{42};
    auto group = ostrel::BuildAutomaticChannelGroup(doc, dialog);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->tag, 9);
    EXPECT_EQ(group->replyWindow, dialog);
    ASSERT_EQ(group->GetCount(), 1);
    EXPECT_TRUE(group->GetAt(0).hasPayload);
    EXPECT_EQ(Commands(*group), (std::vector<Sent>{{kSetChannelSelection, "A,05"}}));
}

// Replies are outside input: any bytes, in any pass, are read without a crash or a read past
// their end (the sanitizers watch), and a pass either reads them or gives up on them.
TEST_F(OstrelPasses, AnyBytesAreReadSafely) {
    std::mt19937 random(20261216);
    std::string alphabet = "0123456789AaMmFfXS,, -+$*\xFF";
    alphabet += '\0';
    auto garbage = [&] {
        std::string text(random() % 40, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        return text;
    };
    const int codes[] = {
        kIdentity, kChannelSelectionMkIV, kChannelSelectionMkV, kChannelEntry, kSignalStatus,
        kSiteList, kStationsMkIV,         kStationsMkV,         kPosition,     kDiagnostics};
    for (int round = 0; round < 3000; ++round) {
        const int tag = static_cast<int>(random() % 4);
        doc.firmwareVersion = garbage();
        doc.status.channelText = garbage();
        doc.status.ddsFlags = garbage();
        std::vector<Reply> commands;
        for (int i = 0; i < 4; ++i)
            commands.push_back({codes[random() % std::size(codes)], garbage()});
        const StatusOutcome outcome = Read(tag, commands);
        if (!outcome.abandoned && tag == 3) {
            EXPECT_EQ(outcome.hint & ~8, 5);
        }
        EXPECT_LE(doc.status.signalQuality, 8);
        EXPECT_GE(doc.status.signalQuality, 0);
        EXPECT_LE(doc.status.remoteSites.size(), 32u);
        for (int pass = 1; pass <= 3; ++pass)
            EXPECT_TRUE(Build(pass));
        ostrel::BuildAutomaticChannelGroup(doc, kNoWindow);
    }
}

// ---- Through the engine, against the simulated receivers ----

struct ScenarioCase {
    const char* simFamily;
    int family;
    const char* golden;
    std::int32_t serial;
    const char* firmware;
    const char* memory;
};

class OstrelScenario : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(OstrelScenario, IdentifiesAndDecodesThreePasses) {
    const ScenarioCase& c = GetParam();
    EngineRig rig({c.simFamily, "", {}, {}});
    RecordingStatusParser parser(rig.clock);
    rig.engine->SetStatusParser(&parser);
    rig.StartAndIdentify();
    rig.RunUntil([&] { return parser.Count(3) == 1; }, 10000);
    ASSERT_EQ(parser.Tags(), (std::vector<int>{0, 1, 2, 3})) << rig.Transcript();
    for (const RecordingStatusParser::Read& r : parser.reads)
        EXPECT_FALSE(r.abandoned) << r.tag;
    ExpectGolden(std::string("tests/engine/golden/") + c.golden, rig.Transcript());

    const CVrnRecDoc& doc = *rig.doc;
    const ReceiverStatus& s = doc.status;
    EXPECT_EQ(doc.familyCode, c.family);
    EXPECT_EQ(doc.serialNumber, c.serial);
    EXPECT_EQ(doc.firmwareVersion, c.firmware);
    EXPECT_TRUE(s.extendedStatus);
    EXPECT_EQ(s.channelLabelPrefix, "Manual ");
    EXPECT_EQ(s.channelText, "01 AORE");
    EXPECT_EQ(s.highestService, 16);
    for (int n : {1, 2, 3, 4, 5, 16})
        EXPECT_TRUE(s.services[static_cast<std::size_t>(n)].known) << n;
    EXPECT_EQ(GetBeam(s.services[3].beamRow)->name, "IOR");
    EXPECT_EQ(s.frequencyOffset, 1545065000);
    EXPECT_EQ(doc.remoteSiteCount, 3);
    EXPECT_EQ(s.stationsLabelPrefix, "Manual ");
    EXPECT_EQ(s.memoryText, c.memory);
    EXPECT_EQ(s.signalQuality, 7);
    EXPECT_EQ(s.signalPowerText, "+2.4 V AGC: +28dB");
    EXPECT_EQ(s.serviceIdText, "1    [--SLF]");
    EXPECT_EQ(s.actualFrequencyText, "1545064880");
    EXPECT_EQ(s.dataStatusText, "---GN-D");
    EXPECT_FALSE(s.diagnosticReport.empty());
    EXPECT_LE(rig.clock.UtcSeconds() - doc.receiverClock, 1);
    EXPECT_EQ(rig.engine->PollPhase(), 3);

    // The next pass follows the flags: the diagnostics ("D") and the position ("G").
    rig.RunUntil([&] { return parser.Count(3) == 2; }, 5000);
    ASSERT_EQ(parser.gpsSentences.size(), 1u);
    EXPECT_TRUE(parser.gpsSentences[0].starts_with("$GPGGA,")) << parser.gpsSentences[0];
    EXPECT_EQ(s.lastGgaSentence, parser.gpsSentences[0]);
}

TEST_P(OstrelScenario, AnotherChannelIsNamedAtOnce) {
    const ScenarioCase& c = GetParam();
    EngineRig rig({c.simFamily, "", {}, {}});
    RecordingStatusParser parser(rig.clock);
    rig.engine->SetStatusParser(&parser);
    rig.StartAndIdentify();
    rig.RunUntil([&] { return parser.Count(3) == 1; }, 10000);
    ASSERT_EQ(rig.doc->status.channelText, "01 AORE");

    // Someone else selects channel 3 on the receiver.
    rig.requester.Send(
        rig.engine->Id(), group_tag::kDialogSet,
        Cmds(std::make_unique<CVrnCmd>(family::kOstrelMkIV, kSetChannelSelection, true, "M,03")));
    rig.RunUntil([&] { return parser.Count(2) == 2 && parser.Count(3) >= 3; }, 10000);
    ASSERT_EQ(rig.requester.Results(), std::vector<int>{1});
    // The pass that saw the change asked for pass 2, which ran at once, not a tick later.
    std::size_t change = 0;
    for (std::size_t i = 0; i < parser.reads.size(); ++i) {
        if (parser.reads[i].tag == 3 && parser.reads[i].postPass == 2) change = i;
    }
    ASSERT_GT(change, 0u);
    ASSERT_LT(change + 1, parser.reads.size());
    EXPECT_EQ(parser.reads[change].pollPhase, 2);
    EXPECT_EQ(parser.reads[change + 1].tag, 2);
    EXPECT_LT(parser.reads[change + 1].atMs - parser.reads[change].atMs, EngineRig::kUpdateRateMs);
    EXPECT_EQ(rig.doc->status.channelText, "03 IOR");
    EXPECT_EQ(rig.doc->status.frequencyOffset, 1545150000);
    EXPECT_EQ(rig.doc->status.actualFrequencyText, "1545149880");
    EXPECT_EQ(rig.doc->status.serviceIdText, "3    [--SLF]");
    EXPECT_EQ(rig.engine->PollPhase(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    MkIVAndMkV, OstrelScenario,
    ::testing::Values(ScenarioCase{"ostrel-mkiv", family::kOstrelMkIV, "status_ostrel_mkiv.txt",
                                   2101234, "1.03  (1V3_2V1)", "12 101"},
                      ScenarioCase{"ostrel-mkv", family::kOstrelMkV, "status_ostrel_mkv.txt",
                                   2102345, "1.05  (1V5_2V1)", "12 101"}),
    [](const ::testing::TestParamInfo<ScenarioCase>& info) {
        return info.param.family == family::kOstrelMkV ? std::string("MkV") : std::string("MkIV");
    });

// The old "Flash" form has no site list or diagnostics: pass 3 never asks for them.
TEST(OstrelScenarioOld, FlashReceiverSkipsTheTables) {
    EngineRig rig({"ostrel-mkiv", "old", {}, {}});
    RecordingStatusParser parser(rig.clock);
    rig.engine->SetStatusParser(&parser);
    rig.StartAndIdentify();
    rig.RunUntil([&] { return parser.Count(3) == 2; }, 10000);
    ASSERT_EQ(parser.Count(3), 2) << rig.Transcript();
    EXPECT_EQ(rig.doc->firmwareVersion, "2b Flash: 1.01");
    EXPECT_FALSE(rig.doc->status.extendedStatus);
    EXPECT_EQ(rig.Transcript().find("DDL"), std::string::npos);
    EXPECT_EQ(rig.doc->remoteSiteCount, 0);
    // No site table: no selected station can be named.
    EXPECT_EQ(rig.doc->status.memoryText, "");
    EXPECT_EQ(rig.doc->status.channelText, "01 AORE");
}

}  // namespace
}  // namespace vadoreru::testing
