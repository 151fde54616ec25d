/*
 * Decides whether a menu command is enabled and checked for the receiver described in a
 * CVrnRecDoc. The rules are data: kGateTable holds a row of conditions per command, written with
 * small builder functions, and static_asserts check the table at compile time. QueryFeatureGate
 * finds the row, settles whether presence alone is enough and has AllHold go through the
 * conditions; Binds says whether a condition applies to the family, and Holds tests it against the
 * document. Nothing is kept between calls, so an answer is as current as the document passed in.
 */
#include "engine/feature_gates.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "commands/vrn_cmd.h"
#include "engine/version_compare.h"
#include "resources/command_ids.h"

namespace vadoreru {
namespace {

// What one condition of a gate looks at.
enum class Need : std::uint8_t {
    kNothing,           // an unused slot of a row
    kPresent,           // a receiver identified and its clock read
    kFamilyIs,          // number: the family code
    kFamilyNot,         // number: the family code
    kVersionAtLeast,    // text: compared on as many characters as it has
    kVersionBelow,      // text: as above
    kVersionNot,        // text: as above
    kOptionsHas,        // text: contained in the options report
    kOptionsLacks,      // text: not contained in the options report
    kModelHas,          // text: contained in the model text
    kModeIs,            // text: the detector mode, ignoring case
    kModeHas,           // text: contained in the detector mode
    kModeLacks,         // text: not contained in the detector mode
    kCapabilityBit,     // number: a bit of the reported capability bits
    kRemoteSitesAbove,  // number: the reported remote-site count exceeds it
    kHardwareBelow,     // number
    kHardwareAbove,     // number
    kVasModel,          // a value-added-services model
    kGpsTypeIs,         // text: the GPS type, ignoring case
    kMocBit,            // number: a bit of the message-output-control value
};

// Which receivers a condition binds; the others pass it.
enum class Scope : std::uint8_t { kAll, kVorrinOnly, kNotVorrin };

// One test in a row. The defaults matter: most rows list fewer conditions than the array holds,
// and the slots left over become kNothing, which AllHold skips.
struct Condition {
    Need need = Need::kNothing;
    std::string_view text = {};
    // A family code, a limit or a bit mask, depending on need. As a mask it is the value itself:
    // CapabilityBit(0x10) tests 0x10, not bit number 16.
    std::int64_t number = 0;
    // A condition that does not bind is skipped, not failed. VorrinOnly(AtLeast("01.02")) in the
    // kChannelByServiceName row leaves the other families with Present alone.
    Scope scope = Scope::kAll;
    // Conditions of a row that share a group other than 0 are alternatives: one of them holding
    // satisfies the group.
    std::uint8_t anyOf = 0;
};

// The kGpsFixRate row fills all ten slots: presence, one version, two alternatives in group 1 and
// six in group 2. A longer row does not compile until this is raised.
constexpr std::size_t kMaxConditions = 10;
// Group 0 means "no group", so the numbers a row can use are 1 to 3.
constexpr std::size_t kMaxGroups = 4;
using Conditions = std::array<Condition, kMaxConditions>;

// Rows are filled by position, so the order of these fields is part of the table's syntax. A row
// that stops after its conditions has no mark and no presence-only exception.
struct GateRow {
    int commandId;
    Conditions conditions;
    // The mode items are checked while the detector mode contains this text.
    std::string_view markWhenModeHas = {};
    // On a Zemba the three mode items choose output configurations ("RTCM  - Data Port Only" and
    // the like): they need only presence and never carry a mark.
    bool zembaNeedsOnlyPresence = false;
    // Standing for the whole popup, the item needs only presence.
    bool popupNeedsOnlyPresence = false;
};

// ---- Condition builders, so that the table reads like the rules ----
constexpr Condition Present() {
    return {.need = Need::kPresent};
}
constexpr Condition FamilyIs(int family) {
    return {.need = Need::kFamilyIs, .number = family};
}
constexpr Condition FamilyNot(int family) {
    return {.need = Need::kFamilyNot, .number = family};
}
constexpr Condition AtLeast(std::string_view v) {
    return {.need = Need::kVersionAtLeast, .text = v};
}
constexpr Condition Below(std::string_view v) {
    return {.need = Need::kVersionBelow, .text = v};
}
constexpr Condition VersionNot(std::string_view v) {
    return {.need = Need::kVersionNot, .text = v};
}
constexpr Condition OptionsHas(std::string_view t) {
    return {.need = Need::kOptionsHas, .text = t};
}
constexpr Condition OptionsLacks(std::string_view t) {
    return {.need = Need::kOptionsLacks, .text = t};
}
// A plain substring test: ModelHas("8") holds for a model text with an 8 anywhere in it, so "3800"
// would pass as well as "8".
constexpr Condition ModelHas(std::string_view t) {
    return {.need = Need::kModelHas, .text = t};
}
constexpr Condition ModeIs(std::string_view t) {
    return {.need = Need::kModeIs, .text = t};
}
constexpr Condition ModeHas(std::string_view t) {
    return {.need = Need::kModeHas, .text = t};
}
constexpr Condition ModeLacks(std::string_view t) {
    return {.need = Need::kModeLacks, .text = t};
}
constexpr Condition CapabilityBit(int bit) {
    return {.need = Need::kCapabilityBit, .number = bit};
}
constexpr Condition RemoteSitesAbove(int n) {
    return {.need = Need::kRemoteSitesAbove, .number = n};
}
constexpr Condition HardwareBelow(int n) {
    return {.need = Need::kHardwareBelow, .number = n};
}
constexpr Condition HardwareAbove(int n) {
    return {.need = Need::kHardwareAbove, .number = n};
}
constexpr Condition VasModel() {
    return {.need = Need::kVasModel};
}
constexpr Condition GpsTypeIs(std::string_view t) {
    return {.need = Need::kGpsTypeIs, .text = t};
}
constexpr Condition MocBit(int bit) {
    return {.need = Need::kMocBit, .number = bit};
}

// Works on a copy and returns it, so the wrappers nest: VorrinOnly(AnyOf(1, c)) sets both the
// group and the scope of one condition.
constexpr Condition AnyOf(std::uint8_t group, Condition c) {
    c.anyOf = group;
    return c;
}
constexpr Condition VorrinOnly(Condition c) {
    c.scope = Scope::kVorrinOnly;
    return c;
}
// Binds for family code 0 too, so it says nothing about a receiver being there; the row that uses
// it also lists Present.
constexpr Condition NotVorrin(Condition c) {
    c.scope = Scope::kNotVorrin;
    return c;
}

// Flags of the mode rows, named for the table's sake.
constexpr bool kZembaPresenceOnly = true;
// Stands after the Zemba flag in GateRow, so a row that sets this one must spell out the other
// first, as kModeVbs does.
constexpr bool kPopupPresenceOnly = true;

// ---- Condition sets shared by several commands ----
constexpr Conditions kPresentOnly = {Present()};
constexpr Conditions kExternalRtcm = {Present(), AnyOf(1, OptionsHas("FM")),
                                      AnyOf(1, OptionsHas("ES"))};
// An empty detector mode lacks "OFF" as well, so this passes for a present receiver whose mode
// text is still empty.
constexpr Conditions kModeNotOff = {Present(), ModeLacks("OFF")};
// Two version ranges with a gap between them. 01.05.00 passes through Below and 02.03.00 through
// the second AtLeast, while 02.01.00 meets neither alternative and is refused although it is above
// 01.02.24.
constexpr Conditions kVbsTransfer = {Present(), AtLeast("01.02.24"), AnyOf(1, Below("02.00.00")),
                                     AnyOf(1, AtLeast("02.02.24"))};
constexpr Conditions kVasItem = {Present(), VasModel()};
constexpr Conditions kGlonassSites = {Present(), FamilyNot(family::kVorrin), CapabilityBit(0x10)};
constexpr Conditions kVorrinTool = {Present(), FamilyIs(family::kVorrin)};
// Between 02.07.04 and 02.11.18 an "LC" model also needs the "LITE" option; from 02.11.18 on the
// version alone satisfies the group. So 02.08.00 without "LITE" is refused and 02.12.00 is
// accepted.
constexpr Conditions kFan = {Present(), AtLeast("02.07.04"), ModelHas("LC"),
                             AnyOf(1, AtLeast("02.11.18")), AnyOf(1, OptionsHas("LITE"))};
// ModeIs compares the whole text, so a mode that merely contains "HP" does not open these
// commands, although it would check the kModeHp item, whose mark is a substring test.
constexpr Conditions kHpControl = {Present(), AtLeast("02.13.03"), ModeIs("HP")};
constexpr Conditions kFrom0102 = {Present(), AtLeast("01.02")};

// One row per gated command. Every condition of a row must hold (alternatives grouped by AnyOf).
// clang-format off
constexpr GateRow kGateTable[] = {
    {cmd::kRtcmType3Output, kPresentOnly},
    {cmd::kGpsInterfaceLines, kPresentOnly},
    {cmd::kResetReceiver, kPresentOnly},
    {cmd::kClearVbsTables, kPresentOnly},
    {cmd::kSelfTest, kPresentOnly},
    {cmd::kReacquisitionDelay, kPresentOnly},
    {cmd::kTemperature, kPresentOnly},
    {cmd::kDataPort, kPresentOnly},
    {cmd::kAuxiliaryPort, kPresentOnly},
    {cmd::kSwitchSoftwareVersion, kPresentOnly},
    {cmd::kZembaOutputConfiguration, kPresentOnly},
    {cmd::kHeightDisplay, {Present(), AtLeast("01.01.24")}},
    {cmd::kFactoryDefaults, kPresentOnly},

    {cmd::kModeVbs, {Present(), OptionsHas("VBS")}, "VBS", kZembaPresenceOnly,
     kPopupPresenceOnly},
    {cmd::kModeVrc, {Present(), OptionsHas("VRC")}, "VRC"},
    {cmd::kModeRtcm, {Present(), OptionsLacks("DATA")}, "RTCM"},
    {cmd::kModeRaw, {Present(), OptionsLacks("DATA")}, "RAW", kZembaPresenceOnly},
    {cmd::kModeProm, {Present(), OptionsLacks("DATA")}, "PROM"},
    {cmd::kModeOff, {Present(), AtLeast("01.02.08")}, "OFF", kZembaPresenceOnly},
    {cmd::kModeHp, {Present(), OptionsHas("VBS"), AtLeast("02.13.03"), MocBit(0x01)}, "HP"},

    {cmd::kChannelByServiceName, {Present(), VorrinOnly(AtLeast("01.02"))}},
    {cmd::kEditServicesTable, kFrom0102},
    {cmd::kExternalRtcmSourceMode, kExternalRtcm},
    {cmd::kExternalRtcmSourceTimeout, kExternalRtcm},
    {cmd::kManualVbsPosition, {Present(), VorrinOnly(AnyOf(1, OptionsHas("VBS"))),
                               VorrinOnly(AnyOf(1, OptionsHas("VRC"))),
                               VorrinOnly(ModeLacks("OFF"))}},
    {cmd::kRtcmTermination, kModeNotOff},
    {cmd::kMaskAngle, kModeNotOff},
    {cmd::kRemoteSitesOutput, {Present(), VorrinOnly(ModeHas("RTCM")),
                               NotVorrin(CapabilityBit(0x04)), NotVorrin(RemoteSitesAbove(0))}},
    {cmd::kVrcCellSelection, {Present(), OptionsHas("VRC")}},
    {cmd::kAntennaTrackingVoltage, kPresentOnly},
    {cmd::kCommandPort, kPresentOnly},
    {cmd::kInternalLogView, kPresentOnly},
    {cmd::kChannelByFrequency, kPresentOnly},
    {cmd::kVbsStatusFlags, {Present(), AtLeast("01.01.33")}},
    {cmd::kPortSwap, {Present(), AtLeast("01.01.33"), HardwareBelow(1)}},
    {cmd::kInternalLogClear, kPresentOnly},
    {cmd::kInternalLogInitialise, kPresentOnly},
    {cmd::kToolkitLogging, kVorrinTool},
    {cmd::kPlayMacro, kVorrinTool},
    // A receiver that answers no identification may still take new firmware.
    {cmd::kDownloadNewSoftware, {AnyOf(1, FamilyIs(0)), AnyOf(1, Present())}},
    {cmd::kAutoscanControls, kFrom0102},
    {cmd::kProgramMode, {Present(), AtLeast("01.02.07"),
                         AnyOf(1, ModelHas("8")), AnyOf(1, ModelHas("12")),
                         AnyOf(1, OptionsHas("FM")), AnyOf(1, OptionsHas("ES"))}},
    {cmd::kRunTerminal, kPresentOnly},
    {cmd::kDataPortOutput, {Present(), AtLeast("01.02.09"), ModeIs("VBS")}},
    {cmd::kCanbusMode, {Present(), AtLeast("01.02.13")}},
    {cmd::kInternalGpsPort, {Present(),
                             AnyOf(1, ModelHas("8")), AnyOf(1, ModelHas("12")),
                             AnyOf(1, OptionsHas("FM")), AnyOf(1, OptionsHas("ES")),
                             AtLeast("01.02.14"), HardwareAbove(0)}},
    {cmd::kAuxiliaryPortOutput, {Present(), AtLeast("01.02.17"), HardwareAbove(0),
                                 AnyOf(1, ModelHas("8")), AnyOf(1, ModelHas("12")),
                                 ModeIs("VBS")}},
    {cmd::kSendReceiveVbsTables, kVbsTransfer},
    {cmd::kReceiverConfiguration, kVbsTransfer},
    {cmd::kGpsType, {Present(), AtLeast("01.02.29"),
                     AnyOf(1, Below("02.00.00")), AnyOf(1, AtLeast("02.02.29"))}},
    {cmd::kGpsFixRate, {Present(), AtLeast("01.02.29"),
                        AnyOf(1, Below("02.00.00")), AnyOf(1, AtLeast("02.02.29")),
                        AnyOf(2, GpsTypeIs("ALLSTAR2")), AnyOf(2, GpsTypeIs("ALLSTAR5")),
                        AnyOf(2, GpsTypeIs("G12_2HZ")), AnyOf(2, GpsTypeIs("G12_5HZ")),
                        AnyOf(2, GpsTypeIs("G12_10HZ")), AnyOf(2, GpsTypeIs("G12_20HZ"))}},
    {cmd::kVasBuffering, kVasItem},
    {cmd::kVasDataRate, kVasItem},
    {cmd::kVasTimeout, kVasItem},
    {cmd::kVasDataMask, kVasItem},
    {cmd::kVasStatus, kVasItem},
    {cmd::kVasClearBuffer, kVasItem},
    {cmd::kGlonassSitesOutputTable, {Present(), AtLeast("01.04.09"),
                                     AnyOf(1, Below("02.00.00")), AnyOf(1, AtLeast("02.04.09")),
                                     OptionsHas("GLONASS")}},
    {cmd::kGlonassSitesAuto, kGlonassSites},
    // Only an Ostrel chooses its channel itself.
    {cmd::kAutomaticChannelSelection, {Present(), FamilyNot(family::kVorrin),
                                       FamilyNot(family::kZemba)}},
    {cmd::kGlonassSitesManual, kGlonassSites},
    {cmd::kVbsParameters, {Present(), AtLeast("02.04.04"), VersionNot("02.05.02")}},
    {cmd::kFanControl, kFan},
    {cmd::kFanSetpoints, kFan},
    {cmd::kDisplayPositionFormat, {Present(), AtLeast("02.13.03")}},
    {cmd::kHpGpsReceiver, kHpControl},
    {cmd::kHpGpsDataRate, kHpControl},
    {cmd::kHpFixRate, kHpControl},
    {cmd::kHpOutputMessages, kHpControl},
    {cmd::kHpVersion, kHpControl},
};
// clang-format on

bool Contains(std::string_view text, std::string_view part) {
    // Case counts here, unlike in EqualsIgnoringCase: a detector mode of "vbs" satisfies
    // ModeIs("VBS") but not ModeHas("VBS").
    return text.find(part) != std::string_view::npos;
}

char AsciiUpper(char c) {
    // Changes just a to z, whatever the locale; other characters are compared as they stand.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

bool IsPresent(const CVrnRecDoc& doc) {
    // Both halves are needed: a family can be known while the clock is still -1, and the commands
    // that require presence stay disabled until it has been read.
    return doc.familyCode != 0 && doc.receiverClock != -1;
}

bool Binds(Scope scope, int family) {
    switch (scope) {
        case Scope::kAll:
            return true;
        case Scope::kVorrinOnly:
            return family == family::kVorrin;
        case Scope::kNotVorrin:
            return family != family::kVorrin;
    }
    // Reached only with a value outside the enumerators. The condition then binds, which is the
    // stricter choice.
    return true;
}

bool Holds(const Condition& c, const CVrnRecDoc& doc) {
    const std::string_view version = doc.firmwareVersion;
    switch (c.need) {
        case Need::kNothing:
            return true;
        case Need::kPresent:
            return IsPresent(doc);
        case Need::kFamilyIs:
            return doc.familyCode == c.number;
        case Need::kFamilyNot:
            return doc.familyCode != c.number;
        case Need::kVersionAtLeast:
            return VersionAtLeast(version, c.text);
        case Need::kVersionBelow:
            return VersionBelow(version, c.text);
        case Need::kVersionNot:
            return CompareVersion(version, c.text) != 0;
        case Need::kOptionsHas:
            return Contains(doc.optionsText, c.text);
        case Need::kOptionsLacks:
            // Holds for an empty options text. The RTCM, RAW and PROM items are therefore enabled
            // by presence alone until an options report containing "DATA" is there.
            return !Contains(doc.optionsText, c.text);
        case Need::kModelHas:
            return Contains(doc.modelText, c.text);
        case Need::kModeIs:
            return EqualsIgnoringCase(doc.detectorMode, c.text);
        case Need::kModeHas:
            return Contains(doc.detectorMode, c.text);
        case Need::kModeLacks:
            return !Contains(doc.detectorMode, c.text);
        case Need::kCapabilityBit:
            return (doc.capabilityBits & c.number) != 0;
        case Need::kRemoteSitesAbove:
            return doc.remoteSiteCount > c.number;
        case Need::kHardwareBelow:
            // Strictly below, as the next case is strictly above. For a whole hardware number,
            // HardwareBelow(1) and HardwareAbove(0) exclude each other, so kPortSwap and
            // kAuxiliaryPortOutput are not enabled together.
            return doc.hardwareNumber < c.number;
        case Need::kHardwareAbove:
            return doc.hardwareNumber > c.number;
        case Need::kVasModel:
            return doc.vasModel;
        case Need::kGpsTypeIs:
            return EqualsIgnoringCase(doc.gpsType, c.text);
        case Need::kMocBit:
            return (doc.status.messageOutputControl & c.number) != 0;
    }
    // A need without a case above closes the gate; a new enumerator must get its own case before
    // rows use it.
    return false;
}

// All binding conditions hold, and every group of alternatives has one that holds.
bool AllHold(const GateRow& row, const CVrnRecDoc& doc, bool onlyPresence) {
    // Two arrays, because a group with no binding condition must not count as failed. For an
    // Ostrel both alternatives of kManualVbsPosition are Vorrin-only, so groupSeen[1] stays false
    // and presence is enough.
    std::array<bool, kMaxGroups> groupSeen{};
    std::array<bool, kMaxGroups> groupHeld{};
    for (const Condition& c : row.conditions) {
        if (c.need == Need::kNothing || !Binds(c.scope, doc.familyCode)) continue;
        // Drops the other conditions but still tests presence, so the shortcut does not enable an
        // item without a receiver.
        if (onlyPresence && c.need != Need::kPresent) continue;
        const bool holds = Holds(c, doc);
        if (c.anyOf == 0) {
            if (!holds) return false;
            continue;
        }
        // The group number is used as an index unchecked; GroupsInRange below guarantees at
        // compile time that it fits.
        groupSeen[c.anyOf] = true;
        groupHeld[c.anyOf] = groupHeld[c.anyOf] || holds;
    }
    // Starts at 1 because group 0 was settled in the loop above. For kGpsFixRate, version 02.03.00
    // with GPS type "g12_5hz" holds one alternative in both groups and passes; with 02.01.00 group
    // 1 is seen but not held, and the matching GPS type does not help.
    for (std::size_t g = 1; g < kMaxGroups; ++g) {
        if (groupSeen[g] && !groupHeld[g]) return false;
    }
    return true;
}

// Runs in the compiler over the whole table, so a group number of 4 or more stops the build and
// does not reach the arrays in AllHold.
constexpr bool GroupsInRange() {
    for (const GateRow& row : kGateTable) {
        for (const Condition& c : row.conditions) {
            if (c.anyOf >= kMaxGroups) return false;
        }
    }
    return true;
}
static_assert(GroupsInRange(), "a group of alternatives is numbered beyond kMaxGroups");

constexpr bool IdsUnique() {
    // Compares each pair of rows once. FindRow returns the first match, so the conditions of a
    // second row for the same command would have no effect.
    for (std::size_t i = 0; i < std::size(kGateTable); ++i) {
        for (std::size_t j = i + 1; j < std::size(kGateTable); ++j) {
            if (kGateTable[i].commandId == kGateTable[j].commandId) return false;
        }
    }
    return true;
}
static_assert(IdsUnique(), "a command has two gate rows");

const GateRow* FindRow(int commandId) {
    for (const GateRow& row : kGateTable) {
        if (row.commandId == commandId) return &row;
    }
    return nullptr;
}

}  // namespace

GateAnswer QueryFeatureGate(int commandId, const CVrnRecDoc& doc, bool wholePopup) {
    const GateRow* row = FindRow(commandId);
    // Without a row no condition is looked at and the caller gets GateAnswer's default values.
    if (row == nullptr) return {};

    // True just for the rows that carry the flag: on a Zemba kModeVbs, kModeRaw and kModeOff skip
    // their option and version conditions, while kModeVrc still needs "VRC" in the options.
    const bool zemba = doc.familyCode == family::kZemba && row->zembaNeedsOnlyPresence;
    // The popup exception does not depend on the family. kModeVbs can thus open its popup without
    // the "VBS" option, while the item inside it is still refused on a receiver other than a
    // Zemba.
    const bool onlyPresence = zemba || (wholePopup && row->popupNeedsOnlyPresence);

    GateAnswer answer;
    answer.enabled = AllHold(*row, doc, onlyPresence);
    // A row without a mark text, or a query for a whole popup, leaves checked at its default. The
    // test for an empty text is needed because Contains finds an empty part in any text.
    if (!row->markWhenModeHas.empty() && !wholePopup) {
        // The mark is worked out apart from enabled: an item can be checked while its conditions
        // refuse it.
        answer.checked = !zemba && Contains(doc.detectorMode, row->markWhenModeHas);
    }
    return answer;
}

// Lists the ids in table order, including those that need nothing but presence; a command missing
// here is one for which QueryFeatureGate returns its default answer.
std::vector<int> GatedCommandIds() {
    std::vector<int> ids;
    ids.reserve(std::size(kGateTable));
    for (const GateRow& row : kGateTable)
        ids.push_back(row.commandId);
    return ids;
}

}  // namespace vadoreru
