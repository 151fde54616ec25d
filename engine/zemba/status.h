#pragma once

#include <memory>

#include "commands/vrn_cmd_array.h"
#include "engine/status_parser.h"
#include "platform/core/window_id.h"

namespace vadoreru::zemba {

// The Zemba status passes and the status sentences its listeners catch.
std::unique_ptr<FamilyStatus> MakeStatus();

// The listener commands of a Zemba: status, position and message sentences.
std::unique_ptr<CVrnCmdArray> BuildListenerGroup(WindowId replyWindow);

}  // namespace vadoreru::zemba
