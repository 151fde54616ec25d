// A simulated Vorrin receiver, driven through the application's Vorrin dialect: identification,
// the status passes, settings that persist and the maintenance gate.

#include <gtest/gtest.h>

#include <string>

#include "engine/vorrin/replies.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

Asked Vorrin(SimBench& bench, int code, std::optional<std::string_view> payload = std::nullopt) {
    return bench.Ask(family::kVorrin, code, payload);
}

// The identification probe leaves echo off, as the toolkit does before anything else.
void Identify(SimBench& bench) {
    ASSERT_EQ(Vorrin(bench, 300).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, 12, "=OFF").result, ReplyComplete);
}

// The maintenance group of the dialogs: access code, maintenance on, the command, maintenance off.
Asked InMaintenance(SimBench& bench, int code, std::optional<std::string_view> payload) {
    EXPECT_EQ(Vorrin(bench, 48, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, 19, "=ON").reply, "ON");
    const Asked asked = Vorrin(bench, code, payload);
    EXPECT_EQ(Vorrin(bench, 19, "=OFF").reply, "OFF");
    return asked;
}

TEST(VorrinIdentification, ProbesIdentifyEveryPreset) {
    for (std::string_view preset : {"standard", "old", "vas", "hp", "logging"}) {
        SCOPED_TRACE(preset);
        SimBench bench(Family::kVorrin, preset);
        // The empty command is completed by the receiver's "ERR"; the echo is still on.
        const Asked empty = Vorrin(bench, 300);
        EXPECT_EQ(empty.result, ReplyComplete);
        const Asked echo = Vorrin(bench, 12, "=OFF");
        EXPECT_EQ(echo.result, ReplyComplete);
        EXPECT_EQ(echo.reply, "OFF");
        EXPECT_EQ(bench.buffer(), "");
        // With the echo off, answers carry nothing but the value.
        EXPECT_EQ(
            Vorrin(bench, 58).reply,
            std::to_string(sim::MakeIdentity(Family::kVorrin, preset).identity->serialNumber));
    }
}

TEST(VorrinIdentification, EchoIsOnUntilTurnedOff) {
    SimBench bench(Family::kVorrin);
    EXPECT_EQ(bench.Exchange("SN\r"), "SN\rSerial Number=40123\rOK\r");
    EXPECT_EQ(bench.Exchange("EO=OFF\r"), "EO=OFF\rEcho=OFF\rOK\r");
    EXPECT_EQ(bench.Exchange("SN\r"), "Serial Number=40123\rOK\r");
    EXPECT_EQ(bench.Exchange("\r"), "ERR\r");
    EXPECT_EQ(bench.Exchange("NOSUCH\r"), "ERR\r");
}

TEST(VorrinStatus, PassOneAnswersParse) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    bench.clock().AdvanceTo(3723000);  // 01:02:03 on the first day of 2026
    EXPECT_EQ(Vorrin(bench, 58).reply, "40123");
    EXPECT_EQ(Vorrin(bench, 64).reply, "01:02:03 01/01/2026");
    EXPECT_EQ(Vorrin(bench, 9).reply, "VBS");
    const Asked version = Vorrin(bench, 68, " FULL");
    ASSERT_EQ(version.result, ReplyComplete);
    EXPECT_EQ(version.reply,
              "Software Version 02.13.03, built 14/03/2005\rDSP Version 1.07\rBoot Version "
              "02.10.00\rH/ware Version 2\r");
    const Asked active = Vorrin(bench, 61);
    ASSERT_EQ(active.result, ReplyComplete);
    EXPECT_EQ(active.reply, "[1] 02.13.03.01");
    // The status view reads the firmware between "]" plus two characters and the last ".".
    const std::size_t from = active.reply.find(']') + 2;
    EXPECT_EQ(active.reply.substr(from, active.reply.rfind('.') - from), "02.13.03");
}

TEST(VorrinStatus, ReceiverClockTakesItsOffsetAndIgnoresTheTimeZone) {
    SimBench bench(Family::kVorrin, "standard", {"clock-offset=-3600"});
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, 64).reply, "23:00:00 31/12/2025");
}

