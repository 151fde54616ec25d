/*
 * Runs a typed-command dialog against the connected receiver. Send passes the text on with the
 * command code picked once in the constructor, and OnReply later adds the answer or a failure line
 * to the same transcript. ShowNewLines has to run after each add, because it mirrors only the last
 * add's dropped and added lines into the list. Copy and Save read the transcript, not the list.
 */
#include "dialogs/tools/terminal_dialog.h"

#include <algorithm>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/tools/save_text_file.h"
#include "dialogs/tools/tool_routes.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

// The family is tested as bits, so either Ostrel bit is enough to select the line code.
int RawCommandCode(int family) {
    return (family & (family::kOstrelMkIV | family::kOstrelMkV)) != 0 ? ostrel::kAnyLine
                                                                      : code::kUserCommand;
}

CVrnTerminalDlg::CVrnTerminalDlg(CVrnRecBaseView& owner)
    : CVrnReceiver(owner, dlg::kCommandTerminal), rawCode_(RawCommandCode(owner.FamilyCode())) {}

bool CVrnTerminalDlg::OnInitDialog() {
    Controls().SetFocus(ctl::kTerminalCommand);
    return true;
}

void CVrnTerminalDlg::OnControl(int id, ControlEvent event) {
    if (event != ControlEvent::kClicked) return;
    if (id == ctl::kTerminalSend) Send();
    if (id == ctl::kTerminalSave) SaveTranscript();
    // The whole transcript, as Save writes it.
    if (id == ctl::kTerminalCopy) Loop().SetClipboardText(transcript_.Text());
}

void CVrnTerminalDlg::Send() {
    DialogModel& c = Controls();
    const std::string text = c.GetText(ctl::kTerminalCommand);
    // The control's own list is the command history: a text already in it is not added twice, and
    // it is added even when the send below fails.
    if (c.FindStringExact(ctl::kTerminalCommand, text) < 0)
        c.AddString(ctl::kTerminalCommand, text);
    // When this returns false nothing is logged, and the typed text and the Send button stay as
    // they are.
    if (!SendCommand(OwnerView().FamilyCode(), rawCode_, text, group_tag::kDialogQuery, true))
        return;
    c.Enable(ctl::kTerminalSend, false);
    transcript_.AddCommand(text);
    ShowNewLines();
    c.SetText(ctl::kTerminalCommand, "");
}

void CVrnTerminalDlg::OnReply(int result, CVrnCmdArray& group) {
    // A refusal is listed through the same path as a normal answer. An empty group becomes an
    // empty reply, so GetAt(0) is not called without an item.
    if (result == group_result::kDone || result == group_result::kRefused) {
        // The whole reply, from its bytes: not the 2048-character text view.
        transcript_.AddReply(group.GetCount() > 0 ? group.GetAt(0).reply.View()
                                                  : std::string_view());
    } else if (result == group_result::kTimeout) {
        transcript_.AddFailure(LoadString(str::kTimeout));
    } else {
        transcript_.AddFailure(LoadString(str::kCommsError));
    }
    ShowNewLines();
    LockButtons(false);
    // Each outcome passes here, so Send comes back after a time-out or an error too.
    Controls().Enable(ctl::kTerminalSend, true);
}

void CVrnTerminalDlg::ShowNewLines() {
    DialogModel& c = Controls();
    const auto& lines = transcript_.Lines();
    // Old rows go first, from the top, so that row numbers match transcript indexes again once the
    // new lines are in.
    for (std::size_t i = 0; i < transcript_.DroppedByLastAdd(); ++i)
        c.DeleteString(ctl::kTerminalList, 0);
    // The clamp keeps the unsigned start index from wrapping: with 10 lines kept and 12 added,
    // added becomes 10 and the loop starts at 0.
    const std::size_t added = std::min(transcript_.AddedByLastAdd(), lines.size());
    for (std::size_t i = lines.size() - added; i < lines.size(); ++i) {
        c.AddString(ctl::kTerminalList, lines[i]);
        // The extent only grows, so it stays wide after the longest line has been dropped.
        if (lines[i].size() + 1 > widest_) {
            widest_ = lines[i].size() + 1;
            c.SetHorizontalExtent(ctl::kTerminalList, static_cast<int>(widest_));
        }
    }
    // The newest line stays in view: the list follows its selection.
    if (!lines.empty()) c.SetCurSel(ctl::kTerminalList, static_cast<int>(lines.size() - 1));
}

void CVrnTerminalDlg::SaveTranscript() {
    const std::optional<std::string> path =
        ChooseFileToSave(Loop(), Id(), "Save Terminal Transcript", str::kFilterTextFiles, "txt");
    if (!path) return;
    if (const std::optional<std::string> error = SaveTextFile(*path, transcript_.Text()))
        ShowMessage(str::kCouldNotSaveTranscript, MessageBoxRequest::Icon::kError, *path, *error);
}

int RunTerminal(CVrnRecBaseView& view, int /*command*/) {
    CVrnTerminalDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
