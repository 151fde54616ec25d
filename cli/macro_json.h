#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "macros/macro_document.h"

namespace vadoreru {

// The JSON form of a macro, the one `macro dump --json` prints and `macro build` reads:
//   {"title": TEXT, "familyNumber": N, "familyMask": M,
//    "commands": [{"code": N, "hasPayload": BOOL, "payload": TEXT, "reply": TEXT}, ...]}
// Texts carry bytes as the code points U+0000 .. U+00FF.
nlohmann::ordered_json MacroToJson(const CVrnMacDoc& macro);

// Fills macro from its JSON form (familyMask is ignored: it follows from familyNumber). Returns a
// message naming the first problem, or nothing when the JSON was taken whole.
std::optional<std::string> MacroFromJson(const nlohmann::json& json, CVrnMacDoc& macro);

}  // namespace vadoreru
