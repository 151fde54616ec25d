#include "engine/sentence_builder.h"

#include <string_view>

#include "commands/command_table.h"
#include "engine/nmea_checksum.h"

namespace vadoreru {

namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;

// Ostrel sentences end in CR LF; everything else ends in a lone CR.
constexpr int kFirstLineFeedCode = 200;
constexpr int kLastLineFeedCode = 249;

bool IsBootLoaderMessage(int code) {
    return code >= code::kFirstBootLoader && code <= code::kLastBootLoader;
}

// The bytes the checksum covers: everything after the sentence's first "$". A sentence without
// any "$" (a free user line) is summed from its second byte, as if its first byte were the "$".
std::string_view ChecksummedPart(std::string_view sentence) {
    const std::size_t dollar = sentence.find('$');
    if (dollar != std::string_view::npos) return sentence.substr(dollar + 1);
    return sentence.empty() ? sentence : sentence.substr(1);
}

}  // namespace

CBinaryData BuildCommandSentence(const CVrnCmd& cmd, bool withChecksum) {
    const std::string_view head = MnemonicOf(cmd.code);
    CBinaryData sentence(head.data(), head.size());
    if (cmd.hasPayload) sentence.Append(cmd.payload);
    if (IsBootLoaderMessage(cmd.code)) return sentence;

    if (withChecksum) sentence.Append(ChecksumText(NmeaChecksum(ChecksummedPart(sentence.View()))));
    sentence.AppendByte(kCarriageReturn);
    if (cmd.code >= kFirstLineFeedCode && cmd.code <= kLastLineFeedCode) {
        sentence.AppendByte(kLineFeed);
    }
    return sentence;
}

}  // namespace vadoreru
