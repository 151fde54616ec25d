// The named faults: how they are written, and that each one does what its name says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/wire_text.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"
#include "platform/headless/virtual_time_driver.h"
#include "simulator/core/nmea.h"
#include "simulator/faults/faulty_receiver.h"
#include "simulator/link/simulated_port.h"
#include "simulator/receiver_factory.h"
#include "simulator/simulation_plan.h"
#include "tests/simulator/sim_bench.h"
#include "tests/support/shared_data.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// Counts start at one, so a zero is refused for commands, noise, blocks and opens. A time of zero
// is refused for slow but accepted for pull-cable. Drop, hangup, pull-cable and fail-open need a
// parameter, while noise and the boot faults can stand alone. The fault's name may be in capitals.
TEST(FaultPlans, AreReadOrRefusedWithTheirUsage) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"drop:SN", true},
        {"drop:3", true},
        {"drop:PSLIQ,LBR,TNS#2", true},
        {"drop:*", true},
        {"drop", false},
        {"drop:", false},
        {"drop:SN#0", false},
        {"drop:0", false},
        {"line-error:2", true},
        {"line-error:2:parity", true},
        {"line-error:2:break", true},
        {"line-error:2:static", false},
        {"bad-checksum:RID", true},
        {"slow:500", true},
        {"slow:500:SN", true},
        {"slow:abc", false},
        {"slow:0", false},
        {"refuse:DDD:nak", true},
        {"refuse:MTANGLE:warn", true},
        {"refuse:SN:maybe", false},
        {"hangup:4", true},
        {"hangup", false},
        {"noise", true},
        {"noise:3", true},
        {"noise:0", false},
        {"unsolicited:2", true},
        {"stall-boot", true},
        {"stall-boot:BOOT,BLOCK#3", true},
        {"nak-block", true},
        {"nak-block:2", true},
        {"nak-block:0", false},
        {"pull-cable:5000", true},
        {"pull-cable:0", true},
        {"pull-cable", false},
        {"pull-cable:soon", false},
        {"pull-cable:5000:SN", false},
        {"fail-open:2", true},
        {"fail-open:1:3", true},
        {"fail-open", false},
        {"fail-open:0", false},
        {"fail-open:1:0", false},
        {"melt:1", false},
        {"DROP:SN", true},
    };
    for (const Case& c : cases) {
        // A refused text must leave the plan empty and give an error to show, so a caller can rely
        // on either one being there.
        const sim::FaultParseResult parsed = sim::ParseFault(c.text);
        EXPECT_EQ(parsed.plan.has_value(), c.valid) << c.text << ": " << parsed.error;
        if (!c.valid) {
            EXPECT_FALSE(parsed.error.empty()) << c.text;
        }
    }
    // The error quotes the usage of the fault that was meant, here with its optional selector, and
    // not just a general refusal.
    EXPECT_NE(sim::ParseFault("slow:x").error.find("slow:MS[:SEL]"), std::string::npos);
}

TEST(FaultPlans, SelectorsMatchNamesByTheirParts) {
    const auto sel = [](const char* text) {
        // The plan is dereferenced unchecked, so the text must be a valid selector. The lambda
        // returns by value, which copies the selector out before the temporary parse result is
        // gone.
        return sim::ParseFault(std::string("drop:") + text).plan->selector;
    };
    // Matches takes the command's number among all commands, its name, and how often that name has
    // come so far. A selector may name the leading or the last part, but LBR from the middle does
    // not match, nor does DD as a piece of DDV. Letter case does not matter.
    EXPECT_TRUE(sel("DDV").Matches(1, "QRY,DDV", 1));
    EXPECT_TRUE(sel("qry,ddv").Matches(1, "QRY,DDV", 1));
    EXPECT_TRUE(sel("PSLIQ").Matches(1, "PSLIQ,LBR,TNS", 1));
    EXPECT_FALSE(sel("LBR").Matches(1, "PSLIQ,LBR,TNS", 1));
    EXPECT_FALSE(sel("DD").Matches(1, "QRY,DDV", 1));
    // With #2 the third argument decides, so the command may be the seventh overall. A bare number
    // looks at the first argument and ignores the name.
    EXPECT_TRUE(sel("SN#2").Matches(7, "SN", 2));
    EXPECT_FALSE(sel("SN#2").Matches(7, "SN", 3));
    EXPECT_TRUE(sel("3").Matches(3, "TI", 1));
    EXPECT_FALSE(sel("3").Matches(4, "TI", 1));
}

