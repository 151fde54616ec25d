#pragma once

#include <cstdint>
#include <memory>

#include "commands/vrn_cmd_array.h"

namespace vadoreru::vorrin {

// A Vorrin maintenance group: the access code ("PW" with "=%ld"), maintenance on ("MAINT=ON") and
// maintenance off ("MAINT=OFF"). Users insert their commands at position 2 (between on and off),
// or remove the closing command and append instead.
std::unique_ptr<CVrnCmdArray> BuildMaintGroup(WindowId replyWindow, std::int32_t accessCode);

// Where commands go inside a maintenance group.
inline constexpr int kMaintInsertAt = 2;

}  // namespace vadoreru::vorrin
