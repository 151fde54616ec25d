// The VBS table step of a macro: both tables of the named file go to the receiver through the
// transfer dialog, which closes by itself when it is done.
#include "dialogs/macros/macro_player.h"
#include "dialogs/vorrin/vbs_tables.h"
#include "platform/core/modal.h"

namespace vadoreru {

bool RunMacroTableSend(CVrnRecBaseView& view, const std::string& file) {
    return RunVbsTableSend(view, file, true, true) == modal_result::kOk;
}

}  // namespace vadoreru
