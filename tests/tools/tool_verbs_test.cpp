// The tools' verbs of the command-line tool on virtual time against the in-process simulator:
// what the receiver is sent, what is printed and the exit status.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/tools_term.h"
#include "cli/tools_verbs.h"
#include "platform/core/atomic_file.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/support/wire_tap.h"

namespace vadoreru {
namespace {

using Lines = std::vector<std::string>;

// Runs the command-line verbs in-process on a virtual clock. Receiver() must come first: it builds
// the simulated receiver and puts a WireTap in front of its port, and the verbs then talk through
// that tap. Afterwards a test can compare the wire, the two output streams and the exit status of
// the same run.
class ToolVerbRun : public ::testing::Test {
  protected:
    void Receiver(sim::SimulationPlan plan) {
        sim::BuiltReceiver built = sim::BuildReceiver(plan, clock);
        ASSERT_TRUE(built.receiver) << built.error;
        // The port takes the built receiver over, so the check and its error text have to come
        // before the move.
        simPort = std::make_unique<sim::SimulatedPort>(loop, std::move(built));
        tap = std::make_unique<testing::WireTap>(*simPort, clock);
        options.simulate = plan.family;
    }
    int Send(const std::string& text) {
        out.str("");
        err.str("");
        // Marks where this command's traffic starts, so LastWritten() cannot pick up a line from
        // an earlier Send() in the same test.
        mark_ = tap->transcript.size();
        return SendVerb(loop, *tap, options, text, out, err);
    }
    // The last line the program wrote.
    std::string LastWritten() const {
        std::string last;
        std::istringstream in(tap->transcript.substr(mark_));
        for (std::string line; std::getline(in, line);) {
            // Lines without " > " are skipped, and each later match replaces the one before. The
            // result is empty if nothing was written since the mark.
            const std::size_t arrow = line.find(" > ");
            if (arrow != std::string::npos) last = line.substr(arrow + 3);
        }
        return last;
    }

    // The declaration order matters: the loop is built on the clock, and the driver on both.
    // Members are destroyed in reverse, so the tap and the port go before the loop they use.
    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    std::unique_ptr<sim::SimulatedPort> simPort;
    std::unique_ptr<testing::WireTap> tap;
    LinkOptions options;
    std::ostringstream out;
    std::ostringstream err;

  private:
    std::size_t mark_ = 0;
};

TEST_F(ToolVerbRun, SendPrintsTheWholeReplyLineByLine) {
    Receiver({"vorrin", "", {"config-lines=80"}, {}});
    ASSERT_EQ(Send("CONFIG"), kExitOk) << err.str();
    EXPECT_EQ(LastWritten(), "CONFIG\\r");
    const std::string printed = out.str();
    // The 80 records make the reply longer than 2048 bytes, so output cut at that size would fail
    // here and lose Record 080. The CRs of the reply are printed as newlines.
    EXPECT_GT(printed.size(), 2048U);
    EXPECT_TRUE(printed.ends_with("Record 080: calibration 1080 good\nOK\n")) << printed;
}

TEST_F(ToolVerbRun, SendFramesForEachFamily) {
    struct Case {
        const char* family;
        const char* text;
        const char* written;  // how the line starts
        const char* reply;    // how the printed reply starts
    };
    const Case cases[] = {
        {"ostrel-mkiv", "$PRPS,QRY,DDV", "$PRPS,QRY,DDV*", "$PRPS,DDV,"},
        // The Zemba's rule for a typed command takes the next status, debug or "$GP" line.
        {"zemba", "$PSLIQ,RID", "$PSLIQ,RID*", "$"},
    };
    // Each pass builds a fresh receiver and tap. The expected text stops at the "*", which leaves
    // the checksum digits open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        Receiver({c.family, "", {}, {}});
        ASSERT_EQ(Send(c.text), kExitOk) << err.str();
        EXPECT_TRUE(LastWritten().starts_with(c.written)) << LastWritten();
        EXPECT_TRUE(LastWritten().ends_with("\\r\\n") || LastWritten().ends_with("\\r"))
            << LastWritten();
        EXPECT_TRUE(out.str().starts_with(c.reply)) << out.str();
    }
}

// A refusal and a lost answer give the same exit status; only the text on err tells them apart.
TEST_F(ToolVerbRun, ARefusalAndATimeOutFail) {
    Receiver({"vorrin", "", {}, {"drop:HELLO"}});
    EXPECT_EQ(Send("BOGUS"), kExitCancelled);
    EXPECT_NE(err.str().find("refused"), std::string::npos) << err.str();
    EXPECT_EQ(Send("HELLO"), kExitCancelled);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("timeout"), std::string::npos) << err.str();
}

