#include "dialogs/recording_view.h"

#include "commands/group_messages.h"

namespace vadoreru {

void RecordingView::OnMessage(Message& message) {
    if (message.number != msg::kCommandRequest || message.wParam != kRequestGroup) return;
    std::unique_ptr<CVrnCmdArray> group = message.Take<CVrnCmdArray>();
    if (!group) return;
    recorded_.push_back(std::make_unique<CVrnCmdArray>(*group));
    // A group the view posted itself (a fixed group) needs no answer.
    if (group->replyWindow == Id()) return;
    const WindowId replyTo = group->replyWindow;
    Loop().Post(replyTo, msg::kCommandReply, group_result::kDone, Box(std::move(group)));
}

}  // namespace vadoreru
