// Feeds arbitrary received bytes to one family's reply parser the way the engine does, and traps
// when a parse with a memo differs from a fresh parse of the same bytes.
//
// Input: byte 0 picks the command code, byte 1 whether it carries a payload (bit 0) and the size
// of the reads (the other bits); the rest is the received stream. Any text is a valid input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "engine/line_dialect.h"

#ifndef VADORERU_FUZZ_FAMILY
#error "VADORERU_FUZZ_FAMILY selects the family whose parser is fuzzed"
#endif

namespace {

using namespace vadoreru;

constexpr int kFamily = VADORERU_FUZZ_FAMILY;
constexpr int kRoundsPerRead = 20;
constexpr std::size_t kLargestRead = 64;

// Codes whose replies take different paths through the family's parser. The order is part of
// the corpus: byte 0 of an input picks by position.
// clang-format off
constexpr int kVorrinCodes[] = {
    code::kEmpty, code::kUserCommand, vorrin::kEchoMode, vorrin::kTemperature,
    vorrin::kCommandPortSettings, vorrin::kDataLine, vorrin::kFactoryDefaults, vorrin::kSelfTest,
    vorrin::kPortSwap, vorrin::kSoftwareDownload, vorrin::kDownloadConfirmation,
    vorrin::kSoftwareSwitch, vorrin::kAlmanacTable, vorrin::kOptions,
    vorrin::kAntennaTrackingVoltage, vorrin::kBitFrequencyError, vorrin::kGpsControlLine1,
    vorrin::kRtcmType3Output, vorrin::kUplinkServiceTable, vorrin::kClearVbsTables,
    vorrin::kVrcTable, vorrin::kTime, vorrin::kGpsType, vorrin::kGlonassSites,
    vorrin::kMessageOutputControl, vorrin::kHpReceiverRate, vorrin::kHpRate, vorrin::kPassword,
    vorrin::kLastDataLine
};
constexpr int kOstrelCodes[] = {
    code::kEmpty, code::kUserCommand, ostrel::kIdentity, ostrel::kChannelSelectionMkIV,
    ostrel::kChannelSelectionMkV, ostrel::kSetChannelSelection, ostrel::kChannelEntry,
    ostrel::kSignalStatus, ostrel::kStationsMkV, ostrel::kPosition, ostrel::kDiagnostics,
    ostrel::kDownloadCheck, ostrel::kAnyLine
};
constexpr int kZembaCodes[] = {
    code::kEmpty, code::kUserCommand, zemba::kIdentity, zemba::kServiceIdListener,
    zemba::kRemoteSites, zemba::kGlonassSites, zemba::kOutputFormat, zemba::kPortSpeed,
    zemba::kSetPortSpeed, zemba::kTuning, zemba::kPositionListener, zemba::kMessageListener,
    zemba::kBootChangeSpeed, zemba::kBootResetRequest, zemba::kBootHandshake, zemba::kBootReset,
    zemba::kBootBlock, zemba::kBootBlockCheck, zemba::kBootStart
};

// clang-format on

constexpr std::span<const int> Codes() {
    if constexpr (kFamily == family::kVorrin) return kVorrinCodes;
    if constexpr (kFamily == family::kZemba) return kZembaCodes;
    return kOstrelCodes;
}

struct Pick {
    int code;
    bool hasPayload;
};

std::unique_ptr<CVrnCmd> NewCommand(const Pick& pick) {
    return std::make_unique<CVrnCmd>(kFamily, pick.code, pick.hasPayload, "=1");
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool KnownResult(ReplyResult r) {
    return r == ReplyIncomplete || r == ReplyComplete || r == ReplyHold || r == ReplyFailed ||
           r == ReplyNotMine;
}

// One batch of received bytes: match in rounds like the engine, checking each parse against a
// fresh one.
void MatchBatch(const Pick& pick, std::unique_ptr<CVrnCmd>& cmd, CBinaryData& buffer,
                ParseMemo& memo) {
    for (int round = 0; round < kRoundsPerRead; ++round) {
        CVrnCmd fresh;
        fresh.CopyFrom(*cmd);
        CBinaryData freshInput = buffer;
        const ParseOutcome expected = ParseReply(fresh, freshInput);

        CBinaryData working = buffer;
        const ParseOutcome outcome = ParseReply(*cmd, working, memo);

        Check(KnownResult(outcome.result));
        Check(outcome.result == expected.result && outcome.holdMs == expected.holdMs &&
              outcome.notice == expected.notice);
        Check(cmd->reply.Equals(fresh.reply) && cmd->familyMask == fresh.familyMask);
        Check(working.Equals(freshInput));
        Check(working.Size() <= buffer.Size() && memo.seen <= working.Size());

        switch (outcome.result) {
            case ReplyIncomplete: {
                const bool consumed = working.Size() != buffer.Size();
                buffer = working;
                if (!consumed) return;
                break;
            }
            case ReplyComplete:
            case ReplyFailed:
                buffer = working;
                cmd = NewCommand(pick);
                memo.Reset();
                break;
            case ReplyHold:
                memo.Reset();
                return;
            case ReplyNotMine: {
                // A listener takes the front line, or at least one byte.
                const std::ptrdiff_t cr = buffer.FindByte('\r');
                buffer.RemoveFront(cr == CBinaryData::kNotFound ? 1
                                                                : static_cast<std::size_t>(cr) + 1);
                memo.Reset();
                break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const int> codes = Codes();
    const std::uint8_t codeByte = size > 0 ? data[0] : 0;
    const std::uint8_t shape = size > 1 ? data[1] : 0;
    const Pick pick{codes[codeByte % codes.size()], (shape & 1) != 0};
    const std::size_t readSize = 1 + (shape >> 1) % kLargestRead;
    const std::string_view stream =
        size > 2 ? std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2)
                 : std::string_view();

    std::unique_ptr<CVrnCmd> cmd = NewCommand(pick);
    CBinaryData buffer;
    ParseMemo memo;
    for (std::size_t at = 0; at < stream.size(); at += readSize) {
        buffer.Append(stream.substr(at, readSize));
        MatchBatch(pick, cmd, buffer, memo);
    }
    return 0;
}
