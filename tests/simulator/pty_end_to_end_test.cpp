// The real vadoreru-sim on a pseudo-terminal: started with --link in a temporary folder, it
// prints its ready line, answers the Zemba identity query through the link, and removes the link
// when told to stop.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/wire_text.h"

// POSIX leaves it to the program to declare this variable. It must stay outside the namespace to
// name the C library's own, which hands the test's environment to the child.
extern char** environ;

namespace vadoreru::testing {
namespace {

namespace fs = std::filesystem;

// Reads from fd until done(text) holds or the time is up.
template <class Done>
std::string ReadUntil(int fd, Done done, int timeoutMs) {
    // Whatever has arrived is returned even when the time runs out or the other end closes, with
    // no sign of which it was, so callers must check the text themselves.
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done(text)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // Both a timeout and an interrupted poll go round again; the time left is then worked out
        // anew and ends the loop when used up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Waits for the child to end; false when it does not within the time.
bool WaitForExit(pid_t pid, int timeoutMs, int& status) {
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        // With WNOHANG, waitpid returns 0 while the child still runs. Once it returns the pid the
        // child is reaped and its number may be used again, so the tests set pid to -1 afterwards
        // to keep TearDown from killing it.
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        poll(nullptr, 0, 10);
    }
    return false;
}

class PtyEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("vadoreru-sim-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The check matters beyond saving a call: kill with -1 would signal every process the user
        // may signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        if (out >= 0) close(out);
        fs::remove_all(dir);
    }

    void Start(const std::string& family, const std::vector<std::string>& extra = {}) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, which is how ReadyLine
        // gets to see it.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> args = {"vadoreru-sim",
                                         "--family",
                                         family,
                                         "--link",
                                         (dir / "z0").string(),
                                         "--transcript",
                                         (dir / "transcript.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers lead into the strings of args, so args must be complete before this point;
        // a later insert could move the strings and leave the pointers dangling.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string binary = VADORERU_SIM_BINARY;
        ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // While the test itself held a write end, reading would never reach the end of the output,
        // even after the child had exited.
        close(pipeFds[1]);
        out = pipeFds[0];
    }
    // Waiting for this line also tells a test that the link is in place and can be opened.
    std::string ReadyLine() {
        return ReadUntil(
            out, [](const std::string& t) { return t.find('\n') != std::string::npos; }, 10000);
    }
    std::string Transcript() const {
        std::ifstream file(dir / "transcript.txt");
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    }

    fs::path dir;
    pid_t pid = -1;
    int out = -1;
};

TEST_F(PtyEndToEnd, AnswersTheZembaIdentityQueryThroughTheLink) {
    Start("zemba");
    const std::string ready = ReadyLine();
    ASSERT_NE(ready.find("zemba"), std::string::npos) << ready;
    ASSERT_NE(ready.find((dir / "z0").string()), std::string::npos) << ready;
    const fs::path link = dir / "z0";
    ASSERT_TRUE(fs::is_symlink(link));

    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test program.
    const int fd = open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    // Without raw mode the terminal could turn a carriage return into a newline, hold input back
    // until a line ends and echo it, and the exact comparisons below would fail.
    cfmakeraw(&t);
    cfsetspeed(&t, B9600);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
    // 24 is the XOR of the characters between "$" and "*", in hex.
    const std::string query = "$PSLIQ,RID*24\r";
    ASSERT_EQ(write(fd, query.data(), query.size()), static_cast<ssize_t>(query.size()));
    const std::string all = ReadUntil(
        fd,
        [](const std::string& t) {
            // The line end is searched for only after the head of the answer, because the echo
            // before it has a line end of its own and a read may stop in mid-sentence.
            const std::size_t at = t.find("$PSLIS,RID,");
            return at != std::string::npos && t.find("\r\n", at) != std::string::npos;
        },
        5000);
    close(fd);
    EXPECT_TRUE(all.starts_with("$PSLIQ,RID*24\r\n")) << all;  // the receiver's echo
    const std::size_t at = all.find("$PSLIS,RID,");
    ASSERT_NE(at, std::string::npos) << all;
    const std::string line = all.substr(at, all.find("\r\n", at) - at);
    std::uint8_t sum = 0;
    // The sum leaves out the "$" and stops before the "*", as the receiver's checksum does.
    for (char c : line.substr(1, line.find('*') - 1))
        sum ^= static_cast<std::uint8_t>(c);
    EXPECT_EQ(line, "$PSLIS,RID,ZEMBA,LBR2,2.01.05,03.01.02,1234*" + FormatC("%02X", sum));

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, 5000, status));
    pid = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // symlink_status looks at the link itself. Following it would report a link left dangling as
    // gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    // The transcript has the exchange, one line per sentence.
    const std::string transcript = Transcript();
    // The transcript writes the carriage return as a backslash and an r, then ends its own line
    // with a real newline.
    EXPECT_NE(transcript.find("> $PSLIQ,RID*24\\r\n"), std::string::npos) << transcript;
}

TEST_F(PtyEndToEnd, RefusesAnUnknownFamily) {
    Start("garmin");
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, 5000, status));
    pid = -1;
    // Exit status 2 marks a refused command line, against 0 for a session that ended normally.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "z0")));
}

// A pulled cable ends the session as a hang-up does: the terminal closes and the link goes.
TEST_F(PtyEndToEnd, APulledCableClosesTheTerminalAtItsTime) {
    Start("zemba", {"--fault", "pull-cable:300"});
    // The ready line is awaited first, so a link that is missing later was removed and not simply
    // never made.
    ASSERT_NE(ReadyLine().find("zemba"), std::string::npos);
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, 5000, status));
    pid = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "z0")));
    // The transcript is read after the program has exited, when nothing more can be written to it.
    EXPECT_NE(Transcript().find("! cable pulled"), std::string::npos) << Transcript();
}

// The program on the other end opens the terminal itself: a failing open cannot be played here.
TEST_F(PtyEndToEnd, RefusesAFailingOpen) {
    Start("vorrin", {"--fault", "fail-open:1"});
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, 5000, status));
    pid = -1;
    // The refusal comes before any session, so no ready line is awaited and no link may be left
    // behind.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "z0")));
}

}  // namespace
}  // namespace vadoreru::testing
