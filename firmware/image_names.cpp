/*
 * Derives comparable version texts from image file names and from a receiver's version text.
 * Folders are cut off and letters raised to upper case first, so the patterns need only one
 * spelling. The two Ostrel keys are built from fixed character positions, so they can be compared
 * directly.
 */
#include "firmware/image_names.h"

#include <algorithm>
#include <cctype>

#include "commands/wire_text.h"
#include "firmware/h86_name.h"

namespace vadoreru::firmware {

namespace {

std::string UpperName(std::string_view path) {
    std::string name(FileNameOf(path));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

}  // namespace

bool HasBinExtension(std::string_view path) {
    const std::string name = UpperName(path);
    return name.size() >= 4 && name.ends_with(".BIN");
}

std::optional<std::string> OstrelVersionKey(std::string_view path) {
    const std::string name = UpperName(path);
    int a = 0, b = 0, c = 0, d = 0;
    if (ScanC(name, "%dV%d_%dV%d.BIN", &a, &b, &c, &d) != 4 || name.size() < 7) {
        return std::nullopt;
    }
    return std::string{name[0], name[2], name[4], name[6]};
}

std::string OstrelReceiverKey(std::string_view softwareVersion) {
    if (softwareVersion.size() < 14) return {};
    // Index 13 is the highest one read, hence the minimum of 14 characters.
    return std::string{softwareVersion[0], softwareVersion[2], softwareVersion[11],
                       softwareVersion[13]};
}

std::optional<std::string> ZembaVersionText(std::string_view path) {
    const std::string name = UpperName(path);
    int major = 0, minor = 0;
    char rest[256] = {};
    // The buffer holds 255 characters and the closing NUL.
    if (name.size() >= sizeof(rest) ||
        ScanC(name, "%2d%2d%255[^.].BIN", &major, &minor, rest) != 3) {
        return std::nullopt;
    }
    // For 0102b3.bin the parts are 1, 2 and "B3"; the two-digit minor gives "1.02B3".
    return FormatC("%d.%.2d%s", major, minor, rest);
}

}  // namespace vadoreru::firmware