struct ClockFormCase {
    const char* form;
    const char* text;  // the clock at 08:09:05 on 7 March 2026
};

constexpr ClockFormCase kClockForms[] = {
    {"standard", "08:09:05 07/03/2026"},     {"labelled", "Time=08:09:05 07/03/2026"},
    {"date-first", "07/03/2026 08:09:05"},   {"dashes", "08:09:05 07-03-2026"},
    {"dots", "08:09:05 07.03.2026"},         {"iso-date", "08:09:05 2026-03-07"},
    {"two-digit-year", "08:09:05 07/03/26"},
};
constexpr std::int64_t kSeventhOfMarchMs = 5645345000;  // 08:09:05 on 7 March 2026

TEST(VorrinClockForm, EachFormChangesOnlyTheClockTextOfTheTimeAnswer) {
    for (const ClockFormCase& c : kClockForms) {
        SCOPED_TRACE(c.form);
        SimBench bench(Family::kVorrin, "standard", {std::string("clock-form=") + c.form});
        bench.clock().AdvanceTo(kSeventhOfMarchMs);
        EXPECT_EQ(bench.Exchange("TI\r"), std::string("TI\r") + c.text + "\rOK\r");
        EXPECT_EQ(bench.Exchange("EO=OFF\r"), "EO=OFF\rEcho=OFF\rOK\r");
        EXPECT_EQ(bench.Exchange("TI\r"), std::string(c.text) + "\rOK\r");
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
        EXPECT_EQ(time.reply, c.text);
        EXPECT_EQ(bench.buffer(), "");
    }
    // The status window reads the standard form as the instant the receiver meant.
    SimBench bench(Family::kVorrin);
    Identify(bench);
    bench.clock().AdvanceTo(kSeventhOfMarchMs);
    EXPECT_EQ(vorrin::ReceiverTimeToUtc(Vorrin(bench, 64).reply), bench.clock().UtcSeconds());
}

TEST(VorrinStatus, PassTwoAnswersParse) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, 43).reply, "OFF");
    const Asked config = Vorrin(bench, 76);
    ASSERT_EQ(config.result, ReplyComplete);
    const std::size_t and3 = config.reply.find("and") + 3;
    const std::string memory = config.reply.substr(and3, config.reply.find("buffer") - and3);
    EXPECT_EQ(memory, " 4mb ");
    EXPECT_EQ(Vorrin(bench, 78).reply, "GPS Type is G12_10HZ");
    EXPECT_EQ(Vorrin(bench, 95).reply, "0000");
    EXPECT_EQ(Vorrin(bench, 36).reply, "Vorrin 12 Model\r");
    EXPECT_EQ(Vorrin(bench, 37).reply, "VBS VRC FM");
}

TEST(VorrinStatus, OldFirmwareGivesModelAndOptionsOnlyInMaintenanceMode) {
    SimBench bench(Family::kVorrin, "old");
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, 36).result, ReplyFailed);
    EXPECT_EQ(InMaintenance(bench, 36, std::nullopt).reply, "Vorrin 8 Model\r");
    EXPECT_EQ(InMaintenance(bench, 37, std::nullopt).reply, "VBS");
    // Status pass 2 reads the swap state plainly at every firmware.
    EXPECT_EQ(Vorrin(bench, 43).reply, "OFF");
    // The old receiver reports no hardware number and twelve download areas.
    const Asked version = Vorrin(bench, 68, " FULL");
    EXPECT_EQ(version.reply.find("H/ware"), std::string::npos);
    EXPECT_NE(version.reply.find("Boot Version 01.09.05"), std::string::npos);
}

