#pragma once

#include <string>
#include <vector>

#include "link/receiver_status.h"

namespace vadoreru {

// What the remote-site (or Glonass-site) output table sends for the choice of sites: one new
// state per entry of the receiver's table (chosen[i] for sites[i]). An entry the dialog has no box
// for keeps its state, so it is sent as it is.

// The Zemba's sentence: "M," and "%03d%d," of every usable site and its new state, without the
// last comma ("M" alone for none).
std::string ZembaSitePayload(const std::vector<SiteEntry>& sites, const std::vector<bool>& chosen);

// The Ostrel's station selections. With the extended status, one payload per usable station
// whose state changes, as the station and its new state; without it, one payload listing every
// usable station now chosen. The prefix is "m," (several stations, or the extended status) or
// "M,", with "0," after it on a MkV; wideStations gives station numbers four digits.
struct OstrelSiteChoice {
    bool mkV = false;
    bool extendedStatus = false;
    bool wideStations = false;
};
std::vector<std::string> OstrelSitePayloads(const std::vector<SiteEntry>& sites,
                                            const std::vector<bool>& chosen,
                                            const OstrelSiteChoice& how);

}  // namespace vadoreru