// A fault, and what the receiver answers to a series of commands with it in place.
struct FaultCase {
    const char* fault;
    Family family;
    // The exchanges run in order against one receiver, so counts and settings carry over from one
    // to the next.
    std::vector<std::pair<std::string, std::string>> exchanges;  // sent, answered
};

// The default line end is the one the receivers answer with. Commands to a Zemba are written with
// CR alone and pass it explicitly.
std::string Framed(const char* sentence, const char* lineEnd = "\r\n") {
    return sim::FrameSentence(sentence, lineEnd);
}

TEST(Faults, EachBehavesAsNamed) {
    const std::string sn = "Serial Number=40123\rOK\r";
    // A number alone counts all commands, so drop:2 hits the second SN; SN#2 counts only SN, so
    // the TI before it shifts the loss to the third command. A refused setting is not carried out:
    // after the WARN the mask angle still reads 5, and after the NAK the format is still VBS. The
    // noise contains a zero byte, so its string is built with an explicit length of 6. XOR with
    // 0x5A changes the checksum whatever its value, so the damaged one can't be right by chance.
    const FaultCase cases[] = {
        {"drop:SN",
         Family::kVorrin,
         {{"SN\r", ""}, {"TI\r", "00:00:00 01/01/2026\rOK\r"}, {"SN\r", ""}}},
        {"drop:2", Family::kVorrin, {{"SN\r", sn}, {"SN\r", ""}, {"SN\r", sn}}},
        {"drop:SN#2",
         Family::kVorrin,
         {{"TI\r", "00:00:00 01/01/2026\rOK\r"}, {"SN\r", sn}, {"SN\r", ""}, {"SN\r", sn}}},
        {"refuse:MTANGLE",
         Family::kVorrin,
         {{"MTANGLE=15\r", "ERR\r"}, {"SN\r", sn}, {"MTANGLE=15\r", "ERR\r"}}},
        {"refuse:MTANGLE#1:warn",
         Family::kVorrin,
         {{"MTANGLE=15\r", "WARN\r"}, {"MTANGLE\r", "Mask Angle=5\rOK\r"}}},
        {"refuse:DDD:nak",
         Family::kOstrelMkIV,
         {{Framed("$PRPS,DDD,M,03"), Framed("$PRPS,NAK")},
          {Framed("$PRPS,QRY,DDD"), Framed("$PRPS,NAK")},
          {Framed("$PRPS,QRY,DDS"), Framed("$PRPS,DDS,11100,6,2BE2,1,-120,1C,0,0,0001101")}}},
        {"refuse:2",
         Family::kZemba,
         {{Framed("$PSLIQ,SPD,B", "\r"), Framed("$PSLIS,SPD,B,9600")},
          {Framed("$PSLIS,LBR,FMT,B,RAW", "\r"), Framed("$PSLIS,NAK")},
          {Framed("$PSLIQ,LBR,FMT,B", "\r"), Framed("$PSLIS,LBR,FMT,B,VBS")}}},
        {"noise", Family::kVorrin, {{"SN\r", sn + std::string("\xFE\x00~\x7F#\xA5", 6)}}},
        {"noise:2",
         Family::kVorrin,
         {{"SN\r", sn}, {"SN\r", sn + std::string("\xFE\x00~\x7F#\xA5", 6)}}},
        {"unsolicited",
         Family::kZemba,
         {{Framed("$PSLIQ,SPD,A", "\r"),
           Framed("$PSLIS,SPD,A,9600") +
               Framed("$GPGSV,3,1,10,02,61,074,42,05,27,181,38,07,44,301,40,13,09,039,31")}}},
        {"bad-checksum:SPD",
         Family::kZemba,
         {{Framed("$PSLIQ,SPD,A", "\r"),
           "$PSLIS,SPD,A,9600*" + FormatC("%02X", sim::XorOf("PSLIS,SPD,A,9600") ^ 0x5A) +
               "\r\n"}}},
        {"stall-boot",
         Family::kZemba,
         {{std::string("\x02\x7F\x00\x04\x83\x03", 6), ""}, {"$", ""}}},
        {"stall-boot:BOOT,SYNC",
         Family::kZemba,
         {{std::string("\x02\x7F\x00\x04\x83\x03", 6), "####"}, {"$", ""}}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case gets a new receiver, so its command counts start afresh. With the echo off,
        // the expected texts hold only the answers and what the fault adds.
        SimBench bench(c.family, "standard", {"echo=off"}, {c.fault});
        for (const auto& [sent, answered] : c.exchanges) {
            EXPECT_EQ(bench.Exchange(sent), answered) << "sent " << sent;
        }
    }
}

TEST(Faults, SlowAnswersComeLate) {
    SimBench bench(Family::kVorrin, "standard", {"echo=off"}, {"slow:750:SN"});
    EXPECT_EQ(bench.Exchange("TI\r"), "00:00:00 01/01/2026\rOK\r");
    // The selector limits the delay to SN, so TI is answered without the virtual clock moving. The
    // 750 ms of the next exchange are then exact.
    EXPECT_EQ(bench.clock().NowMs(), 0);
    EXPECT_EQ(bench.Exchange("SN\r"), "Serial Number=40123\rOK\r");
    EXPECT_EQ(bench.clock().NowMs(), 750);
}

TEST(Faults, ALineErrorReplacesTheAnswer) {
    SimBench bench(Family::kVorrin, "standard", {"echo=off"}, {"line-error:SN:parity"});
    EXPECT_EQ(bench.Exchange("SN\r"), "");
    // The error stands in place of the answer: it is the only event, with no data event before or
    // after it.
    ASSERT_EQ(bench.events().size(), 1u);
    EXPECT_EQ(bench.events()[0].kind, sim::LinkEvent::Kind::kLineError);
    EXPECT_EQ(bench.events()[0].errors, line_error::kParity);
    EXPECT_NE(bench.transcript().find("! line error (parity)"), std::string::npos);
}

TEST(Faults, HangUpComesAfterTheAnswerAndSilencesTheLine) {
    SimBench bench(Family::kVorrin, "standard", {"echo=off"}, {"hangup:2"});
    EXPECT_EQ(bench.Exchange("SN\r"), "Serial Number=40123\rOK\r");
    EXPECT_EQ(bench.Exchange("SN\r"), "Serial Number=40123\rOK\r");
    EXPECT_TRUE(bench.link().hungUp());
    // The hang-up is the last event, behind the data of the second answer, so that answer arrives
    // whole.
    EXPECT_EQ(bench.events().back().kind, sim::LinkEvent::Kind::kHangUp);
    EXPECT_EQ(bench.Exchange("SN\r"), "");
    bench.link().Replug();
    // After replugging, the fault does not strike again, because command number 2 has already gone
    // by.
    EXPECT_EQ(bench.Exchange("SN\r"), "Serial Number=40123\rOK\r");
}

TEST(Faults, HangUpInTheMiddleOfADownload) {
    // DPD#2 counts only the data commands, not the mode command sent first. The second block is
    // therefore still acknowledged, and the third, at 00004, meets a dead line.
    SimBench bench(Family::kOstrelMkIV, "standard", {}, {"hangup:DPD#2"});
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadMode, "2").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadData, "00000,0102").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadData, "00002,0304").reply, "ACK");
    EXPECT_TRUE(bench.link().hungUp());
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadData, "00004,0506").result,
              ReplyIncomplete);
}

