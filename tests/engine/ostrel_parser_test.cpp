#include <string>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "engine/line_dialect.h"
#include "tests/engine/parse_case.h"
#include "tests/engine/reply_feeder.h"

namespace vadoreru {
namespace {

using testing::ExpectCase;
using testing::ParseCase;
using testing::ParseFresh;
using testing::ReplyFeeder;
using testing::WithChecksum;

const std::string kGsv = "$GPGSV,3,1,11,01,78,221,47,03,09,042,00,04,05,242,00,06,04,149,00*70\r\n";

class OstrelSteps : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OstrelSteps, DecideInOrder) {
    ExpectCase(family::kOstrelMkIV, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Framing, OstrelSteps,
    ::testing::Values(
        // The empty command is done at once and leaves the input alone.
        ParseCase{code::kEmpty, false, "", "$PRPS,ACK*64\r\n", ReplyComplete, "",
                  "$PRPS,ACK*64\r\n"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "", ReplyIncomplete, "", ""},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "noise without a dollar",
                  ReplyIncomplete, "", ""},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "xx$PRP", ReplyIncomplete, "",
                  "$PRP"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "\n$PRPS,ACK", ReplyIncomplete,
                  "", "$PRPS,ACK"},
        // Unsolicited sentences of other kinds are skipped, even unfinished ones.
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", kGsv + "$PRPS,ACK*64\r\n",
                  ReplyComplete, "ACK", "\n"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$GPGGA,1,2,3", ReplyIncomplete,
                  "", ""},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$$$PRPS,ACK*64\r",
                  ReplyComplete, "ACK", ""},
        // Too short, or a head that is not followed by a comma.
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,\r\n", ReplyFailed,
                  "$PRPS,", "\n"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPSX,1\r", ReplyFailed,
                  "$PRPSX,1", ""},
        // The identity query uses the damaged line up and waits for its answer behind it.
        ParseCase{ostrel::kIdentity, false, "", "$PRPSX,1\r", ReplyIncomplete, "", ""},
        ParseCase{ostrel::kIdentity, false, "", "$PRPSX,1\r$PRPS,DDV,1234,MK4 1V3_2V1,1.03*03\r\n",
                  ReplyIncomplete, "", "$PRPS,DDV,1234,MK4 1V3_2V1,1.03*03\r\n"}));

INSTANTIATE_TEST_SUITE_P(
    ChecksumsAndAcknowledgements, OstrelSteps,
    ::testing::Values(
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,ACK*64\r\n",
                  ReplyComplete, "ACK", "\n"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,ACK*65\r\n", ReplyFailed,
                  "$PRPS,ACK*65", "\n"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,ACK*6\r\n", ReplyFailed,
                  "$PRPS,ACK*6", "\n"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,ACK*64junk\r",
                  ReplyComplete, "ACK", ""},
        // A line without a checksum is taken unchecked.
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,ACK\r", ReplyComplete,
                  "ACK", ""},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PCNET,ACK*29\r", ReplyComplete,
                  "ACK", ""},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,ACK,1\r", ReplyNotMine,
                  "$PRPS,ACK,1", ""},
        // An empty channel or no DDX data is a NAK: an empty answer, not a refusal.
        ParseCase{ostrel::kChannelEntry, true, "07", "$PRPS,NAK*69\r\n", ReplyComplete, "", "\n"},
        ParseCase{ostrel::kDiagnostics, false, "", "$PRPS,NAK*69\r\n", ReplyComplete, "", "\n"},
        ParseCase{ostrel::kSetChannelSelection, true, "05,1545.5", "$PRPS,NAK*69\r\n", ReplyFailed,
                  "NAK", "\n"}));

