#pragma once

#include <memory>
#include <string_view>

#include "commands/vrn_cmd_array.h"

namespace vadoreru {

// An identification pass probes at least this many commands, cycling through the families.
inline constexpr int kShortestIdentificationGroup = 5;

// The probe group of an identification pass: the probe of startFamily first (the first family's
// when startFamily has no row), then the others in probe order, round again, until at least five
// commands are in it. A forced family gets only its own probe.
std::unique_ptr<CVrnCmdArray> BuildIdentificationGroup(int startFamily, bool forced,
                                                       WindowId replyWindow);

// "Vorrin", "MkIV", "MkV", "Zemba"; empty for any other family mask.
std::string_view ProbeFamilyName(int familyMask);

// The family an answered probe identifies, or 0 when it identifies none.
int FamilyOfAnsweredProbe(const CVrnCmd& probe);

}  // namespace vadoreru
