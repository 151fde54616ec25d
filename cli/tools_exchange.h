#pragma once

#include <memory>
#include <optional>

#include "commands/group_messages.h"
#include "commands/vrn_cmd_array.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/message.h"
#include "platform/core/window.h"

namespace vadoreru {

// One command group of a tools verb through the receiver view's engine, as a dialog sends it:
// posted to the view, answered to this window with its result.
class GroupExchange final : public Window {
  public:
    using Window::Window;

    void Post(CVrnRecBaseView& view, std::unique_ptr<CVrnCmdArray> group, int tag) {
        result_.reset();
        answered_.reset();
        group->replyWindow = Id();
        group->tag = tag;
        Loop().Post(view.ViewWindow(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    }
    void OnMessage(Message& message) override {
        if (message.number != msg::kCommandReply) return;
        answered_ = message.Take<CVrnCmdArray>();
        result_ = static_cast<int>(message.wParam);
    }
    bool Answered() const { return result_.has_value(); }
    int Result() const { return result_.value_or(0); }
    // The answered group (its replies), once Answered.
    const CVrnCmdArray* Group() const { return answered_.get(); }

  private:
    std::optional<int> result_;
    std::unique_ptr<CVrnCmdArray> answered_;
};

}  // namespace vadoreru
