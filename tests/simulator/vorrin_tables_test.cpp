// A simulated Vorrin receiver's tables, internal log, temperature, self-test, factory defaults,
// reset and program mode, through the application's Vorrin dialect.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "simulator/vorrin/vorrin_receiver.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

Asked Vorrin(SimBench& bench, int code, std::optional<std::string_view> payload = std::nullopt) {
    return bench.Ask(family::kVorrin, code, payload);
}

// Each test gets its own receiver, already identified and with the echo off, so the tests can
// compare replies with bare values and change settings without affecting one another.
class VorrinReceiverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Vorrin(bench, code::kEmpty).result, ReplyComplete);
        ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
    }
    const sim::VorrinState& state() {
        return static_cast<sim::VorrinReceiver&>(bench.innerReceiver()).state();
    }

    SimBench bench{Family::kVorrin};
};

TEST_F(VorrinReceiverTest, TablesLoadedAreTheTablesDumped) {
    // Kept whole, because the same dump is compared again after the sites table has been loaded: a
    // load must touch just the table it names.
    const Asked almanac = Vorrin(bench, vorrin::kAlmanacTable, "=DUMP");
    ASSERT_EQ(almanac.result, ReplyComplete);
    EXPECT_EQ(almanac.reply.back(), '\r');  // so the file gets its empty separator line
    // A load: the prompt, the lines (answered by nothing), the empty line (answered "OK").
    EXPECT_EQ(Vorrin(bench, vorrin::kSitesTable, "=LOAD").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kDataLine, "0101 51.47790 -0.00150 45.2 NEW").result,
              ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kDataLine, "0202 52.00000 1.00000 12.0 NEW").result,
              ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kLastDataLine, "").result, ReplyComplete);
    // The rows come back in the order they were sent, each closed by a carriage return, and the
    // empty line that ended the load is not stored as a row.
    EXPECT_EQ(Vorrin(bench, vorrin::kSitesTable, "=DUMP").reply,
              "0101 51.47790 -0.00150 45.2 NEW\r0202 52.00000 1.00000 12.0 NEW\r");
    EXPECT_EQ(Vorrin(bench, vorrin::kAlmanacTable, "=DUMP").reply, almanac.reply);
    // Clearing the VBS tables empties both.
    EXPECT_EQ(Vorrin(bench, vorrin::kClearVbsTables).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kAlmanacTable, "=DUMP").reply, "");
    EXPECT_EQ(Vorrin(bench, vorrin::kSitesTable, "=DUMP").reply, "");
}

// A line the table cannot hold is refused at once and ends the load; the table keeps what it had
// and the receiver takes commands again.
TEST_F(VorrinReceiverTest, AMalformedTableLineIsRefusedAndTheTableKept) {
    // Both tables are recorded before the first load, as the reference for what has to survive
    // each refused one.
    const std::string sites = Vorrin(bench, vorrin::kSitesTable, "=DUMP").reply;
    const std::string almanac = Vorrin(bench, vorrin::kAlmanacTable, "=DUMP").reply;
    struct Bad {
        int table;
        const char* line;
    };
    // The bad lines are a row without its last field, a number of three digits instead of four, a
    // second field of 91.0, an almanac row starting with 33 and one whose last field is no number.
    for (const Bad& bad : {Bad{vorrin::kSitesTable, "0101 51.47790 -0.00150 45.2"},
                           Bad{vorrin::kSitesTable, "101 51.47790 -0.00150 45.2 NEW"},
                           Bad{vorrin::kSitesTable, "0101 91.0 -0.00150 45.2 NEW"},
                           Bad{vorrin::kAlmanacTable, "33 0 0 0 0 0 0 0 0 0"},
                           Bad{vorrin::kAlmanacTable, "01 0 0 0 0 0 0 0 0 x"}}) {
        SCOPED_TRACE(bad.line);
        ASSERT_EQ(Vorrin(bench, bad.table, "=LOAD").result, ReplyComplete);
        // A well-formed row goes in first, so the load is already half done when the bad line
        // arrives. The refusal has to drop this row too: 0303 must not show up in the dump.
        const char* good = bad.table == vorrin::kSitesTable
                               ? "0303 50.00000 2.00000 10.0 NEW"
                               : "04 0.00224 503712 -7.737E-09 0.95567 -0.98014 0.52861 5153.661 "
                                 "0.00025 0.00000";
        EXPECT_EQ(Vorrin(bench, vorrin::kDataLine, good).result, ReplyComplete);
        // Sent as the last line because that is the form whose answer is awaited; an ordinary data
        // line is answered by nothing, so its refusal would not be seen here.
        EXPECT_EQ(Vorrin(bench, vorrin::kLastDataLine, bad.line).result, ReplyFailed);
        // A dump that works also shows that the load is over, since during a load the receiver
        // would take the command as another table line.
        EXPECT_EQ(Vorrin(bench, vorrin::kSitesTable, "=DUMP").reply, sites);
        EXPECT_EQ(Vorrin(bench, vorrin::kAlmanacTable, "=DUMP").reply, almanac);
    }
}

