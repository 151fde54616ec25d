/*
 * Plays a macro as a chain of replies: Play feeds in an empty answered group, OnReply hands each
 * answer to Step, and Step records it and lets SendNext post the following command. The shared
 * position is macro_.cursor: -1 before the first command, then the index of the command in flight,
 * and the command count at the end. Playback ends through SendNext when the commands run out or
 * through ErrorEnd on a failure, and both set finished_. A cancel during playback only raises a
 * flag, which takes effect when the next answer arrives.
 */
#include "dialogs/macros/macro_player.h"

#include <new>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/rec_base_view.h"
#include "macros/macro_document.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

// The player's own groups; any other tag coming back is not a playback step.
constexpr int kPlayTag = group_tag::kDialogQuery;
// After a VBS table step, a line holding one blank: its answer carries the playback on.
constexpr std::string_view kAfterTables = " ";

// What the "R: " line says when the receiver gave no text.
std::string WithoutAnswer(int result) {
    switch (result) {
        case group_result::kRefused:
            return "(refused)";
        case group_result::kTimeout:
            return "(no answer)";
        default:
            return "(link lost)";
    }
}

}  // namespace

CVrnPlayMacroDlg::CVrnPlayMacroDlg(CVrnRecBaseView& owner, std::string fileName)
    : CVrnReceiver(owner, dlg::kPlayMacro), fileName_(std::move(fileName)) {}

bool CVrnPlayMacroDlg::OnInitDialog() {
    Controls().SetProgressRange(ctl::kMacroProgress, 0, 100);
    return Load();
}

// Works on a local document and fills macro_ only after the file has loaded and its family fits,
// so a file that fails either check leaves the member untouched.
bool CVrnPlayMacroDlg::Load() {
    CVrnMacDoc doc;
    try {
        if (const MacroLoadResult loaded = LoadMacroFile(fileName_, doc); !loaded) {
            ShowMessage(str::kMacroFileUnreadable, MessageBoxRequest::Icon::kWarning, fileName_,
                        loaded.message);
            Refuse(str::kCouldNotLoadMacro, loaded.message);
            return false;
        }
        const CVrnRecDoc* receiver = OwnerView().GetRecDoc();
        const int family = receiver != nullptr ? receiver->familyCode : family::kNone;
        // The mask must equal the receiver's family code exactly; a mask with further bits set is
        // refused. Without a receiver document the code compared is kNone.
        if (doc.familyMask != family) {
            Refuse(str::kMacroForOtherReceiverType, std::string());
            return false;
        }
        macro_.AssignFromList(doc.commands);
    } catch (const std::bad_alloc&) {
        Refuse(str::kCouldNotLoadMacro, std::string(LoadString(str::kMemoryLow)));
        return false;
    }
    title_ = doc.title;
    Controls().SetText(ctl::kMacroTitleText, title_);
    return true;
}

void CVrnPlayMacroDlg::Refuse(int stringId, std::string reason) {
    ShowMessage(stringId);
    outcome_ = Outcome::kRefused;
    // A specific reason wins over the general string, so RefusalReason gives the file's own
    // message when there is one.
    refusal_ = reason.empty() ? std::string(LoadString(stringId)) : std::move(reason);
}

void CVrnPlayMacroDlg::OnControl(int id, ControlEvent event) {
    if (event != ControlEvent::kClicked) return;
    if (id == ctl::kPlayMacroButton) Play();
    if (id == ctl::kMacroPlayerCancel) PressCancel();
}

void CVrnPlayMacroDlg::Play() {
    // The flag stays set after the end as well, so one dialog plays its macro at most once.
    if (playing_) return;
    if (macro_.GetCount() == 0) {
        ShowMessage(str::kMacroHasNoCommands, MessageBoxRequest::Icon::kWarning);
        // The reason is stored before SetOutcome, so a callback that asks for RefusalReason
        // already finds it.
        refusal_ = LoadString(str::kMacroHasNoCommands);
        SetOutcome(Outcome::kRefused);
        return;
    }
    outcome_ = Outcome::kNotPlayed;
    refusal_.clear();
    std::unique_ptr<CVrnCmdArray> start;
    try {
        // Allocated before playing_ is set and the button is disabled, so after a memory failure
        // Play can be pressed again.
        start = NewGroup();
    } catch (const std::bad_alloc&) {
        ShowMessage(str::kMemoryLow);
        return;
    }
    // Step moves the playback on only for groups with this tag.
    start->tag = kPlayTag;
    playing_ = true;
    AddLine("Starting Macro...");
    // With -1, Step records nothing and shows 0 percent, and the increment in SendNext lands on
    // command 0.
    macro_.cursor = -1;
    Controls().Enable(ctl::kPlayMacroButton, false);
    // As if an empty group had just been answered: the first command goes out.
    OnReply(group_result::kDone, *start);
}

