#pragma once

#include <cstdint>
#include <string_view>

// The named command codes, one namespace per family (vadoreru::vorrin::kEchoMode,
// vadoreru::ostrel::kChannelEntry, vadoreru::zemba::kIdentity) and vadoreru::code for the codes
// every family uses. All of them come from codes.def.
namespace vadoreru {

#define VADORERU_CODE(family, name, number, bytes, answer, prompt) \
    namespace family {                                             \
    inline constexpr int name = number;                            \
    }
#define VADORERU_RAW VADORERU_CODE
#define VADORERU_BLOCK(family, first, last, lineEnd)
#define VADORERU_PSEUDO(family, name, number) \
    namespace family {                        \
    inline constexpr int name = number;       \
    }
#include "commands/codes.def"
#undef VADORERU_CODE
#undef VADORERU_RAW
#undef VADORERU_PSEUDO
#undef VADORERU_BLOCK

// How a receiver answers a command (see codes.def).
enum class AnswerRule : std::uint8_t {
    kNone,        // a code without an entry
    kAnswered,    // by a reply the family's dialect recognises
    kOnPrompt,    // by its prompt text
    kOtherPort,   // the set form is answered on another port: whatever arrives ends it
    kLineChange,  // the set form changes the receiver's line: the change answers it
    kSilent,      // never: complete once the write has completed
    kAtOnce,      // never: complete as soon as it is sent
};

// What the code definition says about one code.
struct CodeInfo {
    std::string_view bytes;  // what the sentence begins with; may hold 0 bytes
    AnswerRule answer = AnswerRule::kNone;
    std::string_view prompt;          // for kOnPrompt
    bool raw = false;                 // a boot-loader message: sent exactly as it stands
    std::string_view lineEnd = "\r";  // what ends a line command's sentence
    int family = 0;                   // the family mask of its namespace; 0 for the shared codes
    bool bulk = false;                // a long answer is healthy (a report, a table, a dump)
};

// The definition of a code; a code outside 0 .. 300 or without an entry gives an empty record
// (with its block's line end).
const CodeInfo& InfoOf(int code);

}  // namespace vadoreru
