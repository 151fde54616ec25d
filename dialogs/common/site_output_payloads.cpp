/*
 * Builds the command texts that carry a new choice of sites to a receiver, either as one full list
 * or as one text per changed station.
 */
#include "dialogs/common/site_output_payloads.h"

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// A choice vector shorter than the site table counts as "not chosen" past its end.
bool Chosen(const std::vector<bool>& chosen, std::size_t i) {
    return i < chosen.size() && chosen[i];
}

}  // namespace

std::string ZembaSitePayload(const std::vector<SiteEntry>& sites, const std::vector<bool>& chosen) {
    std::string payload = "M,";
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (!sites[i].inUse) continue;
        // Site 12 on and site 7 off give "M,0121,0070".
        payload += FormatC("%03d%d,", sites[i].station, Chosen(chosen, i) ? 1 : 0);
    }
    // With no usable site this removes the prefix's own comma, so the string is never empty here.
    payload.pop_back();
    return payload;
}

std::vector<std::string> OstrelSitePayloads(const std::vector<SiteEntry>& sites,
                                            const std::vector<bool>& chosen,
                                            const OstrelSiteChoice& how) {
    int usableChosen = 0;
    for (std::size_t i = 0; i < sites.size(); ++i)
        usableChosen += sites[i].inUse && Chosen(chosen, i) ? 1 : 0;
    std::string prefix = how.extendedStatus || usableChosen > 1 ? "m," : "M,";
    if (how.mkV) prefix += "0,";

    std::vector<std::string> payloads;
    if (how.extendedStatus) {
        for (std::size_t i = 0; i < sites.size(); ++i) {
            const bool now = Chosen(chosen, i);
            if (!sites[i].inUse || now == (sites[i].extra != 0)) continue;
            // Station 12 switched on gives "m,0121", or "m,00121" with wideStations. No change at
            // all gives an empty vector.
            payloads.push_back(prefix + FormatC(how.wideStations ? "%04d%d" : "%03d%d",
                                                sites[i].station, now ? 1 : 0));
        }
        return payloads;
    }
    std::string payload = prefix;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (sites[i].inUse && Chosen(chosen, i)) payload += FormatC("%03d1", sites[i].station);
    }
    payloads.push_back(std::move(payload));
    return payloads;
}

}  // namespace vadoreru
