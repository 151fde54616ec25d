/*
 * Turns receiver channel entries and fixed tables into the entries of a service list, and finds
 * entries in that list again by name. RecordDiscoveredService stores each reply in the receiver
 * status, and FillServiceList later reads that same table, so the replies must be recorded before
 * the list is filled. Both rely on beam-table rows: a channel is matched to a row when recorded,
 * and the row travels as the entry's data.
 */
#include "dialogs/common/service_list.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "commands/wire_text.h"
#include "dialogs/common/channel_family.h"
#include "engine/reply_fields.h"
#include "link/beam_table.h"
#include "platform/core/dialog_model.h"

namespace vadoreru {

namespace {

struct ServiceRow {
    int number;
    std::uint32_t frequencyHz;
    int rate;  // index into kSymbolRateTexts
    double latitude;
    // East is positive: -0.27401669 is about 15.7 degrees west, 3.12413936 about 179 degrees east.
    double longitude;  // radians
    std::string_view name;
};

// Satellites at their orbital slots (latitude 0) and the beams the network broadcast on.
constexpr std::array<ServiceRow, 18> kServiceRows{{
    {1, 1545065000, 2, 0.0, -0.27401669, "AORE (Atlantic East)"},
    {2, 1539885000, 1, 0.0, -0.94073543, "AORW (Atlantic West)"},
    {3, 1545150000, 2, 0.0, 1.12748023, "IOR (Indian Ocean)"},
    {4, 1545060000, 1, 0.0, 3.12413936, "POR (Pacific Ocean)"},
    {5, 1545905000, 3, 0.0, 0.43633231, "EMEA (Europe Africa)"},
    {6, 1537440000, 1, 0.0, -0.27401669, "AORE-G (Atlantic East global)"},
    {7, 1537500000, 1, 0.0, -0.94073543, "AORW-G (Atlantic West global)"},
    {8, 1537600000, 1, 0.0, 1.12748023, "IOR-G (Indian Ocean global)"},
    {9, 1537700000, 1, 0.0, 3.12413936, "POR-G (Pacific Ocean global)"},
    {10, 1544975000, 2, 0.0, -1.78023584, "AMER (Americas)"},
    {11, 1545125000, 2, 0.0, 1.86750230, "ASIA (Asia Pacific)"},
    {12, 1545500000, 2, 0.0, 2.72271363, "OCEA (Oceania)"},
    {13, 1545215000, 2, 0.0, -0.27401669, "Pellord Atlantic (Uplink A)"},
    {14, 1545235000, 2, 0.0, 1.12748023, "Pellord Indian (Uplink B)"},
    {15, 1545255000, 2, 0.0, 3.12413936, "Pellord Pacific (Uplink C)"},
    {16, 1542000000, 2, 0.0, 0.0, "USER (User defined)"},
    {17, 1545315000, 0, 0.0, -0.94073543, "AORW-L (Atlantic West low rate)"},
    {18, 1545335000, 0, 0.0, 1.12748023, "IOR-L (Indian Ocean low rate)"},
}};

}  // namespace

std::span<const SatService> BuiltInServices() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const std::vector<SatService> services = [] {
        std::vector<SatService> all;
        for (const ServiceRow& r : kServiceRows) {
            all.push_back(
                {r.number, r.frequencyHz, r.rate, r.latitude, r.longitude, std::string(r.name)});
        }
        return all;
    }();
    return services;
}

bool RecordDiscoveredService(std::string_view reply, ReceiverStatus& status) {
    const std::vector<std::string_view> fields = SplitFields(reply);
    const auto number = WholeInteger(TrimSpaces(FieldAt(fields, 0)));
    const auto frequency = WholeInteger(TrimSpaces(FieldAt(fields, 3)));
    // Every check comes before the first write, so a refused entry leaves the status untouched.
    // The channel number is itself the index into the table, which makes this range test the
    // bounds check as well.
    if (!number || *number < 1 || *number > ReceiverStatus::kMaxServices || !frequency) {
        return false;
    }
    std::string name(FieldAt(fields, 1));
    std::erase(name, ' ');
    const int n = static_cast<int>(*number);
    // A later entry with the same number replaces the earlier one. A channel that matches no beam
    // is stored too, with a negative row.
    status.services[static_cast<std::size_t>(n)] = {FindBeam(*frequency, name), name, true};
    // Only ever rises here, so entries may arrive in any order.
    status.highestService = std::max(status.highestService, n);
    return true;
}

bool HasChannelList(CVrnRecBaseView& view) {
    const int family = view.FamilyCode();
    return IsOstrelFamily(family) ||
           (family == family::kZemba && view.CompareSoftwareVersion("2.00.00") >= 0);
}

void FillServiceList(CVrnRecBaseView& view, DialogModel& controls, int listId) {
    controls.ResetContent(listId);
    const CVrnRecDoc* doc = view.GetRecDoc();
    if (doc != nullptr && HasChannelList(view)) {
        const ReceiverStatus& status = doc->status;
        for (int n = 1; n <= status.highestService && n <= ReceiverStatus::kMaxServices; ++n) {
            const DiscoveredService& s = status.services[static_cast<std::size_t>(n)];
            if (s.beamRow < 0) continue;
            // NameOfEntry depends on exactly two digits and two spaces, and the selection dialog
            // sends the first two characters as the Ostrel's channel number. The data goes to the
            // index AddString returned, because skipped channels make it differ from n.
            const int at = controls.AddString(listId, FormatC("%02d  %s", n, s.name.c_str()));
            controls.SetItemData(listId, at, s.beamRow);
        }
        return;
    }
    for (int row = 0; row < kBeamCount; ++row) {
        const int at = controls.AddString(listId, std::string(GetBeam(row)->name));
        controls.SetItemData(listId, at, row);
    }
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    // Taking an unsigned char keeps characters above 127 from reaching tolower as negative values,
    // which is undefined.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

// The name of a numbered channel entry, or the whole entry.
std::string_view NameOfEntry(std::string_view entry) {
    // "01  AORE" yields "AORE", while "01 AORE" with one space stays whole.
    const bool numbered = entry.size() > 4 && std::isdigit(static_cast<unsigned char>(entry[0])) &&
                          std::isdigit(static_cast<unsigned char>(entry[1])) &&
                          entry.substr(2, 2) == "  ";
    return numbered ? entry.substr(4) : entry;
}

}  // namespace

int FindEntryStartingWith(const DialogModel& controls, int listId, std::string_view text) {
    if (text.empty()) return -1;  // an answer without a channel preselects nothing
    // The first match wins, so "AORW" selects "AORW-G" if that entry stands before "AORW".
    for (int i = 0; i < controls.GetCount(listId); ++i) {
        if (StartsWithNoCase(controls.GetItemText(listId, i), text)) return i;
    }
    return -1;
}

int FindServiceNamed(const DialogModel& controls, int listId, std::string_view text) {
    // An empty text begins every name and would select the first entry.
    if (text.empty()) return -1;
    for (int i = 0; i < controls.GetCount(listId); ++i) {
        if (StartsWithNoCase(NameOfEntry(controls.GetItemText(listId, i)), text)) return i;
    }
    return -1;
}

}  // namespace vadoreru
