/*
 * Carries out the Vorrin commands that act on the receiver: each handler checks the payload,
 * changes the shared VorrinState and answers through c.out. A question takes two command lines:
 * one handler stores a prompt in the state and prints the question, and the next answer line
 * reaches Confirm, which acts on that prompt or cancels it. Maintenance mode also takes two:
 * AccessCode has to grant access before Maintenance accepts ON. Reset and a confirmed return to
 * factory settings both end up in PowerUp, which undoes the access, the mode and an open prompt.
 */
#include <iterator>

#include "simulator/core/utc_time.h"
#include "simulator/vorrin/vorrin_firmware.h"
#include "simulator/vorrin/vorrin_handlers.h"

namespace vadoreru::sim::vorrin {

namespace {

// The command port's speed after factory defaults and during the self-test.
constexpr int kFactoryBaud = 9600;
// The time each self-test step takes before its result line.
constexpr int kSelfTestStepMs = 50;

// Stamps the entry with the receiver's own clock, as carried by the call, and adds it at the end
// of the log.
void Log(Context& c, std::string_view what) {
    c.state.log.push_back(LogStamp(BreakDownUtc(c.call.utcSeconds)) + " " + std::string(what));
}

// On false the error has already been answered, so the caller must return without sending anything
// more.
bool NoPayload(Context& c) {
    if (!c.call.HasPayload()) return true;
    c.out.Error();
    return false;
}

// After a reset or a return to factory settings the receiver is as after power-up: echo as
// configured, maintenance mode left.
void PowerUp(VorrinState& s) {
    s.echo = s.identity.echo;
    s.maintenance = false;
    s.accessGranted = false;
    s.prompt = VorrinPrompt::kNone;
}

}  // namespace

// A bare command reports the state, a set changes it first, so the answer shows the new value. A
// payload without "=" is an error.
void Echo(Context& c) {
    VorrinState& s = c.state;
    if (c.call.IsSet()) {
        // Blanks and letter case do not matter: "= on" counts as ON.
        const std::string value = ToUpper(TrimBlanks(c.call.Value()));
        if (value != "ON" && value != "OFF") {
            c.out.Error();
            return;
        }
        s.echo = value == "ON";
    } else if (c.call.HasPayload()) {
        c.out.Error();
        return;
    }
    c.out.Line(s.echo ? "Echo=ON" : "Echo=OFF");
    c.out.Ok();
}

// ON needs the access granted by AccessCode and is otherwise an error that leaves the mode as it
// was. The bare form only reports.
void Maintenance(Context& c) {
    VorrinState& s = c.state;
    if (c.call.IsSet()) {
        const std::string value = ToUpper(TrimBlanks(c.call.Value()));
        if (value == "ON" && s.accessGranted) {
            s.maintenance = true;
        } else if (value == "OFF") {
            s.maintenance = false;
            // Leaving the mode also withdraws the access, so the next ON needs the code again.
            s.accessGranted = false;
        } else {
            c.out.Error();
            return;
        }
    } else if (c.call.HasPayload()) {
        c.out.Error();
        return;
    }
    c.out.Line(s.maintenance ? "Maintenance=ON" : "Maintenance=OFF");
    c.out.Ok();
}

// A bare command or a value that is not an integer leaves given empty and is rejected like a wrong
// code.
void AccessCode(Context& c) {
    VorrinState& s = c.state;
    const auto given = c.call.IsSet() ? ParseInteger(c.call.Value()) : std::nullopt;
    // The toolkit prints the code signed, and unsigned in the download: both mean the same code.
    const bool right =
        given && *given >= -2147483648LL && *given <= 4294967295LL &&
        static_cast<std::int32_t>(static_cast<std::uint32_t>(*given)) == s.identity.accessCode;
    // A wrong code also withdraws access granted earlier, but does not end a maintenance mode
    // already entered. The range check above keeps the conversion to 32 bits from dropping digits:
    // 4294967295 becomes -1 and so matches a stored -1, while 4294967296 is rejected instead of
    // wrapping to 0.
    s.accessGranted = right;
    if (!right) {
        c.out.Error("Access code rejected");
        return;
    }
    c.out.Line("Access code accepted");
    c.out.Ok();
}

// Nothing is restored yet. The question goes out as plain text without an "OK", and Confirm does
// the work when the answer comes.
void FactoryDefaults(Context& c) {
    if (!NoPayload(c)) return;
    c.state.prompt = VorrinPrompt::kFactoryDefaults;
    c.out.Text("Restore factory defaults? [Y/N] ");
}

// The mnemonic itself is the answer here. Y and YES agree, and any other word that arrives counts
// as no.
void Confirm(Context& c) {
    VorrinState& s = c.state;
    const std::string word = ToUpper(c.call.mnemonic);
    const bool yes = word == "Y" || word == "YES";
    const VorrinPrompt prompt = s.prompt;
    // Cleared before anything is checked, so a question can be answered only once, and an answer
    // with a payload uses it up as well.
    s.prompt = VorrinPrompt::kNone;
    if (c.call.HasPayload()) {
        c.out.Error();
        return;
    }
    switch (prompt) {
        // An answer with no question open is an error, not a silent "Cancelled".
        case VorrinPrompt::kNone:
            c.out.Error();
            return;
        case VorrinPrompt::kDownload:
            if (yes) {
                StartDownload(s, c);
                return;
            }
            break;
        case VorrinPrompt::kSwitch:
            // Handles both answers itself, so a no does not reach the "Cancelled" below.
            AnswerSwitch(c, yes);
            return;
        case VorrinPrompt::kFactoryDefaults:
            if (yes) {
                RestoreFactorySettings(s);
                // Needed on top of the settings, because access, maintenance mode and echo belong
                // to the running state.
                PowerUp(s);
                Log(c, "Factory defaults");
                c.out.Line("Factory defaults restored");
                c.out.Ok();
                // The command port is back at its factory speed from now on.
                if (s.baud != 0) {
                    // Changed only after the confirmation lines were handed out. A speed of 0 is
                    // left at 0.
                    s.baud = kFactoryBaud;
                    c.out.Note("command port now at 9600 baud");
                }
                return;
            }
            break;
        case VorrinPrompt::kProgramMode:
            if (yes) {
                // Acknowledged while the line is still in its old mode, before the mode switches.
                c.out.Ok();
                c.out.Note("program mode: everything goes to the GPS module");
                s.lineMode = VorrinLineMode::kProgramMode;
                return;
            }
            break;
    }
    // Reached by a no to the download, factory or program mode question.
    c.out.Line("Cancelled");
    c.out.Ok();
}

// Unlike the return to factory settings, this keeps the stored settings and the port speed and
// only renews the running state.
void Reset(Context& c) {
    if (!NoPayload(c)) return;
    VorrinState& s = c.state;
    Log(c, "Reset");
    c.out.Line("Resetting");
    // Puts 300 ms between "Resetting" and the start-up line.
    c.out.Pause(300);
    PowerUp(s);
    c.out.Line("Quelm Vorrin receiver, software " + s.identity.firmwareVersion);
    c.out.Ok();
}

void SelfTest(Context& c) {
    if (!NoPayload(c)) return;
    VorrinState& s = c.state;
    // The test resets the command port to its factory line setting first; the results come one
    // by one at that speed while the tests run. "completed." ends them, and no "OK" follows (the
    // receiver wants a power cycle afterwards).
    if (s.baud != 0 && s.baud != kFactoryBaud) {
        s.baud = kFactoryBaud;
        c.out.Note("command port now at 9600 baud");
    }
    constexpr std::string_view kSteps[] = {"RAM test passed", "Flash checksum passed",
                                           "Demodulator loop-back passed", "Serial ports passed",
                                           "GPS interface passed"};
    c.out.Line("Self test started");
    // The identity sets the number of result lines. Beyond the five named steps they are numbered:
    // i = 5 gives "Test 6 passed". With 0 lines only the start and the end are sent.
    for (int i = 0; i < s.identity.selfTestLines; ++i) {
        c.out.Pause(kSelfTestStepMs);
        const auto step = static_cast<std::size_t>(i);
        c.out.Line(step < std::size(kSteps) ? std::string(kSteps[step])
                                            : FormatWire("Test %d passed", i + 1));
    }
    // The end has a pause of its own, so five result lines make 6 x 50 = 300 ms in all.
    c.out.Pause(kSelfTestStepMs);
    c.out.Line("Self test completed.");
    Log(c, "Self test");
}

void ClearVbsTables(Context& c) {
    if (!NoPayload(c)) return;
    c.state.almanac.clear();
    c.state.sites.clear();
    c.out.Ok();
}

// Takes GPS, FM or ON, optionally followed by NB, and only asks the question; the mode begins when
// Confirm gets a yes.
void ProgramMode(Context& c) {
    const std::string mode = ToUpper(TrimBlanks(c.call.Value()));
    // Without a blank, find gives npos and substr takes the whole text. "GPS NB" splits into "GPS"
    // and "NB".
    const std::string base = mode.substr(0, mode.find(' '));
    // A view into mode, which must therefore stay unchanged while rest is in use.
    const std::string_view rest = TrimBlanks(std::string_view(mode).substr(base.size()));
    if (!c.call.IsSet() || (base != "GPS" && base != "FM" && base != "ON") ||
        (!rest.empty() && rest != "NB")) {
        c.out.Error();
        return;
    }
    c.state.prompt = VorrinPrompt::kProgramMode;
    // Keeps the base word only, so NB is accepted but appears neither here nor in the question.
    c.state.promptText = base;
    c.out.Text("Enter " + base + " program mode (Y/N)? ");
}

// The payload must be there but is not looked at, and no state changes.
void PassThrough(Context& c) {
    if (!c.call.HasPayload()) {
        c.out.Error();
        return;
    }
    c.out.Ok();
}

void HpReset(Context& c) {
    if (!NoPayload(c)) return;
    c.out.Line("HP settings sent to the GPS");
    c.out.Ok();
}

void VasClear(Context& c) {
    if (!NoPayload(c)) return;
    c.state.vasBytes = 0;
    c.out.Ok();
}

// Acknowledges the write without storing anything.
void MemoryWrite(Context& c) {
    if (!c.call.HasPayload()) {
        c.out.Error();
        return;
    }
    c.out.Ok();
}

}  // namespace vadoreru::sim::vorrin
