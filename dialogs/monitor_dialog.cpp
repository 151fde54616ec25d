#include "dialogs/monitor_dialog.h"

#include "commands/group_messages.h"

namespace vadoreru {

void MonitorDialog::OnTick() {
    if (closeRequested_) return EndDialog(modal_result::kCancel);
    Query();
}

void MonitorDialog::OnReply(int result, CVrnCmdArray& group) {
    if (IsFailure(result) || !ShowValues(group)) {
        closeRequested_ = true;
        return FailWith(ErrorString());
    }
    if (closeRequested_) EndDialog(modal_result::kCancel);
}

}  // namespace vadoreru
