// The VBS table step of a macro, until the table transfer is built: it cannot be carried out, so
// the playback stops there and says so.
#include "dialogs/macros/macro_player.h"

namespace vadoreru {

bool RunMacroTableSend(CVrnRecBaseView& /*view*/, const std::string& /*file*/) {
    return false;
}

}  // namespace vadoreru
