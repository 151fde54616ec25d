#include "engine/sentence_builder.h"

#include <string_view>

#include "commands/command_table.h"
#include "engine/nmea_checksum.h"

namespace vadoreru {

namespace {

// The bytes the checksum covers: everything after the sentence's first "$". A sentence without
// any "$" (a free user line) is summed from its second byte, as if its first byte were the "$".
std::string_view ChecksummedPart(std::string_view sentence) {
    const std::size_t dollar = sentence.find('$');
    if (dollar != std::string_view::npos) return sentence.substr(dollar + 1);
    return sentence.empty() ? sentence : sentence.substr(1);
}

}  // namespace

CBinaryData BuildCommandSentence(const CVrnCmd& cmd, bool withChecksum) {
    const CodeInfo& info = InfoOf(cmd.code);
    CBinaryData sentence(info.bytes.data(), info.bytes.size());
    if (cmd.hasPayload) sentence.Append(cmd.payload);
    if (info.raw) return sentence;

    if (withChecksum) sentence.Append(ChecksumText(NmeaChecksum(ChecksummedPart(sentence.View()))));
    sentence.AppendBytes(info.lineEnd.data(), info.lineEnd.size());
    return sentence;
}

}  // namespace vadoreru
