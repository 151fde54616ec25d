// A simulated Vorrin receiver, driven through the application's Vorrin dialect: identification,
// the status passes, settings that persist and the maintenance gate.

#include <gtest/gtest.h>

#include <string>

#include "engine/vorrin/replies.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// Passes the payload on as it is, so each caller writes the "=" of a set or the space before a
// word such as " FULL". Without a payload a setting is queried.
Asked Vorrin(SimBench& bench, int code, std::optional<std::string_view> payload = std::nullopt) {
    return bench.Ask(family::kVorrin, code, payload);
}

// The identification probe leaves echo off, as the toolkit does before anything else.
void Identify(SimBench& bench) {
    ASSERT_EQ(Vorrin(bench, code::kEmpty).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
}

// The maintenance group of the dialogs: access code, maintenance on, the command, maintenance off.
Asked InMaintenance(SimBench& bench, int code, std::optional<std::string_view> payload) {
    // The receiver refuses maintenance mode until the code has been accepted, so the order is
    // fixed. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=ON").reply, "ON");
    const Asked asked = Vorrin(bench, code, payload);
    // Sent whatever became of the command. When the command was a reset, the receiver has already
    // left maintenance mode, and it still has to answer "OFF".
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=OFF").reply, "OFF");
    return asked;
}

// Starts each preset with its echo on and goes through the probes one by one instead of calling
// Identify, because the replies in between are what is being tested.
TEST(VorrinIdentification, ProbesIdentifyEveryPreset) {
    for (std::string_view preset : {"standard", "old", "vas", "hp", "logging"}) {
        SCOPED_TRACE(preset);
        SimBench bench(Family::kVorrin, preset);
        // The empty command is completed by the receiver's "ERR"; the echo is still on.
        const Asked empty = Vorrin(bench, code::kEmpty);
        EXPECT_EQ(empty.result, ReplyComplete);
        const Asked echo = Vorrin(bench, vorrin::kEchoMode, "=OFF");
        EXPECT_EQ(echo.result, ReplyComplete);
        EXPECT_EQ(echo.reply, "OFF");
        // Nothing may be left over once a reply has been taken, or it would be read as the start
        // of the next one.
        EXPECT_EQ(bench.buffer(), "");
        // With the echo off, answers carry nothing but the value.
        EXPECT_EQ(
            Vorrin(bench, vorrin::kSerialNumber).reply,
            std::to_string(sim::MakeIdentity(Family::kVorrin, preset).identity->serialNumber));
    }
}

TEST(VorrinIdentification, EchoIsOnUntilTurnedOff) {
    SimBench bench(Family::kVorrin);
    // Raw exchanges, past the dialect, show the order on the line: echo, answer, then "OK".
    EXPECT_EQ(bench.Exchange("SN\r"), "SN\rSerial Number=40123\rOK\r");
    // The command that turns the echo off is still echoed itself; the next one is not.
    EXPECT_EQ(bench.Exchange("EO=OFF\r"), "EO=OFF\rEcho=OFF\rOK\r");
    EXPECT_EQ(bench.Exchange("SN\r"), "Serial Number=40123\rOK\r");
    // An empty line gets the same "ERR" as an unknown command. The dialect counts it as success
    // for the empty command alone, where any answer proves that a receiver is there.
    EXPECT_EQ(bench.Exchange("\r"), "ERR\r");
    EXPECT_EQ(bench.Exchange("NOSUCH\r"), "ERR\r");
}

TEST(VorrinStatus, PassOneAnswersParse) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    // The bench clock counts milliseconds from the start of 2026, so 3723000 is 3600 + 120 + 3
    // seconds. It is set after the identification so that the time read next is exact.
    bench.clock().AdvanceTo(3723000);  // 01:02:03 on the first day of 2026
    EXPECT_EQ(Vorrin(bench, vorrin::kSerialNumber).reply, "40123");
    EXPECT_EQ(Vorrin(bench, vorrin::kTime).reply, "01:02:03 01/01/2026");
    EXPECT_EQ(Vorrin(bench, vorrin::kDetectorMode).reply, "VBS");
    const Asked version = Vorrin(bench, vorrin::kVersion, " FULL");
    ASSERT_EQ(version.result, ReplyComplete);
    EXPECT_EQ(version.reply,
              "Software Version 02.13.03, built 14/03/2005\rDSP Version 1.07\rBoot Version "
              "02.10.00\rH/ware Version 2\r");
    const Asked active = Vorrin(bench, vorrin::kSoftwareSwitch);
    ASSERT_EQ(active.result, ReplyComplete);
    EXPECT_EQ(active.reply, "[1] 02.13.03.01");
    // The status view reads the firmware between "]" plus two characters and the last ".".
    const std::size_t from = active.reply.find(']') + 2;
    EXPECT_EQ(active.reply.substr(from, active.reply.rfind('.') - from), "02.13.03");
}

