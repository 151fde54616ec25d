// HP Version: the HP GPS receiver's version text, read-only; "Done" closes it.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/hp/hp_controls.h"
#include "dialogs/vrn_receiver.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Sends one query when the dialog opens and puts the first reply into the edit field.
class CHPVersionDlg final : public CVrnReceiver {
  public:
    explicit CHPVersionDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kHpVersion) {}

  protected:
    bool OnInitDialog() override {
        SendHpCommand(vorrin::kHpVersion, kQuery, group_tag::kDialogQuery, true);
        return true;
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        // A failed query leaves through FailWith, before the buttons are unlocked below.
        if (IsFailure(result)) return FailWith(str::kCouldNotGetHpVersion);
        // GetAt(0) needs at least one command in the group. An empty group leaves the field as it
        // is, and the buttons are unlocked all the same.
        if (group.GetCount() > 0) {
            Controls().SetText(ctl::kHpVersionEdit, group.GetAt(0).reply.Text());
        }
        LockButtons(false);
    }
};

}  // namespace

int RunHpVersion(CVrnRecBaseView& view, int /*command*/) {
    CHPVersionDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
