#pragma once

#include "commands/vrn_cmd.h"

namespace vadoreru::vorrin {

// Turns the text a Vorrin receiver sent before "OK\r" (already in cmd.reply) into the command's
// value by the rule for cmd's code. Returns false when the rule rejects the reply.
bool ExtractValue(CVrnCmd& cmd);

}  // namespace vadoreru::vorrin
