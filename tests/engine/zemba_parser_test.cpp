#include <string>

#include <gtest/gtest.h>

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

constexpr int kZemba = 8;

const std::string kGga = "$GPGGA,093802,5213.1439,N,02100.6511,E,2,10,0.9,137.2,M,36.2,M,,";

class ZembaSteps : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ZembaSteps, DecideInOrder) {
    ExpectCase(kZemba, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Unanswered, ZembaSteps,
    ::testing::Values(ParseCase{262, true, "A,9600", "$PSLIS,NAK*3D\r", ReplyComplete, "",
                                "$PSLIS,NAK*3D\r"},
                      ParseCase{264, true, "1545.5", "", ReplyComplete, "", ""},
                      ParseCase{267, false, "", "x", ReplyComplete, "", "x"},
                      ParseCase{269, true, "x", "", ReplyComplete, "", ""},
                      ParseCase{271, false, "", "", ReplyComplete, "", ""},
                      ParseCase{275, true, "\xFF\x00\x00"s, "##", ReplyComplete, "", "##"},
                      ParseCase{276, true, "U", "", ReplyComplete, "", ""},
                      ParseCase{300, false, "", "ERR", ReplyComplete, "", "ERR"}));

INSTANTIATE_TEST_SUITE_P(
    Framing, ZembaSteps,
    ::testing::Values(
        ParseCase{263, false, "", "", ReplyIncomplete, "", ""},
        ParseCase{263, false, "", "no sentence here", ReplyIncomplete, "", ""},
        ParseCase{263, false, "", "\n$PSLI", ReplyIncomplete, "", "$PSLI"},
        ParseCase{263, false, "", "$GPRMC,1*00\r\n$PSLIS,ACK", ReplyIncomplete, "", "$PSLIS,ACK"},
        // The identity query comes back as an echo first: taken away, and the wait goes on.
        ParseCase{250, false, "", "$PSLIQ,RID*24\r", ReplyIncomplete, "", ""},
        ParseCase{250, false, "", "$PSLIQ,RID\r\n", ReplyIncomplete, "", "\n"},
        ParseCase{250, false, "", "$PSLIQ\r", ReplyIncomplete, "", ""},
        ParseCase{250, false, "", "$PSLIQ,RIDX\r", ReplyNotMine, "$PSLIQ,RIDX", ""},
        ParseCase{263, false, "", "$PSLIS,ACK*31\r", ReplyFailed, "$PSLIS,ACK*31", ""},
        ParseCase{263, false, "", kGga + "*4\r\n", ReplyFailed, kGga + "*4", "\n"}));

INSTANTIATE_TEST_SUITE_P(
    Acknowledgements, ZembaSteps,
    ::testing::Values(ParseCase{260, true, "RTCM", "$PSLIS,ACK*30\r\n", ReplyComplete, "ACK", "\n"},
                      ParseCase{260, true, "RTCM", "$PSLIS,NAK*3D\r\n", ReplyFailed, "NAK", "\n"},
                      ParseCase{259, false, "", "$PSLIS,NAK*3D\r\n", ReplyComplete, "", "\n"},
                      ParseCase{259, false, "", "$PSLIS,ACK\r", ReplyComplete, "ACK", ""},
                      ParseCase{260, true, "RTCM", "$PSLIS,NAK,2\r", ReplyNotMine, "$PSLIS,NAK,2",
                                ""}));

INSTANTIATE_TEST_SUITE_P(
    CodeTable, ZembaSteps,
    ::testing::Values(
        ParseCase{250, false, "", WithChecksum("$PSLIS,RID,ZX-1,1.20.05,SN123") + "\r\n",
                  ReplyComplete, "ZX-1,1.20.05,SN123", "\n"},
        ParseCase{250, false, "", WithChecksum("$PSLIS,RID,ZX-1,1.20.05,") + "\r\n", ReplyFailed,
                  "ZX-1,1.20.05,", "\n"},
        ParseCase{250, false, "", "$PSLIS,RID,ZX-1,1.20.05\r", ReplyFailed, "ZX-1,1.20.05", ""},
        ParseCase{250, false, "", "$PSLIS,RID,ZX-1,,SN1,\r", ReplyComplete, "ZX-1,,SN1,", ""},
        ParseCase{251, false, "", "$PSLIS,LBR,SID,17\r", ReplyComplete, "17", ""},
        ParseCase{252, false, "", "$PSLIS,LBR,STS,1,2\r", ReplyComplete, "1,2", ""},
        ParseCase{253, true, "01", "$PSLIS,LBR,DDC,01,1545.5\r", ReplyComplete, "01,1545.5", ""},
        ParseCase{254, false, "", WithChecksum("$PSLIS,LBR,SITES,3,1,2,3") + "\r", ReplyComplete,
                  "3,1,2,3", ""},
        ParseCase{256, false, "", "$PSLIS,LBR,GLONASS,A\r", ReplyComplete, "A", ""},
        ParseCase{259, false, "", "$PSLIS,LBR,FMT,RTCM\r", ReplyComplete, "RTCM", ""},
        ParseCase{261, true, "A", "$PSLIS,SPD,A,9600\r", ReplyComplete, "A,9600", ""},
        ParseCase{263, false, "", WithChecksum("$PSLIS,LBR,TNS,1545.525,1200") + "\r\n",
                  ReplyComplete, "1545.525,1200", "\n"},
        ParseCase{270, true, "ON", "$PSLIS,DBG,hello\r", ReplyComplete, "hello", ""},
        ParseCase{268, false, "", kGga + "*43\r\n", ReplyComplete, kGga, "\n"},
        ParseCase{268, false, "", "$GNGGA,1\r", ReplyComplete, "$GNGGA,1", ""},
        ParseCase{268, false, "", "$PSLIS,LBR,STS,1\r", ReplyNotMine, "$PSLIS,LBR,STS,1", ""},
        ParseCase{66, true, "$PSLIQ,DBG", "$PSLIS,DBG,x\r", ReplyComplete, "$PSLIS,DBG,x", ""},
        ParseCase{66, true, "$PSLIQ,STS", "$PSLIS,STS,1\r", ReplyComplete, "$PSLIS,STS,1", ""},
        ParseCase{66, true, "$PSLIQ,GGA", kGga + "*43\r", ReplyComplete, kGga, ""},
        ParseCase{66, true, "$PSLIQ,TNS", "$PSLIS,LBR,TNS,1\r", ReplyNotMine, "$PSLIS,LBR,TNS,1",
                  ""},
        ParseCase{263, false, "", kGga + "*43\r\n", ReplyNotMine, kGga, "\n"},
        ParseCase{263, false, "", "$PSLIS,LBR,FMT,RTCM\r", ReplyNotMine, "$PSLIS,LBR,FMT,RTCM", ""},
        ParseCase{258, true, "LBR,STS,B,ONCE", "$PSLIS,LBR,STS,1\r", ReplyNotMine,
                  "$PSLIS,LBR,STS,1", ""}));

// The boot loader answers with bytes and short texts rather than sentences.
INSTANTIATE_TEST_SUITE_P(
    BootLoader, ZembaSteps,
    ::testing::Values(ParseCase{272, false, "", "ab####", ReplyComplete, "####", ""},
                      ParseCase{272, false, "", "####\x06", ReplyComplete, "####", ""},
                      ParseCase{272, false, "", "###", ReplyIncomplete, "", "###"},
                      ParseCase{272, false, "", "ab###", ReplyIncomplete, "", "ab###"},
                      ParseCase{272, false, "", "x#y####", ReplyIncomplete, "", "x#y####"},
                      ParseCase{273, false, "", "\x00Reset 0123Abort\r\n"s, ReplyComplete, "", ""},
                      ParseCase{273, false, "", "Reset 0123", ReplyIncomplete, "", "Reset 0123"},
                      ParseCase{274, false, "", "ok\x06more", ReplyComplete, "ok\x06more", ""},
                      ParseCase{274, false, "", "ok", ReplyIncomplete, "", "ok"},
                      // A good check byte wins over a repeat request wherever it is.
                      ParseCase{277, true, "\xFF\x00\x5A"s, "\x03\x00rest"s, ReplyComplete, "",
                                "rest"},
                      ParseCase{277, true, "\xFF\x00\x5A"s,
                                "ab\x03"
                                "cd",
                                ReplyComplete, "\x03", "cd"},
                      ParseCase{277, true, "\xFF\x00\x5A"s, "\x00"s, ReplyComplete, "", ""},
                      ParseCase{277, true, "\xFF\x00\x5A"s, "Abort\r", ReplyFailed, "", ""},
                      ParseCase{277, true, "\xFF\x00\x5A"s, "Abor", ReplyIncomplete, "", "Abor"},
                      ParseCase{278, true, "GO", "xxUyy", ReplyComplete, "xxUyy", ""},
                      ParseCase{278, true, "GO", "\r\nReset\r\n", ReplyComplete, "U", ""},
                      ParseCase{278, true, "GO", "Rese", ReplyIncomplete, "", "Rese"}));

TEST(ZembaBootLoader, ResetAsksForAPauseInsteadOfWaiting) {
    const auto reset = ParseFresh(kZemba, 273, "Reset 0123Abort");
    EXPECT_EQ(reset.outcome.result, ReplyComplete);
    EXPECT_EQ(reset.outcome.holdMs, 1000);
    const auto sync = ParseFresh(kZemba, 272, "####");
    EXPECT_EQ(sync.outcome.holdMs, 0);
}

TEST(ZembaIdentity, EchoAndReplyInOneBurstGiveTheReply) {
    const std::string stream =
        "$PSLIQ,RID*24\r\n" + WithChecksum("$PSLIS,RID,ZX-1,1.20.05,SN123") + "\r\n";
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{4}, std::size_t{15}, stream.size()}) {
        ReplyFeeder feeder(kZemba, 250);
        feeder.FeedInPieces(stream, piece);
        ASSERT_EQ(feeder.answers().size(), 1u) << piece;
        EXPECT_EQ(feeder.answers()[0].result, ReplyComplete);
        EXPECT_EQ(feeder.answers()[0].reply, "ZX-1,1.20.05,SN123");
        EXPECT_EQ(feeder.answers()[0].notice, "");
    }
}

}  // namespace
}  // namespace vadoreru
