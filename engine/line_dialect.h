#pragma once

#include <cstddef>
#include <string>

#include "commands/binary_data.h"
#include "commands/vrn_cmd.h"

namespace vadoreru {

// What ParseReply makes of the bytes received so far.
enum ReplyResult : int {
    ReplyIncomplete = 0,  // nothing (more) for this command yet: wait for more bytes
    ReplyComplete = 1,    // answered; the command's reply holds the answer
    ReplyHold = 2,        // leave the receive buffer untouched and keep waiting
    ReplyFailed = 3,      // refused by the receiver, or a bad reply
    ReplyNotMine = 7,     // the bytes in front are not this command's: offer them to the listeners
};

// What a parse needs from the engine beyond the result. The dialect never waits and never shows
// anything; it hands such needs back as data.
struct ParseOutcome {
    ReplyResult result = ReplyIncomplete;
    // A pause the engine holds for before it sends anything more (the boot loader's reset).
    int holdMs = 0;
    // A warning for the view to show in a message box (an Ostrel receiver's refusal).
    std::string notice;
};

// What the completion of a write means, beyond waiting for the reply. It applies to the last
// command written with a payload.
enum class AfterWrite {
    kAwaitReply,    // start the response time-out
    kReopenPurged,  // the receiver changed its command line: reopen the port, drop what came
    kReopenKept,    // the receiver reset its port: reopen the port, keep what came
    kOtherPort,     // the answer comes on the other port: take whatever is here; a line error
                    // is expected
    kSilent,        // nothing comes back: complete it (or at the write watch's time-out)
};

// What writing a command asks of the engine. The dialect says it; the engine only carries it out,
// so a code's special needs are rows of its family's dialect, not branches of the engine.
struct WriteEffect {
    bool completesAtOnce = false;  // never answered: done as soon as it is sent
    int switchBaudTo = 0;          // the PC follows the receiver to this rate (0: no change)
    int holdMs = 0;                // send nothing more for this long (after the switch)
    AfterWrite afterWrite = AfterWrite::kAwaitReply;
};

// Lets repeated parses of a growing buffer look only at the new bytes. The engine keeps one memo
// per command it waits on, and resets it whenever it changes the buffer other than by appending
// received bytes. The parser keeps it current: `seen` is how many bytes at the front of the input
// it has examined without finding anything that decides the command.
struct ParseMemo {
    std::size_t seen = 0;
    std::size_t carriageReturns = 0;  // CR bytes among the first `seen` bytes
    void Reset() { *this = ParseMemo{}; }
};

// One receiver family's line dialect: how its commands look on the wire and how its replies are
// recognised. Every family has exactly one; features ask it instead of switching on the family.
class LineDialect {
  public:
    virtual ~LineDialect() = default;

    // The bytes to send for cmd.
    virtual CBinaryData BuildSentence(const CVrnCmd& cmd) const = 0;
    // Looks at the bytes received so far; may consume from the front of input and fill cmd.reply.
    virtual ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) const = 0;
    // What writing cmd asks of the engine.
    virtual WriteEffect EffectOfWrite(const CVrnCmd& cmd) const = 0;
};

// The dialect that speaks to receivers of the given family mask, or nullptr when there is none.
const LineDialect* DialectFor(int familyMask);

// Builds cmd's sentence in its family's dialect and keeps a copy in cmd.sentence.
CBinaryData BuildSentence(CVrnCmd& cmd);

// The effect of writing cmd in its family's dialect; nothing special without a dialect.
WriteEffect EffectOfWrite(const CVrnCmd& cmd);

// Parses input for cmd in its family's dialect; a family without a dialect fails the command.
ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo);
// The same, for a caller that keeps no memo (every byte is examined afresh).
ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input);

}  // namespace vadoreru
