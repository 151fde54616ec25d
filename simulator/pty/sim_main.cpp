// vadoreru-sim: a simulated receiver on a pseudo-terminal, for serial programs, demos, training
// and the end-to-end tests.

#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "simulator/faults/fault_plan.h"
#include "simulator/identity.h"
#include "simulator/link/simulator_link.h"
#include "simulator/pty/poll_loop_driver.h"
#include "simulator/pty/pty_endpoint.h"
#include "simulator/pty/pty_server.h"
#include "simulator/simulation_plan.h"

namespace {

// The signal handler sets this and the predicate given to RunUntil reads it. A volatile
// sig_atomic_t is a type that a handler may store to while the main flow is anywhere in its work.
volatile sig_atomic_t stopRequested = 0;
// Stays -1 until main has the driver's pipe, and the handler writes nothing while it is negative.
int wakeFd = -1;

// Runs in signal context, so it keeps to a plain store and write(), which are async-signal-safe.
// Printing, allocating or touching the server here could deadlock or corrupt state. The byte in
// the wake-up pipe ends a wait in progress, so that the stop predicate is looked at again.
void OnStopSignal(int) {
    stopRequested = 1;
    if (wakeFd >= 0) {
        const char byte = 1;
        // The result is not needed, because the request itself is already recorded in
        // stopRequested before the byte is written.
        [[maybe_unused]] const ssize_t n = write(wakeFd, &byte, 1);
    }
}

// Until this runs, the three stop signals keep their default action and end the process at once,
// without the orderly closing at the end of main.
void InstallSignals() {
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGHUP, &stop, nullptr);
    // With the signal ignored, writing to a pipe whose reader has gone fails with EPIPE instead of
    // killing the process.
    signal(SIGPIPE, SIG_IGN);
}

// Gives one indented line per entry, as in "  name - description", and an empty string for no
// entries.
std::string Help(const std::vector<vadoreru::sim::NamedEntry>& entries) {
    std::string text;
    for (const auto& e : entries)
        text += "  " + std::string(e.name) + " - " + std::string(e.description) + "\n";
    return text;
}

}  // namespace

