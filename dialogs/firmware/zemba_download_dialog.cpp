/*
 * Loads a binary image into a receiver through its boot loader, one command group at a time.
 * Opening the window checks the image and wakes the loader; from then on OnReply picks the next
 * step by the finished group's tag: prepare, loader handshake, start, data blocks, end. Each data
 * reply triggers the next block, so bytesSent_ is the position that carries the transfer from
 * reply to reply. Raw receive must be on before the first loader command and is switched off on
 * success, on failure and in the destructor. A successful end may wait on a timer before the line
 * speed is restored.
 */
#include "dialogs/firmware/zemba_download_dialog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "engine/command_engine.h"
#include "engine/version_compare.h"
#include "firmware/image_names.h"
#include "firmware/zemba_image.h"
#include "link/receiver_link.h"
#include "resources/control_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

using Icon = MessageBoxRequest::Icon;

// Receivers after this software keep sending their status and position while the loader is
// asked for; they are told to stop first.
constexpr std::string_view kQuietOutputsAbove = "1.20.03";
// OnPrepared compares the PC's remembered speed with this to decide whether a failed wake-up is
// worth repeating.
constexpr int kBootLoaderBaud = 38400;
// After the loader's "U" the receiver restarts: the PC waits before it goes back to its speed.
constexpr int kRestartTimer = 1;
constexpr int kRestartWaitMs = 3000 + 500;
// SendBlock compares the first byte of the reply to the block check with this value.
constexpr std::uint8_t kSendAgain = 0x03;

// The receiver's software version as the image name is compared with it.
std::string ReceiverVersionText(const CVrnRecDoc* doc) {
    // A missing document or a text shorter than 14 characters gives an empty result, which cannot
    // equal a non-empty version taken from an image name.
    if (doc == nullptr || doc->softwareVersion.size() < 14) return {};
    return doc->softwareVersion;
}

// A payload of raw bytes in the commands' binary text form: 0xFF, the count less one, the bytes
// (taken as they stand, a block beginning with 0xFF would be read as that form itself).
std::string BinaryPayload(std::span<const std::uint8_t> bytes) {
    // Storing the count less one lets 256 bytes fit in one byte: 256 is written as 0xFF and a
    // single byte as 0x00. The span must not be empty, as a count of zero would also come out as
    // 0xFF.
    std::string text = {'\xFF', static_cast<char>(bytes.size() - 1)};
    text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text;
}

// The length goes most significant byte first: 0x00012345 becomes 00 01 23 45, behind the prefix
// FF 03.
std::string LengthPayload(std::uint32_t length) {
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>((length >> (24 - 8 * i)) & 0xFF);
    return BinaryPayload(bytes);
}

// Gives the first command with this code, or null when the group has none. The pointer refers into
// the group and must not outlive it.
const CVrnCmd* FindCode(const CVrnCmdArray& group, int code) {
    for (int i = 0; i < group.GetCount(); ++i) {
        if (group.GetAt(i).code == code) return &group.GetAt(i);
    }
    return nullptr;
}

}  // namespace

ZembaDownloadDlg::ZembaDownloadDlg(CVrnRecBaseView& owner, const DownloadRequest& request,
                                   DownloadReport& report, bool forcedMode)
    : DownloadWindow(owner, request, report), forcedMode_(forcedMode) {}

// Covers the ways out that pass through neither OnEnded nor Fail; after those two, the same state
// is simply cleared once more.
ZembaDownloadDlg::~ZembaDownloadDlg() {
    Loop().KillTimer(Id(), kRestartTimer);
    SetRawReceive(false);
}

bool ZembaDownloadDlg::OnInitDialog() {
    Controls().SetProgressRange(ctl::kDownloadProgress, 0, 100);
    Controls().SetProgressPos(ctl::kDownloadProgress, 0);
    if (AlreadyLoaded()) {
        Tell(str::kSoftwareAlreadyLoaded, Icon::kInformation);
        return false;
    }
    // The image is read and checked before the receiver is asked into its boot loader: a bad
    // file must never strand a receiver there.
    if (!PrepareImage()) return false;
    if (OwnerView().ConfirmSoftwareDownload() && !ConfirmImageDownload()) {
        declined_ = true;
        return false;
    }
    SetStep(str::kStepPreparingReceiver);
    // Must precede SendPrepare, so that the loader's very first answer is already read raw.
    SetRawReceive(true);
    SendPrepare();
    return true;
}

