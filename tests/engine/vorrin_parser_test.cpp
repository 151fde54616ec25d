/*
 * Checks how text received from a Vorrin receiver is turned into a result, a reply value and a
 * rest that stays in the buffer. The table cases hand one command and one piece of text to
 * ExpectCase, first for the decision itself (line change, error word, terminator or prompt), then
 * for the extraction that follows once "OK\r" is found. The runaway and exchange tests use
 * ReplyFeeder instead, which keeps its buffer between reads, so they show what table rows cannot:
 * limits reached byte by byte, and leftovers of one reply met by the next command.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "engine/line_dialect.h"
#include "tests/engine/parse_case.h"
#include "tests/engine/reply_feeder.h"

namespace vadoreru {
namespace {

using testing::ExpectCase;
using testing::ParseCase;
using testing::ReplyFeeder;

// A row gives the command code, whether it has a payload, the payload and the received text, then
// the expected result, reply and rest of the buffer. For example "Echo=ON\rOK\rSN\r" for the echo
// query must give ReplyComplete, "ON" and the rest "SN\r".
class VorrinSteps : public ::testing::TestWithParam<ParseCase> {};

// The rows stand in the order of the decisions, and several hold text that two decisions could
// claim. Changing the order in which the parser tests for errors, terminators and prompts shows up
// here first.
TEST_P(VorrinSteps, DecideInOrder) {
    ExpectCase(family::kVorrin, GetParam());
}

// With nothing received, the command alone decides. The payload matters: a port settings change
// with "=9600" is complete at once, while the query of the same code waits for text. The last data
// line also waits although it has a payload, unlike the data lines before it.
INSTANTIATE_TEST_SUITE_P(
    EmptyInput, VorrinSteps,
    ::testing::Values(
        // Answered by the line change itself.
        ParseCase{vorrin::kCommandPortSettings, true, "=9600", "", ReplyComplete, "", ""},
        ParseCase{vorrin::kDataLine, true, ":1000", "", ReplyComplete, "", ""},
        ParseCase{vorrin::kCommandPortSettings, false, "", "", ReplyIncomplete, "", ""},
        ParseCase{vorrin::kLastDataLine, true, ":1000", "", ReplyIncomplete, "", ""},
        ParseCase{code::kEmpty, false, "", "", ReplyIncomplete, "", ""}));

// For "ERR" the reply keeps the text in front without the one character before the word, so
// "EO=X\rERR\r" gives "EO=X", and the text behind it is dropped. "WARN" works the other way: the
// "xx" in front is lost, the reply is empty, and what follows the word stays in the buffer. The
// empty probe is the exception where "ERR" counts as success.
INSTANTIATE_TEST_SUITE_P(
    ErrorsAndWarnings, VorrinSteps,
    ::testing::Values(
        // The empty probe is answered by "ERR": that completes it.
        ParseCase{code::kEmpty, false, "", "ERR", ReplyComplete, "", ""},
        ParseCase{code::kEmpty, false, "", "\rERR\r", ReplyComplete, "", ""},
        ParseCase{vorrin::kEchoMode, false, "", "EO=X\rERR\r", ReplyFailed, "EO=X", ""},
        ParseCase{vorrin::kEchoMode, false, "", "ERR\r", ReplyFailed, "", ""},
        // The error test comes before the terminator, wherever each is.
        ParseCase{vorrin::kEchoMode, false, "", "Echo=OFF\rOK\rERR\r", ReplyFailed, "Echo=OFF\rOK",
                  ""},
        ParseCase{vorrin::kEchoMode, false, "", "ERR\rEcho=OFF\rOK\r", ReplyFailed, "", ""},
        ParseCase{vorrin::kMaintenanceMode, true, "=ON", "xxWARN: locked\rmore", ReplyFailed, "",
                  ": locked\rmore"},
        ParseCase{vorrin::kMaintenanceMode, true, "=ON", "WARN\rOK\r", ReplyFailed, "", "\rOK\r"}));

// "OK" without its CR is not a terminator yet: the result stays incomplete, and the text stands
// both in the reply and in the buffer so the next read can continue it. Prompts are matched just
// as strictly, so "[Y/N]" without the closing blank still waits. On completion by "OK\r" the text
// behind it, such as "SN\r", is left for the next command, while a prompt remains part of the
// reply.
INSTANTIATE_TEST_SUITE_P(
    TerminatorAndPrompts, VorrinSteps,
    ::testing::Values(
        ParseCase{vorrin::kEchoMode, false, "", "Echo=OFF\rOK\r", ReplyComplete, "OFF", ""},
        ParseCase{vorrin::kEchoMode, false, "", "Echo=ON\rOK\rSN\r", ReplyComplete, "ON", "SN\r"},
        ParseCase{vorrin::kTemperature, false, "", "Temperature 41 degC\rOK\r", ReplyComplete,
                  "Temperature 41 degC\r", ""},
        ParseCase{vorrin::kEchoMode, false, "", "Echo=ON\rOK", ReplyIncomplete, "Echo=ON\rOK",
                  "Echo=ON\rOK"},
        ParseCase{vorrin::kFactoryDefaults, false, "", "Restore factory defaults [Y/N] ",
                  ReplyComplete, "Restore factory defaults [Y/N] ", ""},
        ParseCase{vorrin::kFactoryDefaults, false, "", "Restore factory defaults [Y/N]",
                  ReplyIncomplete, "Restore factory defaults [Y/N]",
                  "Restore factory defaults [Y/N]"},
        ParseCase{vorrin::kSelfTest, false, "", "Testing...\rTest completed.\r", ReplyComplete,
                  "Testing...\rTest completed.\r", ""},
        ParseCase{vorrin::kSoftwareDownload, true, "=1", "Erase area 1 (Y or YES)", ReplyComplete,
                  "Erase area 1 (Y or YES)", ""},
        ParseCase{vorrin::kSoftwareSwitch, true, "=2", "Switch to version 2 (Y or YES)?",
                  ReplyComplete, "Switch to version 2 (Y or YES)?", ""},
        ParseCase{vorrin::kDownloadConfirmation, false, "", "Y\rREADY\r", ReplyComplete,
                  "Y\rREADY\r", ""},
        ParseCase{vorrin::kAlmanacTable, true, "=LOAD", "Waiting for input.\r", ReplyComplete,
                  "Waiting for input.\r", ""},
        ParseCase{vorrin::kSitesTable, true, "=LOAD", "Waiting for input.\r", ReplyComplete,
                  "Waiting for input.\r", ""},
        // A port swap set is ended by whatever arrives; a query waits for its "OK".
        ParseCase{vorrin::kPortSwap, true, "=ON", "\x7f", ReplyComplete, "\x7f", ""},
        ParseCase{vorrin::kPortSwap, false, "", "MTSWAP\r", ReplyIncomplete, "MTSWAP\r",
                  "MTSWAP\r"},
        // A prompt belongs to its own command only.
        ParseCase{vorrin::kEchoMode, false, "", "[Y/N] ", ReplyIncomplete, "[Y/N] ", "[Y/N] "}));

// The extraction rules, applied to the text in front of "OK\r".
class VorrinExtraction : public ::testing::TestWithParam<ParseCase> {};

// Runs the same full parse as the steps above. A text that breaks the rule of its code therefore
// turns a reply that was properly ended by "OK\r" into ReplyFailed, and the refused text is kept
// in the reply with its CR.
TEST_P(VorrinExtraction, TurnsTheTextIntoTheValue) {
    ExpectCase(family::kVorrin, GetParam());
}

// The value is what follows the last "=", with blanks, tabs, CR and LF taken off both ends:
// "VBSPOS = 51.1,-0.2 = manual" gives "manual", not the coordinates. Taking the last "=" also lets
// an echoed command line in front do no harm. For the output control the payload selects the rule,
// so "MOC=0x1F" passes as a set while "MOC=0x0003" fails as a query.
INSTANTIATE_TEST_SUITE_P(
    KeywordThenValue, VorrinExtraction,
    ::testing::Values(
        ParseCase{vorrin::kEchoMode, false, "", "EO\rEcho = ON \rOK\r", ReplyComplete, "ON", ""},
        ParseCase{vorrin::kMaskAngle, false, "", "Mask Angle = 5.0\rOK\r", ReplyComplete, "5.0",
                  ""},
        ParseCase{vorrin::kManualPosition, false, "", "VBSPOS = 51.1,-0.2 = manual\rOK\r",
                  ReplyComplete, "manual", ""},
        ParseCase{vorrin::kHpOutputQ5AsQ2, false, "", "Q5 as Q2=\tOFF\r\n\rOK\r", ReplyComplete,
                  "OFF", ""},
        // Without "=" the text stays as it came, blanks and all.
        ParseCase{vorrin::kSerialNumber, false, "", " Serial 004711\rOK\r", ReplyComplete,
                  " Serial 004711\r", ""},
        // The keyword is case-sensitive and must be there.
        ParseCase{vorrin::kEchoMode, false, "", "echo=OFF\rOK\r", ReplyFailed, "echo=OFF\r", ""},
        ParseCase{vorrin::kSignalPower, false, "", "Level=3\rOK\r", ReplyFailed, "Level=3\r", ""},
        // Without a keyword.
        ParseCase{vorrin::kPassword, true, "=1234", "Password=\t1\r\nOK\r", ReplyComplete, "1", ""},
        ParseCase{vorrin::kAuxiliaryOutput, false, "", "AO=ON\rOK\r", ReplyComplete, "ON", ""},
        ParseCase{vorrin::kAuxiliaryOutput, false, "", "none\rOK\r", ReplyComplete, "none\r", ""},
        // Message output control: the keyword only counts for the query.
        ParseCase{vorrin::kMessageOutputControl, true, "=0x1F", "MOC=0x1F\rOK\r", ReplyComplete,
                  "0x1F", ""},
        ParseCase{vorrin::kMessageOutputControl, false, "", "Message Output Control = 0x0003\rOK\r",
                  ReplyComplete, "0x0003", ""},
        ParseCase{vorrin::kMessageOutputControl, false, "", "MOC=0x0003\rOK\r", ReplyFailed,
                  "MOC=0x0003\r", ""}));

// These codes check the text or accept it, but do not cut a value out of it, so the CR in front of
// "OK" stays in the reply. A user command goes further and keeps the "OK\r" as well. The model
// query still fails for a bare "QX-12\r". An empty probe answered by "OK\r" is complete, just as
// it is with "ERR".
INSTANTIATE_TEST_SUITE_P(
    WholeText, VorrinExtraction,
    ::testing::Values(
        ParseCase{vorrin::kModel, false, "", "Model: QX-12 (Quelm)\rOK\r", ReplyComplete,
                  "Model: QX-12 (Quelm)\r", ""},
        ParseCase{vorrin::kModel, false, "", "QX-12\rOK\r", ReplyFailed, "QX-12\r", ""},
        ParseCase{vorrin::kReset, false, "", "Quelm receiver restarting\rOK\r", ReplyComplete,
                  "Quelm receiver restarting\r", ""},
        ParseCase{vorrin::kSoftwareSwitchLine, true, "SS=1", "Demodulator 2 active\rOK\r",
                  ReplyComplete, "Demodulator 2 active\r", ""},
        ParseCase{vorrin::kVersion, false, "", "Version 02.13.03.01\rOK\r", ReplyComplete,
                  "Version 02.13.03.01\r", ""},
        ParseCase{vorrin::kVersionTimes, false, "", "Time: 12:00:01\rOK\r", ReplyComplete,
                  "Time: 12:00:01\r", ""},
        // Codes without a rule keep the text unchanged.
        ParseCase{vorrin::kFactoryDefaultsConfirmation, false, "", "Y\rOK\r", ReplyComplete, "Y\r",
                  ""},
        ParseCase{vorrin::kInternalLog, true, "=DUMP", " log line 1\rlog line 2\rOK\r",
                  ReplyComplete, " log line 1\rlog line 2\r", ""},
        ParseCase{code::kEmpty, false, "", "OK\r", ReplyComplete, "", ""},
        ParseCase{code::kUserCommand, true, "MTSTATUS", "status 1\rOK\r", ReplyComplete,
                  "status 1\rOK\r", ""}));

INSTANTIATE_TEST_SUITE_P(
    MeasuredValues, VorrinExtraction,
    ::testing::Values(
        // Position 18 of "Installed options: VBS VRC" is where the list starts.
        ParseCase{vorrin::kOptions, false, "", "Installed options: VBS VRC\rOK\r", ReplyComplete,
                  "VBS VRC", ""},
        ParseCase{vorrin::kOptions, false, "", "Options: VBS VRC\rOK\r", ReplyFailed,
                  "Options: VBS VRC\r", ""},
        ParseCase{vorrin::kAntennaTrackingVoltage, false, "", "Antenna voltage: 5.1 V\rOK\r",
                  ReplyComplete, "5.1", ""},
        ParseCase{vorrin::kAntennaTrackingVoltage, false, "", "Antenna voltage: 12\rOK\r",
                  ReplyComplete, "12", ""},
        ParseCase{vorrin::kAntennaTrackingVoltage, false, "", "Antenna Voltage: 5.1 V\rOK\r",
                  ReplyFailed, "Antenna Voltage: 5.1 V\r", ""},
        ParseCase{vorrin::kBitFrequencyError, false, "", "Bit frequency error: -12 Hz\rOK\r",
                  ReplyComplete, "-12", ""},
        ParseCase{vorrin::kCarrierFrequencyError, false, "", "Carrier frequency error: 250Hz\rOK\r",
                  ReplyComplete, "250", ""},
        ParseCase{vorrin::kCarrierFrequencyError, false, "", "Carrier offset: 250 Hz\rOK\r",
                  ReplyFailed, "Carrier offset: 250 Hz\r", ""},
        ParseCase{vorrin::kGpsControlLine1, false, "", "GPS control line 1, default is  High\rOK\r",
                  ReplyComplete, "H", ""},
        ParseCase{vorrin::kGpsControlLine4, false, "", "GPS control line 4 = Low\rOK\r",
                  ReplyComplete, "", ""},
        ParseCase{vorrin::kRtcmType3Output, false, "", "RTCM3 output OFF\rOK\r", ReplyComplete,
                  "OFF", ""},
        ParseCase{vorrin::kRtcmType3Output, false, "", "RTCM3 output every 10 seconds\rOK\r",
                  ReplyComplete, "10", ""},
        ParseCase{vorrin::kRtcmType3Output, false, "", "RTCM3 output\rOK\r", ReplyComplete, "", ""},
        ParseCase{vorrin::kRtcmType3Output, false, "", "RTCM 3 OFF\rOK\r", ReplyFailed,
                  "RTCM 3 OFF\r", ""},
        ParseCase{vorrin::kHpReceiverRate, false, "", "HP GPS Data Rate = 9600 bps\rOK\r",
                  ReplyComplete, "9600", ""},
        ParseCase{vorrin::kHpRate, false, "", "Position Rate = 5Hz\rOK\r", ReplyComplete, "5", ""},
        ParseCase{vorrin::kHpRate, false, "", "Position Rate = 5 Hz\rOK\r", ReplyComplete, "5 ",
                  ""}));

// Tables lose their heading, the text up to the first CR, so "Area Address\r1 0x10000\r" leaves "1
// 0x10000\r". A site table with a heading line and no rows behind it fails. The configuration
// loses CRs at both ends but keeps those between its lines, which its readers may need. The switch
// report is cut from "[" on, and an empty reply means the wording was right but named no version.
INSTANTIATE_TEST_SUITE_P(
    LinesAndLists, VorrinExtraction,
    ::testing::Values(
        ParseCase{vorrin::kUplinkServiceTable, false, "",
                  "SymRate Freq\r1200 1545.5\r600 1546.0\rOK\r", ReplyComplete,
                  "1200 1545.5\r600 1546.0\r", ""},
        ParseCase{vorrin::kServiceTable, false, "", "Flush none OK\r", ReplyComplete, "Flush none ",
                  ""},
        // A CR at the very start does not end a first line.
        ParseCase{vorrin::kVrcTable, false, "", "\rSiteId 100\rOK\r", ReplyComplete,
                  "\rSiteId 100\r", ""},
        ParseCase{vorrin::kSoftwareDownload, false, "", "Area Address\r1 0x10000\rOK\r",
                  ReplyComplete, "1 0x10000\r", ""},
        ParseCase{vorrin::kGlonassSites, false, "", "Site Latitude Longitude\r1 51.1 -0.2\rOK\r",
                  ReplyComplete, "1 51.1 -0.2\r", ""},
        ParseCase{vorrin::kGlonassSites, false, "", "Site Latitude Longitude 1\rOK\r", ReplyFailed,
                  "Site Latitude Longitude 1\r", ""},
        ParseCase{vorrin::kClearVbsTables, false, "", "OK\r", ReplyComplete, "", ""},
        ParseCase{vorrin::kClearVbsTables, false, "", "Tables cleared\rOK\r", ReplyFailed,
                  "Tables cleared\r", ""},
        ParseCase{vorrin::kSoftwareSwitch, false, "", "Currently running [1] 02.13.03.01 \rOK\r",
                  ReplyComplete, "[1] 02.13.03.01", ""},
        ParseCase{vorrin::kSoftwareSwitch, false, "", "Currently running none\rOK\r", ReplyComplete,
                  "", ""},
        ParseCase{vorrin::kSoftwareSwitch, false, "", "[1] 02.13.03.01\rOK\r", ReplyFailed,
                  "[1] 02.13.03.01\r", ""},
        // A switch is ended by its prompt; an "OK" instead means it did not happen.
        ParseCase{vorrin::kSoftwareSwitch, true, "=2", "Currently [1]\rOK\r", ReplyFailed,
                  "Currently [1]\r", ""},
        ParseCase{vorrin::kTime, false, "", " 12:00:00 01/02/2024 \rOK\r", ReplyComplete,
                  "12:00:00 01/02/2024", ""},
        ParseCase{vorrin::kConfiguration, false, "", "\rPort A 9600\rPort B 4800\r\rOK\r",
                  ReplyComplete, "Port A 9600\rPort B 4800", ""},
        ParseCase{vorrin::kGpsType, false, "", "GPS Type = Internal\rOK\r", ReplyComplete,
                  "GPS Type = Internal", ""},
        ParseCase{vorrin::kGpsType, false, "", "Type = Internal\rOK\r", ReplyFailed,
                  "Type = Internal\r", ""},
        // The self-test completes on its prompt; a plain "OK" means it did not run.
        ParseCase{vorrin::kSelfTest, false, "", "Busy\rOK\r", ReplyFailed, "Busy\r", ""}));

// The limit is 4096 bytes, tested from both sides. At 4095 the text is still kept for more input;
// one byte later the reply fails and the buffer is emptied, so the runaway text cannot be taken
// for the start of the next reply.
TEST(VorrinRunaway, CutOffAtTheByteLimit) {
    const ParseCase below{vorrin::kEchoMode,      false,           "",
                          std::string(4095, 'x'), ReplyIncomplete, std::string(4095, 'x'),
                          std::string(4095, 'x')};
    ExpectCase(family::kVorrin, below);
    ExpectCase(family::kVorrin, ParseCase{vorrin::kEchoMode, false, "", std::string(4096, 'x'),
                                          ReplyFailed, std::string(4096, 'x'), ""});
}

// The text is 49 * 5 = 245 bytes before the last CR, far below the byte limit, so the line limit
// alone can end it.
TEST(VorrinRunaway, CutOffAtTheLineLimit) {
    std::string lines;
    for (int i = 0; i < 49; ++i)
        lines += "line\r";
    ExpectCase(family::kVorrin,
               ParseCase{vorrin::kTemperature, false, "", lines, ReplyIncomplete, lines, lines});
    // A bare CR makes the 50th line: lines are counted by their CR, whether or not there is text
    // in front of it.
    lines += "\r";
    ExpectCase(family::kVorrin,
               ParseCase{vorrin::kTemperature, false, "", lines, ReplyFailed, lines, ""});
}

// A receiver that chatters one byte at a time is cut off exactly at the limit, not later, even
// though every parse only looks at the newest byte.
TEST(VorrinRunaway, ByteByByteChatterEndsAtTheLimit) {
    // The feeder holds one command and one buffer over the whole test, so what the parser
    // remembers between reads is under test along with the limit.
    ReplyFeeder feeder(family::kVorrin, vorrin::kTemperature);
    for (int i = 0; i < 4095; ++i)
        feeder.Feed("x");
    EXPECT_TRUE(feeder.answers().empty());
    // While the command is unanswered its reply already holds the text so far. The size shows that
    // no byte was lost or counted twice over 4095 separate parses.
    EXPECT_EQ(feeder.command().reply.Size(), 4095u);
    feeder.Feed("x");
    ASSERT_EQ(feeder.answers().size(), 1u);
    EXPECT_EQ(feeder.answers()[0].result, ReplyFailed);
    EXPECT_EQ(feeder.buffer(), "");

    // A fresh feeder for the line limit: 49 lines of 7 bytes are 343 bytes, so the byte limit
    // plays no part.
    ReplyFeeder lines(family::kVorrin, vorrin::kTemperature);
    // In pieces of one byte each CR comes in a read of its own, so the line count has to be
    // carried from one parse to the next.
    for (int i = 0; i < 49; ++i)
        lines.FeedInPieces("status\r", 1);
    EXPECT_TRUE(lines.answers().empty());
    lines.Feed("\r");
    ASSERT_EQ(lines.answers().size(), 1u);
    EXPECT_EQ(lines.answers()[0].result, ReplyFailed);
}

// A session with echo on: the receiver repeats each command line before it answers, and its
// bytes arrive in reads that cut lines anywhere. What a reply leaves behind (the CR after "ERR"
// when it comes in a later read) stays in the buffer for the next command.
TEST(VorrinExchange, EchoedSessionGivesEachCommandItsValue) {
    // One exchange: the command, the line it must be sent as, the raw answer and the value
    // expected from it. The order matters, since leftovers pass from one step to the next and the
    // answers carry no echo once "EO=OFF" has been answered.
    struct Step {
        int code;
        bool hasPayload;
        const char* payload;
        std::string sent;
        std::string received;
        ReplyResult result;
        std::string reply;
    } steps[] = {
        {code::kEmpty, false, "", "\r", "\rERR\r", ReplyComplete, ""},
        {vorrin::kEchoMode, false, "", "EO\r", "EO\rEcho=ON\rOK\r", ReplyComplete, "ON"},
        {vorrin::kSerialNumber, false, "", "SN\r", "SN\rSerial Number =  004711\rOK\r",
         ReplyComplete, "004711"},
        {vorrin::kTemperature, false, "", "MTTEMP\r", "MTTEMP\rTemperature 41 degC\rOK\r",
         ReplyComplete, "MTTEMP\rTemperature 41 degC\r"},
        {vorrin::kMaskAngle, true, "=7.5", "MTANGLE=7.5\r", "MTANGLE=7.5\rMask Angle = 7.5\rOK\r",
         ReplyComplete, "7.5"},
        {vorrin::kPassword, true, "=99", "PW=99\r", "PW=99\rERR\r", ReplyFailed, "PW=99"},
        {vorrin::kEchoMode, true, "=OFF", "EO=OFF\r", "EO=OFF\rEcho=OFF\rOK\r", ReplyComplete,
         "OFF"},
        // Echo is off from here on.
        {vorrin::kSerialNumber, false, "", "SN\r", "Serial Number =  004711\rOK\r", ReplyComplete,
         "004711"},
        {vorrin::kFactoryDefaults, false, "", "FD\r", "Restore factory defaults? [Y/N] ",
         ReplyComplete, "Restore factory defaults? [Y/N] "},
    };
    // The feeder gets the whole list of commands beforehand and moves on to the next one itself as
    // each is answered.
    std::vector<testing::CommandPlan> commands;
    for (const Step& step : steps) {
        CVrnCmd cmd(family::kVorrin, step.code, step.hasPayload, step.payload);
        // Checks the sending side on its own; the feeder deals with received text. The payload is
        // put directly behind the command word, so it brings its own "=": "=7.5" becomes
        // "MTANGLE=7.5\r".
        EXPECT_EQ(testing::AsString(BuildSentence(cmd)), step.sent);
        commands.push_back({step.code, step.hasPayload, step.payload});
    }
    // Pieces of 1 byte cut at each position, 3 and 7 cut lines and words unevenly, and 64 is
    // longer than the longest answer here, so each answer then comes in one read.
    for (const std::size_t piece : {1u, 3u, 7u, 64u}) {
        ReplyFeeder feeder(family::kVorrin, commands);
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            feeder.FeedInPieces(steps[i].received, piece);
            // Exactly one more answer per step: a missing one means a reply was not recognised, an
            // extra one that leftovers were taken for a reply. It must be an ASSERT because the
            // next lines index the answers.
            ASSERT_EQ(feeder.answers().size(), i + 1) << steps[i].sent << " in pieces of " << piece;
            EXPECT_EQ(feeder.answers()[i].result, steps[i].result) << steps[i].sent;
            EXPECT_EQ(feeder.answers()[i].reply, steps[i].reply) << steps[i].sent;
        }
        // The CR behind "ERR" arrives late in pieces of one byte and is left in the buffer. Being
        // empty at the end shows that the following commands took such leftovers along without
        // spoiling their own values.
        EXPECT_EQ(feeder.buffer(), "");
    }
}

}  // namespace
}  // namespace vadoreru
