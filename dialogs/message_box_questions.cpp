/*
 * Puts each engine question on the event loop and owner window given at construction, and hands
 * the user's answer back as the return value.
 */
#include "dialogs/message_box_questions.h"

#include "dialogs/access_code_question.h"
#include "platform/core/dialog.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

void MessageBoxQuestions::ShowNotice(const std::string& text) {
    MessageBoxRequest box;
    // The text is shown unchanged; whatever is not set here keeps the request's defaults.
    box.text = text;
    box.icon = MessageBoxRequest::Icon::kWarning;
    ShowMessageBox(loop_, owner_, box);
}

bool MessageBoxQuestions::AskAutodownload() {
    // Only Yes gives true; every other result counts as no.
    return ShowStringMessage(loop_, owner_, str::kAutodownloadMode,
                             MessageBoxRequest::Icon::kQuestion,
                             MessageBoxRequest::Buttons::kYesNo) == modal_result::kYes;
}

void MessageBoxQuestions::ShowTimerFailure() {
    ShowStringMessage(loop_, owner_, str::kCouldNotCreateTimer, MessageBoxRequest::Icon::kError,
                      MessageBoxRequest::Buttons::kOk);
}

std::optional<EngineQuestions::AccessCodeAnswer> MessageBoxQuestions::AskAccessCode(
    std::int32_t serialNumber) {
    return AskForAccessCode(loop_, owner_, serialNumber);
}

}  // namespace vadoreru
