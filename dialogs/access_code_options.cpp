/*
 * Lets the user replace or forget a stored access code. OnInitDialog fills the texts and picks the
 * starting radio button, FollowChoice then keeps the check box and the edit in step with the
 * clicks, and OnOK turns the state of the controls into one call on MaintAccessCode. ForReceiver
 * is the shared test of which code is meant, and Kept decides whether the dialog may end.
 */
#include "dialogs/access_code_options.h"

#include <string>

#include "dialogs/access_code_entry.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {
// Positions in the radio group.
constexpr int kReceiverChoice = 0;
constexpr int kDefaultChoice = 1;
}  // namespace

// The codes object is held by reference and must outlive the dialog. The template must exist, as
// its pointer is dereferenced here.
AccessCodeOptionsDialog::AccessCodeOptionsDialog(EventLoop& loop, WindowId owner,
                                                 MaintAccessCode& codes,
                                                 std::optional<std::int32_t> serialNumber)
    : Dialog(loop, *FindDialogTemplate(dlg::kAccessCodeOptions), owner),
      codes_(codes),
      serialNumber_(serialNumber) {}

bool AccessCodeOptionsDialog::OnInitDialog() {
    DialogModel& controls = Controls();
    if (serialNumber_) {
        controls.SetText(ctl::kAccessCodeForReceiver,
                         InsertArguments(LoadString(str::kAccessCodeThisReceiver),
                                         std::to_string(*serialNumber_)));
        controls.SetText(
            ctl::kAccessCodeReceiverState,
            std::string(LoadString(codes_.Stored(*serialNumber_) ? str::kAccessCodeOwnStored
                                                                 : str::kAccessCodeOwnNotStored)));
    } else {
        controls.SetText(ctl::kAccessCodeForReceiver,
                         std::string(LoadString(str::kAccessCodeNoReceiver)));
        controls.Enable(ctl::kAccessCodeForReceiver, false);
    }
    controls.SetText(
        ctl::kAccessCodeDefaultState,
        std::string(LoadString(codes_.StoredDefault() ? str::kAccessCodeDefaultStored
                                                      : str::kAccessCodeDefaultNotStored)));
    controls.SetRadioIndex(ctl::kAccessCodeForReceiver,
                           serialNumber_ ? kReceiverChoice : kDefaultChoice);
    // This has to follow SetRadioIndex, because it reads the choice back from the radio group.
    FollowChoice();
    controls.SetFocus(ctl::kAccessCodeEdit);
    return true;
}

// A true result implies that serialNumber_ holds a value, which FollowChoice and OnOK rely on when
// they dereference it.
bool AccessCodeOptionsDialog::ForReceiver() const {
    return serialNumber_ &&
           Controls().GetRadioIndex(ctl::kAccessCodeForReceiver) == kReceiverChoice;
}

void AccessCodeOptionsDialog::FollowChoice() {
    DialogModel& controls = Controls();
    const bool canForget = ForReceiver() && codes_.Stored(*serialNumber_);
    // The tick is cleared before the edit is updated, since the edit's state is read back from it.
    // Ticking forget and then choosing the default clears the tick and enables the edit again.
    if (!canForget) controls.SetCheck(ctl::kForgetReceiverAccessCode, false);
    controls.Enable(ctl::kForgetReceiverAccessCode, canForget);
    controls.Enable(ctl::kAccessCodeEdit, !controls.GetCheck(ctl::kForgetReceiverAccessCode));
}

void AccessCodeOptionsDialog::OnControl(int id, ControlEvent event) {
    if (event != ControlEvent::kClicked) return;
    if (id == ctl::kAccessCodeForReceiver || id == ctl::kAccessCodeForDefault ||
        id == ctl::kForgetReceiverAccessCode) {
        FollowChoice();
    }
}

bool AccessCodeOptionsDialog::Kept(bool written) {
    if (written) return true;
    ShowStringMessage(Loop(), Id(), str::kCouldNotStoreAccessCode, MessageBoxRequest::Icon::kError,
                      MessageBoxRequest::Buttons::kOk, codes_.LastError());
    return false;
}

void AccessCodeOptionsDialog::OnOK() {
    // Forgetting returns before the edit is read: the edit is disabled then, and a text that is no
    // code would be refused.
    if (ForReceiver() && Controls().GetCheck(ctl::kForgetReceiverAccessCode)) {
        if (Kept(codes_.Forget(*serialNumber_))) EndDialog(modal_result::kOk);
        return;
    }
    const std::optional<std::int32_t> code = ReadAccessCodeEdit(*this);
    if (!code) return;
    const bool written =
        ForReceiver() ? codes_.Store(*serialNumber_, *code) : codes_.StoreDefault(*code);
    if (Kept(written)) EndDialog(modal_result::kOk);
}

}  // namespace vadoreru
