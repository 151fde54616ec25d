#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/dialog_model.h"
#include "platform/core/event_loop.h"
#include "platform/core/modal.h"

namespace vadoreru {

// Plays the technician in tests and in the command-line tool. Whenever the event loop has nothing
// to do, the top-most modal (dialog, message box or file chooser) is handed to the next step of
// the script. A step names the modal it expects; if another one is on top, or none is left for an
// open modal, the scenario fails at once. A step that is not ready yet (a button still disabled
// while the receiver answers) lets virtual time pass until it is.
//
//   user.InDialog(dlg::kMinimumMaskAngle)
//       .WaitUntilEnabled(kIdOk).Type(ctl::kMaskAngleEdit, "15").Press(kIdOk);
//   user.AnswerMessageBox(str::kMaskAngleError, modal_result::kOk);
class ScriptedUser {
  public:
    enum class Outcome {
        kActed,    // the step did something
        kWaiting,  // the step is not ready: let time pass
        kNoStep,   // nothing to do for what is on top (fine when no modal is open)
        kRefused,  // the step could not be done (typing into a disabled box): the scenario fails
    };

    // Steps addressed to one dialog, added in order.
    class DialogSteps {
      public:
        DialogSteps& WaitUntil(std::string what, std::function<bool(const DialogModel&)> ready);
        DialogSteps& WaitUntilEnabled(int id);
        DialogSteps& Type(int id, std::string text);
        DialogSteps& Click(int id);  // check boxes and radio buttons too
        DialogSteps& Press(int id) { return Click(id); }
        DialogSteps& Select(int id, int position);
        DialogSteps& SelectText(int id, std::string text);
        // Shift/Ctrl clicks in a several-selection list box.
        DialogSteps& SelectItems(int id, std::vector<int> positions);
        DialogSteps& DoubleClick(int id, int position);
        DialogSteps& Close();  // Escape or the close box
        // Reads or checks anything; runs when the dialog is on top and the loop is idle.
        DialogSteps& Inspect(std::function<void(const DialogModel&)> look);
        // Anything a user does, at once (no waiting for a control to be usable); false from act
        // means a user could not have done it.
        DialogSteps& Do(std::string what, std::function<bool(DialogModel&)> act);

      private:
        friend class ScriptedUser;
        DialogSteps(ScriptedUser& user, int templateId) : user_(user), templateId_(templateId) {}
        DialogSteps& Add(std::string what, std::function<bool(const DialogModel&)> ready,
                         std::function<bool(DialogModel&)> act);
        ScriptedUser& user_;
        int templateId_;
    };

    DialogSteps InDialog(int templateId) { return DialogSteps(*this, templateId); }
    // Answers the message box with the string number (0 for one without) by choosing a button,
    // once ready() holds (at once without it).
    void AnswerMessageBox(int stringId, int answer, std::function<bool()> ready = nullptr);
    // Answers a file chooser with a path (or cancels it with nullopt).
    void AnswerFileChooser(std::optional<std::string> path);

    // Answers for message boxes that come without a step, by string number: the command-line tool
    // answers its questions from such a table.
    void SetStandingAnswer(int stringId, int answer) { standing_[stringId] = answer; }
    // A dialog that does its work and closes by itself (a transfer a macro runs): while it is on
    // top and no step is addressed to it, the user waits.
    void LetRun(int templateId) { runsByItself_.insert(templateId); }

    bool Finished() const { return steps_.empty(); }
    std::string NextStep() const;
    // After kRefused: the step a user could not have done.
    const std::string& RefusedStep() const { return refused_; }
    // Message boxes seen, in order: tests check what the user was told.
    const std::vector<MessageBoxRequest>& MessageBoxesSeen() const { return seen_; }

    // Called by the driver when the loop is idle.
    Outcome Act(EventLoop& loop, ModalEntry* top);

  private:
    struct Step {
        ModalEntry::Kind kind;
        int id = 0;  // dialog template or message box string
        std::string what;
        std::function<bool(const ModalEntry&)> ready;
        std::function<bool(EventLoop&, ModalEntry&)> act;
    };
    static std::string Describe(const Step& step);

    std::deque<Step> steps_;
    std::map<int, int> standing_;
    std::set<int> runsByItself_;
    std::vector<MessageBoxRequest> seen_;
    std::string refused_;  // the step that could not be done
    // Modals the script has already worked on: one of them still open while the script waits for
    // another is expected, not an intruder.
    std::set<std::uint64_t> known_;
    std::uint64_t lastBoxSeen_ = 0;  // serial of the last message box recorded
};

}  // namespace vadoreru
