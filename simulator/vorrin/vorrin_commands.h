#pragma once

#include <cstddef>
#include <string_view>

#include "simulator/vorrin/vorrin_call.h"

namespace vadoreru::sim::vorrin {

// A mnemonic the receiver knows, the handler that answers it and the firmware that first has it.
struct Command {
    std::string_view mnemonic;
    Handler handler;
    std::string_view since;
};

// The command a line begins with: the longest known mnemonic that the line starts with (in any
// letter case) and that is followed by the end of the line, "=" or a blank. Nothing when none.
const Command* FindCommand(std::string_view line);

}  // namespace vadoreru::sim::vorrin
