// Long healthy answers (reports, tables, the self-test's results) against a receiver that talks
// without end: the codes whose answers are long get a bound far above an ordinary answer's, and an
// answer cut off at it is told as too long.
#include <string>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "engine/vorrin/dialect.h"
#include "tests/engine/reply_feeder.h"

namespace vadoreru {
namespace {

using testing::ReplyFeeder;

std::string Lines(int count, const char* text = "Record 001: calibration 1001 good") {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += std::string(text) + "\r";
    return out;
}

struct StreamCase {
    const char* what;
    int code;
    bool hasPayload;
    std::string stream;
    ReplyResult result;
    bool toldTooLong;
};

// Each stream arrives in pieces of 64 bytes, so no answer is ever whole in the buffer at once:
// the bounds are what decides.
TEST(BulkReplies, LongAnswersCompleteAndOnlyTheirBoundIsToldTooLong) {
    const StreamCase cases[] = {
        {"a 60-line report", vorrin::kConfiguration, false, Lines(60) + "OK\r", ReplyComplete,
         false},
        {"sixty self-test results", vorrin::kSelfTest, true,
         Lines(60, "Test passed") + "Self test completed.\r", ReplyComplete, false},
        {"an internal log of 500 lines", vorrin::kInternalLog, true,
         Lines(500, "2026-01-01 00:00:00 Power up") + "OK\r", ReplyComplete, false},
        {"a report past the line bound", vorrin::kConfiguration, false,
         Lines(static_cast<int>(vorrin::Dialect::kBulkReplyCarriageReturns), "x"), ReplyFailed,
         true},
        {"a report past the byte bound", vorrin::kConfiguration, false,
         std::string(vorrin::Dialect::kBulkReplyBytes, 'y'), ReplyFailed, true},
        // An ordinary answer keeps the run-away bounds, without a notice.
        {"sixty lines of an ordinary answer", vorrin::kTemperature, false, Lines(60) + "OK\r",
         ReplyFailed, false},
        {"an ordinary answer past the byte bound", vorrin::kEchoMode, false,
         std::string(vorrin::Dialect::kRunawayBytes, 'y'), ReplyFailed, false},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.what);
        ReplyFeeder feeder(family::kVorrin, c.code, c.hasPayload, "");
        feeder.FeedInPieces(c.stream, 64);
        ASSERT_FALSE(feeder.answers().empty());
        const ReplyFeeder::Answer& answer = feeder.answers().front();
        EXPECT_EQ(answer.result, c.result);
        if (c.toldTooLong) {
            EXPECT_EQ(answer.notice, "The receiver's reply to " + std::string(MnemonicOf(c.code)) +
                                         " is too long: it was cut off and the command failed.");
        } else {
            EXPECT_EQ(answer.notice, "");
        }
    }
}

// One byte short of each bound an answer is still waited for.
TEST(BulkReplies, TheBoundsAreExact) {
    ReplyFeeder lines(family::kVorrin, vorrin::kConfiguration);
    lines.FeedInPieces(Lines(static_cast<int>(vorrin::Dialect::kBulkReplyCarriageReturns) - 1, "x"),
                       512);
    EXPECT_TRUE(lines.answers().empty());
    lines.Feed("\r");
    ASSERT_EQ(lines.answers().size(), 1U);
    EXPECT_EQ(lines.answers()[0].result, ReplyFailed);

    ReplyFeeder bytes(family::kVorrin, vorrin::kVrcTable);
    bytes.FeedInPieces(std::string(vorrin::Dialect::kBulkReplyBytes - 1, 'z'), 4096);
    EXPECT_TRUE(bytes.answers().empty());
    bytes.Feed("z");
    ASSERT_EQ(bytes.answers().size(), 1U);
    EXPECT_EQ(bytes.answers()[0].result, ReplyFailed);
}

// The long answers are Vorrin answers, and reading them through the code table is the dialect's
// only source: a bulk code is a Vorrin code with an entry.
TEST(BulkReplies, OnlyVorrinCodesWithAnEntryAreBulk) {
    for (int code = 0; code <= kHighestTableCode; ++code) {
        const CodeInfo& info = InfoOf(code);
        if (!info.bulk) continue;
        // The terminal's typed command is every family's, and only a Vorrin reads it by lines.
        if (code != code::kUserCommand) {
            EXPECT_EQ(info.family, family::kVorrin) << code;
        }
        EXPECT_NE(info.answer, AnswerRule::kNone) << code;
    }
    EXPECT_TRUE(InfoOf(vorrin::kConfiguration).bulk);
    EXPECT_FALSE(InfoOf(vorrin::kTemperature).bulk);
    EXPECT_TRUE(InfoOf(code::kUserCommand).bulk);
}

}  // namespace
}  // namespace vadoreru
