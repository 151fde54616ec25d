/*
 * Turns reply texts of a Vorrin receiver into numbers, versions and names for the status code. The
 * functions keep no state: they look for marker words or brackets, then cut and trim what lies
 * around them. MemoryFromConfig and GpsTypeFromReply fall back to a fixed word when a marker is
 * missing, while FirmwareFromSwitchReply and the number readers return an empty optional. The
 * helpers pass views into the caller's text, and the public functions copy what they return.
 */
#include "engine/vorrin/replies.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "commands/wire_text.h"
#include "engine/version_compare.h"

namespace vadoreru::vorrin {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// The result points into the caller's text and lives no longer than it; text made of blanks alone
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The report's lines, empty ones left out (a CR LF pair gives one line).
std::vector<std::string_view> NonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        // The blank test trims, but the line is stored as it came. A line of spaces alone is
        // dropped too, so it does not shift the positions that ReadVersionReport counts by.
        if (!Trimmed(line).empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// What follows the first "Version" of a line, trimmed; empty when the line has none.
std::string_view VersionValue(std::string_view line) {
    constexpr std::string_view kVersion = "Version";
    const std::size_t at = line.find(kVersion);
    if (at == std::string_view::npos) return {};
    return Trimmed(line.substr(at + kVersion.size()));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The size test above keeps std::equal inside text. The casts are needed because std::tolower
    // is undefined for negative char values.
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::optional<std::int32_t> ReadDecimal(std::string_view text) {
    long long value = 0;
    // At most 11 characters (sign and ten digits): the value always fits, the range check decides.
    if (ScanC(text, "%11lld", &value) != 1) return std::nullopt;
    // For example, 2147483648 scans well but is one above INT32_MAX, so the result is empty and
    // not a wrapped negative number.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> ReadHex(std::string_view text) {
    unsigned long long value = 0;
    // "0x" and ten digits at most: the value fits, the range check decides.
    if (ScanC(text, "%12llx", &value) != 1) return std::nullopt;
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

VersionReport ReadVersionReport(std::string_view text) {
    VersionReport report;
    const std::vector<std::string_view> lines = NonEmptyLines(text);
    if (!lines.empty()) {
        const std::string_view first = VersionValue(lines[0]);
        // Without a comma, find gives npos and substr keeps the whole value. "Version 02.10.02, x"
        // gives "02.10.02".
        report.version = std::string(Trimmed(first.substr(0, first.find(','))));
    }
    if (lines.size() > 1) report.second = std::string(VersionValue(lines[1]));
    // Covers both a missing second line and one without a "Version" value. The third value has no
    // such fallback and stays empty.
    if (report.second.empty()) report.second = std::string(kUnknownSecondVersion);
    if (lines.size() > 2) report.third = std::string(VersionValue(lines[2]));

    // The hardware entry is found by its word and not by a line position, so the search runs over
    // the whole report.
    const std::size_t hardware = text.find("H/ware");
    if (hardware != std::string_view::npos) {
        const std::string_view rest = text.substr(hardware);
        const std::size_t version = rest.find("Version");
        if (version != std::string_view::npos) {
            const std::string_view value =
                rest.substr(version + std::string_view("Version").size());
            report.hardwareNumber = ReadDecimal(value).value_or(-1);
        }
    }
    return report;
}

std::optional<std::string> FirmwareFromSwitchReply(std::string_view text) {
    const std::size_t bracket = text.find(']');
    const std::size_t lastPoint = text.rfind('.');
    if (bracket == std::string_view::npos || lastPoint == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t start = bracket + 2;
    // Keeps the unsigned length below from wrapping when the last point lies before the start, and
    // keeps start inside the text.
    if (lastPoint < start) return std::nullopt;
    return std::string(text.substr(start, lastPoint - start));
}

std::string MemoryFromConfig(std::string_view text) {
    const std::size_t andAt = text.find("and");
    if (andAt == std::string_view::npos) return std::string(kUnknownMemory);
    const std::size_t from = std::min(andAt + 3, text.size());
    // Searching from behind "and" passes over an earlier "buffer". With "and 64K buffer" the
    // result is "64K".
    const std::size_t buffer = text.find("buffer", from);
    if (buffer == std::string_view::npos) return std::string(kUnknownMemory);
    return std::string(Trimmed(text.substr(from, buffer - from)));
}

std::string ModelFromReport(std::string_view text) {
    constexpr std::string_view kModel = " Model";
    std::string model;
    while (!text.empty()) {
        const std::size_t at = text.find(kModel);
        // When no further " Model" is found, at is npos and the whole rest is appended before the
        // loop ends.
        model.append(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + kModel.size());
    }
    std::erase(model, '\r');
    return model;
}

bool IsVasModel(std::string_view model, std::string_view firmware) {
    // The firmware version picks which name counts, so the same model text can give different
    // answers under different firmware.
    return VersionAtLeast(firmware, "02.10.02") ? StartsWithNoCase(model, "pellord")
                                                : StartsWithNoCase(model, "tallowind");
}

std::string GpsTypeFromReply(std::string_view text) {
    constexpr std::string_view kTypeIs = "Type is";
    const std::size_t at = text.find(kTypeIs);
    if (at == std::string_view::npos) return std::string(kUnknownGpsType);
    const std::string_view type = Trimmed(text.substr(at + kTypeIs.size()));
    return type.empty() ? std::string(kUnknownGpsType) : std::string(type);
}

int SignalQualityFromReply(std::string_view text) {
    const std::optional<std::int32_t> quality = ReadDecimal(text);
    if (!quality) return 0;
    // For example, 12 becomes 8 and -3 becomes 0.
    return std::clamp(*quality, 0, 8);
}

}  // namespace vadoreru::vorrin
