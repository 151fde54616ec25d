#pragma once

#include <cstddef>
#include <string_view>

#include "commands/binary_data.h"
#include "engine/line_dialect.h"

namespace vadoreru {

// Small helpers shared by the reply parsers.

// Where a search for a pattern of patternLength bytes has to start again when the first
// memo.seen bytes are known not to hold it: a match may still straddle the old end.
inline std::size_t ResumeAt(const ParseMemo& memo, std::size_t patternLength) {
    return memo.seen >= patternLength ? memo.seen - (patternLength - 1) : 0;
}

// A memo that claims more bytes than the input has cannot describe it: start afresh.
inline void ForgetMemoIfStale(ParseMemo& memo, const CBinaryData& input) {
    if (memo.seen > input.Size()) memo.Reset();
}

// Whether text holds t at position pos (false when pos lies past the end).
inline bool HasAt(std::string_view text, std::size_t pos, std::string_view t) {
    return pos <= text.size() && text.substr(pos).starts_with(t);
}

inline bool Contains(const CBinaryData& data, std::string_view t) {
    return data.Find(t) != CBinaryData::kNotFound;
}

inline ParseOutcome Outcome(ReplyResult result) {
    return ParseOutcome{result, 0, {}};
}

}  // namespace vadoreru