void CVrnPlayMacroDlg::PressCancel() {
    // Before playback the dialog closes as cancelled; after its end, completed or failed, it
    // closes with OK. Only in between must it wait for an answer.
    if (!playing_) return End(modal_result::kCancel);
    if (finished_) return End(modal_result::kOk);
    // The command in flight is answered first, so the receiver is never left with it; nothing is
    // left to press meanwhile.
    cancelRequested_ = true;
    Controls().Enable(ctl::kMacroPlayerCancel, false);
}

void CVrnPlayMacroDlg::OnReply(int result, CVrnCmdArray& group) {
    // The answer is handled before the cancel, so a maintenance command that has just been carried
    // out still counts when the warning below is decided.
    Step(result, group);
    if (cancelRequested_) {
        // A failure in this last step keeps its own outcome. A cancel during the last command
        // still ends as cancelled, because SendNext returns before it can mark the macro
        // completed.
        if (!finished_) outcome_ = Outcome::kCancelled;
        if (inMaintenance_)
            ShowMessage(str::kMacroMayBeInMaintenance, MessageBoxRequest::Icon::kWarning);
        End(modal_result::kCancel);
    }
}

void CVrnPlayMacroDlg::Step(int result, CVrnCmdArray& group) {
    // The blank line after a table step only brings the receiver back to its prompt; the tables
    // are in, so a receiver that refuses the blank line has not failed the macro.
    if (result == group_result::kRefused && group.tag == kPlayTag && macro_.cursor >= 0 &&
        macro_.cursor < macro_.GetCount() &&
        macro_.GetAt(macro_.cursor).code == code::kVbsTablesDownload) {
        result = group_result::kDone;
    }
    if (result == group_result::kDone && group.tag == kPlayTag) {
        // The opening group from Play has no command behind it, so there is nothing to record.
        if (macro_.cursor >= 0) Record(result, group);
        const int count = macro_.GetCount();
        // Play has refused an empty macro, so count is not zero here. After command 1 of 4 the bar
        // stands at (1 + 1) * 100 / 4 = 50.
        Controls().SetProgressPos(ctl::kMacroProgress, (macro_.cursor + 1) * 100 / count);
        if (onProgress_) onProgress_(macro_.cursor + 1, count);
        SendNext();
        return;
    }
    if (!IsFailure(result)) return;
    if (group.tag == kPlayTag) Record(result, group);
    // A failed group with another tag ends the playback too, but without naming a macro command as
    // its cause.
    Fail(result, group.tag == kPlayTag ? &group : nullptr);
}

void CVrnPlayMacroDlg::SendNext() {
    passwordNeeded_ = false;
    // Markers are stepped over without sending anything, yet they keep their index: in a macro
    // that begins with a marker, the first command played has index 1. A marker at the very end
    // simply leads to completion.
    while (!finished_) {
        if (cancelRequested_) return;
        ++macro_.cursor;
        if (macro_.cursor >= macro_.GetCount()) {
            finished_ = true;
        } else if (macro_.GetAt(macro_.cursor).code == vorrin::kPassword) {
            passwordNeeded_ = true;  // a marker: the next command goes with the access code
        } else {
            break;
        }
    }
    if (finished_) {
        Controls().SetProgressPos(ctl::kMacroProgress, 100);
        Controls().SetText(ctl::kMacroPlayerCancel, "Done");
        Controls().SetFocus(ctl::kMacroPlayerCancel);
        AddLine("Macro completed.");
        LockButtons(false);
        SetOutcome(Outcome::kCompleted);
        return;
    }
    const CVrnCmd& command = macro_.GetAt(macro_.cursor);
    const std::string payload = command.payload.Text();
    if (passwordNeeded_) {
        SendPasswordCommand(command.code, payload, kPlayTag, true);
    } else if (command.code == code::kVbsTablesDownload) {
        if (!RunMacroTableSend(OwnerView(), payload)) {
            AddLine("Error during VBS Tables Download");
            // No group was answered for this step, so it gets no entry in PlayedCommands;
            // failedCommand_ alone tells where the playback stopped.
            failedCommand_ = macro_.cursor;
            return ErrorEnd();
        }
        SendCommand(family::kVorrin, vorrin::kLastDataLine, kAfterTables, kPlayTag, true);
    } else {
        SendCommand(family::kVorrin, command.code, payload, kPlayTag, true);
    }
}