TEST(VorrinStatus, ReceiverClockTakesItsOffsetAndIgnoresTheTimeZone) {
    // The offset is in seconds. The clock still stands at midnight on 1 January 2026, so an hour
    // less also changes the day, the month and the year.
    SimBench bench(Family::kVorrin, "standard", {"clock-offset=-3600"});
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, vorrin::kTime).reply, "23:00:00 31/12/2025");
}

struct ClockFormCase {
    const char* form;
    const char* text;  // the clock at 08:09:05 on 7 March 2026
};

// One instant in each form. The day and the month are both below 13, so a reader that swaps them
// still gets a valid date, but a wrong one.
constexpr ClockFormCase kClockForms[] = {
    {"standard", "08:09:05 07/03/2026"},     {"labelled", "Time=08:09:05 07/03/2026"},
    {"date-first", "07/03/2026 08:09:05"},   {"dashes", "08:09:05 07-03-2026"},
    {"dots", "08:09:05 07.03.2026"},         {"iso-date", "08:09:05 2026-03-07"},
    {"two-digit-year", "08:09:05 07/03/26"},
};
// Counted from the start of 2026: 65 full days are 5616000 s, and 08:09:05 adds 29345 s, which
// gives 5645345 s.
constexpr std::int64_t kSeventhOfMarchMs = 5645345000;  // 08:09:05 on 7 March 2026

TEST(VorrinClockForm, EachFormChangesOnlyTheClockTextOfTheTimeAnswer) {
    for (const ClockFormCase& c : kClockForms) {
        SCOPED_TRACE(c.form);
        SimBench bench(Family::kVorrin, "standard", {std::string("clock-form=") + c.form});
        bench.clock().AdvanceTo(kSeventhOfMarchMs);
        // Compared with the whole answer, so the echo before the clock text and the "OK" after it
        // must stay the same in each form.
        EXPECT_EQ(bench.Exchange("TI\r"), std::string("TI\r") + c.text + "\rOK\r");
        EXPECT_EQ(bench.Exchange("EO=OFF\r"), "EO=OFF\rEcho=OFF\rOK\r");
        EXPECT_EQ(bench.Exchange("TI\r"), std::string(c.text) + "\rOK\r");
        // The clock cannot be set by this command, whatever its form.
        EXPECT_EQ(bench.Exchange("TI=1\r"), "ERR\r");
    }
    // Without the setting the receiver keeps its standard form.
    SimBench standard(Family::kVorrin);
    standard.clock().AdvanceTo(kSeventhOfMarchMs);
    EXPECT_EQ(standard.Exchange("TI\r"), "TI\r08:09:05 07/03/2026\rOK\r");
}

TEST(VorrinClockForm, TheDialectHandsOnEveryFormWhole) {
    for (const ClockFormCase& c : kClockForms) {
        SCOPED_TRACE(c.form);
        SimBench bench(Family::kVorrin, "standard", {std::string("clock-form=") + c.form});
        Identify(bench);
        bench.clock().AdvanceTo(kSeventhOfMarchMs);
        const Asked time = Vorrin(bench, 64);
        EXPECT_EQ(time.result, ReplyComplete);
        // The reply is the text with nothing removed. For "labelled" that includes "Time=", which
        // the dialect must not strip as it strips the name from other answers.
        EXPECT_EQ(time.reply, c.text);
        EXPECT_EQ(bench.buffer(), "");
    }
    // The status window reads the standard form as the instant the receiver meant.
    SimBench bench(Family::kVorrin);
    Identify(bench);
    bench.clock().AdvanceTo(kSeventhOfMarchMs);
    // The conversion has to read 07/03 day first: taken as 3 July it would give an instant months
    // away from the bench's own.
    EXPECT_EQ(vorrin::ReceiverTimeToUtc(Vorrin(bench, 64).reply), bench.clock().UtcSeconds());
}

