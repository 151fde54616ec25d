/*
 * Edits one macro's title and commands in a form, working on a copy of the document's data.
 * OnUpdate fills the form from an unmodified document, and SaveToDocument writes it back. Menu
 * items and buttons meet in OnCommand, which runs the list edits, printing or a configuration
 * dialog. Such a dialog's finished group arrives in OnMessage, and Record appends copies of its
 * commands and posts the group back as a reply. Edits mark the document modified, which also stops
 * a later OnUpdate from overwriting them.
 */
#include "dialogs/macros/mac_view.h"

#include <filesystem>
#include <new>

#include "commands/command_table.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/dialog_routes.h"
#include "dialogs/macros/macro_command_dialog.h"
#include "dialogs/macros/macro_window_document.h"
#include "engine/family_table.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

// The longest title the window takes.
constexpr int kTitleLimit = 30;

// The buttons send the same numbers as the "Commands" menu's items.
bool IsEditCommand(int command) {
    switch (command) {
        case cmd::kMacroAdd:
        case cmd::kMacroEdit:
        case cmd::kMacroDelete:
        case cmd::kMacroMoveUp:
        case cmd::kMacroMoveDown:
        case cmd::kMacroMoveFirst:
        case cmd::kMacroMoveLast:
            return true;
        default:
            return false;
    }
}

void Tell(EventLoop& loop, WindowId owner, int stringId) {
    ShowStringMessage(loop, owner, stringId, MessageBoxRequest::Icon::kWarning,
                      MessageBoxRequest::Buttons::kOk);
}

}  // namespace

// The command box keeps a reference to form_, so form_ must stay declared before it. The form's
// template is dereferenced without a test and has to exist under kMacroForm.
CVrnMacView::CVrnMacView(EventLoop& loop, MacroDocument& document, SettingsStore* settings)
    : View(loop, document),
      form_(*FindDialogTemplate(dlg::kMacroForm)),
      commandBox_(form_, ctl::kMacroCommandList),
      settings_(settings) {
    // Routes the form's control events to OnControlEvent.
    form_.SetSink(this);
    form_.SetLimit(ctl::kMacroTitleEdit, kTitleLimit);
}

CVrnMacView::~CVrnMacView() = default;

MacroDocument* CVrnMacView::Macro() const {
    // Gives null when there is no document or it is of another type, so callers test the result.
    return dynamic_cast<MacroDocument*>(GetDocument());
}

int CVrnMacView::Selection() const {
    return form_.GetCurSel(ctl::kMacroCommandList);
}

void CVrnMacView::Select(int line) {
    form_.SetCurSel(ctl::kMacroCommandList, line);
}

void CVrnMacView::MarkModified() {
    if (MacroDocument* document = Macro()) document->SetModified(true);
}

void CVrnMacView::OnInitialUpdate() {
    // The first fill follows the same rule as later updates: a document already marked modified is
    // not read.
    OnUpdate(nullptr, 0, nullptr);
}

void CVrnMacView::OnUpdate(View* /*sender*/, int /*hint*/, const Payload* /*info*/) {
    MacroDocument* document = Macro();
    if (document == nullptr) return;
    // A modified macro keeps what was edited here: only a saved or loaded one is taken again.
    if (document->IsModified()) return;
    commandBox_.Assign(document->Macro().commands);
    form_.SetText(ctl::kMacroTitleEdit, document->Macro().title);
}

// Fails only when there is no macro document; a title over 30 characters is cut, not refused. The
// modified flag is left as it is.
bool CVrnMacView::SaveToDocument() {
    MacroDocument* document = Macro();
    if (document == nullptr) return false;
    std::string title = form_.GetText(ctl::kMacroTitleEdit);
    // The edit holds at most the limit; a longer text can only come from elsewhere.
    if (static_cast<int>(title.size()) > kTitleLimit) title.resize(kTitleLimit);
    // Assigns a copy, so further edits in the window do not reach the document until the next
    // save.
    document->Macro().commands = commandBox_.List();
    document->Macro().title = std::move(title);
    return true;
}

// ---- Recording ----

void CVrnMacView::OnMessage(Message& message) {
    if (message.number == msg::kCommandRequest) {
        // Take moves the group out of the message; from here on this window owns it and Record
        // passes it back.
        std::unique_ptr<CVrnCmdArray> group = message.Take<CVrnCmdArray>();
        if (group) Record(std::move(group));
    } else if (message.number == msg::kCommandReply) {
        // One of this window's own fixed groups, recorded: it ends here.
        message.Take<CVrnCmdArray>();
    }
}

