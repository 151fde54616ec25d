/*
 * Resets the receiver or clears its VBS tables, either through a dialog that waits for the reply
 * or as a fixed group for a macro. The Run functions open the dialogs, whose OnOK sends the
 * commands and whose OnReply judges the result alone, without reading the group. The Record
 * functions skip the dialog, build the same kind of maintenance group and post it to the view.
 */
#include "dialogs/vorrin/reset_actions.h"

#include <new>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/vorrin/catalogue.h"
#include "engine/vorrin/maint_group.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Firmware above this resets without maintenance mode.
constexpr std::string_view kPlainResetAbove = "02.05.04";

// The reset leaves maintenance mode by itself, so it takes the place of the closing "MAINT=OFF".
void ReplaceMaintenanceOff(CVrnCmdArray& group, std::unique_ptr<CVrnCmd> reset) {
    // Takes the last command to be the closing one, so this must run on a fresh maintenance group.
    // Called after AddEchoOff, it would remove the echo command instead.
    group.RemoveAt(group.GetCount() - 1);
    group.Add(std::move(reset));
}

void AddEchoOff(CVrnCmdArray& group, int familyMask) {
    group.Add(std::make_unique<CVrnCmd>(familyMask, vorrin::kEchoMode, true, "=OFF"));
}

// The fixed groups a macro view records without a dialog, posted to the view itself.
int RecordFixedGroup(CVrnRecBaseView& view, std::unique_ptr<CVrnCmdArray> group) {
    // The group is moved into the posted message, so the caller must be finished with it; kOk
    // means posted, not answered.
    group->tag = group_tag::kDialogSet;
    view.ViewLoop().Post(view.ViewWindow(), msg::kCommandRequest, kRequestGroup,
                         Box(std::move(group)));
    return modal_result::kOk;
}

}  // namespace

// ---- Reset receiver ----

CVrnMTResetDlg::CVrnMTResetDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kResetReceiver) {}

void CVrnMTResetDlg::OnOK() {
    SendBuilt(
        [&] {
            std::unique_ptr<CVrnCmdArray> group;
            // Firmware 02.05.04 itself still takes the maintenance route, because the comparison
            // is strict. The group is then the maintenance opening, the reset and the echo
            // command; above that version it is the reset and the echo command alone.
            if (FirmwareAbove(kPlainResetAbove)) {
                group = NewGroup();
                group->Add(Command(vorrin::kReset, kQuery));
            } else {
                group = BuildMaintGroup();
                ReplaceMaintenanceOff(*group, Command(vorrin::kReset, kQuery));
            }
            AddEchoOff(*group, family::kVorrin);
            return group;
        },
        group_tag::kDialogSet, true);
}

void CVrnMTResetDlg::OnReply(int result, CVrnCmdArray& /*group*/) {
    if (IsFailure(result)) return FailWith(str::kCouldNotResetReceiver);
    // Reached only after a successful reset, so a failed one leaves the poll phase as it was.
    OwnerView().SetPollPhase(0);
    EndDialog(modal_result::kOk);
}

// ---- Clear VBS tables ----

CVrnMTVBSResetDlg::CVrnMTVBSResetDlg(CVrnRecBaseView& owner)
    : CVrnReceiver(owner, dlg::kClearVbsTables) {}

void CVrnMTVBSResetDlg::OnOK() {
    SendMaintCommand(vorrin::kClearVbsTables, kQuery, group_tag::kDialogQuery, true);
}

void CVrnMTVBSResetDlg::OnReply(int result, CVrnCmdArray& /*group*/) {
    if (IsFailure(result)) return FailWith(str::kCouldNotResetVbsTables);
    EndDialog(modal_result::kOk);
}

// ---- Menu handlers ----

int RunResetReceiver(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTResetDlg dialog(view);
    return view.RunDialog(dialog);
}

int RunClearVbsTables(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTVBSResetDlg dialog(view);
    return view.RunDialog(dialog);
}

int RecordResetReceiver(CVrnRecBaseView& view, int /*command*/) {
    // The firmware is not consulted here: a recorded reset always takes the maintenance route.
    auto group = vorrin::BuildMaintGroup(view.ViewWindow(), 0);
    ReplaceMaintenanceOff(*group, std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kReset));
    AddEchoOff(*group, family::kVorrin);
    return RecordFixedGroup(view, std::move(group));
}

int RecordClearVbsTables(CVrnRecBaseView& view, int /*command*/) {
    auto group = vorrin::BuildMaintGroup(view.ViewWindow(), 0);
    // Inserting, rather than replacing the last command, keeps the closing "MAINT=OFF" that a
    // reset makes needless.
    group->InsertAt(vorrin::kMaintInsertAt,
                    std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kClearVbsTables));
    return RecordFixedGroup(view, std::move(group));
}

}  // namespace vadoreru
