/*
 * Parses the area table text into rows and answers questions about them: which versions matter for
 * a download and which areas can be switched to. Reading is all or nothing.
 */
#include "firmware/area_table.h"

#include "commands/wire_text.h"

namespace vadoreru::firmware {

std::optional<std::vector<AreaRow>> ReadAreaTable(std::string_view text) {
    std::vector<AreaRow> rows;
    while (!text.empty()) {
        const std::size_t cr = text.find('\r');
        if (cr == std::string_view::npos) return std::nullopt;
        std::string_view line = text.substr(0, cr);
        text.remove_prefix(cr + 1);
        // With CR LF line ends, the LF is left at the front of the next line.
        if (!line.empty() && line.front() == '\n') line.remove_prefix(1);
        int number = 0;
        unsigned address = 0;
        char status[50] = {};
        char version[50] = {};
        // The status ends at a blank, while the version takes the rest of the line, blanks
        // included. The width 49 leaves room for the final 0.
        if (ScanC(line, "%d %x %49s %49[^\r]", &number, &address, status, version) != 4) {
            return std::nullopt;
        }
        rows.push_back(AreaRow{number, status, version});
    }
    return rows;
}

AreaSummary SummariseAreas(const std::vector<AreaRow>& rows, int targetArea) {
    AreaSummary s;
    // The tests are independent, so one row can fill several parts; among equal matches the last
    // row wins.
    for (const AreaRow& row : rows) {
        if (row.number == 0) s.kernelVersion = row.version.substr(0, 8);
        if (row.number == targetArea) {
            s.targetVersion =
                row.version.find("blank") != std::string::npos ? std::string() : row.version;
        }
        if (row.status == "ACTIVE") {
            s.activeVersion = row.version;
            s.activeArea = row.number;
        }
    }
    return s;
}

bool SwitchableArea(const AreaRow& row) {
    if (row.status != "OK" && row.status != "ACTIVE") return false;
    for (const std::string_view word : {"DATA", "Kernel"}) {
        if (row.status.find(word) != std::string::npos) return false;
        // Case matters here. An "OK" area is still refused when its version holds one of the
        // words.
        if (row.version.find(word) != std::string::npos) return false;
    }
    return true;
}

}  // namespace vadoreru::firmware
