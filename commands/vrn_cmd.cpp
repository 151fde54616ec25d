/*
 * Turns payload texts into bytes, copies commands field by field and decides which receiver
 * families a command runs on.
 */
#include "commands/vrn_cmd.h"

#include <algorithm>

namespace vadoreru {

CBinaryData DecodeTextForm(std::string_view text) {
    if (text.empty() || static_cast<unsigned char>(text[0]) != 0xFF)
        return CBinaryData::FromText(text);
    if (text.size() < 2) return {};
    // The + 1 lets one byte express 1 to 256: FF 02 41 42 43 44 gives count 3 and yields 41 42 43.
    const std::size_t count = static_cast<unsigned char>(text[1]) + 1u;
    const std::string_view body = text.substr(2);
    return CBinaryData(body.data(), std::min(count, body.size()));
}

CVrnCmd::CVrnCmd(int familyMask, int code) : code(code), familyMask(familyMask) {}

CVrnCmd::CVrnCmd(int familyMask, int code, bool hasPayload, std::string_view payloadText)
    : code(code),
      hasPayload(hasPayload),
      payload(DecodeTextForm(payloadText)),
      familyMask(familyMask) {}

// sentence is left alone: the target keeps its own, and a Clone starts with an empty one.
void CVrnCmd::CopyFrom(const CVrnCmd& other) {
    code = other.code;
    hasPayload = other.hasPayload;
    payload = other.payload;
    reply = other.reply;
    familyMask = other.familyMask;
}

std::unique_ptr<CVrnCmd> CVrnCmd::Clone() const {
    auto copy = std::make_unique<CVrnCmd>();
    copy->CopyFrom(*this);
    return copy;
}

bool CVrnCmd::Matches(int mask) const {
    // The bit test alone would give 4 & 2 = 0; a Mk V receiver also runs Mk IV commands, but not
    // the reverse.
    if (mask == family::kOstrelMkV && familyMask == family::kOstrelMkIV) return true;
    if (mask == 0) return true;
    return (mask & familyMask) != 0;
}

}  // namespace vadoreru
