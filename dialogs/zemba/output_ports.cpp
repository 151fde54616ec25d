/*
 * Translates between a port's output flags and the comma-separated keywords the receiver uses, and
 * keeps the flags in an allowed combination after a click.
 */
#include "dialogs/zemba/output_ports.h"

namespace vadoreru {

namespace {

bool& At(PortOutputs& outputs, ZembaOutput row) {
    return outputs[static_cast<std::size_t>(row)];
}

}  // namespace

PortOutputs PortOutputsOfReply(std::string_view reply) {
    PortOutputs outputs{};
    while (!reply.empty()) {
        const std::size_t comma = reply.find(',');
        const std::string_view field = reply.substr(0, comma);
        // The last field has no comma behind it; emptying the view there ends the loop.
        reply = comma == std::string_view::npos ? std::string_view() : reply.substr(comma + 1);
        if (field.empty()) continue;
        if (field == "HP") {
            At(outputs, ZembaOutput::kHp) = true;
        } else if (field.substr(0, 3) == "VBS") {
            // Matched by its first three letters, so a longer field beginning with VBS counts too.
            // Unknown fields are ignored.
            At(outputs, ZembaOutput::kVbs) = true;
        } else if (field == "RTCM") {
            At(outputs, ZembaOutput::kRtcm) = true;
        } else if (field == "GLONASS") {
            At(outputs, ZembaOutput::kGlonass) = true;
        } else if (field == "RAW") {
            At(outputs, ZembaOutput::kRaw) = true;
        }
    }
    return outputs;
}

bool KeepPortRule(PortOutputs& outputs, ZembaOutput clicked) {
    const PortOutputs before = outputs;
    const bool checked = At(outputs, clicked);
    // HP and RAW each exclude all other outputs. Checking HP while VBS and RTCM are on leaves HP
    // alone; clicking RTCM then clears HP. Unchecking HP or RAW changes nothing further.
    if ((clicked == ZembaOutput::kHp || clicked == ZembaOutput::kRaw) && checked) {
        for (std::size_t i = 0; i < kZembaOutputCount; ++i)
            outputs[i] = i == static_cast<std::size_t>(clicked);
    } else if (clicked != ZembaOutput::kHp && clicked != ZembaOutput::kRaw) {
        At(outputs, ZembaOutput::kHp) = false;
        At(outputs, ZembaOutput::kRaw) = false;
    }
    return outputs != before;
}

std::string PortOutputsText(const PortOutputs& outputs) {
    std::string text;
    for (std::size_t i = 0; i < kZembaOutputCount; ++i) {
        if (!outputs[i]) continue;
        if (!text.empty()) text += ',';
        text += kZembaOutputKeywords[i];
    }
    // A port with no outputs still needs a word, so its payload ends in ",NONE".
    return text.empty() ? "NONE" : text;
}

std::string PortOutputsPayload(char port, const PortOutputs& outputs) {
    return std::string(1, port) + "," + PortOutputsText(outputs);
}

}  // namespace vadoreru