TEST(Faults, DamagedChecksumsFailTheApplicationsParse) {
    SimBench zemba(Family::kZemba, "no-echo", {}, {"bad-checksum:RID"});
    // A wrong checksum has to end as failed, not as incomplete; incomplete is the result for an
    // answer that never came, as after a hang-up.
    EXPECT_EQ(zemba.Ask(family::kZemba, zemba::kIdentity).result, ReplyFailed);
    SimBench ostrel(Family::kOstrelMkV, "standard", {}, {"bad-checksum:DDV"});
    EXPECT_EQ(ostrel.Ask(family::kOstrelMkV, ostrel::kIdentity).result, ReplyFailed);
}

TEST(Faults, UnsolicitedSentencesPassTheApplicationBy) {
    SimBench bench(Family::kOstrelMkIV, "standard", {}, {"unsolicited", "noise"});
    // The first answer is taken as soon as it is complete. What the two faults add behind it stays
    // in the input for the next Ask to deal with.
    const Asked first = bench.Ask(family::kOstrelMkIV, ostrel::kChannelSelectionMkIV);
    EXPECT_EQ(first.reply, "M,01");
    // The noise and the other talker's sentence that follow are skipped before the next answer.
    const Asked second = bench.Ask(family::kOstrelMkIV, ostrel::kChannelSelectionMkIV);
    EXPECT_EQ(second.result, ReplyComplete);
    EXPECT_EQ(second.reply, "M,01");
}

