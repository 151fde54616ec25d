// Port Swap Function: exchanges the roles of the Vorrin's command and auxiliary ports (the
// auxiliary port takes a GPS at higher rates). The receiver answers the change on its new command
// port, so the receiver view asks the user to move the cable and set the PC's port afterwards.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/common/ports.h"
#include "dialogs/field_exchange.h"
#include "dialogs/vrn_receiver.h"
#include "link/receiver_link.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr int kOff = 0;
constexpr int kOn = 1;

class CVrnMTSwapDlg final : public CVrnReceiver {
  public:
    explicit CVrnMTSwapDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kPortSwap) {}

  protected:
    bool OnInitDialog() override {
        if (Recording()) {
            Controls().Enable(kIdOk, true);
            return true;
        }
        SendMaintCommand(vorrin::kPortSwap, kQuery, group_tag::kDialogQuery, true);
        return true;
    }

    void OnOK() override {
        const int chosen = Controls().GetRadioIndex(ctl::kPortSwapOff);
        if (chosen < 0 || chosen == read_) return EndDialog(modal_result::kCancel);
        if (OwnerView().ConfirmPortSwap() &&
            ShowStringMessage(Loop(), Id(), str::kConfirmPortSwap,
                              MessageBoxRequest::Icon::kQuestion,
                              MessageBoxRequest::Buttons::kYesNo) != modal_result::kYes) {
            return;
        }
        const std::string_view payload = chosen == kOn ? "=ON" : "=OFF";
        SendBuilt(
            [&] {
                // The swap takes the place of maintenance off: the receiver leaves maintenance
                // mode as its ports change roles.
                auto group = BuildMaintGroup();
                group->RemoveAt(group->GetCount() - 1);
                group->Add(Command(vorrin::kPortSwap, payload));
                return group;
            },
            group_tag::kDialogSet, true);
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        if (IsFailure(result)) return FailWith(str::kCouldNotGetSetPortSwap);
        if (group.tag == group_tag::kDialogSet) return EndDialog(modal_result::kOk);
        const int at = QueriedIndex();
        if (at >= group.GetCount()) return FailWith(str::kCouldNotGetSetPortSwap);
        read_ = group.GetAt(at).reply.Text() == "OFF" ? kOff : kOn;
        Controls().SetRadioIndex(ctl::kPortSwapOff, read_);
        FocusRadio(*this, ctl::kPortSwapOff, read_);
        LockButtons(false);
    }

  private:
    int read_ = -1;
};

}  // namespace

int RunPortSwap(CVrnRecBaseView& view, int /*command*/) {
    view.SetPollPhase(0);
    CVrnMTSwapDlg dialog(view);
    const int result = view.RunDialog(dialog);
    if (result != modal_result::kOk) return result;
    view.SetDialogOpen(true);
    if (ReceiverLink* link = view.GetLink()) link->FlushLink();
    const int answer =
        ShowStringMessage(view.ViewLoop(), view.ViewWindow(), str::kChangeCablesReconfigurePort,
                          MessageBoxRequest::Icon::kQuestion, MessageBoxRequest::Buttons::kYesNo);
    if (answer == modal_result::kYes) {
        if (ReceiverLink* link = view.GetLink()) link->FlushLink();
        view.ConfigurePcPort();
    }
    view.SetDialogOpen(false);
    return result;
}

}  // namespace vadoreru