TEST(VorrinStatus, PassTwoAnswersParse) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, vorrin::kPortSwap).reply, "OFF");
    const Asked config = Vorrin(bench, vorrin::kConfiguration);
    ASSERT_EQ(config.result, ReplyComplete);
    const std::size_t and3 = config.reply.find("and") + 3;
    // Cuts out what stands between the first "and" and the first "buffer", spaces included. New
    // wording in the configuration report that used either word earlier would move this cut.
    const std::string memory = config.reply.substr(and3, config.reply.find("buffer") - and3);
    EXPECT_EQ(memory, " 4mb ");
    EXPECT_EQ(Vorrin(bench, vorrin::kGpsType).reply, "GPS Type is G12_10HZ");
    EXPECT_EQ(Vorrin(bench, vorrin::kMessageOutputControl).reply, "0000");
    // This reply keeps its carriage return, unlike the options below, so the comparison has to
    // include it.
    EXPECT_EQ(Vorrin(bench, vorrin::kModel).reply, "Vorrin 12 Model\r");
    EXPECT_EQ(Vorrin(bench, vorrin::kOptions).reply, "VBS VRC FM");
}

TEST(VorrinStatus, OldFirmwareGivesModelAndOptionsOnlyInMaintenanceMode) {
    SimBench bench(Family::kVorrin, "old");
    Identify(bench);
    // The same query fails here and succeeds on the next line, so the failure comes from the
    // missing maintenance mode and not from an unknown command.
    EXPECT_EQ(Vorrin(bench, vorrin::kModel).result, ReplyFailed);
    EXPECT_EQ(InMaintenance(bench, vorrin::kModel, std::nullopt).reply, "Vorrin 8 Model\r");
    EXPECT_EQ(InMaintenance(bench, vorrin::kOptions, std::nullopt).reply, "VBS");
    // Status pass 2 reads the swap state plainly at every firmware.
    EXPECT_EQ(Vorrin(bench, vorrin::kPortSwap).reply, "OFF");
    // The old receiver reports no hardware number and twelve download areas.
    const Asked version = Vorrin(bench, vorrin::kVersion, " FULL");
    // The line is left out altogether, where the standard preset ends its version report with
    // "H/ware Version 2".
    EXPECT_EQ(version.reply.find("H/ware"), std::string::npos);
    EXPECT_NE(version.reply.find("Boot Version 01.09.05"), std::string::npos);
}

TEST(VorrinStatus, PassThreeAnswersParse) {
    // The quality is given at the start so that the reply of 3 further down can be traced to this
    // setting.
    SimBench bench(Family::kVorrin, "standard", {"quality=3"});
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, vorrin::kSignalPower).reply, "-134 dBm");
    EXPECT_EQ(Vorrin(bench, vorrin::kActualFrequency).reply, "1545066234");
    EXPECT_EQ(Vorrin(bench, vorrin::kServiceId).reply, "1");
    EXPECT_EQ(Vorrin(bench, vorrin::kSignalQuality).reply, "3");
    EXPECT_EQ(Vorrin(bench, vorrin::kVersionTimes).reply,
              "GGA:Y GLL:N GSA:Y VTG:Y Time:Y Alm:Y Sites:Y\r");
    EXPECT_EQ(Vorrin(bench, vorrin::kAntennaTrackingVoltage).reply, "4.85");
    EXPECT_EQ(Vorrin(bench, vorrin::kBitFrequencyError).reply, "-12");
    EXPECT_EQ(Vorrin(bench, vorrin::kCarrierFrequencyError).reply, "35");
    // Status values cannot be set.
    EXPECT_EQ(Vorrin(bench, vorrin::kSerialNumber, "=1").result, ReplyFailed);
}

struct SettingCase {
    int code;
    const char* payload;
    const char* shown;  // the value a query gives afterwards
};