// Returns 0 after a listing, help, a stop signal or a hang-up, 1 when a file, the terminal or the
// pipe cannot be opened, and 2 when the command line or the plan is wrong. The locals are
// destroyed in reverse order, so each object is declared after the ones it refers to.
int main(int argc, char** argv) {
    using namespace vadoreru;
    using namespace vadoreru::sim;

    std::string familyText;
    std::string linkPath;
    std::string preset;
    std::vector<std::string> sets;
    // The range check on --pace does not admit 0, so 0 here means that the option was left out and
    // bytes are not paced.
    int paceBaud = 0;
    int latencyMs = 0;
    std::vector<std::string> faultTexts;
    std::string transcriptPath;

    CLI::App app{"Simulated L-band DGPS receivers on a pseudo-terminal"};
    app.add_option("--family", familyText, "vorrin, ostrel-mkiv, ostrel-mkv or zemba")->required();
    app.add_option("--link", linkPath, "path of the symbolic link to the terminal's slave side")
        ->required();
    app.add_option("--preset", preset, "a named receiver of the family (see --list)");
    app.add_option("--set", sets, "KEY=VALUE: change one identity field (see --list)");
    app.add_option("--pace", paceBaud, "take the line time of this speed (8N1) for every byte")
        ->check(CLI::Range(50, 921600));
    app.add_option("--latency", latencyMs, "milliseconds before each answer")
        ->check(CLI::Range(0, 60000));
    app.add_option("--fault", faultTexts, "a named fault (see --list); may be repeated");
    app.add_option("--transcript", transcriptPath, "record every byte in and out to this file");
    bool list = false;
    app.add_flag("--list", list, "list presets, settings and faults, and exit");
    app.set_help_flag("--help", "show this help");
    // --list needs no family or link.
    for (int i = 1; i < argc; ++i) {
        // Looked for by hand, because app.parse would reject a command line that lacks the
        // required options before the flag could be acted on.
        if (std::string(argv[i]) == "--list") {
            std::cout << "Presets:\n";
            for (Family f :
                 {Family::kVorrin, Family::kOstrelMkIV, Family::kOstrelMkV, Family::kZemba}) {
                std::cout << " " << FamilyName(f) << ":\n" << Help(PresetsOf(f));
            }
            std::cout << "Settings (--set KEY=VALUE):\n" << Help(SettingKeys());
            std::cout << "Faults (--fault FAULT; SEL is *, a command number, NAME or NAME#K):\n"
                      << Help(FaultNames());
            return 0;
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is not an error; every other parse error is a usage error (status 2).
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    // Declared ahead of the receiver, the link and the loop, which use it for as long as they
    // exist.
    SystemClock clock;
    BuiltReceiver built = BuildReceiver({familyText, preset, sets, faultTexts}, clock);
    if (!built.receiver) {
        std::cerr << "vadoreru-sim: " << built.error << "\n";
        return 2;
    }
    if (!built.portFaults.failingOpens.empty()) {
        // The serial program opens the pseudo-terminal itself; nothing here can refuse that.
        std::cerr << "vadoreru-sim: fail-open works only with the in-process port\n";
        return 2;
    }
    // Only built.receiver is moved away below, so this reference into built stays good until main
    // returns.
    const Identity& identity = built.identity;
    // The transcript's callback holds a reference to this stream, so the stream has to be declared
    // first and destroyed last.
    std::ofstream transcriptFile;
    std::unique_ptr<Transcript> transcript;
    if (!transcriptPath.empty()) {
        transcriptFile.open(transcriptPath, std::ios::out | std::ios::trunc);
        if (!transcriptFile) {
            std::cerr << "vadoreru-sim: cannot write the transcript " << transcriptPath << "\n";
            return 1;
        }
        transcript = std::make_unique<Transcript>(
            [&transcriptFile](std::string_view line) {
                transcriptFile << line;
                // Flushed after each line, so that the file is complete up to the last line even
                // if the process is killed.
                transcriptFile.flush();
            },
            clock.NowMs());
        transcript->Comment("vadoreru-sim transcript: " + DescribeIdentity(identity));
    }
    // The link takes over the receiver but only borrows the transcript, and gets a null pointer
    // when no transcript was asked for.
    SimulatorLink link(std::move(built.receiver), transcript.get());
    // A byte takes ten bits on an 8N1 line: a start bit, eight data bits and a stop bit. The value
    // is in whole microseconds per byte, rounded down: 9600 baud gives 10000000 / 9600 = 1041.
    // Without a pace it is 0.
    link.SetTiming(latencyMs, paceBaud > 0 ? 10 * 1000000LL / paceBaud : 0);
    if (built.portFaults.pullCableAtMs)
        link.PullCableAt(clock.NowMs() + *built.portFaults.pullCableAtMs);

    std::string error;
    // Opened only after the plan and the transcript have been accepted, so a mistake in those ends
    // the program before the link path is touched.
    std::unique_ptr<PtyEndpoint> pty = PtyEndpoint::Open(linkPath, error);
    if (!pty) {
        std::cerr << "vadoreru-sim: " << error << "\n";
        return 1;
    }

    EventLoop loop(clock);
    PollLoopDriver driver(loop, clock);
    if (!driver.ok()) {
        std::cerr << "vadoreru-sim: cannot create the wake-up pipe\n";
        return 1;
    }
    // Set before the handlers are installed, so the first signal they catch already finds a pipe
    // to write to.
    wakeFd = driver.WakeFd();
    InstallSignals();
    auto report = [](const std::string& text) { std::cerr << "vadoreru-sim: " << text << "\n"; };
    {
        // The inner block destroys the server before the transcript is flushed and the terminal
        // closed, since the server holds references to the terminal and the link.
        PtyServer server(loop, driver, *pty, link, report);
        // Printed once the terminal is open and the signals are handled, so a program that waits
        // for this line can connect or send a stop signal straight away. std::endl pushes it out
        // even when the output is a pipe.
        std::cout << "vadoreru-sim: " << DescribeIdentity(identity) << " on " << linkPath << " ("
                  << pty->slavePath() << ")" << std::endl;
        driver.RunUntil([&] { return stopRequested != 0 || server.hungUp(); });
    }
    if (transcript) transcript->Flush();
    pty->Close();
    return 0;
}
