#pragma once

#include "commands/binary_data.h"
#include "commands/vrn_cmd.h"

namespace vadoreru {

// The outgoing bytes of a command: its code-table entry, its payload, then (except for the
// boot-loader messages, which go out as they are) an optional NMEA checksum and the line end of
// the code's block. Every dialect builds through this one routine and only chooses whether a
// checksum is added.
CBinaryData BuildCommandSentence(const CVrnCmd& cmd, bool withChecksum);

}  // namespace vadoreru