TEST_F(ToolVerbRun, JsonHidesTheAccessCode) {
    Receiver({"vorrin", "", {"access-code=4711"}, {}});
    options.json = true;
    ASSERT_EQ(Send("PW=4711"), kExitOk) << err.str();
    EXPECT_EQ(LastWritten(), "PW=4711\\r");  // the receiver still gets it
    const nlohmann::json j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["command"], "PW=****");
    EXPECT_EQ(j["family"], "vorrin");
    EXPECT_EQ(j["result"], "done");
    // The JSON reply keeps the receiver's CRs, whereas the plain output turns them into newlines.
    EXPECT_EQ(j["reply"], "Access code accepted\rOK\r");
}

// Typed lines fed one at a time from the loop, only while the terminal takes them.
class ScriptedInput final : public TermInput {
  public:
    ScriptedInput(EventLoop& loop, Lines lines) : loop_(loop), lines_(std::move(lines)) {}
    void Start(std::function<void(const std::string&)> onLine,
               std::function<void()> onEnd) override {
        onLine_ = std::move(onLine);
        onEnd_ = std::move(onEnd);
        // The first line is fed from an idle task, not from within Start(), so the caller can
        // finish setting up before onLine runs.
        loop_.PostIdleTask([this] { Feed(); });
    }
    void SetPaused(bool paused) override {
        paused_ = paused;
        // Feed() stops while paused and posts nothing further, so resuming has to post the next
        // task itself.
        if (!paused) loop_.PostIdleTask([this] { Feed(); });
    }

  private:
    void Feed() {
        // A task posted before the pause may still run; it must not hand over a line.
        if (paused_) return;
        if (next_ == lines_.size()) {
            // More than one feed task can be pending, so the flag keeps the end from being
            // reported twice.
            if (!ended_) onEnd_();
            ended_ = true;
            return;
        }
        // next_ has moved on before the callback is entered. The callback may pause the input,
        // which is why paused_ is tested again afterwards.
        onLine_(lines_[next_++]);
        if (!paused_) loop_.PostIdleTask([this] { Feed(); });
    }
    EventLoop& loop_;
    Lines lines_;
    std::size_t next_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    std::function<void(const std::string&)> onLine_;
    std::function<void()> onEnd_;
};

TEST_F(ToolVerbRun, TermSendsEachLineAndPrintsTheRepliesAsTheTerminalLists) {
    Receiver({"vorrin", "", {}, {"drop:HELLO"}});
    // "exit" ends the session, so the SN after it is never answered: the output holds a single
    // serial number. The time-out of HELLO neither stops the session nor changes the exit status,
    // and the typed commands are not echoed.
    ScriptedInput input(loop, {"SN", "PW=0", "HELLO", "exit", "SN"});
    out.str("");
    err.str("");
    ASSERT_EQ(TermVerb(loop, *tap, options, input, out, err), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "R: Serial Number=40123\nOK\nR: Access code accepted\nOK\nA timeout error has "
              "occurred.  Operation aborted.\n");
}

