// The in-process port: level-triggered like a real one, a write's completion before its answer,
// nothing inside Write, timing on the loop's clock, line errors and hang-ups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/wire_text.h"
#include "platform/core/event_loop.h"
#include "platform/headless/virtual_time_driver.h"
#include "simulator/core/nmea.h"
#include "simulator/faults/faulty_receiver.h"
#include "simulator/link/simulated_port.h"
#include "simulator/receiver_factory.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// Takes the port's events as the command engine does, and notes what it saw and when.
class Recorder final : public SerialEventSink {
  public:
    Recorder(SerialPort& port, VirtualClock& clock) : port_(port), clock_(clock) {}
    void OnWriteComplete() override {
        log.push_back("complete@" + std::to_string(clock_.NowMs()) + " waiting " +
                      std::to_string(port_.ClearLineErrors().bytesWaiting));
    }
    void OnLineEvent() override {
        // The status is taken first because its byte count sizes the read buffer; resize then
        // trims the text to what Read delivered.
        const LineStatus status = port_.ClearLineErrors();
        std::string data(status.bytesWaiting, '\0');
        data.resize(port_.Read({reinterpret_cast<std::uint8_t*>(data.data()), data.size()}));
        std::string entry = "line@" + std::to_string(clock_.NowMs());
        if (!data.empty()) entry += " " + data;
        if (status.errors != 0) entry += " errors " + std::to_string(status.errors);
        if (port_.LinkLost()) entry += " lost";
        log.push_back(entry);
    }
    std::vector<std::string> log;

  private:
    SerialPort& port_;
    VirtualClock& clock_;
};

// Runs a port, its loop and the receiver on one virtual clock. Tests call Make before Open, since
// port and recorder are null until then.
class PortTest : public ::testing::Test {
  protected:
    // Builds the chain from the inside out: receiver, fault wrapper if there are faults, port,
    // recorder, and last the registration with the loop, which gets the recorder called. Each
    // fault text must parse, since its plan is dereferenced directly.
    void Make(Family family, std::vector<std::string> settings = {},
              std::vector<std::string> faults = {}, sim::SimulatedPort::Options options = {}) {
        std::unique_ptr<sim::SimReceiver> receiver =
            sim::CreateReceiver(BenchIdentity(family, "standard", settings), clock);
        std::vector<sim::FaultPlan> plans;
        for (const std::string& f : faults)
            plans.push_back(*sim::ParseFault(f).plan);
        if (!plans.empty())
            receiver = std::make_unique<sim::FaultyReceiver>(std::move(receiver), plans);
        port = std::make_unique<sim::SimulatedPort>(loop, std::move(receiver), options);
        recorder = std::make_unique<Recorder>(*port, clock);
        loop.AddSerialSource(*port, *recorder);
    }
    bool Open(int baud = 9600) {
        LineSettings settings;
        settings.portName = "sim";
        settings.baudRate = baud;
        return port->Open(settings);
    }
    bool Write(std::string_view text) { return port->Write(sim::AsByteSpan(text)); }

    // Declared before the loop and the driver, which take it in their initialisers. Members are
    // destroyed in reverse order, so the port goes before the loop it was given.
    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    std::unique_ptr<sim::SimulatedPort> port;
    std::unique_ptr<Recorder> recorder;
};

// Each DispatchOne delivers one callback, so the order is checked step by step: the completion,
// the line event, then nothing left to do.
TEST_F(PortTest, CompletionComesFirstAndTheAnswerOnTheNextPass) {
    Make(Family::kVorrin, {"echo=off"});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write("SN\r"));
    // Nothing is readable, and nothing has been called, inside or right after Write.
    std::uint8_t byte = 0;
    EXPECT_EQ(port->Read({&byte, 1}), 0u);
    EXPECT_EQ(port->ClearLineErrors().bytesWaiting, 0u);
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_TRUE(loop.DispatchOne());
    EXPECT_EQ(recorder->log, std::vector<std::string>{"complete@0 waiting 0"});
    EXPECT_TRUE(loop.DispatchOne());
    EXPECT_EQ(recorder->log.back(), "line@0 Serial Number=40123\rOK\r");
    EXPECT_FALSE(loop.DispatchOne());
}

// Both commands are written before the loop runs, so the two answers reach the recorder as one
// line event while the completions stay separate.
TEST_F(PortTest, EveryWriteGetsExactlyOneCompletion) {
    Make(Family::kVorrin, {"echo=off"});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write("SN\r"));
    ASSERT_TRUE(Write("TI\r"));
    driver.RunReady();
    int completions = 0;
    for (const std::string& e : recorder->log)
        completions += e.starts_with("complete") ? 1 : 0;
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(recorder->log.back(), "line@0 Serial Number=40123\rOK\r00:00:00 01/01/2026\rOK\r");
}

TEST_F(PortTest, LatencyAndLineTimeRunOnTheLoopsClock) {
    // The options are the latency in ms and whether bytes take line time. The answer is complete
    // at 4 + 250 + 24 = 278 ms.
    Make(Family::kVorrin, {"echo=off"}, {}, {250, true});
    ASSERT_TRUE(Open(9600));
    ASSERT_TRUE(Write("SN\r"));
    driver.RunFor(1000);
    // 3 bytes at 9600 baud (10 bits each) take 4 ms; the 23-byte answer leaves 250 ms later and
    // takes 24 ms more.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"complete@4 waiting 0",
                                                       "line@278 Serial Number=40123\rOK\r"}));
}

