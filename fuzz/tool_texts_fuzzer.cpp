// The technician's tools reading what a receiver answers: attribute logging's value extraction
// and quoting, the terminal's and the internal log's line splitting, the access-code mask.
// Input: byte 0 picks the attribute, the rest is the reply text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/access_code_mask.h"
#include "tools/attribute_log.h"
#include "tools/internal_log_text.h"
#include "tools/terminal_transcript.h"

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
    return 0;
}
