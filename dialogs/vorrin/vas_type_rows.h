#pragma once

#include <optional>
#include <string>

#include "commands/wire_text.h"

namespace vadoreru {

// The toolkit's names of the VAS data types live in the settings store, one entry "001" … "255"
// per named type; both data-type dialogs show a type as the row "001<tab>description", so sorted
// lists order their rows by type.
inline constexpr const char* kVasTypeSection = "VasDataTypes";

inline std::string VasTypeEntryName(int type) {
    return FormatC("%03d", type);
}

inline std::string VasTypeRow(int type, const std::string& description) {
    return VasTypeEntryName(type) + "\t" + description;
}

// The type a row begins with: three digits, else nothing.
inline std::optional<int> VasTypeOfRow(const std::string& row) {
    if (row.size() < 3) return std::nullopt;
    int type = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = row[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        type = type * 10 + (c - '0');
    }
    return type;
}

}  // namespace vadoreru