class LogVerbRun : public ToolVerbRun {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("vadoreru-log-verb-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        request.out = (dir_ / "log.csv").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    int Log() {
        out.str("");
        err.str("");
        return LogVerb(loop, *tap, options, request, out, err);
    }
    Lines FileLines() const {
        std::string text;
        // ReadWholeFile returns a value only on failure, so an empty result means the text was
        // read.
        EXPECT_FALSE(ReadWholeFile(request.out, text).has_value());
        Lines lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline cuts at the LF, so the CR of each CR LF is still there to be checked and
            // then removed.
            EXPECT_TRUE(line.ends_with("\r")) << line;
            line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path dir_;
    LogRequest request;
};

TEST_F(LogVerbRun, WritesTheSameLogAsTheWindowForTheSamplesAskedFor) {
    Receiver({"vorrin", "", {}, {}});
    // One entry may hold several names separated by commas, and entries add up.
    request.attributes = {"signal-power,date-time", "vbs-flags"};
    request.intervalS = 5;
    request.samples = 3;
    options.json = true;
    ASSERT_EQ(Log(), kExitOk) << err.str();
    const Lines lines = FileLines();
    // The heading plus the three samples.
    ASSERT_EQ(lines.size(), 4U);
    // The bit order, not the order typed.
    EXPECT_EQ(lines[0],
              "Date & Time, Receiver Date & Time, Signal Power (dBm), GGA, GLL, GSA, VTG, Time, "
              "Almanac, Sites");
    // Nine commas make ten columns: the leading date and time, the two single attributes, and
    // seven columns from vbs-flags.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 9) << lines[i];
    // One JSON object a cycle.
    std::istringstream json(out.str());
    int objects = 0;
    for (std::string line; std::getline(json, line); ++objects) {
        const nlohmann::json j = nlohmann::json::parse(line);
        // The line numbers start at 1 and leave out the heading.
        EXPECT_EQ(j["line"], objects + 1);
        EXPECT_TRUE(j["values"].contains("signal-power"));
    }
    EXPECT_EQ(objects, 3);
}

TEST_F(LogVerbRun, StopsAfterTheDuration) {
    Receiver({"vorrin", "", {}, {}});
    request.attributes = {"actual-frequency"};
    request.intervalS = 10;
    // The duration is no multiple of the interval: the cycle due at 40 s falls outside it.
    request.durationS = 35;
    ASSERT_EQ(Log(), kExitOk) << err.str();
    // Cycles at 0, 10, 20 and 30 s.
    EXPECT_EQ(FileLines().size(), 5U);
    // The printed count leaves out the heading, which is the fifth line of the file.
    EXPECT_EQ(out.str(), "4 lines written to " + request.out + "\n");
}

TEST_F(LogVerbRun, RefusesWhatTheDialogWouldRefuseOrAsk) {
    Receiver({"vorrin", "", {}, {}});
    // No attribute has this name; the message has to mention the real one.
    request.attributes = {"frequency"};
    EXPECT_EQ(Log(), kExitCliUsage);
    EXPECT_NE(err.str().find("actual-frequency"), std::string::npos) << err.str();
    request.attributes = {"temperature"};
    request.intervalS = 0;
    EXPECT_EQ(Log(), kExitCliUsage);
    EXPECT_NE(err.str().find("at least once per second"), std::string::npos) << err.str();
    // An existing file is emptied only when the question is answered.
    request.intervalS = 1;
    const std::string old = "keep me\r\n";
    ASSERT_FALSE(
        WriteFileAtomically(
            request.out, std::span(reinterpret_cast<const std::uint8_t*>(old.data()), old.size()))
            .has_value());
    // With replace not set, the question stays open and has an exit status of its own. An explicit
    // false counts as a cancel. Neither may touch the old file.
    EXPECT_EQ(Log(), kExitUnanswered);
    request.replace = false;
    EXPECT_EQ(Log(), kExitCancelled);
    std::string text;
    EXPECT_FALSE(ReadWholeFile(request.out, text).has_value());
    EXPECT_EQ(text, old);
}

TEST_F(LogVerbRun, APulledCableEndsTheLogWithTheLinesKept) {
    Receiver({"vorrin", "", {}, {"pull-cable:45000"}});
    request.attributes = {"signal-quality"};
    request.intervalS = 10;
    EXPECT_EQ(Log(), kExitLink);
    EXPECT_NE(err.str().find("keeps every line written"), std::string::npos) << err.str();
    // The heading and at least two samples must survive the lost link, even though the verb
    // reports a failure.
    EXPECT_GE(FileLines().size(), 3U);
}

TEST_F(LogVerbRun, OnlyAVorrinLogs) {
    Receiver({"zemba", "", {}, {}});
    // The same attribute is accepted from a Vorrin, so the refusal here comes from the family and
    // is not a usage error.
    request.attributes = {"signal-quality"};
    EXPECT_EQ(Log(), kExitCancelled);
    EXPECT_NE(err.str().find("not available"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace vadoreru
