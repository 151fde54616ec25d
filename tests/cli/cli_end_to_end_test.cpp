// The real vadoreru-cli binary: in-process simulated receivers, vadoreru-sim on a pseudo-terminal
// reached through --port, a simulator that hangs up in the middle of identification, and the exit
// statuses of wrong command lines.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this. Handing it to each child lets a setenv in a test
// reach the command line tool.
extern char** environ;

namespace vadoreru::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The defaults describe a run that never took place: when a pipe or the start of the child fails,
// status stays -1 and a check for any real exit status fails. A run stopped at its time limit also
// has -1 but keeps the text it printed until then.
struct RunResult {
    int status = -1;  // the exit status; -1 when it did not end by itself
    std::string out;
    std::string err;
    std::int64_t wallMs = 0;
    std::int64_t cpuMs = 0;  // user and system time of the child
};

// Converts to whole milliseconds, rounding down: 1 s and 250999 µs give 1250. The seconds are
// widened first so that the product cannot overflow a narrower time type.
std::int64_t Ms(const timeval& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_usec / 1000;
}

// Starts args[0], which must be a path since PATH is not searched, with its standard output on
// outFd. A negative errFd leaves the child on the test's own stderr, and a negative closeB means
// there is no second descriptor to close. Returns the process id, or -1 when the start failed. The
// caller has to wait for the process.
pid_t Spawn(const std::vector<std::string>& args, int outFd, int errFd, int closeA, int closeB) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    // These are the parent's read ends. The child must not hold them, or a pipe would still have a
    // reader after the parent closed its side.
    posix_spawn_file_actions_addclose(&actions, closeA);
    if (closeB >= 0) posix_spawn_file_actions_addclose(&actions, closeB);
    std::vector<char*> argv;
    // The pointers lead into args, which outlives the call. posix_spawn takes char* for historical
    // reasons and does not change the texts, so the cast is allowed.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, so any value but 0 is a
    // failure.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs the command line tool to its end (killed after timeoutMs) and keeps what it printed.
