/*
 * Takes the engine's questions out of the engine's own call and puts them to the user from the
 * message loop. A Post method queues a message to the relay's own window; OnMessage later calls
 * the front end, which may stay in a modal, and hands an answer back to the engine.
 */
#include "engine/engine_questions.h"

#include <memory>

#include "engine/command_engine.h"

namespace vadoreru {

namespace {
enum QuestionMessage : int {
    kShowNotice = 9101,
    kAskAutodownload,
    kShowTimerFailure,
    kAskAccessCode,
};
}  // namespace

void QuestionRelay::PostNotice(const std::string& text) {
    // Each notice travels with its own text, so two in a row are both shown.
    Loop().Post(Id(), kShowNotice, 0, Box(std::make_unique<std::string>(text)));
}

void QuestionRelay::PostAutodownloadQuestion() {
    Loop().Post(Id(), kAskAutodownload);
}

void QuestionRelay::PostTimerFailure() {
    Loop().Post(Id(), kShowTimerFailure);
}

void QuestionRelay::PostAccessCodeQuestion(std::int32_t serialNumber) {
    Loop().Post(Id(), kAskAccessCode, serialNumber);
}

void QuestionRelay::OnMessage(Message& message) {
    switch (message.number) {
        case kShowNotice:
            if (const std::unique_ptr<std::string> text = message.Take<std::string>()) {
                questions_.ShowNotice(*text);
            }
            break;
        case kAskAutodownload: {
            const bool download = questions_.AskAutodownload();
            // The engine pointer is tested after the question returns, because SetEngine may have
            // cleared it while a modal was open; the answer is then dropped.
            if (engine_) engine_->AnswerAutodownload(download);
            break;
        }
        case kShowTimerFailure:
            questions_.ShowTimerFailure();
            break;
        case kAskAccessCode: {
            const auto serial = static_cast<std::int32_t>(message.wParam);
            const auto answer = questions_.AskAccessCode(serial);
            if (engine_) engine_->AnswerAccessCode(serial, answer);
            break;
        }
        default:
            break;
    }
}

}  // namespace vadoreru
