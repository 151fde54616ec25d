#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru::firmware {

// One line of a Vorrin's area table (the "SD" query's reply after its heading): the area, an
// address the toolkit ignores, a status word ("ACTIVE", "OK", "KERNEL", …) and the version text.
struct AreaRow {
    int number = 0;
    std::string status;
    std::string version;
};

// Every line must end with a CR and hold the four parts; otherwise nothing is read.
std::optional<std::vector<AreaRow>> ReadAreaTable(std::string_view text);

// What the download needs from the table for one target area.
struct AreaSummary {
    std::string kernelVersion;  // the first eight characters of area 0's version
    std::string targetVersion;  // the target area's version, empty when it is "blank"
    std::string activeVersion;
    int activeArea = -1;
};
AreaSummary SummariseAreas(const std::vector<AreaRow>& rows, int targetArea);

// Whether the software switch offers the area: status "OK" or "ACTIVE", and neither text holding
// "DATA" or "Kernel".
bool SwitchableArea(const AreaRow& row);

}  // namespace vadoreru::firmware