// A file name that yields no version never counts as loaded, so the download goes on.
bool ZembaDownloadDlg::AlreadyLoaded() {
    const auto version = firmware::ZembaVersionText(Request().path);
    return version && *version == ReceiverVersionText(OwnerView().GetRecDoc());
}

bool ZembaDownloadDlg::PrepareImage() {
    const std::string& path = Request().path;
    if (!CheckBinaryImageName(path)) return false;
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    // Opening a directory as a stream can succeed on some platforms, hence the second test; the
    // overload with an error code reports trouble without throwing.
    if (!file || !std::filesystem::is_regular_file(path, error)) {
        Tell(str::kCouldNotOpenSoftwareFile, Icon::kError, path);
        return false;
    }
    std::vector<std::uint8_t> bytes(firmware::kZembaImageSize);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the stream's end and fail bits but not its bad bit, so
    // it passes here. The resize below cuts the buffer to the bytes really read, and
    // PrepareZembaImage then judges the size.
    if (file.bad()) {
        Tell(str::kCouldNotReadSoftwareFile, Icon::kError, path);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    SetStep(str::kStepCheckingFile);
    firmware::ZembaImage image = firmware::PrepareZembaImage(
        bytes, [this](int percent) { Controls().SetProgressPos(ctl::kDownloadProgress, percent); });
    if (image.error != firmware::ZembaImageError::kNone) {
        Tell(image.error == firmware::ZembaImageError::kTooSmall ? str::kZembaImageTooSmall
                                                                 : str::kZembaImageBreaksProtocol,
             Icon::kError);
        return false;
    }
    // The image is kept in a member because SendBlock cuts blocks from it over many replies. It
    // reads up to transferLength_, so both values must come from the same preparation.
    image_ = std::move(image.bytes);
    transferLength_ = image.transferLength;
    // The check used the same bar for its own percentage, so it starts again from zero for the
    // download.
    Controls().SetProgressPos(ctl::kDownloadProgress, 0);
    return true;
}

void ZembaDownloadDlg::SendPrepare() {
    const CVrnRecDoc* doc = OwnerView().GetRecDoc();
    SendBuilt(
        [&] {
            auto group = NewGroup();
            // The comparison is strict: version 1.20.03 itself gets only the wake-up, as does a
            // receiver in forced mode or one without a document.
            if (!forcedMode_ && doc != nullptr &&
                CompareVersion(doc->softwareVersion, kQuietOutputsAbove) > 0) {
                group->Add(Command(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,OFF"));
                group->Add(Command(family::kZemba, zemba::kSetMessageOutput, "LBR,GGA,B,OFF"));
            }
            // The wake-up may be the first or the third command of the group, which is why
            // OnPrepared looks for it by code and not by position.
            group->Add(Command(family::kZemba, zemba::kBootChangeSpeed, kQuery));
            return group;
        },
        kTagPrepare, true);
}

void ZembaDownloadDlg::OnReply(int result, CVrnCmdArray& group) {
    if (CancelRequestedOutside()) abortRequested_ = true;
    // Tested before the tag, so a cancel during any step ends the download at the next reply, with
    // the abort message but no error of its own.
    if (abortRequested_) return Fail(0);
    const bool ok = result == group_result::kDone;
    switch (group.tag) {
        case kTagPrepare:
            return OnPrepared(ok, group);
        case kTagBootLoader:
            if (!ok) return Fail(str::kCouldNotCompleteDownload);
            Controls().SetProgressPos(ctl::kDownloadProgress, 100);
            return StartTransfer();
        case kTagStart:
            if (ok) {
                LockButtons(false);
                SetStep(0);
                // Null stands for "no block sent yet", so there is no check reply to look at.
                return SendBlock(nullptr);
            }
            // The start group goes out at most three times: the first two failures restart it and
            // the third gives up. StartTransfer leaves retryCount_ alone, since resetting it there
            // would remove this limit.
            if (++retryCount_ < kStartTries) return StartTransfer();
            return Fail(str::kCouldNotCompleteDownload);
        case kTagData:
            if (!ok) return Fail(str::kCouldNotCompleteDownload);
            return SendBlock(&group);
        case kTagEnd:
            if (!ok) return Fail(str::kCouldNotCompleteDownload);
            return OnEnded();
        default:
            Fail(0);
    }
}

void ZembaDownloadDlg::OnPrepared(bool ok, CVrnCmdArray& group) {
    if (!ok) {
        // The loader may not have heard the wake-up: it goes again, a few times at most, unless
        // the PC's line was at the loader's speed already.
        const CVrnRecDoc* doc = OwnerView().GetRecDoc();
        // With a limit of 3, the first and second failures send the wake-up again and the third
        // gives up. Only the wake-up is repeated, not the commands that silence the outputs.
        if (doc != nullptr && doc->RememberedBaud() != kBootLoaderBaud &&
            ++wakeUpTries_ < kWakeUpTries) {
            SendCommand(family::kZemba, zemba::kBootChangeSpeed, kQuery, kTagPrepare, true);
            return;
        }
        return Fail(str::kCouldNotVerifyMemoryDevice);
    }
    const CVrnCmd* wakeUp = FindCode(group, zemba::kBootChangeSpeed);
    // A finished group is not enough: the loader counts as reached only if its reply contains
    // "####".
    if (wakeUp == nullptr || wakeUp->reply.Find("####") < 0) {
        return Fail(str::kBootLoaderNoResponse);
    }
    Controls().SetProgressPos(ctl::kDownloadProgress, 50);
    // Forced mode leaves out the handshake and reset request below and goes straight to the
    // transfer.
    if (forcedMode_) {
        Controls().SetProgressPos(ctl::kDownloadProgress, 100);
        return StartTransfer();
    }
    SendBuilt(
        [&] {
            auto handshake = NewGroup();
            handshake->Add(Command(family::kZemba, zemba::kBootHandshake, kQuery));
            handshake->Add(Command(family::kZemba, zemba::kBootResetRequest, kQuery));
            return handshake;
        },
        kTagBootLoader, true);
}

// Also runs for each retry of the start, so it puts the position, the repeat count and the
// first-block mark back; the next SendBlock then begins at the first byte and sends the length
// again.
void ZembaDownloadDlg::StartTransfer() {
    Controls().SetProgressPos(ctl::kDownloadProgress, 0);
    SetStep(str::kStepPreparingDownload);
    bytesSent_ = 0;
    sendsOfBlock_ = 0;
    imageBegun_ = false;
    TransferStarting();
    SendBuilt(
        [&] {
            auto group = NewGroup();
            if (!forcedMode_) group->Add(Command(family::kZemba, zemba::kBootChangeSpeed, kQuery));
            group->Add(Command(family::kZemba, zemba::kBootHandshake, kQuery));
            return group;
        },
        kTagStart, true);
}

// Called once at the start and then for each finished data group. It first judges the previous
// block by its check reply, then sends the next block or, at the end of the image, the start
// command.
void ZembaDownloadDlg::SendBlock(const CVrnCmdArray* previous) {
    if (abortRequested_) return Fail(0);
    const std::size_t block = firmware::kZembaBlockSize;
    if (previous != nullptr) {
        const CVrnCmd* check = FindCode(*previous, zemba::kBootBlockCheck);
        const bool again = check != nullptr && check->reply.Size() > 0 &&
                           static_cast<std::uint8_t>(check->reply.View()[0]) == kSendAgain;
        if (again) {
            // The same block goes again, a bounded number of times.
            bytesSent_ -= std::min<std::uint64_t>(bytesSent_, block);
            // The count rises with each "send again" for the same block. Nine of them lead to nine
            // repeats, ten sends in all; the tenth ends the download.
            if (++sendsOfBlock_ >= kBlockSends) return Fail(str::kCouldNotCompleteDownload);
        } else {
            // An accepted block clears the count, so the limit holds for each block and not for
            // the whole image.
            sendsOfBlock_ = 0;
        }
    }
    // Reached only after the last block's reply has been judged. A length of zero also leaves
    // here, which keeps the percentage below from dividing by zero.
    if (bytesSent_ >= transferLength_) {
        SendCommand(family::kZemba, zemba::kBootStart, kQuery, kTagEnd, true);
        return;
    }
    // The last block may be shorter: of 1000 bytes in blocks of 256, 768 have gone after three
    // blocks and n is 232.
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(block, transferLength_ - bytesSent_));
    const std::span<const std::uint8_t> bytes(image_.data() + bytesSent_, n);
    const std::uint8_t check = firmware::BlockCheckByte(bytes);
    // Taken before imageBegun_ is set below. The length goes ahead of the first block only; a
    // repeat of that block is sent without it.
    const bool first = !imageBegun_;
    SendBuilt(
        [&] {
            auto group = NewGroup();
            if (first) {
                group->Add(
                    Command(family::kZemba, zemba::kBootReset, LengthPayload(transferLength_)));
            }
            group->Add(Command(family::kZemba, zemba::kBootBlock, BinaryPayload(bytes)));
            // The check byte follows its block in the same group, so one reply to the group
            // settles whether the block was accepted. Its payload is FF 00 and the byte itself.
            group->Add(Command(family::kZemba, zemba::kBootBlockCheck,
                               BinaryPayload(std::span<const std::uint8_t>(&check, 1))));
            return group;
        },
        kTagData, false);
    imageBegun_ = true;
    SetProgressBytes(bytesSent_ + n, transferLength_, false);
    // The block just handed over is already counted: the first 256 of 1024 bytes show 25 percent.
    // The product is formed in 64 bits, so a large image does not overflow it.
    ShowPercent(static_cast<int>((bytesSent_ + n) * 100 / transferLength_));
    RateDisplay(bytesSent_, transferLength_);
    // The position moves on before the loader has answered, so it counts bytes handed over and not
    // bytes accepted.
    bytesSent_ += n;
}

void ZembaDownloadDlg::OnEnded() {
    SetRawReceive(false);
    Report().bytes = bytesSent_;
    const CVrnRecDoc* doc = OwnerView().GetRecDoc();
    // A remembered speed of 0 means there is none to go back to, and the download finishes without
    // the wait.
    if (doc != nullptr && doc->RememberedBaud() != 0) {
        // The receiver restarts at its own speed; the PC follows once it has.
        LockButtons(true);
        // The buttons stay locked for these 3.5 seconds, until OnTimer has restored the speed and
        // finishes the download.
        Loop().SetTimer(Id(), kRestartTimer, kRestartWaitMs, EventLoop::TimerKind::kPrecise);
        return;
    }
    Finish();
}

void ZembaDownloadDlg::OnTimer(int timerId) {
    if (timerId != kRestartTimer) return;
    // Stopped at its first tick, so that the speed is restored and Finish is called once. The
    // document is looked up again, as it may be null by now.
    Loop().KillTimer(Id(), kRestartTimer);
    if (CVrnRecDoc* doc = OwnerView().GetRecDoc()) doc->RestoreBaud();
    LockButtons(false);
    Finish();
}

// Sets the link and the command engine together so that they agree on the mode; either may be
// absent and is then passed over.
void ZembaDownloadDlg::SetRawReceive(bool on) {
    if (ReceiverLink* link = OwnerView().GetLink()) link->rawReceive = on;
    if (CommandEngine* engine = OwnerView().GetEngine()) engine->SetDownloading(on);
}

void ZembaDownloadDlg::SetStep(int stringId) {
    Controls().SetText(ctl::kDownloadStepText,
                       stringId == 0 ? std::string() : std::string(LoadString(stringId)));
}

void ZembaDownloadDlg::Fail(int message) {
    SetRawReceive(false);
    if (message != 0) Tell(message, Icon::kError);
    // Shown after the cause, if there was one. A cancel brings it even before any block has gone,
    // while an error before the first block shows its cause alone.
    if (abortRequested_ || imageBegun_) Tell(str::kDownloadAborted, Icon::kError);
    Report().bytes = bytesSent_;
    // The flag tells an end the user asked for from one caused by an error.
    EndAborted(abortRequested_ || declined_);
}

}  // namespace vadoreru
