#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "engine/line_dialect.h"
#include "tests/engine/reply_feeder.h"
#include "tests/engine/wire_bytes.h"
#include "tests/support/shared_data.h"

namespace vadoreru {
namespace {

using testing::CommandPlan;
using testing::ReplyFeeder;
using testing::WithChecksum;

// Sentences captured from real GPS receivers, sent as unsolicited traffic between the replies.
// The capture has one truncated checksum (line 149, a GSV sentence ending in "*7") and GGA and
// PSTI sentences longer than the 82 characters NMEA allows.
class RealTraffic : public ::testing::Test {
  protected:
    void SetUp() override {
        lines_ = vadoreru::testing::ReadSharedLines("nmea-real.txt");
        if (lines_.empty()) GTEST_SKIP() << "nmea-real.txt is not in the shared data folder";
        ASSERT_EQ(lines_.size(), 335u);
        ASSERT_TRUE(lines_[148].ends_with("*7")) << "line 149 carries the truncated checksum";
    }

    // Lines [from, to) of the capture, each ended by CR LF as a receiver sends them.
    std::string Sentences(std::size_t from, std::size_t to) const {
        std::string out;
        for (std::size_t i = from; i < to; ++i)
            out += lines_[i] + "\r\n";
        return out;
    }

    static bool IsGga(const std::string& line) {
        return line.size() > 5 && line.substr(3, 3) == "GGA";
    }

    int GgaCount(std::size_t from, std::size_t to) const {
        int count = 0;
        for (std::size_t i = from; i < to; ++i)
            count += IsGga(lines_[i]) ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines_;
};

constexpr std::size_t kPieces[] = {1, 7, 64, 1023};

// The Ostrel dialect drops every sentence that is not "$PRPS"/"$PCNET", so the real traffic
// never reaches the listeners and every reply is still found.
TEST_F(RealTraffic, OstrelPassesOverForeignSentences) {
    const std::string stream = Sentences(0, 80) + "$PRPS,DDV,MKV 3.01,12345*26\r\n" +
                               Sentences(80, 160) + WithChecksum("$PRPS,DDD,05,1545.5") + "\r\n" +
                               Sentences(160, 250) + "$PRPS,DDS,SA-G---\r\n" + Sentences(250, 335) +
                               "$PRPS,ACK*64\r\n" + Sentences(0, 10);
    for (const std::size_t piece : kPieces) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        ReplyFeeder feeder(family::kOstrelMkIV,
                           {CommandPlan{ostrel::kIdentity, false, ""},
                            CommandPlan{ostrel::kChannelSelectionMkIV, false, ""},
                            CommandPlan{ostrel::kSignalStatus, false, ""},
                            CommandPlan{ostrel::kSetChannelSelection, true, "05,1545.5"}});
        feeder.FeedInPieces(stream, piece);
        ASSERT_EQ(feeder.answers().size(), 4u);
        const char* replies[] = {"MKV 3.01,12345", "05,1545.5", "SA-G---", "ACK"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(feeder.answers()[i].result, ReplyComplete) << i;
            EXPECT_EQ(feeder.answers()[i].reply, replies[i]) << i;
        }
        EXPECT_EQ(feeder.notMine(), 0);
        EXPECT_EQ(feeder.buffer(), "");
    }
}

// The Zemba dialect takes every GGA sentence as a line: a command that does not want it gives
// it to the listeners, and the reply behind it is still found.
TEST_F(RealTraffic, ZembaHandsPositionsToTheListenersAndFindsTheReplies) {
    const std::string stream =
        Sentences(0, 100) + "$PSLIQ,RID*24\r\n" + WithChecksum("$PSLIS,RID,ZX-1,1.20.05,SN123") +
        "\r\n" + Sentences(100, 200) + WithChecksum("$PSLIS,LBR,TNS,1545.525,1200") + "\r\n" +
        Sentences(200, 300) + WithChecksum("$PSLIS,LBR,SITES,3,1,2,3") + "\r\n" +
        Sentences(300, 335);
    for (const std::size_t piece : kPieces) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        ReplyFeeder feeder(family::kZemba, {CommandPlan{zemba::kIdentity, false, ""},
                                            CommandPlan{zemba::kTuning, false, ""},
                                            CommandPlan{zemba::kRemoteSites, false, ""},
                                            CommandPlan{zemba::kPositionListener, false, ""}});
        feeder.FeedInPieces(stream, piece);
        // The position code, last in the list, then takes each GGA sentence that follows the
        // sites reply: all three are over-long, and are taken whole but for their checksums.
        std::vector<std::string> expected = {"ZX-1,1.20.05,SN123", "1545.525,1200", "3,1,2,3"};
        for (std::size_t i = 300; i < lines_.size(); ++i) {
            if (!IsGga(lines_[i])) continue;
            EXPECT_GT(lines_[i].size(), 82u);
            expected.push_back(lines_[i].substr(0, lines_[i].find('*')));
        }
        ASSERT_EQ(expected.size(), 6u);
        std::vector<std::string> replies;
        for (const auto& answer : feeder.answers())
            replies.push_back(answer.reply);
        EXPECT_EQ(replies, expected);
        for (const auto& answer : feeder.answers())
            EXPECT_EQ(answer.result, ReplyComplete);
        EXPECT_EQ(feeder.notMine(), GgaCount(0, 300));
    }
}

// Every GGA sentence of the capture, long ones included, answers the position code; no other
// sentence does, not even the one with the truncated checksum.
TEST_F(RealTraffic, ZembaPositionCodeTakesEveryGgaSentence) {
    std::vector<std::string> expected;
    for (const std::string& line : lines_) {
        if (IsGga(line)) expected.push_back(line.substr(0, line.find('*')));
    }
    ASSERT_EQ(expected.size(), 44u);
    for (const int answered : {zemba::kPositionListener, code::kUserCommand}) {
        const bool userCommand = answered == code::kUserCommand;
        ReplyFeeder feeder(family::kZemba, answered, userCommand, userCommand ? "$PSLIQ,GGA" : "");
        feeder.FeedInPieces(Sentences(0, lines_.size()), 64);
        std::vector<std::string> replies;
        for (const auto& answer : feeder.answers()) {
            EXPECT_EQ(answer.result, ReplyComplete);
            replies.push_back(answer.reply);
        }
        EXPECT_EQ(replies, expected) << "code " << answered;
        EXPECT_EQ(feeder.notMine(), 0);
    }
}

}  // namespace
}  // namespace vadoreru
