#pragma once

#include <cstdint>
#include <string_view>

#include "simulator/core/c_text.h"
#include "simulator/vorrin/vorrin_out.h"
#include "simulator/vorrin/vorrin_state.h"

namespace vadoreru::sim::vorrin {

// One command line as a handler sees it: "MTANGLE=15" is the mnemonic "MTANGLE" with the payload
// "=15"; "MTLOG READ" has the payload " READ".
struct Call {
    std::string_view mnemonic;
    std::string_view payload;
    std::int64_t nowMs = 0;
    std::int64_t utcSeconds = 0;  // the receiver's own clock

    bool HasPayload() const { return !payload.empty(); }
    // A set: the payload begins with "=".
    bool IsSet() const { return payload.starts_with('='); }
    std::string_view Value() const { return IsSet() ? payload.substr(1) : std::string_view(); }
    // The payload's first word ("READ" of " READ"), in capitals.
    std::string Word() const {
        const std::string_view text = TrimBlanks(payload);
        return ToUpper(text.substr(0, text.find(' ')));
    }
};

struct Context {
    VorrinState& state;
    const Call& call;
    VorrinOut& out;
};

using Handler = void (*)(Context&);

}  // namespace vadoreru::sim::vorrin
