#pragma once

#include <string_view>

namespace vadoreru::sim {

// Whether a maintenance ("MT…") command may run outside maintenance mode on this firmware: the
// receiver accepts exactly the plain forms the toolkit sends at that firmware (queries from
// 02.05.09 on, the dialogs' own plain sets, the status passes' queries) and refuses the rest
// with "ERR" unless the access code and "MAINT=ON" came first.
bool MaintenanceCommandRunsPlainly(std::string_view mnemonic, bool hasPayload,
                                   std::string_view payload, std::string_view firmware);

// Maintenance commands are the ones whose mnemonic begins with "MT".
inline bool IsMaintenanceCommand(std::string_view mnemonic) {
    return mnemonic.starts_with("MT");
}

}  // namespace vadoreru::sim