TEST_F(VorrinReceiverTest, InternalLogReadsFlushesAndIsCreatedAfresh) {
    const Asked log = Vorrin(bench, vorrin::kInternalLog, " READ");
    ASSERT_EQ(log.result, ReplyComplete);
    EXPECT_EQ(log.reply,
              "2025-12-30 08:14:02 Power up\r2025-12-30 08:14:09 L-band lock\r2025-12-31 17:40:55 "
              "Power up\r");
    // Flushing leaves the log empty, without an entry of its own, whereas creating it afresh
    // starts it with one line.
    EXPECT_EQ(Vorrin(bench, vorrin::kInternalLog, " FLUSH").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kInternalLog, " READ").reply, "");
    EXPECT_EQ(Vorrin(bench, vorrin::kInternalLog, " CREATE").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kInternalLog, " READ").reply,
              "2026-01-01 00:00:00 Log created\r");
    EXPECT_EQ(Vorrin(bench, vorrin::kInternalLog, " BURN").result, ReplyFailed);
}

TEST_F(VorrinReceiverTest, InternalLogStaysReadableAfterManyEvents) {
    // The echo comes back with the first reset and stays on through the loop, and the resets still
    // have to complete with it. It is turned off once afterwards, before the log is read.
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(Vorrin(bench, vorrin::kReset).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
    // Just the result is checked: the answer must still be recognised as complete, whatever
    // entries the log holds by then.
    EXPECT_EQ(Vorrin(bench, vorrin::kInternalLog, " READ").result, ReplyComplete);
}

TEST_F(VorrinReceiverTest, TemperatureResetBringsMinimumAndMaximumToNow) {
    const Asked before = Vorrin(bench, vorrin::kTemperature);
    EXPECT_EQ(before.reply, "Temperature 41 degC (min 38 degC, max 45 degC)\r");
    // The plain query above needs no access, but " RESET" is accepted only in maintenance mode.
    // The current 41 then replaces both the minimum of 38 and the maximum of 45.
    ASSERT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=ON").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kTemperature, " RESET").reply,
              "Temperature 41 degC (min 41 degC, max 41 degC)\r");
}

TEST_F(VorrinReceiverTest, SelfTestReportsLineByLineAndCompletesOnItsLastLine) {
    // Read after SetUp, so the identification does not count. The time is the bench's own clock
    // and not the machine's, which is why the duration can be compared exactly.
    const std::int64_t start = bench.clock().NowMs();
    const Asked test = Vorrin(bench, vorrin::kSelfTest);
    EXPECT_EQ(test.result, ReplyComplete);
    EXPECT_NE(test.reply.find("RAM test passed\r"), std::string::npos);
    // The closing line ends the reply, and the 300 ms below leave no room for waiting after it:
    // the dialect must complete on this line and not on a timeout.
    EXPECT_TRUE(test.reply.ends_with("Self test completed.\r"));
    // Five steps and the end, 50 ms each.
    EXPECT_EQ(bench.clock().NowMs() - start, 300);
}

