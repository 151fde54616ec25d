/*
 * Plays a received byte stream into a sequence of commands and records each answer. Feed appends
 * bytes to the buffer and parses in rounds, once on a copy without memo and once on the real
 * command with it, then compares both before acting on the result. The result decides whether the
 * buffer advances, whether Answered moves to the next command and whether the batch ends. Buffer,
 * memo and current command persist between Feed calls, so a reply may arrive split at any byte.
 */
#include "tests/engine/reply_feeder.h"

#include <gtest/gtest.h>

namespace vadoreru::testing {

namespace {
// Bytes still unparsed after this many rounds stay in the buffer until the next Feed.
constexpr int kRoundsPerBatch = 20;
}

ReplyFeeder::ReplyFeeder(int familyMask, int code, bool hasPayload, std::string_view payload)
    : ReplyFeeder(familyMask, {CommandPlan{code, hasPayload, std::string(payload)}}) {}

ReplyFeeder::ReplyFeeder(int familyMask, std::vector<CommandPlan> commands)
    : familyMask_(familyMask), commands_(std::move(commands)) {
    // An empty command list throws std::out_of_range here, so cmd_ is never left null by a
    // finished constructor.
    const CommandPlan& first = commands_.at(0);
    cmd_ = std::make_unique<CVrnCmd>(familyMask_, first.code, first.hasPayload, first.payload);
    next_ = 1;
}

void ReplyFeeder::FeedInPieces(std::string_view stream, std::size_t pieceSize) {
    // pieceSize must be above zero or the loop never advances. The last piece may be shorter: 10
    // bytes in pieces of 7 arrive as 7 and 3.
    for (std::size_t at = 0; at < stream.size(); at += pieceSize) {
        Feed(stream.substr(at, pieceSize));
    }
}

void ReplyFeeder::Feed(std::string_view bytes) {
    buffer_.Append(bytes);
    for (int round = 0; round < kRoundsPerBatch; ++round) {
        // Copied before the memo parse below, which changes cmd_; both parses must start from the
        // same command state and the same bytes.
        CVrnCmd fresh;
        fresh.CopyFrom(*cmd_);
        CBinaryData freshInput = buffer_;
        const ParseOutcome freshOutcome = ParseReply(fresh, freshInput);

        CBinaryData working = buffer_;
        const ParseOutcome outcome = ParseReply(*cmd_, working, memo_);
        CheckSameAsFreshParse(outcome, fresh, freshOutcome, working, freshInput);

        switch (outcome.result) {
            case ReplyIncomplete: {
                // An incomplete result can still have dropped bytes from the buffer. Then another
                // round may find more; with the size unchanged, only new bytes can help.
                const bool consumed = working.Size() != buffer_.Size();
                buffer_ = working;
                if (!consumed) return;
                break;
            }
            case ReplyComplete:
            case ReplyFailed:
                buffer_ = working;
                Answered(outcome);
                if (buffer_.IsEmpty()) return;
                break;
            case ReplyHold:
                Answered(outcome);
                return;
            case ReplyNotMine:
                // A listener takes the sentence the command passed on (and the noise in front
                // of it, which the dialect skipped).
                ++notMine_;
                buffer_ = working;
                memo_.Reset();
                break;
        }
    }
}

void ReplyFeeder::Answered(const ParseOutcome& outcome) {
    // Recorded first, because the code and reply are read from the command that may be replaced
    // below.
    answers_.push_back({cmd_->code, outcome.result, std::string(cmd_->reply.View()), outcome.holdMs,
                        outcome.notice});
    memo_.Reset();
    if (outcome.result == ReplyHold) return;  // still the same command's turn
    if (next_ < commands_.size()) {
        const CommandPlan& pick = commands_[next_++];
        cmd_ = std::make_unique<CVrnCmd>(familyMask_, pick.code, pick.hasPayload, pick.payload);
    } else {
        // The last command stays in place, so its old reply is emptied before the next answer.
        cmd_->reply.Clear();
    }
}

void ReplyFeeder::CheckSameAsFreshParse(const ParseOutcome& withMemo, const CVrnCmd& fresh,
                                        const ParseOutcome& freshOutcome,
                                        const CBinaryData& working,
                                        const CBinaryData& freshInput) const {
    EXPECT_EQ(withMemo.result, freshOutcome.result);
    EXPECT_EQ(withMemo.holdMs, freshOutcome.holdMs);
    EXPECT_EQ(withMemo.notice, freshOutcome.notice);
    EXPECT_EQ(cmd_->reply.View(), fresh.reply.View());
    EXPECT_EQ(cmd_->familyMask, fresh.familyMask);
    EXPECT_EQ(working.View(), freshInput.View());
}

}  // namespace vadoreru::testing