TEST(VorrinSettings, ASetIsWhatTheNextQueryReturns) {
    // What is shown often differs from what was sent. The fix rate gains "Hz", 1.26 is rounded to
    // 1.3, 250 becomes 250.0, seconds of 30.000000 keep two decimals, "Yes" turns into "YES" and
    // the client delay keeps its carriage return. An empty value, as in the second terminator
    // case, is a valid one and reads back empty.
    const SettingCase cases[] = {
        {vorrin::kAuxiliaryPortRate, "=19200,8,N,1", "19200,8,N,1"},
        {vorrin::kAutoscan, "=OFF", "OFF"},
        {vorrin::kAutoscanDelay, "=120 45", "120 45"},
        {vorrin::kEnabledVrcCell, "=7", "7"},
        {vorrin::kDetectorMode, "=RTCM", "RTCM"},
        {vorrin::kDataPortOutputMode, "=ERTCM", "ERTCM"},
        {vorrin::kDataPortRate, "=38400,8,E,2", "38400,8,E,2"},
        {vorrin::kExternalRtcmMode, "=PRIMARY", "PRIMARY"},
        {vorrin::kFrequency, "=1539885000", "1539885000"},
        {vorrin::kMaskAngle, "=15", "15"},
        {vorrin::kCanbusOutput, "=DEERE", "DEERE"},
        {vorrin::kGpsControlLine1, "=0", "0"},
        {vorrin::kHeightDisplay, "=ON", "ON"},
        {vorrin::kReacquisitionDelay, "=NONE", "NONE"},
        {vorrin::kRemoteSitesEnabled, "=fffffff0", "fffffff0"},
        {vorrin::kRtcmTerminators, "=CR", "CR"},
        {vorrin::kRtcmTerminators, "=", ""},
        {vorrin::kSymbolRate, "=1219", "1219"},
        {vorrin::kUplink, "=AORW", "AORW"},
        {vorrin::kManualPosition, "=51,30,30.000000,N,0,7,15.000000,W",
         "51,30,30.00,N,0,7,15.00,W"},
        {vorrin::kInternalGpsRate, "=4800,8,N,1", "4800,8,N,1"},
        {vorrin::kAuxiliaryOutput, "=SCF", "SCF"},
        {vorrin::kFixRate, "=5.0", "5.0Hz"},
        {vorrin::kVasBuffer, "=ON", "ON"},
        {vorrin::kVasClientDelay, "=120", "120\r"},
        {vorrin::kVasRate, "=2400", "2400"},
        {vorrin::kVasMask, "=1-3,5", "1-3,5"},
        {vorrin::kDataLogging, "=ON", "ON"},
        {vorrin::kVbsExponent, "=1.26", "1.3"},
        {vorrin::kVbsMinimumDistance, "=250", "250.0"},
        {vorrin::kVbsMaximumSites, "=12", "12"},
        {vorrin::kFanControl, "=ON", "ON"},
        {vorrin::kFanSetpoints, "= 70.00, 60.00", "70.00, 60.00"},
        {vorrin::kMessageOutputControl, "=0001", "0001"},
        {vorrin::kDisplayPositionFormat, "=DM", "DM"},
        {vorrin::kExternalRtcmTimeout, "=20", "20"},
        {vorrin::kHpReceiver, "=Z12", "Z12"},
        {vorrin::kHpReceiverRate, "=57600", "57600"},
        {vorrin::kHpRate, "=5", "5"},
        {vorrin::kHpOutput, "=GGA,VTG,MON-HPQ", "GGA,VTG,MON-HPQ"},
        {vorrin::kHpOutputQ5AsQ2, "=Yes", "YES"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " " << c.payload);
        // A new receiver for each case, so a value left by an earlier one cannot make a set look
        // as if it had worked.
        SimBench bench(Family::kVorrin);
        Identify(bench);
        ASSERT_EQ(Vorrin(bench, c.code, c.payload).result, ReplyComplete);
        // Asked separately, because the reply to the set alone would not show that the value was
        // stored.
        const Asked query = Vorrin(bench, c.code);
        ASSERT_EQ(query.result, ReplyComplete);
        EXPECT_EQ(query.reply, c.shown);
    }
}

TEST(VorrinSettings, BadValuesAreRefusedAndChangeNothing) {
    // Here the third column is the value the receiver had before. The cases cover numbers out of
    // range, words and rates it does not know, a first fan setpoint below the second, a position
    // with fields missing, and modes this receiver does not offer.
    const SettingCase cases[] = {
        {vorrin::kMaskAngle, "=91", "5"},
        {vorrin::kAutoscan, "=MAYBE", "ON"},
        {vorrin::kAuxiliaryPortRate, "=12345,8,N,1", "9600,8,N,1"},
        {vorrin::kAuxiliaryPortRate, "=9600,9,N,1", "9600,8,N,1"},
        {vorrin::kVasMask, "=0,5", "0"},
        {vorrin::kFanSetpoints, "= 50.00, 60.00", "65.00, 55.00"},
        {vorrin::kManualPosition, "=51,30,30.0,N", "51,28,40.44,N,0,0,5.40,W"},
        {vorrin::kVbsExponent, "=4.0", "1.0"},
        {vorrin::kDetectorMode, "=HP", "VBS"},
        {vorrin::kDetectorMode, "=SCAN", "VBS"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " " << c.payload);
        SimBench bench(Family::kVorrin);
        Identify(bench);
        EXPECT_EQ(Vorrin(bench, c.code, c.payload).result, ReplyFailed);
        // A refused set must leave the old value whole, even when part of the payload was good, as
        // the speed in "=9600,9,N,1" is.
        EXPECT_EQ(Vorrin(bench, c.code).reply, c.shown);
    }
}

