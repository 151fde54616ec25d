// The Vorrin download and software switch, through the application's Vorrin dialect: the area
// table, the access code, the area choice, "READY", the Intel-hex lines, the switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/vorrin/vorrin_receiver.h"
#include "tests/simulator/sim_bench.h"
#include "tests/support/shared_data.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

Asked Vorrin(SimBench& bench, int code, std::optional<std::string_view> payload = std::nullopt) {
    return bench.Ask(family::kVorrin, code, payload);
}

// ASSERT in a helper returns from the helper alone, so a failure here marks the test as failed but
// the caller carries on with its next statement.
void Identify(SimBench& bench) {
    ASSERT_EQ(Vorrin(bench, code::kEmpty).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kEchoMode, "=OFF").result, ReplyComplete);
}

// A small firmware file of our own: two data records, an address record and the end record.
std::vector<std::string> SmallFirmware() {
    // Each Intel-hex record ends in a checksum that brings the sum of its bytes to 0 modulo 256.
    // In the address record 02 + 02 + 20 hex is 24, so the checksum is DC. Whoever changes a digit
    // must recompute it.
    return {":10000000A54DCA182530BB1D6D132CDED6237B2EC3",
            ":10001000D91E3F721FCB1971174494D6493C9D5C81", ":020000022000DC", ":00000001FF"};
}

// Sends a file the way the download does: every line as code 52, the last one as code 53.
Asked SendFile(SimBench& bench, const std::vector<std::string>& lines) {
    // The bound i + 1 < size leaves out the last line: of four lines, 0 to 2 go as data lines. The
    // list must not be empty, since that last line is taken with back().
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const Asked line = Vorrin(bench, vorrin::kDataLine, lines[i]);
        EXPECT_EQ(line.result, ReplyComplete) << lines[i];
        // The first refused line ends the transfer and its answer is returned, so the caller sees
        // the reason itself.
        if (line.result != ReplyComplete) return line;
    }
    return Vorrin(bench, vorrin::kLastDataLine, lines.back());
}

// Area lines of an "SD" answer, as the download reads them: number, address, status, version.
std::vector<std::string> AreaLines(const std::string& reply) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Each step cuts one line at its carriage return: "a\rb\r" gives "a" and "b" and leaves from
    // at 4, the size. Text without a closing return isn't added and trips the check below.
    for (std::size_t cr; (cr = reply.find('\r', from)) != std::string::npos; from = cr + 1) {
        lines.push_back(reply.substr(from, cr - from));
    }
    EXPECT_EQ(from, reply.size()) << "text after the last carriage return";
    return lines;
}

// The table lists areas from 0 upwards, so an index into AreaLines is the area number, which later
// tests rely on. The standard receiver has four areas, the old one twelve.
TEST(VorrinDownload, AreaTableReadsAsTheDownloadReadsIt) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    const Asked table = Vorrin(bench, vorrin::kSoftwareDownload);
    ASSERT_EQ(table.result, ReplyComplete);
    EXPECT_EQ(AreaLines(table.reply),
              (std::vector<std::string>{"0 0x000000 KERNEL 02.10.00", "1 0x040000 ACTIVE 02.13.03",
                                        "2 0x080000 OK 02.13.00", "3 0x0C0000 BLANK blank"}));
    SimBench old(Family::kVorrin, "old");
    Identify(old);
    EXPECT_EQ(AreaLines(Vorrin(old, vorrin::kSoftwareDownload).reply).size(), 12u);
}

