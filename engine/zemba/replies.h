#pragma once

#include <optional>
#include <string_view>

#include "link/vrn_rec_doc.h"

namespace vadoreru::zemba {

// Readers of the Zemba replies the status passes ask for, each given the text the dialect left in
// the command's reply. A reader that returns false (or nothing) found a reply that does not fit
// and has changed nothing.

// "ZEMBA,LBR2,software,firmware,serial": the software version and the serial number (+ 500000).
bool ReadIdentity(std::string_view reply, CVrnRecDoc& doc);

// "NN,name,P,frequency,…": entry NN of the discovered service table.
bool ReadChannelEntry(std::string_view reply, ReceiverStatus& status);

// "A|M,caps,count,NNNus,…": the site table, its count and the capability bits.
enum class SiteTable { kRemote, kGlonass };
bool ReadSiteReport(std::string_view reply, SiteTable table, CVrnRecDoc& doc);

// "MHz,rate,…": the channel text for the tuned frequency; gives that frequency in MHz.
std::optional<double> ReadTuning(std::string_view reply, ReceiverStatus& status);

// "B,VBS,…": the output format becomes the detector mode; VRC cells follow "VRC".
bool ReadOutputFormat(std::string_view reply, CVrnRecDoc& doc);

}  // namespace vadoreru::zemba
