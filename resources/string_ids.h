#pragma once

namespace vadoreru::str {

// Numbers of the string resources, named after what they say.
inline constexpr int kTimeout = 19;
inline constexpr int kMemoryLow = 22;
inline constexpr int kCommsInitFailed = 98;
inline constexpr int kCouldNotLoadMacro = 118;
inline constexpr int kBadCrc = 142;

}  // namespace vadoreru::str