// The lengths of the long answers are settings; the self-test and factory defaults leave the
// command port at its factory speed, which the host must follow.
TEST(VorrinLongAnswers, ReportLengthsFollowTheSettingsAndThePortFallsBackTo9600) {
    // The port starts at 19200, away from its factory speed, so that the fall back to 9600 can be
    // noticed.
    SimBench bench(Family::kVorrin, "", {"config-lines=40", "self-test-lines=12", "baud=19200"});
    // The host has to be moved to the same speed before the first command, or the receiver would
    // not hear it.
    bench.SetHostBaud(19200);
    ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
    const Asked config = Vorrin(bench, vorrin::kConfiguration);
    ASSERT_EQ(config.result, ReplyComplete);
    // The last line has no carriage return after it, so 44 of them separate 45 lines, the fortieth
    // record being the last.
    EXPECT_EQ(std::count(config.reply.begin(), config.reply.end(), '\r'), 44);  // CRs between lines
    EXPECT_TRUE(config.reply.ends_with("Record 040: calibration 1040 good")) << config.reply;

    const Asked test = Vorrin(bench, vorrin::kSelfTest, "");
    ASSERT_EQ(test.result, ReplyComplete);
    // Searching for both lines as one string shows that the closing line follows directly on the
    // twelfth test.
    EXPECT_NE(test.reply.find("Test 12 passed\rSelf test completed.\r"), std::string::npos);
    // At 19200 baud the receiver hears nothing any more; at 9600 it does.
    EXPECT_EQ(bench.Ask(family::kVorrin, vorrin::kSerialNumber, std::nullopt, 500).result,
              ReplyIncomplete);
    bench.SetHostBaud(9600);
    ASSERT_EQ(Vorrin(bench, vorrin::kSerialNumber).result, ReplyComplete);

    // Factory defaults keep the port at 9600 and say so in its setting.
    ASSERT_EQ(Vorrin(bench, vorrin::kFactoryDefaults).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kFactoryDefaultsConfirmation).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
    // The setting's text has to agree with the speed really in use, although this receiver was
    // started with 19200.
    EXPECT_EQ(Vorrin(bench, vorrin::kCommandPortSettings).reply, "9600,8,N,1");
}

TEST_F(VorrinReceiverTest, FactoryDefaultsNeedTheirConfirmation) {
    // An angle other than the default of 5, so that settings left alone and settings restored give
    // different answers.
    ASSERT_EQ(Vorrin(bench, vorrin::kMaskAngle, "=30").result, ReplyComplete);
    // The prompt completes "FD"; anything but "Y" leaves the settings alone.
    EXPECT_EQ(Vorrin(bench, vorrin::kFactoryDefaults).result, ReplyComplete);
    // This query is itself the answer that is not "Y": it cancels the prompt and is still carried
    // out as a command.
    EXPECT_EQ(Vorrin(bench, vorrin::kMaskAngle).reply, "30");
    EXPECT_EQ(Vorrin(bench, vorrin::kFactoryDefaultsConfirmation).result,
              ReplyFailed);  // nothing to confirm any more
    // The prompt ends in a space, with no carriage return or "OK" after it, and the dialect has to
    // take it as a complete reply all the same.
    EXPECT_EQ(Vorrin(bench, vorrin::kFactoryDefaults).reply, "Restore factory defaults? [Y/N] ");
    EXPECT_EQ(Vorrin(bench, vorrin::kFactoryDefaultsConfirmation).result, ReplyComplete);
    // Back as from the factory: echo on again, the angle at its default.
    EXPECT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaskAngle).reply, "5");
}

TEST_F(VorrinReceiverTest, ProgramModePassesEverythingOnUntilTheLineIsQuiet) {
    // The toolkit puts the confirmation into the payload, after a carriage return.
    const Asked mode = Vorrin(bench, vorrin::kProgramMode, "=GPS NB\rY");
    EXPECT_EQ(mode.result, ReplyComplete);
    // No echo, value or "ERR": in program mode the line is passed on, and the receiver does not
    // act on it as a command.
    EXPECT_EQ(bench.Exchange("SN\r"), "");
    // The receiver leaves program mode by itself once the line has been silent. Nothing may be
    // sent during this time, and the same serial number query is then answered again.
    bench.RunFor(10000);
    EXPECT_EQ(Vorrin(bench, vorrin::kSerialNumber).reply, "40123");
    // The confirmation does not help an unknown target: the name is checked as well.
    EXPECT_EQ(Vorrin(bench, vorrin::kProgramMode, "=TURBO\rY").result, ReplyFailed);
}

