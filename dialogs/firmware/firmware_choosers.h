#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/window_id.h"

namespace vadoreru {

class EventLoop;

// The file chooser of a download for the family (1 Vorrin, 2 and 4 Ostrel, 8 Zemba; 16 and 32
// the Tools menu's Zemba and Ostrel): the family's filter, the current name as the first choice
// ("NONE SELECTED" is none), and for a Vorrin the name rule with areas 00 … highestArea (message
// 83 keeps the chooser open). Nothing for family 0 or when the user cancels.
std::optional<std::string> ChooseFirmwareFile(EventLoop& loop, WindowId owner, int family,
                                              std::string_view current,
                                              std::string_view highestArea);

// The chooser of a Vorrin kernel file: area 00 only.
std::optional<std::string> ChooseKernelFile(EventLoop& loop, WindowId owner);

}  // namespace vadoreru
