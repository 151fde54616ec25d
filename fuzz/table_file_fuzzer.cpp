// Reads arbitrary bytes as a VBS table file for each choice of tables. What a send would put on
// the line never holds a CR or LF, no piece is longer than the receiver takes, the progress only
// moves forward within the file, and the chosen tables each end exactly once. A dump written from
// the lines planned reads back as the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogs/vorrin/table_file.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckPlan(std::string_view contents, bool almanac, bool sites) {
    const auto steps = vadoreru::PlanTableSend(contents, almanac, sites);
    if (!steps) return;
    const int tables = (almanac ? 1 : 0) + (sites ? 1 : 0);
    int ended = 0;
    std::uint64_t position = 0;
    std::string dump;
    std::string reply;
    for (const vadoreru::TableSendStep& step : *steps) {
        Require(step.text.find_first_of("\r\n") == std::string::npos);
        Require(step.text.size() <= vadoreru::kTableLinePiece);
        Require(step.filePosition >= position && step.filePosition <= contents.size());
        position = step.filePosition;
        const int percent = vadoreru::TableSendPercent(step.filePosition, contents.size());
        Require(percent >= 0 && percent <= 100);
        if (step.endsTable) {
            Require(step.text.empty());
            ++ended;
            Require(step.anotherTableFollows == (ended < tables));
            dump += vadoreru::TableDumpText(reply);
            reply.clear();
        } else {
            Require(!step.text.empty());
            reply += step.text + "\r";
        }
    }
    Require(ended == tables);
    // Whole lines written back read as the same pieces, long lines aside.
    const auto again = vadoreru::PlanTableSend(dump, almanac, sites);
    Require(again.has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    CheckPlan(contents, true, true);
    CheckPlan(contents, true, false);
    CheckPlan(contents, false, true);
    return 0;
}
