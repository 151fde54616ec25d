/*
 * Recognises the raw bytes and short texts a boot loader sends back and turns them into a parse
 * outcome. The dispatcher at the end picks a matcher by command code; the matcher searches the
 * collected input, fills the command's reply and completes, or asks for more. The memo carries the
 * search position from one call to the next, so matching resumes as bytes arrive.
 */
#include "engine/zemba/boot_loader.h"

#include <string_view>

#include "commands/codes.h"
#include "engine/reply_scan.h"

namespace vadoreru::zemba {

namespace {

// The pause the boot loader needs after it has announced its reset.
constexpr int kResetPauseMs = 1000;

constexpr std::uint8_t kAcknowledge = 0x06;
constexpr std::uint8_t kBlockGood = 0x00;
constexpr std::uint8_t kBlockAgain = 0x03;

// Keeps the input and marks all of it as searched. A single-byte search can continue right there;
// searches for longer texts go through ResumeAt with the text's length, since "Reset" may arrive
// as "Res" and "et".
ParseOutcome Waiting(const CBinaryData& input, ParseMemo& memo) {
    memo.seen = input.Size();
    return Outcome(ReplyIncomplete);
}

// Discards the whole input, even bytes after the match, so callers copy what they need into the
// reply first. The memo is reset too, because its position refers to the discarded bytes.
ParseOutcome Done(CBinaryData& input, ParseMemo& memo, ReplyResult result, int holdMs = 0) {
    input.Clear();
    memo.Reset();
    return ParseOutcome{result, holdMs, {}};
}

// "####" from the first "#" on. The memo remembers where that "#" is (or that none came yet), so
// the bytes in front of it are not searched again.
ParseOutcome Sync(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    const std::ptrdiff_t hash = input.FindByte('#', memo.seen);
    if (input.Size() >= 4 && hash != CBinaryData::kNotFound &&
        HasAt(input.View(), static_cast<std::size_t>(hash), "####")) {
        cmd.reply.SetText("####");
        return Done(input, memo, ReplyComplete);
    }
    // With "ab##" the position becomes 2, and once two more "#" arrive the test above succeeds
    // there.
    memo.seen = hash == CBinaryData::kNotFound ? input.Size() : static_cast<std::size_t>(hash);
    return Outcome(ReplyIncomplete);
}

ParseOutcome Reset(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    constexpr std::string_view kAnnouncement = "Reset 0123Abort";
    if (input.Find(kAnnouncement, ResumeAt(memo, kAnnouncement.size())) == CBinaryData::kNotFound) {
        return Waiting(input, memo);
    }
    cmd.reply.Clear();
    return Done(input, memo, ReplyComplete, kResetPauseMs);
}

ParseOutcome Handshake(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    if (input.FindByte(kAcknowledge, memo.seen) == CBinaryData::kNotFound) {
        return Waiting(input, memo);
    }
    // The reply takes everything received so far, not just the acknowledge byte.
    cmd.reply.Assign(input);
    return Done(input, memo, ReplyComplete);
}

// A block's check answer: 0x00 (good) wins over 0x03 (send again) wherever they are; what
// follows the answer stays for the next message.
ParseOutcome BlockCheck(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    // For the bytes 03 00 the answer is at index 1, so both bytes are removed and the reply ends
    // up empty.
    std::ptrdiff_t answer = input.FindByte(kBlockGood, memo.seen);
    if (answer == CBinaryData::kNotFound) answer = input.FindByte(kBlockAgain, memo.seen);
    if (answer != CBinaryData::kNotFound) {
        const auto at = static_cast<std::size_t>(answer);
        if (input[at] == kBlockGood) {
            cmd.reply.Clear();
        } else {
            // Both answers complete the command; only the reply tells them apart.
            cmd.reply.SetText("\x03");
        }
        input.RemoveFront(at + 1);
        memo.Reset();
        return Outcome(ReplyComplete);
    }
    // Tested only when no answer byte was found, so an answer wins over an abort in the same
    // input.
    if (input.Find("Abort", ResumeAt(memo, 5)) != CBinaryData::kNotFound) {
        return Done(input, memo, ReplyFailed);
    }
    return Waiting(input, memo);
}

ParseOutcome Start(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    if (input.FindByte('U', memo.seen) != CBinaryData::kNotFound) {
        cmd.reply.Assign(input);
        return Done(input, memo, ReplyComplete);
    }
    // A reset announcement also completes the start, with the same "U" as reply.
    if (input.Find("Reset", ResumeAt(memo, 5)) != CBinaryData::kNotFound) {
        cmd.reply.SetText("U");
        return Done(input, memo, ReplyComplete);
    }
    return Waiting(input, memo);
}

}  // namespace

bool IsAnsweredBootLoaderMessage(int code) {
    const CodeInfo& info = InfoOf(code);
    return info.raw && info.answer == AnswerRule::kAnswered;
}

ParseOutcome ParseBootLoaderReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    // Comes before the matchers because they begin searching at memo.seen.
    ForgetMemoIfStale(memo, input);
    switch (cmd.code) {
        case zemba::kBootChangeSpeed:
            return Sync(cmd, input, memo);
        case zemba::kBootResetRequest:
            return Reset(cmd, input, memo);
        case zemba::kBootHandshake:
            return Handshake(cmd, input, memo);
        case zemba::kBootBlockCheck:
            return BlockCheck(cmd, input, memo);
        case zemba::kBootStart:
            return Start(cmd, input, memo);
        default:
            return Outcome(ReplyIncomplete);
    }
}

}  // namespace vadoreru::zemba
