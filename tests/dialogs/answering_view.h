#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/group_messages.h"
#include "commands/vrn_cmd_array.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/window.h"

namespace vadoreru::testing {

// A stand-in receiver view that answers every group posted to it at once, with replies the test
// writes: a receiver that says whatever the test needs, however odd. It keeps a copy of each
// group it answered. Its document (for the firmware gates) is the one given, or none.
class AnsweringView final : public Window, public CVrnRecBaseView {
  public:
    using Fill = std::function<void(CVrnCmdArray& group)>;

    AnsweringView(EventLoop& loop, Fill fill, CVrnRecDoc* doc = nullptr,
                  int result = group_result::kDone)
        : Window(loop), fill_(std::move(fill)), doc_(doc), result_(result) {}

    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return doc_; }

    void OnMessage(Message& m) override {
        std::unique_ptr<CVrnCmdArray> group = m.Take<CVrnCmdArray>();
        if (!group) return;
        fill_(*group);
        answered.push_back(std::make_unique<CVrnCmdArray>(*group));
        const WindowId to = group->replyWindow;
        Loop().Post(to, msg::kCommandReply, result_, Box(std::move(group)));
    }

    std::vector<std::unique_ptr<CVrnCmdArray>> answered;

  private:
    Fill fill_;
    CVrnRecDoc* doc_;
    int result_;
};

// Gives every command of the code the reply text (the value, as the engine hands it on).
struct CodeReply {
    int code;
    std::string reply;
};
inline AnsweringView::Fill Replies(std::vector<CodeReply> replies) {
    return [replies = std::move(replies)](CVrnCmdArray& group) {
        for (int i = 0; i < group.GetCount(); ++i) {
            for (const CodeReply& r : replies) {
                if (group.GetAt(i).code == r.code) group.GetAt(i).reply.SetText(r.reply);
            }
        }
    };
}

}  // namespace vadoreru::testing
