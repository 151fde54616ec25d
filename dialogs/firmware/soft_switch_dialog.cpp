// "Software Version Switch": the receiver's area table read when the dialog opens, the active
// area shown, the other runnable areas offered, and the switch ("SS=n", then "Y") on OK. After a
// switch the receiver runs other software: its identity is read again.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "dialogs/vrn_receiver.h"
#include "firmware/area_table.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The tag of a finished group tells the two steps apart: the query's reply fills the window, the
// set's reply closes it with kOk, which RunSwitchSoftwareVersion takes as the sign that the switch
// went through.
class CVrnSoftSwitchDlg final : public CVrnReceiver {
  public:
    explicit CVrnSoftSwitchDlg(CVrnRecBaseView& owner)
        : CVrnReceiver(owner, dlg::kSoftwareVersionSwitch) {}

  protected:
    bool OnInitDialog() override {
        SendCommand(family::kVorrin, vorrin::kSoftwareDownload, kQuery, group_tag::kDialogQuery,
                    true);
        return true;
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        // A failed query and a failed switch end the same way; the empty group is caught here
        // because GetAt(0) below needs a command.
        if (IsFailure(result) || group.GetCount() == 0)
            return FailWith(str::kCouldNotGetSetSoftwareVersion);
        // The set group leaves before the parsing, since its reply is no area table.
        if (group.tag == group_tag::kDialogSet) {
            EndDialog(modal_result::kOk);
            return;
        }
        const auto rows = firmware::ReadAreaTable(group.GetAt(0).reply.View());
        if (!rows) return FailWith(str::kCouldNotGetSetSoftwareVersion);
        for (const firmware::AreaRow& row : *rows) {
            if (!firmware::SwitchableArea(row)) continue;
            // The active area goes to the text fields and not to the list, so it cannot be chosen
            // as the target.
            if (row.status == "ACTIVE") {
                Controls().SetText(ctl::kSwitchActiveArea, std::to_string(row.number));
                Controls().SetText(ctl::kSwitchActiveVersion, row.version);
            } else {
                // OnOK splits this entry at the tab again, so number, tab and version must keep
                // this order.
                Controls().AddString(ctl::kSwitchAreaList,
                                     std::to_string(row.number) + "\t" + row.version);
            }
        }
        LockButtons(false);
        // Comes after the unlocking, so that OK ends up disabled when no other area can be
        // offered.
        Controls().Enable(kIdOk, Controls().GetCount(ctl::kSwitchAreaList) > 0);
    }

    void OnOK() override {
        const int selected = Controls().GetCurSel(ctl::kSwitchAreaList);
        if (selected < 0) {
            ShowMessage(str::kNoItemSelected, MessageBoxRequest::Icon::kError);
            Controls().SetFocus(ctl::kSwitchAreaList);
            return;
        }
        const std::string entry = Controls().GetItemText(ctl::kSwitchAreaList, selected);
        // An entry "3\t2.10" gives area "3" and version "2.10"; without a tab the whole entry is
        // the area and the version stays empty.
        const std::size_t tab = entry.find('\t');
        const std::string area = entry.substr(0, tab);
        const std::string version =
            tab == std::string::npos ? std::string() : entry.substr(tab + 1);
        // The question is put only when the view asks for confirmation; any answer but Yes sends
        // nothing and leaves the dialog open.
        if (OwnerView().ConfirmSoftwareSwitch() &&
            ShowStringMessage(
                Loop(), Id(), str::kConfirmSoftwareSwitch, MessageBoxRequest::Icon::kQuestion,
                MessageBoxRequest::Buttons::kYesNo, version, area) != modal_result::kYes) {
            return;
        }
        SendBuilt(
            [&] {
                // For area "3" the group carries "=3" and then "Y"; as both travel in one group,
                // OnReply hears of the switch once.
                auto group = NewGroup();
                group->Add(Command(vorrin::kSoftwareSwitch, "=" + area));
                group->Add(Command(vorrin::kSoftwareSwitchLine, "Y"));
                return group;
            },
            group_tag::kDialogSet, true);
    }
};

}  // namespace

int RunSwitchSoftwareVersion(CVrnRecBaseView& view, int /*command*/) {
    int result = modal_result::kCancel;
    {
        CVrnSoftSwitchDlg dialog(view);
        result = view.RunDialog(dialog);
    }
    // The receiver runs other software now: the window and the firmware gates must see it.
    if (result == modal_result::kOk) {
        // Without a document there is no identity to forget, but the poll phase is still set back.
        if (CVrnRecDoc* doc = view.GetRecDoc()) doc->ForgetIdentity();
        view.SetPollPhase(0);
    }
    return result;
}

}  // namespace vadoreru
