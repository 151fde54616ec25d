#pragma once

#include <memory>
#include <string_view>

#include "commands/vrn_cmd_array.h"

namespace vadoreru {

// The probe group of an identification pass: the probes of startFamily first (2 or 4: Ostrel,
// 8: Zemba, anything else: Vorrin), then the others in the order Vorrin, Ostrel, Zemba, Vorrin …
// until at least five commands are in it. A forced family gets only its own probe.
std::unique_ptr<CVrnCmdArray> BuildIdentificationGroup(int startFamily, bool forced,
                                                       WindowId replyWindow);

// "Vorrin", "MkIV", "MkV", "Zemba"; empty for any other family mask.
std::string_view ProbeFamilyName(int familyMask);

// The family an answered probe identifies, or 0 when it identifies none.
int FamilyOfAnsweredProbe(const CVrnCmd& probe);

// The listener commands of a Zemba: status, position and message sentences.
std::unique_ptr<CVrnCmdArray> BuildZembaListenerGroup(WindowId replyWindow);

}  // namespace vadoreru
