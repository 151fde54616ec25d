#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "link/vrn_rec_doc.h"

namespace vadoreru {

// "vorrin", "ostrel-mkiv", "ostrel-mkv", "zemba" or "none".
std::string_view FamilyKey(int familyCode);

// "2026-12-16T09:24:36Z"; empty for -1 (not read).
std::string IsoUtc(std::int64_t utcSeconds);

// The receiver's identity and status under the keys scripts rely on; texts as Latin-1 code points.
nlohmann::ordered_json StatusJson(const CVrnRecDoc& doc);

// The same as a short readable block, one "Name: value" line each, empty values left out; receiver
// texts are escaped so that they cannot drive the terminal.
std::string StatusBlock(const CVrnRecDoc& doc);

}  // namespace vadoreru
