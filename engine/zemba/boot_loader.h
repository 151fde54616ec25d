#pragma once

#include "engine/line_dialect.h"

namespace vadoreru::zemba {

// The Zemba boot loader's messages that wait for an answer (272, 273, 274, 277, 278). Its answers
// are bytes and short texts, not sentences.
bool IsAnsweredBootLoaderMessage(int code);

// Matches the boot loader's answer to one of those messages; input is not empty.
ParseOutcome ParseBootLoaderReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo);

}  // namespace vadoreru::zemba