TEST(Faults, RealSentencesCanServeAsUnsolicitedTraffic) {
    std::vector<std::string> real = ReadSharedLines("nmea-real.txt");
    if (real.empty()) GTEST_SKIP() << "no shared NMEA sentences";
    // Sets the list to exactly 20 entries: a longer one is cut, a shorter one is filled up with
    // empty strings.
    real.resize(20);
    sim::Identity id = BenchIdentity(Family::kZemba, "no-echo", {});
    VirtualClock clock;
    // The sentences are handed over without std::move, because the comparison at the end still
    // reads real[0].
    auto receiver = std::make_unique<sim::FaultyReceiver>(
        sim::CreateReceiver(id, clock), std::vector{*sim::ParseFault("unsolicited").plan}, real);
    sim::SimulatorLink link(std::move(receiver));
    // The link is driven by hand, with each step at time 0, so only what is due at once is
    // collected. The span points into a temporary string that is gone after this statement, so the
    // link must be done with those bytes when the call returns.
    link.FromHost(sim::AsByteSpan(sim::FrameSentence("$PSLIQ,SPD,B", "\r")), 0);
    link.Advance(0);
    std::string out;
    for (const sim::LinkEvent& e : link.TakeDue(0))
        out.append(e.bytes.begin(), e.bytes.end());
    // The stored sentences carry no line end of their own; the receiver adds CR LF when it sends
    // one.
    EXPECT_EQ(out, sim::FrameSentence("$PSLIS,SPD,B,9600", "\r\n") + real[0] + "\r\n");
}

// The steps follow the loader's order: change speed, handshake, reset with the length, then a
// block and its check. The block has to be sent again before its check is repeated.
TEST(Faults, ABlockAnswered03OnceIsSentAgain) {
    SimBench bench(Family::kZemba, "standard", {}, {"nak-block:1"});
    bench.SetRaw(true);
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootChangeSpeed).reply, "####");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootHandshake).reply, "\x06");
    // Built from a list of characters because the data contains zero bytes, at which a plain
    // string literal would end.
    std::string length = {'\xFF', '\x03', '\x00', '\x00', '\x01', '\x00'};
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootReset, length).result, ReplyComplete);
    std::string block = {'\xFF', '\xFF'};
    block.append(256, '\xFF');
    // 256 bytes of 0xFF: the check byte rotates to 0x00 every eight bytes, so it is 0x00.
    const std::string check = {'\xFF', '\x00', '\x00'};
    // The first round is refused with 0x03, the second gets an empty reply. The result is
    // ReplyComplete in both, so only the reply text tells a refused block from an accepted one.
    for (const char* expected : {"\x03", ""}) {
        EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootBlock, block).result, ReplyComplete);
        EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootBlockCheck, check).reply, expected);
    }
}

// ---- Faults of the port: the cable and the adapter, on the in-process port ----

// Counts the line events the port raises, as the engine would take them.
class LineEventCounter final : public SerialEventSink {
  public:
    // Nothing to do here: the tests run the clock on and read afterwards instead of waiting for
    // the write to finish.
    void OnWriteComplete() override {}
    void OnLineEvent() override { ++lineEvents; }
    int lineEvents = 0;
};

class PortFaultTest : public ::testing::Test {
  protected:
    // The loop must let go of the port while it still exists, and a destructor's body runs before
    // the members are destroyed. The port is null if Make was not called or stopped at its ASSERT.
    ~PortFaultTest() override {
        if (port) loop.RemoveSerialSource(*port);
    }
    // Builds a Vorrin without echo. The built receiver moves into the port as a whole, together
    // with its port faults, and line events are reported to the counter from then on.
    void Make(std::vector<std::string> faults) {
        sim::BuiltReceiver built =
            sim::BuildReceiver({"vorrin", "", {"echo=off"}, std::move(faults)}, clock);
        ASSERT_TRUE(built.receiver) << built.error;
        port = std::make_unique<sim::SimulatedPort>(loop, std::move(built));
        loop.AddSerialSource(*port, events);
    }
    bool Open() {
        LineSettings line;
        line.portName = "sim";
        return port->Open(line);
    }
    // Writes the line and returns what has arrived a second later.
    std::string Ask(std::string_view line) {
        // A failed write gets a text of its own, so that it can't be mistaken for a receiver that
        // stays silent.
        if (!port->Write(sim::AsByteSpan(line))) return "(write failed)";
        // Each successful Ask moves the virtual clock on by a full second, which the tests with
        // timed faults have to count in.
        driver.RunFor(1000);
        std::string answer(256, '\0');
        // Read returns how many bytes it stored, and the string is cut to that. An answer longer
        // than 256 bytes would be returned only in part.
        answer.resize(port->Read({reinterpret_cast<std::uint8_t*>(answer.data()), answer.size()}));
        return answer;
    }

