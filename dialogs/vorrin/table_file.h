#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru {

// The VBS table file (".tbl"): the receiver's own table lines, which the toolkit never
// interprets. The almanac table comes first when it is there, then the reference sites table;
// each table ends with one empty line. These rules know nothing of files or windows: the
// dialogs read and write the bytes, these decide what they mean.

// The longest piece of a line that goes to the receiver in one command; a longer line is sent
// in pieces of this length.
inline constexpr std::size_t kTableLinePiece = 199;
// Table files are small text files (a few kilobytes); a larger one is refused before it is read.
inline constexpr std::uint64_t kTableFileLimit = 16u * 1024u * 1024u;

// One step of sending a table file: a line (or a piece of one) for the receiver, or the empty
// line that ends a table.
struct TableSendStep {
    std::string text;  // without CR or LF; empty for the end of a table
    bool endsTable = false;
    // Whether another table follows the one this empty line ends (the sites table after the
    // almanac table).
    bool anotherTableFollows = false;
    // How far into the file the step has read, for the progress.
    std::uint64_t filePosition = 0;
};

// What sending the chosen tables of a file takes, read before anything is sent. Every line has
// its CR and LF characters removed; an empty line ends the current table; reading stops after
// the empty line that ends the last chosen table, and what follows is never read. A file sent for
// the sites table alone begins with the sites table. Nothing when the file ends before the last
// table's empty line (or no table is chosen).
std::optional<std::vector<TableSendStep>> PlanTableSend(std::string_view contents, bool almanac,
                                                        bool sites);

// The progress of a send: position × 100 / length in 64 bits, 100 for an empty file.
int TableSendPercent(std::uint64_t position, std::uint64_t length);

// One table of a received dump as the file keeps it: the reply's bytes with every CR turned into
// a line end, then one more line end (so a reply ending in CR leaves exactly the empty separator
// line). A last line the receiver left without its CR gets its line end too, so the file can be
// sent back.
std::string TableDumpText(std::string_view reply);

}  // namespace vadoreru
