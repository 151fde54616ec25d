/*
 * Turns the text of one receiver reply into values in the document or its status part. Each reader
 * splits the text at its commas, checks the fields it needs by position, and writes only after the
 * last check that can fail, so a refused reply leaves the earlier values standing. Fields a reader
 * does not look at are ignored. The output format reader is the exception in that it refuses
 * nothing and only varies how much it keeps.
 */
#include "engine/zemba/replies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "commands/wire_text.h"
#include "engine/reply_fields.h"
#include "engine/zemba/family.h"
#include "link/beam_table.h"

namespace vadoreru::zemba {

namespace {

// The receiver numbers its serials from 0; the toolkit shows them in its own range.
constexpr int kVrcCellCount = 6;
// Tuned frequencies are L-band carriers; anything far outside cannot be turned into hertz safely.
constexpr double kMaxFrequencyMhz = 100000.0;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "NNNus": a three-digit site number, then the usable and the selected flag ("0" or "1").
std::optional<SiteEntry> ReadSiteEntry(std::string_view field) {
    // "01210" gives site 12, usable, not selected. The three digits are tested one by one, so a
    // sign or a blank cannot pass as part of the number.
    if (field.size() != 5) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!IsDigit(field[i])) return std::nullopt;
    }
    auto flag = [](char c) -> std::optional<bool> {
        if (c == '0' || c == '1') return c == '1';
        return std::nullopt;
    };
    const auto station = WholeInteger(field.substr(0, 3));
    const auto usable = flag(field[3]);
    const auto selected = flag(field[4]);
    // These test whether the flags could be read, not their values: a '0' is a present false and
    // passes.
    if (!station || !usable || !selected) return std::nullopt;
    // The third value of an entry holds the selected flag.
    return SiteEntry{static_cast<int>(*station), *usable, *selected ? 1 : 0};
}

// Joins the fields from "from" up to but not including "to", and stops early at the end of the
// list: {"B", "VBS", "X"} from 1 to 3 gives "VBS,X".
std::string JoinFields(const std::vector<std::string_view>& fields, std::size_t from,
                       std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < fields.size(); ++i) {
        if (i > from) text += ',';
        text += fields[i];
    }
    return text;
}

}  // namespace

bool ReadIdentity(std::string_view reply, CVrnRecDoc& doc) {
    const std::vector<std::string_view> fields = SplitFields(reply);
    const std::string_view software = FieldAt(fields, 2);
    const auto serial = WholeInteger(FieldAt(fields, 4));
    // The upper bound keeps the sum with the offset inside 32 bits, so the narrowing cast below
    // loses nothing.
    if (software.empty() || !serial || *serial < 0 ||
        *serial > INT32_MAX - std::int64_t{kSerialOffset}) {
        return false;
    }
    doc.softwareVersion = std::string(software);
    doc.serialNumber = static_cast<std::int32_t>(*serial + std::int64_t{kSerialOffset});
    return true;
}

bool ReadChannelEntry(std::string_view reply, ReceiverStatus& status) {
    const std::vector<std::string_view> fields = SplitFields(reply);
    const auto number = WholeInteger(FieldAt(fields, 0));
    const auto frequency = WholeInteger(FieldAt(fields, 3));
    // The number becomes an index into the services below, so the range test must come first. Slot
    // 0 is not written here.
    if (!number || *number < 1 || *number > ReceiverStatus::kMaxServices || !frequency) {
        return false;
    }
    std::string name(FieldAt(fields, 1));
    // Blanks and underscores go before the beam lookup, so the lookup and the stored entry use the
    // same name: "A B_C" becomes "ABC".
    std::erase_if(name, [](char c) { return c == ' ' || c == '_'; });
    const int n = static_cast<int>(*number);
    status.services[static_cast<std::size_t>(n)] = {FindBeam(*frequency, name), name, true};
    // Only grows here. Pass 1 asks for the whole list while this is still 0.
    status.highestService = std::max(status.highestService, n);
    return true;
}

