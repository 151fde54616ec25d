#include "simulator/core/c_text.h"
#include "simulator/ostrel/ostrel_receiver.h"

namespace vadoreru::sim {

namespace {

// The largest image the receiver's flash takes, and the largest block one sentence carries.
constexpr std::size_t kImageLimit = 4 * 1024 * 1024;
constexpr std::size_t kBlockLimit = 128;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

std::optional<std::uint8_t> HexByte(std::string_view two) {
    const auto high = HexDigit(two[0]);
    const auto low = HexDigit(two[1]);
    if (!high || !low) return std::nullopt;
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

}  // namespace

// "$PRPS,DPM,1" prepares, ",2" starts the transfer, ",0" ends it (installing a complete image).
void OstrelDownloadMode(OstrelCall& c) {
    OstrelState& s = c.state;
    const auto mode = c.fields.size() == 1 ? ParseInteger(c.fields[0]) : std::nullopt;
    if (!mode || *mode < 0 || *mode > 2) {
        c.Nak();
        return;
    }
    if (*mode == 2) {
        s.image.clear();
        s.imageComplete = false;
    }
    if (*mode == 0 && s.downloadMode == 2 && s.imageComplete) {
        ++s.imagesInstalled;
        if (!s.identity.downloadVersion.empty())
            s.identity.versionText = s.identity.downloadVersion;
    }
    s.downloadMode = static_cast<int>(*mode);
    c.Ack();
}

void OstrelDeviceType(OstrelCall& c) {
    if (c.state.downloadMode == 0) {
        c.Nak();
        return;
    }
    c.reply = "$PRPS,DPT," + c.state.identity.memoryDevice;
}

// "$PRPS,DPD,OOOOO,HHHH…": a block at file offset O (hexadecimal); blocks must come in order.
void OstrelDownloadData(OstrelCall& c) {
    OstrelState& s = c.state;
    const auto offset = c.fields.size() == 2 ? ParseInteger(c.fields[0], 16) : std::nullopt;
    const std::string_view hex = c.fields.size() == 2 ? c.fields[1] : std::string_view();
    if (s.downloadMode != 2 || !offset || static_cast<std::size_t>(*offset) != s.image.size() ||
        hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > kBlockLimit ||
        s.image.size() + hex.size() / 2 > kImageLimit) {
        c.Nak();
        return;
    }
    Bytes block;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto b = HexByte(hex.substr(i, 2));
        if (!b) {
            c.Nak();
            return;
        }
        block.push_back(*b);
    }
    s.image.insert(s.image.end(), block.begin(), block.end());
    c.Ack();
}

// The end of the data: the receiver reports the length and a 16-bit sum of what it holds.
void OstrelDownloadCheck(OstrelCall& c) {
    OstrelState& s = c.state;
    if (s.downloadMode != 2 || !c.fields.empty()) {
        c.Nak();
        return;
    }
    unsigned sum = 0;
    for (std::uint8_t b : s.image)
        sum = (sum + b) & 0xFFFF;
    s.imageComplete = true;
    c.reply = FormatWire("$PRPS,DPC,%05zX,%04X", s.image.size(), sum);
}

}  // namespace vadoreru::sim
