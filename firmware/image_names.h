#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vadoreru::firmware {

// Whether the file's name ends in ".bin", in any letter case: the Ostrel's and the Zemba's images.
bool HasBinExtension(std::string_view path);

// The version key of an Ostrel image named like 1V2_3V4.BIN (letter case ignored): the
// characters at positions 0, 2, 4 and 6 of the name ("1234"). Nothing for other names.
std::optional<std::string> OstrelVersionKey(std::string_view path);
// The receiver's side of the same comparison: characters 0, 2, 11 and 13 of its software version
// text, or the empty text when that is shorter than 14 characters.
std::string OstrelReceiverKey(std::string_view softwareVersion);

// The version text of a Zemba image named like 0102B3.BIN: two numbers of at most two digits and
// the text up to the first dot, as "1.02B3". Nothing for other names (0102.BIN included).
std::optional<std::string> ZembaVersionText(std::string_view path);

}  // namespace vadoreru::firmware
