/*
 * Sends an image file to an Ostrel receiver as a chain of requests in which the reply to one
 * triggers the next. OnInitDialog checks the file and sends the prepare group; from then on
 * OnReply picks the step by the group's tag: prepare, start, data blocks, end check, mode 0.
 * bytesSent_ is both the progress count and the offset of the next block, so it must match the
 * read position of file_. Failures and cancels go through EndDownloadMode, which sets ending_ so
 * that the next reply, whatever its result, ends the download in AbortNow.
 */
#include "dialogs/firmware/ostrel_download_dialog.h"

#include <filesystem>
#include <system_error>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "firmware/h86_name.h"
#include "firmware/image_names.h"
#include "resources/control_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

using Icon = MessageBoxRequest::Icon;

// The block offsets travel as five hexadecimal digits.
constexpr std::uint64_t kLargestImage = 0xFFFFF;
constexpr std::size_t kBlockSize = 128;
constexpr int kMostTries = 3;
// The unfilled part of the bar by restarts used: red, orange, yellow.
constexpr std::uint32_t kRetryColours[kMostTries] = {0xFF0000, 0xFFA500, 0xFFFF00};

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

COstrelDownloadDlg::COstrelDownloadDlg(CVrnRecBaseView& owner, const DownloadRequest& request,
                                       DownloadReport& report, bool forcedMode)
    : DownloadWindow(owner, request, report), forcedMode_(forcedMode) {}

bool COstrelDownloadDlg::OnInitDialog() {
    Controls().SetProgressRange(ctl::kDownloadProgress, 0, 100);
    Controls().SetProgressPos(ctl::kDownloadProgress, 0);
    const std::string& path = Request().path;
    // A name remembered from another family, or an image the offsets cannot address, is refused
    // before the receiver hears anything.
    std::error_code error;
    if (!CheckBinaryImageName(path)) return false;
    if (!std::filesystem::is_regular_file(path, error)) {
        Tell(str::kCouldNotOpenSoftwareFile, Icon::kError, path);
        return false;
    }
    // On failure file_size returns the largest possible value and sets error, so an unreadable
    // size is refused too. The limit is 1,048,575 bytes.
    if (std::filesystem::file_size(path, error) > kLargestImage || error) {
        Tell(str::kOstrelImageTooLarge, Icon::kError, path);
        return false;
    }
    // A name that yields no version key skips this comparison and the download goes on.
    if (const auto key = firmware::OstrelVersionKey(path)) {
        const CVrnRecDoc* doc = OwnerView().GetRecDoc();
        if (doc && *key == firmware::OstrelReceiverKey(doc->firmwareVersion)) {
            Tell(str::kSoftwareAlreadyLoaded, Icon::kInformation);
            return false;
        }
    }
    SendBuilt(
        [&] {
            auto group = NewGroup();
            // In forced mode the group stays empty, and OnReply goes on to StartTransfer without
            // looking for a memory device answer.
            if (!forcedMode_) {
                group->Add(Command(family::kOstrelMkIV, ostrel::kDownloadMode, "1"));
                group->Add(Command(family::kOstrelMkIV, ostrel::kDownloadTransfer, kQuery));
            }
            return group;
        },
        kTagPrepare, true);
    return true;
}

void COstrelDownloadDlg::Send(int code, std::optional<std::string_view> payload, int tag) {
    SendCommand(family::kOstrelMkIV, code, payload, tag, false);
}

