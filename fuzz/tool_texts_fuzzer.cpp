// The technician's tools reading what a receiver answers: attribute logging's value extraction,
// quoting and chart values, the terminal's and the internal log's line splitting, the access-code
// mask, and the traffic console's lines and filter (the reply cut in two reads).
// Input: byte 0 picks the attribute, the rest is the reply text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <cmath>
#include <span>

#include "platform/core/clock.h"
#include "tools/access_code_mask.h"
#include "tools/attribute_chart.h"
#include "tools/attribute_log.h"
#include "tools/internal_log_text.h"
#include "tools/terminal_transcript.h"
#include "tools/traffic_console.h"
#include "tools/traffic_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vadoreru;
    if (size < 1) return 0;
    const auto attributes = LogAttributes();
    const LogAttribute& a = attributes[data[0] % attributes.size()];
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);

    for (const std::string& field : AttributeFields(a.kind, reply)) {
        const std::string quoted = CsvField(field);
        // A quoted field never lets a separator or line break loose.
        if (quoted != field && (quoted.front() != '"' || quoted.back() != '"')) __builtin_trap();
    }
    const std::string line = LogDataLine(0, 1U << a.bit, {std::string(reply)});
    if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") __builtin_trap();

    TerminalTranscript transcript;
    transcript.AddCommand(reply);
    transcript.AddReply(reply);
    (void)transcript.Text();
    (void)InternalLogText(reply);
    const std::string masked = MaskAccessCode(reply);
    if (masked.size() > reply.size() + 4 * (reply.size() / 3 + 1)) __builtin_trap();

    if (const std::optional<double> value = ChartValue(a, reply); value && !std::isfinite(*value))
        __builtin_trap();

    VirtualClock clock;
    TrafficConsole console(clock, 64);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.data());
    const std::size_t cut = data[0] % (reply.size() + 1);
    console.Received(std::span(bytes, cut));
    console.Sent(std::span(bytes, cut));
    console.Received(std::span(bytes + cut, reply.size() - cut));
    console.FlushReceived();
    TrafficListing listing;
    listing.SetFilter(std::string(reply.substr(0, cut % 4)));
    listing.SetHex(cut % 2 == 0);
    (void)listing.TakeNew(console, 16);
    return 0;
}
