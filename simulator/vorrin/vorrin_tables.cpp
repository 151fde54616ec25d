/*
 * Answers the commands that show and change the tables held in VorrinState. The service,
 * identifier, cell and GLONASS handlers check the whole request first: a bad one gets an error and
 * leaves the table as it was, while a good one is applied and the full table is printed back. The
 * almanac and site tables work differently, because their load command just switches the line mode
 * and the rows come as later lines. TableLineWellFormed judges one such row.
 */
#include <algorithm>
#include <vector>

#include "simulator/core/nmea.h"
#include "simulator/core/utc_time.h"
#include "simulator/vorrin/vorrin_handlers.h"

namespace vadoreru::sim::vorrin {

namespace {

// Blank-separated words; a word in double quotes may hold blanks (the quotes are dropped).
std::vector<std::string> Words(std::string_view text) {
    // For example, ADD 5 "A B" gives three words: ADD, 5 and A B. A quote counts only at the start
    // of a word; inside one it is an ordinary character.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            // A quote that is not closed takes the rest of the line. i then ends up one past the
            // size, which still stops the loop.
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            // A pair of quotes with nothing between them yields an empty word, so callers that
            // need text must test for that.
            words.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // find_first_of gives npos for the last word; min turns that into the end of the text, so
        // that i stays usable.
        const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

void DumpOrLoad(Context& c, std::vector<std::string>& table, std::string_view name,
                std::string_view prompt) {
    const std::string what = ToUpper(TrimBlanks(c.call.Value()));
    if (!c.call.IsSet() || (what != "DUMP" && what != "LOAD")) {
        c.out.Error();
        return;
    }
    if (what == "DUMP") {
        for (const std::string& line : table)
            c.out.Line(line);
        c.out.Ok();
        return;
    }
    // From here on, incoming lines are table rows, not commands. The present table is not touched
    // at this point, and no OK is sent, just the prompt.
    c.state.lineMode = VorrinLineMode::kTableLoad;
    c.state.loadingTable = std::string(name);
    // Rows left over from an earlier load must not mix with the new ones.
    c.state.loadedLines.clear();
    c.out.Line(prompt);
}

void ShowServices(Context& c) {
    c.out.Line("ID Frequency SymRate Latitude Longitude Description");
    for (const VorrinService& s : c.state.services) {
        c.out.Line(FormatWire("%02d %u %d %.6f %.6f %s", s.id, s.frequencyHz, s.symbolRate,
                              s.latitudeRad, s.longitudeRad, s.name.c_str()));
    }
    c.out.Ok();
}

// Word 0 is the verb, so the fields start at word 1. Exactly seven words are needed, which means
// that a description containing blanks must be quoted.
std::optional<VorrinService> ServiceFrom(const std::vector<std::string>& w) {
    if (w.size() != 7) return std::nullopt;
    const auto id = ParseInteger(w[1]);
    const auto freq = ParseInteger(w[2]);
    const auto rate = ParseInteger(w[3]);
    const auto lat = ParseReal(w[4]);
    const auto lon = ParseReal(w[5]);
    // Each optional is tested before it is read, so the order within these conditions matters. The
    // frequency is in Hz, from 1000000000 to 2000000000 inclusive, and the rate must be one of the
    // four listed.
    if (!id || *id < 1 || *id > 31 || !freq || *freq < 1000000000 || *freq > 2000000000 || !rate ||
        (*rate != 609 && *rate != 1219 && *rate != 2438 && *rate != 4876) || !lat || !lon ||
        w[6].empty()) {
        return std::nullopt;
    }
    return VorrinService{static_cast<int>(*id),
                         static_cast<std::uint32_t>(*freq),
                         static_cast<int>(*rate),
                         *lat,
                         *lon,
                         w[6]};
}

void ShowServiceIds(Context& c) {
    c.out.Line("Identifier Vector Flush Comment");
    for (const VorrinServiceId& s : c.state.serviceIds) {
        // An unset flush and a flush of zero both print 00, but only the unset one is marked: 0A2C
        // gives "0A2C 3C3C 00 Discovered", while 0B1D gives "0B1D 0F0F 00".
        if (s.flush) {
            c.out.Line(FormatWire("%04X %04X %02X", s.id, s.vector, *s.flush));
        } else {
            c.out.Line(FormatWire("%04X %04X 00 Discovered", s.id, s.vector));
        }
    }
    c.out.Ok();
}

// Takes the number with or without "0x": "1F" and "0x1F" both give 31. A value above the limit is
// refused, not cut down, so "10000" fails with a limit of 0xFFFF.
std::optional<unsigned> Hex(const std::string& word, unsigned limit) {
    std::string_view digits = word;
    if (StartsWithNoCase(digits, "0x")) digits.remove_prefix(2);
    const auto n = ParseInteger(digits, 16);
    if (!n || *n < 0 || *n > limit) return std::nullopt;
    return static_cast<unsigned>(*n);
}

void ShowCells(Context& c) {
    c.out.Line("Cell SiteId Latitude Longitude");
    for (const VorrinCell& cell : c.state.cells) {
        c.out.Line(FormatWire("%d %d %.6f %.6f", cell.cell, cell.site, cell.latitudeRad,
                              cell.longitudeRad));
    }
    c.out.Ok();
}

void ShowGlonass(Context& c) {
    c.out.Line("Index Site State Latitude Longitude");
    for (const VorrinGlonassSite& g : c.state.glonass) {
        if (g.deleted) {
            c.out.Line(FormatWire(" %d %d <deleted>", g.index, g.site));
        } else {
            // The coordinates are not stored but worked out from the index: index 2 shows 55.9500
            // 37.4200.
            c.out.Line(FormatWire(" %d %d %s %.4f %.4f", g.index, g.site, g.on ? "ON" : "OFF",
                                  55.75 + g.index * 0.1, 37.62 - g.index * 0.1));
        }
    }
    c.out.Ok();
}

// The width must match exactly: with a count of 2, "01" passes and "1" does not.
bool Digits(std::string_view word, std::size_t count) {
    return word.size() == count &&
           std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool RealIn(std::string_view word, double low, double high) {
    const auto value = ParseReal(word);
    return value && *value >= low && *value <= high;
}

}  // namespace

// Any name other than "ALMANAC" is checked as a site row. Words() does the splitting, so a quoted
// state with blanks still counts as one word.
bool TableLineWellFormed(std::string_view table, std::string_view line) {
    const std::vector<std::string> w = Words(line);
    if (table == "ALMANAC") {
        // PRN, then nine orbit numbers.
        if (w.size() != 10 || !Digits(w[0], 2) || !RealIn(w[0], 1, 32)) return false;
        // Starts at the second word because the PRN has already been checked for two digits and
        // the range 1 to 32.
        return std::all_of(w.begin() + 1, w.end(),
                           [](const std::string& x) { return ParseReal(x).has_value(); });
    }
    // Site number, latitude, longitude, height, state.
    return w.size() == 5 && Digits(w[0], 4) && RealIn(w[1], -90, 90) && RealIn(w[2], -180, 180) &&
           ParseReal(w[3]).has_value() && !w[4].empty();
}

void Almanac(Context& c) {
    DumpOrLoad(c, c.state.almanac, "ALMANAC", "Ready for almanac table input.");
}

void Sites(Context& c) {
    DumpOrLoad(c, c.state.sites, "SITES", "Ready for reference sites table input.");
}

void InternalLog(Context& c) {
    VorrinState& s = c.state;
    const std::string what = c.call.Word();
    if (what == "READ") {
        // The whole log, however long: reading it is the toolkit's problem.
        for (const std::string& line : s.log)
            c.out.Line(line);
        c.out.Ok();
    } else if (what == "FLUSH") {
        s.log.clear();
        c.out.Ok();
    } else if (what == "CREATE") {
        // Replaces the whole log with a single entry stamped with the time of the call, whereas
        // FLUSH leaves it empty.
        s.log = {LogStamp(BreakDownUtc(c.call.utcSeconds)) + " Log created"};
        c.out.Ok();
    } else {
        c.out.Error();
    }
}

void ServiceTable(Context& c) {
    std::vector<VorrinService>& table = c.state.services;
    if (!c.call.HasPayload()) {
        ShowServices(c);
        return;
    }
    const std::vector<std::string> w = Words(c.call.payload);
    const std::string verb = w.empty() ? std::string() : ToUpper(w[0]);
    // The iterator points into the table, and push_back or erase can invalidate it, so look the
    // entry up again after a change.
    auto byId = [&table](int id) {
        return std::find_if(table.begin(), table.end(),
                            [id](const VorrinService& s) { return s.id == id; });
    };
    if (verb == "ADD" || verb == "UPD") {
        const std::optional<VorrinService> entry = ServiceFrom(w);
        if (!entry) {
            c.out.Error();
            return;
        }
        auto it = byId(entry->id);
        if (verb == "ADD") {
            // An id already in use is refused here; changing an existing entry takes UPD.
            if (it != table.end() || table.size() >= 31) {
                c.out.Error();
                return;
            }
            table.push_back(*entry);
            // New entries go in at the end, so sorting puts them in id order. UPD needs no sort,
            // because the replacement has the same id.
            std::sort(table.begin(), table.end(),
                      [](const VorrinService& a, const VorrinService& b) { return a.id < b.id; });
        } else {
            if (it == table.end()) {
                c.out.Error();
                return;
            }
            *it = *entry;
        }
    } else if (verb == "DEL") {
        const auto id = w.size() == 3 ? ParseInteger(w[1]) : std::nullopt;
        // A missing or unreadable id ends up at table.end() just like an unknown one, so one test
        // covers them.
        auto it = id ? byId(static_cast<int>(*id)) : table.end();
        if (it == table.end()) {
            c.out.Error();
            return;
        }
        table.erase(it);
    } else {
        c.out.Error();
        return;
    }
    ShowServices(c);
}

void ServiceIdTable(Context& c) {
    std::vector<VorrinServiceId>& table = c.state.serviceIds;
    if (!c.call.HasPayload()) {
        ShowServiceIds(c);
        return;
    }
    const std::vector<std::string> w = Words(c.call.payload);
    const std::string verb = w.empty() ? std::string() : ToUpper(w[0]);
    const auto id = w.size() >= 2 ? Hex(w[1], 0xFFFF) : std::nullopt;
    // The id is tested inside the lambda because this search runs before the check for a missing
    // id below.
    auto it = std::find_if(table.begin(), table.end(),
                           [&id](const VorrinServiceId& s) { return id && s.id == *id; });
    if (!id) {
        c.out.Error();
        return;
    }
    // A DEL that does not meet these conditions falls through to the checks below, which refuse it
    // because its verb is neither ADD nor UPD.
    if (verb == "DEL" && w.size() == 2 && it != table.end()) {
        table.erase(it);
        ShowServiceIds(c);
        return;
    }
    const auto vector = w.size() >= 3 ? Hex(w[2], 0xFFFF) : std::nullopt;
    const auto flush = w.size() == 4 ? Hex(w[3], 0xFF) : std::nullopt;
    // Three words leave the flush unset; with a fourth, it must be a valid hexadecimal byte.
    const bool shapeOk = vector && (w.size() == 3 || (w.size() == 4 && flush));
    if (!shapeOk || (verb == "ADD" && (it != table.end() || table.size() >= 32)) ||
        (verb == "UPD" && it == table.end()) || (verb != "ADD" && verb != "UPD")) {
        c.out.Error();
        return;
    }
    // The entry is replaced as a whole, so an UPD without a flush clears the earlier one and the
    // row is listed as "Discovered" again.
    const VorrinServiceId entry{*id, *vector, flush};
    if (verb == "ADD") {
        table.push_back(entry);
    } else {
        *it = entry;
    }
    ShowServiceIds(c);
}

void CellTable(Context& c) {
    VorrinState& s = c.state;
    // The cell table answers only after the access code.
    if (!s.accessGranted) {
        c.out.Error();
        return;
    }
    if (!c.call.HasPayload()) {
        ShowCells(c);
        return;
    }
    const auto f = SplitFields(c.call.Value());
    const auto cell = !f.empty() ? ParseInteger(f[0]) : std::nullopt;
    const auto site = f.size() >= 2 ? ParseInteger(f[1]) : std::nullopt;
    const auto lat = f.size() >= 3 ? ParseReal(f[2]) : std::nullopt;
    const auto lon = f.size() >= 4 ? ParseReal(f[3]) : std::nullopt;
    // A fifth field is let through when it is blank, as after a closing comma.
    const bool trailingOk = f.size() == 4 || (f.size() == 5 && TrimBlanks(f[4]).empty());
    if (!c.call.IsSet() || !trailingOk || !cell || *cell < 1 || *cell > 31 || !site || *site < 0 ||
        *site > 32767 || !lat || !lon) {
        c.out.Error();
        return;
    }
    // Erasing first lets one command add, replace or remove a cell without duplicates. Site 0
    // means remove: "3,0,0,0" drops cell 3 and adds nothing. Removing a cell that is not listed is
    // no error.
    std::erase_if(s.cells, [&cell](const VorrinCell& x) { return x.cell == *cell; });
    if (*site != 0) {
        s.cells.push_back({static_cast<int>(*cell), static_cast<int>(*site), *lat, *lon});
        std::sort(s.cells.begin(), s.cells.end(),
                  [](const VorrinCell& a, const VorrinCell& b) { return a.cell < b.cell; });
    }
    ShowCells(c);
}

void GlonassSites(Context& c) {
    VorrinState& s = c.state;
    if (!c.call.HasPayload()) {
        ShowGlonass(c);
        return;
    }
    const std::string what = ToUpper(TrimBlanks(c.call.Value()));
    if (!c.call.IsSet()) {
        c.out.Error();
        return;
    }
    if (what == "ALLON" || what == "ALLOFF") {
        for (VorrinGlonassSite& g : s.glonass)
            g.on = what == "ALLON";
    } else if (what == "CLOSEST") {
        for (VorrinGlonassSite& g : s.glonass)
            g.on = false;
        // No distance is worked out: the first site in list order that is not deleted is switched
        // on, and the others stay off.
        for (VorrinGlonassSite& g : s.glonass) {
            if (!g.deleted) {
                g.on = true;
                break;
            }
        }
    } else if (auto mask = StartsWithNoCase(what, "0X") ? Hex(what, 0xFFFFFFFFu) : std::nullopt) {
        // Bit n stands for the site with index n, and sites whose bit is clear are switched off:
        // 0x5 leaves just indexes 0 and 2 on.
        for (VorrinGlonassSite& g : s.glonass)
            g.on = ((*mask >> g.index) & 1u) != 0;
    } else {
        c.out.Error();
        return;
    }
    ShowGlonass(c);
}

}  // namespace vadoreru::sim::vorrin
