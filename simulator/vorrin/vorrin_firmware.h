#pragma once

#include <string_view>

#include "simulator/vorrin/vorrin_call.h"

namespace vadoreru::sim {

// A receiver without main software answers everything but the download with
// "Autodownload mode!": only an area choice ("SD=n") and its confirmation get through.
bool AllowedInAutodownload(std::string_view mnemonic, std::string_view line);

// "Y" to an area choice: the receiver says "READY" and takes Intel-hex lines from now on.
void StartDownload(VorrinState& state, vorrin::Context& c);
// The last record has arrived (complete) or a line was bad: the area holds the new software, or
// is marked bad.
void EndDownload(VorrinState& state, bool complete);
// "Y" or "N" to a switch of the active area.
void AnswerSwitch(vorrin::Context& c, bool yes);

}  // namespace vadoreru::sim
