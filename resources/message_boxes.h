#pragma once

#include <string_view>

#include "platform/core/doc_manager.h"
#include "platform/core/modal.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class EventLoop;

// A message box whose text is string stringId with %1 and %2 replaced by the arguments, titled
// with the application's title (string 2).
MessageBoxRequest MessageFromString(int stringId, MessageBoxRequest::Icon icon,
                                    MessageBoxRequest::Buttons buttons, std::string_view arg1 = {},
                                    std::string_view arg2 = {});

// Shows that message box, owned by owner, and returns the button chosen.
int ShowStringMessage(EventLoop& loop, WindowId owner, int stringId, MessageBoxRequest::Icon icon,
                      MessageBoxRequest::Buttons buttons, std::string_view arg1 = {},
                      std::string_view arg2 = {});

// A message box whose text keeps its %1 and %2, for the platform's questions that insert names
// themselves (the document manager, the file choosers).
MessageBoxRequest MessageTemplateFromString(int stringId, MessageBoxRequest::Icon icon,
                                            MessageBoxRequest::Buttons buttons);

// The document manager's questions and messages from the string table.
DocumentTexts DocumentTextsFromStrings();

}  // namespace vadoreru