TEST(VorrinStatus, PassThreeAnswersParse) {
    SimBench bench(Family::kVorrin, "standard", {"quality=3"});
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, 47).reply, "-134 dBm");
    EXPECT_EQ(Vorrin(bench, 0).reply, "1545066234");
    EXPECT_EQ(Vorrin(bench, 56).reply, "1");
    EXPECT_EQ(Vorrin(bench, 59).reply, "3");
    EXPECT_EQ(Vorrin(bench, 70).reply, "GGA:Y GLL:N GSA:Y VTG:Y Time:Y Alm:Y Sites:Y\r");
    EXPECT_EQ(Vorrin(bench, 21).reply, "4.85");
    EXPECT_EQ(Vorrin(bench, 22).reply, "-12");
    EXPECT_EQ(Vorrin(bench, 24).reply, "35");
    // Status values cannot be set.
    EXPECT_EQ(Vorrin(bench, 58, "=1").result, ReplyFailed);
}

struct SettingCase {
    int code;
    const char* payload;
    const char* shown;  // the value a query gives afterwards
};

TEST(VorrinSettings, ASetIsWhatTheNextQueryReturns) {
    const SettingCase cases[] = {
        {1, "=19200,8,N,1", "19200,8,N,1"},
        {2, "=OFF", "OFF"},
        {3, "=120 45", "120 45"},
        {4, "=7", "7"},
        {9, "=RTCM", "RTCM"},
        {10, "=ERTCM", "ERTCM"},
        {11, "=38400,8,E,2", "38400,8,E,2"},
        {16, "=PRIMARY", "PRIMARY"},
        {17, "=1539885000", "1539885000"},
        {20, "=15", "15"},
        {23, "=DEERE", "DEERE"},
        {29, "=0", "0"},
        {33, "=ON", "ON"},
        {38, "=NONE", "NONE"},
        {49, "=fffffff0", "fffffff0"},
        {50, "=CR", "CR"},
        {50, "=", ""},
        {60, "=1219", "1219"},
        {65, "=AORW", "AORW"},
        {67, "=51,30,30.000000,N,0,7,15.000000,W", "51,30,30.00,N,0,7,15.00,W"},
        {72, "=4800,8,N,1", "4800,8,N,1"},
        {73, "=SCF", "SCF"},
        {79, "=5.0", "5.0Hz"},
        {80, "=ON", "ON"},
        {81, "=120", "120\r"},
        {82, "=2400", "2400"},
        {85, "=1-3,5", "1-3,5"},
        {86, "=ON", "ON"},
        {88, "=1.26", "1.3"},
        {89, "=250", "250.0"},
        {90, "=12", "12"},
        {91, "=ON", "ON"},
        {92, "= 70.00, 60.00", "70.00, 60.00"},
        {95, "=0001", "0001"},
        {100, "=DM", "DM"},
        {101, "=20", "20"},
        {102, "=Z12", "Z12"},
        {103, "=57600", "57600"},
        {104, "=5", "5"},
        {105, "=GGA,VTG,MON-HPQ", "GGA,VTG,MON-HPQ"},
        {108, "=Yes", "YES"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " " << c.payload);
        SimBench bench(Family::kVorrin);
        Identify(bench);
        ASSERT_EQ(Vorrin(bench, c.code, c.payload).result, ReplyComplete);
        const Asked query = Vorrin(bench, c.code);
        ASSERT_EQ(query.result, ReplyComplete);
        EXPECT_EQ(query.reply, c.shown);
    }
}

TEST(VorrinSettings, BadValuesAreRefusedAndChangeNothing) {
    const SettingCase cases[] = {
        {20, "=91", "5"},
        {2, "=MAYBE", "ON"},
        {1, "=12345,8,N,1", "9600,8,N,1"},
        {1, "=9600,9,N,1", "9600,8,N,1"},
        {85, "=0,5", "0"},
        {92, "= 50.00, 60.00", "65.00, 55.00"},
        {67, "=51,30,30.0,N", "51,28,40.44,N,0,0,5.40,W"},
        {88, "=4.0", "1.0"},
        {9, "=HP", "VBS"},
        {9, "=SCAN", "VBS"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " " << c.payload);
        SimBench bench(Family::kVorrin);
        Identify(bench);
        EXPECT_EQ(Vorrin(bench, c.code, c.payload).result, ReplyFailed);
        EXPECT_EQ(Vorrin(bench, c.code).reply, c.shown);
    }
}

