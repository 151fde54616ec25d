#include "engine/engine_questions.h"

#include <memory>

#include "engine/command_engine.h"
#include "platform/core/dialog.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {
enum QuestionMessage : int { kShowNotice = 9101, kAskAutodownload, kShowTimerFailure };
}  // namespace

void EngineQuestions::PostNotice(const std::string& text) {
    // Each notice travels with its own text, so two in a row are both shown.
    Loop().Post(Id(), kShowNotice, 0, Box(std::make_unique<std::string>(text)));
}

void EngineQuestions::PostAutodownloadQuestion() {
    Loop().Post(Id(), kAskAutodownload);
}

void EngineQuestions::PostTimerFailure() {
    Loop().Post(Id(), kShowTimerFailure);
}

void EngineQuestions::OnMessage(Message& message) {
    switch (message.number) {
        case kShowNotice: {
            const std::unique_ptr<std::string> text = message.Take<std::string>();
            if (!text) break;
            MessageBoxRequest box;
            box.text = *text;
            box.icon = MessageBoxRequest::Icon::kWarning;
            ShowMessageBox(Loop(), Id(), box);
            break;
        }
        case kAskAutodownload: {
            const int answer = ShowStringMessage(Loop(), Id(), str::kAutodownloadMode,
                                                 MessageBoxRequest::Icon::kQuestion,
                                                 MessageBoxRequest::Buttons::kYesNo);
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