TEST(VorrinSettings, RtcmType3OffShowsOff) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    // This answer is a sentence and not a name with "=", so the dialect has to find the value in
    // it: "OFF" here, and the bare number when an interval is set.
    EXPECT_EQ(bench.Exchange("MTRTCM3\r"), "RTCM3 output OFF\rOK\r");
    EXPECT_EQ(Vorrin(bench, vorrin::kRtcmType3Output).reply, "OFF");
}

TEST(VorrinSettings, HpModeNeedsTheHpReceiver) {
    SimBench standard(Family::kVorrin);
    Identify(standard);
    // The same payload is a valid mode, but just on a receiver with the HP part; the preset below
    // even starts in it.
    EXPECT_EQ(Vorrin(standard, vorrin::kDetectorMode, "=HP").result, ReplyFailed);
    SimBench hp(Family::kVorrin, "hp");
    Identify(hp);
    EXPECT_EQ(Vorrin(hp, vorrin::kDetectorMode).reply, "HP");
    EXPECT_EQ(Vorrin(hp, vorrin::kMessageOutputControl).reply, "0001");
    EXPECT_EQ(Vorrin(hp, vorrin::kHpVersion).reply, "T4K 2.10");
    EXPECT_EQ(Vorrin(hp, vorrin::kHpSendSettings).result, ReplyComplete);
    // Commands younger than the firmware are unknown to it.
    SimBench old(Family::kVorrin, "old");
    Identify(old);
    // Plain queries without any value are refused here, so it is the command itself that this
    // firmware does not know.
    EXPECT_EQ(Vorrin(old, vorrin::kHpReceiver).result, ReplyFailed);
    EXPECT_EQ(Vorrin(old, vorrin::kMessageOutputControl).result, ReplyFailed);
}

TEST(VorrinSettings, CommandPortTakesItsNewSpeedAfterAnswering) {
    SimBench bench(Family::kVorrin, "standard", {"baud=9600"});
    // Host and receiver both start at 9600 explicitly, so the test does not depend on what the
    // bench uses by default.
    bench.SetHostBaud(9600);
    Identify(bench);
    // The reply has to leave at the old speed. If the port changed first, the host, still at 9600,
    // would lose the confirmation.
    EXPECT_EQ(Vorrin(bench, vorrin::kCommandPortSettings, "=19200,8,N,1").reply, "19200,8,N,1");
    EXPECT_EQ(bench.receiver().LineBaud(), 19200);
    EXPECT_EQ(bench.Exchange("SN\r"), "");  // the host still talks at 9600
    bench.SetHostBaud(19200);
    EXPECT_EQ(Vorrin(bench, vorrin::kSerialNumber).reply, "40123");
}

// One command at one firmware. plainWorks says whether it is accepted outside maintenance mode;
// inside it each of these commands is expected to work.
struct GateCase {
    const char* firmware;
    int code;
    const char* payload;  // nullptr: none
    bool plainWorks;
};

