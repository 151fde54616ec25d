#pragma once

#include <memory>

#include "commands/vrn_cmd_array.h"
#include "engine/status_parser.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/window_id.h"

namespace vadoreru::ostrel {

// The Ostrel MkIV/MkV status passes.
std::unique_ptr<FamilyStatus> MakeStatus();

// The "Automatic" channel selection of an Ostrel receiver: a set group (tag 9) that hands the
// current channel back to the receiver's automatic choice.
std::unique_ptr<CVrnCmdArray> BuildAutomaticChannelGroup(const CVrnRecDoc& doc,
                                                         WindowId replyWindow);

}  // namespace vadoreru::ostrel