RunResult RunCli(std::vector<std::string> args, int timeoutMs = 30000) {
    // args is a copy, so putting the path of the tool in front does not touch the caller's list.
    args.insert(args.begin(), VADORERU_CLI_BINARY);
    RunResult result;
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
    const auto start = Clock::now();
    const pid_t pid = Spawn(args, outPipe[1], errPipe[1], outPipe[0], errPipe[0]);
    // The parent has to give up its write ends. While it held them, read would not report the end
    // of the output and each run would last until its time limit.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) return result;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open = 2;
    const auto end = start + std::chrono::milliseconds(timeoutMs);
    // Reads both pipes side by side. Reading one to its end first could block for good once the
    // child had filled the other pipe and waited for it to be emptied.
    while (open > 0 && Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // Covers a time-out as well as a call interrupted by a signal; in both cases the loop
        // condition looks at the clock again.
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // poll skips a negative descriptor and reports no events for it. Any event leads to a
            // read, not just POLLIN, because a closed pipe may report only a hang-up.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                // End of output or an error. Setting the descriptor to -1 takes it out of the next
                // poll and keeps the clean-up below from closing it twice.
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // A pipe still open here means the time limit has passed. The child is killed before wait4,
    // which would otherwise wait for as long as the child goes on running.
    if (open > 0) kill(pid, SIGKILL);
    for (const pollfd& p : fds) {
        if (p.fd >= 0) close(p.fd);
    }
    int status = 0;
    rusage usage{};
    // wait4 also returns the child's own resource use, which waitpid does not. The CPU time lets a
    // test tell waiting from spinning.
    wait4(pid, &status, 0, &usage);
    result.wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    result.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    // The exit status counts only if both pipes ended in time and the child was not ended by a
    // signal; WEXITSTATUS has no meaning otherwise.
    if (open == 0 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// vadoreru-sim on a pseudo-terminal behind a link in a temporary folder, for one test.
class SimulatorOnPty : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. SetUp makes only the folder; the path in link_ is handed to the simulator
        // through --link.
        dir_ = fs::temp_directory_path() / ("vadoreru-cli-e2e-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        link_ = (dir_ / "rx0").string();
    }
    void TearDown() override {
        // Runs also when a test ended early on a failed ASSERT, so tests need no clean-up of their
        // own. The simulator is stopped before the folder with its link is removed.
        Stop();
        fs::remove_all(dir_);
    }

    // Starts the simulator and waits for its ready line; false when it does not come.
    bool Start(const std::string& family, const std::vector<std::string>& faults = {},
               const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {VADORERU_SIM_BINARY, "--family", family, "--link", link_};
        // Each fault gets an option of its own: {"hangup:1"} becomes --fault hangup:1. The words
        // in more are passed on as they are.
        for (const std::string& f : faults) {
            args.push_back("--fault");
            args.push_back(f);
        }
        args.insert(args.end(), more.begin(), more.end());
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        pid_ = Spawn(args, pipeFds[1], -1, pipeFds[0], -1);
        close(pipeFds[1]);
        // Kept open until Stop, even though nothing is read after the ready line. Without a
        // reader, a later line from the simulator would hit a broken pipe.
        out_ = pipeFds[0];
        if (pid_ < 0) return false;
        std::string text;
        const auto end = Clock::now() + std::chrono::seconds(10);
        // Waits for a whole line, as it may arrive in several pieces. Short polls keep the limit
        // of ten seconds, and a read of 0 or less means the simulator is gone, so waiting longer
        // is no use.
        while (text.find('\n') == std::string::npos && Clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[512];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        // Any first line ends the wait, but only one that names this link counts as ready; an
        // error message gives false.
        return text.find(" on " + link_) != std::string::npos;
    }
    // Waits for the process to be gone, so that the next Start can use the same link. Both members
    // go back to -1, which makes a second call, such as the one in TearDown, do nothing.
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        if (out_ >= 0) close(out_);
        out_ = -1;
    }

    fs::path dir_;
    std::string link_;
    pid_t pid_ = -1;
    int out_ = -1;
};

struct FamilyCase {
    const char* family;
    const char* named;  // the first lines identify prints
};
// The serial numbers are the ones the simulator reports for each family; several tests below
// expect the same numbers, and 40123 also serves as a settings key.
const FamilyCase kFamilies[] = {
    {"vorrin", "Family: Vorrin\nSerial number: 40123\n"},
    {"ostrel-mkiv", "Family: Ostrel MkIV\nSerial number: 2101234\n"},
    {"ostrel-mkv", "Family: Ostrel MkV\nSerial number: 2102345\n"},
    {"zemba", "Family: Zemba\nSerial number: 501234\n"},
};

TEST(CliSimulate, IdentifiesEachFamilyInProcess) {
    for (const FamilyCase& c : kFamilies) {
        const RunResult r = RunCli({"--simulate", c.family, "--update-rate", "300", "identify"});
        EXPECT_EQ(r.status, 0) << c.family << ": " << r.err;
        // rfind with position 0 looks at the start of the text and nowhere else, so this is a
        // prefix test. The same form is used throughout these tests.
        EXPECT_EQ(r.out.rfind(c.named, 0), 0u) << r.out;
    }
}

TEST_F(SimulatorOnPty, IdentifiesEachFamilyThroughTheTypedPath) {
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.family);
        ASSERT_TRUE(Start(c.family));
        const RunResult r = RunCli({"--port", link_, "--update-rate", "300", "identify"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind(c.named, 0), 0u) << r.out;
        EXPECT_NE(r.out.find("Port: " + link_ + "\n"), std::string::npos) << r.out;
        // The next family's simulator uses the same link, so this one has to end within the round.
        Stop();
    }
}

TEST_F(SimulatorOnPty, JsonIdentifiesWithAForcedFamily) {
    // The family is given on the command line here, yet the serial number still has to be read
    // from the receiver.
    ASSERT_TRUE(Start("zemba"));
    const RunResult r =
        RunCli({"--port", link_, "--baud", "9600", "--family", "zemba", "--json", "identify"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"family\":\"zemba\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"serialNumber\":501234"), std::string::npos) << r.out;
}

// Three status passes through a pseudo-terminal: one JSON object a line, each naming the family
// and the serial number the receiver reported.
TEST_F(SimulatorOnPty, StatusReportsThreePassesAsJsonLinesForEachFamily) {
    const std::pair<const char*, const char*> cases[] = {
        {"vorrin", "\"serialNumber\":40123"},
        {"ostrel-mkiv", "\"serialNumber\":2101234"},
        {"ostrel-mkv", "\"serialNumber\":2102345"},
        {"zemba", "\"serialNumber\":501234"},
    };
    for (const auto& [family, serial] : cases) {
        SCOPED_TRACE(family);
        ASSERT_TRUE(Start(family));
        const RunResult r =
            RunCli({"--port", link_, "--update-rate", "300", "--json", "status", "--passes", "3"});
        EXPECT_EQ(r.status, 0) << r.err;
        std::istringstream lines(r.out);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            ++count;
            // The family has to be the first key of the object, as the text is compared from the
            // opening brace on.
            EXPECT_EQ(line.rfind(std::string("{\"family\":\"") + family + "\"", 0), 0u) << line;
            EXPECT_NE(line.find(serial), std::string::npos) << line;
        }
        // Also guards the checks in the loop, which would pass without having looked at anything
        // if no line had been printed.
        EXPECT_GE(count, 3) << r.out;
        Stop();
    }
}