TEST(VorrinMaintenance, MtCommandsRunPlainlyOnlyWhereTheToolkitSendsThemPlainly) {
    // Most cases come in pairs around the version from which a command runs plainly. The limit
    // belongs to the command together with its payload: the log can be flushed from 02.05.04 but
    // read from 02.05.05, and the temperature can be queried at 02.13.03 while its " RESET" stays
    // behind the gate.
    const GateCase cases[] = {
        {"02.05.08", vorrin::kMaskAngle, nullptr, false},
        {"02.05.09", vorrin::kMaskAngle, nullptr, true},
        {"02.05.08", vorrin::kMaskAngle, "=15", false},
        {"02.13.03", vorrin::kMaskAngle, "=15", true},
        {"02.05.08", vorrin::kReacquisitionDelay, "=LONG", false},
        {"02.05.09", vorrin::kReacquisitionDelay, "=LONG", true},
        {"02.05.03", vorrin::kModel, nullptr, false},
        {"02.05.04", vorrin::kModel, nullptr, true},
        {"02.05.03", vorrin::kGpsControlLine1, "=1", false},
        {"02.05.04", vorrin::kGpsControlLine1, "=1", true},
        {"02.05.04", vorrin::kInternalLog, " READ", false},
        {"02.05.05", vorrin::kInternalLog, " READ", true},
        {"02.05.03", vorrin::kInternalLog, " FLUSH", false},
        {"02.05.04", vorrin::kInternalLog, " FLUSH", true},
        {"02.05.04", vorrin::kReset, nullptr, false},
        {"02.05.05", vorrin::kReset, nullptr, true},
        {"02.05.04", vorrin::kTemperature, nullptr, false},
        {"02.05.05", vorrin::kTemperature, nullptr, true},
        {"02.13.03", vorrin::kTemperature, " RESET", false},
        {"02.13.03", vorrin::kRtcmType3Output, "=10", false},
        {"02.05.03", vorrin::kPortSwap, nullptr, true},
        {"02.13.03", vorrin::kPortSwap, "=ON", false},
        {"02.05.03", vorrin::kGpsType, nullptr, true},
        {"02.13.03", vorrin::kGpsType, "=\"G12_5HZ\"", false},
        {"02.13.03", vorrin::kMaintenanceWrite, " 0x28001C \"%d\" 0", false},
        {"02.05.08", vorrin::kClearVbsTables, nullptr, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firmware << " code " << c.code << " "
                                          << (c.payload ? c.payload : "(none)"));
        std::optional<std::string_view> payload;
        // Assigned only when there is text, because a string_view must not be built from a null
        // pointer. A null payload stays "no payload", which differs from an empty one.
        if (c.payload) payload = c.payload;
        SimBench plain(Family::kVorrin, "standard", {std::string("firmware=") + c.firmware});
        Identify(plain);
        EXPECT_EQ(Vorrin(plain, c.code, payload).result,
                  c.plainWorks ? ReplyComplete : ReplyFailed);
        // A second receiver, since the plain attempt may have changed the first: a reset, for
        // instance, turns its echo back on.
        SimBench wrapped(Family::kVorrin, "standard", {std::string("firmware=") + c.firmware});
        Identify(wrapped);
        EXPECT_EQ(InMaintenance(wrapped, c.code, payload).result, ReplyComplete);
    }
}

