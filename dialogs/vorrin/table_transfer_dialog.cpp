#include "dialogs/vorrin/table_transfer_dialog.h"

#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/rec_base_view.h"
#include "engine/command_engine.h"
#include "platform/core/atomic_file.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Tags private to the transfer (8 is the dump, 9 an accepted "=LOAD" or line).
constexpr int kTagAlmanacEnded = 10;  // the almanac's empty line; the sites table follows
constexpr int kTagLastTableEnded = 11;
constexpr int kTagRecorded = 12;

constexpr int kPaceTimer = 1;

}  // namespace

CVrnTablesDlg::CVrnTablesDlg(CVrnRecBaseView& owner, VbsTableTransfer transfer, bool autoClose)
    : CVrnReceiver(owner, dlg::kVbsTablesTransfer),
      transfer_(std::move(transfer)),
      autoClose_(autoClose) {}

CVrnTablesDlg::~CVrnTablesDlg() = default;

bool CVrnTablesDlg::OnInitDialog() {
    Controls().SetProgressRange(ctl::kVbsTablesProgress, 0, 100);
    Controls().SetProgressPos(ctl::kVbsTablesProgress, 0);
    lastPercent_ = 0;
    if (Recording()) {
        // The macro keeps the file's name; the player sends the file when it gets there. Nothing
        // is transferred now, so the dialog closes as soon as the step is recorded.
        autoClose_ = true;
        SendCommand(family::kVorrin, code::kVbsTablesDownload, transfer_.fileName, kTagRecorded,
                    false);
        return true;
    }
    strayRefusalsAtStart_ = StrayRefusals();
    return transfer_.receiving ? StartReceive() : StartSend();
}

bool CVrnTablesDlg::StartReceive() {
    // The file is written only when the whole dump has arrived; here it must at least be a file
    // that can be made in a folder that exists.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(transfer_.fileName);
    const fs::file_status status = fs::status(path, ec);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const bool usable = !transfer_.fileName.empty() &&
                        (fs::is_regular_file(status) || !fs::exists(status)) &&
                        fs::is_directory(folder, ec);
    if (!usable) {
        ShowMessage(str::kCouldNotOpenFile, MessageBoxRequest::Icon::kError, transfer_.fileName);
        return false;
    }
    return SendBuilt(
        [this] {
            auto group = NewGroup();
            if (transfer_.almanac) group->Add(Command(vorrin::kAlmanacTable, "=DUMP"));
            if (transfer_.siteRef) group->Add(Command(vorrin::kSitesTable, "=DUMP"));
            return group;
        },
        group_tag::kDialogQuery, true);
}

bool CVrnTablesDlg::StartSend() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(transfer_.fileName);
    std::string contents;
    const std::uintmax_t size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    if (transfer_.fileName.empty() || !fs::is_regular_file(path, ec) || ec ||
        size > kTableFileLimit || ReadWholeFile(path, contents)) {
        ShowMessage(str::kCouldNotOpenFile, MessageBoxRequest::Icon::kError, transfer_.fileName);
        return false;
    }
    fileLength_ = contents.size();
    // The whole file is checked before the receiver is told to load: a file without the empty
    // line(s) the chosen tables need would leave the receiver in the middle of a load.
    auto steps = PlanTableSend(contents, transfer_.almanac, transfer_.siteRef);
    if (!steps) {
        ShowMessage(str::kCouldNotReadFromFile, MessageBoxRequest::Icon::kError,
                    transfer_.fileName);
        return false;
    }
    steps_ = std::move(*steps);
    nextStep_ = 0;
    const int code = transfer_.almanac ? vorrin::kAlmanacTable : vorrin::kSitesTable;
    return SendCommand(family::kVorrin, code, "=LOAD", group_tag::kDialogSet, false);
}

void CVrnTablesDlg::OnReply(int result, CVrnCmdArray& group) {
    if (!IsRunning()) return;
    if (cancelRequested_) {
        ShowMessage(str::kPowerfailReceiver, MessageBoxRequest::Icon::kWarning);
        AbortEnd();
        return;
    }
    if (IsFailure(result)) {
        ShowMessage(str::kCouldNotTransferVbsTables);
        AbortEnd();
        return;
    }
    switch (group.tag) {
        case group_tag::kDialogQuery:
            WriteDump(group);
            return;
        case group_tag::kDialogSet:
            readyForLine_ = true;
            Loop().SetTimer(Id(), kPaceTimer, kPaceMs, EventLoop::TimerKind::kPrecise);
            return;
        case kTagAlmanacEnded:
            transfer_.siteRef = false;
            SendCommand(family::kVorrin, vorrin::kSitesTable, "=LOAD", group_tag::kDialogSet,
                        false);
            return;
        case kTagLastTableEnded:
        case kTagRecorded:
            Finish();
            return;
        default:
            return;
    }
}

