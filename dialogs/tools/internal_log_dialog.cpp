#include "dialogs/tools/internal_log_dialog.h"

#include <algorithm>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/tools/save_text_file.h"
#include "dialogs/tools/tool_routes.h"
#include "engine/command_engine.h"
#include "engine/vorrin/dialect.h"
#include "engine/vorrin/maint_group.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "tools/internal_log_text.h"

namespace vadoreru {

namespace {

// Reading needs maintenance mode up to this firmware; clearing and initialising below it.
constexpr std::string_view kPlainReadAbove = "02.05.04";
constexpr std::string_view kPlainActionFrom = "02.05.04";

// Asks the question with the status polling paused; true on Yes.
bool Confirm(CVrnRecBaseView& view, int question) {
    const bool wasOpen = view.DialogOpen();
    view.SetDialogOpen(true);
    const int answer =
        ShowStringMessage(view.ViewLoop(), view.ViewWindow(), question,
                          MessageBoxRequest::Icon::kQuestion, MessageBoxRequest::Buttons::kYesNo);
    view.SetDialogOpen(wasOpen);
    return answer == modal_result::kYes;
}

// "MTLOG" with " FLUSH" or " CREATE", wrapped in maintenance mode before firmware 02.05.04; the
// receiver view's own request.
int RunInternalLogAction(CVrnRecBaseView& view, int question, std::string_view payload) {
    if (!Confirm(view, question)) return modal_result::kCancel;
    CommandEngine* engine = view.GetEngine();
    if (engine == nullptr) return modal_result::kCancel;
    try {
        auto command =
            std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kInternalLog, true, payload);
        std::unique_ptr<CVrnCmdArray> group;
        if (view.CompareFirmwareVersion(kPlainActionFrom) < 0) {
            group = vorrin::BuildMaintGroup(engine->Id(), view.AccessCode());
            group->InsertAt(vorrin::kMaintInsertAt, std::move(command));
        } else {
            group = std::make_unique<CVrnCmdArray>(engine->Id());
            group->Add(std::move(command));
        }
        group->tag = kInternalLogActionTag;
        view.ViewLoop().Post(view.ViewWindow(), msg::kCommandRequest, kRequestGroup,
                             Box(std::move(group)));
    } catch (const std::bad_alloc&) {
        ShowStringMessage(view.ViewLoop(), view.ViewWindow(), str::kMemoryLow,
                          MessageBoxRequest::Icon::kError, MessageBoxRequest::Buttons::kOk);
        return modal_result::kCancel;
    }
    return modal_result::kOk;
}

}  // namespace

bool CutOffAtBulkBound(const CVrnCmd& command) {
    const std::string_view reply = command.reply.View();
    return reply.size() >= vorrin::Dialect::kBulkReplyBytes ||
           static_cast<std::size_t>(std::count(reply.begin(), reply.end(), '\r')) >=
               vorrin::Dialect::kBulkReplyCarriageReturns;
}

CVrnMTLogDlg::CVrnMTLogDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kInternalLog) {}

bool CVrnMTLogDlg::OnInitDialog() {
    if (FirmwareAbove(kPlainReadAbove)) {
        SendCommand(family::kVorrin, vorrin::kInternalLog, " READ", group_tag::kDialogQuery, true);
    } else {
        SendMaintCommand(vorrin::kInternalLog, " READ", group_tag::kDialogQuery, true);
    }
    return true;
}

void CVrnMTLogDlg::OnReply(int result, CVrnCmdArray& group) {
    // The log command is the first of a plain group and the third of a maintenance group.
    const int at = group.GetCount() > 1 ? vorrin::kMaintInsertAt : 0;
    if (group.GetCount() <= at) return FailWith(str::kInternalLogReadError);
    const CVrnCmd& log = group.GetAt(at);
    if (IsFailure(result)) {
        // A log too long to read is no damaged log: clearing it would lose it for nothing.
        if (result == group_result::kRefused && CutOffAtBulkBound(log))
            return FailWith(str::kInternalLogTooLong);
        return FailWith(str::kInternalLogReadError);
    }
    if (group.tag != group_tag::kDialogQuery) return;
    // The whole reply, from its bytes.
    text_ += InternalLogText(log.reply.View());
    Controls().SetText(ctl::kInternalLogEdit, text_);
    LockButtons(false);
}

void CVrnMTLogDlg::OnControl(int id, ControlEvent event) {
    if (id == ctl::kInternalLogSaveAs && event == ControlEvent::kClicked) SaveAs();
}

void CVrnMTLogDlg::SaveAs() {
    const std::string text = Controls().GetText(ctl::kInternalLogEdit);
    if (text.empty()) return;
    const std::optional<std::string> path =
        ChooseFileToSave(Loop(), Id(), "Save As", str::kFilterInternalLogFiles, "LOG");
    if (!path) return;
    // Written whole or not at all; success is told only once the file is in place.
    if (SaveTextFile(*path, text)) {
        ShowMessage(str::kCouldNotWriteInternalLog, MessageBoxRequest::Icon::kError, *path);
    } else {
        ShowMessage(str::kInternalLogWritten, MessageBoxRequest::Icon::kInformation, *path);
    }
}

int RunInternalLogView(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTLogDlg dialog(view);
    return view.RunDialog(dialog);
}

int RunInternalLogClear(CVrnRecBaseView& view, int /*command*/) {
    return RunInternalLogAction(view, str::kConfirmClearInternalLog, " FLUSH");
}

int RunInternalLogInitialise(CVrnRecBaseView& view, int /*command*/) {
    return RunInternalLogAction(view, str::kConfirmReinitialiseInternalLog, " CREATE");
}

}  // namespace vadoreru
