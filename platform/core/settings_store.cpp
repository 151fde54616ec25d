/*
 * Converts integers, texts and split 32-bit values to and from strings, and keeps those strings by
 * section and key in memory or in an INI file. The typed getters and setters go through the
 * virtual Read and Write, so a store supplies only those two. Both stores answer reads from a map
 * and never touch the disk for them. The file-backed store fills its map once, at construction,
 * and each Write then renders the whole map and replaces the file with it.
 */
#include "platform/core/settings_store.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "platform/core/atomic_file.h"

namespace vadoreru {

namespace {

// A raw line break would end the entry's line early, so it becomes a backslash and a letter. The
// backslash is doubled so that a text already holding a backslash and an "n" stays distinct from a
// line break.
std::string Escape(const std::string& value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes Escape in one pass, taking each pair whole: two backslashes and an "n" give one backslash
// and an "n", not a line break. A backslash before another character yields that character, and
// one at the very end is kept.
std::string Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Uses find rather than operator[], so asking for an absent key adds nothing. An absent key gives
// nullopt, a key stored empty gives an empty string.
std::optional<std::string> Lookup(const SettingsMap& values, const std::string& section,
                                  const std::string& key) {
    auto s = values.find(section);
    if (s == values.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// The whole text must be a number that fits an int: "12" gives 12, while "12x", an empty text or
// an overflowing number gives fallback.
int SettingsStore::GetInt(const std::string& section, const std::string& key, int fallback) const {
    const auto text = Read(section, key);
    if (!text) return fallback;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    return (ec == std::errc() && ptr == end) ? value : fallback;
}

bool SettingsStore::SetInt(const std::string& section, const std::string& key, int value) {
    return Write(section, key, std::to_string(value));
}

std::string SettingsStore::GetText(const std::string& section, const std::string& key,
                                   const std::string& fallback) const {
    return Read(section, key).value_or(fallback);
}

bool SettingsStore::SetText(const std::string& section, const std::string& key,
                            const std::string& value) {
    return Write(section, key, value);
}

std::uint32_t SettingsStore::GetSplit32(const std::string& section, const std::string& lowKey,
                                        const std::string& highKey, std::uint32_t fallback) const {
    // Each half has its own default: the matching half of fallback.
    const auto low =
        static_cast<std::uint32_t>(GetInt(section, lowKey, static_cast<int>(fallback & 0xFFFFu))) &
        0xFFFFu;
    // The mask keeps a stored negative or oversized number from spilling out of its half: -1
    // counts as 0xFFFF.
    const auto high =
        static_cast<std::uint32_t>(GetInt(section, highKey, static_cast<int>(fallback >> 16))) &
        0xFFFFu;
    return (high << 16) | low;
}

bool SettingsStore::SetSplit32(const std::string& section, const std::string& lowKey,
                               const std::string& highKey, std::uint32_t value) {
    // 0x00012345 is stored as 9029 (0x2345) and 1. When the low half fails, the high half is not
    // attempted.
    return SetInt(section, lowKey, static_cast<int>(value & 0xFFFFu)) &&
           SetInt(section, highKey, static_cast<int>(value >> 16));
}

std::optional<std::string> MemorySettingsStore::Read(const std::string& section,
                                                     const std::string& key) const {
    return Lookup(values_, section, key);
}

bool MemorySettingsStore::Write(const std::string& section, const std::string& key,
                                const std::string& value) {
    values_[section][key] = value;
    return true;
}

IniSettingsStore::IniSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

std::filesystem::path IniSettingsStore::DefaultPath(const std::string& application) {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / kSettingsCompany / (application + ".ini");
}

void IniSettingsStore::Load() {
    std::string contents;
    if (ReadWholeFile(file_, contents)) return;  // missing or unreadable: defaults apply
    std::istringstream in(contents);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        const std::string_view l = Trim(line);
        // Comment lines are not kept in the map, so the next Write drops them from the file.
        if (l.empty() || l.front() == ';' || l.front() == '#') continue;
        if (l.front() == '[' && l.back() == ']') {
            section = std::string(l.substr(1, l.size() - 2));
            continue;
        }
        // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c". A repeated key
        // keeps its last value.
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos || section.empty()) continue;  // damaged: skip the line
        values_[section][std::string(Trim(l.substr(0, eq)))] = Unescape(l.substr(eq + 1));
    }
}

std::string IniSettingsStore::Render() const {
    std::string out;
    for (const auto& [section, keys] : values_) {
        out += "[" + section + "]\n";
        for (const auto& [key, value] : keys)
            out += key + "=" + Escape(value) + "\n";
        out += "\n";
    }
    return out;
}

std::optional<std::string> IniSettingsStore::Read(const std::string& section,
                                                  const std::string& key) const {
    return Lookup(values_, section, key);
}

bool IniSettingsStore::Write(const std::string& section, const std::string& key,
                             const std::string& value) {
    // The map changes first because Render reads it. If the file cannot be written, the value
    // still holds for this run and goes out with the next successful write.
    values_[section][key] = value;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::string text = Render();
    const auto error = WriteFileAtomically(
        file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 0600);
    lastError_ = error.value_or("");
    return !error;
}

}  // namespace vadoreru