TEST_F(SimulatorOnPty, APulledCableEndsWithStatusThreeQuicklyAndWithoutSpinning) {
    // The Vorrin answers the first probe and hangs up while the others are still to come.
    ASSERT_TRUE(Start("vorrin", {"hangup:1"}));
    const RunResult r = RunCli({"--port", link_, "identify"});
    // The same status as for a port that cannot be opened, and distinct from the 2 of a receiver
    // that stays silent.
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    // Qt reports the hang-up as a read or a resource error; either way the reason is given.
    EXPECT_NE(r.err.find("the link to " + link_ + " was lost: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("device"), std::string::npos) << r.err;
    EXPECT_LT(r.wallMs, 5000);
    // A busy loop over Qt's error flood would use the whole wall time as CPU time.
    EXPECT_LT(r.cpuMs, 1500) << "wall " << r.wallMs << " ms";
}

TEST_F(SimulatorOnPty, ASilentReceiverEndsWithStatusTwoAfterTheTimeOut) {
    ASSERT_TRUE(Start("vorrin", {"drop:*"}));
    const RunResult r = RunCli({"--port", link_, "--timeout", "2", "identify"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("no receiver identified on " + link_ + " within 2 s"), std::string::npos)
        << r.err;
    // The lower limit shows that the tool waited out its --timeout of 2 s; the upper one leaves 4
    // s for starting and ending the process.
    EXPECT_GE(r.wallMs, 2000);
    EXPECT_LT(r.wallMs, 6000);
}

// An older Vorrin (model and options only in maintenance mode) whose access code is not the
// default: the code comes from the option, the environment or the settings file.
TEST_F(SimulatorOnPty, TheAccessCodeOpensAnOlderVorrinsModel) {
    ASSERT_TRUE(Start("vorrin", {}, {"--preset", "old", "--set", "access-code=4711"}));
    // Naming a file in the test's folder keeps each run off the settings of whoever runs the
    // tests.
    const std::string settings = (dir_ / "settings.ini").string();
    const auto status = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--port", link_,        "--update-rate",
                                         "300",    "--settings", settings};
        args.insert(args.end(), more.begin(), more.end());
        for (const char* a : {"--json", "status", "--passes", "2"})
            args.push_back(a);
        return RunCli(args);
    };
    const std::string model = "\"model\":\"Vorrin 8\"";

    // A refused access code is no failure of the run: the status is still reported and exits with
    // 0, only the model stays empty and stderr says why.
    const RunResult without = status({});
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_NE(without.out.find("\"model\":\"\""), std::string::npos) << without.out;
    EXPECT_NE(without.err.find("refused the maintenance access code"), std::string::npos)
        << without.err;

    const RunResult option = status({"--access-code", "4711"});
    EXPECT_EQ(option.status, 0) << option.err;
    EXPECT_NE(option.out.find(model), std::string::npos) << option.out;
    EXPECT_EQ(option.out.find("4711"), std::string::npos);  // never printed
    EXPECT_EQ(option.err.find("4711"), std::string::npos);

    // Two runs share this variable. The first has no other source for the code and must show the
    // model. The second adds a wrong code as an option and must not show it, which proves that the
    // option comes before the environment.
    setenv("VADORERU_ACCESS_CODE", "4711", 1);
    const RunResult environment = status({});
    const RunResult optionWins = status({"--access-code", "5"});
    // Has to go before the next step, or the run with the settings file could get its code from
    // here and prove nothing.
    unsetenv("VADORERU_ACCESS_CODE");
    EXPECT_NE(environment.out.find(model), std::string::npos) << environment.err;
    EXPECT_EQ(optionWins.out.find(model), std::string::npos);

    // The key is the receiver's serial number, so a code belongs to one receiver. The unnamed
    // stream is destroyed at the end of the statement, which puts the text on disk before the tool
    // starts.
    std::ofstream(settings) << "[Maintenance]\n40123=4711\n";
    const RunResult stored = status({});
    EXPECT_NE(stored.out.find(model), std::string::npos) << stored.err;

    // A code that is not a number counts as a wrong command line, hence 64 and not a refusal by
    // the receiver.
    const RunResult wrong = status({"--access-code", "12x"});
    EXPECT_EQ(wrong.status, 64);
    EXPECT_EQ(wrong.err.find("12x"), std::string::npos);  // not even a wrong code is echoed
}

// Whatever form a Vorrin writes its clock in, the status reports it.
TEST_F(SimulatorOnPty, EveryClockFormSetsTheReceiverClock) {
    for (const char* form :
         {"standard", "labelled", "date-first", "dashes", "dots", "iso-date", "two-digit-year"}) {
        SCOPED_TRACE(form);
        // The form is set when the simulator starts, so each one needs a simulator of its own.
        ASSERT_TRUE(Start("vorrin", {}, {"--set", std::string("clock-form=") + form}));
        const RunResult r =
            RunCli({"--port", link_, "--update-rate", "300", "--settings",
                    (dir_ / "settings.ini").string(), "--json", "status", "--passes", "2"});
        EXPECT_EQ(r.status, 0) << r.err;
        // The two checks go together: no pass may lack the clock, and at least one must show a
        // year beginning with 20, so that a misread date is caught as well as a missing one.
        EXPECT_EQ(r.out.find("\"receiverClock\":null"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"receiverClock\":\"20"), std::string::npos) << r.out;
        Stop();
    }
}

// The dialog verb through a pseudo-terminal: a live read, a set the receiver then holds.
TEST_F(SimulatorOnPty, DialogReadsAndSetsTheMaskAngle) {
    ASSERT_TRUE(Start("vorrin"));
    const auto dialog = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--port", link_, "--update-rate", "300"};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    };
    // Stops just before the value, so that the checks can append the angle they expect: "5" before
    // the change and "25" after it.
    const std::string angle = "{\"id\":1369,\"kind\":\"edit\",\"label\":\"Angle:\",\"text\":";

    // Looking only: Cancel, so nothing is set and the status is 1.
    const RunResult read = dialog({"--json", "dialog", "mask-angle", "--show", "--press", "2"});
    EXPECT_EQ(read.status, 1) << read.err;
    EXPECT_EQ(read.out.rfind("{\"command\":32816,\"caption\":\"Minimum Mask Angle\",", 0), 0u)
        << read.out;
    EXPECT_NE(read.out.find(angle + "\"5\""), std::string::npos) << read.out;

    // Names the dialog by its command number, the 32816 that mask-angle printed above. 1369 is the
    // id of the Angle field. Without --press the dialog ends with OK, so the status is 0.
    const RunResult set = dialog({"dialog", "32816", "--set", "1369=25"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "Minimum Mask Angle: OK\n");

    // A new process that knows nothing of the one before: the 25 can only have come from the
    // simulator, which has kept running.
    const RunResult again = dialog({"--json", "dialog", "mask-angle", "--press", "2"});
    EXPECT_NE(again.out.find(angle + "\"25\""), std::string::npos) << again.out;
}

// The channel is tuned by frequency on an Ostrel through its user channel, which then reads back.
TEST_F(SimulatorOnPty, DialogTunesAnOstrelByFrequency) {
    ASSERT_TRUE(Start("ostrel-mkv"));
    const auto dialog = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--port", link_, "--update-rate", "300"};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    };
    // 1582 is the id of the Frequency field, and the value is written without separators. The
    // second run has to find the same digits in it.
    const RunResult set = dialog({"dialog", "channel-frequency", "--set", "1582=1539885000"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "Frequency and Symbol Rate: OK\n");

    const RunResult again = dialog({"--json", "dialog", "channel-frequency", "--press", "2"});
    EXPECT_NE(again.out.find("{\"id\":1582,\"kind\":\"edit\",\"label\":\"Frequency:\",\"text\":"
                             "\"1539885000\""),
              std::string::npos)
        << again.out;
}

// A change of the command port from 19200 to 38400 baud: the tool writes the change, the
// receiver moves to the new rate, and the tool talks to it at that rate afterwards.
TEST_F(SimulatorOnPty, CommandPortChangeMovesTheLineRate) {
    const std::string transcript = (dir_ / "ports.txt").string();
    // The simulator starts at the old rate, and its transcript is the evidence for what went over
    // the line.
    ASSERT_TRUE(Start("vorrin", {}, {"--set", "baud=19200", "--transcript", transcript}));
    // The rate is a parameter because the runs differ in it: the first has to speak 19200 and the
    // second 38400.
    const auto at = [&](const char* baud, std::vector<std::string> more) {
        std::vector<std::string> args = {"--port", link_, "--baud", baud, "--update-rate", "300"};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    };
    const RunResult change = at("19200", {"dialog", "command-port", "--choose", "1446=38400"});
    EXPECT_EQ(change.status, 0) << change.err;
    EXPECT_EQ(change.out, "Port Configuration: OK\n");
    const RunResult read = at("38400", {"--json", "dialog", "command-port", "--press", "2"});
    EXPECT_EQ(read.status, 1) << read.err;
    EXPECT_NE(read.out.find("\"38400\""), std::string::npos) << read.out;
    // The simulator is still running at this point, so the test relies on the transcript being
    // written as things happen.
    std::ifstream in(transcript);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("CR=38400,8,N,1"), std::string::npos) << log;
    EXPECT_NE(log.find("command port now at 38400 baud"), std::string::npos) << log;
}

// An older Vorrin reads and writes the angle in maintenance mode; the simulator's transcript
// shows the access code masked.
TEST_F(SimulatorOnPty, DialogUsesMaintenanceModeOnOlderFirmware) {
    const std::string transcript = (dir_ / "old.txt").string();
    ASSERT_TRUE(Start("vorrin", {}, {"--preset", "old", "--transcript", transcript}));
    const RunResult r = RunCli(
        {"--port", link_, "--update-rate", "300", "dialog", "mask-angle", "--set", "1369=12"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Ends the simulator before its transcript is read, so that the file is complete.
    Stop();
    std::ifstream in(transcript);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The transcript spells a carriage return as a backslash and an r, which is why the backslash
    // is doubled. It also marks the end of the command, so MTANGLE=12 cannot match a longer
    // number.
    const std::size_t set = text.find("> MTANGLE=12\\r");
    ASSERT_NE(set, std::string::npos) << text;
    // Searches backwards from the set and so finds the nearest code and MAINT=ON before it. A
    // forward search would find those of the earlier query. The code has to come first, then the
    // mode, then the set.
    const std::size_t code = text.rfind("> PW=****\\r", set);
    const std::size_t on = text.rfind("> MAINT=ON\\r", set);
    ASSERT_NE(code, std::string::npos) << text;
    ASSERT_NE(on, std::string::npos) << text;
    EXPECT_LT(code, on);
    EXPECT_NE(text.find("> MAINT=OFF\\r", set), std::string::npos) << text;
    // The query went the same way, before the set.
    EXPECT_NE(text.rfind("> MTANGLE\\r", set), std::string::npos) << text;
}

// Recording needs no receiver; the macro grows with each recording.
TEST(CliRecord, RecordedDialogsAreAppendedToTheMacro) {
    // This test has no fixture, so it makes a folder of its own and removes it at the end.
    const fs::path dir =
        fs::temp_directory_path() / ("vadoreru-cli-record-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "bench.mac").string();
    const RunResult angle = RunCli({"dialog", "mask-angle", "--set", "1369=30", "--record", file});
    EXPECT_EQ(angle.status, 0) << angle.err;
    const RunResult height =
        RunCli({"dialog", "height-display", "--check", "1335", "--record", file});
    EXPECT_EQ(height.status, 0) << height.err;
    // Changes of different kinds are made in the order typed: the last word wins.
    const RunResult onThenOff =
        RunCli({"dialog", "fan-control", "--check", "1675", "--uncheck=1675", "--record", file});
    EXPECT_EQ(onThenOff.status, 0) << onThenOff.err;
    const RunResult offThenOn =
        RunCli({"dialog", "fan-control", "--uncheck", "1675", "--check", "1675", "--record", file});
    EXPECT_EQ(offThenOn.status, 0) << offThenOn.err;
    const RunResult dump = RunCli({"macro", "dump", file});
    EXPECT_EQ(dump.status, 0) << dump.err;
    // Four recordings give ten commands. The angle and the height take four each, as the set is
    // wrapped in code, MAINT=ON and MAINT=OFF. The fan takes one each: OFF for on-then-off and ON
    // for off-then-on.
    EXPECT_EQ(dump.out,
              "Title: \nFamily: Vorrin (300000)\nCommands: 10\nPW=0\nMAINT=ON\nMTANGLE=30\n"
              "MAINT=OFF\nPW=0\nMAINT=ON\nMTHEIGHT=ON\nMAINT=OFF\nFANCONTROL=OFF\n"
              "FANCONTROL=ON\n");
    fs::remove_all(dir);
}

// The VBS tables go out to a file and back into the receiver: a second receive writes the same
// file. A file is never replaced without --replace, and a send needs a file.
TEST_F(SimulatorOnPty, TablesGoToAFileAndBackIntoTheReceiver) {
    ASSERT_TRUE(Start("vorrin"));
    const fs::path dir =
        fs::temp_directory_path() / ("vadoreru-cli-tables-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string first = (dir / "first.tbl").string();
    const std::string second = (dir / "second.tbl").string();
    const auto tables = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--port", link_, "--update-rate", "300", "tables"};
        args.insert(args.end(), more.begin(), more.end());
        // A transfer of the tables gets 60 s, twice the usual limit.
        return RunCli(args, 60000);
    };
    // Binary mode keeps line ends as they are, since the files are compared byte by byte. The
    // empty braces stand for the end-of-stream iterator.
    const auto read = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    const RunResult received = tables({"receive", first});
    ASSERT_EQ(received.status, 0) << received.err;
    EXPECT_EQ(received.out, "Received the almanac and sites tables into " + first + "\n");
    // Progress goes to stderr, which leaves stdout with nothing but the result and lets the JSON
    // below be compared as a whole.
    EXPECT_NE(received.err.find("Receiving VBS tables: 100%"), std::string::npos) << received.err;
    const std::string tablesText = read(first);
    // The first blank line divides the almanac from the sites. The check on the replaced file
    // below cuts the text at this place.
    EXPECT_NE(tablesText.find("\n\n"), std::string::npos);

    const RunResult sent = tables({"send", first});
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_NE(sent.err.find("Sending VBS tables: 100%"), std::string::npos) << sent.err;

    const RunResult again = RunCli({"--port", link_, "--json", "tables", "receive", second});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "{\"operation\":\"receive\",\"file\":\"" + second +
                             "\",\"almanac\":true,\"sites\":true,\"result\":\"done\"}\n");
    // The tables made the round trip: received, sent back and received again, they give the same
    // bytes.
    EXPECT_EQ(read(second), tablesText);

    // Refused with 70 because the file exists, and the file must still hold both tables
    // afterwards.
    const RunResult kept = tables({"receive", "--sites", first});
    EXPECT_EQ(kept.status, 70) << kept.err;
    EXPECT_EQ(read(first), tablesText);
    const RunResult replaced = tables({"receive", "--sites", "--replace", first});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // With --sites the file holds just the part after the blank line. Adding 2 steps over the two
    // newlines found there.
    EXPECT_EQ(read(first), tablesText.substr(tablesText.find("\n\n") + 2));

    // The dialog verb leaves the transfer to this verb, before anything is sent.
    const RunResult dialog =
        RunCli({"--port", link_, "dialog", "vbs-tables", "--set", "1594=" + first});
    EXPECT_EQ(dialog.status, 64);
    EXPECT_NE(dialog.err.find("tables receive|send"), std::string::npos) << dialog.err;

    const RunResult missing = tables({"send", (dir / "missing.tbl").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Could not open File"), std::string::npos) << missing.err;
    fs::remove_all(dir);
}

// Needs no pseudo-terminal, since the simulated receiver lives inside the tool and is gone when
// the run ends.
TEST(CliSimulate, ModeSwitchesTheSimulatedReceiver) {
    const RunResult r = RunCli({"--simulate", "vorrin", "--update-rate", "300", "mode", "vrc"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Detector mode: VRC\n");
}

// Pins down the exit statuses that scripts can rely on: 64 for a command line that makes no sense,
// 3 for a port that cannot be opened, and 2 for a macro dump without its file. Each row also names
// a part of the message, so that a run refused for a different reason does not pass.
TEST(CliStatuses, WrongCommandLinesAndMissingPorts) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* said;  // a part of stderr
    };
    const Case cases[] = {
        {{"--port", "/nonexistent/ttyVADORERU0", "identify"}, 3, "cannot open"},
        {{"identify"}, 64, "--port NAME or --simulate"},
        {{"--simulate", "zemba", "--baud", "12", "identify"}, 64, "--baud"},
        {{"--simulate", "sirius", "identify"}, 64, "--simulate"},
        {{"--simulate", "zemba", "--family", "mkv", "identify"}, 64, "--family"},
        {{"--port", "/dev/null", "--simulate", "zemba", "identify"}, 64, "excludes"},
        {{"--timeout", "soon", "identify"}, 64, "--timeout"},
        {{"frobnicate"}, 64, ""},
        {{"macro", "dump"}, 2, "FILE"},
        {{"dialog"}, 64, "give the COMMAND"},
        {{"--simulate", "vorrin", "dialog", "mask-angle", "--set", "1369"}, 64, "ID=TEXT"},
        {{"--simulate", "vorrin", "dialog", "no-such-dialog"}, 64, "--list"},
        {{"--simulate", "vorrin", "dialog", "mask-angle", "--answer", "maybe"}, 64, "--answer"},
        {{"--simulate", "vorrin", "dialog", "mask-angle", "--record", "x.mac"}, 64, "--record"},
        {{"dialog", "--list", "mask-angle"}, 64, "--list"},
        {{"--simulate", "vorrin", "mode", "sideways"}, 64, "MODE"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}

TEST(CliPorts, ListsWithoutOpeningAnything) {
    const RunResult r = RunCli({"ports"});
    EXPECT_EQ(r.status, 0) << r.err;
    // --json is accepted after the verb too; the other tests put it in front.
    const RunResult j = RunCli({"ports", "--json"});
    EXPECT_EQ(j.status, 0) << j.err;
    // Checks no more than the opening of the array, because the ports depend on the machine and
    // there may be none.
    EXPECT_EQ(j.out.rfind("[", 0), 0u) << j.out;
}

// Firmware: an image into a simulated Ostrel, block by block; the receiver reports the new
// version afterwards.
TEST_F(SimulatorOnPty, FirmwareDownloadIntoAnOstrel) {
    // download-version is what the simulated receiver will report once the image is in; the last
    // check looks for its 1V4_2V2 part.
    ASSERT_TRUE(Start("ostrel-mkiv", {}, {"--set", "download-version=MK4 1V4_2V2"}));
    const std::string file = (dir_ / "image.bin").string();
    {
        // The inner block closes the stream, so the whole image is on disk before the tool opens
        // it.
        std::ofstream image(file, std::ios::binary);
        // The cast keeps the low eight bits, so the values run on past 255: i = 37 gives 259,
        // stored as 3. Neighbouring blocks therefore differ, and the size of 3000 comes back as
        // "bytes" below.
        for (int i = 0; i < 3000; ++i)
            image.put(static_cast<char>(i * 7));
    }
    const RunResult done = RunCli({"--port", link_, "--update-rate", "300", "--json", "firmware",
                                   "download", file, "--answer", "yes"},
                                  60000);
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("\"result\":\"done\""), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("\"family\":\"ostrel-mkiv\""), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("\"bytes\":3000"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("1V4_2V2"), std::string::npos) << done.out;
}

// A Zemba image through the boot loader over the pseudo-terminal: identified and downloaded,
// then, as the Tools menu does, into a receiver taken for a Zemba without asking it.
TEST_F(SimulatorOnPty, FirmwareDownloadIntoAZembaThroughItsBootLoader) {
    ASSERT_TRUE(Start("zemba", {}, {"--set", "download-version=3.05.00"}));
    const std::string file = (dir_ / "0305XY.bin").string();
    {
        // An image of 480 KiB filled with 0xFF, of which bytes 4 to 2999 are given other values.
        // The tool has to report 3072 bytes, 3000 rounded up to a multiple of 1024, and not
        // 491520: the long tail of 0xFF is left out.
        std::string bytes(491520, '\xFF');
        for (std::size_t i = 4; i < 3000; ++i)
            bytes[i] = static_cast<char>(i % 26);
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Both rounds use one simulator, so the second download goes into a receiver that already took
    // the first.
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "identified");
        std::vector<std::string> args = {"--port",   link_,      "--update-rate", "300",
                                         "--json",   "firmware", "download",      file,
                                         "--answer", "yes"};
        // With the family forced, the tool goes to the boot loader without identifying the
        // receiver first; the result has to be the same.
        if (forced) args.insert(args.end(), {"--family", "zemba"});
        const RunResult done = RunCli(args, 60000);
        ASSERT_EQ(done.status, 0) << done.err;
        EXPECT_NE(done.out.find("\"result\":\"done\""), std::string::npos) << done.out;
        EXPECT_NE(done.out.find("\"family\":\"zemba\""), std::string::npos) << done.out;
        EXPECT_NE(done.out.find("\"bytes\":3072"), std::string::npos) << done.out;
        EXPECT_NE(done.out.find("\"versionAfter\":\"3.05.00\""), std::string::npos) << done.out;
    }
}

// Firmware: a download into a simulated Vorrin over the pseudo-terminal, at the line's pace; the
// new version is what `identify` reports afterwards, and the area table lists it.
TEST_F(SimulatorOnPty, FirmwareDownloadGoesInAndTheNewVersionIsIdentified) {
    ASSERT_TRUE(Start("vorrin", {}, {"--set", "download-version=02.14.00"}));
    std::string file = (dir_ / "02140002.h86").string();
    {
        std::ofstream hex(file, std::ios::binary);
        // Each line is an Intel HEX record with four data bytes at address 0. Its last byte makes
        // the sum zero: 04+01+02+03+04 is 0E, and 100 minus 0E is F2 in hexadecimal. The record
        // after the loop marks the end of the file.
        for (int r = 0; r < 30; ++r)
            hex << ":0400000001020304F2\r\n";
        hex << ":00000001FF\r\n";
    }
    const std::vector<std::string> base = {"--port", link_, "--update-rate", "300"};
    auto cli = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args, 60000);
    };
    // The confirmation is a question: without an answer nothing is sent.
    const RunResult unanswered = cli({"firmware", "download", file});
    EXPECT_EQ(unanswered.status, 70) << unanswered.err;

    const RunResult done = cli({"--json", "firmware", "download", file, "--answer", "yes"});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("\"result\":\"done\""), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("\"area\":2"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("\"versionAfter\":\"02.14.00\""), std::string::npos) << done.out;
    EXPECT_NE(done.err.find("100%"), std::string::npos) << done.err;

    // A separate run, so the new version comes from the receiver itself and not from what the
    // download noted down.
    const RunResult identify = cli({"identify"});
    EXPECT_NE(identify.out.find("02.14.00"), std::string::npos) << identify.out;
    const RunResult areas = cli({"firmware", "areas"});
    EXPECT_EQ(areas.status, 0) << areas.err;
    EXPECT_NE(areas.out.find(" 2  ACTIVE    02.14.00"), std::string::npos) << areas.out;
}

// ---- The panels' and the Zemba outputs' verbs, and the HP and output dialogs ----

// `watch gps --json` follows the positions of an Ostrel and a Zemba until it is stopped: one
// object a line, each with its fix decoded.
TEST_F(SimulatorOnPty, WatchGpsFollowsThePositionsAsJson) {
    for (const char* family : {"ostrel-mkiv", "zemba"}) {
        SCOPED_TRACE(family);
        ASSERT_TRUE(Start(family));
        // The 8 s are not a safeguard here but the way to end the run: watch goes on until it is
        // stopped, RunCli kills it at the limit, and the status is -1 while the text printed so
        // far is kept.
        const RunResult r =
            RunCli({"--port", link_, "--update-rate", "300", "--json", "watch", "gps"}, 8000);
        Stop();
        EXPECT_EQ(r.status, -1) << r.err;  // still following when stopped
        std::istringstream lines(r.out);
        int positions = 0;
        for (std::string line; std::getline(lines, line);) {
            ++positions;
            EXPECT_EQ(line.rfind("{\"time\":\"", 0), 0u) << line;
            EXPECT_NE(line.find("\"sentence\":\"$GPGGA,"), std::string::npos) << line;
            EXPECT_NE(line.find("\"qualityName\":\"DGPS\""), std::string::npos) << line;
        }
        // Two positions show that it follows the receiver and does not stop after one. It also
        // fails if no line came at all.
        EXPECT_GE(positions, 2) << r.out << r.err;
    }
}

TEST(CliSimulate, OutputsAndTheOutputDialogOfAZemba) {
    const RunResult read = RunCli({"--simulate", "zemba", "--update-rate", "300", "outputs"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "COMMAND port (B): VBS\nDATA port (A): RTCM\n");
    // OK applies; the tool leaves the dialog with Exit and the result is OK.
    const RunResult set = RunCli({"--simulate", "zemba", "--update-rate", "300", "dialog",
                                  "zemba-outputs", "--check", "1869"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "Zemba Output Configuration: OK\n");
    // The verb is meant for a Zemba; on a Vorrin it ends with 1 although the command line itself
    // is correct.
    const RunResult vorrin = RunCli({"--simulate", "vorrin", "--update-rate", "300", "outputs"});
    EXPECT_EQ(vorrin.status, 1) << vorrin.err;
}

TEST_F(SimulatorOnPty, AnHpDialogReadsTheGpsReceiverOfAVorrinInHpMode) {
    ASSERT_TRUE(Start("vorrin", {}, {"--preset", "hp"}));
    const RunResult r = RunCli({"--port", link_, "--update-rate", "300", "--json", "dialog",
                                "hp-receiver", "--check", "1714"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"command\":32874,\"caption\":\"HP Receiver\",", 0), 0u) << r.out;
    // A second process reads the dialog and leaves it with Cancel. The radio button 1714 must be
    // the checked one, which shows that the receiver kept the choice.
    const RunResult again = RunCli({"--port", link_, "--update-rate", "300", "--json", "dialog",
                                    "hp-receiver", "--press", "2"});
    EXPECT_NE(again.out.find("\"id\":1714,\"kind\":\"radio\",\"label\":\"Novatel OEM4\","
                             "\"text\":\"Novatel OEM4\",\"checked\":true"),
              std::string::npos)
        << again.out;
}

// ---- The technician's tools ----

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(SimulatorOnPty, ToolsSendLogAndReadTheInternalLogWithTheTraceMasked) {
    ASSERT_TRUE(Start("vorrin", {}, {"--preset", "old", "--set", "access-code=4711"}));
    const std::string trace = (dir_ / "trace.txt").string();
    // The code occurs twice, as the option and inside the command to send, and the trace may show
    // neither.
    const RunResult send = RunCli({"--port", link_, "--update-rate", "300", "--access-code", "4711",
                                   "--trace", trace, "send", "PW=4711"});
    EXPECT_EQ(send.status, 0) << send.err;
    EXPECT_NE(send.out.find("Access code accepted"), std::string::npos) << send.out;
    const std::string traced = ReadText(trace);
    // The trace writes a carriage return as <CR>, unlike the simulator's transcript, which uses a
    // backslash and an r.
    EXPECT_NE(traced.find("> PW=****<CR>"), std::string::npos) << traced;
    EXPECT_EQ(traced.find("4711"), std::string::npos) << traced;

    // The log: three cycles of a file every line of which has the header's columns.
    const std::string csv = (dir_ / "bench.csv").string();
    const RunResult log =
        RunCli({"--port", link_, "--update-rate", "300", "--access-code", "4711", "--trace", trace,
                "log", "--attributes", "temperature,signal-power,vbs-flags", "--interval", "1",
                "--samples", "3", "--out", csv},
               60000);
    EXPECT_EQ(log.status, 0) << log.err;
    std::istringstream lines(ReadText(csv));
    std::vector<std::string> rows;
    for (std::string row; std::getline(lines, row);) {
        // getline removes the newline but not the carriage return, so this checks that rows end in
        // CR LF. The CR is then cut off before the columns are counted.
        ASSERT_TRUE(row.ends_with("\r")) << row;
        rows.push_back(row.substr(0, row.size() - 1));
    }
    // One header and three samples.
    ASSERT_EQ(rows.size(), 4U);
    // Nine commas make ten columns. The header is counted too, so every sample has exactly as many
    // columns as the header names.
    for (const std::string& row : rows)
        EXPECT_EQ(std::count(row.begin(), row.end(), ','), 9) << row;
    // The old firmware logs the temperature in maintenance mode: the code never shows.
    EXPECT_EQ(ReadText(trace).find("4711"), std::string::npos);
    // Without this the check above could pass on a trace that had not recorded the commands of the
    // log at all.
    EXPECT_NE(ReadText(trace).find("> MTTEMP<CR>"), std::string::npos);

    const RunResult internal = RunCli(
        {"--port", link_, "--update-rate", "300", "--access-code", "4711", "internal-log", "read"});
    EXPECT_EQ(internal.status, 0) << internal.err;
    EXPECT_NE(internal.out.find("L-band lock\n"), std::string::npos) << internal.out;
}

}  // namespace
}  // namespace vadoreru::testing
