/*
 * Supplies the two Ostrel rows of the family table, which share their dialect, probe, status and
 * automatic channel functions and differ in mask, names and title suffix. AddProbe queues the
 * identity queries, the dialect's parse writes the family found into the answered command, and
 * IdentifiedBy hands that mask back.
 */
#include "engine/ostrel/family.h"

#include "commands/codes.h"
#include "engine/ostrel/dialect.h"
#include "engine/ostrel/status.h"
#include "resources/control_ids.h"
#include "resources/string_ids.h"

namespace vadoreru::ostrel {

namespace {

// One object can serve both rows because it holds no state: parse progress lives in the caller's
// memo.
const Dialect kDialect;

// The identity query in both forms; the answer says which of the two the receiver is.
void AddProbe(CVrnCmdArray& group) {
    // The mask given here is provisional: a query queued as MkIV whose version text contains "MKV"
    // ends up with the MkV mask.
    group.Add(std::make_unique<CVrnCmd>(family::kOstrelMkIV, kIdentity));
    group.Add(std::make_unique<CVrnCmd>(family::kOstrelMkV, kIdentity));
}

// The dialect has set the mask from the identity reply ("MKV" or not).
int IdentifiedBy(const CVrnCmd& answered) {
    // For other codes the mask is no evidence of what answered. Pass only answered commands, since
    // an unanswered identity query still carries its provisional mask.
    return answered.code == kIdentity ? answered.familyMask : family::kNone;
}

constexpr FamilyLayout::Relabel kRelabels[] = {
    {ctl::kGpsTypeLabel, str::kLabelChannel, "IDS_OSTREL_RECEIVER_GPSTYPE"},
    {ctl::kDataStatusLabel, str::kLabelAlarmStatus, "IDS_ALARM_STATUS"},
    {ctl::kDataMemoryLabel, str::kLabelStations, "IDS_OSTREL_RECEIVER_MEMORY"},
};
constexpr int kShown[] = {ctl::kGpsTypeText, ctl::kDataMemoryText, ctl::kDetectorModeText};

constexpr FamilyLayout LayoutOf(std::string_view suffix) {
    return {.titlePrefix = "Ostrel ",
            .titleSuffix = suffix,
            .relabels = kRelabels,
            .shownValues = kShown,
            .channelLabels = true};
}

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// row would be local to this source file.
const FamilyRow kMkIVFamily{
    .mask = family::kOstrelMkIV,
    .key = "ostrel-mkiv",
    .alias = "ostrel-mkiii",  // a MkIII answers as a MkIV
    .probeName = "MkIV",
    .displayName = "Ostrel MkIV",
    .macroName = "Ostrel",
    .macroFamilyNumber = kSerialOffset,
    .dialect = kDialect,
    .makeStatus = MakeStatus,
    .addProbe = AddProbe,
    .identifiedBy = IdentifiedBy,
    .buildAutomaticChannel = BuildAutomaticChannelGroup,
    .layout = LayoutOf(" MkIV"),
};

// Macro name and number equal the MkIV row's, so only mask, key or the other names tell the two
// apart.
const FamilyRow kMkVFamily{
    .mask = family::kOstrelMkV,
    .key = "ostrel-mkv",
    .alias = {},
    .probeName = "MkV",
    .displayName = "Ostrel MkV",
    .macroName = "Ostrel",
    .macroFamilyNumber = kSerialOffset,
    .dialect = kDialect,
    .makeStatus = MakeStatus,
    .addProbe = AddProbe,
    .identifiedBy = IdentifiedBy,
    .buildAutomaticChannel = BuildAutomaticChannelGroup,
    .layout = LayoutOf(" MkV"),
};

}  // namespace vadoreru::ostrel
