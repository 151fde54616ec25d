#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vadoreru::firmware {

// A Vorrin software file is named mmnnbbaa.h86: major and minor version, build number and the
// download area, eight decimal digits in all; the extension in any letter case.
struct H86Name {
    std::string fileVersion;  // "mm.nn.bb"
    int areaNumber = 0;
};

// The file name behind the last folder separator ("/" or "\").
std::string_view FileNameOf(std::string_view path);

// Whether the name (or path) follows the rule and its area digits, compared as text, lie within
// lowest … highest ("00" … "03").
bool CheckH86Name(std::string_view path, std::string_view lowestArea, std::string_view highestArea);

// Version and area of a Vorrin software file; nothing when the name does not follow the rule, so
// a stray name can never be taken for area 0, the kernel.
std::optional<H86Name> ParseH86Name(std::string_view path);

// The highest area the receiver accepts: 11 for a receiver whose third version text is not empty
// and sorts before "02.00.00", 3 otherwise.
int MaxArea(std::string_view thirdVersion);
// The highest area as the chooser's two-digit text.
std::string MaxAreaText(std::string_view thirdVersion);

}  // namespace vadoreru::firmware