INSTANTIATE_TEST_SUITE_P(
    CodeTable, OstrelSteps,
    ::testing::Values(
        ParseCase{ostrel::kChannelSelectionMkIV, false, "",
                  WithChecksum("$PRPS,DDD,05,1545.5") + "\r\n", ReplyComplete, "05,1545.5", "\n"},
        ParseCase{ostrel::kChannelSelectionMkV, false, "", "$PRPS,DDD,05,1545.5\r\n", ReplyComplete,
                  "05,1545.5", "\n"},
        ParseCase{ostrel::kChannelEntry, true, "01", WithChecksum("$PRPS,DDC,01,OMNI") + "\r\n",
                  ReplyComplete, "01,OMNI", "\n"},
        ParseCase{ostrel::kSignalStatus, false, "", "$PRPS,DDS,SA-G---\r", ReplyComplete, "SA-G---",
                  ""},
        ParseCase{ostrel::kSiteList, false, "", "$PRPS,DDL,-95\r", ReplyComplete, "-95", ""},
        ParseCase{ostrel::kStationsMkIV, false, "", "$PRPS,DDR,3,1,2,3\r", ReplyComplete, "3,1,2,3",
                  ""},
        ParseCase{ostrel::kStationsMkV, false, "", "$PRPS,DDR,0,1\r", ReplyComplete, "0,1", ""},
        ParseCase{ostrel::kPortSettings, true, "A", "$PRPS,DDP,A,9600\r", ReplyComplete, "A,9600",
                  ""},
        ParseCase{ostrel::kDiagnostics, false, "", "$PRPS,DDX,1,2\r", ReplyComplete, "1,2", ""},
        ParseCase{ostrel::kDownloadCheck, false, "", "$PRPS,DPC,OK\r", ReplyComplete, "OK", ""},
        ParseCase{ostrel::kDownloadTransfer, false, "", "$PRPS,DPT,12\r", ReplyComplete, "12", ""},
        ParseCase{
            ostrel::kPosition, false, "",
            WithChecksum("$PRPS,GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                "\r\n",
            ReplyComplete, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*7D",
            "\n"},
        ParseCase{ostrel::kPosition, false, "", "$PRPS,GGA,1\r", ReplyComplete, "$GPGGA,1", ""},
        ParseCase{ostrel::kAnyLine, false, "", WithChecksum("$PRPS,XYZ,1") + "\r", ReplyComplete,
                  "$PRPS,XYZ,1", ""},
        // Lines meant for another query, and "$PCNET" lines, are someone else's.
        ParseCase{ostrel::kChannelSelectionMkIV, false, "", "$PRPS,DDS,SA-G---\r", ReplyNotMine,
                  "$PRPS,DDS,SA-G---", ""},
        ParseCase{ostrel::kChannelSelectionMkIV, false, "", "$PRPS,DDDX,1\r", ReplyNotMine,
                  "$PRPS,DDDX,1", ""},
        ParseCase{ostrel::kSetChannelSelection, true, "05", "$PRPS,DDD,05\r", ReplyNotMine,
                  "$PRPS,DDD,05", ""},
        ParseCase{ostrel::kChannelSelectionMkIV, false, "", WithChecksum("$PCNET,DDD,1") + "\r",
                  ReplyNotMine, "$PCNET,DDD,1", ""},
        ParseCase{ostrel::kIdentity, false, "", "$PRPS,DDS,1\r", ReplyNotMine, "$PRPS,DDS,1", ""}));

TEST(OstrelIdentity, VersionReplyDecidesBetweenMkIVAndMkV) {
    struct Case {
        int familyBefore;
        std::string line;
        std::string reply;
        int familyAfter;
    } cases[] = {
        {family::kOstrelMkIV, "$PRPS,DDV,MKV 3.01,12345*26", "MKV 3.01,12345", family::kOstrelMkV},
        {family::kOstrelMkIV, "$PRPS,DDV,MKIV 2.10,777*68", "MKIV 2.10,777", family::kOstrelMkIV},
        {family::kOstrelMkV, "$PRPS,DDV,MKIV 2.10,777*68", "MKIV 2.10,777", family::kOstrelMkIV},
    };
    for (const Case& c : cases) {
        const auto run = ParseFresh(c.familyBefore, ostrel::kIdentity, c.line + "\r\n");
        EXPECT_EQ(run.outcome.result, ReplyComplete) << c.line;
        EXPECT_EQ(run.reply, c.reply) << c.line;
        EXPECT_EQ(run.familyMask, c.familyAfter) << c.line;
    }
}

TEST(OstrelIdentity, DirectoryLinesArePassedOverInTheSameBurst) {
    const std::string dir = "$PRPS,DIR,A:,12*0A\r\n";
    const auto single = ParseFresh(family::kOstrelMkIV, ostrel::kIdentity, dir);
    EXPECT_EQ(single.outcome.result, ReplyIncomplete);
    EXPECT_EQ(single.reply, "");
    EXPECT_EQ(single.rest, "\n");

    ReplyFeeder feeder(family::kOstrelMkIV, ostrel::kIdentity);
    feeder.Feed(dir + dir + "$PRPS,DDV,MKV 3.01,12345*26\r\n");
    ASSERT_EQ(feeder.answers().size(), 1u);
    EXPECT_EQ(feeder.answers()[0].result, ReplyComplete);
    EXPECT_EQ(feeder.answers()[0].reply, "MKV 3.01,12345");
    EXPECT_EQ(feeder.command().familyMask, family::kOstrelMkV);
}

TEST(OstrelRefusal, NakAsksForAWarningWithTheSentenceHead) {
    struct Case {
        int code;
        std::string notice;
    } cases[] = {
        {ostrel::kSetChannelSelection, "Command failed - $PRPS,DDD"},
        {ostrel::kIdentity, "Command failed - $PRPS,QRY,DDV"},
        {ostrel::kPortSettings, "Command failed - $PRPS,QRY,DDP"},
        {ostrel::kAnyLine, "Command failed - "},
    };
    for (const Case& c : cases) {
        CVrnCmd cmd(family::kOstrelMkIV, c.code);
        CBinaryData input = testing::Bytes("$PRPS,NAK*69\r\n");
        const ParseOutcome outcome = ParseReply(cmd, input);
        EXPECT_EQ(outcome.result, ReplyFailed);
        EXPECT_EQ(outcome.notice, c.notice);
        EXPECT_EQ(outcome.holdMs, 0);
    }
    // Nothing to show for an acknowledgement, nor for the queries that take a NAK as empty.
    CVrnCmd channel(family::kOstrelMkIV, ostrel::kChannelEntry, true, "07");
    CBinaryData input = testing::Bytes("$PRPS,NAK*69\r\n");
    EXPECT_EQ(ParseReply(channel, input).notice, "");
}

}  // namespace
}  // namespace vadoreru