void COstrelDownloadDlg::OnReply(int result, CVrnCmdArray& group) {
    if (CancelRequestedOutside()) abortRequested_ = true;
    const bool ok = result == group_result::kDone;
    // This test must come before the tag is looked at: the closing mode 0 carries kTagDone, which
    // would otherwise pass for a finished download, and a failed reply would send mode 0 once
    // more.
    if (ending_) {
        // The receiver has been told mode 0 (or could not be): now the download ends.
        if (endMessage_ != 0) Tell(endMessage_, Icon::kError);
        if (abortRequested_) Tell(str::kDownloadAborted, Icon::kError);
        return AbortNow();
    }
    if (abortRequested_) return EndDownloadMode(0);
    switch (group.tag) {
        case kTagPrepare:
            if (!ok) return EndDownloadMode(str::kCouldNotVerifyMemoryDevice);
            if (forcedMode_) return StartTransfer();
            // The answer belongs to the query, the second command of the prepare group; the count
            // is tested first because GetAt(1) needs two entries.
            if (group.GetCount() < 2 || Trimmed(group.GetAt(1).reply.Text()) != "1,1") {
                return EndDownloadMode(str::kUnrecognisedMemoryDevice);
            }
            if (OwnerView().ConfirmSoftwareDownload() && !ConfirmImageDownload()) {
                declined_ = true;
                return EndDownloadMode(0);
            }
            return StartTransfer();
        case kTagStart:
        case kTagData:
            if (ok) {
                if (group.tag == kTagStart) LockButtons(false);
                return SendBlock();
            }
            // A restart does not reset retryCount_, so the limit covers the whole download: the
            // first and second failures restart with the texts for tries 2 and 3, and the third
            // ends it.
            if (++retryCount_ < kMostTries) {
                // The bar's unfilled part tells the restarts at a glance: orange, then yellow.
                Controls().SetProgressRemainder(ctl::kDownloadProgress, kRetryColours[retryCount_]);
                Controls().SetText(ctl::kDownloadStepText,
                                   InsertArguments(LoadString(str::kRestartingTransfer),
                                                   std::to_string(retryCount_ + 1)));
                return StartTransfer();
            }
            return EndDownloadMode(str::kCouldNotCompleteDownload);
        case kTagEnd:
            if (!ok) return EndDownloadMode(str::kCouldNotCompleteDownload);
            Send(ostrel::kDownloadMode, "0", kTagDone);
            return;
        case kTagDone:
            if (!ok) return EndDownloadMode(str::kCouldNotCompleteDownload);
            file_.close();
            Report().bytes = bytesSent_;
            return Finish();
        default:
            AbortNow();
    }
}

void COstrelDownloadDlg::StartTransfer() {
    if (!file_.is_open()) file_.open(Request().path, std::ios::binary);
    // A restart may find the stream with its fail bit set by a short read, and seekg would then do
    // nothing, so the state is cleared first.
    file_.clear();
    file_.seekg(0);
    std::error_code error;
    length_ = std::filesystem::file_size(Request().path, error);
    if (!file_.is_open() || !file_ || error) {
        Tell(str::kCouldNotOpenSoftwareFile, Icon::kError, Request().path);
        abortRequested_ = true;
        return EndDownloadMode(0);
    }
    // The offset returns to 0 together with the file position; otherwise the blocks of a restart
    // would carry wrong addresses.
    bytesSent_ = 0;
    TransferStarting();
    ShowPercent(0);
    auto group = NewGroup();
    if (!forcedMode_) group->Add(Command(family::kOstrelMkIV, ostrel::kDownloadMode, "2"));
    SendGroup(std::move(group), kTagStart, true);
}

void COstrelDownloadDlg::SendBlock() {
    const std::uint64_t position = bytesSent_;
    char block[kBlockSize];
    file_.read(block, kBlockSize);
    const auto n = static_cast<std::size_t>(file_.gcount());
    // A short last block sets the end and fail bits as well, so bad() is what marks a real read
    // error.
    if (file_.bad()) {
        Tell(str::kCouldNotReadSoftwareFile, Icon::kError, Request().path);
        abortRequested_ = true;
        return EndDownloadMode(0);
    }
    // Nothing left to read means the last block has been acknowledged. An empty file gets here on
    // the first call.
    if (n == 0) {
        Send(ostrel::kDownloadCheck, std::nullopt, kTagEnd);
        return;
    }
    // The second block starts at 128, so its payload is "00080," followed by two digits for each
    // byte, 256 for a full block.
    std::string payload = FormatC("%05llX,", static_cast<unsigned long long>(position));
    for (std::size_t i = 0; i < n; ++i) {
        // Without the cast through unsigned char, a byte of 0x80 or more could be sign-extended
        // and print as eight digits.
        payload += FormatC("%02X", static_cast<unsigned>(static_cast<unsigned char>(block[i])));
    }
    Send(ostrel::kDownloadData, payload, kTagData);
    ShowPercent(length_ == 0 ? 100 : static_cast<int>((position + n) * 100 / length_));
    RateDisplay(bytesSent_, length_);
    bytesSent_ += n;
    SetProgressBytes(bytesSent_, length_, false);
}

void COstrelDownloadDlg::EndDownloadMode(int message) {
    ending_ = true;
    endMessage_ = message;
    Send(ostrel::kDownloadMode, "0", kTagDone);
}

void COstrelDownloadDlg::AbortNow() {
    file_.close();
    Report().bytes = bytesSent_;
    // A No to the download question is reported as the user's choice, just like a cancel.
    EndAborted(abortRequested_ || declined_);
}

}  // namespace vadoreru
