/*
 * Turns incoming bytes into replies of a simulated receiver. Receive assembles lines, HandleLine
 * routes each by the current line mode, and HandleCommand finds the command, applies the refusals
 * in a fixed order and runs its handler on the shared state. Handlers switch modes by writing to
 * that state, so the very next line may be routed differently. Program mode bypasses the lines
 * altogether and lasts until Tick sees enough silence.
 */
#include "simulator/vorrin/vorrin_receiver.h"

#include "simulator/core/c_text.h"
#include "simulator/core/intel_hex.h"
#include "simulator/core/version_text.h"
#include "simulator/vorrin/vorrin_access.h"
#include "simulator/vorrin/vorrin_commands.h"
#include "simulator/vorrin/vorrin_firmware.h"
#include "simulator/vorrin/vorrin_handlers.h"

namespace vadoreru::sim {

namespace {

// Longer command lines are cut off (a download line is at most 199 characters).
constexpr std::size_t kLineLimit = 512;
// Program mode passes everything to the GPS module until the line has been quiet this long,
// which stands in for the power cycle that really ends it.
constexpr std::int64_t kProgramModeQuietMs = 10000;
// A loaded table may hold this many lines (as many as almanac-lines gives at most): its dump of
// at most 512 lines of about 80 characters stays readable in one reply.
constexpr std::size_t kTableLineLimit = 512;

// The whole trimmed line must be the answer: " yes " counts, "yes please" does not.
bool IsAnswer(std::string_view line) {
    const std::string word = ToUpper(TrimBlanks(line));
    return word == "Y" || word == "YES" || word == "N" || word == "NO";
}

}  // namespace

VorrinReceiver::VorrinReceiver(const Identity& identity, const Clock& clock)
    : state_(MakeVorrinState(identity)), clock_(clock), lines_(kLineLimit) {}

std::string VorrinReceiver::Describe() const {
    return DescribeIdentity(state_.identity);
}

bool VorrinReceiver::InCommandMode() const {
    // Without main software only the boot kernel listens.
    return state_.lineMode == VorrinLineMode::kCommands && !state_.identity.autodownload;
}

std::string VorrinReceiver::RefusalText(Refusal refusal) const {
    return refusal == Refusal::kWarning ? "WARN\r" : "ERR\r";
}

void VorrinReceiver::Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                             Responder& out) {
    // Bytes are dropped here, but each arrival restarts the quiet period, so steady traffic keeps
    // program mode going.
    if (state_.lineMode == VorrinLineMode::kProgramMode) {
        state_.programModeQuietSince = nowMs;
        return;
    }
    for (const LineAssembler::Line& line : lines_.Add(bytes)) {
        HandleLine(line, nowMs, out);
        // The line just handled may have started program mode. The rest of the batch is then
        // dropped and the assembler cleared, so that a half-received line cannot join the first
        // command after the mode ends.
        if (state_.lineMode == VorrinLineMode::kProgramMode) {
            state_.programModeQuietSince = nowMs;
            lines_.Reset();
            return;
        }
    }
}

void VorrinReceiver::Tick(std::int64_t nowMs, Responder& out) {
    if (state_.lineMode != VorrinLineMode::kProgramMode) return;
    // With the last bytes at 5000 ms, a tick at 14999 does nothing and one at 15000 ends the mode.
    // NextTickMs names that same moment, so the two must change together.
    if (nowMs - state_.programModeQuietSince < kProgramModeQuietMs) return;
    state_.lineMode = VorrinLineMode::kCommands;
    out.Note("program mode ended");
}

std::optional<std::int64_t> VorrinReceiver::NextTickMs() const {
    if (state_.lineMode != VorrinLineMode::kProgramMode) return std::nullopt;
    return state_.programModeQuietSince + kProgramModeQuietMs;
}

// True means the refusal text has already been sent and the caller must stop. Callers ask before
// they create their VorrinOut, so a refused command gets no echo.
bool VorrinReceiver::Refused(std::string_view name, Responder& out) {
    const std::optional<Refusal> refusal = out.BeginCommand(name);
    if (!refusal) return false;
    out.SendText(RefusalText(*refusal));
    return true;
}

