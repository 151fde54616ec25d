/*
 * Checks which menu commands are enabled, and which are marked, for a given description of a
 * receiver. A Receiver is written into a CVrnRecDoc by Describe, QueryFeatureGate is asked about a
 * command, and its GateAnswer is compared with the expected one. The kCases table pins single
 * conditions at their edges, while other tests walk GatedCommandIds, so a newly added gate is
 * covered there without a new row. Menu texts collected from the menu resources label the golden
 * dump and show that gated commands can be chosen. Within a test one document is reused for many
 * questions, so each description has to overwrite the one before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/vrn_cmd.h"
#include "engine/feature_gates.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/serial_port.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "tests/support/golden.h"
#include "tests/support/null_serial_port.h"

namespace vadoreru {
namespace {

// What the receiver reported. The defaults describe a present Vorrin that reported nothing else.
struct Receiver {
    // The cases use designated initializers, which C++ requires in declaration order, so moving a
    // member here stops rows that name several members from compiling.
    int familyCode = family::kVorrin;
    // Turned into a clock value by Describe. A receiver counts as present only with both a family
    // and a read clock, so the rows for "none" set this to false as well.
    bool clockRead = true;
    // Plain pointers to literals keep Receiver a literal type, which kRich needs to be constexpr.
    // An empty version compares below every version, so a row that leaves it out fails the version
    // gates.
    const char* version = "";
    // The cases look for a number or a prefix inside this text: "RX 8" opens program mode, "RX 3"
    // does not, and the fan rows accept "LC-8" as an LC model.
    const char* model = "";
    // Several options share one text, separated by spaces, as in "VBS VRC FM".
    const char* options = "";
    // An empty mode is not OFF, so a row that names no mode still passes the gates that only rule
    // OFF out, as "mask angle, no mode" shows.
    const char* mode = "";
    // Compared as a whole and without regard to case: "g12_5hz" passes the fix rate gate, while
    // "G12_2HZX" does not pass as "G12_2HZ".
    const char* gpsType = "";
    // The default -1 means that no hardware number was reported, which is not the same as hardware
    // 0. Port swap accepts both, and refuses hardware 1.
    int hardware = -1;
    // The remote sites rows set bit 0x04 and the Glonass sites rows bit 0x10; 0x14 sets both, so
    // the Zemba row with 0x04 alone must fail the Glonass gate.
    std::uint8_t capability = 0;
    // Zero disables the remote sites output of an Ostrel even when its capability bit is set. A
    // Vorrin is judged by its mode instead, so the count does not help it.
    int remoteSites = 0;
    bool vas = false;
    // HP mode asks for bit 0 and not for a nonzero value: 1 satisfies it and 2 does not.
    std::uint32_t moc = 0;
};

// Writes every member of Receiver, defaults included, so nothing set for an earlier receiver
// survives in a reused document. A member added to Receiver needs its line here too, or the rows
// that set it would have no effect.
void Describe(const Receiver& r, CVrnRecDoc& doc) {
    doc.familyCode = r.familyCode;
    // Only the difference between a reading and -1, the value for a clock not yet read, matters to
    // these tests; the time itself is not compared.
    doc.receiverClock = r.clockRead ? 1'700'000'000 : -1;
    doc.firmwareVersion = r.version;
    doc.modelText = r.model;
    doc.optionsText = r.options;
    doc.detectorMode = r.mode;
    doc.gpsType = r.gpsType;
    doc.hardwareNumber = r.hardware;
    doc.capabilityBits = r.capability;
    doc.remoteSiteCount = r.remoteSites;
    doc.vasModel = r.vas;
    doc.status.messageOutputControl = r.moc;
}

// A receiver that reported everything any gate asks for, except that it cannot be in two modes.
constexpr Receiver kRich = {.version = "02.13.03",
                            .model = "LC 8 12",
                            .options = "VBS VRC FM ES GLONASS LITE",
                            .mode = "HP",
                            .gpsType = "G12_5HZ",
                            .hardware = 1,
                            .capability = 0xFF,
                            .remoteSites = 5,
                            .vas = true,
                            .moc = 1};

// GoogleTest builds a new fixture for each TEST_F, so a document changed by one test does not
// reach the next. Inside a test the document is shared by all questions.
class FeatureGateTest : public ::testing::Test {
  protected:
    // Describes the receiver and asks in one step, so consecutive calls do not depend on each
    // other. With wholePopup the command stands for the popup it heads, which can follow looser
    // conditions than the item itself.
    GateAnswer Ask(const Receiver& r, int command, bool wholePopup = false) {
        // This rewrites the document each time, so a change made to it directly, such as
        // forgetting the identity, would be undone here before the question is asked.
        Describe(r, doc);
        return QueryFeatureGate(command, doc, wholePopup);
    }
    // Must stay declared before doc: members are constructed in declaration order and destroyed in
    // reverse, and the document is built from this port.
    testing::NullSerialPort port;
    CVrnRecDoc doc{port};
};

// The second member is the mark. An empty optional says that the command has no mark at all, which
// differs from false, a mark that is switched off.
const GateAnswer kOn{true, std::nullopt};
const GateAnswer kOff{false, std::nullopt};
// The four values with a mark are for the mode items, whose enabling and marking are decided
// separately.
const GateAnswer kOnMarked{true, true};
const GateAnswer kOnUnmarked{true, false};
// Disabled yet marked is a real outcome: a receiver in VRC mode without the VRC option shows its
// current mode but cannot choose it.
const GateAnswer kOffMarked{false, true};
const GateAnswer kOffUnmarked{false, false};

// One row is one question with its full answer. Rows are independent of each other, so they can be
// added or moved freely.
struct GateCase {
    // Shown with a failure of this row, so it should tell the row apart from its neighbours, best
    // by naming the condition or the edge value.
    const char* why;
    // Only the members that matter to the row are named; the rest fall back to the defaults of a
    // present Vorrin.
    Receiver receiver;
    int command;
    // Both halves are compared, so a command without a mark needs kOn or kOff, and kOnUnmarked in
    // its place would fail.
    GateAnswer expected;
};

// clang-format off
const GateCase kCases[] = {
    // Commands that need only a present receiver, of any family.
    {"rtcm type 3", {}, cmd::kRtcmType3Output, kOn},
    {"interface lines", {.familyCode = family::kOstrelMkIV}, cmd::kGpsInterfaceLines, kOn},
    {"reset", {.familyCode = family::kOstrelMkV}, cmd::kResetReceiver, kOn},
    {"clear tables", {}, cmd::kClearVbsTables, kOn},
    {"self test", {.familyCode = family::kZemba}, cmd::kSelfTest, kOn},
    {"reacquisition", {}, cmd::kReacquisitionDelay, kOn},
    {"temperature", {.familyCode = family::kOstrelMkIV}, cmd::kTemperature, kOn},
    {"data port", {.familyCode = family::kZemba}, cmd::kDataPort, kOn},
    {"aux port", {}, cmd::kAuxiliaryPort, kOn},
    {"switch version", {.familyCode = family::kOstrelMkV}, cmd::kSwitchSoftwareVersion, kOn},
    {"zemba output", {.familyCode = family::kZemba}, cmd::kZembaOutputConfiguration, kOn},
    {"factory defaults", {.familyCode = family::kZemba}, cmd::kFactoryDefaults, kOn},
    {"antenna voltage", {}, cmd::kAntennaTrackingVoltage, kOn},
    {"command port", {.familyCode = family::kZemba}, cmd::kCommandPort, kOn},
    {"view log", {}, cmd::kInternalLogView, kOn},
    {"by frequency", {.familyCode = family::kOstrelMkV}, cmd::kChannelByFrequency, kOn},
    {"clear log", {}, cmd::kInternalLogClear, kOn},
    {"initialise log", {}, cmd::kInternalLogInitialise, kOn},
    {"terminal", {.familyCode = family::kOstrelMkIV}, cmd::kRunTerminal, kOn},
    {"no gate: enabled without a receiver", {.familyCode = family::kNone, .clockRead = false},
     cmd::kEditInmarsatServiceTable, kOn},

    // Version gates; an empty version is below every version.
    {"height at 01.01.24", {.version = "01.01.24"}, cmd::kHeightDisplay, kOn},
    {"height at 01.01.23", {.version = "01.01.23"}, cmd::kHeightDisplay, kOff},
    {"height, empty version", {}, cmd::kHeightDisplay, kOff},
    {"status flags at 01.01.33", {.version = "01.01.33"}, cmd::kVbsStatusFlags, kOn},
    {"status flags at 01.01.32", {.version = "01.01.32"}, cmd::kVbsStatusFlags, kOff},
    {"canbus at 01.02.13", {.version = "01.02.13"}, cmd::kCanbusMode, kOn},
    {"canbus at 01.02.12", {.version = "01.02.12"}, cmd::kCanbusMode, kOff},
    {"position format at 02.13.03", {.version = "02.13.03"}, cmd::kDisplayPositionFormat, kOn},
    {"position format at 02.13.02", {.version = "02.13.02"}, cmd::kDisplayPositionFormat, kOff},
    {"position format, empty version", {.familyCode = family::kOstrelMkV}, cmd::kDisplayPositionFormat, kOff},

    // Five-character gates look at five characters only.
    {"services table at 01.02", {.version = "01.02"}, cmd::kEditServicesTable, kOn},
    {"services table at 01.01.99", {.version = "01.01.99"}, cmd::kEditServicesTable, kOff},
    {"services table, Ostrel without version", {.familyCode = family::kOstrelMkIV}, cmd::kEditServicesTable, kOff},
    {"autoscan at 01.02.00", {.version = "01.02.00"}, cmd::kAutoscanControls, kOn},
    {"autoscan at 01.01", {.version = "01.01"}, cmd::kAutoscanControls, kOff},
    {"autoscan, empty version", {}, cmd::kAutoscanControls, kOff},
    {"by service name, Vorrin at 01.02.00", {.version = "01.02.00"},
     cmd::kChannelByServiceName, kOn},
    {"by service name, Vorrin at 01.01.99", {.version = "01.01.99"},
     cmd::kChannelByServiceName, kOff},
    {"by service name, Ostrel needs no version", {.familyCode = family::kOstrelMkIV},
     cmd::kChannelByServiceName, kOn},
    {"by service name, Zemba needs no version", {.familyCode = family::kZemba},
     cmd::kChannelByServiceName, kOn},

    // Mode items: enabled by options or version, marked by the mode.
    {"VBS with option, in VBS", {.options = "VBS", .mode = "VBS"}, cmd::kModeVbs, kOnMarked},
    {"VBS without option", {.options = "VRC", .mode = "RTCM"}, cmd::kModeVbs, kOffUnmarked},
    {"VRC with option, in VRC", {.options = "VBS VRC", .mode = "VRC"}, cmd::kModeVrc, kOnMarked},
    {"VRC mode but no option", {.options = "VBS", .mode = "VRC"}, cmd::kModeVrc, kOffMarked},
    {"RTCM, in RTCM", {.options = "VBS", .mode = "RTCM"}, cmd::kModeRtcm, kOnMarked},
    {"RTCM on a DATA receiver", {.options = "DATA"}, cmd::kModeRtcm, kOffUnmarked},
    {"RAW, in RAW", {.mode = "RAW"}, cmd::kModeRaw, kOnMarked},
    {"RAW on a DATA receiver", {.options = "VBS DATA", .mode = "VBS"}, cmd::kModeRaw, kOffUnmarked},
    {"PROM, in PROM", {.mode = "PROM"}, cmd::kModeProm, kOnMarked},
    {"PROM on a DATA receiver", {.options = "DATA", .mode = "PROM"}, cmd::kModeProm, kOffMarked},
    {"OFF at 01.02.08, in OFF", {.version = "01.02.08", .mode = "OFF"}, cmd::kModeOff, kOnMarked},
    {"OFF at 01.02.07", {.version = "01.02.07"}, cmd::kModeOff, kOffUnmarked},
    {"OFF: 01.02 is shorter, so below 01.02.08", {.version = "01.02"}, cmd::kModeOff, kOffUnmarked},
    {"HP, all met, in HP", {.version = "02.13.03", .options = "VBS", .mode = "HP", .moc = 1},
     cmd::kModeHp, kOnMarked},
    {"HP without MOC bit 0", {.version = "02.13.03", .options = "VBS", .mode = "HP", .moc = 2},
     cmd::kModeHp, kOffMarked},
    {"HP without VBS", {.version = "02.13.03", .moc = 1}, cmd::kModeHp, kOffUnmarked},
    {"HP at 02.13.02", {.version = "02.13.02", .options = "VBS", .moc = 1}, cmd::kModeHp,
     kOffUnmarked},

    // A Zemba's three mode items: presence alone, never marked.
    {"Zemba VBS item", {.familyCode = family::kZemba, .mode = "VBS"}, cmd::kModeVbs, kOnUnmarked},
    {"Zemba RAW item", {.familyCode = family::kZemba, .options = "DATA", .mode = "RAW"}, cmd::kModeRaw,
     kOnUnmarked},
    {"Zemba OFF item", {.familyCode = family::kZemba, .mode = "OFF"}, cmd::kModeOff, kOnUnmarked},
    {"Zemba VBS item before the clock", {.familyCode = family::kZemba, .clockRead = false, .mode = "VBS"},
     cmd::kModeVbs, kOffUnmarked},

    // Options.
    {"external source with FM", {.options = "FM"}, cmd::kExternalRtcmSourceMode, kOn},
    {"external source with ES", {.options = "VBS ES"}, cmd::kExternalRtcmSourceMode, kOn},
    {"external source with neither", {.options = "VBS"}, cmd::kExternalRtcmSourceMode, kOff},
    {"external timeout with ES", {.options = "ES"}, cmd::kExternalRtcmSourceTimeout, kOn},
    {"external timeout with neither", {.options = "VRC"}, cmd::kExternalRtcmSourceTimeout, kOff},
    {"cell selection with VRC", {.options = "VRC"}, cmd::kVrcCellSelection, kOn},
    {"cell selection without VRC", {.options = "VBS"}, cmd::kVrcCellSelection, kOff},

    // Manual position: a Vorrin needs VBS or VRC and a mode other than OFF.
    {"manual position, Vorrin VRC", {.options = "VRC", .mode = "VBS"},
     cmd::kManualVbsPosition, kOn},
    {"manual position, Vorrin VBS in OFF", {.options = "VBS", .mode = "OFF"},
     cmd::kManualVbsPosition, kOff},
    {"manual position, Vorrin no option", {.mode = "RTCM"}, cmd::kManualVbsPosition, kOff},
    {"manual position, Zemba", {.familyCode = family::kZemba, .mode = "OFF"}, cmd::kManualVbsPosition, kOn},

    // Mode lacking OFF.
    {"termination in VBS", {.mode = "VBS"}, cmd::kRtcmTermination, kOn},
    {"termination in OFF", {.mode = "OFF"}, cmd::kRtcmTermination, kOff},
    {"mask angle, no mode", {}, cmd::kMaskAngle, kOn},
    {"mask angle in OFF, Zemba", {.familyCode = family::kZemba, .mode = "OFF"}, cmd::kMaskAngle, kOff},

    // Remote sites: the Vorrin by its mode, the others by capability and count.
    {"remote sites, Vorrin in RTCM", {.mode = "RTCM"}, cmd::kRemoteSitesOutput, kOn},
    {"remote sites, Vorrin in VBS with sites",
     {.mode = "VBS", .capability = 0x04, .remoteSites = 3},
     cmd::kRemoteSitesOutput, kOff},
    {"remote sites, Ostrel with bit and sites",
     {.familyCode = family::kOstrelMkIV, .capability = 0x04, .remoteSites = 1},
     cmd::kRemoteSitesOutput, kOn},
    {"remote sites, Ostrel without sites", {.familyCode = family::kOstrelMkV, .capability = 0x04},
     cmd::kRemoteSitesOutput, kOff},
    {"remote sites, Zemba without bit", {.familyCode = family::kZemba, .mode = "RTCM", .capability = 0x10,
     .remoteSites = 5}, cmd::kRemoteSitesOutput, kOff},

    // Hardware numbers.
    {"port swap, hardware 0", {.version = "01.01.33", .hardware = 0}, cmd::kPortSwap, kOn},
    {"port swap, no hardware number", {.version = "01.01.33"}, cmd::kPortSwap, kOn},
    {"port swap, hardware 1", {.version = "01.01.33", .hardware = 1}, cmd::kPortSwap, kOff},
    {"port swap at 01.01.32", {.version = "01.01.32", .hardware = 0}, cmd::kPortSwap, kOff},

    // Vorrin-only tools.
    {"logging on a Vorrin", {}, cmd::kToolkitLogging, kOn},
    {"logging on an Ostrel", {.familyCode = family::kOstrelMkIV}, cmd::kToolkitLogging, kOff},
    {"macro on a Vorrin", {}, cmd::kPlayMacro, kOn},
    {"macro on a Zemba", {.familyCode = family::kZemba}, cmd::kPlayMacro, kOff},

    // Download: always without a family, otherwise only when present.
    {"download, no family", {.familyCode = family::kNone, .clockRead = false},
     cmd::kDownloadNewSoftware, kOn},
    {"download, present", {.familyCode = family::kOstrelMkV}, cmd::kDownloadNewSoftware, kOn},
    {"download, family known but clock not read", {.clockRead = false}, cmd::kDownloadNewSoftware,
     kOff},

    // Model or options.
    {"program mode, model 8", {.version = "01.02.07", .model = "RX 8"}, cmd::kProgramMode, kOn},
    {"program mode, option ES", {.version = "01.02.07", .options = "ES"}, cmd::kProgramMode, kOn},
    {"program mode, neither", {.version = "01.02.07", .model = "RX 3", .options = "VBS"},
     cmd::kProgramMode, kOff},
    {"program mode at 01.02.06", {.version = "01.02.06", .model = "12"}, cmd::kProgramMode, kOff},
    {"internal GPS, model 12", {.version = "01.02.14", .model = "12", .hardware = 1},
     cmd::kInternalGpsPort, kOn},
    {"internal GPS, option FM", {.version = "01.02.14", .options = "FM", .hardware = 1},
     cmd::kInternalGpsPort, kOn},
    {"internal GPS, hardware 0", {.version = "01.02.14", .model = "12", .hardware = 0},
     cmd::kInternalGpsPort, kOff},
    {"internal GPS, neither", {.version = "01.02.14", .hardware = 1}, cmd::kInternalGpsPort, kOff},

    // Mode is: whole text, ignoring case.
    {"data port output in vbs", {.version = "01.02.09", .mode = "vbs"}, cmd::kDataPortOutput, kOn},
    {"data port output in VBS/RTCM", {.version = "01.02.09", .mode = "VBS/RTCM"},
     cmd::kDataPortOutput, kOff},
    {"data port output at 01.02.08", {.version = "01.02.08", .mode = "VBS"}, cmd::kDataPortOutput,
     kOff},
    {"aux output, all met", {.version = "01.02.17", .model = "8", .mode = "VBS", .hardware = 2},
     cmd::kAuxiliaryPortOutput, kOn},
    {"aux output, options do not count", {.version = "01.02.17", .options = "FM ES", .mode = "VBS",
     .hardware = 2}, cmd::kAuxiliaryPortOutput, kOff},
    {"aux output in RTCM", {.version = "01.02.17", .model = "12", .mode = "RTCM", .hardware = 2},
     cmd::kAuxiliaryPortOutput, kOff},
    {"aux output, hardware 0", {.version = "01.02.17", .model = "12", .mode = "VBS", .hardware = 0},
     cmd::kAuxiliaryPortOutput, kOff},

    // Version windows: at least the first and (below 02.00.00 or at least the second).
    {"VBS tables at 01.02.24", {.version = "01.02.24"}, cmd::kSendReceiveVbsTables, kOn},
    {"VBS tables at 01.02.23", {.version = "01.02.23"}, cmd::kSendReceiveVbsTables, kOff},
    {"VBS tables at 01.03.00", {.version = "01.03.00"}, cmd::kSendReceiveVbsTables, kOn},
    {"VBS tables at 02.00.00", {.version = "02.00.00"}, cmd::kSendReceiveVbsTables, kOff},
    {"VBS tables at 02.01.30", {.version = "02.01.30"}, cmd::kSendReceiveVbsTables, kOff},
    {"VBS tables at 02.02.24", {.version = "02.02.24"}, cmd::kSendReceiveVbsTables, kOn},
    {"configuration at 02.02.24", {.version = "02.02.24"}, cmd::kReceiverConfiguration, kOn},
    {"configuration at 02.02.23", {.version = "02.02.23"}, cmd::kReceiverConfiguration, kOff},
    {"GPS type at 01.02.29", {.version = "01.02.29"}, cmd::kGpsType, kOn},
    {"GPS type at 02.02.28", {.version = "02.02.28"}, cmd::kGpsType, kOff},
    {"GPS type at 02.02.29", {.version = "02.02.29"}, cmd::kGpsType, kOn},
    {"fix rate, g12_5hz", {.version = "01.02.29", .gpsType = "g12_5hz"}, cmd::kGpsFixRate, kOn},
    {"fix rate, ALLSTAR2", {.version = "02.02.29", .gpsType = "ALLSTAR2"}, cmd::kGpsFixRate, kOn},
    {"fix rate, ALLSTAR5", {.version = "01.02.29", .gpsType = "ALLSTAR5"}, cmd::kGpsFixRate, kOn},
    {"fix rate, G12_2HZ", {.version = "01.02.29", .gpsType = "G12_2HZ"}, cmd::kGpsFixRate, kOn},
    {"fix rate, G12_10HZ", {.version = "01.02.29", .gpsType = "G12_10HZ"}, cmd::kGpsFixRate, kOn},
    {"fix rate, G12_20HZ", {.version = "01.02.29", .gpsType = "G12_20HZ"}, cmd::kGpsFixRate, kOn},
    {"fix rate, unknown GPS", {.version = "01.02.29", .gpsType = "UNKNOWN"},
     cmd::kGpsFixRate, kOff},
    {"fix rate, G12_2HZX is not G12_2HZ", {.version = "01.02.29", .gpsType = "G12_2HZX"},
     cmd::kGpsFixRate, kOff},
    {"fix rate at 02.01.00", {.version = "02.01.00", .gpsType = "ALLSTAR2"},
     cmd::kGpsFixRate, kOff},
    {"glonass table at 01.04.09", {.version = "01.04.09", .options = "VBS GLONASS"},
     cmd::kGlonassSitesOutputTable, kOn},
    {"glonass table at 02.03.00", {.version = "02.03.00", .options = "GLONASS"},
     cmd::kGlonassSitesOutputTable, kOff},
    {"glonass table at 02.04.09", {.version = "02.04.09", .options = "GLONASS"},
     cmd::kGlonassSitesOutputTable, kOn},
    {"glonass table without option", {.version = "01.04.09", .options = "VBS"},
     cmd::kGlonassSitesOutputTable, kOff},

    // Value-added services.
    {"VAS buffering", {.vas = true}, cmd::kVasBuffering, kOn},
    {"VAS buffering, not a VAS model", {}, cmd::kVasBuffering, kOff},
    {"VAS data rate", {.vas = true}, cmd::kVasDataRate, kOn},
    {"VAS timeout", {.vas = true}, cmd::kVasTimeout, kOn},
    {"VAS data mask", {.vas = true}, cmd::kVasDataMask, kOn},
    {"VAS data mask, not a VAS model", {.options = "VBS"}, cmd::kVasDataMask, kOff},
    {"VAS status", {.vas = true}, cmd::kVasStatus, kOn},
    {"VAS clear buffer", {.vas = true}, cmd::kVasClearBuffer, kOn},

    // Glonass sites on Ostrel and Zemba receivers with capability bit 0x10.
    {"glonass auto, Ostrel", {.familyCode = family::kOstrelMkIV, .capability = 0x10}, cmd::kGlonassSitesAuto, kOn},
    {"glonass auto, Vorrin", {.capability = 0x10}, cmd::kGlonassSitesAuto, kOff},
    {"glonass manual, Zemba", {.familyCode = family::kZemba, .capability = 0x14},
     cmd::kGlonassSitesManual, kOn},
    {"glonass manual, Zemba without bit", {.familyCode = family::kZemba, .capability = 0x04},
     cmd::kGlonassSitesManual, kOff},

    // Set VBS Parameters skips one release.
    {"VBS parameters at 02.04.04", {.version = "02.04.04"}, cmd::kVbsParameters, kOn},
    {"VBS parameters at 02.04.03", {.version = "02.04.03"}, cmd::kVbsParameters, kOff},
    {"VBS parameters at 02.05.02", {.version = "02.05.02"}, cmd::kVbsParameters, kOff},
    {"VBS parameters at 02.05.03", {.version = "02.05.03"}, cmd::kVbsParameters, kOn},

    // Fans: LC models from 02.07.04, LITE before 02.11.18.
    {"fan at 02.11.18", {.version = "02.11.18", .model = "LC"}, cmd::kFanControl, kOn},
    {"fan LITE at 02.07.04", {.version = "02.07.04", .model = "LC-8", .options = "LITE"},
     cmd::kFanControl, kOn},
    {"fan at 02.08.00 without LITE", {.version = "02.08.00", .model = "LC"},
     cmd::kFanControl, kOff},
    {"fan, not an LC model", {.version = "02.12.00", .model = "HX"}, cmd::kFanControl, kOff},
    {"fan setpoints at 02.06.99", {.version = "02.06.99", .model = "LC", .options = "LITE"},
     cmd::kFanSetpoints, kOff},
    {"fan setpoints at 02.11.18", {.version = "02.11.18", .model = "LC"}, cmd::kFanSetpoints, kOn},

    // HP controls: from 02.13.03 in mode HP (ignoring case).
    {"HP receiver", {.version = "02.13.03", .mode = "HP"}, cmd::kHpGpsReceiver, kOn},
    {"HP receiver in VBS", {.version = "02.13.03", .mode = "VBS"}, cmd::kHpGpsReceiver, kOff},
    {"HP data rate, mode hp", {.version = "02.13.03", .mode = "hp"}, cmd::kHpGpsDataRate, kOn},
    {"HP fix rate at 02.12.99", {.version = "02.12.99", .mode = "HP"}, cmd::kHpFixRate, kOff},
    {"HP fix rate", {.version = "02.14.00", .mode = "HP"}, cmd::kHpFixRate, kOn},
    {"HP messages", {.version = "02.13.03", .mode = "HP"}, cmd::kHpOutputMessages, kOn},
    {"HP version", {.version = "02.13.03", .mode = "HP"}, cmd::kHpVersion, kOn},
    {"HP version, empty version", {.mode = "HP"}, cmd::kHpVersion, kOff},
};
// clang-format on

// Each command on a menu, with the text it first shows there (no mnemonic marks or keys).
std::map<int, std::string>& MenuTexts() {
    // Built once, on first use, by the lambda called at its end. The reference returned is not
    // const because GateDump reads the map with operator[], which a const std::map does not offer.
    static std::map<int, std::string> texts = [] {
        std::map<int, std::string> found;
        // A std::function and not an auto lambda, because the body calls itself by name to go down
        // into nested popups.
        std::function<void(const MenuItemResource&)> walk = [&](const MenuItemResource& item) {
            // Other kinds of item are not recorded, but the loop below still visits their
            // children.
            if (item.kind == MenuItemResource::Kind::Command) {
                // The key text follows a tab. Without a tab, find returns npos and substr keeps
                // the whole text. For example, "&Open\tCtrl+O" becomes "&Open" here and "Open"
                // after the next step.
                std::string text = item.text.substr(0, item.text.find('\t'));
                std::erase(text, '&');
                // emplace leaves an existing entry alone, so a command found on several menus
                // keeps the text from the first one visited.
                found.emplace(item.command, text);
            }
            // Goes depth first in menu order; an item without children ends the recursion.
            for (const MenuItemResource& child : item.items)
                walk(child);
        };
        // The order of this list decides which text wins for a command whose wording differs
        // between menus, and with it the labels in the golden dump.
        for (int id : {menu::kNoReceiver, menu::kMacro, menu::kVorrin, menu::kOstrel,
                       menu::kZembaBefore12004, menu::kZemba}) {
            // Each id in the list must name an existing menu, since the result of FindMenu is
            // dereferenced directly.
            for (const MenuItemResource& popup : FindMenu(id)->popups)
                walk(popup);
        }
        return found;
    }();
    return texts;
}

// Runs the whole table. The checks are EXPECT and not ASSERT, so one wrong row does not hide the
// rows after it.
TEST_F(FeatureGateTest, EachGateFollowsItsConditions) {
    for (const GateCase& c : kCases) {
        // Adds the row's description to failures in this pass of the loop; without it, a failure
        // would only show two differing values from a line shared by all rows.
        SCOPED_TRACE(c.why);
        const GateAnswer answer = Ask(c.receiver, c.command);
        EXPECT_EQ(answer.enabled, c.expected.enabled);
        // Compares optionals, so an empty one does not equal false. A gate that starts or stops
        // reporting a mark is caught even when nothing would be marked.
        EXPECT_EQ(answer.checked, c.expected.checked);
    }
}

// The commands with a gate, each once, and each on a menu: a gated command nobody can choose is
// a gate for nothing.
TEST_F(FeatureGateTest, GatedCommandsAreMenuCommandsEachGatedOnce) {
    const std::vector<int> gated = GatedCommandIds();
    // An empty list would let the loop below, and the loops of the other tests over the same ids,
    // pass without checking anything, so the test stops here.
    ASSERT_FALSE(gated.empty());
    std::set<int> seen;
    for (int command : gated) {
        // insert reports false in second when the command was already in the set, which means that
        // the list names it twice.
        EXPECT_TRUE(seen.insert(command).second) << command << " has two gates";
        EXPECT_TRUE(MenuTexts().contains(command)) << command << " is on no menu";
    }
}

// Receiver documents of the kinds the program meets, for the dump of every gate's answer.
struct NamedReceiver {
    // Heads the receiver's column and sets its width, the length of the name plus one. A cell
    // takes at most two characters, so "mkv" gives a column of four with room to spare.
    const char* name;
    Receiver receiver;
};

// clang-format off
const NamedReceiver kDumpedReceivers[] = {
    {"none", {.familyCode = family::kNone, .clockRead = false}},
    {"vorrin-old", {.version = "02.05.03", .model = "Vorrin 8", .options = "VBS", .mode = "VBS",
                    .gpsType = "ALLSTAR2"}},
    {"vorrin", {.version = "02.13.03", .model = "Vorrin 12", .options = "VBS VRC FM", .mode = "VBS",
                .gpsType = "G12_10HZ", .hardware = 2}},
    {"vorrin-vas", {.version = "02.11.02", .model = "Pellord VAS 12", .options = "VBS DATA",
                    .mode = "VBS", .hardware = 2, .vas = true}},
    {"vorrin-hp", {.version = "02.13.03", .model = "Vorrin 12", .options = "VBS VRC", .mode = "HP",
                   .hardware = 2, .moc = 1}},
    {"vorrin-rich", kRich},
    {"mkiv", {.familyCode = family::kOstrelMkIV, .version = "1.03  (1V3_2V1)", .capability = 0x04,
              .remoteSites = 3}},
    {"mkv", {.familyCode = family::kOstrelMkV, .version = "1.05  (1V5_2V1)", .capability = 0x14,
             .remoteSites = 3}},
    {"zemba", {.familyCode = family::kZemba, .mode = "VBS", .capability = 0x14, .remoteSites = 3}},
    {"zemba-unread", {.familyCode = family::kZemba, .clockRead = false}},
};
// clang-format on

std::string Padded(std::string text, std::size_t width) {
    // Taking the larger of the two sizes means the text is only ever lengthened. A plain resize to
    // width would cut a longer text; here it keeps its length and pushes the rest of the row to
    // the right.
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// "+" enabled, "-" disabled; a mode item's mark follows: "x" marked, "o" unmarked.
std::string Cell(const GateAnswer& answer) {
    std::string cell = answer.enabled ? "+" : "-";
    // The condition asks whether there is a mark at all, and the dereference then reads it. So kOn
    // gives "+", kOnMarked "+x" and kOffUnmarked "-o".
    if (answer.checked) cell += *answer.checked ? "x" : "o";
    return cell;
}

// Every gated command's answer for each receiver above, one line a command.
std::string GateDump(CVrnRecDoc& doc) {
    std::string out = "+ enabled, - disabled; x marked, o unmarked (mode items)\n";
    // Blank space as wide as the label column of the rows, so that the names stand above their
    // cells. The width here and the one used for the rows must change together.
    std::string header = Padded("", 48);
    for (const NamedReceiver& r : kDumpedReceivers)
        header += Padded(r.name, std::string(r.name).size() + 1);
    // Drops the padding after the last name, so the golden file has no trailing spaces. ends_with
    // is false for an empty string, so the loop also ends on a blank line.
    while (header.ends_with(' '))
        header.pop_back();
    out += header + "\n";
    // Rows follow the order of GatedCommandIds, so reordering the gates changes the dump even when
    // no answer does.
    for (int command : GatedCommandIds()) {
        // The command number comes first, which keeps two commands with the same menu text apart.
        std::string line = Padded(std::to_string(command) + " " + MenuTexts()[command], 48);
        for (const NamedReceiver& r : kDumpedReceivers) {
            // Every cell needs a fresh description, since the document still holds the receiver of
            // the column before, or of the last column when a new row starts.
            Describe(r.receiver, doc);
            // Uses the same width as the header does for this name, which keeps each cell under
            // its receiver.
            line += Padded(Cell(QueryFeatureGate(command, doc)), std::string(r.name).size() + 1);
        }
        while (line.ends_with(' '))
            line.pop_back();
        out += line + "\n";
    }
    return out;
}

// The whole gate table at a glance, one golden file; VADORERU_UPDATE_GOLDEN=1 writes it anew.
TEST_F(FeatureGateTest, AnswersForTypicalReceiversAreAsDumped) {
    // The text depends on the gates and their order, on the menu texts and on kDumpedReceivers, so
    // a wanted change to any of these calls for an updated golden file.
    testing::ExpectGolden("tests/engine/golden/feature_gates.txt", GateDump(doc));
}

// Without a read clock nothing but the download is possible, however much else is known; the
// download stays possible only while no family is known.
TEST_F(FeatureGateTest, BeforeTheClockIsReadOnlyDownloadCanBeEnabled) {
    // Runs through every family the cases use and also no family, because download is the one
    // command whose answer depends on whether a family is known.
    for (int familyCode : {family::kNone, family::kVorrin, family::kOstrelMkIV, family::kOstrelMkV,
                           family::kZemba}) {
        // Starting from the rich receiver leaves the missing clock as the reason for a refusal.
        // With the bare defaults, many gates would be closed anyway and the test would prove
        // little.
        Receiver r = kRich;
        r.familyCode = familyCode;
        r.clockRead = false;
        for (int command : GatedCommandIds()) {
            // The loops ask the same question for many pairs, so a failure has to name both the
            // family and the command.
            SCOPED_TRACE(::testing::Message()
                         << "family " << familyCode << ", command " << command);
            const bool downloadWithoutFamily =
                command == cmd::kDownloadNewSoftware && familyCode == family::kNone;
            // Comparing with the flag checks both directions: download must be enabled without a
            // family, and every other combination must be disabled.
            EXPECT_EQ(Ask(r, command).enabled, downloadWithoutFamily);
            // Asked again for the whole popup because that form drops some conditions, for example
            // the VBS option. Presence must not be among those dropped.
            EXPECT_EQ(Ask(r, command, true).enabled, downloadWithoutFamily);
        }
    }
}

// The no-receiver outcome sets the family to 0; a clock reading left over does not make a
// receiver present.
TEST_F(FeatureGateTest, ClockWithoutFamilyIsNotPresent) {
    // clockRead stays true from kRich, so only the missing family can make this receiver absent.
    Receiver r = kRich;
    r.familyCode = family::kNone;
    for (int command : GatedCommandIds()) {
        SCOPED_TRACE(command);
        // Download is expected to stay enabled, since it needs no present receiver while the
        // family is unknown.
        EXPECT_EQ(Ask(r, command).enabled, command == cmd::kDownloadNewSoftware);
    }
}

// After a time-out the identity is forgotten; capability bits and table counts stay, the family
// stays, and still nothing is enabled until the clock is read again.
TEST_F(FeatureGateTest, ForgottenIdentityDisablesEverything) {
    // Calls Describe directly and not Ask, because the identity has to be forgotten between
    // filling the document and asking. Ask would write the clock and the texts back.
    Describe(kRich, doc);
    doc.ForgetIdentity();
    for (int command : GatedCommandIds()) {
        SCOPED_TRACE(command);
        // Download is refused as well: the family is still Vorrin, so it needs a present receiver,
        // and the clock no longer counts as read.
        EXPECT_FALSE(QueryFeatureGate(command, doc).enabled);
    }
}

// Standing for a whole popup, the VBS item needs only presence and shows no mark; other popup
// heads keep their item's conditions.
TEST_F(FeatureGateTest, WholePopupQueries) {
    // The mode is VBS but the VBS option is missing, so the item itself is disabled while a mark
    // would be due. That lets the popup answer differ in both halves.
    const Receiver noVbs = {.options = "VRC", .mode = "VBS"};
    EXPECT_FALSE(Ask(noVbs, cmd::kModeVbs).enabled);
    // The same receiver and command as just before; only the last argument differs, so the changed
    // answer comes from the popup form alone.
    const GateAnswer popup = Ask(noVbs, cmd::kModeVbs, true);
    EXPECT_TRUE(popup.enabled);
    // Empty and not false: the head of a popup has no mark, even though the receiver is in VBS
    // mode.
    EXPECT_EQ(popup.checked, std::nullopt);

    // Here the option is present and the clock is not, which shows that the looser popup form
    // still requires a present receiver.
    EXPECT_FALSE(Ask({.clockRead = false, .options = "VBS"}, cmd::kModeVbs, true).enabled);
    // The next four checks are pairs with the condition missing and then met: FM for the external
    // source, and a VAS model for buffering. They show that the exception for VBS does not spread
    // to other popup heads.
    EXPECT_FALSE(Ask({.options = "VBS"}, cmd::kExternalRtcmSourceMode, true).enabled);
    EXPECT_TRUE(Ask({.options = "FM"}, cmd::kExternalRtcmSourceMode, true).enabled);
    EXPECT_FALSE(Ask({}, cmd::kVasBuffering, true).enabled);
    EXPECT_TRUE(Ask({.vas = true}, cmd::kVasBuffering, true).enabled);
}

}  // namespace
}  // namespace vadoreru
