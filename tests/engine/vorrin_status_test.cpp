// The Vorrin status passes: what each pass sends for a firmware version, how each reply becomes a
// document field, and the passes run through the engine against the simulated receiver.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "commands/codes.h"
#include "engine/status_parser.h"
#include "engine/vorrin/replies.h"
#include "engine/vorrin/status.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/golden.h"
#include "tests/support/recording_status_parser.h"
#include "tests/support/status_pass_fixture.h"

namespace vadoreru::testing {
namespace {

// 2026-02-01 12:34:56 UTC (1769949296 s), the clock text most cases answer with.
constexpr const char* kReceiverTime = "12:34:56 01/02/2026";
// Four seconds after the receiver's 1769949296, so a test can tell the receiver's own time from
// the PC time at which it was read.
constexpr std::int64_t kPcTime = 1769949300;

// ---- Replies to hand-built passes ----

// The replies as the Vorrin dialect leaves them in cmd.reply, for a receiver in good order.
const std::map<int, std::string>& UsualReplies() {
    // Built once and shared; RunPass copies it before putting in the replies of a case. The key is
    // the command code, so two commands with the same code in one pass cannot be given different
    // answers.
    static const std::map<int, std::string> replies = {
        {vorrin::kSerialNumber, "40123"},
        {vorrin::kTime, kReceiverTime},
        {vorrin::kDetectorMode, "VBS"},
        {vorrin::kVersion,
         "Software Version 02.13.03, built 14/03/2005\rDSP Version 1.07\r"
         "Boot Version 02.10.00\rH/ware Version 2\r"},
        {vorrin::kSoftwareSwitch, "[1] 02.13.03.01"},
        {vorrin::kModel, "Vorrin 12 Model\r"},
        {vorrin::kOptions, "VBS VRC FM"},
        {vorrin::kPortSwap, "OFF"},
        {vorrin::kConfiguration,
         "Memory: 2mb program and 4mb buffer\rModel: Vorrin 12\rCommand port: 9600,8,N,1"},
        {vorrin::kGpsType, "GPS Type is G12_10HZ"},
        {vorrin::kMessageOutputControl, "0001"},
        {vorrin::kSignalPower, "-134 dBm"},
        {vorrin::kActualFrequency, "1546734"},
        {vorrin::kServiceId, "3"},
        {vorrin::kSignalQuality, "3"},
    };
    return replies;
}

using Field = std::string (*)(const CVrnRecDoc&);

// One reply, or a few, changed against the usual set, and the one document field that must show
// the effect. Since the other answers are in good order, a failing case points at the reader of
// that field.
struct ReplyCase {
    // Also becomes the name of the generated test, so it must be unique within its pass and made
    // of letters and digits.
    const char* name;
    int pass;
    const char* firmware;  // what pass 1 found, for the gates and the model rule of pass 2
    // A code listed here replaces the usual reply; an empty text stands for a refused query.
    std::vector<std::pair<int, const char*>> replies;  // code -> reply, over the usual ones
    // Gives the field as text, so one table can compare strings, numbers and flags alike.
    Field field;
    const char* expected;
    bool abandoned;
};

// Found by GoogleTest through the argument's namespace. Without it a failing case would be printed
// as raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

// This and the following readers each turn one document field into text for the table. Numbers go
// through std::to_string, so the "not known" value shows up as "-1".
std::string Serial(const CVrnRecDoc& d) {
    return std::to_string(d.serialNumber);
}
std::string Clock(const CVrnRecDoc& d) {
    return std::to_string(d.receiverClock);
}
std::string ClockReadAt(const CVrnRecDoc& d) {
    return std::to_string(d.clockReadAt);
}
std::string Mode(const CVrnRecDoc& d) {
    return d.detectorMode;
}
std::string Firmware(const CVrnRecDoc& d) {
    return d.firmwareVersion;
}
std::string SecondVersion(const CVrnRecDoc& d) {
    return d.status.secondVersion;
}
std::string ThirdVersion(const CVrnRecDoc& d) {
    return d.status.thirdVersion;
}
std::string Hardware(const CVrnRecDoc& d) {
    return std::to_string(d.hardwareNumber);
}
std::string ModelText(const CVrnRecDoc& d) {
    return d.modelText;
}
// A flag has no text of its own, so the table uses "yes" and "no" here, and "on" and "off" for the
// port swap.
std::string VasModel(const CVrnRecDoc& d) {
    return d.vasModel ? "yes" : "no";
}
std::string Options(const CVrnRecDoc& d) {
    return d.optionsText;
}
std::string PortSwap(const CVrnRecDoc& d) {
    return d.status.portSwapOn ? "on" : "off";
}
std::string Memory(const CVrnRecDoc& d) {
    return d.status.memoryText;
}
std::string GpsType(const CVrnRecDoc& d) {
    return d.gpsType;
}
std::string OutputControl(const CVrnRecDoc& d) {
    return std::to_string(d.status.messageOutputControl);
}
std::string Power(const CVrnRecDoc& d) {
    return d.status.signalPowerText;
}
std::string Frequency(const CVrnRecDoc& d) {
    return d.status.actualFrequencyText;
}
std::string ServiceId(const CVrnRecDoc& d) {
    return d.status.serviceIdText;
}
std::string Quality(const CVrnRecDoc& d) {
    return std::to_string(d.status.signalQuality);
}

// The Vorrin passes on the document of an identified receiver, answered as UsualReplies says
// unless a case says otherwise.
class VorrinPassFixture : public StatusPassFixture {
  protected:
    // The serial number equals the one in UsualReplies, which pass 3 needs to go on reading. The
    // firmware is the lowest one in the gate table for which pass 2 also asks the output control,
    // so by default no query of pass 2 except the maintenance commands is left out.
    VorrinPassFixture() : StatusPassFixture(family::kVorrin, vorrin::MakeStatus()) {
        doc.serialNumber = 40123;
        doc.firmwareVersion = "02.13.03";
        nowMs = 5000;
        utcSeconds = kPcTime;
    }