void CVrnTablesDlg::WriteDump(const CVrnCmdArray& group) {
    // The reply's own bytes, not its 2048-character text: a long table is kept whole.
    std::string text;
    for (int i = 0; i < group.GetCount(); ++i)
        text += TableDumpText(group.GetAt(i).reply.View());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (WriteFileAtomically(transfer_.fileName, std::span(bytes, text.size()))) {
        ShowMessage(str::kCouldNotWriteToFile, MessageBoxRequest::Icon::kError, transfer_.fileName);
        AbortEnd();
        return;
    }
    Finish();
}

void CVrnTablesDlg::OnTimer(int timerId) {
    if (timerId != kPaceTimer) {
        CVrnReceiver::OnTimer(timerId);
        return;
    }
    Loop().KillTimer(Id(), kPaceTimer);
    if (!IsRunning() || !readyForLine_ || transfer_.receiving || finished_ || cancelRequested_) {
        return;
    }
    // The receiver refuses a bad line after it has been written, while nothing waits for an
    // answer: the transfer fails at that line instead of carrying on to "Done".
    if (StrayRefusals() != strayRefusalsAtStart_) {
        readyForLine_ = false;
        ShowMessage(str::kCouldNotTransferVbsTables);
        AbortEnd();
        return;
    }
    SendNextLine();
}

void CVrnTablesDlg::SendNextLine() {
    readyForLine_ = false;
    if (nextStep_ >= steps_.size()) {
        ShowMessage(str::kCouldNotReadFromFile, MessageBoxRequest::Icon::kError,
                    transfer_.fileName);
        EndDialog(modal_result::kCancel);
        return;
    }
    const TableSendStep& step = steps_[nextStep_++];
    if (!step.endsTable) {
        SendCommand(family::kVorrin, vorrin::kDataLine, step.text, group_tag::kDialogSet, false);
    } else {
        SendCommand(family::kVorrin, vorrin::kLastDataLine, "",
                    step.anotherTableFollows ? kTagAlmanacEnded : kTagLastTableEnded, false);
    }
    ShowProgress(TableSendPercent(step.filePosition, fileLength_));
}

void CVrnTablesDlg::ShowProgress(int percent) {
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    Controls().SetProgressPos(ctl::kVbsTablesProgress, percent);
}

void CVrnTablesDlg::Finish() {
    ShowProgress(100);
    finished_ = true;
    LockButtons(false);
    Controls().SetText(kIdCancel, "Done");
    Controls().SetFocus(kIdCancel);
    if (autoClose_) EndDialog(modal_result::kOk);
}

void CVrnTablesDlg::AbortEnd() {
    readyForLine_ = false;
    Loop().KillTimer(Id(), kPaceTimer);
    EndDialog(modal_result::kAbort);
}

void CVrnTablesDlg::OnCancel() {
    if (cancelRequested_) {
        AbortEnd();
        return;
    }
    if (finished_) {
        readyForLine_ = false;
        EndDialog(modal_result::kOk);
        return;
    }
    if (ButtonsLocked()) return;  // the dump is on its way
    const int answer =
        ShowStringMessage(Loop(), Id(), str::kConfirmAbortVbsTransfer,
                          MessageBoxRequest::Icon::kQuestion, MessageBoxRequest::Buttons::kYesNo);
    if (answer != modal_result::kYes || !IsRunning() || finished_) return;
    readyForLine_ = false;
    cancelRequested_ = true;
    // With a line in flight its reply ends the dialog; between lines nothing more will come, so
    // the sending stops here.
    if (GroupsInFlight() == 0) {
        ShowMessage(str::kPowerfailReceiver, MessageBoxRequest::Icon::kWarning);
        AbortEnd();
    }
}

std::uint64_t CVrnTablesDlg::StrayRefusals() {
    const CommandEngine* engine = OwnerView().GetEngine();
    return engine != nullptr ? engine->StrayRefusals() : 0;
}

}  // namespace vadoreru
