#include "dialogs/vorrin/table_file.h"

#include <algorithm>

namespace vadoreru {

namespace {

std::string WithoutLineEnds(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (const char c : line) {
        if (c != '\r' && c != '\n') text.push_back(c);
    }
    return text;
}

}  // namespace

std::optional<std::vector<TableSendStep>> PlanTableSend(std::string_view contents, bool almanac,
                                                        bool sites) {
    const int tables = (almanac ? 1 : 0) + (sites ? 1 : 0);
    if (tables == 0) return std::nullopt;
    std::vector<TableSendStep> steps;
    int ended = 0;
    std::size_t at = 0;
    while (at < contents.size() && ended < tables) {
        const std::size_t newline = contents.find('\n', at);
        const std::size_t next = newline == std::string_view::npos ? contents.size() : newline + 1;
        const std::size_t lineStart = at;
        const std::string text = WithoutLineEnds(contents.substr(at, next - at));
        at = next;
        if (text.empty()) {
            ++ended;
            steps.push_back({{}, true, ended < tables, at});
            continue;
        }
        // A long line goes in pieces; only the last piece has read the whole line. A line of
        // exactly the piece length stays one piece (its line end is no empty line).
        for (std::size_t piece = 0; piece < text.size(); piece += kTableLinePiece) {
            const bool last = piece + kTableLinePiece >= text.size();
            const std::uint64_t position = last ? at : lineStart + piece + kTableLinePiece;
            steps.push_back({text.substr(piece, kTableLinePiece), false, false,
                             std::min<std::uint64_t>(position, at)});
        }
    }
    if (ended < tables) return std::nullopt;
    return steps;
}

int TableSendPercent(std::uint64_t position, std::uint64_t length) {
    if (length == 0 || position >= length) return 100;
    return static_cast<int>(position * 100 / length);
}

std::string TableDumpText(std::string_view reply) {
    std::string text(reply);
    std::replace(text.begin(), text.end(), '\r', '\n');
    // A last line without its CR still gets its own line end, so the table's empty line follows.
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
    text.push_back('\n');
    return text;
}

}  // namespace vadoreru
