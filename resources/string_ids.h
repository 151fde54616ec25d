#pragma once

namespace vadoreru::str {

// Numbers of the string resources, named after what they say.
#define VADORERU_STRING(name, number, text) inline constexpr int name = number;
#include "resources/strings.def"
#undef VADORERU_STRING

}  // namespace vadoreru::str
