#include "engine/vorrin/dialect.h"

#include <algorithm>
#include <string_view>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "engine/reply_scan.h"
#include "engine/sentence_builder.h"
#include "engine/vorrin/extraction.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru::vorrin {

namespace {

constexpr std::string_view kError = "ERR";
constexpr std::string_view kWarning = "WARN";
constexpr std::string_view kTerminator = "OK\r";

// A change of the command port's settings, or one data line, is answered by the line change
// itself: nothing comes back.
bool AnsweredByLineChange(const CVrnCmd& cmd) {
    const AnswerRule rule = InfoOf(cmd.code).answer;
    return cmd.hasPayload && (rule == AnswerRule::kLineChange || rule == AnswerRule::kSilent);
}

std::size_t CountCarriageReturns(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
}

bool PromptArrived(const CVrnCmd& cmd, const CBinaryData& input, const ParseMemo& memo) {
    const CodeInfo& info = InfoOf(cmd.code);
    // A port swap's answer comes on the other port: whatever arrives here ends it.
    if (info.answer == AnswerRule::kOtherPort) return cmd.hasPayload;
    if (info.answer != AnswerRule::kOnPrompt) return false;
    return input.Find(info.prompt, ResumeAt(memo, info.prompt.size())) != CBinaryData::kNotFound;
}

// The reply of an unfinished answer is a copy of everything received so far. When the memo says
// the reply already holds the first memo.seen bytes, only the new ones are appended.
void MirrorInput(CBinaryData& reply, const CBinaryData& input, const ParseMemo& memo) {
    if (memo.seen > 0 && reply.Size() == memo.seen) {
        const std::string_view fresh = input.View().substr(memo.seen);
        reply.AppendBytes(fresh.data(), fresh.size());
    } else {
        reply.Assign(input);
    }
}

struct ReplyLimits {
    std::size_t bytes;
    std::size_t carriageReturns;
};

// How much an unfinished answer may hold before the receiver counts as talking without end.
ReplyLimits LimitsFor(const CVrnCmd& cmd) {
    if (InfoOf(cmd.code).bulk) {
        return {Dialect::kBulkReplyBytes, Dialect::kBulkReplyCarriageReturns};
    }
    return {Dialect::kRunawayBytes, Dialect::kRunawayCarriageReturns};
}

// A long answer cut off is told as such, so the user does not take it for a damaged one.
ParseOutcome TooLong(const CVrnCmd& cmd) {
    ParseOutcome outcome = Outcome(ReplyFailed);
    if (InfoOf(cmd.code).bulk) {
        outcome.notice = InsertArguments(LoadString(str::kReplyTooLong), MnemonicOf(cmd.code));
    }
    return outcome;
}

// No terminator yet: a run-away answer fails, a prompt completes, anything else waits.
ParseOutcome ParseUnterminated(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    MirrorInput(cmd.reply, input, memo);
    const std::size_t carriageReturns = (memo.seen > 0 ? memo.carriageReturns : 0) +
                                        CountCarriageReturns(input.View().substr(memo.seen));
    const ReplyLimits limits = LimitsFor(cmd);
    if (input.Size() >= limits.bytes || carriageReturns >= limits.carriageReturns) {
        input.Clear();
        memo.Reset();
        return TooLong(cmd);
    }
    if (PromptArrived(cmd, input, memo)) {
        input.Clear();
        memo.Reset();
        return Outcome(ReplyComplete);
    }
    memo.seen = input.Size();
    memo.carriageReturns = carriageReturns;
    return Outcome(ReplyIncomplete);
}

}  // namespace

CBinaryData Dialect::BuildSentence(const CVrnCmd& cmd) const {
    return BuildCommandSentence(cmd, false);
}

WriteEffect Dialect::EffectOfWrite(const CVrnCmd& cmd) const {
    // A Vorrin answers every line, even the empty command ("ERR"), so nothing completes at once;
    // only the set forms below change what the completed write means.
    WriteEffect effect;
    if (!cmd.hasPayload) return effect;
    switch (InfoOf(cmd.code).answer) {
        case AnswerRule::kLineChange:
            effect.afterWrite = AfterWrite::kReopenPurged;
            break;
        case AnswerRule::kOtherPort:
            effect.afterWrite = AfterWrite::kOtherPort;
            break;
        case AnswerRule::kSilent:
            effect.afterWrite = AfterWrite::kSilent;
            break;
        default:
            // The self-test resets the receiver's port on its way.
            if (cmd.code == vorrin::kSelfTest) effect.afterWrite = AfterWrite::kReopenKept;
            break;
    }
    return effect;
}

ParseOutcome Dialect::ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) const {
    ForgetMemoIfStale(memo, input);
    if (input.IsEmpty()) {
        memo.Reset();
        return Outcome(AnsweredByLineChange(cmd) ? ReplyComplete : ReplyIncomplete);
    }

    // An error anywhere outweighs everything else, even a terminator already received.
    if (const std::ptrdiff_t error = input.Find(kError, ResumeAt(memo, kError.size()));
        error != CBinaryData::kNotFound) {
        // The text before "ERR" without the line end in front of it.
        cmd.reply = error > 0 ? input.Left(static_cast<std::size_t>(error) - 1) : CBinaryData{};
        input.Clear();
        memo.Reset();
        // The empty command is a probe: any answer, even "ERR", shows a Vorrin is there.
        return Outcome(cmd.code == code::kEmpty ? ReplyComplete : ReplyFailed);
    }
    if (const std::ptrdiff_t warning = input.Find(kWarning, ResumeAt(memo, kWarning.size()));
        warning != CBinaryData::kNotFound) {
        input.RemoveFront(static_cast<std::size_t>(warning) + kWarning.size());
        memo.Reset();
        return Outcome(ReplyFailed);
    }
    if (const std::ptrdiff_t end = input.Find(kTerminator, ResumeAt(memo, kTerminator.size()));
        end != CBinaryData::kNotFound) {
        cmd.reply = input.Left(static_cast<std::size_t>(end));
        input.RemoveFront(static_cast<std::size_t>(end) + kTerminator.size());
        memo.Reset();
        return Outcome(ExtractValue(cmd) ? ReplyComplete : ReplyFailed);
    }
    return ParseUnterminated(cmd, input, memo);
}

}  // namespace vadoreru::vorrin
