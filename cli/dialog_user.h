#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_modals.h"
#include "cli/dialog_controls.h"
#include "cli/dialog_request.h"
#include "platform/core/window.h"
#include "platform/headless/scripted_user.h"

namespace vadoreru {

// Plays the technician of one receiver dialog run from the command line. When the dialog opens,
// the request becomes the scripted user's steps: wait until the dialog has read the receiver,
// make the changes in order, look at the controls, press the button, wait until the dialog ends.
// Message boxes that only tell something are acknowledged; those that ask take the --answer
// answers in order. A step a user could not do, a question nobody answered, another dialog, or
// a dialog still open after its button was pressed ends every modal with Cancel and is told.
//
// The loop offers it the top modal when a modal opens, after each step, and from a short timer
// while a step waits (real time has no idle hook); on virtual time the driver may offer it too.
class DialogUser final : public Window, public CliPresenter {
  public:
    DialogUser(EventLoop& loop, ScriptedUser& user, const DialogRequest& request,
               std::int64_t stallMs, std::ostream& err);
    ~DialogUser() override;
    DialogUser(const DialogUser&) = delete;
    DialogUser& operator=(const DialogUser&) = delete;

    void Present(ModalEntry& entry) override;
    void Dismiss(ModalEntry&) override {}
    void OnTimer(int timerId) override;

    // While the dialog runs: true from this ends every modal (the link was lost).
    void SetAbort(std::function<bool()> abort) { abort_ = std::move(abort); }
    bool Aborted() const { return aborted_; }

    // The dialog the request was played in (the first that opened); 0 when none opened.
    int DialogTemplateId() const { return templateId_; }
    const std::string& Caption() const { return caption_; }
    // Its controls after the query and the changes, just before the button was pressed (or as
    // far as it got).
    const std::vector<ControlView>& Controls() const { return controls_; }
    // Every message box text shown, in order.
    const std::vector<std::string>& Messages() const { return messages_; }
    // A change or button that does not fit the dialog's controls (a wrong command line).
    const std::optional<std::string>& UsageError() const { return usageError_; }
    // A step the dialog refused, another dialog, a dialog that stayed open, a waiting step that
    // never became possible.
    const std::optional<std::string>& StepFailure() const { return stepFailure_; }
    std::size_t UnusedAnswers() const { return answers_.size(); }

  private:
    void Offer(std::uint64_t serial);
    void OfferLater(std::uint64_t serial);
    void StartScript(ModalEntry& dialog);
    void AnswerWithoutStep(ModalEntry& entry);
    void AnswerBox(ModalEntry& entry);
    void Fail(std::string why);
    void EndEverything();
    // The dialog waits for the user: nothing in flight, and a monitor has shown its first values
    // (after the button: a monitor asked to close is still closing).
    bool Settled(bool pressed) const;
    // Carries out one change as a user would; the reason when a user could not.
    std::optional<std::string> Apply(const DialogChange& change, DialogModel& dialog) const;
    void NoteProgress();

    ScriptedUser& user_;
    const DialogRequest& request_;
    std::int64_t stallMs_;
    std::ostream& err_;
    std::deque<int> answers_;
    std::function<bool()> abort_;
    bool aborted_ = false;

    std::uint64_t dialogSerial_ = 0;
    WindowId dialogWindow_;
    int templateId_ = 0;
    std::string caption_;
    std::vector<ControlView> controls_;
    std::vector<std::string> messages_;
    std::optional<std::string> usageError_;
    std::optional<std::string> stepFailure_;

    std::int64_t lastProgressMs_ = 0;
    int repliesSeen_ = 0;
    // Idle tasks may outlive this object: they check it is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vadoreru