void CVrnMacView::Record(std::unique_ptr<CVrnCmdArray> group) {
    // Read first, because the group itself is moved into the reply at the end.
    const WindowId replyTo = group->replyWindow;
    int result = group_result::kDone;
    try {
        const int last = commandBox_.AppendGroup(*group);
        Select(last);
        MarkModified();
        // Sets the cursor past the last command, so the group goes back as one that has been run
        // to its end.
        group->cursor = group->GetCount();
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported, but the reply is still posted, with kRefused, so the
        // waiting dialog gets an answer.
        Tell(Loop(), Id(), str::kMemoryLow);
        result = group_result::kRefused;
    }
    // The dialog behaves as after a successful execution and closes.
    Loop().Post(replyTo, msg::kCommandReply, result, Box(std::move(group)));
}

// ---- Commands ----

bool CVrnMacView::UpdateCommand(int command, CommandState& state) {
    if (state.wholePopup) return false;
    // These items stay enabled without a selection; the handlers deal with that case themselves.
    if (IsEditCommand(command) || command == cmd::kFilePrint || command == cmd::kFilePrintPreview) {
        state.enabled = true;
        return true;
    }
    // A command that opens a configuration dialog takes its enabled state from its route.
    if (const DialogRoute* route = FindDialogRoute(command)) {
        state.enabled = RouteState(*this, *route).enabled;
        return true;
    }
    return false;
}

bool CVrnMacView::OnCommand(int command) {
    switch (command) {
        case cmd::kMacroAdd:
            Add();
            return true;
        case cmd::kMacroEdit:
            Edit();
            return true;
        case cmd::kMacroDelete:
            Delete();
            return true;
        case cmd::kMacroMoveUp:
            MoveUp();
            return true;
        case cmd::kMacroMoveDown:
            MoveDown();
            return true;
        case cmd::kMacroMoveFirst:
            MoveFirst();
            return true;
        case cmd::kMacroMoveLast:
            MoveLast();
            return true;
        case cmd::kFilePrint:
            Print(false);
            return true;
        case cmd::kFilePrintPreview:
            Print(true);
            return true;
        default:
            break;
    }
    // Counts as handled only if RunRoute returned a value.
    if (FindDialogRoute(command)) return RunRoute(*this, command).has_value();
    return false;
}

void CVrnMacView::OnControlEvent(int id, ControlEvent event) {
    if (id == ctl::kMacroCommandList) {
        // A double click on a line does the same as the Edit command.
        if (event == ControlEvent::kDoubleClicked) Edit();
        return;
    }
    if (id == ctl::kMacroTitleEdit) {
        // A new title is an edit like any other: closing without saving asks about it.
        if (event == ControlEvent::kChanged) MarkModified();
        return;
    }
    if (event == ControlEvent::kClicked && IsEditCommand(id)) OnCommand(id);
}

void CVrnMacView::Add() {
    const int selected = Selection();
    CVrnMacroCmdDlg dialog(Loop(), Id());
    // The list is untouched until the dialog ends with OK, so cancelling changes nothing and does
    // not mark the macro modified.
    if (dialog.DoModal() != modal_result::kOk) return;
    try {
        const std::string& text = dialog.Parameters();
        // Empty parameters create a command marked as having no payload, the same rule Edit
        // applies.
        auto command = std::make_unique<CVrnCmd>(
            family::kVorrin, MacroCommandAt(dialog.Selection()).code, !text.empty(), text);
        // Before the selected line, unless that is the last one: then, as with no selection, at
        // the end.
        const bool append = selected < 0 || selected == commandBox_.Count() - 1;
        const int line = append ? commandBox_.AppendCommand(std::move(command))
                                : commandBox_.InsertCommand(selected, std::move(command));
        Select(line);
        MarkModified();
    } catch (const std::bad_alloc&) {
        Tell(Loop(), Id(), str::kMemoryLow);
    }
}

