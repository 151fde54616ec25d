// The Zemba receiver's status passes: the queries of each pass, every reply form read into the
// document and its display texts, and whole runs through the engine against the simulated
// receiver on virtual time.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "commands/wire_text.h"
#include "engine/status_parser.h"
#include "engine/zemba/status.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/golden.h"
#include "tests/support/recording_status_parser.h"
#include "tests/support/status_pass_fixture.h"

namespace vadoreru::testing {
namespace {

using namespace zemba;  // the command codes

constexpr std::int64_t kUtcStart = VirtualClock::kDefaultUtcStart;

// One Zemba receiver document and its status passes, fed with replies by hand.
class ZembaStatusTest : public ::testing::Test, public StatusPassFixture {
  protected:
    ZembaStatusTest() : StatusPassFixture(family::kZemba, zemba::MakeStatus()) {
        // 2.01.05 is new enough for the site and channel queries and for one-shot output requests;
        // tests of older behaviour overwrite it.
        doc.softwareVersion = "2.01.05";
        nowMs = 100000;
        utcSeconds = kUtcStart;
    }

    StatusOutcome ReadSentence(const std::string& fields) {
        return Read(group_tag::kListenerNotification, {{kStatusListener, fields}});
    }

    // Builds a pass and writes out its commands without checksum, so that a test can compare whole
    // lists, order included. A missing group gives (none), which keeps it apart from an empty
    // group such as that of pass 2.
    std::vector<std::string> Pass(int pass) {
        std::unique_ptr<CVrnCmdArray> group = Build(pass);
        std::vector<std::string> sent;
        if (!group) return {"(none)"};
        for (int i = 0; i < group->GetCount(); ++i) {
            const CVrnCmd& cmd = group->GetAt(i);
            EXPECT_EQ(cmd.familyMask, family::kZemba);
            sent.push_back(std::string(MnemonicOf(cmd.code)) +
                           (cmd.hasPayload ? cmd.payload.Text() : std::string()));
        }
        return sent;
    }
};

// ---- The status sentence ----

// A status sentence as the receiver sends it after "LBR,STS,", with some fields replaced.
std::string Sentence(const std::vector<std::pair<std::size_t, std::string>>& changes = {}) {
    // Positions the tests rely on: 0 is the date as ddmmyy, 1 the time, 3 the firmware version, 7
    // the status word in hex, 9 the frequency in MHz, 10 the symbol rate, 11 the quality, 21 is 0
    // when no data is decoded, and 22 is the tracking state. at() throws for a position past 22,
    // so a mistyped change cannot go unnoticed.
    std::vector<std::string> f{"010105", "12:34:56", "18",    "03.01.02",  "9",    "0.9",
                               "3",      "0000",     "1",     "1545.0650", "2438", "4.0",
                               "28",     "45",       "0.001", "0",         "0",    "0",
                               "0",      "0",        "0",     "1",         "5"};
    for (const auto& [at, text] : changes)
        f.at(at) = text;
    std::string s;
    for (std::size_t i = 0; i < f.size(); ++i)
        s += (i ? "," : "") + f[i];
    return s;
}

// One changed sentence and what the document must show after it. The clock is in seconds since
// 1970 and is negative for a date such as 1938.
struct SentenceCase {
    const char* what;
    std::vector<std::pair<std::size_t, std::string>> changes;
    std::int64_t clock;
    const char* dataStatus;
    const char* frequency;
    int quality;
    const char* power;
    const char* serviceId;
};

// In the first row 1 January 2005 is 1104537600, and 12:34:56 adds 45296, giving 1104582896. In
// the status word a set bit reports something missing: 0x80 the time, 0xF0 all four parts. 0x8000
// reports too few satellites and, with all four parts missing, takes the place of the no-data
// text. 1545.0650 MHz is shown as 1545065000 Hz with the symbol rate in brackets, and the text is
// empty if either is unreadable. The century changes between the years 37 and 38.
const SentenceCase kSentenceCases[] = {
    {"everything arriving",
     {},
     1104582896,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"year 99 is 1999",
     {{0, "010199"}},
     915194096,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"year 37 is 2037",
     {{0, "010137"}},
     2114426096,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"year 38 is 1938",
     {{0, "010138"}},
     -1009797904,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"leap day, fractions of a second",
     {{0, "290224"}, {1, "12:34:56.75"}},
     1709210096,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"status 0xF0, bit 15 clear",
     {{7, "00F0"}},
     1104582896,
     "No L-Band data",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"fewer than four satellites",
     {{7, "80F0"}},
     1104582896,
     "  <4 Sats",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"only time missing",
     {{7, "0080"}},
     1104582896,
     "Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"everything with few satellites",
     {{7, "8000"}},
     1104582896,
     "Time Posn Almanac Sites   <4 Sats",
     "1545065000   (2438)",
     4,
     "Data available",
     "Tracking"},
    {"quality above 7 counts as 8",
     {{11, "7.5"}},
     1104582896,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     8,
     "Data available",
     "Tracking"},
    {"quality 7 stays",
     {{11, "7.0"}},
     1104582896,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     7,
     "Data available",
     "Tracking"},
    {"first sentence without data shows it",
     {{21, "0"}},
     1104582896,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     0,
     "No data decoding",
     "Tracking"},
    {"tracking state 0",
     {{22, "0"}},
     1104582896,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Idle"},
    {"tracking state 3",
     {{22, "3"}},
     1104582896,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     "Spectrum Analysis"},
    {"tracking state out of range",
     {{22, "6"}},
     1104582896,
     "Time Posn Almanac Sites ",
     "1545065000   (2438)",
     4,
     "Data available",
     ""},
    {"no symbol rate",
     {{10, ""}},
     1104582896,
     "Time Posn Almanac Sites ",
     "",
     4,
     "Data available",
     "Tracking"},
    {"no frequency",
     {{9, "x"}},
     1104582896,
     "Time Posn Almanac Sites ",
     "",
     4,
     "Data available",
     "Tracking"},
};

TEST_F(ZembaStatusTest, StatusSentenceFillsClockAndTexts) {
    for (const SentenceCase& c : kSentenceCases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh parser, because the count of sentences without data and the last
        // known frequency live in it and would carry over to the next row.
        status = zemba::MakeStatus();
        doc.status = ReceiverStatus{};
        doc.receiverClock = -1;
        doc.firmwareVersion.clear();
        const StatusOutcome outcome = ReadSentence(Sentence(c.changes));
        EXPECT_FALSE(outcome.abandoned);
        EXPECT_EQ(outcome.hint, 15);
        EXPECT_EQ(doc.receiverClock, c.clock);
        EXPECT_EQ(doc.clockReadAt, kUtcStart);
        EXPECT_EQ(doc.firmwareVersion, "03.01.02");
        EXPECT_EQ(doc.status.dataStatusText, c.dataStatus);
        EXPECT_EQ(doc.status.actualFrequencyText, c.frequency);
        EXPECT_EQ(doc.status.signalQuality, c.quality);
        EXPECT_EQ(doc.status.signalPowerText, c.power);
        EXPECT_EQ(doc.status.serviceIdText, c.serviceId);
    }
}

// Date and time are checked before anything is stored, so a bad one leaves the version and the
// texts alone too. Some rows only look right: 290223, since 2023 has no 29 February, month 13 in
// 011305, and 24:00:00. 12:34:56:00 has a part too many and 12:3:56 a digit too few.
TEST_F(ZembaStatusTest, UnreadableDateOrTimeChangesNothing) {
    const std::vector<std::pair<std::size_t, std::string>> bad[] = {
        {{0, "320105"}},  {{0, "290223"}},      {{0, "011305"}},    {{0, "01010"}},
        {{0, "0101a5"}},  {{1, "123456"}},      {{1, "12:34"}},     {{1, "24:00:00"}},
        {{1, "12:3:56"}}, {{1, "12:34:56:00"}}, {{0, ""}, {1, ""}},
    };
    doc.firmwareVersion = "kept";
    for (const auto& changes : bad) {
        const StatusOutcome outcome = ReadSentence(Sentence(changes));
        EXPECT_TRUE(outcome.abandoned) << Sentence(changes);
        EXPECT_EQ(outcome.hint, -1);
        EXPECT_EQ(doc.receiverClock, -1);
        EXPECT_EQ(doc.firmwareVersion, "kept");
        EXPECT_EQ(doc.status.dataStatusText, "");
    }
}

// After a sentence with data the count is 0. Four sentences with 0 in field 21 raise it to 4 while
// the display keeps its old text and quality; the fifth shows the loss.
TEST_F(ZembaStatusTest, NoDataShowsAfterFiveSentencesInARow) {
    ReadSentence(Sentence());
    for (int i = 1; i <= 4; ++i) {
        ReadSentence(Sentence({{21, "0"}}));
        EXPECT_EQ(doc.status.signalPowerText, "Data available") << i;
        EXPECT_EQ(doc.status.signalQuality, 4) << i;
    }
    ReadSentence(Sentence({{21, "0"}}));
    EXPECT_EQ(doc.status.signalPowerText, "No data decoding");
    EXPECT_EQ(doc.status.signalQuality, 0);
    // Data again resets the count.
    ReadSentence(Sentence({{21, "7"}}));
    EXPECT_EQ(doc.status.signalPowerText, "Data available");
    ReadSentence(Sentence({{21, "0"}}));
    EXPECT_EQ(doc.status.signalPowerText, "Data available");
    // A new receiver starts with the count high again.
    status->Reset();
    // Because the count starts high, a receiver without data from the beginning is shown as such
    // at once instead of after five sentences.
    ReadSentence(Sentence({{21, "0"}}));
    EXPECT_EQ(doc.status.signalPowerText, "No data decoding");
}

// The parser compares the frequency with the last one it knows and asks for pass 1 through
// pollPhase, where -1 means no change. From 1545.1000 to 1539.8850 is 5.215 MHz. Repeating the
// sentence gives -1, because the new frequency has become the known one.
TEST_F(ZembaStatusTest, RetuningReadsTheConfigurationAgain) {
    // The first frequency seen is no change.
    EXPECT_EQ(ReadSentence(Sentence()).pollPhase, -1);
    // 35 kHz is no retune; 5.2 MHz is.
    EXPECT_EQ(ReadSentence(Sentence({{9, "1545.1000"}})).pollPhase, -1);
    EXPECT_EQ(ReadSentence(Sentence({{9, "1539.8850"}})).pollPhase, 1);
    EXPECT_EQ(ReadSentence(Sentence({{9, "1539.8850"}})).pollPhase, -1);
    // The tuning reply of pass 1 counts as the frequency known.
    status->Reset();
    // Without this reply the sentence after Reset would bring the first frequency seen, which is
    // no change. With it, going from 1545.0650 to 1537.4400 is a move of 7.625 MHz.
    Read(1, {{kTuning, "1545.0650,2438,0A1B,55AA"}});
    EXPECT_EQ(ReadSentence(Sentence({{9, "1537.4400"}})).pollPhase, 1);
}

TEST_F(ZembaStatusTest, ListenerSkipsAcknowledgementsAndPassesOnPositionsAndMessages) {
    const std::string gga = "$GPGGA,093802,5213.1439,N,02100.6511,E,2,10,0.9,137.2,M,36.2,M,,";
    // An acknowledgement that ends up with a listener must not be read as a status sentence, which
    // would abandon the group, nor be shown as a message. The position goes both into the outcome
    // and into the document, while the hint stays -1 because no status sentence came.
    StatusOutcome outcome = Read(group_tag::kListenerNotification, {{kStatusListener, "ACK"},
                                                                    {kMessageListener, "NAK"},
                                                                    {kPositionListener, gga},
                                                                    {kMessageListener, "hello"}});
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_EQ(outcome.hint, -1);
    EXPECT_EQ(doc.receiverClock, -1);
    EXPECT_EQ(outcome.gpsSentences, std::vector<std::string>{gga});
    EXPECT_EQ(doc.status.lastGgaSentence, gga);
    EXPECT_EQ(outcome.debugMessages, std::vector<std::string>{"hello"});
    // Newer software sends one position per request: the next is asked for.
    ASSERT_EQ(outcome.followUps.size(), 1u);
    const CVrnCmdArray& next = *outcome.followUps[0];
    EXPECT_EQ(next.tag, 4);
    ASSERT_EQ(next.GetCount(), 1);
    EXPECT_EQ(next.GetAt(0).code, kSetMessageOutput);
    EXPECT_EQ(next.GetAt(0).familyMask, family::kZemba);
    EXPECT_EQ(next.GetAt(0).payload.Text(), "LBR,GGA,B,ONCE");
    // Software 1.20.03 sends positions by itself.
    doc.softwareVersion = "1.20.03";
    outcome = Read(group_tag::kListenerNotification, {{kPositionListener, gga}});
    EXPECT_EQ(outcome.gpsSentences.size(), 1u);
    EXPECT_TRUE(outcome.followUps.empty());
}

// ---- Identification and the replies of the passes ----

TEST_F(ZembaStatusTest, IdentityReplyGivesSoftwareAndSerial) {
    doc.softwareVersion.clear();
    CVrnCmdArray group;
    group.tag = group_tag::kIdentification;
    // An empty command of another family stands in front, so the reply has to be found by its
    // command code and not by its place in the group.
    group.Add(std::make_unique<CVrnCmd>(family::kVorrin, code::kEmpty));
    group.Add(std::make_unique<CVrnCmd>(family::kZemba, kIdentity));
    group.GetAt(1).reply.SetText("ZEMBA,LBR2,2.01.05,03.01.02,1234");
    StatusContext ctx = Context();
    const StatusOutcome outcome = status->Read(group, ctx);
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_TRUE(outcome.menuChanged);
    EXPECT_EQ(outcome.pollPhase, 1);
    EXPECT_EQ(outcome.postPass, 1);
    // The software version is the third value of the reply and the serial number the last. The
    // 1234 received is stored as 501234.
    EXPECT_EQ(doc.softwareVersion, "2.01.05");
    EXPECT_EQ(doc.serialNumber, 501234);
}

TEST_F(ZembaStatusTest, UnreadableIdentityIsAbandonedAndIdentifiedAgain) {
    // Both the version and the number must be readable before either is stored. 12x has a letter
    // behind its digits, and 99999999999999999999 is more than a 64-bit integer holds, so it must
    // be refused and not wrapped or cut short.
    for (const char* reply : {"ZEMBA,LBR2,2.01.05,03.01.02,", "ZEMBA,LBR2,2.01.05,03.01.02,12x",
                              "ZEMBA,LBR2,,03.01.02,1234", "ZEMBA", "",
                              "ZEMBA,LBR2,2.01.05,03.01.02,99999999999999999999"}) {
        doc.serialNumber = 7;
        doc.softwareVersion = "old";
        const StatusOutcome outcome = Read(group_tag::kIdentification, {{kIdentity, reply}});
        EXPECT_TRUE(outcome.abandoned) << reply;
        // 0 leads back to identification. No pass may be posted meanwhile, because the queries of
        // a pass depend on the software version.
        EXPECT_EQ(outcome.pollPhase, 0) << reply;
        EXPECT_NE(outcome.postPass, 1) << reply;
        EXPECT_NE(outcome.postPass, 2) << reply;
        EXPECT_EQ(doc.serialNumber, 7) << reply;
        EXPECT_EQ(doc.softwareVersion, "old") << reply;
    }
}

TEST_F(ZembaStatusTest, PassOneReadsTuningSitesAndChannels) {
    // A site entry is five digits: three for the station, one for in use and one extra, so 01211
    // is station 12, in use, extra 1. The 14 ahead of the count is hexadecimal. Channel names lose
    // their padding and the underscore: USER_1 becomes USER1. Channel 05 comes without name or
    // frequency; it has no beam row but counts as known, unlike channel 02, which was not
    // reported.
    const StatusOutcome outcome = Read(1, {{kSetMessageOutput, "ACK"},
                                           {kTuning, "1545.0650,2438,0A1B,55AA"},
                                           {kRemoteSites, "A,14,3,01211,04510,10111"},
                                           {kChannelEntry, "01,AORE    ,P,1545065000,0"},
                                           {kChannelEntry, "05,,,0000000000,1"},
                                           {kChannelEntry, "16,USER_1  ,P,1542000000,2"},
                                           {kChannelEntry, ""},  // a refused query
                                           {kSetMessageOutput, "ACK"}});
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_EQ(outcome.pollPhase, 2);
    EXPECT_EQ(outcome.postPass, 2);
    // The group holds no status sentence, so the clock is set from the context's UTC time until a
    // sentence brings the receiver's own.
    EXPECT_EQ(doc.receiverClock, kUtcStart);
    EXPECT_EQ(doc.clockReadAt, kUtcStart);
    EXPECT_EQ(doc.status.channelText, "AORE");
    EXPECT_EQ(doc.capabilityBits, 0x14);
    EXPECT_EQ(doc.remoteSiteCount, 3);
    ASSERT_EQ(doc.status.remoteSites.size(), 3u);
    EXPECT_EQ(doc.status.remoteSites[0].station, 12);
    EXPECT_TRUE(doc.status.remoteSites[0].inUse);
    EXPECT_EQ(doc.status.remoteSites[0].extra, 1);
    EXPECT_EQ(doc.status.remoteSites[1].station, 45);
    EXPECT_EQ(doc.status.remoteSites[1].extra, 0);
    EXPECT_EQ(doc.status.remoteSites[2].station, 101);
    // This is the highest channel number read, not the number of channels. Above 0 it also tells
    // pass 1 that the channel table need not be asked for.
    EXPECT_EQ(doc.status.highestService, 16);
    EXPECT_EQ(doc.status.services[1].beamRow, 0);
    EXPECT_EQ(doc.status.services[1].name, "AORE");
    EXPECT_TRUE(doc.status.services[1].known);
    EXPECT_EQ(doc.status.services[5].beamRow, -1);
    EXPECT_TRUE(doc.status.services[5].known);
    EXPECT_EQ(doc.status.services[16].name, "USER1");
    EXPECT_EQ(doc.status.services[16].beamRow, 12);
    EXPECT_FALSE(doc.status.services[2].known);
}

// 1541.2347 MHz is 1541234700 Hz and belongs to no known beam, so it is shown as 1541234500, a
// multiple of 500 Hz, with a question mark. 1539.8850 is in the table and gives the beam's name.
TEST_F(ZembaStatusTest, TuningOffTheTableShowsTheRoundedFrequency) {
    Read(1, {{kTuning, "1541.2347,1200"}});
    EXPECT_EQ(doc.status.channelText, "(1541234500)?");
    Read(1, {{kTuning, "1539.8850,1219"}});
    EXPECT_EQ(doc.status.channelText, "AORW");
}

TEST_F(ZembaStatusTest, PassThreeReadsSitesGlonassChannelAndFormat) {
    // The first field of the format reply is dropped and the rest kept as one text, comma
    // included. pollPhase stays at -1, so the engine remains in pass 3 and repeats it.
    StatusOutcome outcome = Read(3, {{kOutputFormat, "B,VBS,RTCM"},
                                     {kChannelEntry, "02,AORW    ,P,1539885000,0"},
                                     {kRemoteSites, "M,04,1,01211"},
                                     {kGlonassSites, "A,14,2,10511,10710"},
                                     {kSetMessageOutput, "ACK"}});
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_EQ(outcome.hint, 15);
    EXPECT_EQ(outcome.pollPhase, -1);
    EXPECT_EQ(doc.detectorMode, "VBS,RTCM");
    EXPECT_EQ(doc.status.detectorModeSuffix, "");
    EXPECT_EQ(doc.status.services[2].beamRow, 1);
    EXPECT_EQ(doc.remoteSiteCount, 1);
    EXPECT_EQ(doc.glonassSiteCount, 2);
    ASSERT_EQ(doc.status.glonassSites.size(), 2u);
    EXPECT_EQ(doc.status.glonassSites[0].station, 105);
    EXPECT_EQ(doc.status.glonassSites[1].station, 107);
    EXPECT_EQ(doc.status.glonassSites[1].extra, 0);
    EXPECT_EQ(doc.capabilityBits, 0x14);
}

TEST_F(ZembaStatusTest, OutputFormatWithVrcShowsTheSixCells) {
    // The six values of a VRC reply are shown as two groups of three with two spaces between them.
    // With fewer, as in B,VRC,1,2, the mode is kept and the suffix is empty. A reply without a
    // comma, VBS, is taken whole as the mode.
    struct Case {
        const char* reply;
        const char* mode;
        const char* suffix;
    };
    const Case cases[] = {
        {"B,VBS", "VBS", ""},
        {"B,VRC,1,2,3,4,5,6", "VRC", " (1 2 3  4 5 6)"},
        {"B,VRC,10,-33.5,151.2,11,-34.0,150.9", "VRC", " (10 -33.5 151.2  11 -34.0 150.9)"},
        {"B,VRC,1,2", "VRC", ""},
        {"B,NONE", "NONE", ""},
        {"VBS", "VBS", ""},
    };
    for (const Case& c : cases) {
        doc.status.detectorModeSuffix = "stale";
        Read(3, {{kOutputFormat, c.reply}});
        EXPECT_EQ(doc.detectorMode, c.mode) << c.reply;
        EXPECT_EQ(doc.status.detectorModeSuffix, c.suffix) << c.reply;
    }
    // A refused query (empty reply) keeps the mode.
    Read(3, {{kOutputFormat, ""}});
    EXPECT_EQ(doc.detectorMode, "VBS");
}

TEST_F(ZembaStatusTest, RepliesThatDoNotFitAbandonAndKeepValues) {
    // A good pass comes first so that there are values to lose. The replies after it are refused
    // for a count of 3 with two entries, a negative count, a four-digit entry, a fourth digit that
    // is neither 0 nor 1 as in 01221, a channel outside 1 to 32, or a channel number with a space
    // in it.
    Read(1, {{kTuning, "1545.0650,2438"}, {kRemoteSites, "A,14,3,01211,04510,10111"}});
    ASSERT_EQ(doc.remoteSiteCount, 3);
    const std::vector<Reply> bad[] = {
        {{kTuning, "x,2438"}},
        {{kTuning, ""}, {kRemoteSites, "A,14,3,01211,04510"}},  // fewer entries than said
        {{kRemoteSites, "A,ZZ,1,01211"}},
        {{kRemoteSites, "A,14,-1"}},
        {{kRemoteSites, "A,14,1,0121"}},
        {{kRemoteSites, "A,14,1,01221"}},
        {{kRemoteSites, "A,140,1,01211"}},
        {{kChannelEntry, "33,X,P,1545065000,0"}},
        {{kChannelEntry, "00,X,P,1545065000,0"}},
        {{kChannelEntry, "01,X,P"}},
        {{kChannelEntry, " 1,X,P,1545065000,0"}},
    };
    for (const auto& replies : bad) {
        const StatusOutcome outcome = Read(1, replies);
        EXPECT_TRUE(outcome.abandoned) << replies.back().text;
        EXPECT_EQ(outcome.pollPhase, -1) << replies.back().text;
        EXPECT_EQ(outcome.postPass, -1) << replies.back().text;
    }
    EXPECT_EQ(doc.status.channelText, "AORE");
    EXPECT_EQ(doc.remoteSiteCount, 3);
    EXPECT_EQ(doc.status.remoteSites.size(), 3u);
    EXPECT_EQ(doc.status.highestService, 0);
    // In pass 3 the rest of the group is left unread.
    const StatusOutcome outcome =
        Read(3, {{kRemoteSites, "A,14,1,0121x"}, {kOutputFormat, "B,VBS"}});
    // Reading stops at the bad site report, so the good format reply behind it does not reach the
    // document and the mode stays empty.
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(doc.detectorMode, "");
}

TEST_F(ZembaStatusTest, SiteReportsNeverHoldMoreThan32Entries) {
    // The report announces and delivers 40 stations, 001 to 040. The table stops at 32 entries and
    // the stored count follows the table, not the report, so the last station kept is 32.
    std::string report = "A,14,40";
    for (int i = 0; i < 40; ++i)
        report += FormatC(",%03d11", i + 1);
    Read(3, {{kGlonassSites, report}});
    EXPECT_EQ(doc.glonassSiteCount, 32);
    EXPECT_EQ(doc.status.glonassSites.size(), 32u);
    EXPECT_EQ(doc.status.glonassSites.back().station, 32);
}

// What reading replies leaves in the document holds together, whatever the replies said: the
// site counts are the lengths of their tables, at most 32, and the quality is a number of boxes.
void ExpectConsistent(const CVrnRecDoc& doc, const StatusOutcome& outcome) {
    EXPECT_GE(doc.status.signalQuality, 0);
    EXPECT_LE(doc.status.signalQuality, 8);
    EXPECT_LE(doc.status.remoteSites.size(), 32u);
    EXPECT_EQ(static_cast<std::size_t>(doc.remoteSiteCount), doc.status.remoteSites.size());
    EXPECT_LE(doc.status.glonassSites.size(), 32u);
    EXPECT_EQ(static_cast<std::size_t>(doc.glonassSiteCount), doc.status.glonassSites.size());
    EXPECT_GE(doc.status.highestService, 0);
    EXPECT_LE(doc.status.highestService, 32);
    EXPECT_GE(outcome.pollPhase, -1);
    EXPECT_LE(outcome.pollPhase, 3);
}

// Replies are outside input: garbage in any reply of any group leaves a document that holds
// together after every reading.
TEST_F(ZembaStatusTest, GarbageLeavesAConsistentDocument) {
    // Empty, overlong and non-text replies. The last one is given with its length of 12, since its
    // zero byte would otherwise end the string after the first comma.
    std::vector<std::string> inputs = {"",
                                       ",",
                                       ",,,,,,,,,,,,,,,,,,,,,,,,,,",
                                       std::string(3000, ','),
                                       std::string(3000, '9'),
                                       "\xff\xfe,\x01",
                                       std::string("01,\0AB,P,1,0", 12)};
    // Fixed seeds make the 199 strings the same on each run, so a failure can be repeated. The
    // unsigned product wraps round without undefined behaviour, and the upper bits are used
    // because the low bits of such a generator repeat quickly.
    for (unsigned seed = 1; seed < 200; ++seed) {
        std::string s;
        unsigned x = seed;
        for (int i = 0; i < 60; ++i) {
            x = x * 1103515245u + 12345u;
            const char alphabet[] = "0123456789,:.-+eExXAMB VRC\0\xff";
            s += alphabet[(x >> 16) % (sizeof alphabet - 1)];
        }
        inputs.push_back(s);
    }
    for (const std::string& in : inputs) {
        SCOPED_TRACE(in);
        // The document is not cleared between inputs, so what earlier replies left behind is part
        // of the test: counts and tables must still agree when a refused reply follows an accepted
        // one.
        for (int code : {kChannelEntry, kRemoteSites, kGlonassSites, kOutputFormat, kTuning}) {
            ExpectConsistent(doc, Read(3, {{code, in}}));
            ExpectConsistent(doc, Read(1, {{code, in}}));
        }
        ExpectConsistent(doc, Read(group_tag::kIdentification, {{kIdentity, in}}));
        ExpectConsistent(
            doc, Read(group_tag::kListenerNotification,
                      {{kStatusListener, in}, {kPositionListener, in}, {kMessageListener, in}}));
        ExpectConsistent(doc, ReadSentence(Sentence({{9, in}})));
        ExpectConsistent(doc, ReadSentence(Sentence({{7, in}, {11, in}, {22, in}})));
    }
}

// ---- What each pass asks ----

std::vector<std::string> DdcQueries(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i)
        v.push_back(FormatC("$PSLIQ,LBR,DDC,%02d", i));
    return v;
}

TEST_F(ZembaStatusTest, PassOneByVersion) {
    std::vector<std::string> full = {"$PSLIS,MSG,LBR,STS,B,ONCE", "$PSLIQ,LBR,TNS",
                                     "$PSLIQ,LBR,SITES"};
    for (const std::string& q : DdcQueries(1, 32))
        full.push_back(q);
    full.push_back("$PSLIS,MSG,LBR,GGA,B,ONCE");
    EXPECT_EQ(Pass(1), full);

    // A known channel table is not asked again.
    Read(1, {{kChannelEntry, "01,AORE,P,1545065000,0"}});
    EXPECT_EQ(Pass(1), (std::vector<std::string>{"$PSLIS,MSG,LBR,STS,B,ONCE", "$PSLIQ,LBR,TNS",
                                                 "$PSLIQ,LBR,SITES", "$PSLIS,MSG,LBR,GGA,B,ONCE"}));

    // With highestService back at 0, the channel queries are missing because of version 2.00.00
    // and not because the table is known.
    doc.status.highestService = 0;
    doc.softwareVersion = "2.00.00";
    EXPECT_EQ(Pass(1), (std::vector<std::string>{"$PSLIS,MSG,LBR,STS,B,ONCE", "$PSLIQ,LBR,TNS",
                                                 "$PSLIQ,LBR,SITES", "$PSLIS,MSG,LBR,GGA,B,ONCE"}));

    doc.softwareVersion = "1.20.04";
    EXPECT_EQ(Pass(1)[0], "$PSLIS,MSG,LBR,STS,B,ONCE");

    // One step below 1.20.04, the last version above that gets ONCE. The status request now
    // carries the update rate in seconds, 5000 ms becoming 5, while the position request has a
    // period of 1 whatever the rate. The sites are not asked for.
    doc.softwareVersion = "1.20.03";
    updateRateMs = 5000;
    EXPECT_EQ(Pass(1), (std::vector<std::string>{"$PSLIS,MSG,LBR,STS,B,5", "$PSLIQ,LBR,TNS",
                                                 "$PSLIS,MSG,LBR,GGA,B,1"}));
}

TEST_F(ZembaStatusTest, PassTwoIsAnEmptyGroupThatMovesToPassThree) {
    StatusContext ctx = Context();
    std::unique_ptr<CVrnCmdArray> group = status->BuildPass(2, ctx);
    // Pass 2 has nothing to ask but still returns a group, because it is the reading of that group
    // that moves the poll on to pass 3. Hint 14 lacks the lowest bit of the 15 that a status
    // sentence gives.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCount(), 0);
    const StatusOutcome outcome = Read(2, {});
    EXPECT_EQ(outcome.pollPhase, 3);
    EXPECT_EQ(outcome.hint, 14);
    EXPECT_EQ(outcome.postPass, -1);
}

TEST_F(ZembaStatusTest, PassThreeCyclesChannelsAndAsksSitesOnceAMinute) {
    // A call to Pass(3) takes the next channel even where a test looks only at the size. The five
    // calls before the loop use up 01 to 05 and the loop's 27 calls 06 to 32, so the next is 01
    // again.
    const std::vector<std::string> withSites = {"$PSLIQ,LBR,FMT", "$PSLIQ,LBR,DDC,01",
                                                "$PSLIQ,LBR,SITES", "$PSLIQ,LBR,GLONASS",
                                                "$PSLIS,MSG,LBR,STS,B,ONCE"};
    EXPECT_EQ(Pass(3), withSites);
    // The sites were asked for at 100000 ms, which puts the limit at 160000. The passes at 101000
    // and 160000 go without them, the one at 160001 has them.
    nowMs += 1000;
    EXPECT_EQ(Pass(3), (std::vector<std::string>{"$PSLIQ,LBR,FMT", "$PSLIQ,LBR,DDC,02",
                                                 "$PSLIS,MSG,LBR,STS,B,ONCE"}));
    nowMs += 59000;  // exactly a minute: not yet in the past
    EXPECT_EQ(Pass(3)[1], "$PSLIQ,LBR,DDC,03");
    EXPECT_EQ(Pass(3).size(), 3u);
    nowMs += 1;
    EXPECT_EQ(Pass(3).size(), 5u);
    // The channel number comes round again after 32.
    for (int i = 6; i <= 32; ++i)
        Pass(3);
    EXPECT_EQ(Pass(3)[1], "$PSLIQ,LBR,DDC,01");

    // A mode change asks for the sites at the next pass.
    const StatusOutcome mode = Read(group_tag::kReceiverMode, {{kSetOutputFormat, "ACK"}});
    // The time has not moved since the sites were last asked for, so the five queries below show
    // that the mode change itself made them due.
    EXPECT_EQ(mode.pollPhase, 2);
    EXPECT_EQ(mode.postPass, 2);
    EXPECT_EQ(Pass(3).size(), 5u);
    // So does a new receiver, which starts at channel 1.
    status->Reset();
    EXPECT_EQ(Pass(3), withSites);

    doc.softwareVersion = "2.00.00";
    // Two minutes on, the sites are due again, so what is missing below depends on the version
    // alone: the channels at 2.00.00, and at 1.20.03 the sites and the status request as well.
    nowMs += 120000;
    EXPECT_EQ(Pass(3),
              (std::vector<std::string>{"$PSLIQ,LBR,FMT", "$PSLIQ,LBR,SITES", "$PSLIQ,LBR,GLONASS",
                                        "$PSLIS,MSG,LBR,STS,B,ONCE"}));
    doc.softwareVersion = "1.20.03";
    nowMs += 120000;
    EXPECT_EQ(Pass(3), std::vector<std::string>{"$PSLIQ,LBR,FMT"});
    EXPECT_EQ(Pass(0), std::vector<std::string>{"(none)"});
}

// ---- Through the engine, against the simulated receiver ----

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Runs the engine against a simulated receiver with a parser that records what was read. RunPasses
// comes before the other calls, since it starts the receiver and takes the marks at identification
// that they count from.
struct ZembaRun {
    explicit ZembaRun(sim::SimulationPlan plan) : rig(std::move(plan)) {
        rig.engine->SetStatusParser(&status);
    }
    // Identification, then until pass 3 has been read `passes` times.
    void RunPasses(int passes) {
        rig.StartAndIdentify();
        identifiedAtMs = rig.clock.NowMs();
        // The unanswered probes of other families each reset the identity on the way.
        resetsAtIdentification = status.resets;
        rig.RunUntil([&] { return status.Count(3) >= passes; }, 30000);
        ASSERT_GE(status.Count(3), passes) << rig.Transcript();
    }
    int ResetsSinceIdentification() const { return status.resets - resetsAtIdentification; }
    // The receiver's clock after each status sentence the listener caught (one refreshes every
    // part of the status window).
    std::vector<std::int64_t> Clocks() const {
        constexpr int kEveryPart = status_hint::kDynamic | status_hint::kVersions |
                                   status_hint::kClock | status_hint::kStatic;
        std::vector<std::int64_t> clocks;
        for (const RecordingStatusParser::Read& read : status.reads) {
            // The hint is compared as a whole. A group with just positions or messages has the
            // hint -1, in which all bits are set, so testing single bits would count it as a
            // status sentence.
            if (read.tag == group_tag::kListenerNotification && read.hint == kEveryPart)
                clocks.push_back(read.receiverClock);
        }
        return clocks;
    }

