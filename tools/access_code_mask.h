#pragma once

#include <string>
#include <string_view>

namespace vadoreru {

// The text with the maintenance access code hidden wherever it is sent: the value after every
// "PW=" (any letter case, blanks allowed around "="), up to the end of its number, becomes
// "****". The access code is a secret: transcripts, the terminal's echo and the traffic console
// show only this.
std::string MaskAccessCode(std::string_view text);

}  // namespace vadoreru
