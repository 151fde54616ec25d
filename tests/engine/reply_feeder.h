#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/vrn_cmd.h"
#include "engine/line_dialect.h"

namespace vadoreru::testing {

// A command the feeder sends, in the order given.
struct CommandPlan {
    int code;
    bool hasPayload;
    std::string payload;
};

// Drives commands over a stream of received bytes the way the engine does: each batch is
// appended to the receive buffer and matched in up to 20 rounds with a memo; results 0, 1 and 3
// keep the parser's copy of the buffer, 2 leaves the buffer as it was, and on 7 a listener takes
// the sentence that the command passed on. An answer moves on to the next command; after the
// last one the same command waits for its next answer.
//
// Every round is also parsed afresh without memo, and any difference is reported as a test
// failure: the memo may save work, never change a result.
class ReplyFeeder {
  public:
    struct Answer {
        int code;
        ReplyResult result;
        std::string reply;
        int holdMs;
        std::string notice;
    };

    ReplyFeeder(int familyMask, int code, bool hasPayload = false, std::string_view payload = {});
    ReplyFeeder(int familyMask, std::vector<CommandPlan> commands);

    void Feed(std::string_view bytes);
    // Feeds the stream in pieces of the given size.
    void FeedInPieces(std::string_view stream, std::size_t pieceSize);

    const std::vector<Answer>& answers() const { return answers_; }
    int notMine() const { return notMine_; }
    std::string buffer() const { return std::string(buffer_.View()); }
    const CVrnCmd& command() const { return *cmd_; }

  private:
    void CheckSameAsFreshParse(const ParseOutcome& withMemo, const CVrnCmd& fresh,
                               const ParseOutcome& freshOutcome, const CBinaryData& working,
                               const CBinaryData& freshInput) const;
    void Answered(const ParseOutcome& outcome);

    int familyMask_;
    std::vector<CommandPlan> commands_;
    std::size_t next_ = 0;
    std::unique_ptr<CVrnCmd> cmd_;
    CBinaryData buffer_;
    ParseMemo memo_;
    std::vector<Answer> answers_;
    int notMine_ = 0;
};

}  // namespace vadoreru::testing
