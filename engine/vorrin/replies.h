#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vadoreru::vorrin {

// What the status window shows when a Vorrin report leaves a value out.
inline constexpr std::string_view kUnknownSecondVersion = "Uknown";
inline constexpr std::string_view kUnknownGpsType = "UNKNOWN";
// The configuration report did not name the data buffer.
inline constexpr std::string_view kUnknownMemory = "Unknown";

// The receiver's clock text (universal time) as seconds since 1970: an optional label ending in
// "=", then "HH:MM:SS" and the date in either order, separated by blanks; the date "DD/MM/YYYY",
// "DD-MM-YYYY", "DD.MM.YYYY" or "YYYY-MM-DD", with two-digit years below 38 meaning 20xx and the
// others 19xx. Nothing for any other text, or a date and time that is not valid or before 1970.
std::optional<std::int64_t> ReceiverTimeToUtc(std::string_view text);

// A signed decimal number at the start of the text (blanks before it skipped); nothing when there
// is none or it does not fit 32 bits.
std::optional<std::int32_t> ReadDecimal(std::string_view text);

// A hexadecimal number, with or without "0x"; nothing when there is none or it does not fit 32
// bits.
std::optional<std::uint32_t> ReadHex(std::string_view text);

// The full version report ("VR FULL"): one "Version <value>" per line.
struct VersionReport {
    std::string version;               // first line, cut at its first ","
    std::string second;                // second line; "Uknown" when empty or missing
    std::string third;                 // third line, as it is
    std::int32_t hardwareNumber = -1;  // the "H/ware" line's value; -1 when there is none
};
VersionReport ReadVersionReport(std::string_view text);

// The firmware version in the software-switch reply "[1] 02.13.03.01": the text from two bytes
// after the first "]" up to the last "."; nothing when the reply has no such part.
std::optional<std::string> FirmwareFromSwitchReply(std::string_view text);

// The buffer size in the configuration report: the text between "and" (plus 3 bytes) and the
// following "buffer", trimmed; kUnknownMemory when either word is missing.
std::string MemoryFromConfig(std::string_view text);

// The model report with " Model" and every CR removed.
std::string ModelFromReport(std::string_view text);

// Whether the model names a value-added-services receiver: from firmware "02.10.02" on its name
// begins with "pellord", before that with "tallowind" (letter case ignored).
bool IsVasModel(std::string_view model, std::string_view firmware);

// The GPS type in "GPS Type is G12_10HZ"; "UNKNOWN" when the reply does not name one.
std::string GpsTypeFromReply(std::string_view text);

// Signal quality 0 .. 8 from its decimal text; values outside are clamped, no number gives 0.
int SignalQualityFromReply(std::string_view text);

}  // namespace vadoreru::vorrin
