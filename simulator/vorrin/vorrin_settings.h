#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vadoreru::sim {

// How a Vorrin setting checks and keeps a new value.
enum class SettingCheck {
    kWord,         // one of the words in `allowed` ("ON|OFF"), kept in capitals
    kUnsigned,     // a whole number in the range `allowed` ("0..90")
    kReal,         // a number in the range `allowed`, kept with one decimal
    kHex,          // a hexadecimal number, kept in small letters
    kHexWord,      // a hexadecimal number, kept as four capital digits
    kPort,         // "rate,data bits,parity letter,stop bits"
    kText,         // any text that is not empty
    kPair,         // two whole numbers separated by a blank, each in `allowed`
    kPosition,     // "deg,min,sec,N|S,deg,min,sec[,E|W]"
    kSetPoints,    // "start, stop", each in `allowed`, kept with two decimals
    kTerminators,  // "", "CR", "LF" or "CR+LF"
    kMask,         // "0" or a list of numbers and ranges 1 .. 255 ("1-3,5")
    kQuoted,       // a text that may come in double quotes, kept in capitals without them
    kClient,       // a whole number in `allowed`, or "ACK" (which keeps the value)
    kInterval,     // seconds, 0 for off, shown as "every N seconds" or "OFF"
};

// One setting of a Vorrin receiver: how its reply reads ("{}" stands for the value), how a new
// value is checked, its factory value and the firmware that first has it.
struct VorrinSettingRow {
    std::string_view mnemonic;
    std::string_view reply;
    SettingCheck check;
    std::string_view allowed;
    std::string_view factory;
    std::string_view since;
};

std::span<const VorrinSettingRow> VorrinSettingRows();
const VorrinSettingRow* FindVorrinSetting(std::string_view mnemonic);

// The reply text (without "OK") showing the value.
std::string SettingReply(const VorrinSettingRow& row, std::string_view value);
// The value as the receiver keeps it, or nothing when the receiver refuses it. `current` is the
// value held now (for checks that keep it).
std::optional<std::string> AcceptSetting(const VorrinSettingRow& row, std::string_view given,
                                         std::string_view current);

}  // namespace vadoreru::sim