// Walks through the whole sequence: access code, area choice, confirmation, data lines, then the
// switch. Area 3 starts out blank, so its OK status and the version 02.14.01, taken from the
// setting, show that the download took effect.
TEST(VorrinDownload, RunsToItsEndAndTheNewSoftwareCanBeSwitchedTo) {
    SimBench bench(Family::kVorrin, "standard", {"download-version=02.14.01"});
    Identify(bench);
    // The access code comes printed unsigned; the area choice is answered by its prompt.
    EXPECT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    const Asked area = Vorrin(bench, vorrin::kSoftwareDownload, "=3");
    ASSERT_EQ(area.result, ReplyComplete);
    EXPECT_EQ(area.reply.find("ACTIVE"), std::string::npos);
    const Asked ready = Vorrin(bench, vorrin::kDownloadConfirmation);
    ASSERT_EQ(ready.result, ReplyComplete);
    EXPECT_EQ(ready.reply, "READY\r");
    const Asked last = SendFile(bench, SmallFirmware());
    EXPECT_EQ(last.result, ReplyComplete);
    EXPECT_EQ(AreaLines(Vorrin(bench, vorrin::kSoftwareDownload).reply)[3],
              "3 0x0C0000 OK 02.14.01");
    // The switch: "SS" is answered by its prompt, "Y" by the demodulator's restart.
    const Asked sw = Vorrin(bench, vorrin::kSoftwareSwitch, "=3");
    ASSERT_EQ(sw.result, ReplyComplete);
    EXPECT_EQ(sw.reply.find("DATA"), std::string::npos);
    const Asked yes = Vorrin(bench, vorrin::kSoftwareSwitchLine, "Y");
    ASSERT_EQ(yes.result, ReplyComplete);
    EXPECT_NE(yes.reply.find("Demodulator"), std::string::npos);
    // The number in brackets is the running area, and the last part of the version matches it: .03
    // here, .01 for area 1 in the autodownload test.
    EXPECT_EQ(Vorrin(bench, vorrin::kSoftwareSwitch).reply, "[3] 02.14.01.03");
}

TEST(VorrinDownload, RealFirmwareFileIsTakenLineByLine) {
    std::vector<std::string> lines = ReadSharedLines("intel-hex-real.hex");
    if (lines.empty()) GTEST_SKIP() << "no shared firmware file";
    SimBench bench(Family::kVorrin);
    Identify(bench);
    ASSERT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kSoftwareDownload, "=2").result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kDownloadConfirmation).result, ReplyComplete);
    EXPECT_EQ(SendFile(bench, lines).result, ReplyComplete);
    // The cast is not checked at run time, so it is valid only for a bench of the Vorrin family.
    const auto& state = static_cast<sim::VorrinReceiver&>(bench.innerReceiver()).state();
    // The count includes the last line, sent under its own code, and the line mode shows that the
    // receiver is back to taking commands.
    EXPECT_EQ(state.transferLines, static_cast<int>(lines.size()));
    EXPECT_EQ(state.lineMode, sim::VorrinLineMode::kCommands);
}

// The record is the first one of SmallFirmware with its checksum raised from C3 to C4. The refusal
// also ends the transfer: the table can be asked for straight away, and area 2, OK in the standard
// table, now reads BAD.
TEST(VorrinDownload, ADamagedLineIsRefusedWithItsReason) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    ASSERT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kSoftwareDownload, "=2").result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kDownloadConfirmation).result, ReplyComplete);
    const Asked damaged =
        Vorrin(bench, vorrin::kDataLine, ":10000000A54DCA182530BB1D6D132CDED6237B2EC4");
    EXPECT_EQ(damaged.result, ReplyFailed);
    EXPECT_EQ(damaged.reply, "Record checksum wrong");
    EXPECT_EQ(AreaLines(Vorrin(bench, vorrin::kSoftwareDownload).reply)[2],
              "2 0x080000 BAD incomplete");
}

// Area 1 is the active one in the standard table. The full download test checks the opposite, that
// the prompt for area 3 lacks the word.
TEST(VorrinDownload, ActiveAreaIsNamedInTheAreaPrompt) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    ASSERT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_NE(Vorrin(bench, vorrin::kSoftwareDownload, "=1").reply.find("ACTIVE"),
              std::string::npos);
}

// No code is sent on either bench, so the kernel version alone makes the difference between
// refusal and acceptance.
TEST(VorrinDownload, TheAreaChoiceNeedsTheAccessCode) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, vorrin::kSoftwareDownload, "=2").result, ReplyFailed);
    // A receiver that reports no kernel version asks for no code (the toolkit sends none).
    SimBench noKernel(Family::kVorrin, "standard", {"third-version="});
    Identify(noKernel);
    EXPECT_EQ(Vorrin(noKernel, vorrin::kSoftwareDownload, "=2").result, ReplyComplete);
}

// The access code is given twice, once for maintenance mode and again for the download after that
// mode is switched off. Area 0 keeps the status KERNEL and its version after the transfer, where
// area 3 in the full test turns to OK.
TEST(VorrinDownload, KernelUpdateRunsInMaintenanceMode) {
    SimBench bench(Family::kVorrin);
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=ON").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceWrite, " 0x28001C \"%d\" 0").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kMaintenanceMode, "=OFF").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kSoftwareDownload, "=0").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kDownloadConfirmation).result, ReplyComplete);
    EXPECT_EQ(SendFile(bench, SmallFirmware()).result, ReplyComplete);
    EXPECT_EQ(AreaLines(Vorrin(bench, vorrin::kSoftwareDownload).reply)[0],
              "0 0x000000 KERNEL 02.10.00");
}

