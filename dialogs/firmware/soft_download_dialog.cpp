/*
 * Downloads an H86 file to a Vorrin receiver line by line, with a kernel file sent first if
 * needed, and then asks for a switch to the new software where that applies. OnInitDialog checks
 * the file and sends the prepare group; OnReply then uses the group's tag to move through prepare,
 * start, data, end and done. With a kernel the start and data steps run twice, and OnTransferDone
 * clears kernelMode_ between the passes. kernelMode_, forcedMode_ and noSwitch_ decide which file
 * is read, what the start group contains and whether a switch follows.
 */
#include "dialogs/firmware/soft_download_dialog.h"

#include <algorithm>
#include <cctype>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/firmware/firmware_choosers.h"
#include "engine/command_engine.h"
#include "firmware/area_table.h"
#include "firmware/h86_name.h"
#include "firmware/kernel_file.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

using Icon = MessageBoxRequest::Icon;
using ButtonSet = MessageBoxRequest::Buttons;

// Written exactly so, "%d" included: the receivers expect this very text.
constexpr std::string_view kKernelWritePayload = " 0x28001C \"%d\" 0";

bool IsSuccess(int result) {
    return result == group_result::kDone;
}

bool Contains(const CBinaryData& reply, std::string_view text) {
    return reply.Find(text) >= 0;
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The maintenance access code as the download's "PW" writes it: unsigned, 32 bits.
std::string UnsignedAccessCode(std::int32_t code) {
    // Going through uint32_t first keeps a negative code within 32 bits where long has 64: -1 is
    // written as "=4294967295".
    return FormatC("=%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(code)));
}

}  // namespace

CVrnSoftDownloadDlg::CVrnSoftDownloadDlg(CVrnRecBaseView& owner, const DownloadRequest& request,
                                         DownloadReport& report)
    : DownloadWindow(owner, request, report), request_(request) {}

bool CVrnSoftDownloadDlg::OnInitDialog() {
    Controls().SetProgressRange(ctl::kDownloadProgress, 0, 100);
    Controls().SetProgressPos(ctl::kDownloadProgress, 0);
    CVrnRecDoc* doc = OwnerView().GetRecDoc();
    if (doc == nullptr) return false;
    // Without a thirdVersion the start group leaves out the access code and no switch is requested
    // at the end; the prepare group is still sent.
    if (doc->status.thirdVersion.empty()) {
        forcedMode_ = true;
        noSwitch_ = true;
    }
    if (!CheckFileBeforeSending()) return false;
    // areaNumber_ gets its value in CheckFileBeforeSending, so the report cannot take it earlier.
    Report().area = areaNumber_;
    SendPrepare();
    return true;
}

// The name may have been remembered from another receiver or family: the name rule, the area
// range, the file itself and its line lengths are checked again before anything is sent.
bool CVrnSoftDownloadDlg::CheckFileBeforeSending() {
    const CVrnRecDoc* doc = OwnerView().GetRecDoc();
    // The file's name supplies the version and area that later steer the kernel check, the area
    // selection and the switch.
    const auto name = firmware::ParseH86Name(request_.path);
    if (!name || name->areaNumber > firmware::MaxArea(doc->status.thirdVersion)) {
        Tell(str::kInvalidDownloadArea, Icon::kError);
        return false;
    }
    fileVersion_ = name->fileVersion;
    areaNumber_ = name->areaNumber;
    const firmware::H86FileCheck check = firmware::CheckH86File(request_.path);
    if (!check.opened) {
        Tell(str::kCouldNotOpenSoftwareFile, Icon::kError, request_.path);
        return false;
    }
    if (check.tooLongLine != 0) {
        Tell(str::kSoftwareLineTooLong, Icon::kError, request_.path,
             std::to_string(check.tooLongLine));
        return false;
    }
    return true;
}

void CVrnSoftDownloadDlg::SendPrepare() {
    const CVrnRecDoc* doc = OwnerView().GetRecDoc();
    const std::string& firmware = doc->firmwareVersion;
    const std::string& memory = doc->status.memoryText;
    SendBuilt(
        [&] {
            auto group = NewGroup();
            group->Add(Command(vorrin::kSoftwareDownload, kQuery));
            // Versions are compared as text, which orders them rightly while each field has two
            // digits: "01.02.10" sorts after "01.02.07". The query added here must stay second,
            // because OnPrepared reads its reply at index 1 and the area table at index 0.
            if (firmware >= "01.02.04" && !memory.empty() && !EqualsIgnoringCase(memory, "0mb")) {
                const bool vas = doc->vasModel && firmware >= "01.02.07";
                group->Add(Command(vas ? vorrin::kVasBuffer : vorrin::kDataLogging, kQuery));
            }
            return group;
        },
        kTagPrepare, true);
}

void CVrnSoftDownloadDlg::OnReply(int result, CVrnCmdArray& group) {
    if (CancelRequestedOutside()) abortRequested_ = true;
    // The cancel is tested before tag and result, so after it even a successful reply sends no
    // further line.
    if (abortRequested_) {
        // Before the transfer the receiver has only been asked questions: nothing to power-fail.
        if (Report().anythingSent) Tell(str::kDownloadAborted, Icon::kError);
        Abort();
        return;
    }
    switch (group.tag) {
        case kTagPrepare:
            OnPrepared(result, group);
            return;
        case kTagStart:
            if (!IsSuccess(result)) return FailStep(result, group);
            // The new software goes into the running area: it runs without a switch.
            if (group.GetCount() > 1 &&
                Contains(group.GetAt(group.GetCount() - 2).reply, "ACTIVE")) {
                noSwitch_ = true;
            }
            LockButtons(false);
            // Switched on once the start group has succeeded; the kTagData step then asks for a
            // stray refusal after each good reply.
            if (CommandEngine* engine = OwnerView().GetEngine()) engine->WatchStrayRefusals(true);
            SendNextLine();
            return;
        case kTagData:
            if (!IsSuccess(result)) return FailStep(result, group);
            // A refusal of an earlier line, which came while later ones were going.
            if (CommandEngine* engine = OwnerView().GetEngine();
                engine != nullptr && engine->TakeStrayRefusal()) {
                // This reply was itself a success, so the refusal is passed in explicitly for
                // FailStep to word the cause.
                return FailStep(group_result::kRefused, group);
            }
            SendNextLine();
            return;
        case kTagEnd:
            if (!IsSuccess(result)) return FailStep(result, group);
            // A switch reply containing "DATA" is answered with "N", otherwise with "Y". The
            // answer is kept because OnSwitchAnswerFailed chooses its message by it.
            switchAnswer_ =
                group.GetCount() > 0 && Contains(group.GetAt(0).reply, "DATA") ? "N" : "Y";
            SendCommand(family::kVorrin, vorrin::kSoftwareSwitchLine, switchAnswer_, kTagDone,
                        false);
            return;
        case kTagDone:
            if (IsSuccess(result)) return OnTransferDone();
            // By now the whole file has been sent, so a failed answer line gets its own ending
            // instead of the one for a broken transfer.
            if (group.GetCount() > 0 && group.GetAt(0).code == vorrin::kSoftwareSwitchLine) {
                return OnSwitchAnswerFailed();
            }
            return FailStep(result, group);
        default:
            Abort();
    }
}

void CVrnSoftDownloadDlg::OnPrepared(int result, CVrnCmdArray& group) {
    if (!IsSuccess(result)) {
        // This refusal is the one failure that leads on to the transfer; the area table, the
        // kernel check and the confirmation question are skipped.
        if (result == group_result::kRefused && group.GetCount() > 0 &&
            Contains(group.GetAt(0).reply, "Autodownload mode!")) {
            // No software to ask: straight to the transfer.
            StartTransfer();
            return;
        }
        Tell(str::kCouldNotReadSoftwareTable, Icon::kError);
        Abort();
        return;
    }
    // Two replies are there if SendPrepare added the second query; with a single reply this test
    // does not apply.
    if (group.GetCount() == 2 && Trimmed(group.GetAt(1).reply.Text()) == "ON") {
        const CVrnRecDoc* doc = OwnerView().GetRecDoc();
        Tell(doc->vasModel ? str::kVasBufferingEnabled : str::kDataLoggingEnabled, Icon::kError);
        Abort();
        return;
    }
    const auto rows = firmware::ReadAreaTable(group.GetAt(0).reply.View());
    if (!rows) {
        Tell(str::kCouldNotReadSoftwareTable, Icon::kError);
        Abort();
        return;
    }
    const firmware::AreaSummary areas = firmware::SummariseAreas(*rows, areaNumber_);
    if (!KernelAndConfirmationSteps(areas.kernelVersion, areas.targetVersion, areas.activeVersion,
                                    areas.activeArea)) {
        Decline();
        return;
    }
    StartTransfer();
}

// Returns true when the transfer may start. The kernel check comes first because it can set
// kernelMode_ and kernelPath_, which StartTransfer reads, and kernelChosenByHand_, which drops the
// question at the end.
bool CVrnSoftDownloadDlg::KernelAndConfirmationSteps(const std::string& kernelVersion,
                                                     const std::string& targetVersion,
                                                     const std::string& activeVersion,
                                                     int activeArea) {
    switch (firmware::CheckKernelCompatibility(kernelVersion, fileVersion_, areaNumber_)) {
        case firmware::KernelFit::kIncompatible:
            Tell(str::kIncompatibleWithKernel, Icon::kError, fileVersion_, kernelVersion);
            return false;
        case firmware::KernelFit::kDoubtful:
            if (Ask(str::kMayBeIncompatibleWithKernel, ButtonSet::kYesNo, Icon::kWarning,
                    fileVersion_, kernelVersion) != modal_result::kYes) {
                return false;
            }
            break;
        case firmware::KernelFit::kKernelUpdateNeeded: {
            const int answer =
                Ask(str::kKernelUpdateNeeded, ButtonSet::kYesNoCancel, Icon::kQuestion);
            // Yes searches for a kernel file first, No goes straight to the chooser, and kIgnore
            // carries on without a kernel update.
            if (answer == modal_result::kYes || answer == modal_result::kNo) {
                if (!FindOrChooseKernel(answer == modal_result::kYes)) return false;
            } else if (answer != modal_result::kIgnore) {
                return false;
            }
            break;
        }
        case firmware::KernelFit::kCompatible:
            break;
    }
    // A kernel found by the search still leads to the question below; one picked by hand does not.
    if (!OwnerView().ConfirmSoftwareDownload() || kernelChosenByHand_) return true;
    const std::string area = std::to_string(areaNumber_);
    int question = str::kConfirmDownloadToArea;
    std::string second;
    if (areaNumber_ == 0) {
        return Ask(str::kConfirmOverwriteKernel, ButtonSet::kYesNo, Icon::kQuestion,
                   targetVersion) == modal_result::kYes;
    }
    // The active area must be tested first: it can have a targetVersion too and would then get the
    // ordinary overwrite question. When neither test applies, the plain question is asked with an
    // empty second argument.
    if (areaNumber_ == activeArea) {
        question = str::kConfirmOverwriteActiveArea;
        second = activeVersion;
    } else if (!targetVersion.empty()) {
        question = str::kConfirmOverwriteArea;
        second = targetVersion;
    }
    return Ask(question, ButtonSet::kYesNo, Icon::kQuestion, area, second) == modal_result::kYes;
}

bool CVrnSoftDownloadDlg::FindOrChooseKernel(bool searchFirst) {
    if (searchFirst) {
        if (auto found = firmware::FindKernelFile(request_.path)) {
            kernelPath_ = *found;
            kernelMode_ = true;
        } else if (Ask(str::kKernelNotFoundSearchManually, ButtonSet::kYesNo, Icon::kQuestion) !=
                   modal_result::kYes) {
            Tell(str::kOperationAborted, Icon::kError);
            return false;
        }
    }
    // kernelMode_ is still false here either because no search was wanted or because it found
    // nothing and the user agreed to look by hand.
    if (!kernelMode_) {
        const auto chosen = ChooseKernelFile(Loop(), Id());
        if (!chosen) {
            Tell(str::kOperationAborted, Icon::kError);
            return false;
        }
        kernelPath_ = *chosen;
        kernelMode_ = true;
        kernelChosenByHand_ = true;
    }
    // The kernel goes first: its lines must fit as well before anything is sent.
    const firmware::H86FileCheck check = firmware::CheckH86File(kernelPath_);
    if (!check.opened) {
        Tell(str::kCouldNotOpenSoftwareFile, Icon::kError, kernelPath_);
        return false;
    }
    if (check.tooLongLine != 0) {
        Tell(str::kSoftwareLineTooLong, Icon::kError, kernelPath_,
             std::to_string(check.tooLongLine));
        return false;
    }
    return true;
}

void CVrnSoftDownloadDlg::StartTransfer() {
    const std::string& path = kernelMode_ ? kernelPath_ : request_.path;
    if (!reader_.Open(path)) {
        Tell(str::kCouldNotOpenSoftwareFile, Icon::kError, path);
        Tell(str::kDownloadAborted, Icon::kError);
        Abort();
        return;
    }
    // The counters restart for each file; OnTransferDone has added the kernel's bytes to the
    // report before it calls here again.
    lineNumber_ = 0;
    bytesSent_ = 0;
    TransferStarting();
    const std::int32_t code = OwnerView().AccessCode();
    SendBuilt(
        [&] {
            auto group = NewGroup();
            if (kernelMode_) {
                group = BuildMaintGroup();
                // The write goes in ahead of the maintenance group's last command, and the access
                // code and area selection follow behind that group.
                group->InsertAt(group->GetCount() - 1,
                                Command(vorrin::kMaintenanceWrite, kKernelWritePayload));
            }
            if (!forcedMode_) group->Add(Command(vorrin::kPassword, UnsignedAccessCode(code)));
            group->Add(
                Command(vorrin::kSoftwareDownload, FormatC("=%d", kernelMode_ ? 0 : areaNumber_)));
            group->Add(Command(vorrin::kDownloadConfirmation, kQuery));
            return group;
        },
        kTagStart, true);
}

void CVrnSoftDownloadDlg::SendNextLine() {
    const auto line = reader_.NextLine();
    if (!line) {
        // NextLine returns nothing both at the end of the file and after a read error; ReadFailed
        // tells them apart, so a file cut short by an error does not count as complete.
        if (reader_.ReadFailed()) {
            Tell(str::kCouldNotReadSoftwareFile, Icon::kError,
                 kernelMode_ ? kernelPath_ : request_.path);
            Tell(str::kDownloadAborted, Icon::kError);
            Abort();
            return;
        }
        EndOfFile();
        return;
    }
    ++lineNumber_;
    // The final line travels under its own command code. It is recognised by the reader already
    // standing at the end of the file once the line has been read.
    const bool last = reader_.Position() == reader_.Length();
    SendCommand(family::kVorrin, last ? vorrin::kLastDataLine : vorrin::kDataLine, *line, kTagData,
                false);
    const std::uint64_t length = reader_.Length();
    // The percentage includes the line just sent: at position 500 of 2000 bytes it shows 25. An
    // empty length counts as 100, which avoids a division by zero.
    ShowPercent(length == 0 ? 100 : static_cast<int>(reader_.Position() * 100 / length));
    RateDisplay(bytesSent_, length);
    bytesSent_ = reader_.Position();
    SetProgressBytes(bytesSent_, length, kernelMode_);
}

void CVrnSoftDownloadDlg::EndOfFile() {
    // A switch belongs to the chosen file, not to the kernel pass. Without one, the transfer
    // counts as done with no further command.
    if (request_.autoSwitch && !noSwitch_ && !kernelMode_) {
        SendCommand(family::kVorrin, vorrin::kSoftwareSwitch, FormatC("=%d", areaNumber_), kTagEnd,
                    false);
        return;
    }
    OnTransferDone();
}

void CVrnSoftDownloadDlg::OnTransferDone() {
    reader_.Close();
    // Added and not assigned, so that both passes count: a kernel of 3000 bytes and a file of
    // 50000 give 53000.
    Report().bytes += bytesSent_;
    if (kernelMode_) {
        // The kernel is in; now the chosen file, without the access code.
        kernelMode_ = false;
        // StartTransfer leaves out the access code while forcedMode_ is set; the flag is cleared
        // again when the second pass ends.
        forcedMode_ = true;
        ShowPercent(100);
        StartTransfer();
        return;
    }
    forcedMode_ = false;
    Finish();
}

// The software is in the receiver; only the switch to it did not happen, or was not confirmed.
void CVrnSoftDownloadDlg::OnSwitchAnswerFailed() {
    Report().bytes += bytesSent_;
    if (switchAnswer_ == "N") {
        Tell(str::kCouldNotSwitchSoftwareIsData, Icon::kError);
    } else {
        Tell(str::kSwitchNotConfirmed, Icon::kWarning);
    }
    // This path does not go through Abort, so it closes the reader and adds the bytes itself.
    reader_.Close();
    EndAborted(false);
}

// Names the step that failed and the cause, then ends the download. The step comes from the code
// of the command at the group's cursor, the cause from result.
void CVrnSoftDownloadDlg::FailStep(int result, const CVrnCmdArray& group) {
    if (group.GetCount() == 0) {
        Tell(str::kDownloadAborted, Icon::kError);
        Abort();
        return;
    }
    // The clamp keeps the index valid: in a group of 3, a cursor of 3 would give entry 2. The
    // empty group was dealt with above, as the upper bound would be -1.
    const int at = std::clamp(group.cursor, 0, group.GetCount() - 1);
    const CVrnCmd& cmd = group.GetAt(at);
    std::string step;
    switch (cmd.code) {
        case vorrin::kPassword:
            step = LoadString(str::kStepAccessCode);
            break;
        case vorrin::kMaintenanceMode:
        case vorrin::kMaintenanceWrite:
            step = LoadString(str::kStepMaintenance);
            break;
        case vorrin::kSoftwareDownload:
            step = InsertArguments(LoadString(str::kStepAreaSelection),
                                   std::to_string(kernelMode_ ? 0 : areaNumber_));
            break;
        case vorrin::kDownloadConfirmation:
            step = LoadString(str::kStepDownloadConfirmation);
            break;
        case vorrin::kSoftwareSwitch:
            step = LoadString(str::kStepSwitchRequest);
            break;
        default:
            // Codes without a case of their own, the data lines among them, are described by the
            // line number in the current file.
            step = InsertArguments(LoadString(str::kStepFileLine), std::to_string(lineNumber_));
            break;
    }
    std::string cause;
    if (result == group_result::kTimeout) {
        cause = LoadString(str::kCauseTimeout);
    } else if (result == group_result::kRefused) {
        // The receiver's own words are shown when there are some; a reply of blanks alone counts
        // as none and gives the general refusal text.
        const std::string said = Trimmed(cmd.reply.Text());
        cause = said.empty() ? std::string(LoadString(str::kCauseRefused))
                             : InsertArguments(LoadString(str::kCauseErrorOnLine), said);
    } else {
        cause = LoadString(str::kCauseLinkFailed);
    }
    Tell(str::kDownloadStoppedAt, Icon::kError, step, cause);
    Tell(str::kDownloadAborted, Icon::kError);
    Abort();
}

void CVrnSoftDownloadDlg::Abort() {
    reader_.Close();
    Report().bytes += bytesSent_;
    // Cleared once counted, so a further call would not add the same bytes again.
    bytesSent_ = 0;
    EndAborted(abortRequested_ || declined_);
}

void CVrnSoftDownloadDlg::Decline() {
    // Must be set before Abort, which reads it to report the end as the user's choice.
    declined_ = true;
    Abort();
}

int CVrnSoftDownloadDlg::CancelQuestion() const {
    return str::kConfirmAbortKernelDownload;
}

}  // namespace vadoreru
