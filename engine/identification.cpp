/*
 * Builds the command group that asks a connected receiver what it is, and works out the family
 * from an answered probe. Both sides are driven by the family table: a row's addProbe fills the
 * group and its identifiedBy judges the answer, so a new family needs no branch here.
 */
#include "engine/identification.h"

#include <algorithm>
#include <vector>

#include "engine/family_table.h"

namespace vadoreru {

namespace {

using AddProbe = void (*)(CVrnCmdArray&);

// The probes in probe order, each once (the Ostrel rows share one).
std::vector<AddProbe> Probes() {
    std::vector<AddProbe> probes;
    for (const FamilyRow* row : Families()) {
        if (std::find(probes.begin(), probes.end(), row->addProbe) == probes.end()) {
            probes.push_back(row->addProbe);
        }
    }
    return probes;
}

}  // namespace

std::unique_ptr<CVrnCmdArray> BuildIdentificationGroup(int startFamily, bool forced,
                                                       WindowId replyWindow) {
    auto group = std::make_unique<CVrnCmdArray>(replyWindow);
    group->tag = group_tag::kIdentification;
    const std::vector<AddProbe> probes = Probes();
    std::size_t at = 0;
    if (const FamilyRow* start = FindFamily(startFamily)) {
        at = static_cast<std::size_t>(std::find(probes.begin(), probes.end(), start->addProbe) -
                                      probes.begin());
    }
    probes[at](*group);
    // The count is tested between probes, so a group can pass the minimum: at four commands, a
    // probe that adds two, as the Ostrel one does, makes six.
    while (!forced && group->GetCount() < kShortestIdentificationGroup) {
        at = (at + 1) % probes.size();
        probes[at](*group);
    }
    return group;
}

std::string_view ProbeFamilyName(int familyMask) {
    const FamilyRow* row = FindFamily(familyMask);
    return row ? row->probeName : std::string_view{};
}

int FamilyOfAnsweredProbe(const CVrnCmd& probe) {
    for (const FamilyRow* row : Families()) {
        // The first row to claim the probe wins, so table order decides if two rows could.
        if (const int family = row->identifiedBy(probe); family != family::kNone) return family;
    }
    return family::kNone;
}

}  // namespace vadoreru
