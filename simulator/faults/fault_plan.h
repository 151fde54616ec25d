#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/identity.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

enum class FaultKind {
    kDrop,         // no answer to the command
    kLineError,    // a parity, framing, break or overrun error instead of the answer
    kBadChecksum,  // the answer's sentence checksums are wrong
    kNoise,        // garbage bytes after answers
    kUnsolicited,  // a sentence nobody asked for after answers
    kSlow,         // the answer comes late
    kRefuse,       // the command is refused (ERR, WARN or NAK) and not carried out
    kHangUp,       // after the answer the port disappears
    kStallBoot,    // the boot loader goes silent
    kNakBlock,     // a boot-loader block's check byte is answered 0x03 once
    kAbortBlock,   // a boot-loader block's check byte is answered "Abort"
    // Faults of the PC's end of the line rather than of the receiver (see port_faults.h).
    kPullCable,  // at a chosen time the cable is pulled: the port reports the link lost
    kFailOpen,   // a number of the port's opens fail
};

// Which commands a fault applies to. Commands are counted from 1 in the order they arrive;
// names are the ones the receivers give (see Responder::BeginCommand) and match in any letter
// case: "SN", "QRY,DDV" or just "DDV" (a name matches its last part), "PSLIQ" (its first part).
struct CommandSelector {
    bool every = false;  // "*"
    int nth = 0;         // "5": the fifth command
    std::string name;    // "SN"
    int occurrence = 0;  // "SN#2": the second command named SN; 0 for every one

    bool Matches(int index, std::string_view commandName, int occurrenceOfName) const;
    bool NameMatches(std::string_view commandName) const;
};

struct FaultPlan {
    FaultKind kind = FaultKind::kDrop;
    CommandSelector selector;
    std::uint32_t lineErrors = 0;
    int delayMs = 0;
    Refusal refusal = Refusal::kDefault;
    int every = 1;     // noise, unsolicited: after every this many answers
    int atMs = 0;      // pull-cable: milliseconds after the start
    int count = 0;     // fail-open: how many opens fail
    int first = 1;     // fail-open: the first open that fails, counted from 1
    std::string text;  // as written
};

// Whether the fault happens to the port (pull-cable, fail-open) rather than to the receiver.
bool IsPortFault(FaultKind kind);

struct FaultParseResult {
    std::optional<FaultPlan> plan;
    std::string error;
};

// Reads "drop:SEL", "line-error:SEL[:parity|framing|break|overrun]", "bad-checksum:SEL",
// "slow:MS[:SEL]", "refuse:SEL[:err|warn|nak]", "hangup:SEL", "noise[:N]", "unsolicited[:N]",
// "stall-boot[:SEL]", "nak-block[:K]", "abort-block[:K]", "pull-cable:MS", "fail-open:N[:K]". SEL
// is "*", a command number, NAME or NAME#K.
FaultParseResult ParseFault(std::string_view text);

std::vector<NamedEntry> FaultNames();

}  // namespace vadoreru::sim