TEST(VorrinSettings, RtcmType3OffShowsOff) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    EXPECT_EQ(bench.Exchange("MTRTCM3\r"), "RTCM3 output OFF\rOK\r");
    EXPECT_EQ(Vorrin(bench, 40).reply, "OFF");
}

TEST(VorrinSettings, HpModeNeedsTheHpReceiver) {
    SimBench standard(Family::kVorrin);
    Identify(standard);
    EXPECT_EQ(Vorrin(standard, 9, "=HP").result, ReplyFailed);
    SimBench hp(Family::kVorrin, "hp");
    Identify(hp);
    EXPECT_EQ(Vorrin(hp, 9).reply, "HP");
    EXPECT_EQ(Vorrin(hp, 95).reply, "0001");
    EXPECT_EQ(Vorrin(hp, 107).reply, "T4K 2.10");
    EXPECT_EQ(Vorrin(hp, 106).result, ReplyComplete);
    // Commands younger than the firmware are unknown to it.
    SimBench old(Family::kVorrin, "old");
    Identify(old);
    EXPECT_EQ(Vorrin(old, 102).result, ReplyFailed);
    EXPECT_EQ(Vorrin(old, 95).result, ReplyFailed);
}

TEST(VorrinSettings, CommandPortTakesItsNewSpeedAfterAnswering) {
    SimBench bench(Family::kVorrin, "standard", {"baud=9600"});
    bench.SetHostBaud(9600);
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, 6, "=19200,8,N,1").reply, "19200,8,N,1");
    EXPECT_EQ(bench.receiver().LineBaud(), 19200);
    EXPECT_EQ(bench.Exchange("SN\r"), "");  // the host still talks at 9600
    bench.SetHostBaud(19200);
    EXPECT_EQ(Vorrin(bench, 58).reply, "40123");
}

struct GateCase {
    const char* firmware;
    int code;
    const char* payload;  // nullptr: none
    bool plainWorks;
};

TEST(VorrinMaintenance, MtCommandsRunPlainlyOnlyWhereTheToolkitSendsThemPlainly) {
    const GateCase cases[] = {
        {"02.05.08", 20, nullptr, false},
        {"02.05.09", 20, nullptr, true},
        {"02.05.08", 20, "=15", false},
        {"02.13.03", 20, "=15", true},
        {"02.05.08", 38, "=LONG", false},
        {"02.05.09", 38, "=LONG", true},
        {"02.05.03", 36, nullptr, false},
        {"02.05.04", 36, nullptr, true},
        {"02.05.03", 29, "=1", false},
        {"02.05.04", 29, "=1", true},
        {"02.05.04", 34, " READ", false},
        {"02.05.05", 34, " READ", true},
        {"02.05.03", 34, " FLUSH", false},
        {"02.05.04", 34, " FLUSH", true},
        {"02.05.04", 39, nullptr, false},
        {"02.05.05", 39, nullptr, true},
        {"02.05.04", 44, nullptr, false},
        {"02.05.05", 44, nullptr, true},
        {"02.13.03", 44, " RESET", false},
        {"02.13.03", 40, "=10", false},
        {"02.05.03", 43, nullptr, true},
        {"02.13.03", 43, "=ON", false},
        {"02.05.03", 78, nullptr, true},
        {"02.13.03", 78, "=\"G12_5HZ\"", false},
        {"02.13.03", 71, " 0x28001C \"%d\" 0", false},
        {"02.05.08", 45, nullptr, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firmware << " code " << c.code << " "
                                          << (c.payload ? c.payload : "(none)"));
        std::optional<std::string_view> payload;
        if (c.payload) payload = c.payload;
        SimBench plain(Family::kVorrin, "standard", {std::string("firmware=") + c.firmware});
        Identify(plain);
        EXPECT_EQ(Vorrin(plain, c.code, payload).result,
                  c.plainWorks ? ReplyComplete : ReplyFailed);
        SimBench wrapped(Family::kVorrin, "standard", {std::string("firmware=") + c.firmware});
        Identify(wrapped);
        EXPECT_EQ(InMaintenance(wrapped, c.code, payload).result, ReplyComplete);
    }
}