    EngineRig rig;
    RecordingStatusParser status;
    std::int64_t identifiedAtMs = 0;
    int resetsAtIdentification = 0;
};

TEST(ZembaStatusScenario, StandardReceiverThreePassesAndListener) {
    ZembaRun run({"zemba", "", {}, {}});
    run.RunPasses(1);
    const CVrnRecDoc& doc = *run.rig.doc;
    EXPECT_EQ(run.status.Abandoned(), 0);
    EXPECT_EQ(run.status.Count(1), 1);
    EXPECT_EQ(run.status.Count(2), 1);
    EXPECT_EQ(run.ResetsSinceIdentification(), 0);
    EXPECT_EQ(run.rig.engine->PollPhase(), 3);
    EXPECT_EQ(doc.serialNumber, 501234);
    EXPECT_EQ(doc.softwareVersion, "2.01.05");
    EXPECT_EQ(doc.firmwareVersion, "03.01.02");
    EXPECT_EQ(doc.status.channelText, "AORE");
    EXPECT_EQ(doc.detectorMode, "VBS");
    EXPECT_EQ(doc.status.dataStatusText, "Time Posn Almanac Sites ");
    EXPECT_EQ(doc.status.actualFrequencyText, "1545065000   (2438)");
    EXPECT_EQ(doc.status.serviceIdText, "Tracking");
    EXPECT_EQ(doc.status.signalPowerText, "Data available");
    EXPECT_GT(doc.status.signalQuality, 0);
    EXPECT_EQ(doc.remoteSiteCount, 3);
    EXPECT_EQ(doc.glonassSiteCount, 2);
    EXPECT_EQ(doc.capabilityBits, 0x14);
    EXPECT_EQ(doc.status.highestService, 32);
    EXPECT_EQ(doc.status.services[16].name, "USER");
    EXPECT_EQ(doc.status.services[3].beamRow, 2);
    // Pass 1 and pass 3 each ask for one status sentence; the listener shows its clock.
    EXPECT_EQ(run.Clocks().size(), 2u);
    EXPECT_LE(std::abs(doc.receiverClock - run.rig.clock.UtcSeconds()), 1);
    // The position asked for by pass 1 is followed by a request for the next one.
    EXPECT_GE(run.status.gpsSentences.size(), 1u);
    // One follow-up belongs to each position read, but its request reaches the line a little
    // later, hence the wait of up to 2000 ms. The two requests then expected are that of pass 1
    // and the follow-up.
    EXPECT_EQ(run.status.followUps, static_cast<int>(run.status.gpsSentences.size()));
    run.rig.RunUntil([&] { return Occurrences(run.rig.Transcript(), "LBR,GGA,B,ONCE") >= 2; },
                     2000);
    EXPECT_EQ(Occurrences(run.rig.Transcript(), "LBR,GGA,B,ONCE"), 2);
}

// The position listener takes any acknowledgement; when an unasked sentence is still waiting in
// front of the answer to a position request, the listeners catch both, the request never sees
// its acknowledgement, times out, and the receiver is identified again.
TEST(ZembaStatusScenario, PositionRequestsKeepTheirAcknowledgements) {
    ZembaRun run({"zemba", "", {}, {}});
    // Three rounds of pass 3 give the two answers several chances to meet. A count of 1 for pass 1
    // shows that no identification was repeated, since that would start the passes over.
    run.RunPasses(3);
    EXPECT_EQ(run.status.Count(1), 1);
    EXPECT_EQ(run.ResetsSinceIdentification(), 0) << run.rig.Transcript();
}

TEST(ZembaStatusScenario, OldReceiverSendsStatusByItself) {
    ZembaRun run({"zemba", "old", {}, {}});
    run.RunPasses(2);
    const std::string transcript = run.rig.Transcript();
    EXPECT_EQ(run.status.Abandoned(), 0);
    EXPECT_EQ(run.rig.doc->softwareVersion, "1.20.03");
    // The * ends the payload, so a period such as 10 would not match. One request serves the whole
    // run, as the receiver goes on sending by itself. The > in the searches below limits them to
    // what the engine wrote.
    EXPECT_EQ(Occurrences(transcript, "LBR,STS,B,1*"), 1);
    EXPECT_EQ(Occurrences(transcript, "LBR,GGA,B,1*"), 1);
    EXPECT_EQ(Occurrences(transcript, "> $PSLIQ,LBR,SITES"), 0);
    EXPECT_EQ(Occurrences(transcript, "> $PSLIQ,LBR,DDC"), 0);
    EXPECT_EQ(Occurrences(transcript, "ONCE"), 0);
    EXPECT_EQ(run.status.followUps, 0);
    EXPECT_EQ(run.rig.doc->status.channelText, "AORE");
    // The periodic sentences keep the display going between the passes.
    const std::size_t before = run.Clocks().size();
    const std::int64_t clockBefore = run.rig.doc->receiverClock;
    run.rig.driver.RunFor(5000);
    EXPECT_GE(run.Clocks().size(), before + 4);
    EXPECT_GE(run.rig.doc->receiverClock, clockBefore + 4);
    EXPECT_GE(run.status.gpsSentences.size(), 4u);
    EXPECT_EQ(run.ResetsSinceIdentification(), 0) << run.rig.Transcript();
}

TEST(ZembaStatusScenario, SilentListenerMakesPassThreeIdentifyAgain) {
    // A receiver that refuses every output request never sends a status or position sentence.
    for (const char* preset : {"", "old"}) {
        SCOPED_TRACE(preset);
        // Other queries are still answered, so the passes complete, and the silence of the
        // listener is what has to bring the engine back to identification.
        ZembaRun run({"zemba", preset, {}, {"refuse:MSG:nak"}});
        run.RunPasses(1);
        EXPECT_TRUE(run.Clocks().empty());
        const int before = Occurrences(run.rig.Transcript(), "> $PSLIQ,RID");
        EXPECT_EQ(before, 1);
        // 4 update periods of grace after identification, then 30 of silence.
        run.rig.RunUntil([&] { return Occurrences(run.rig.Transcript(), "> $PSLIQ,RID") > before; },
                         60000);
        EXPECT_EQ(Occurrences(run.rig.Transcript(), "> $PSLIQ,RID"), before + 1);
        // The first tick more than 4 + 30 update periods after identification.
        const std::int64_t silentFor = run.rig.clock.NowMs() - run.identifiedAtMs;
        // 34 periods are the 4 of grace and the 30 of silence. The engine notices on a tick, which
        // can come up to one period later; the 50 ms are slack on top.
        EXPECT_GT(silentFor, 34 * EngineRig::kUpdateRateMs);
        EXPECT_LE(silentFor, 35 * EngineRig::kUpdateRateMs + 50);
        // The receiver is identified again and its passes start over.
        run.rig.RunUntil([&] { return run.status.Count(1) >= 2; }, 10000);
        EXPECT_EQ(run.status.Count(1), 2);
    }
}

TEST(ZembaStatusScenario, GoldenTranscriptOfIdentificationAndThreePasses) {
    ZembaRun run({"zemba", "", {}, {}});
    run.RunPasses(1);
    // The whole transcript is compared, times included, so a change in the order, text or timing
    // of a query fails here. Virtual time is what makes it repeatable.
    ExpectGolden("tests/engine/golden/status_zemba.txt", run.rig.Transcript());
}

}  // namespace
}  // namespace vadoreru::testing