void VorrinReceiver::HandleLine(const LineAssembler::Line& line, std::int64_t nowMs,
                                Responder& out) {
    switch (state_.lineMode) {
        case VorrinLineMode::kDownload:
            HandleDownloadLine(line.text, out);
            return;
        case VorrinLineMode::kTableLoad:
            HandleTableLine(line.text, out);
            return;
        case VorrinLineMode::kProgramMode:
            return;
        case VorrinLineMode::kCommands:
            break;
    }
    // Only command mode gets this far, so the overlong flag plays no part in a download or table
    // load.
    if (line.overlong) {
        if (Refused("LONG", out)) return;
        out.SendText("Line too long\rERR\r");
        return;
    }
    // A prompt waits for its answer; anything else makes the receiver forget the question.
    if (state_.prompt != VorrinPrompt::kNone && !IsAnswer(line.text)) {
        state_.prompt = VorrinPrompt::kNone;
    }
    HandleCommand(line.text, nowMs, out);
}

void VorrinReceiver::HandleCommand(std::string_view line, std::int64_t nowMs, Responder& out) {
    const vorrin::Command* command = vorrin::FindCommand(line);
    // The responder sees the known mnemonic, "EMPTY" for an empty line, or the whole line in
    // capitals when nothing matches.
    const std::string name = command ? std::string(command->mnemonic)
                                     : (line.empty() ? std::string("EMPTY") : ToUpper(line));
    if (Refused(name, out)) return;

    // The destructor flushes what was collected, so each return below still sends its reply.
    VorrinOut reply(out);
    if (state_.echo) reply.Line(line);
    if (line.empty() || !command) {
        reply.Error();
        return;
    }
    // This comes before the version and maintenance checks, so a receiver without main software
    // gives its own message instead of a plain ERR.
    if (state_.identity.autodownload && !AllowedInAutodownload(command->mnemonic, line)) {
        reply.Error("Autodownload mode!");
        return;
    }
    // An empty version means no firmware limit. With "02.13.03" here and firmware "02.04.04", the
    // command answers ERR just as an unknown one does.
    if (!command->since.empty() &&
        CompareVersion(state_.identity.firmwareVersion, command->since) < 0) {
        reply.Error();
        return;
    }
    const std::string_view mnemonic = command->mnemonic;
    // The payload keeps its separator: "SD=1" leaves "=1".
    const std::string_view payload = line.substr(mnemonic.size());
    if (IsMaintenanceCommand(mnemonic) && !state_.maintenance &&
        !MaintenanceCommandRunsPlainly(mnemonic, !payload.empty(), payload,
                                       state_.identity.firmwareVersion)) {
        reply.Error();
        return;
    }
    // The offset makes this the receiver's own time, which may differ from the host clock.
    const vorrin::Call call{mnemonic, payload, nowMs,
                            clock_.UtcSeconds() + state_.identity.clockOffsetS};
    vorrin::Context context{state_, call, reply};
    command->handler(context);
}

// Checks each record but keeps none of its data. Valid records get no answer until the end-of-file
// record brings OK; a refusal or a bad record ends the transfer as failed.
void VorrinReceiver::HandleDownloadLine(std::string_view line, Responder& out) {
    if (Refused("LINE", out)) {
        EndDownload(state_, false);
        return;
    }
    if (TrimBlanks(line).empty()) return;  // blank lines between records mean nothing
    VorrinOut reply(out);
    const HexRecordCheck record = CheckHexRecord(line);
    if (!record.valid) {
        EndDownload(state_, false);
        reply.Error(record.problem);
        return;
    }
    // Blank lines have returned by now, so only valid records are counted.
    ++state_.transferLines;
    if (record.type == kHexEndOfFile) {
        EndDownload(state_, true);
        reply.Ok();
    }
}

void VorrinReceiver::HandleTableLine(std::string_view line, Responder& out) {
    if (Refused("LINE", out)) {
        state_.lineMode = VorrinLineMode::kCommands;
        return;
    }
    VorrinOut reply(out);
    // An empty line closes the load, while a line of blanks is still checked as a table line.
    if (!line.empty()) {
        if (state_.loadedLines.size() >= kTableLineLimit) {
            state_.lineMode = VorrinLineMode::kCommands;
            reply.Error("Table full");
            return;
        }
        // A line the table cannot hold ends the load; the table keeps what it had.
        if (!vorrin::TableLineWellFormed(state_.loadingTable, line)) {
            state_.loadedLines.clear();
            state_.lineMode = VorrinLineMode::kCommands;
            reply.Error();
            return;
        }
        // Lines gather apart from the live table, which is replaced only when the load is closed.
        state_.loadedLines.emplace_back(line);
        return;
    }
    (state_.loadingTable == "ALMANAC" ? state_.almanac : state_.sites) = state_.loadedLines;
    state_.loadedLines.clear();
    state_.lineMode = VorrinLineMode::kCommands;
    reply.Ok();
}

}  // namespace vadoreru::sim