    StatusOutcome RunPass(int pass, const std::vector<std::pair<int, const char*>>& replies) {
        // A copy, so the replies of one case cannot reach the next one through the shared map.
        std::map<int, std::string> answers = UsualReplies();
        for (const auto& [code, reply] : replies)
            answers[code] = reply;
        // The class name is needed: this method hides the base class method of the same name,
        // which takes the finished map of answers.
        return StatusPassFixture::RunPass(pass, answers);
    }
};

// The pass fixture is not a GoogleTest class itself. It is joined with TestWithParam here and with
// Test further down, so both kinds of test share its document and RunPass.
class VorrinReplyTable : public VorrinPassFixture, public ::testing::TestWithParam<ReplyCase> {};

TEST_P(VorrinReplyTable, ReplyBecomesTheField) {
    const ReplyCase& c = GetParam();
    // Set before the pass runs, because pass 2 takes both its list of queries and its model rule
    // from the version already in the document.
    doc.firmwareVersion = c.firmware;
    // Pass 3 must show whether it touched the clock.
    doc.receiverClock = 100;
    // 100 is neither a time from the replies nor the -1 of a forgotten clock. Afterwards 100 means
    // untouched, -1 forgotten and anything else newly read.
    doc.clockReadAt = 100;
    // Builds the pass, answers it and has it read, so a case covers the whole way from the query
    // to the field.
    const StatusOutcome outcome = RunPass(c.pass, c.replies);
    EXPECT_EQ(c.field(doc), c.expected);
    EXPECT_EQ(outcome.abandoned, c.abandoned);
    // An abandoned pass must not move the schedule: -1 stands for no new phase and no pass to
    // post. The field is still checked above, since part of the document may have changed before
    // the pass stopped.
    if (c.abandoned) {
        EXPECT_EQ(outcome.pollPhase, -1);
        EXPECT_EQ(outcome.postPass, -1);
    }
}

// The full report of four lines: software version with a build date, DSP version, a third version
// and the hardware number.
const char* const kVersionWithHardware =
    "Software Version 02.13.03, built 14/03/2005\rDSP Version 1.07\rBoot Version 02.10.00\r"
    "H/ware Version 2\r";
// An older report that ends after three lines. The missing hardware line must give -1 and not 0,
// which could be taken for a real number.
const char* const kVersionWithoutHardware =
    "Software Version 02.05.03, built 01/02/2003\rDSP Version 1.02\rBoot Version 01.09.05\r";
// Nothing after the first line carries a value, and that line has no "," to cut at, so the version
// runs to the end of the line.
const char* const kVersionEmptyDsp = "Software Version 01.02.30\rDSP Version\rBoot Version\r";

INSTANTIATE_TEST_SUITE_P(
    Pass1, VorrinReplyTable,
    ::testing::Values(
        ReplyCase{
            "SerialNumber", 1, "", {{vorrin::kSerialNumber, "40124"}}, Serial, "40124", false},
        ReplyCase{"SerialUnreadableAbandons", 1, "", {{vorrin::kSerialNumber, ""}}, Mode, "", true},
        ReplyCase{"Clock", 1, "", {}, Clock, "1769949296", false},
        ReplyCase{"ClockReadAtPcTime", 1, "", {}, ClockReadAt, "1769949300", false},
        ReplyCase{"ClockLeapDay",
                  1,
                  "",
                  {{vorrin::kTime, "00:00:00 29/02/2024"}},
                  Clock,
                  "1709164800",
                  false},
        ReplyCase{"ClockLastSecondOf1999",
                  1,
                  "",
                  {{vorrin::kTime, "23:59:59 31/12/1999"}},
                  Clock,
                  "946684799",
                  false},
        ReplyCase{"ClockBadHourAbandons",
                  1,
                  "",
                  {{vorrin::kTime, "24:00:00 01/02/2026"}},
                  Mode,
                  "",
                  true},
        ReplyCase{"ClockNoSuchDayAbandons",
                  1,
                  "",
                  {{vorrin::kTime, "12:00:00 29/02/2025"}},
                  Mode,
                  "",
                  true},
        ReplyCase{"ClockBefore1970Abandons",
                  1,
                  "",
                  {{vorrin::kTime, "12:00:00 01/01/1969"}},
                  Mode,
                  "",
                  true},
        ReplyCase{"ClockRefusedAbandons", 1, "", {{vorrin::kTime, ""}}, Mode, "", true},
        ReplyCase{"ClockGarbageAbandons", 1, "", {{vorrin::kTime, "Time not set"}}, Mode, "", true},
        ReplyCase{"DetectorMode", 1, "", {{vorrin::kDetectorMode, "RTCM"}}, Mode, "RTCM", false},
        ReplyCase{"DspVersion",
                  1,
                  "",
                  {{vorrin::kVersion, kVersionWithHardware}},
                  SecondVersion,
                  "1.07",
                  false},
        ReplyCase{"ThirdVersion",
                  1,
                  "",
                  {{vorrin::kVersion, kVersionWithHardware}},
                  ThirdVersion,
                  "02.10.00",
                  false},
        ReplyCase{"HardwareNumber",
                  1,
                  "",
                  {{vorrin::kVersion, kVersionWithHardware}},
                  Hardware,
                  "2",
                  false},
        ReplyCase{"NoHardwareLine",
                  1,
                  "",
                  {{vorrin::kVersion, kVersionWithoutHardware}},
                  Hardware,
                  "-1",
                  false},
        ReplyCase{"EmptyDspLineIsUknown",
                  1,
                  "",
                  {{vorrin::kVersion, kVersionEmptyDsp}},
                  SecondVersion,
                  "Uknown",
                  false},
        ReplyCase{"EmptyThirdLine",
                  1,
                  "",
                  {{vorrin::kVersion, kVersionEmptyDsp}},
                  ThirdVersion,
                  "",
                  false},
        ReplyCase{"FirmwareFromSwitchReport",
                  1,
                  "",
                  {{vorrin::kSoftwareSwitch, "[2] 02.13.04.02"}},
                  Firmware,
                  "02.13.04",
                  false},
        // Without a switch report the version report's first line, cut at ",", stays.
        ReplyCase{"FirmwareFromVersionReport",
                  1,
                  "",
                  {{vorrin::kSoftwareSwitch, ""}, {vorrin::kVersion, kVersionWithoutHardware}},
                  Firmware,
                  "02.05.03",
                  false},
        ReplyCase{"SwitchReportWithoutVersion",
                  1,
                  "",
                  {{vorrin::kSoftwareSwitch, "[1]"}, {vorrin::kVersion, kVersionEmptyDsp}},
                  Firmware,
                  "01.02.30",
                  false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// Which name counts as VAS turns over at 02.10.02: Pellord counts from there on, Tallowind before
// it, in upper or lower case. The memory text is what stands between "and" and "buffer"; if either
// word is missing it is "Unknown". The output control is hexadecimal with or without "0x", so
// "0x00A3" gives 10 * 16 + 3 = 163. Queries left out for the firmware give the same defaults as
// unreadable replies: "UNKNOWN" for the GPS type and 0 for the output control.
INSTANTIATE_TEST_SUITE_P(
    Pass2, VorrinReplyTable,
    ::testing::Values(
        ReplyCase{"ModelWithoutWordAndCr", 2, "02.13.03", {}, ModelText, "Vorrin 12", false},
        ReplyCase{"ModelWithoutTheWord",
                  2,
                  "02.13.03",
                  {{vorrin::kModel, "Model: QX-12 (Quelm)\r"}},
                  ModelText,
                  "Model: QX-12 (Quelm)",
                  false},
        ReplyCase{"PellordIsVasFrom021002",
                  2,
                  "02.10.02",
                  {{vorrin::kModel, "PELLORD VAS 12 Model\r"}},
                  VasModel,
                  "yes",
                  false},
        ReplyCase{"PellordIsNotVasBefore021002",
                  2,
                  "02.10.01",
                  {{vorrin::kModel, "Pellord VAS 12 Model\r"}},
                  VasModel,
                  "no",
                  false},
        ReplyCase{"TallowindIsVasBefore021002",
                  2,
                  "02.10.01",
                  {{vorrin::kModel, "tallowind 8 Model\r"}},
                  VasModel,
                  "yes",
                  false},
        ReplyCase{"TallowindIsNotVasFrom021002",
                  2,
                  "02.10.02",
                  {{vorrin::kModel, "Tallowind 8 Model\r"}},
                  VasModel,
                  "no",
                  false},
        ReplyCase{"ShortModelIsNotVas",
                  2,
                  "02.13.03",
                  {{vorrin::kModel, "Pell Model\r"}},
                  VasModel,
                  "no",
                  false},
        ReplyCase{
            "Options", 2, "02.13.03", {{vorrin::kOptions, "VBS DATA"}}, Options, "VBS DATA", false},
        ReplyCase{"PortSwapOn", 2, "02.13.03", {{vorrin::kPortSwap, "ON"}}, PortSwap, "on", false},
        ReplyCase{
            "PortSwapOff", 2, "02.13.03", {{vorrin::kPortSwap, "OFF"}}, PortSwap, "off", false},
        ReplyCase{"MemoryBetweenAndAndBuffer", 2, "02.13.03", {}, Memory, "4mb", false},
        ReplyCase{"MemoryWithoutBuffer",
                  2,
                  "02.13.03",
                  {{vorrin::kConfiguration, "Memory: 2mb program and 4mb"}},
                  Memory,
                  "Unknown",
                  false},
        ReplyCase{"MemoryWithoutAnd",
                  2,
                  "02.13.03",
                  {{vorrin::kConfiguration, "Memory: 4mb buffer"}},
                  Memory,
                  "Unknown",
                  false},
        ReplyCase{"MemoryRefused",
                  2,
                  "02.13.03",
                  {{vorrin::kConfiguration, ""}},
                  Memory,
                  "Unknown",
                  false},
        ReplyCase{"GpsType",
                  2,
                  "02.13.03",
                  {{vorrin::kGpsType, "GPS Type is  ALLSTAR2 "}},
                  GpsType,
                  "ALLSTAR2",
                  false},
        ReplyCase{"GpsTypeOtherWording",
                  2,
                  "02.13.03",
                  {{vorrin::kGpsType, "GPS Type = Internal"}},
                  GpsType,
                  "UNKNOWN",
                  false},
        ReplyCase{"GpsTypeNotAsked", 2, "02.01.30", {}, GpsType, "UNKNOWN", false},
        ReplyCase{"OutputControl",
                  2,
                  "02.13.03",
                  {{vorrin::kMessageOutputControl, "0001"}},
                  OutputControl,
                  "1",
                  false},
        ReplyCase{"OutputControlWithPrefix",
                  2,
                  "02.13.03",
                  {{vorrin::kMessageOutputControl, "0x00A3"}},
                  OutputControl,
                  "163",
                  false},
        ReplyCase{"OutputControlUnreadable",
                  2,
                  "02.13.03",
                  {{vorrin::kMessageOutputControl, "zz"}},
                  OutputControl,
                  "0",
                  false},
        ReplyCase{"OutputControlNotAsked", 2, "02.13.02", {}, OutputControl, "0", false},
        // In the maintenance form the model and options sit behind "PW" and "MAINT=ON".
        ReplyCase{"ModelInMaintenanceForm",
                  2,
                  "02.05.03",
                  {{vorrin::kModel, "Vorrin 8 Model\r"}},
                  ModelText,
                  "Vorrin 8",
                  false},
        ReplyCase{"OptionsInMaintenanceForm",
                  2,
                  "02.05.03",
                  {{vorrin::kOptions, "VBS"}},
                  Options,
                  "VBS",
                  false},
        ReplyCase{"MemoryAfterMaintenanceForm", 2, "02.05.03", {}, Memory, "4mb", false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// Quality is limited to 0 to 8, so "12" gives 8 and "-2" gives 0. The huge number gives 0 and not
// 8, because it does not fit the integer and counts as unreadable. The serial number is checked
// first: if it is refused or different, the old clock stays at 100. If the serial number is right
// but the time is unreadable, both clock fields become -1 and the replies behind it are not read.
INSTANTIATE_TEST_SUITE_P(
    Pass3, VorrinReplyTable,
    ::testing::Values(
        ReplyCase{"Quality", 3, "02.13.03", {{vorrin::kSignalQuality, "5"}}, Quality, "5", false},
        ReplyCase{"QualityAboveEightClamped",
                  3,
                  "02.13.03",
                  {{vorrin::kSignalQuality, "12"}},
                  Quality,
                  "8",
                  false},
        ReplyCase{"QualityBelowZeroClamped",
                  3,
                  "02.13.03",
                  {{vorrin::kSignalQuality, "-2"}},
                  Quality,
                  "0",
                  false},
        ReplyCase{
            "QualityRefused", 3, "02.13.03", {{vorrin::kSignalQuality, ""}}, Quality, "0", false},
        ReplyCase{"QualityHuge",
                  3,
                  "02.13.03",
                  {{vorrin::kSignalQuality, "99999999999999999999"}},
                  Quality,
                  "0",
                  false},
        ReplyCase{"Power", 3, "02.13.03", {}, Power, "-134 dBm", false},
        ReplyCase{"Frequency", 3, "02.13.03", {}, Frequency, "1546734", false},
        ReplyCase{"ServiceId", 3, "02.13.03", {}, ServiceId, "3", false},
        ReplyCase{"Mode", 3, "02.13.03", {{vorrin::kDetectorMode, "RAW"}}, Mode, "RAW", false},
        ReplyCase{"Clock", 3, "02.13.03", {}, Clock, "1769949296", false},
        ReplyCase{"OtherSerialAbandons",
                  3,
                  "02.13.03",
                  {{vorrin::kSerialNumber, "40124"}},
                  Quality,
                  "0",
                  true},
        ReplyCase{"OtherSerialKeepsClock",
                  3,
                  "02.13.03",
                  {{vorrin::kSerialNumber, "40124"}},
                  Clock,
                  "100",
                  true},
        ReplyCase{"SerialRefusedAbandons",
                  3,
                  "02.13.03",
                  {{vorrin::kSerialNumber, ""}},
                  Clock,
                  "100",
                  true},
        ReplyCase{"ClockUnreadableForgetsClock",
                  3,
                  "02.13.03",
                  {{vorrin::kTime, "??"}},
                  Clock,
                  "-1",
                  true},
        ReplyCase{"ClockUnreadableForgetsReadAt",
                  3,
                  "02.13.03",
                  {{vorrin::kTime, "??"}},
                  ClockReadAt,
                  "-1",
                  true},
        ReplyCase{"ClockUnreadableStopsTheRest",
                  3,
                  "02.13.03",
                  {{vorrin::kTime, "??"}, {vorrin::kDetectorMode, "RAW"}},
                  Mode,
                  "",
                  true}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// ---- What each pass sends ----

std::vector<int> Codes(const CVrnCmdArray& group) {
    // Codes in sending order. The order is part of what is tested, because the replies are read
    // back by position.
    std::vector<int> codes;
    for (int i = 0; i < group.GetCount(); ++i)
        codes.push_back(group.GetAt(i).code);
    return codes;
}

// "-" marks a command without a payload, which differs from one whose payload is an empty text.
std::vector<std::string> Payloads(const CVrnCmdArray& group) {
    std::vector<std::string> payloads;
    for (int i = 0; i < group.GetCount(); ++i)
        payloads.push_back(group.GetAt(i).hasPayload ? group.GetAt(i).payload.Text() : "-");
    return payloads;
}

class VorrinPassContents : public VorrinPassFixture, public ::testing::Test {};

// Both passes start with the serial number and the time. Pass 3 depends on this: it has to know
// that the same receiver is answering before it stores anything else.
TEST_F(VorrinPassContents, Pass1AndPass3AskInTheirFixedOrder) {
    StatusContext ctx = Context();
    const auto pass1 = status->BuildPass(1, ctx);
    ASSERT_TRUE(pass1);
    EXPECT_EQ(Codes(*pass1),
              (std::vector<int>{vorrin::kSerialNumber, vorrin::kTime, vorrin::kDetectorMode,
                                vorrin::kVersion, vorrin::kSoftwareSwitch}));
    // The payload brings its own separator, here the blank in " FULL", where other commands bring
    // "=".
    EXPECT_EQ(Payloads(*pass1), (std::vector<std::string>{"-", "-", "-", " FULL", "-"}));
    const auto pass3 = status->BuildPass(3, ctx);
    ASSERT_TRUE(pass3);
    EXPECT_EQ(Codes(*pass3),
              (std::vector<int>{vorrin::kSerialNumber, vorrin::kTime, vorrin::kDetectorMode,
                                vorrin::kSignalPower, vorrin::kActualFrequency, vorrin::kServiceId,
                                vorrin::kSignalQuality}));
    // Pass 3 consists of plain queries. A payload would turn one of them into a setting that is
    // sent again on each poll.
    for (int i = 0; i < pass3->GetCount(); ++i) {
        EXPECT_FALSE(pass3->GetAt(i).hasPayload);
        EXPECT_EQ(pass3->GetAt(i).familyMask, family::kVorrin);
    }
    // Outside 1 to 3 there is no group at all, not an empty one, so a caller has to test the
    // result before using it.
    EXPECT_FALSE(status->BuildPass(0, ctx));
    EXPECT_FALSE(status->BuildPass(4, ctx));
}

// Compares the exact list of codes around each change of the query list. A version that shifts one
// command also shifts the position of the replies behind it.
TEST_F(VorrinPassContents, Pass2FollowsTheFirmwareGates) {
    struct GateCase {
        const char* firmware;
        std::vector<int> codes;
    };
    using namespace vorrin;
    // Versions are placed on both sides of most gates. The port swap comes in at 01.01.33 and the
    // output control at 02.13.03. The maintenance commands around model and options are used up to
    // 02.05.03 and disappear at 02.05.04. The GPS type has two ranges: asked from 01.02.29, not
    // asked again at 02.00.00, and back at 02.02.29. An unknown, empty version is treated like the
    // oldest one.
    const GateCase cases[] = {
        {"", {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode}},
        {"01.01.32", {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode}},
        {"01.01.33", {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap}},
        {"01.02.14",
         {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap,
          kConfiguration}},
        {"01.02.28",
         {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap,
          kConfiguration}},
        {"01.02.29",
         {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap,
          kConfiguration, kGpsType}},
        {"02.00.00",
         {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap,
          kConfiguration}},
        {"02.02.28",
         {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap,
          kConfiguration}},
        {"02.02.29",
         {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap,
          kConfiguration, kGpsType}},
        {"02.05.03",
         {kPassword, kMaintenanceMode, kModel, kOptions, kMaintenanceMode, kPortSwap,
          kConfiguration, kGpsType}},
        {"02.05.04", {kModel, kOptions, kPortSwap, kConfiguration, kGpsType}},
        {"02.13.02", {kModel, kOptions, kPortSwap, kConfiguration, kGpsType}},
        {"02.13.03",
         {kModel, kOptions, kPortSwap, kConfiguration, kGpsType, kMessageOutputControl}},
    };
    for (const GateCase& c : cases) {
        // Names the firmware in a failure message, since the cases share one EXPECT.
        SCOPED_TRACE(c.firmware);
        // The gates read the version from the document, so it must be in place before the context
        // is used to build the pass.
        doc.firmwareVersion = c.firmware;
        StatusContext ctx = Context();
        const auto group = status->BuildPass(2, ctx);
        ASSERT_TRUE(group);
        EXPECT_EQ(Codes(*group), c.codes);
    }
}

// Goes up the order of precedence one step at a time: built-in 0, stored default, code stored for
// this serial number, override. Each step leaves the lower ones in place, so the new value has to
// win over them.
TEST_F(VorrinPassContents, MaintenanceFormUsesTheReceiversAccessCode) {
    doc.firmwareVersion = "02.05.03";
    doc.serialNumber = 40123;
    MemorySettingsStore settings;
    MaintAccessCode codes(&settings);
    // Builds the pass afresh on each call, so a code changed in between is seen in the next "PW"
    // payload.
    const auto passTwoPayloads = [&] {
        StatusContext ctx = Context();
        ctx.accessCodes = &codes;
        const auto group = status->BuildPass(2, ctx);
        return group ? Payloads(*group) : std::vector<std::string>{};
    };
    // Nothing stored: the default code 0.
    EXPECT_EQ(passTwoPayloads(),
              (std::vector<std::string>{"=0", "=ON", "-", "-", "=OFF", "-", "-", "-"}));
    // The default applies to receivers without a code of their own, as 40123 is at this point.
    ASSERT_TRUE(settings.Write("Maintenance", "Default", "77"));
    EXPECT_EQ(passTwoPayloads()[0], "=77");
    // Stored under the serial number that the document holds; from now on it wins over the default
    // 77.
    ASSERT_TRUE(codes.Store(40123, 1234));
    EXPECT_EQ(passTwoPayloads()[0], "=1234");
    // Beats the stored 1234. A negative number shows that the override is sent as it is, sign
    // included, and not taken as "no override".
    codes.SetOverride(-5);
    EXPECT_EQ(passTwoPayloads()[0], "=-5");
}

// A group read by position must be the one the pass sends; anything else is not read.
TEST_F(VorrinPassContents, ForeignGroupsAreAbandonedUnread) {
    // The tag claims a pass while the content is a single command that fits none of the three
    // layouts. Trusting the tag alone would put replies into the wrong fields.
    for (int tag : {1, 2, 3}) {
        SCOPED_TRACE(tag);
        CVrnCmdArray group;
        group.tag = tag;
        group.Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kDetectorMode));
        // A recognisable reply: had the group been read after all, "RAW" would turn up in the mode
        // checked below.
        group.GetAt(0).reply.SetText("RAW");
        StatusContext ctx = Context();
        const StatusOutcome outcome = status->Read(group, ctx);
        EXPECT_TRUE(outcome.abandoned);
        EXPECT_EQ(outcome.pollPhase, -1);
        EXPECT_EQ(doc.detectorMode, "");
    }
    // Firmware read since pass 2 was built changes its layout: the old group is not read.
    doc.firmwareVersion = "02.05.03";
    StatusContext ctx = Context();
    // Built for 02.05.03, so it holds eight commands with the model in third place. For the
    // version set below the model would be the first of six.
    auto pass2 = status->BuildPass(2, ctx);
    // Read chooses the pass by this tag, so the group has to carry it before it is handed over.
    pass2->tag = 2;
    doc.firmwareVersion = "02.13.03";
    // Read compares the group with the layout for the version that is in the document now, not the
    // one it was built for.
    EXPECT_TRUE(status->Read(*pass2, ctx).abandoned);
}

TEST_F(VorrinPassContents, OutcomesAdvanceThePollPhase) {
    StatusOutcome pass1 = RunPass(1, {});
    // Phase and posted pass are separate: pass 1 moves the phase to 2 and also asks for pass 2 at
    // once, while pass 2 moves the phase to 3 but posts nothing.
    EXPECT_EQ(pass1.pollPhase, 2);
    EXPECT_EQ(pass1.postPass, 2);
    EXPECT_FALSE(pass1.abandoned);
    StatusOutcome pass2 = RunPass(2, {});
    EXPECT_EQ(pass2.pollPhase, 3);
    EXPECT_EQ(pass2.postPass, -1);
    EXPECT_EQ(pass2.hint, 14);
    StatusOutcome pass3 = RunPass(3, {});
    // -1 leaves the phase alone, so after the first pass 3 the engine stays in phase 3 and repeats
    // that pass.
    EXPECT_EQ(pass3.pollPhase, -1);
    EXPECT_EQ(pass3.postPass, -1);
    // The mode read here is the "VBS" that pass 1 already stored. A changed mode adds to the hint,
    // as the last scenario shows.
    EXPECT_EQ(pass3.hint, 5);
    EXPECT_FALSE(pass3.abandoned);
}

// Identification carries a status tag of its own but is no pass. A phase or hint returned here
// would interfere with the engine, which starts pass 1 itself.
TEST_F(VorrinPassContents, IdentificationGroupLeavesTheScheduleToTheEngine) {
    CVrnCmdArray group;
    group.tag = group_tag::kIdentification;
    group.Add(std::make_unique<CVrnCmd>(family::kVorrin, code::kEmpty));
    group.Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kEchoMode, true, "=OFF"));
    group.GetAt(1).reply.SetText("OFF");
    StatusContext ctx = Context();
    const StatusOutcome outcome = status->Read(group, ctx);
    EXPECT_EQ(outcome.pollPhase, -1);
    EXPECT_EQ(outcome.postPass, -1);
    EXPECT_EQ(outcome.hint, -1);
    EXPECT_FALSE(outcome.abandoned);
}

// A mode change asked for by the user comes back under its own tag. The new mode is taken from the
// reply, and the poll phase is left as it was, so polling goes on where it stood.
TEST_F(VorrinPassContents, ModeGroupStoresTheModeWithHint2) {
    CVrnCmdArray group;
    group.tag = group_tag::kReceiverMode;
    group.Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kDetectorMode, true, "=RTCM"));
    group.GetAt(0).reply.SetText("RTCM");
    StatusContext ctx = Context();
    const StatusOutcome outcome = status->Read(group, ctx);
    EXPECT_EQ(doc.detectorMode, "RTCM");
    EXPECT_EQ(outcome.hint, 2);
    EXPECT_EQ(outcome.pollPhase, -1);
}

// Whether a value a reader gave is a piece of the reply it read.
bool PieceOf(const std::string& value, const std::string& reply) {
    // An empty value passes as well, because find gives position 0 for an empty text.
    return reply.find(value) != std::string::npos;
}

// Replies are outside input. A value a reader gives is a piece of the reply or the reader's own
// word for "unknown", never bytes from outside it; and these odd texts hold no time or quality.
TEST(VorrinStatusReplies, OddTextsGiveNothingButPiecesOfThemselves) {
    // Search words without their surroundings, in touching order, at the very end of the text or
    // alone, where position arithmetic could run past the end. The text with a NUL is given its
    // length, since it would otherwise stop after "a".
    const std::string odd[] = {"",
                               "]",
                               ".",
                               "].",
                               "]x.",
                               "and",
                               "buffer",
                               "andbuffer",
                               "H/ware",
                               "H/ware Version",
                               "Version",
                               "\r\r\r",
                               std::string("a\0b", 3),
                               "Type is",
                               " Model",
                               "0x"};
    for (const std::string& text : odd) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vorrin::ReceiverTimeToUtc(text), std::nullopt);
        const vorrin::VersionReport version = vorrin::ReadVersionReport(text);
        // The values are not fixed here, just bounded, because several of these texts do give a
        // value and this test is about where it comes from.
        EXPECT_TRUE(PieceOf(version.version, text)) << version.version;
        EXPECT_TRUE(version.second == vorrin::kUnknownSecondVersion ||
                    PieceOf(version.second, text))
            << version.second;
        EXPECT_TRUE(PieceOf(version.third, text)) << version.third;
        // Includes both texts that hold "H/ware" but no number behind it.
        EXPECT_EQ(version.hardwareNumber, -1);
        if (const auto firmware = vorrin::FirmwareFromSwitchReply(text)) {
            EXPECT_TRUE(PieceOf(*firmware, text)) << *firmware;
        }
        const std::string memory = vorrin::MemoryFromConfig(text);
        EXPECT_TRUE(memory == vorrin::kUnknownMemory || PieceOf(memory, text)) << memory;
        const std::string model = vorrin::ModelFromReport(text);
        // The model is made by removing pieces, so it cannot grow. What is left may be joined from
        // both sides of a removed piece, which is why it is not tested with PieceOf.
        EXPECT_LE(model.size(), text.size());
        EXPECT_EQ(model.find('\r'), std::string::npos);
        EXPECT_EQ(model.find(" Model"), std::string::npos);
        const std::string gpsType = vorrin::GpsTypeFromReply(text);
        EXPECT_TRUE(gpsType == vorrin::kUnknownGpsType || PieceOf(gpsType, text)) << gpsType;
        // A hexadecimal number is read only from hexadecimal digits at the start.
        const bool startsHex =
            !text.empty() && std::isxdigit(static_cast<unsigned char>(text.front())) != 0;
        // Words count too: "and" and "buffer" begin with hexadecimal digits and give a number.
        // "0x" alone also gives one, while a leading blank gives none.
        EXPECT_EQ(vorrin::ReadHex(text).has_value(), startsHex);
        EXPECT_EQ(vorrin::SignalQualityFromReply(text), 0);
    }
    // "]." has nothing between the bracket and the dot and gives no version. "]x." has one
    // character there, in the place of the usual blank, and gives an empty version. Both stay
    // distinct from each other.
    EXPECT_EQ(vorrin::FirmwareFromSwitchReply("].").has_value(), false);
    EXPECT_EQ(vorrin::FirmwareFromSwitchReply("]x."), std::string());
    // The part behind the last dot is always cut, so a report with three parts instead of four
    // loses a real one.
    EXPECT_EQ(vorrin::FirmwareFromSwitchReply("[1] 02.13.03"), "02.13");
    // Both words are there with nothing between them, so the result is empty and not the word for
    // unknown memory.
    EXPECT_EQ(vorrin::MemoryFromConfig("andbuffer"), "");
    EXPECT_EQ(vorrin::ReadVersionReport("H/ware Version").hardwareNumber, -1);
    // One above the largest 32-bit integer is refused, not wrapped round to a negative number; the
    // smallest one below still fits.
    EXPECT_EQ(vorrin::ReadDecimal("2147483648"), std::nullopt);
    EXPECT_EQ(vorrin::ReadDecimal("-2147483648"), INT32_MIN);
    // Eight digits F fill the 32 bits exactly; the ninth digit in the next case is refused instead
    // of being cut off.
    EXPECT_EQ(vorrin::ReadHex("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(vorrin::ReadHex("100000000"), std::nullopt);
}

// ---- The passes through the engine, against the simulated receiver ----

// The standard engine rig with the Vorrin status passes plugged in (the parser outlives it).
struct VorrinStatusRig {
    // The parser is handed over before the engine starts, so the identification group is recorded
    // as well.
    explicit VorrinStatusRig(sim::SimulationPlan plan) : rig(std::move(plan)) {
        rig.engine->SetStatusParser(&status);
    }
    // Identifies the receiver and runs until `count` pass-3 groups have been read.
    void RunThroughPass3(int count = 1) {
        rig.StartAndIdentify();
        // The limit is in simulated milliseconds. Running into it is no failure here, so each test
        // asserts the count of pass 3 afterwards.
        rig.RunUntil([&] { return status.Count(3) >= count; }, 20000);
    }

    // Must stay declared in front of the rig: members are destroyed in reverse order, and the
    // engine in the rig holds a pointer to this parser.
    RecordingStatusParser status;
    EngineRig rig;
};

// The host-to-receiver lines of a transcript, without the time.
std::vector<std::string> Sent(const std::string& transcript) {
    std::vector<std::string> sent;
    std::size_t at = 0;
    while (at < transcript.size()) {
        std::size_t end = transcript.find('\n', at);
        // The last line may lack its newline. The position set at the end of the loop then lies
        // beyond the text and ends the loop.
        if (end == std::string::npos) end = transcript.size();
        const std::string line = transcript.substr(at, end - at);
        const std::size_t arrow = line.find(" > ");
        // Three characters are skipped, the length of " > ". Lines without that arrow, such as
        // those from the receiver, are left out.
        if (arrow != std::string::npos) sent.push_back(line.substr(arrow + 3));
        at = end + 1;
    }
    return sent;
}

// Follows a receiver with the standard preset from identification to the first complete pass 3 and
// compares the whole document, then the order of the reads, then the full transcript.
TEST(VorrinStatusScenario, StandardReceiverThreePassesDecoded) {
    VorrinStatusRig v({"vorrin", "", {"quality=3"}, {}});
    // Taken before the run as the lower limit for the receiver's clock, which moves on while the
    // passes run.
    const std::int64_t started = v.rig.clock.UtcSeconds();
    v.RunThroughPass3();
    // An ASSERT with the transcript: if the run ended at its time limit, the values below would
    // mean nothing and the exchange shows where it stopped.
    ASSERT_EQ(v.status.Count(3), 1) << v.rig.Transcript();

    const CVrnRecDoc& doc = *v.rig.doc;
    EXPECT_EQ(doc.serialNumber, 40123);
    EXPECT_EQ(doc.firmwareVersion, "02.13.03");
    EXPECT_EQ(doc.status.secondVersion, "1.07");
    EXPECT_EQ(doc.status.thirdVersion, "02.10.00");
    EXPECT_EQ(doc.hardwareNumber, 2);
    EXPECT_EQ(doc.detectorMode, "VBS");
    EXPECT_EQ(doc.modelText, "Vorrin 12");
    EXPECT_EQ(doc.optionsText, "VBS VRC FM");
    EXPECT_FALSE(doc.vasModel);
    EXPECT_EQ(doc.gpsType, "G12_10HZ");
    EXPECT_EQ(doc.status.memoryText, "4mb");
    EXPECT_FALSE(doc.status.portSwapOn);
    EXPECT_EQ(doc.status.messageOutputControl, 0u);
    EXPECT_EQ(doc.status.signalQuality, 3);
    EXPECT_EQ(doc.status.signalPowerText, "-134 dBm");
    EXPECT_FALSE(doc.status.actualFrequencyText.empty());
    EXPECT_FALSE(doc.status.serviceIdText.empty());
    // The simulated receiver keeps universal time with the PC.
    EXPECT_GE(doc.receiverClock, started);
    EXPECT_LE(doc.receiverClock, v.rig.clock.UtcSeconds());
    // One second is allowed because both times are whole seconds and the second may change between
    // the receiver's answer and its reading.
    EXPECT_LE(doc.clockReadAt - doc.receiverClock, 1);

    // Identification, pass 1 (posting pass 2 at once), pass 2 (hint 14), pass 3 (hint 5).
    ASSERT_EQ(v.status.reads.size(), 4u);
    const int tags[] = {0, 1, 2, 3};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(v.status.reads[i].tag, tags[i]);
    EXPECT_EQ(v.status.reads[0].pollPhase, -1);
    EXPECT_EQ(v.status.reads[1].postPass, 2);
    EXPECT_EQ(v.status.reads[2].hint, 14);
    EXPECT_EQ(v.status.reads[3].hint, 5);
    for (const RecordingStatusParser::Read& r : v.status.reads)
        EXPECT_FALSE(r.abandoned);
    EXPECT_EQ(v.rig.engine->PollPhase(), 3);
    // A reset would mean that the identity was forgotten on the way, even if the final values
    // looked right.
    EXPECT_EQ(v.status.resets, 0);
    // Holds the complete exchange, so a change in a sent line, an answer or the timing needs the
    // golden text to be brought into line.
    ExpectGolden("tests/engine/golden/status_vorrin.txt", v.rig.Transcript());
}

// Here the maintenance commands really pass over the line, so the simulated receiver must accept
// the code and the replies must be found at their shifted positions.
TEST(VorrinStatusScenario, OldFirmwareAsksModelAndOptionsInMaintenanceMode) {
    VorrinStatusRig v({"vorrin", "old", {}, {}});
    v.RunThroughPass3();
    ASSERT_EQ(v.status.Count(3), 1) << v.rig.Transcript();

    const std::vector<std::string> sent = Sent(v.rig.Transcript());
    // "SS" is the last query of pass 1, so pass 2 starts right behind it. The transcript writes a
    // CR as the two characters backslash and r, hence the doubled backslash.
    const auto ss = std::find(sent.begin(), sent.end(), "SS\\r");
    // Ten lines are needed: "SS" itself, eight of pass 2 and the first of pass 3. It also covers
    // "SS" not being found, where the difference is 0, before the iterators below are moved.
    ASSERT_GE(sent.end() - ss, 10) << v.rig.Transcript();
    const std::vector<std::string> pass2(ss + 1, ss + 9);
    EXPECT_EQ(pass2,
              (std::vector<std::string>{"PW=0\\r", "MAINT=ON\\r", "MTMODEL\\r", "MTOPTIONS\\r",
                                        "MAINT=OFF\\r", "MTSWAP\\r", "CONFIG\\r", "MTGPSTYPE\\r"}));
    EXPECT_EQ(*(ss + 9), "SN\\r") << "pass 3 follows";

    const CVrnRecDoc& doc = *v.rig.doc;
    EXPECT_EQ(doc.firmwareVersion, "02.05.03");
    EXPECT_EQ(doc.status.secondVersion, "1.02");
    EXPECT_EQ(doc.status.thirdVersion, "01.09.05");
    // This firmware's version report has no hardware line, so the number stays unknown.
    EXPECT_EQ(doc.hardwareNumber, -1);
    EXPECT_EQ(doc.modelText, "Vorrin 8");
    EXPECT_EQ(doc.gpsType, "ALLSTAR2");
    EXPECT_EQ(doc.status.memoryText, "4mb");
    EXPECT_EQ(doc.status.messageOutputControl, 0u);
    for (const RecordingStatusParser::Read& r : v.status.reads)
        EXPECT_FALSE(r.abandoned);
    EXPECT_EQ(v.status.resets, 0);
}

// 02.11.02 lies above the turning point 02.10.02, so the name Pellord makes it a VAS model. The
// flag depends on pass 1 having stored the firmware before pass 2 is read.
TEST(VorrinStatusScenario, ValueAddedModelIsRecognised) {
    VorrinStatusRig v({"vorrin", "vas", {}, {}});
    v.RunThroughPass3();
    ASSERT_EQ(v.status.Count(3), 1) << v.rig.Transcript();
    EXPECT_EQ(v.rig.doc->firmwareVersion, "02.11.02");
    EXPECT_EQ(v.rig.doc->modelText, "Pellord VAS 12");
    EXPECT_TRUE(v.rig.doc->vasModel);
    EXPECT_EQ(v.rig.doc->optionsText, "VBS DATA");
    EXPECT_EQ(v.rig.doc->status.memoryText, "8mb");
}

// The counterpart to the standard preset, which reports 0: a value other than the default shows
// that the reply is really read through the engine.
TEST(VorrinStatusScenario, HpPresetReportsItsOutputControl) {
    VorrinStatusRig v({"vorrin", "hp", {}, {}});
    v.RunThroughPass3();
    ASSERT_EQ(v.status.Count(3), 1) << v.rig.Transcript();
    EXPECT_EQ(v.rig.doc->status.messageOutputControl, 1u);
    EXPECT_EQ(v.rig.doc->detectorMode, "HP");
}

// The group is posted while pass 3 polling goes on, so it has to find its turn between the passes
// and be read under its own tag.
TEST(VorrinStatusScenario, ModeGroupOfTheViewUpdatesTheMode) {
    VorrinStatusRig v({"vorrin", "", {}, {}});
    v.RunThroughPass3();
    ASSERT_EQ(v.status.Count(3), 1) << v.rig.Transcript();
    auto group = std::make_unique<CVrnCmdArray>(v.rig.engine->Id());
    // The tag brings the reply to the mode reader; the recorder counts it under 5, which the
    // checks below wait for.
    group->tag = group_tag::kReceiverMode;
    group->Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kDetectorMode, true, "=RTCM"));
    // Goes through the event loop as a request message, and the group is given away with it, so it
    // must not be used here afterwards.
    v.rig.loop.Post(v.rig.engine->Id(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    v.rig.RunUntil([&] { return v.status.Count(5) == 1; }, 5000);
    ASSERT_EQ(v.status.Count(5), 1) << v.rig.Transcript();
    EXPECT_EQ(v.status.LastOfTag(5)->hint, 2);
    EXPECT_EQ(v.rig.doc->detectorMode, "RTCM");
}

// A refused query of pass 3 gives an empty reply and the pass completes (result 1): the engine
// keeps the identity, and the parser reads what is there.
struct RefusalCase {
    // Names the command that is refused. With "#2" it is the second time it is asked, which is
    // pass 3 for commands that pass 1 asks too; without a number it is refused again in later
    // passes.
    const char* fault;
    bool abandoned;
    bool clockKept;  // the clock reading of pass 1 (or pass 3) is still there
    int quality;
    const char* power;
    const char* mode;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.fault;
}

class VorrinPass3Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Separates a refused query from a lost receiver: the group still comes back complete, so the
// engine must not forget who is on the line, even if the parser abandons the pass.
TEST_P(VorrinPass3Refusal, PassCompletesAndKeepsTheIdentity) {
    const RefusalCase& c = GetParam();
    VorrinStatusRig v({"vorrin", "", {"quality=3"}, {c.fault}});
    v.RunThroughPass3();
    ASSERT_EQ(v.status.Count(3), 1) << v.rig.Transcript();

    const RecordingStatusParser::Read* pass3 = v.status.LastOfTag(3);
    EXPECT_EQ(pass3->abandoned, c.abandoned);
    // An abandoned pass alone is no reason for a new identification; that takes a different serial
    // number.
    EXPECT_EQ(v.status.resets, 0);
    EXPECT_EQ(v.rig.doc->familyCode, family::kVorrin);
    EXPECT_EQ(v.rig.doc->serialNumber, 40123);
    EXPECT_EQ(v.rig.engine->PollPhase(), 3);
    // A refused time sets both clock fields to -1, whereas a refused serial number stops the pass
    // earlier and leaves the reading of pass 1 in place.
    EXPECT_EQ(v.rig.doc->receiverClock != -1, c.clockKept);
    EXPECT_EQ(v.rig.doc->clockReadAt != -1, c.clockKept);
    EXPECT_EQ(v.rig.doc->status.signalQuality, c.quality);
    EXPECT_EQ(v.rig.doc->status.signalPowerText, c.power);
    // A refused mode query replaces the old mode by an empty one. In an abandoned pass the mode is
    // not reached, so the "VBS" of pass 1 stays.
    EXPECT_EQ(v.rig.doc->detectorMode, c.mode);

    // The next pass reads everything again.
    v.rig.RunUntil([&] { return v.status.Count(3) >= 2; }, 5000);
    ASSERT_EQ(v.status.Count(3), 2);
    // The faults with "#2" are used up by now, so the clock comes back without a new
    // identification.
    EXPECT_NE(v.rig.doc->receiverClock, -1);
    // "refuse:SQ" has no number and refuses this pass too. The std::string is needed to compare
    // the text, as two char pointers would compare addresses.
    EXPECT_EQ(v.rig.doc->status.signalQuality, c.fault == std::string("refuse:SQ") ? 0 : 3);
}

// The two faults in the second and first query, "TI" and "SN", abandon the pass and leave quality
// 0 and power empty. The others cost just their own field.
INSTANTIATE_TEST_SUITE_P(
    Faults, VorrinPass3Refusal,
    ::testing::Values(RefusalCase{"refuse:PR", false, true, 3, "", "VBS"},
                      RefusalCase{"refuse:SQ", false, true, 0, "-134 dBm", "VBS"},
                      RefusalCase{"refuse:TI#2", true, false, 0, "", "VBS"},
                      RefusalCase{"refuse:SN#2", true, true, 0, "", "VBS"},
                      RefusalCase{"refuse:DM#2:warn", false, true, 3, "-134 dBm", ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
        // Test names may hold letters and digits, so "refuse:TI#2" becomes "refuseTI2".
        std::string name = info.param.fault;
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

// ---- A different receiver on the same line ----

// Plays one simulated receiver and, once told, another one in its place.
class SwappedReceiver final : public sim::SimReceiver {
  public:
    // active_ is taken from the member first_, since the parameter has been moved from by then.
    // This works because first_ is declared, and so initialised, before active_.
    SwappedReceiver(std::unique_ptr<sim::SimReceiver> first,
                    std::unique_ptr<sim::SimReceiver> second)
        : first_(std::move(first)), second_(std::move(second)), active_(first_.get()) {}
    // Takes effect with the next call. Neither receiver is destroyed, and what the first one had
    // pending stays with it.
    void Swap() { active_ = second_.get(); }

    void Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                 sim::Responder& out) override {
        active_->Receive(bytes, nowMs, out);
    }
    // The receiver in the background gets no ticks, just as it gets no bytes, so it keeps its
    // settings until it is swapped in.
    void Tick(std::int64_t nowMs, sim::Responder& out) override { active_->Tick(nowMs, out); }
    std::optional<std::int64_t> NextTickMs() const override { return active_->NextTickMs(); }
    int LineBaud() const override { return active_->LineBaud(); }
    // Refusals and the description are passed on as well, so the port sees the active receiver in
    // all respects.
    std::string RefusalText(sim::Refusal refusal) const override {
        return active_->RefusalText(refusal);
    }
    std::string Describe() const override { return active_->Describe(); }

  private:
    std::unique_ptr<sim::SimReceiver> first_;
    std::unique_ptr<sim::SimReceiver> second_;
    // Points into one of the two above and owns nothing.
    sim::SimReceiver* active_;
};

// The engine rig's set-up, with a receiver that can be swapped for another one mid-run.
struct SwapRig {
    // The second one has its echo off already, as the first was left by identification.
    explicit SwapRig(std::vector<std::string> secondSettings = {"serial=40999", "quality=7",
                                                                "mode=RTCM", "echo=off"}) {
        // Both receivers use the rig's clock, so the time they report fits the PC time before and
        // after the swap.
        auto first = sim::BuildReceiver({"vorrin", "", {"quality=3"}, {}}, clock);
        auto second = sim::BuildReceiver({"vorrin", "", std::move(secondSettings), {}}, clock);
        EXPECT_TRUE(first.receiver && second.receiver);
        auto swapped = std::make_unique<SwappedReceiver>(std::move(first.receiver),
                                                         std::move(second.receiver));
        // Kept before the receiver is moved into the port, because afterwards the test has no
        // other way to reach Swap.
        receiver = swapped.get();
        simPort = std::make_unique<sim::SimulatedPort>(loop, std::move(swapped));
        doc = std::make_unique<CVrnRecDoc>(*simPort);
        LineSettings line;
        line.portName = "ttySIM0";
        line.baudChoice = 7;
        line.baudRate = 19200;
        // The line settings have to be in the document before the port is opened with them.
        doc->SetLineSettings(line);
        EXPECT_TRUE(doc->OpenPort());
        session = std::make_unique<ReceiverSession>(loop, *doc, host, host,
                                                    EngineRig::kUpdateRateMs, &ledger);
        engine = session->Engine();
        // Set before a test calls Start, so that no group is read without the recorder.
        engine->SetStatusParser(&status);
    }
    ~SwapRig() {
        // Ends the session's work first; the audit then looks at groups that nobody will touch any
        // more. An empty text means the ledger has nothing to report.
        session->Detach();
        EXPECT_EQ(ledger.Audit(), "");
    }
    void RunUntil(const std::function<bool()>& done, std::int64_t limitMs) {
        const std::int64_t end = clock.NowMs() + limitMs;
        // Runs in steps of 50 ms of simulated time, so the condition is looked at after each step
        // and the end may be overrun by less than one step.
        while (!done() && clock.NowMs() < end)
            driver.RunFor(50);
    }

    // The order of the members matters. Clock and loop come first because the others are built on
    // them, and the session comes after port and document, so it is destroyed before them and
    // before the recorder and the ledger.
    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    VirtualTimeDriver driver{loop, clock, &user};
    GroupLedger ledger;
    RecordingHost host{loop};
    RecordingStatusParser status;
    // Owned by the port; valid as long as simPort is.
    SwappedReceiver* receiver = nullptr;
    std::unique_ptr<sim::SimulatedPort> simPort;
    std::unique_ptr<CVrnRecDoc> doc;
    std::unique_ptr<ReceiverSession> session;
    // Belongs to the session, so it is a plain pointer that must not be deleted here.
    CommandEngine* engine = nullptr;
};

// The same family with another serial number is the hard case: the replies have the right form,
// and the number alone shows that they come from another receiver.
TEST(VorrinStatusScenario, AnotherVorrinOnTheLineIsIdentifiedAgain) {
    SwapRig r;
    r.engine->Start();
    r.RunUntil([&] { return r.status.Count(3) >= 1; }, 20000);
    ASSERT_EQ(r.status.Count(3), 1);
    ASSERT_EQ(r.doc->status.signalQuality, 3);

    r.receiver->Swap();
    // The first pass 3 after the swap reads the new serial number: nothing of the other receiver
    // is taken for the old one's, the identity is forgotten and read again.
    r.RunUntil([&] { return r.doc->serialNumber == 40999 && r.status.Count(3) >= 3; }, 20000);
    int abandoned = 0;
    for (const RecordingStatusParser::Read& read : r.status.reads)
        abandoned += read.tag == 3 && read.abandoned ? 1 : 0;
    // Exactly one: the pass that meets the new number. After the new identification the numbers
    // agree again.
    EXPECT_EQ(abandoned, 1);
    EXPECT_EQ(r.status.resets, 1);
    // The family appears twice, once for each receiver, so the host was told again although the
    // family did not change.
    EXPECT_EQ(r.host.identified, (std::vector<int>{family::kVorrin, family::kVorrin}));
    EXPECT_EQ(r.doc->serialNumber, 40999);
    EXPECT_EQ(r.doc->status.signalQuality, 7);
    EXPECT_EQ(r.doc->detectorMode, "RTCM");
    EXPECT_EQ(r.engine->PollPhase(), 3);
}

// With the serial number unchanged there is no reset. The new mode arrives through an ordinary
// pass 3, and the hint has to say that the line showing it needs to be drawn again.
TEST(VorrinStatusScenario, AModeChangedOutsideTheToolkitRefreshesItsLine) {
    // The same receiver (same number) after another program switched its mode.
    SwapRig r({"serial=40123", "quality=3", "mode=RTCM", "echo=off"});
    r.engine->Start();
    r.RunUntil([&] { return r.status.Count(3) >= 1; }, 20000);
    ASSERT_EQ(r.doc->detectorMode, "VBS");
    const RecordingStatusParser::Read* same = r.status.LastOfTag(3);
    ASSERT_NE(same, nullptr);
    // Pass 1 had already stored "VBS", so reading it once more must not ask for a refresh on each
    // poll.
    EXPECT_EQ(same->hint & status_hint::kVersions, 0);  // unchanged: the line stays as it is
    // Another program switches the receiver's mode between two passes.
    r.receiver->Swap();
    const int before = r.status.Count(3);
    // Two further passes, because the first one may already have been under way when the receiver
    // was swapped.
    r.RunUntil([&] { return r.status.Count(3) > before + 1; }, 10000);
    EXPECT_EQ(r.doc->detectorMode, "RTCM");
    bool refreshed = false;
    // Looks through all reads and not just the last: the hint is given by the pass that sees the
    // change, and the pass after it finds the mode already stored.
    for (const RecordingStatusParser::Read& read : r.status.reads)
        refreshed = refreshed || (read.tag == 3 && (read.hint & status_hint::kVersions) != 0);
    EXPECT_TRUE(refreshed);
}

}  // namespace
}  // namespace vadoreru::testing
