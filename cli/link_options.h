#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/serial_port.h"

namespace vadoreru {

// The global options of the receiver commands, as typed.
struct LinkOptions {
    std::string port;           // --port NAME: a device path or a pseudo-terminal's link
    std::string simulate;       // --simulate FAMILY: the in-process simulator instead
    std::string baud = "auto";  // --baud RATE|auto
    std::string family = "auto";
    int updateRateMs = 1000;
    double timeoutS = 15.0;
    bool json = false;
    // --access-code N, or the environment's VADORERU_ACCESS_CODE when the option is not given;
    // empty: the settings decide. A secret: never printed.
    std::string accessCode;
    // The settings file the access codes are kept in; empty: none.
    std::string settingsFile;
    // --trace FILE: every byte exchanged with the receiver, as the traffic console shows it.
    std::string traceFile;
};

// The receiver family code a --family choice forces; 0 for "auto", nullopt for an unknown name.
std::optional<int> FamilyChoiceCode(std::string_view name);

// "Vorrin", "Ostrel MkIV", "Ostrel MkV", "Zemba"; "none" for anything else.
std::string_view FamilyDisplayName(int familyCode);

// The line settings the options describe (8 data bits, no parity, one stop bit, no flow), or
// nullopt with the reason in error when an option is wrong.
std::optional<LineSettings> LineSettingsFor(const LinkOptions& options, std::string& error);

// Checks what LineSettingsFor does not: one of --port and --simulate, the family, the rate and the
// time-out. Returns the reason, empty when the options are usable.
std::string CheckLinkOptions(const LinkOptions& options);

// The same for recording a macro, which talks to no receiver: no --port or --simulate, a known
// family, a usable time-out. Returns the reason, empty when the options are usable.
std::string CheckRecordOptions(const LinkOptions& options);

}  // namespace vadoreru
