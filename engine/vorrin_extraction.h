#pragma once

#include "commands/vrn_cmd.h"

namespace vadoreru {

// Turns the text a Vorrin receiver sent before "OK\r" (already in cmd.reply) into the command's
// value by the rule for cmd's code. Returns false when the rule rejects the reply.
bool ExtractVorrinValue(CVrnCmd& cmd);

}  // namespace vadoreru