TEST(VorrinMaintenance, TheAccessCodeMustBeRight) {
    SimBench bench(Family::kVorrin, "old");
    Identify(bench);
    const Asked wrong = Vorrin(bench, vorrin::kPassword, "=4712");
    EXPECT_EQ(wrong.result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=ON").result, ReplyFailed);
    // At this firmware even the query of the mask angle needs maintenance mode, which makes it a
    // simple test of whether the receiver is open.
    EXPECT_EQ(Vorrin(bench, vorrin::kMaskAngle).result, ReplyFailed);
    // The download prints the code unsigned: both forms open the receiver.
    SimBench negative(Family::kVorrin, "old", {"access-code=-2"});
    Identify(negative);
    // The unsigned form is the negative code plus 2 to the power 32: 4294967296 - 2 = 4294967294.
    EXPECT_EQ(Vorrin(negative, vorrin::kPassword, "=4294967294").result, ReplyComplete);
    EXPECT_EQ(Vorrin(negative, vorrin::kMaintenanceMode, "=ON").reply, "ON");
    EXPECT_EQ(Vorrin(negative, vorrin::kMaskAngle).reply, "5");
    // Leaving maintenance mode closes the receiver again.
    EXPECT_EQ(Vorrin(negative, vorrin::kMaintenanceMode, "=OFF").reply, "OFF");
    // The same query was answered before "=OFF", so the code accepted earlier no longer counts
    // once the mode has been left.
    EXPECT_EQ(Vorrin(negative, vorrin::kMaskAngle).result, ReplyFailed);
}

struct AccessCase {
    const char* configured;  // the receiver's access-code setting
    const char* sent;        // what PW carries
    bool opens;
};

TEST(VorrinMaintenance, OnlyTheConfiguredAccessCodeOpensMaintenanceMode) {
    // The cases fix how codes are compared. An empty code is not zero, and a code with a digit
    // missing or added does not match. Signed and unsigned forms of the same 32 bits do match, as
    // -2147483648 and 2147483648 do, while 2147483647 and -1 are different codes.
    const AccessCase cases[] = {
        {"0", "0", true},
        {"0", "4711", false},
        {"0", "", false},
        {"123456", "12345", false},
        {"123456", "1234567", false},
        {"2147483647", "2147483647", true},
        {"2147483647", "-1", false},
        {"-2147483648", "-2147483648", true},
        {"-2147483648", "2147483648", true},  // the same code written unsigned
        {"-2147483648", "-2147483647", false},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.configured << " given " << c.sent);
        // Starting with the echo off makes the raw answers below bare, with no identification
        // needed first.
        SimBench bench(Family::kVorrin, "standard",
                       {"echo=off", std::string("access-code=") + c.configured});
        const std::string pw = std::string("PW=") + c.sent + "\r";
        if (c.opens) {
            EXPECT_EQ(bench.Exchange(pw), "Access code accepted\rOK\r");
            EXPECT_EQ(bench.Exchange("MAINT=ON\r"), "Maintenance=ON\rOK\r");
            // Setting this interval is refused outside maintenance mode, so its success shows that
            // the mode is really open and not just reported as on.
            EXPECT_EQ(bench.Exchange("MTRTCM3=10\r"), "RTCM3 output every 10 seconds\rOK\r");
            continue;
        }
        // Refused as any wrong password is: "ERR", and maintenance mode stays shut.
        EXPECT_EQ(bench.Exchange(pw), "Access code rejected\rERR\r");
        EXPECT_EQ(bench.Exchange("MAINT=ON\r"), "ERR\r");
        EXPECT_EQ(bench.Exchange("MAINT\r"), "Maintenance=OFF\rOK\r");
        EXPECT_EQ(bench.Exchange("MTRTCM3=10\r"), "ERR\r");
        // Querying needs no maintenance mode, so it can show that the refused set above changed
        // nothing.
        EXPECT_EQ(bench.Exchange("MTRTCM3\r"), "RTCM3 output OFF\rOK\r");
    }
}

TEST(VorrinMaintenance, TheToolkitsGroupFailsAtEachStepAgainstAnotherCode) {
    SimBench bench(Family::kVorrin, "standard", {"access-code=4711"});
    Identify(bench);
    // The group is sent to its end although the first step fails. Each later step has to be
    // refused by itself, and none may hang or leave text behind.
    EXPECT_EQ(Vorrin(bench, 48, StandardAccessCodePayload()).result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, 19, "=ON").result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, 40, "=10").result, ReplyFailed);
    // Turning the mode off is answered normally even though it was never on, so the group can end
    // in the same way after a failure.
    EXPECT_EQ(Vorrin(bench, 19, "=OFF").reply, "OFF");
    EXPECT_EQ(Vorrin(bench, 40).reply, "OFF");
    EXPECT_EQ(bench.buffer(), "");
    // With the receiver's own code the same group goes through.
    EXPECT_EQ(Vorrin(bench, 48, "=4711").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, 19, "=ON").reply, "ON");
    EXPECT_EQ(Vorrin(bench, 40, "=10").result, ReplyComplete);
    // Still in maintenance mode here, and the sentence the receiver answers with is again reduced
    // to the bare number.
    EXPECT_EQ(Vorrin(bench, 40).reply, "10");
}

TEST(VorrinMaintenance, GpsTypeSetEndsWithAReset) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=ON").result, ReplyComplete);
    // The quotation marks belong to the payload; the value reads back without them.
    EXPECT_EQ(Vorrin(bench, vorrin::kGpsType, "=\"G12_5HZ\"").result, ReplyComplete);
    const Asked reset = Vorrin(bench, vorrin::kReset);
    EXPECT_EQ(reset.result, ReplyComplete);
    EXPECT_NE(reset.reply.find("Quelm"), std::string::npos);
    // The reset leaves maintenance mode and turns the echo back on.
    EXPECT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").reply, "OFF");
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode).reply, "OFF");
    // The new type must outlast the reset, unlike maintenance mode and the echo setting, which do
    // not.
    EXPECT_EQ(Vorrin(bench, vorrin::kGpsType).reply, "GPS Type is G12_5HZ");
}

}  // namespace
}  // namespace vadoreru::testing
