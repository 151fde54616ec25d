/*
 * Builds the command group that opens and closes maintenance mode, with the access code first and
 * the closing command last.
 */
#include "engine/vorrin/maint_group.h"

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "commands/wire_text.h"

namespace vadoreru::vorrin {

std::unique_ptr<CVrnCmdArray> BuildMaintGroup(WindowId replyWindow, std::int32_t accessCode) {
    auto group = std::make_unique<CVrnCmdArray>(replyWindow);
    // The cast makes the argument match %ld, as std::int32_t need not be a long.
    group->Add(std::make_unique<CVrnCmd>(family::kVorrin, kPassword, true,
                                         FormatC("=%ld", static_cast<long>(accessCode))));
    group->Add(std::make_unique<CVrnCmd>(family::kVorrin, kMaintenanceMode, true, "=ON"));
    group->Add(std::make_unique<CVrnCmd>(family::kVorrin, kMaintenanceMode, true, "=OFF"));
    return group;
}

}  // namespace vadoreru::vorrin
