#pragma once

namespace vadoreru {

// Exit statuses of the receiver commands of vadoreru-cli (`ports`, `identify`, `status`, `dialog`,
// `mode`). The `macro` verbs keep their own (macro_verbs.h).
inline constexpr int kExitCancelled = 1;    // the dialog ended with Cancel, or it was refused
inline constexpr int kExitNoReceiver = 2;   // nothing answered within --timeout
inline constexpr int kExitLink = 3;         // the port cannot be opened, or the link was lost
inline constexpr int kExitCliUsage = 64;    // the command line of a receiver command is wrong
inline constexpr int kExitUnanswered = 70;  // a message box or dialog step nothing answers

}  // namespace vadoreru
