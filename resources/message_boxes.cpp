/*
 * Turns string-table entries into message box requests and, for one function, shows the result.
 * MessageFromString does the work; the other functions pass through it, so text lookup, argument
 * insertion and the title are handled in one place.
 */
#include "resources/message_boxes.h"

#include "platform/core/dialog.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

MessageBoxRequest MessageFromString(int stringId, MessageBoxRequest::Icon icon,
                                    MessageBoxRequest::Buttons buttons, std::string_view arg1,
                                    std::string_view arg2) {
    MessageBoxRequest request;
    request.stringId = stringId;
    // Omitted arguments arrive as empty views, so a marker in the text would be replaced by
    // nothing.
    request.text = InsertArguments(LoadString(stringId), arg1, arg2);
    request.icon = icon;
    request.buttons = buttons;
    request.title = std::string(LoadString(str::kMainFrameTitle));
    return request;
}

int ShowStringMessage(EventLoop& loop, WindowId owner, int stringId, MessageBoxRequest::Icon icon,
                      MessageBoxRequest::Buttons buttons, std::string_view arg1,
                      std::string_view arg2) {
    return ShowMessageBox(loop, owner, MessageFromString(stringId, icon, buttons, arg1, arg2));
}

MessageBoxRequest MessageTemplateFromString(int stringId, MessageBoxRequest::Icon icon,
                                            MessageBoxRequest::Buttons buttons) {
    // Replaces each marker with itself: "Open %1" comes back as "Open %1". Leaving the arguments
    // out would erase the markers before the platform could fill them.
    return MessageFromString(stringId, icon, buttons, "%1", "%2");
}

DocumentTexts DocumentTextsFromStrings() {
    using Icon = MessageBoxRequest::Icon;
    using Buttons = MessageBoxRequest::Buttons;
    DocumentTexts texts;
    // The only one of the five with Cancel, a third answer besides saving and discarding; the
    // overwrite question has just Yes and No.
    texts.saveChanges =
        MessageTemplateFromString(str::kSaveChangesQuestion, Icon::kWarning, Buttons::kYesNoCancel);
    texts.openFailed =
        MessageTemplateFromString(str::kCouldNotOpenDocumentFile, Icon::kError, Buttons::kOk);
    texts.saveFailed =
        MessageTemplateFromString(str::kCouldNotWriteToFile, Icon::kError, Buttons::kOk);
    texts.fileNotFound =
        MessageTemplateFromString(str::kFileNotFound, Icon::kWarning, Buttons::kOk);
    texts.overwriteQuestion =
        MessageTemplateFromString(str::kFileExistsReplace, Icon::kWarning, Buttons::kYesNo);
    return texts;
}

}  // namespace vadoreru
