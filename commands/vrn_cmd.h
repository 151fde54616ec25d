#pragma once

#include <memory>
#include <string_view>

#include "commands/binary_data.h"

namespace vadoreru {

// Receiver family values: the receiver document's family code and each command's familyMask.
namespace family {
inline constexpr int kNone = 0;
inline constexpr int kVorrin = 1;
inline constexpr int kOstrelMkIV = 2;
inline constexpr int kOstrelMkV = 4;
inline constexpr int kZemba = 8;
// Left by loading a command from a file until its owner assigns the family; matches everything.
inline constexpr int kAny = -1;
}  // namespace family

// Decodes a payload or code-table text: a text whose first byte is 0xFF is binary, its second byte
// n giving the count (n + 1) of bytes that follow; any other text is taken as it stands. A binary
// text shorter than it claims yields the bytes it has.
CBinaryData DecodeTextForm(std::string_view text);

// One thing said to a receiver: a code from the command code table, an optional payload and room
// for the answer. Commands live in exactly one container; copies are made with CopyFrom or Clone.
class CVrnCmd {
  public:
    static constexpr int kNoCommand = 999;

    CVrnCmd() = default;
    CVrnCmd(int familyMask, int code);
    // payloadText uses DecodeTextForm's two forms; a command with a payload is a set.
    CVrnCmd(int familyMask, int code, bool hasPayload, std::string_view payloadText);
    CVrnCmd(const CVrnCmd&) = delete;
    CVrnCmd& operator=(const CVrnCmd&) = delete;

    // Copies everything but the last sentence built.
    void CopyFrom(const CVrnCmd& other);
    std::unique_ptr<CVrnCmd> Clone() const;

    // Whether the command is executed on a receiver whose family code is mask.
    bool Matches(int mask) const;

    int code = kNoCommand;
    bool hasPayload = false;
    CBinaryData payload;
    CBinaryData reply;
    CBinaryData sentence;
    int familyMask = family::kNone;
};

}  // namespace vadoreru