// The code is sent before each refused choice, so the refusals come from logging or buffering and
// not from a missing code. With the buffer off, the same choice passes on the same bench.
TEST(VorrinDownload, DataLoggingAndVasBufferingBlockIt) {
    SimBench logging(Family::kVorrin, "logging");
    Identify(logging);
    EXPECT_EQ(Vorrin(logging, vorrin::kDataLogging).reply, "ON");
    ASSERT_EQ(Vorrin(logging, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    const Asked refused = Vorrin(logging, vorrin::kSoftwareDownload, "=2");
    EXPECT_EQ(refused.result, ReplyFailed);
    SimBench vas(Family::kVorrin, "vas", {"vas-buffer=on"});
    Identify(vas);
    EXPECT_EQ(Vorrin(vas, vorrin::kVasBuffer).reply, "ON");
    ASSERT_EQ(Vorrin(vas, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(vas, vorrin::kSoftwareDownload, "=2").result, ReplyFailed);
    EXPECT_EQ(Vorrin(vas, vorrin::kVasBuffer, "=OFF").result, ReplyComplete);
    ASSERT_EQ(Vorrin(vas, vorrin::kPassword, StandardAccessCodePayload()).result, ReplyComplete);
    EXPECT_EQ(Vorrin(vas, vorrin::kSoftwareDownload, "=2").result, ReplyComplete);
}

// Identify can't be used at first because its echo command fails in this mode. After the download
// it must succeed, which shows that the receiver has left the mode.
TEST(VorrinDownload, AutodownloadModeTakesOnlyADownload) {
    SimBench bench(Family::kVorrin, "autodownload");
    // Identification fails with the text the view looks for.
    EXPECT_EQ(Vorrin(bench, code::kEmpty).result, ReplyComplete);
    const Asked echo = Vorrin(bench, vorrin::kEchoMode, "=OFF");
    EXPECT_EQ(echo.result, ReplyFailed);
    EXPECT_NE(echo.reply.find("Autodownload mode!"), std::string::npos);
    const Asked table = Vorrin(bench, vorrin::kSoftwareDownload);
    EXPECT_EQ(table.result, ReplyFailed);
    EXPECT_NE(table.reply.find("Autodownload mode!"), std::string::npos);
    // Without area table, access code or switch: "SD" and "Y" only.
    ASSERT_EQ(Vorrin(bench, vorrin::kSoftwareDownload, "=1").result, ReplyComplete);
    ASSERT_EQ(Vorrin(bench, vorrin::kDownloadConfirmation).result, ReplyComplete);
    EXPECT_EQ(SendFile(bench, SmallFirmware()).result, ReplyComplete);
    // Now it runs the software it got.
    Identify(bench);
    EXPECT_EQ(Vorrin(bench, vorrin::kSoftwareSwitch).reply, "[1] 02.13.03.01");
}

// A choice can fail at two points: area 0 is refused at once, while data area 3 gets its prompt
// and fails on the answer. Both "N" and "Y" end in ReplyFailed, and the area is chosen anew before
// "Y" is tried.
TEST(VorrinSwitch, DataAreasAreNamedAndRefused) {
    SimBench bench(Family::kVorrin, "vas");
    Identify(bench);
    const Asked prompt = Vorrin(bench, vorrin::kSoftwareSwitch, "=3");
    ASSERT_EQ(prompt.result, ReplyComplete);
    EXPECT_NE(prompt.reply.find("DATA"), std::string::npos);
    // The toolkit answers "N" to a data area; the answer then lacks "Demodulator".
    const Asked no = Vorrin(bench, vorrin::kSoftwareSwitchLine, "N");
    EXPECT_EQ(no.result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, vorrin::kSoftwareSwitch, "=0").result, ReplyFailed);
    EXPECT_EQ(Vorrin(bench, vorrin::kSoftwareSwitch, "=3").result, ReplyComplete);
    EXPECT_EQ(Vorrin(bench, vorrin::kSoftwareSwitchLine, "Y").result, ReplyFailed);
}

}  // namespace
}  // namespace vadoreru::testing
