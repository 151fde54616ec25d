/*
 * Defines the table row that plugs the Zemba receivers into the program. It ties together the
 * dialect that builds and parses messages, the probe that detects the family, the factories for
 * status passes and listeners, and the labels the window shows. The helpers above the row are
 * reached through it.
 */
#include "engine/zemba/family.h"

#include "commands/codes.h"
#include "engine/zemba/dialect.h"
#include "engine/zemba/status.h"
#include "resources/control_ids.h"
#include "resources/string_ids.h"

namespace vadoreru::zemba {

namespace {

// Declares no fields of its own; the parsing state comes in with each call as command, input and
// memo.
const Dialect kDialect;

// After a new update rate a Zemba reads pass 1 at once and is then polled this slowly: its status
// sentences bring the rest.
constexpr int kPollMsAfterRateChange = 20000;

void AddProbe(CVrnCmdArray& group) {
    group.Add(std::make_unique<CVrnCmd>(family::kZemba, kIdentity));
}

// Checks only the command's code, not its reply. The dialect has already failed an identity value
// whose third field is empty.
int IdentifiedBy(const CVrnCmd& answered) {
    return answered.code == kIdentity ? family::kZemba : family::kNone;
}

constexpr FamilyLayout::Relabel kRelabels[] = {
    {ctl::kGpsTypeLabel, str::kLabelChannel, "IDS_OSTREL_RECEIVER_GPSTYPE"},
    {ctl::kDataStatusLabel, str::kLabelDataReceived, "IDS_DATA_RECEIVED"},
    {ctl::kDataMemoryLabel, str::kLabelStations, "IDS_OSTREL_RECEIVER_MEMORY"},
    {ctl::kFirmwareVersionLabel, str::kLabelFirmwareVersion, "IDS_ZEMBA_FIRMWARE_VERSION"},
    {ctl::kSecondVersionLabel, str::kLabelDetectorMode, "IDS_ZEMBA_DSP_VERSION"},
    {ctl::kSignalPowerLabel, str::kLabelSignalStatus, "IDS_ZEMBA_SIGNAL_POWER"},
    {ctl::kModelOptionsLabel, str::kLabelGlonassSites, "IDS_ZEMBA_GLONASS_SITES"},
    {ctl::kSoftwareVersionLabel, str::kLabelSoftwareVersion, "IDS_ZEMBA_SOFTWARE_VERSION"},
};
constexpr int kShown[] = {ctl::kSoftwareVersionText, ctl::kGpsTypeText};

}  // namespace

// The extern declaration in family.h gives this constant external linkage; without it, the row
// would be local to this source file.
const FamilyRow kFamily{
    .mask = family::kZemba,
    .key = "zemba",
    .alias = {},
    .probeName = "Zemba",
    .displayName = "Zemba",
    .macroName = "Zemba",
    .macroFamilyNumber = kSerialOffset,
    .dialect = kDialect,
    .makeStatus = MakeStatus,
    .addProbe = AddProbe,
    .identifiedBy = IdentifiedBy,
    .buildListeners = BuildListenerGroup,
    .pollMsAfterRateChange = kPollMsAfterRateChange,
    .layout = {.titlePrefix = "Zemba ",
               .titleSuffix = {},
               .relabels = kRelabels,
               .shownValues = kShown,
               .channelLabels = true,
               .outputFormatAsSecondVersion = true},
};

}  // namespace vadoreru::zemba
