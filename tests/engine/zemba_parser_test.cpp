/*
 * Checks how the Zemba line dialect decides, from a command and the bytes received so far, whether
 * a reply is complete, incomplete, failed or not meant for that command. The tables hold one
 * ParseCase per decision and run through a single test body. They lead from commands without an
 * answer through framing and acknowledgements to replies matched by code, then to the boot loader.
 * Two plain tests follow, for the pause after a reset and for a stream cut into pieces.
 */
#include <string>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "engine/line_dialect.h"
#include "tests/engine/parse_case.h"
#include "tests/engine/reply_feeder.h"

namespace vadoreru {
namespace {

using namespace std::string_literals;
using testing::ExpectCase;
using testing::ParseCase;
using testing::ParseFresh;
using testing::ReplyFeeder;
using testing::WithChecksum;

// A position sentence without its checksum. The exclusive-or of the characters after the $ is
// 0x43, so the cases append *43 for a good sentence and the cut-off *4 for a bad one.
const std::string kGga = "$GPGGA,093802,5213.1439,N,02100.6511,E,2,10,0.9,137.2,M,36.2,M,,";

// A row reads: command code, whether there is a payload, the payload, the bytes received, the
// expected result, the expected text and the bytes left in the buffer.
class ZembaSteps : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ZembaSteps, DecideInOrder) {
    ExpectCase(family::kZemba, GetParam());
}

// These commands complete at once with an empty reply, even when nothing has arrived, and leave
// received bytes untouched, a NAK included. The s suffix on the reset payload keeps its zero
// bytes; a plain literal would end at the first of them.
INSTANTIATE_TEST_SUITE_P(
    Unanswered, ZembaSteps,
    ::testing::Values(ParseCase{zemba::kSetPortSpeed, true, "A,9600", "$PSLIS,NAK*3D\r",
                                ReplyComplete, "", "$PSLIS,NAK*3D\r"},
                      ParseCase{zemba::kSetTuning, true, "1545.5", "", ReplyComplete, "", ""},
                      ParseCase{zemba::kRestart, false, "", "x", ReplyComplete, "", "x"},
                      ParseCase{zemba::kSendPosition, true, "x", "", ReplyComplete, "", ""},
                      ParseCase{zemba::kFactoryDefaults, false, "", "", ReplyComplete, "", ""},
                      ParseCase{zemba::kBootReset, true, "\xFF\x00\x00"s, "##", ReplyComplete, "",
                                "##"},
                      ParseCase{zemba::kBootBlock, true, "U", "", ReplyComplete, "", ""},
                      ParseCase{code::kEmpty, false, "", "ERR", ReplyComplete, "", "ERR"}));

// A sentence runs from $ to the carriage return. Bytes ahead of the $ are dropped, an unfinished
// sentence stays for the next call, and the line feed after a finished one is left over: \n$PSLI
// leaves $PSLI. RIDX is not taken for an echo of RID. A checksum may be absent, but a wrong one
// fails the reply: $PSLIS,ACK adds up to 0x30, so *31 is refused and the sentence comes back with
// its checksum.
INSTANTIATE_TEST_SUITE_P(
    Framing, ZembaSteps,
    ::testing::Values(
        ParseCase{zemba::kTuning, false, "", "", ReplyIncomplete, "", ""},
        ParseCase{zemba::kTuning, false, "", "no sentence here", ReplyIncomplete, "", ""},
        ParseCase{zemba::kTuning, false, "", "\n$PSLI", ReplyIncomplete, "", "$PSLI"},
        ParseCase{zemba::kTuning, false, "", "$GPRMC,1*00\r\n$PSLIS,ACK", ReplyIncomplete, "",
                  "$PSLIS,ACK"},
        // The identity query comes back as an echo first: taken away, and the wait goes on.
        ParseCase{zemba::kIdentity, false, "", "$PSLIQ,RID*24\r", ReplyIncomplete, "", ""},
        ParseCase{zemba::kIdentity, false, "", "$PSLIQ,RID\r\n", ReplyIncomplete, "", "\n"},
        ParseCase{zemba::kIdentity, false, "", "$PSLIQ\r", ReplyIncomplete, "", ""},
        ParseCase{zemba::kIdentity, false, "", "$PSLIQ,RIDX\r", ReplyNotMine, "$PSLIQ,RIDX", ""},
        ParseCase{zemba::kTuning, false, "", "$PSLIS,ACK*31\r", ReplyFailed, "$PSLIS,ACK*31", ""},
        ParseCase{zemba::kTuning, false, "", kGga + "*4\r\n", ReplyFailed, kGga + "*4", "\n"}));

// The same NAK fails a setting command but gives a query a complete, empty reply, which the status
// parser then skips. The whole text has to match: NAK,2 is no acknowledgement.
INSTANTIATE_TEST_SUITE_P(
    Acknowledgements, ZembaSteps,
    ::testing::Values(
        ParseCase{zemba::kSetOutputFormat, true, "RTCM", "$PSLIS,ACK*30\r\n", ReplyComplete, "ACK",
                  "\n"},
        ParseCase{zemba::kSetOutputFormat, true, "RTCM", "$PSLIS,NAK*3D\r\n", ReplyFailed, "NAK",
                  "\n"},
        ParseCase{zemba::kOutputFormat, false, "", "$PSLIS,NAK*3D\r\n", ReplyComplete, "", "\n"},
        ParseCase{zemba::kOutputFormat, false, "", "$PSLIS,ACK\r", ReplyComplete, "ACK", ""},
        ParseCase{zemba::kSetOutputFormat, true, "RTCM", "$PSLIS,NAK,2\r", ReplyNotMine,
                  "$PSLIS,NAK,2", ""}));

// The words naming the reply are cut off with the checksum, so $PSLIS,LBR,TNS,1545.525,1200 gives
// 1545.525,1200. Positions and user commands get the whole sentence. An identity needs some text
// after its second comma, though the value before that may be empty. The last row shows that a
// status sentence does not answer the request that asked for it.
INSTANTIATE_TEST_SUITE_P(
    CodeTable, ZembaSteps,
    ::testing::Values(
        ParseCase{zemba::kIdentity, false, "",
                  WithChecksum("$PSLIS,RID,ZX-1,1.20.05,SN123") + "\r\n", ReplyComplete,
                  "ZX-1,1.20.05,SN123", "\n"},
        ParseCase{zemba::kIdentity, false, "", WithChecksum("$PSLIS,RID,ZX-1,1.20.05,") + "\r\n",
                  ReplyFailed, "ZX-1,1.20.05,", "\n"},
        ParseCase{zemba::kIdentity, false, "", "$PSLIS,RID,ZX-1,1.20.05\r", ReplyFailed,
                  "ZX-1,1.20.05", ""},
        ParseCase{zemba::kIdentity, false, "", "$PSLIS,RID,ZX-1,,SN1,\r", ReplyComplete,
                  "ZX-1,,SN1,", ""},
        ParseCase{zemba::kServiceIdListener, false, "", "$PSLIS,LBR,SID,17\r", ReplyComplete, "17",
                  ""},
        ParseCase{zemba::kStatusListener, false, "", "$PSLIS,LBR,STS,1,2\r", ReplyComplete, "1,2",
                  ""},
        ParseCase{zemba::kChannelEntry, true, "01", "$PSLIS,LBR,DDC,01,1545.5\r", ReplyComplete,
                  "01,1545.5", ""},
        ParseCase{zemba::kRemoteSites, false, "", WithChecksum("$PSLIS,LBR,SITES,3,1,2,3") + "\r",
                  ReplyComplete, "3,1,2,3", ""},
        ParseCase{zemba::kGlonassSites, false, "", "$PSLIS,LBR,GLONASS,A\r", ReplyComplete, "A",
                  ""},
        ParseCase{zemba::kOutputFormat, false, "", "$PSLIS,LBR,FMT,RTCM\r", ReplyComplete, "RTCM",
                  ""},
        ParseCase{zemba::kPortSpeed, true, "A", "$PSLIS,SPD,A,9600\r", ReplyComplete, "A,9600", ""},
        ParseCase{zemba::kTuning, false, "", WithChecksum("$PSLIS,LBR,TNS,1545.525,1200") + "\r\n",
                  ReplyComplete, "1545.525,1200", "\n"},
        ParseCase{zemba::kMessageListener, true, "ON", "$PSLIS,DBG,hello\r", ReplyComplete, "hello",
                  ""},
        ParseCase{zemba::kPositionListener, false, "", kGga + "*43\r\n", ReplyComplete, kGga, "\n"},
        ParseCase{zemba::kPositionListener, false, "", "$GNGGA,1\r", ReplyComplete, "$GNGGA,1", ""},
        ParseCase{zemba::kPositionListener, false, "", "$PSLIS,LBR,STS,1\r", ReplyNotMine,
                  "$PSLIS,LBR,STS,1", ""},
        ParseCase{code::kUserCommand, true, "$PSLIQ,DBG", "$PSLIS,DBG,x\r", ReplyComplete,
                  "$PSLIS,DBG,x", ""},
        ParseCase{code::kUserCommand, true, "$PSLIQ,STS", "$PSLIS,STS,1\r", ReplyComplete,
                  "$PSLIS,STS,1", ""},
        ParseCase{code::kUserCommand, true, "$PSLIQ,GGA", kGga + "*43\r", ReplyComplete, kGga, ""},
        ParseCase{code::kUserCommand, true, "$PSLIQ,TNS", "$PSLIS,LBR,TNS,1\r", ReplyNotMine,
                  "$PSLIS,LBR,TNS,1", ""},
        ParseCase{zemba::kTuning, false, "", kGga + "*43\r\n", ReplyNotMine, kGga, "\n"},
        ParseCase{zemba::kTuning, false, "", "$PSLIS,LBR,FMT,RTCM\r", ReplyNotMine,
                  "$PSLIS,LBR,FMT,RTCM", ""},
        ParseCase{zemba::kSetMessageOutput, true, "LBR,STS,B,ONCE", "$PSLIS,LBR,STS,1\r",
                  ReplyNotMine, "$PSLIS,LBR,STS,1", ""}));

// The boot loader answers with bytes and short texts rather than sentences.
INSTANTIATE_TEST_SUITE_P(
    BootLoader, ZembaSteps,
    ::testing::Values(
        ParseCase{zemba::kBootChangeSpeed, false, "", "ab####", ReplyComplete, "####", ""},
        ParseCase{zemba::kBootChangeSpeed, false, "", "####\x06", ReplyComplete, "####", ""},
        ParseCase{zemba::kBootChangeSpeed, false, "", "###", ReplyIncomplete, "", "###"},
        ParseCase{zemba::kBootChangeSpeed, false, "", "ab###", ReplyIncomplete, "", "ab###"},
        ParseCase{zemba::kBootChangeSpeed, false, "", "x#y####", ReplyIncomplete, "", "x#y####"},
        ParseCase{zemba::kBootResetRequest, false, "", "\x00Reset 0123Abort\r\n"s, ReplyComplete,
                  "", ""},
        ParseCase{zemba::kBootResetRequest, false, "", "Reset 0123", ReplyIncomplete, "",
                  "Reset 0123"},
        ParseCase{zemba::kBootHandshake, false, "", "ok\x06more", ReplyComplete, "ok\x06more", ""},
        ParseCase{zemba::kBootHandshake, false, "", "ok", ReplyIncomplete, "", "ok"},
        // A good check byte wins over a repeat request wherever it is.
        ParseCase{zemba::kBootBlockCheck, true, "\xFF\x00\x5A"s, "\x03\x00rest"s, ReplyComplete, "",
                  "rest"},
        ParseCase{zemba::kBootBlockCheck, true, "\xFF\x00\x5A"s,
                  "ab\x03"
                  "cd",
                  ReplyComplete, "\x03", "cd"},
        ParseCase{zemba::kBootBlockCheck, true, "\xFF\x00\x5A"s, "\x00"s, ReplyComplete, "", ""},
        ParseCase{zemba::kBootBlockCheck, true, "\xFF\x00\x5A"s, "Abort\r", ReplyFailed, "", ""},
        ParseCase{zemba::kBootBlockCheck, true, "\xFF\x00\x5A"s, "Abor", ReplyIncomplete, "",
                  "Abor"},
        ParseCase{zemba::kBootStart, true, "GO", "xxUyy", ReplyComplete, "xxUyy", ""},
        ParseCase{zemba::kBootStart, true, "GO", "\r\nReset\r\n", ReplyComplete, "U", ""},
        ParseCase{zemba::kBootStart, true, "GO", "Rese", ReplyIncomplete, "", "Rese"}));

// The reply counts as complete as soon as Abort is in, and the time the reset needs is asked for
// through holdMs: 1000 ms here, against 0 for the speed change.
TEST(ZembaBootLoader, ResetAsksForAPauseInsteadOfWaiting) {
    const auto reset = ParseFresh(family::kZemba, zemba::kBootResetRequest, "Reset 0123Abort");
    EXPECT_EQ(reset.outcome.result, ReplyComplete);
    EXPECT_EQ(reset.outcome.holdMs, 1000);
    const auto sync = ParseFresh(family::kZemba, zemba::kBootChangeSpeed, "####");
    EXPECT_EQ(sync.outcome.holdMs, 0);
}

TEST(ZembaIdentity, EchoAndReplyInOneBurstGiveTheReply) {
    const std::string stream =
        "$PSLIQ,RID*24\r\n" + WithChecksum("$PSLIS,RID,ZX-1,1.20.05,SN123") + "\r\n";
    // The echo with its \r\n is 15 bytes, so pieces of 15 cut exactly between echo and reply.
    // Pieces of 1 and 4 cut inside both, and the full size brings them in one call. The empty
    // notice shows that the echo is not reported as a stray sentence.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{4}, std::size_t{15}, stream.size()}) {
        ReplyFeeder feeder(family::kZemba, zemba::kIdentity);
        feeder.FeedInPieces(stream, piece);
        ASSERT_EQ(feeder.answers().size(), 1u) << piece;
        EXPECT_EQ(feeder.answers()[0].result, ReplyComplete);
        EXPECT_EQ(feeder.answers()[0].reply, "ZX-1,1.20.05,SN123");
        EXPECT_EQ(feeder.answers()[0].notice, "");
    }
}

}  // namespace
}  // namespace vadoreru
