#pragma once

#include <string>
#include <string_view>

namespace vadoreru {

// The text of string resource id; empty for an unknown id.
std::string_view LoadString(int id);

// Replaces %1 and %2 in text by the arguments, the way message boxes insert names and numbers.
std::string InsertArguments(std::string_view text, std::string_view arg1,
                            std::string_view arg2 = {});

// Texts the program shows that have no resource number of their own.
namespace text {
// Shown when an Ostrel receiver refuses a setting; %s is the command's sentence head.
inline constexpr std::string_view kOstrelCommandFailed = "Command failed - %s";
}  // namespace text

}  // namespace vadoreru
