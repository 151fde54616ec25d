#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/event_loop.h"
#include "platform/core/modal.h"
#include "platform/headless/scripted_user.h"

namespace vadoreru {

// Whoever answers the modals of a command-line run; a modal left without an answer ends the run
// with its text.
class CliPresenter : public ModalPresenter {
  public:
    // The text of the first modal left without an answer.
    const std::optional<std::string>& Unanswered() const { return unanswered_; }

  protected:
    std::optional<std::string> unanswered_;
};

// Answers the modals of a command-line run from the scripted user's standing answers. A modal
// the user has no answer for is cancelled and remembered: the run then ends with its text.
class CliModals final : public CliPresenter {
  public:
    CliModals(EventLoop& loop, ScriptedUser& user);
    ~CliModals() override;
    CliModals(const CliModals&) = delete;
    CliModals& operator=(const CliModals&) = delete;

    void Present(ModalEntry& entry) override;
    void Dismiss(ModalEntry&) override {}

  private:
    void Answer(std::uint64_t serial);

    EventLoop& loop_;
    ScriptedUser& user_;
    // Idle tasks may outlive this object: they check it is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vadoreru