bool ReadSiteReport(std::string_view reply, SiteTable table, CVrnRecDoc& doc) {
    const std::vector<std::string_view> fields = SplitFields(reply);
    const auto caps = WholeHex(FieldAt(fields, 1));
    const auto count = WholeInteger(FieldAt(fields, 2));
    if (FieldAt(fields, 0).empty() || !caps || *caps > 0xFF || !count || *count < 0) {
        return false;
    }
    // Only as many entries as there are fields, and never more than the table holds.
    const auto wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(*count, ReceiverStatus::kSiteCapacity));
    // Three leading fields come before the entries: a count of 2 needs at least 5 fields. A count
    // above the capacity is cut to it, and the entries beyond are not looked at.
    if (fields.size() < 3 + wanted) return false;
    // Collected apart from the document, so a bad entry halfway does not leave a half-filled
    // table.
    std::vector<SiteEntry> sites;
    for (std::size_t i = 0; i < wanted; ++i) {
        const auto entry = ReadSiteEntry(fields[3 + i]);
        if (!entry) return false;
        sites.push_back(*entry);
    }
    doc.capabilityBits = static_cast<std::uint8_t>(*caps);
    // Taken before the vector is moved away, since its size cannot be relied on afterwards.
    const int stored = static_cast<int>(sites.size());
    if (table == SiteTable::kRemote) {
        doc.status.remoteSites = std::move(sites);
        doc.remoteSiteCount = stored;
    } else {
        doc.status.glonassSites = std::move(sites);
        doc.glonassSiteCount = stored;
    }
    return true;
}

std::optional<double> ReadTuning(std::string_view reply, ReceiverStatus& status) {
    const std::vector<std::string_view> fields = SplitFields(reply);
    const auto mhz = WholeReal(FieldAt(fields, 0));
    if (!mhz || *mhz <= 0 || *mhz > kMaxFrequencyMhz) return std::nullopt;
    // The lookup takes whole hertz: 1539.8825 MHz becomes 1539882500. Rounding matters because the
    // product can land just below the whole number.
    status.channelText = BeamNamesAt(std::llround(*mhz * 1e6));
    return *mhz;
}

bool ReadOutputFormat(std::string_view reply, CVrnRecDoc& doc) {
    const std::vector<std::string_view> fields = SplitFields(reply);
    // The reply names the port first ("B"); the mode is what follows.
    const std::size_t first = fields.size() > 1 && fields[0].size() == 1 ? 1 : 0;
    // For "B,VBS,VRC,1,2,3,4,5,6" first is 1 and this stops at 2: the mode is "VBS,VRC" and the
    // suffix " (1 2 3  4 5 6)". Without a VRC field the whole rest is the mode.
    std::size_t vrc = first;
    while (vrc < fields.size() && fields[vrc].find("VRC") == std::string_view::npos)
        ++vrc;
    if (vrc == fields.size()) {
        doc.detectorMode = JoinFields(fields, first, fields.size());
        doc.status.detectorModeSuffix.clear();
        return true;
    }
    doc.detectorMode = JoinFields(fields, first, vrc + 1);
    // With too few cells the mode still counts, but the suffix is cleared so that cells of an
    // earlier reply do not stay beside it.
    if (fields.size() < vrc + 1 + kVrcCellCount) {
        doc.status.detectorModeSuffix.clear();
        return true;
    }
    // Copied into strings because %s needs a terminating 0, which a view into the reply does not
    // have.
    std::string cells[kVrcCellCount];
    for (int i = 0; i < kVrcCellCount; ++i)
        cells[i] = std::string(fields[vrc + 1 + static_cast<std::size_t>(i)]);
    doc.status.detectorModeSuffix =
        FormatC(" (%s %s %s  %s %s %s)", cells[0].c_str(), cells[1].c_str(), cells[2].c_str(),
                cells[3].c_str(), cells[4].c_str(), cells[5].c_str());
    return true;
}

}  // namespace vadoreru::zemba
