/*
 * Turns requests for the user into messages posted to the object's own id, so that the modal boxes
 * open from OnMessage and not inside the requesting call; the Autodownload answer then goes back
 * to the engine.
 */
#include "cli/cli_host.h"

#include "engine/command_engine.h"
#include "platform/core/dialog.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

// The message carries only its number, so the text waits in pendingNotice_, a single slot: a
// second request before the first is handled replaces the text for both.
void CliHost::RequestNotice(const std::string& text) {
    pendingNotice_ = text;
    Loop().Post(Id(), kShowNotice);
}

void CliHost::RequestAutodownloadQuestion() {
    Loop().Post(Id(), kAskAutodownload);
}

void CliHost::RequestTimerFailure() {
    Loop().Post(Id(), kShowTimerFailure);
}

void CliHost::OnMessage(Message& message) {
    switch (message.number) {
        case kShowNotice: {
            MessageBoxRequest box;
            box.text = pendingNotice_;
            box.icon = MessageBoxRequest::Icon::kWarning;
            ShowMessageBox(Loop(), Id(), box);
            break;
        }
        case kAskAutodownload: {
            const int answer = ShowStringMessage(Loop(), Id(), str::kAutodownloadMode,
                                                 MessageBoxRequest::Icon::kQuestion,
                                                 MessageBoxRequest::Buttons::kYesNo);
            // Any answer other than Yes reaches the engine as false; with no engine set the answer
            // is dropped.
            if (engine_) engine_->AnswerAutodownload(answer == modal_result::kYes);
            break;
        }
        case kShowTimerFailure:
            ShowStringMessage(Loop(), Id(), str::kCouldNotCreateTimer,
                              MessageBoxRequest::Icon::kError, MessageBoxRequest::Buttons::kOk);
            break;
        default:
            break;
    }
}

}  // namespace vadoreru
