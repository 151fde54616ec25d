#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vadoreru {

// The GPS type in an MTGPSTYPE answer ("GPS Type is G12_10HZ"): the text after "Type is",
// trimmed; nothing when the answer does not say "Type is".
std::optional<std::string> GpsTypeOfReply(std::string_view reply);

// The GPS type as typed, in capitals and without blanks around it, ready to go between the
// payload's quotes; nothing when it is empty or holds a quote or a control character, which the
// quoted payload cannot carry.
std::optional<std::string> GpsTypeToSend(std::string_view typed);

}  // namespace vadoreru
