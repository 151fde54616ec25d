/*
 * Defines the table row for the Vorrin family, joining the dialect that talks to it, the probe
 * that finds it, the maker of its status reader and its window layout. AddProbe queues two
 * commands, and IdentifiedBy then judges an answered one.
 */
#include "engine/vorrin/family.h"

#include "commands/codes.h"
#include "engine/vorrin/dialect.h"
#include "engine/vorrin/status.h"
#include "resources/control_ids.h"
#include "resources/string_ids.h"

namespace vadoreru::vorrin {

namespace {

// One instance serves the whole family: Dialect adds no data of its own, and the command, input
// and memo come in with each call.
const Dialect kDialect;

// The empty command (any answer, even "ERR", shows a Vorrin is there), then echo off, whose
// answer identifies it.
void AddProbe(CVrnCmdArray& group) {
    group.Add(std::make_unique<CVrnCmd>(family::kVorrin, code::kEmpty));
    group.Add(std::make_unique<CVrnCmd>(family::kVorrin, kEchoMode, true, "=OFF"));
}

// An answer to the empty command gives kNone; only an answer to kEchoMode settles the family.
int IdentifiedBy(const CVrnCmd& answered) {
    return answered.code == kEchoMode ? family::kVorrin : family::kNone;
}

constexpr FamilyLayout::Relabel kRelabels[] = {
    {ctl::kGpsTypeLabel, str::kLabelGpsType, "IDS_VORRIN_RECEIVER_GPSTYPE"},
    {ctl::kDataMemoryLabel, str::kLabelDataMemory, "IDS_VORRIN_RECEIVER_MEMORY"},
};
constexpr int kShown[] = {ctl::kModelText, ctl::kModelOptionsText, ctl::kDataMemoryText,
                          ctl::kDetectorModeText, ctl::kGpsTypeText};

}  // namespace

const FamilyRow kFamily{
    .mask = family::kVorrin,
    .key = "vorrin",
    .alias = {},
    .probeName = "Vorrin",
    .displayName = "Vorrin",
    .macroName = "Vorrin",
    .macroFamilyNumber = 300000,
    .dialect = kDialect,
    .makeStatus = MakeStatus,
    .addProbe = AddProbe,
    .identifiedBy = IdentifiedBy,
    .layout = {.titlePrefix = "Vorrin ",
               .titleSuffix = {},
               .relabels = kRelabels,
               .shownValues = kShown,
               .showsGpsType = true},
};

}  // namespace vadoreru::vorrin