TEST_F(VorrinReceiverTest, ServiceTableEditsAnswerWithTheNewTable) {
    const Asked table = Vorrin(bench, vorrin::kUplinkServiceTable);
    ASSERT_EQ(table.result, ReplyComplete);
    EXPECT_TRUE(
        table.reply.starts_with("01 1545065000 2438 0.000000 -0.270526 AORE (AORE beam)\r"));
    ASSERT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=ON").result, ReplyComplete);
    // The table prints its own form of what was given: 9 becomes "09", both angles get six
    // decimals, so -0.5 becomes "-0.500000", and the quotation marks go.
    const Asked added = Vorrin(bench, vorrin::kUplinkServiceTable,
                               " ADD 9 1537000000 1219 0.10000000000000 -0.5 \"Test uplink\"");
    ASSERT_EQ(added.result, ReplyComplete);
    EXPECT_NE(added.reply.find("09 1537000000 1219 0.100000 -0.500000 Test uplink\r"),
              std::string::npos);
    // Number and frequency together already exist, so the row is refused even though its name is a
    // new one.
    EXPECT_EQ(
        Vorrin(bench, vorrin::kUplinkServiceTable, " ADD 9 1537000000 1219 0.1 -0.5 \"Again\"")
            .result,
        ReplyFailed);
    const Asked deleted = Vorrin(bench, vorrin::kUplinkServiceTable, " DEL 9 1537000000");
    EXPECT_EQ(deleted.reply.find("Test uplink"), std::string::npos);
    // Service identifiers: fixed flush bytes have three columns, discovered ones a comment.
    const Asked ids = Vorrin(bench, vorrin::kServiceTable, " ADD 0x1234 0xABCD");
    EXPECT_NE(ids.reply.find("1234 ABCD 00 Discovered\r"), std::string::npos);
    EXPECT_NE(Vorrin(bench, vorrin::kServiceTable, " UPD 0x1234 0xABCD 0x5A")
                  .reply.find("1234 ABCD 5A\r"),
              std::string::npos);
    EXPECT_EQ(Vorrin(bench, vorrin::kServiceTable, " DEL 0x1234").reply.find("1234"),
              std::string::npos);
}

TEST_F(VorrinReceiverTest, CellTableAnswersOnlyAfterTheAccessCode) {
    // The access code alone opens this table; maintenance mode is not turned on in this test.
    EXPECT_EQ(Vorrin(bench, vorrin::kVrcTable).result, ReplyFailed);
    ASSERT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kVrcTable).reply,
              "3 101 0.898460 -0.000026\r7 45 0.900912 0.010472\r");
    // A write answers with the whole table. The new row is placed by its first number, so 4 comes
    // between 3 and 7, and the comma at the end does no harm.
    EXPECT_EQ(Vorrin(bench, vorrin::kVrcTable, "=4,77,0.500000,-1.000000,").reply,
              "3 101 0.898460 -0.000026\r4 77 0.500000 -1.000000\r7 45 0.900912 0.010472\r");
    // Zeros in the remaining fields delete the row instead of storing it: row 3 is gone from the
    // answer.
    EXPECT_EQ(Vorrin(bench, vorrin::kVrcTable, "=3,0,0,0").reply,
              "4 77 0.500000 -1.000000\r7 45 0.900912 0.010472\r");
    EXPECT_EQ(Vorrin(bench, vorrin::kVrcTable, "=32,1,0,0").result, ReplyFailed);
}

TEST_F(VorrinReceiverTest, GlonassSitesFollowTheirMask) {
    const Asked sites = Vorrin(bench, vorrin::kGlonassSites);
    ASSERT_EQ(sites.result, ReplyComplete);
    EXPECT_EQ(sites.reply,
              " 0 105 ON 55.7500 37.6200\r 1 107 OFF 55.8500 37.5200\r 2 106 <deleted>\r");
    // Bit n of the mask stands for site n. 0x00000002 has just bit 1 set, so site 0 goes from ON
    // to OFF and site 1 from OFF to ON.
    EXPECT_NE(Vorrin(bench, vorrin::kGlonassSites, "=0x00000002")
                  .reply.find(" 0 105 OFF 55.7500 37.6200\r 1 107 ON"),
              std::string::npos);
    EXPECT_NE(Vorrin(bench, vorrin::kGlonassSites, "=ALLON").reply.find(" 0 105 ON"),
              std::string::npos);
    EXPECT_EQ(Vorrin(bench, vorrin::kGlonassSites, "=SOME").result, ReplyFailed);
}

TEST_F(VorrinReceiverTest, OutputAndVasCommandsAreAcknowledged) {
    EXPECT_EQ(Vorrin(bench, vorrin::kSendToAuxiliaryPort, "=$GPGGA,...").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kVasStatus).reply, "1024");
    EXPECT_EQ(Vorrin(bench, vorrin::kVasClear).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kVasStatus).reply, "0");
    // Turning buffering off is acknowledged to the client, which keeps its delay.
    EXPECT_EQ(Vorrin(bench, vorrin::kVasBuffer, "=OFF").reply, "OFF");
    // "=ACK" is answered with the delay in force, 60, and this reply keeps its carriage return
    // where most single values lose theirs.
    EXPECT_EQ(Vorrin(bench, vorrin::kVasClientDelay, "=ACK").reply, "60\r");
}

}  // namespace
}  // namespace vadoreru::testing
