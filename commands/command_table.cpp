/*
 * Builds, at compile time, one CodeInfo record per command code by including codes.def three times
 * with its macros defined differently: first the line ends of the blocks, then the entries, then
 * the bulk flags. The order matters, since an entry replaces the whole record: it must carry over
 * the line end and would wipe a bulk flag set earlier. InfoOf and MnemonicOf read the finished
 * table. The macro editor's list is a separate array, whose index is the position that
 * MacroCommandAt takes and FindMacroCommand returns.
 */
#include "commands/command_table.h"

#include <array>
#include <stdexcept>

namespace vadoreru {

namespace {

// The family mask each namespace of codes.def stands for.
constexpr int kMaskOf_vorrin = 1;
// Both Ostrel values from vrn_cmd.h, 2 | 4 = 6, so an & with either one is non-zero. The kMaskOf_
// names must end in the namespace names of codes.def, because VADORERU_ENTRY pastes them together.
constexpr int kMaskOf_ostrel = 2 | 4;
constexpr int kMaskOf_zemba = 8;
constexpr int kMaskOf_code = 0;

using Table = std::array<CodeInfo, kHighestTableCode + 1>;

// Evaluated as a constant expression, so an entry number beyond the array stops the build instead
// of writing out of range.
constexpr Table BuildTable() {
    Table table{};
// last is included. Codes that no block covers keep CodeInfo's default line end, "\r".
#define VADORERU_BLOCK(family, first, last, end) \
    for (int c = first; c <= last; ++c)          \
        table[c].lineEnd = end;
#define VADORERU_CODE(family, name, number, bytes, answer, prompt)
#define VADORERU_RAW(family, name, number, bytes, answer, prompt)
#define VADORERU_PSEUDO(family, name, number)
#include "commands/codes.def"
#undef VADORERU_CODE
#undef VADORERU_RAW
#undef VADORERU_PSEUDO
#undef VADORERU_BLOCK

#define VADORERU_BLOCK(family, first, last, end)
// sizeof(text) - 1 drops only the closing 0, so 0 bytes inside the text survive: "A\0B" has size 4
// and gives length 3. text must therefore be a literal, not a pointer. The old lineEnd is read
// before the assignment, which keeps the block's value; bulk is left out and starts as false.
#define VADORERU_ENTRY(family, number, text, rule, promptText, isRaw)  \
    table[number] = CodeInfo{std::string_view{text, sizeof(text) - 1}, \
                             AnswerRule::k##rule,                      \
                             promptText,                               \
                             isRaw,                                    \
                             table[number].lineEnd,                    \
                             kMaskOf_##family};
#define VADORERU_CODE(family, name, number, bytes, answer, prompt) \
    VADORERU_ENTRY(family, number, bytes, answer, prompt, false)
#define VADORERU_RAW(family, name, number, bytes, answer, prompt) \
    VADORERU_ENTRY(family, number, bytes, answer, prompt, true)
// This pass writes no record for a pseudo code: its number keeps empty bytes and AnswerRule::kNone
// unless an entry shares it.
#define VADORERU_PSEUDO(family, name, number)
#include "commands/codes.def"
#undef VADORERU_CODE
#undef VADORERU_RAW
#undef VADORERU_PSEUDO
#undef VADORERU_BLOCK
#undef VADORERU_ENTRY

#define VADORERU_BLOCK(family, first, last, end)
#define VADORERU_CODE(family, name, number, bytes, answer, prompt)
#define VADORERU_RAW(family, name, number, bytes, answer, prompt)
#define VADORERU_PSEUDO(family, name, number)
// Finds the number through the constant from codes.h, since a bulk line gives only the name.
#define VADORERU_BULK(family, name) table[family::name].bulk = true;
#include "commands/codes.def"
#undef VADORERU_CODE
#undef VADORERU_RAW
#undef VADORERU_PSEUDO
#undef VADORERU_BLOCK
#undef VADORERU_BULK
    return table;
}

constexpr Table kTable = BuildTable();
constexpr CodeInfo kNoEntry{};

// Array order is the drop-down order, so inserting or moving a row changes the positions of those
// after it. Position 0 is kVasClear, and FindMacroCommand(vorrin::kVasClear) gives 0 back.
constexpr MacroCommand kMacroCommands[] = {
    {vorrin::kVasClear, "Clear VAS Data Buffer"},
    {vorrin::kClearVbsTables, "Clear VBS Tables"},
    {vorrin::kGlonassSites, "Modify Glonass Sites Table"},
    {vorrin::kServiceTable, "Modify Service Table"},
    {vorrin::kUplinkServiceTable, "Modify Uplink Service Table"},
    {vorrin::kVrcTable, "Modify VRC Table"},
    {vorrin::kReset, "Reset Receiver"},
    {vorrin::kTemperature, "Reset Temperature Log"},
    {vorrin::kFactoryDefaults, "Restore Factory Defaults"},
    {vorrin::kFactoryDefaultsConfirmation, "Restore Factory Defaults Confirmation"},
    {vorrin::kPassword, "Send Password"},
    {code::kUserCommand, "Send User Command"},
    {vorrin::kSendToAuxiliaryPort, "Send to Auxiliary or internal GPS port"},
    {vorrin::kSendToDataPort, "Send to Data port"},
    {vorrin::kSendToSparePort, "Send to Spare port"},
    {vorrin::kAutoscanDelay, "Set Autoscan Delay"},
    {vorrin::kAutoscan, "Set Autoscan On/Off"},
    {vorrin::kAuxiliaryPortRate, "Set Auxiliary Port Rate"},
    {vorrin::kCanbusOutput, "Set Canbus Output"},
    {vorrin::kDataPortOutputMode, "Set Data Port Output Mode"},
    {vorrin::kDataPortRate, "Set Data Port Rate"},
    {vorrin::kDetectorMode, "Set Detector Mode"},
    {vorrin::kDisplayPositionFormat, "Set Display Position Format"},
    {vorrin::kEchoMode, "Set Echo Mode"},
    {vorrin::kEnabledVrcCell, "Set Enabled VRC Cell"},
    {vorrin::kExternalRtcmMode, "Set ES/FM Operation Mode"},
    {vorrin::kExternalRtcmTimeout, "Set ES/FM Timeout"},
    {vorrin::kFrequency, "Set Frequency"},
    {vorrin::kGpsControlLine1, "Set GPS Control Line 1"},
    {vorrin::kGpsControlLine2, "Set GPS Control Line 2"},
    {vorrin::kGpsControlLine3, "Set GPS Control Line 3"},
    {vorrin::kGpsControlLine4, "Set GPS Control Line 4"},
    {vorrin::kFixRate, "Set Allstar GPS Position Fix Rate"},
    {vorrin::kGpsType, "Set GPS Type"},
    {vorrin::kHeightDisplay, "Set Height Display"},
    {vorrin::kHpReceiver, "Set HP Receiver"},
    {vorrin::kHpReceiverRate, "Set HP Receiver Rate"},
    {vorrin::kHpRate, "Set HP Rate"},
    {vorrin::kHpOutput, "Set HP Output Messages"},
    {vorrin::kHpSendSettings, "Send HP settings to device"},
    {vorrin::kHpOutputQ5AsQ2, "Set HP to Output Q5 as Q2"},
    {vorrin::kHpVersion, "Request HP Version from Device"},
    {vorrin::kInternalGpsRate, "Set Internal GPS Rate"},
    {vorrin::kMaintenanceMode, "Set Maintenance Mode"},
    {vorrin::kManualPosition, "Set Manual VBS/VRC Position"},
    {vorrin::kReacquisitionDelay, "Set Reacquisition Delay"},
    {vorrin::kRemoteSitesEnabled, "Set RTCM Remote Sites Enabled"},
    {vorrin::kRtcmTerminators, "Set RTCM Terminators"},
    {vorrin::kRtcmType3Output, "Set RTCM Type 3 Output"},
    {vorrin::kMaskAngle, "Set Site Reference Mask Angle"},
    {vorrin::kSymbolRate, "Set Symbol Rate"},
    {vorrin::kUplink, "Set Uplink"},
    {vorrin::kVasBuffer, "Set VAS Buffering On/Off"},
    {vorrin::kVasClientDelay, "Set VAS Client Delay"},
    {vorrin::kVasMask, "Set VAS Data Mask"},
    {vorrin::kVasRate, "Set VAS Expected Data Rate"},
    {vorrin::kVbsExponent, "Set VBS Exponent"},
    {vorrin::kVbsMinimumDistance, "Set VBS Minimum Distance"},
    {vorrin::kVbsMaximumSites, "Set VBS Maximum Sites"},
    {code::kVbsTablesDownload, "VBS Tables Download"},
};

// Adding or removing a row must change this number too.
static_assert(std::size(kMacroCommands) == 60);

}  // namespace

// The reference points to static data, so callers may keep it. The range check comes before the
// cast, which would turn -1 into a huge index.
const CodeInfo& InfoOf(int code) {
    if (code < 0 || code > kHighestTableCode) return kNoEntry;  // ends in CR, like code 300
    return kTable[static_cast<std::size_t>(code)];
}

std::string_view MnemonicOf(int code) {
    return InfoOf(code).bytes;
}

int MacroCommandCount() {
    return static_cast<int>(std::size(kMacroCommands));
}

MacroCommand MacroCommandAt(int position) {
    if (position < 0 || position >= MacroCommandCount()) {
        throw std::invalid_argument("macro command position out of range");
    }
    return kMacroCommands[position];
}

std::optional<int> FindMacroCommand(int code) {
    // Callers must test the optional itself, not its value, since 0 is a valid position.
    for (int i = 0; i < MacroCommandCount(); ++i) {
        if (kMacroCommands[i].code == code) return i;
    }
    return std::nullopt;
}

}  // namespace vadoreru
