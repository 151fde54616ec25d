#pragma once

#include <string>

#include "commands/vrn_cmd.h"

namespace vadoreru {

// What the macro editor shows for a command: its sentence without the line end (the mnemonic and
// the payload for a Vorrin command; the payload alone for codes without a table entry).
std::string MacroDisplayLine(const CVrnCmd& cmd);

}  // namespace vadoreru
