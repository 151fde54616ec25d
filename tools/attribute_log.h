#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru {

// How a receiver attribute's reply value becomes its column(s) in the log.
enum class AttributeValueKind {
    kWhole,            // the reply value as it is
    kUpToDbm,          // up to " dBm" (all of it without)
    kUpToHz,           // up to " Hz" (all of it without)
    kTemperatureWord,  // the word of "Temperature %s degC" (empty when it does not match)
    kVbsFlags,         // seven flag characters, one column each
};

// One attribute of the log: its bit in the selection mask (also its column order), its name on
// the command line, its label in the dialog, the Vorrin query that reads it, its header text, how
// its value is taken, and which of the log window's five values shows it (-1: none).
struct LogAttribute {
    int bit;
    std::string_view name;
    std::string_view label;
    int code;
    std::string_view header;
    AttributeValueKind kind;
    int shownAt;
};

inline constexpr int kShownAttributeCount = 5;
// The mask of attributes whose queries need maintenance mode before firmware 02.05.05.
inline constexpr std::uint32_t kMaintenanceAttributes = 0x342;
inline constexpr std::string_view kPlainLoggingFrom = "02.05.05";

// Every attribute, in bit order.
std::span<const LogAttribute> LogAttributes();
const LogAttribute* FindLogAttribute(std::string_view name);
// The attributes a mask selects, in bit order.
std::vector<const LogAttribute*> SelectedAttributes(std::uint32_t mask);

// The value of an attribute taken from its reply value; for kVbsFlags the seven flags (a blank
// for a key that is missing). Never reads past the reply.
std::vector<std::string> AttributeFields(AttributeValueKind kind, std::string_view replyValue);
// The value shown in the log window (the first field).
std::string ShownValue(AttributeValueKind kind, std::string_view replyValue);

// A field as the file holds it: as it is, unless it holds a comma, a double quote or a line
// break; then in double quotes with its quotes doubled (RFC 4180), so the columns stay put.
std::string CsvField(std::string_view text);

// The header line: "Date & Time" and each selected attribute's header, ended by CR LF.
std::string LogHeaderLine(std::uint32_t mask);
// "HH:MM:SS DD/MM/YYYY" of a UTC time.
std::string LogTimeStamp(std::int64_t utcSeconds);
// A data line: the time stamp, then ", " and each selected attribute's fields; an attribute
// without a value (a failed cycle) leaves its columns empty. Ended by CR LF.
std::string LogDataLine(std::int64_t utcSeconds, std::uint32_t mask,
                        const std::vector<std::optional<std::string>>& replyValues);

}  // namespace vadoreru
