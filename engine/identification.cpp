#include "engine/identification.h"

#include "commands/codes.h"
#include "commands/command_table.h"

namespace vadoreru {

namespace {

enum class Probe { kVorrin, kOstrel, kZemba };

Probe ProbeOf(int family) {
    if (family == family::kOstrelMkIV || family == family::kOstrelMkV) return Probe::kOstrel;
    if (family == family::kZemba) return Probe::kZemba;
    return Probe::kVorrin;
}

Probe NextProbe(Probe p) {
    switch (p) {
        case Probe::kVorrin:
            return Probe::kOstrel;
        case Probe::kOstrel:
            return Probe::kZemba;
        case Probe::kZemba:
            return Probe::kVorrin;
    }
    return Probe::kVorrin;
}

void AddProbe(CVrnCmdArray& group, Probe p) {
    switch (p) {
        case Probe::kVorrin:
            group.Add(std::make_unique<CVrnCmd>(family::kVorrin, code::kEmpty));
            group.Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kEchoMode, true, "=OFF"));
            break;
        case Probe::kOstrel:
            group.Add(std::make_unique<CVrnCmd>(family::kOstrelMkIV, ostrel::kIdentity));
            group.Add(std::make_unique<CVrnCmd>(family::kOstrelMkV, ostrel::kIdentity));
            break;
        case Probe::kZemba:
            group.Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kIdentity));
            break;
    }
}

}  // namespace

std::unique_ptr<CVrnCmdArray> BuildIdentificationGroup(int startFamily, bool forced,
                                                       WindowId replyWindow) {
    auto group = std::make_unique<CVrnCmdArray>(replyWindow);
    group->tag = group_tag::kIdentification;
    Probe probe = ProbeOf(startFamily);
    AddProbe(*group, probe);
    while (!forced && group->GetCount() < 5) {
        probe = NextProbe(probe);
        AddProbe(*group, probe);
    }
    return group;
}

std::string_view ProbeFamilyName(int familyMask) {
    switch (familyMask) {
        case family::kVorrin:
            return "Vorrin";
        case family::kOstrelMkIV:
            return "MkIV";
        case family::kOstrelMkV:
            return "MkV";
        case family::kZemba:
            return "Zemba";
        default:
            return {};
    }
}

int FamilyOfAnsweredProbe(const CVrnCmd& probe) {
    switch (probe.code) {
        case vorrin::kEchoMode:
            return family::kVorrin;
        // The dialect has set the mask from the identity reply ("MKV" or not).
        case ostrel::kIdentity:
            return probe.familyMask;
        case zemba::kIdentity:
            return family::kZemba;
        default:
            return family::kNone;
    }
}

std::unique_ptr<CVrnCmdArray> BuildZembaListenerGroup(WindowId replyWindow) {
    auto group = std::make_unique<CVrnCmdArray>(replyWindow);
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kStatusListener));
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kPositionListener));
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kMessageListener));
    return group;
}

}  // namespace vadoreru