// Round 0 opens the transfer; rounds 1 to 10 send blocks at addresses 0 to 1152, written as 00000
// to 00480 in hex. A block has 272 characters before framing, 16 of header and 256 hex digits, so
// ten of them need 2833 ms at 9600 baud. Framing, answers and the opening sentence bring the total
// past 3000.
TEST_F(PortTest, ADownloadTakesItsLineTime) {
    Make(Family::kOstrelMkIV, {}, {}, {0, true});
    ASSERT_TRUE(Open(9600));
    // Ten blocks of 128 bytes, each sent when the previous one was acknowledged.
    std::string block = "$PRPS,DPM,2";
    for (int i = 0; i <= 10; ++i) {
        if (i > 0) {
            block = FormatC("$PRPS,DPD,%05X,", (i - 1) * 128) + std::string(256, 'A');
        }
        const std::size_t before = recorder->log.size();
        ASSERT_TRUE(Write(sim::FrameSentence(block, "\r\n")));
        // Two new entries, the completion and the answer, end the round, so no block is written
        // before the previous acknowledgement is in.
        loop.RunUntil([&] { return recorder->log.size() >= before + 2; });
        EXPECT_NE(recorder->log.back().find("$PRPS,ACK"), std::string::npos)
            << recorder->log.back();
    }
    // About 290 bytes out and 15 back per block, at 1.04 ms a byte.
    EXPECT_GT(clock.NowMs(), 3000);
    EXPECT_LT(clock.NowMs(), 3500);
}

TEST_F(PortTest, LineErrorsAreRaisedAsLineEvents) {
    Make(Family::kVorrin, {"echo=off"}, {"line-error:SN:framing"});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write("SN\r"));
    driver.RunReady();
    // The entry holds the error flag and no text: the answer's bytes are not delivered with it.
    EXPECT_EQ(recorder->log.back(), "line@0 errors " + std::to_string(line_error::kFraming));
}

// The link drops on the first command. From then on Write and Open both fail until Replug, after
// which the port is opened again and the next command is answered.
TEST_F(PortTest, AHangUpLosesTheLinkUntilReplugged) {
    Make(Family::kVorrin, {"echo=off"}, {"hangup:1"});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write("SN\r"));
    driver.RunReady();
    EXPECT_EQ(recorder->log.back(), "line@0 lost");
    EXPECT_TRUE(port->LinkLost());
    EXPECT_FALSE(Write("SN\r"));
    EXPECT_FALSE(port->LastError().empty());
    EXPECT_FALSE(Open());
    port->Replug();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write("TI\r"));
    driver.RunReady();
    EXPECT_EQ(recorder->log.back(), "line@0 00:00:00 01/01/2026\rOK\r");
}

// A write at the wrong speed still completes, but no line event follows, even after 5 s. Opening
// again at 9600 makes the same receiver answer, stamped 5000 because the clock has moved on.
TEST_F(PortTest, AReceiverAtAnotherSpeedHearsNothing) {
    Make(Family::kVorrin, {"echo=off", "baud=9600"});
    ASSERT_TRUE(Open(19200));
    ASSERT_TRUE(Write("SN\r"));
    driver.RunFor(5000);
    EXPECT_EQ(recorder->log, std::vector<std::string>{"complete@0 waiting 0"});
    ASSERT_TRUE(Open(9600));
    ASSERT_TRUE(Write("SN\r"));
    driver.RunReady();
    EXPECT_EQ(recorder->log.back(), "line@5000 Serial Number=40123\rOK\r");
}

// Closed before the loop ran, the port drops the pending completion as well as the answer, hence
// the empty log. The second command goes out at 1000 ms, so the receiver's time reads 00:00:01,
// and the 100 ms latency puts the answer at 1100.
TEST_F(PortTest, ClosingLosesWhatHasNotArrived) {
    Make(Family::kVorrin, {"echo=off"}, {}, {100, false});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write("SN\r"));
    port->Close();
    EXPECT_FALSE(Write("SN\r"));
    driver.RunFor(1000);
    EXPECT_TRUE(recorder->log.empty());
    // Reopened, the line works again.
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write("TI\r"));
    driver.RunFor(1000);
    EXPECT_EQ(recorder->log.back(), "line@1100 00:00:01 01/01/2026\rOK\r");
}

TEST_F(PortTest, PeriodicOutputArrivesOnTime) {
    Make(Family::kZemba);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Write(sim::FrameSentence("$PSLIS,MSG,LBR,STS,B,1", "\r")));
    // Stops half a period after the fifth status sentence, so the list has exactly five entries.
    driver.RunFor(5500);
    std::vector<std::string> statusAt;
    for (const std::string& e : recorder->log) {
        if (e.find("LBR,STS") != std::string::npos) statusAt.push_back(e.substr(0, e.find(' ')));
    }
    EXPECT_EQ(statusAt, (std::vector<std::string>{"line@1000", "line@2000", "line@3000",
                                                  "line@4000", "line@5000"}));
    // A purge throws away what has arrived but not been read.
    port->Purge(true, true);
    EXPECT_EQ(port->ClearLineErrors().bytesWaiting, 0u);
}

}  // namespace
}  // namespace vadoreru::testing