TEST(VorrinMaintenance, TheAccessCodeMustBeRight) {
    SimBench bench(Family::kVorrin, "old");
    Identify(bench);
    const Asked wrong = Vorrin(bench, 48, "=4712");
    EXPECT_EQ(wrong.result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, 19, "=ON").result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, 20).result, ReplyFailed);
    // The download prints the code unsigned: both forms open the receiver.
    SimBench negative(Family::kVorrin, "old", {"access-code=-2"});
    Identify(negative);
    EXPECT_EQ(Vorrin(negative, 48, "=4294967294").result, ReplyComplete);
    EXPECT_EQ(Vorrin(negative, 19, "=ON").reply, "ON");
    EXPECT_EQ(Vorrin(negative, 20).reply, "5");
    // Leaving maintenance mode closes the receiver again.
    EXPECT_EQ(Vorrin(negative, 19, "=OFF").reply, "OFF");
    EXPECT_EQ(Vorrin(negative, 20).result, ReplyFailed);
}

struct AccessCase {
    const char* configured;  // the receiver's access-code setting
    const char* sent;        // what PW carries
    bool opens;
};

TEST(VorrinMaintenance, OnlyTheConfiguredAccessCodeOpensMaintenanceMode) {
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
        SimBench bench(Family::kVorrin, "standard",
                       {"echo=off", std::string("access-code=") + c.configured});
        const std::string pw = std::string("PW=") + c.sent + "\r";
        if (c.opens) {
            EXPECT_EQ(bench.Exchange(pw), "Access code accepted\rOK\r");
            EXPECT_EQ(bench.Exchange("MAINT=ON\r"), "Maintenance=ON\rOK\r");
            EXPECT_EQ(bench.Exchange("MTRTCM3=10\r"), "RTCM3 output every 10 seconds\rOK\r");
            continue;
        }
        // Refused as any wrong password is: "ERR", and maintenance mode stays shut.
        EXPECT_EQ(bench.Exchange(pw), "Access code rejected\rERR\r");
        EXPECT_EQ(bench.Exchange("MAINT=ON\r"), "ERR\r");
        EXPECT_EQ(bench.Exchange("MAINT\r"), "Maintenance=OFF\rOK\r");
        EXPECT_EQ(bench.Exchange("MTRTCM3=10\r"), "ERR\r");
        EXPECT_EQ(bench.Exchange("MTRTCM3\r"), "RTCM3 output OFF\rOK\r");
    }
}

TEST(VorrinMaintenance, TheToolkitsGroupFailsAtEachStepAgainstAnotherCode) {
    SimBench bench(Family::kVorrin, "standard", {"access-code=4711"});
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, 48, StandardAccessCodePayload()).result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, 19, "=ON").result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, 40, "=10").result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, 19, "=OFF").reply, "OFF");
    EXPECT_EQ(Vorrin(bench, 40).reply, "OFF");
    EXPECT_EQ(bench.buffer(), "");
    // With the receiver's own code the same group goes through.
    EXPECT_EQ(Vorrin(bench, 48, "=4711").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, 19, "=ON").reply, "ON");
    EXPECT_EQ(Vorrin(bench, 40, "=10").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, 40).reply, "10");
}

TEST(VorrinMaintenance, GpsTypeSetEndsWithAReset) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, 48, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, 19, "=ON").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, 78, "=\"G12_5HZ\"").result, ReplyComplete);
    const Asked reset = Vorrin(bench, 39);
    EXPECT_EQ(reset.result, ReplyComplete);
    EXPECT_NE(reset.reply.find("Quelm"), std::string::npos);
    // The reset leaves maintenance mode and turns the echo back on.
    EXPECT_EQ(Vorrin(bench, 12, "=OFF").reply, "OFF");
    EXPECT_EQ(Vorrin(bench, 19).reply, "OFF");
    EXPECT_EQ(Vorrin(bench, 78).reply, "GPS Type is G12_5HZ");
}

}  // namespace
}  // namespace vadoreru::testing
