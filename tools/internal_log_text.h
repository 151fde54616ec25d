#pragma once

#include <string>
#include <string_view>

namespace vadoreru {

// The receiver's internal log as the dialog shows it and the file keeps it: every line of the
// reply (ended by CR) ends in CR LF. A CR LF already there stays one line end; a lone LF is kept.
std::string InternalLogText(std::string_view reply);

}  // namespace vadoreru