void CVrnPlayMacroDlg::Record(int result, const CVrnCmdArray& group) {
    if (macro_.cursor < 0 || macro_.cursor >= macro_.GetCount()) return;
    const CVrnCmd& command = macro_.GetAt(macro_.cursor);
    Played played;
    played.index = macro_.cursor;
    played.code = command.code;
    played.payload = command.payload.Text();
    // The answer to the macro's command is the group's last one (after an access code).
    if (group.GetCount() > 0) played.reply = group.GetAt(group.GetCount() - 1).reply.Text();
    played.result = result;
    played_.push_back(std::move(played));
    // A refused or unanswered command has not verifiably changed the receiver's mode, so only
    // completed ones are followed.
    if (result == group_result::kDone) FollowMaintenance(command);
}

void CVrnPlayMacroDlg::FollowMaintenance(const CVrnCmd& command) {
    if (command.code == vorrin::kMaintenanceMode) {
        const std::string payload = command.payload.Text();
        // The payload must match exactly; any other text leaves the flag as it was.
        if (payload == "=ON") inMaintenance_ = true;
        if (payload == "=OFF") inMaintenance_ = false;
    } else if (command.code == vorrin::kReset) {
        inMaintenance_ = false;  // a reset ends maintenance mode
    }
}

void CVrnPlayMacroDlg::Fail(int result, const CVrnCmdArray* group) {
    if (group != nullptr && macro_.cursor >= 0 && macro_.cursor < macro_.GetCount()) {
        const CVrnCmd& command = macro_.GetAt(macro_.cursor);
        failedCommand_ = macro_.cursor;
        // The number is the position in the macro counted from 0, markers included.
        AddLine(FormatC("Error on Cmd#: %d", macro_.cursor));
        AddLine("C: " + std::string(MnemonicOf(command.code)) + command.payload.Text());
        // What the receiver answered to the command that failed; the macro's stored reply only
        // when it said nothing.
        std::string reply;
        // This cursor is the group's own position, not the macro's; a group that carries an access
        // code holds more than the macro's command.
        if (group->cursor >= 0 && group->cursor < group->GetCount()) {
            reply = group->GetAt(group->cursor).reply.Text();
        }
        if (reply.empty()) reply = command.reply.Text();
        if (reply.empty()) reply = WithoutAnswer(result);
        AddLine("R: " + reply);
    }
    ErrorEnd();
}

void CVrnPlayMacroDlg::ErrorEnd() {
    if (inMaintenance_) AddLine(std::string(LoadString(str::kMacroMayBeInMaintenance)));
    AddLine("End of Error.");
    Controls().SetHorizontalExtent(ctl::kMacroOutputList, 100);
    // From here on the Cancel button closes the dialog at once instead of waiting for a reply.
    finished_ = true;
    LockButtons(false);
    Controls().SetFocus(ctl::kMacroPlayerCancel);
    SetOutcome(Outcome::kFailed);
}

void CVrnPlayMacroDlg::AddLine(std::string line) {
    // The copy must be taken before the move below, which may leave the string empty.
    lines_.push_back(line);
    Controls().AddString(ctl::kMacroOutputList, std::move(line));
}

void CVrnPlayMacroDlg::SetOutcome(Outcome outcome) {
    // Stored first, so a callback that reads GetOutcome sees the new value.
    outcome_ = outcome;
    if (onOutcome_) onOutcome_(outcome);
}

void CVrnPlayMacroDlg::End(int modalResult) {
    EndDialog(modalResult);
}

}  // namespace vadoreru