    const std::string sn = "Serial Number=40123\rOK\r";
    // The order of these members matters: the loop uses the clock, the driver uses both, and the
    // port uses the loop. Destruction runs backwards, so the port goes first and the clock last.
    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    LineEventCounter events;
    std::unique_ptr<sim::SimulatedPort> port;
};

TEST_F(PortFaultTest, FailOpenRefusesTheChosenOpensAndLeavesThePortClosed) {
    Make({"fail-open:2:2"});
    // The fault reads as two failures starting with open number 2, so opens 2 and 3 fail. The port
    // is not closed in between, so a refused open must also end the connection that the first one
    // made.
    for (const bool opens : {true, false, false, true, true}) {
        EXPECT_EQ(Open(), opens);
        EXPECT_EQ(port->IsOpen(), opens);
        // A successful open also clears the error left by the failed one before it.
        EXPECT_EQ(port->LastError().empty(), opens) << port->LastError();
    }
    // Only the port refused: the receiver behind it answers as ever.
    EXPECT_EQ(Ask("SN\r"), sn);
}

TEST_F(PortFaultTest, FailOpenRunsCombine) {
    // The first fault fails one open from the start, the second fails one open beginning with
    // number 3. Together they hit opens 1 and 3.
    Make({"fail-open:1", "fail-open:1:3"});
    for (const bool opens : {false, true, false, true})
        EXPECT_EQ(Open(), opens);
}

TEST_F(PortFaultTest, PullCableLosesTheLinkAtItsTimeWithoutAnyCommand) {
    Make({"pull-cable:5000"});
    ASSERT_TRUE(Open());
    EXPECT_EQ(Ask("SN\r"), sn);
    // The answer to SN may have raised line events of its own, so only the increase from here on
    // is checked.
    const int before = events.lineEvents;
    // The Ask took the clock to 1000 ms, so this stops at 4000 with the cable still in. The next
    // 1000 ms reach the pull at exactly 5000.
    driver.RunFor(3000);
    EXPECT_FALSE(port->LinkLost());
    driver.RunFor(1000);
    EXPECT_EQ(clock.NowMs(), 5000);
    EXPECT_TRUE(port->LinkLost());
    EXPECT_EQ(events.lineEvents, before + 1) << "the loss is told by a line event";
    EXPECT_EQ(Ask("SN\r"), "(write failed)");
    port->Close();
    // Closing the port does not bring the cable back: opening keeps failing until Replug is
    // called.
    EXPECT_FALSE(Open());
    EXPECT_NE(port->LastError().find("removed"), std::string::npos) << port->LastError();
    // Plugged in again, the cable stays in.
    port->Replug();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Ask("SN\r"), sn);
    // The clock is long past 5000 ms by now, so the pull must count as done and not be applied to
    // the new connection.
    driver.RunFor(10000);
    EXPECT_FALSE(port->LinkLost());
}

TEST_F(PortFaultTest, AnAnswerStillOnItsWayWhenTheCableIsPulledIsLost) {
    Make({"slow:500:SN", "pull-cable:300"});
    ASSERT_TRUE(Open());
    // The write succeeds at time 0, the cable goes at 300 ms and the answer would be due at 500.
    // The read at 1000 ms finds nothing, which gives an empty answer and not the text for a failed
    // write.
    EXPECT_EQ(Ask("SN\r"), "");
    EXPECT_TRUE(port->LinkLost());
}

TEST(PortFaults, TheEarliestPullCountsAndTheReceiverNeverSeesThePortsFaults) {
    VirtualClock clock;
    sim::BuiltReceiver built = sim::BuildReceiver(
        {"zemba", "", {}, {"pull-cable:900", "fail-open:2", "pull-cable:400"}}, clock);
    ASSERT_TRUE(built.receiver) << built.error;
    // Several pulls do not add up: of 900 and 400 the smaller counts, whatever the order in which
    // they are given.
    EXPECT_EQ(built.portFaults.pullCableAtMs, 400);
    // Without a starting number the failures begin with the first open, so a count of 2 covers
    // opens 1 and 2.
    EXPECT_TRUE(built.portFaults.OpenFails(1));
    EXPECT_TRUE(built.portFaults.OpenFails(2));
    EXPECT_FALSE(built.portFaults.OpenFails(3));
    // The cast gives null because the receiver was built without the fault wrapper: with port
    // faults alone there is nothing for it to do.
    EXPECT_EQ(dynamic_cast<sim::FaultyReceiver*>(built.receiver.get()), nullptr);
}

}  // namespace
}  // namespace vadoreru::testing
