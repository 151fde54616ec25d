#include "dialogs/monitor_dialog.h"

#include "commands/group_messages.h"

namespace vadoreru {

void MonitorDialog::RequestClose() {
    closeRequested_ = true;
    // Ticks and replies come from the receiver view's engine. Once it has gone (the receiver's
    // document was closed under the dialog) neither will come, and the group in flight went with
    // it: the dialog ends now instead of waiting for ever.
    if (!Recording() && OwnerView().GetEngine() == nullptr) EndDialog(modal_result::kCancel);
}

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