void CVrnMacView::Edit() {
    const int selected = Selection();
    // CommandAt returns null for -1, so this one test also covers an empty selection.
    CVrnCmd* command = commandBox_.CommandAt(selected);
    if (command == nullptr) {
        Tell(Loop(), Id(), str::kNoCommandSelected);
        return;
    }
    // The dialog can preselect only commands in the macro command table; a command with any other
    // code cannot be edited here.
    const std::optional<int> entry = FindMacroCommand(command->code);
    if (!entry) {
        Tell(Loop(), Id(), str::kInvalidMacroCommand);
        return;
    }
    CVrnMacroCmdDlg dialog(Loop(), Id(), *entry, command->payload.Text());
    if (dialog.DoModal() != modal_result::kOk) return;
    // Taken out only after OK. The same command object is changed and put back, so whatever the
    // dialog does not offer, such as its family, is kept.
    std::unique_ptr<CVrnCmd> edited = commandBox_.TakeCommand(selected);
    const std::string& text = dialog.Parameters();
    edited->code = MacroCommandAt(dialog.Selection()).code;
    // The typed text is decoded before it is stored, and an empty text clears the payload mark as
    // well.
    edited->payload = DecodeTextForm(text);
    edited->hasPayload = !text.empty();
    // Put back at the same place, which renews its line.
    Select(commandBox_.InsertCommand(selected, std::move(edited)));
    MarkModified();
}

void CVrnMacView::Delete() {
    const int selected = Selection();
    if (selected < 0) {
        Tell(Loop(), Id(), str::kNoCommandSelected);
        return;
    }
    const int left = commandBox_.DeleteCommand(selected);
    MarkModified();
    if (left > 0) Select(selected < left ? selected : left - 1);
}

// The position counts lines with the command already taken out. With A, B, C and A selected,
// position 1 refers to B, C and gives B, A, C.
void CVrnMacView::MoveSelectedTo(int position) {
    std::unique_ptr<CVrnCmd> command = commandBox_.TakeCommand(Selection());
    // Without a valid selection nothing was removed, so nothing is put back and the macro is not
    // marked modified.
    if (!command) return;
    const int line = position < 0 ? commandBox_.AppendCommand(std::move(command))
                                  : commandBox_.InsertCommand(position, std::move(command));
    Select(line);
    MarkModified();
}

void CVrnMacView::MoveUp() {
    const int selected = Selection();
    // Covers both no selection (-1) and the first line (0), which has no place above it; neither
    // gives a message.
    if (selected <= 0 || commandBox_.Count() < 2) return;
    MoveSelectedTo(selected - 1);
}

void CVrnMacView::MoveDown() {
    const int selected = Selection();
    if (selected < 0) {
        Tell(Loop(), Id(), str::kNoCommandSelected);
        return;
    }
    // The last line is already at the bottom, so it stays put and the macro is not marked
    // modified.
    if (selected >= commandBox_.Count() - 1) return;
    // After the line below: once taken out, that line is at the selected position.
    MoveSelectedTo(selected + 1);
}

void CVrnMacView::MoveFirst() {
    const int selected = Selection();
    if (selected <= 0 || commandBox_.Count() < 2) return;
    MoveSelectedTo(0);
}

void CVrnMacView::MoveLast() {
    const int selected = Selection();
    if (selected < 0 || selected >= commandBox_.Count() - 1) return;
    // Passes -1 to append, which avoids working out the end position of the shortened list.
    MoveSelectedTo(-1);
}

// ---- Printing ----

TextPrintJob CVrnMacView::PrintJob() {
    TextPrintJob job;
    MacroDocument* document = Macro();
    const std::string name = document ? document->Title() : std::string();
    job.documentName = name;
    // The footer shows the file name without its folder, or the document's title if it has no path
    // yet.
    job.footer = document && !document->PathName().empty()
                     ? std::filesystem::path(document->PathName()).filename().string()
                     : name;
    job.pageNumberFormat = std::string(LoadString(str::kPrintPageNumber));
    // Title and lines come from the form, not the document, so unsaved edits are printed too.
    job.heading.push_back(
        InsertArguments(LoadString(str::kPrintMacroTitle), form_.GetText(ctl::kMacroTitleEdit)));
    // A missing document or an unknown family number prints as "-".
    const FamilyRow* family =
        document ? FindFamily(FamilyMaskOf(document->Macro().familyNumber)) : nullptr;
    job.heading.push_back(
        InsertArguments(LoadString(str::kPrintMacroFamily), family ? family->displayName : "-"));
    job.heading.push_back(
        InsertArguments(LoadString(str::kPrintMacroCommands), std::to_string(commandBox_.Count())));
    // Numbered as the player counts them, so a failed command's number finds its line.
    for (int i = 0; i < commandBox_.Count(); ++i) {
        // Numbers start at 1 and are padded to four places, so line index 8 is printed as "   9"
        // followed by two blanks and its text.
        job.lines.push_back(
            FormatC("%4d  %s", i + 1, form_.GetItemText(ctl::kMacroCommandList, i).c_str()));
    }
    return job;
}

void CVrnMacView::Print(bool preview) {
    Loop().PrintText(PrintJob(), preview, Id());
}

}  // namespace vadoreru
