// HP Receiver: which kind of GPS receiver the Vorrin drives in HP mode, one of the known kinds or
// a typed name.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/field_exchange.h"
#include "dialogs/hp/hp_controls.h"
#include "dialogs/hp/hp_values.h"
#include "dialogs/query_set_dialog.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Maps radio buttons to receiver names. Indexes 0 to 4 stand for the entries of kHpReceiverNames
// and 5, kHpOtherReceiver, for the typed name.
class CHPRcvrDlg final : public QuerySetDialog {
  public:
    explicit CHPRcvrDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kHpReceiver, str::kCouldNotGetSetHpReceiverType) {}

  protected:
    // A default choice has index -1 and an empty name, so no kind is suggested before the user
    // picks one.
    void ShowDefaults() override { Show({}); }

    void SendQuery() override {
        SendHpCommand(vorrin::kHpReceiver, kQuery, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        // A reply of no known kind still gives a valid choice: "Other" with the upper-cased reply
        // as its name.
        const HpReceiverChoice choice = HpReceiverOfReply(group.GetAt(0).reply.Text());
        Show(choice);
        FocusRadio(*this, ctl::kHpReceiverT4k, choice.index);
        return true;
    }

    void SendSet() override {
        const int index = Controls().GetRadioIndex(ctl::kHpReceiverT4k);
        const std::string other = Controls().GetText(ctl::kHpOtherNameEdit);
        // Catches both incomplete states, no button chosen and "Other" without a name. The focus
        // goes to whichever control still needs input.
        if (index < 0 || (index == kHpOtherReceiver && other.empty())) {
            return Refuse(str::kValueMustBeSelected,
                          index < 0 ? ctl::kHpReceiverT4k : ctl::kHpOtherNameEdit);
        }
        // The check applies to typed text alone; the fixed names hold none of the characters it
        // rejects.
        if (index == kHpOtherReceiver && !IsSendableHpReceiverName(other)) {
            return Refuse(str::kHpReceiverNameInvalid, ctl::kHpOtherNameEdit);
        }
        // The table has no entry 5, so "Other" must be handled before indexing. Index 2 sends
        // "=OEM4".
        const std::string name =
            index == kHpOtherReceiver
                ? other
                : std::string(kHpReceiverNames[static_cast<std::size_t>(index)]);
        SendHpCommand(vorrin::kHpReceiver, "=" + name, group_tag::kDialogSet, true);
    }

    void OnControl(int id, ControlEvent event) override {
        if (event != ControlEvent::kClicked) return;
        // The range test needs the radio buttons' ids to be consecutive, from T4K up to "Other".
        if (id < ctl::kHpReceiverT4k || id > ctl::kHpReceiverOther) return;
        // Enables the name box before the focus is moved into it.
        RefreshOtherName();
        if (id == ctl::kHpReceiverOther) Controls().SetFocus(ctl::kHpOtherNameEdit);
    }

  private:
    void Show(const HpReceiverChoice& choice) {
        Controls().SetRadioIndex(ctl::kHpReceiverT4k, choice.index);
        Controls().SetText(ctl::kHpOtherNameEdit, choice.otherName);
        // Comes after SetRadioIndex, because it reads the state of the "Other" button.
        RefreshOtherName();
    }

    // The name box is for "Other" only.
    void RefreshOtherName() {
        Controls().Enable(ctl::kHpOtherNameEdit, Controls().GetCheck(ctl::kHpReceiverOther));
    }

    // Tells the user and returns to the dialog without sending, so the input can be corrected.
    void Refuse(int stringId, int focus) {
        ShowMessage(stringId, MessageBoxRequest::Icon::kWarning);
        Controls().SetFocus(focus);
    }
};

}  // namespace

int RunHpReceiver(CVrnRecBaseView& view, int /*command*/) {
    CHPRcvrDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
