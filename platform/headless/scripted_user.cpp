/*
 * Keeps a queue of user actions and plays them against whichever modal is on top. The DialogSteps
 * methods, AnswerMessageBox and AnswerFileChooser append steps, which hold the expected modal, an
 * optional readiness test and an action. Act compares the top modal with the front step alone,
 * then either runs and removes that step or reports why it did not. Dialogs, boxes and choosers
 * share the one queue, so a script must list its steps in the order in which the modals will need
 * them.
 */
#include "platform/headless/scripted_user.h"

#include "platform/core/file_chooser.h"

namespace vadoreru {

// Builds each dialog step and puts it straight into the user's queue, so the DialogSteps object
// may be dropped after the chain while the ScriptedUser must stay alive. A null ready counts as
// ready at once; a null act succeeds without doing anything, which is how the waiting steps work.
ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::Add(
    std::string what, std::function<bool(const DialogModel&)> ready,
    std::function<bool(DialogModel&)> act) {
    Step step;
    step.kind = ModalEntry::Kind::kDialog;
    step.id = templateId_;
    step.what = std::move(what);
    step.ready = [ready = std::move(ready)](const ModalEntry& e) {
        return !ready || ready(*e.dialog);
    };
    step.act = [act = std::move(act)](EventLoop&, ModalEntry& e) { return !act || act(*e.dialog); };
    user_.steps_.push_back(std::move(step));
    return *this;
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::WaitUntil(
    std::string what, std::function<bool(const DialogModel&)> ready) {
    return Add("wait until " + what, std::move(ready), nullptr);
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::WaitUntilEnabled(int id) {
    return Add(
        "wait until control " + std::to_string(id) + " is enabled",
        [id](const DialogModel& d) { return d.IsEnabled(id); }, nullptr);
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::Type(int id, std::string text) {
    // The id and text are captured by value because the step runs after this call has returned.
    // There is no readiness test, so a false from UserSetText refuses the step instead of waiting.
    return Add("type \"" + text + "\" into control " + std::to_string(id), nullptr,
               [id, text](DialogModel& d) { return d.UserSetText(id, text); });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::Click(int id) {
    // Pressing waits for the control to be usable, as a person would.
    return Add(
        "press control " + std::to_string(id),
        [id](const DialogModel& d) { return d.IsEnabled(id) && d.IsVisible(id); },
        [id](DialogModel& d) { return d.UserClick(id); });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::Select(int id, int position) {
    return Add("select entry " + std::to_string(position) + " of control " + std::to_string(id),
               nullptr, [id, position](DialogModel& d) { return d.UserSelect(id, position); });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::SelectText(int id, std::string text) {
    return Add("select \"" + text + "\" in control " + std::to_string(id), nullptr,
               [id, text](DialogModel& d) { return d.UserSelectText(id, text); });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::SelectItems(int id,
                                                                  std::vector<int> positions) {
    return Add(
        "select " + std::to_string(positions.size()) + " entries in control " + std::to_string(id),
        nullptr, [id, positions](DialogModel& d) { return d.UserSelectItems(id, positions); });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::DoubleClick(int id, int position) {
    return Add(
        "double-click entry " + std::to_string(position) + " of control " + std::to_string(id),
        nullptr, [id, position](DialogModel& d) { return d.UserDoubleClick(id, position); });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::Close() {
    return Add("close the dialog", nullptr, [](DialogModel& d) {
        d.UserClose();
        return true;
    });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::Inspect(
    std::function<void(const DialogModel&)> look) {
    // Looking is done in the action and not in the readiness test, because a test may be called
    // many times while the action runs once.
    return Add("inspect", nullptr, [look = std::move(look)](DialogModel& d) {
        look(d);
        return true;
    });
}

ScriptedUser::DialogSteps& ScriptedUser::DialogSteps::Do(std::string what,
                                                         std::function<bool(DialogModel&)> act) {
    return Add(std::move(what), nullptr, std::move(act));
}

void ScriptedUser::AnswerMessageBox(int stringId, int answer, std::function<bool()> ready) {
    Step step;
    step.kind = ModalEntry::Kind::kMessageBox;
    step.id = stringId;
    step.what = "answer " + std::to_string(answer);
    // Without a condition step.ready stays empty, which Act takes as ready.
    if (ready) step.ready = [ready = std::move(ready)](const ModalEntry&) { return ready(); };
    step.act = [answer](EventLoop& loop, ModalEntry& e) {
        loop.EndModal(e, answer);
        return true;
    };
    steps_.push_back(std::move(step));
}

void ScriptedUser::AnswerFileChooser(std::optional<std::string> path) {
    Step step;
    // The id keeps its default 0, the same value Act uses for a file chooser on top.
    step.kind = ModalEntry::Kind::kFileChooser;
    step.what = path ? "choose \"" + *path + "\"" : "cancel";
    step.act = [path](EventLoop& loop, ModalEntry& e) {
        if (!path) {
            loop.EndModal(e, modal_result::kCancel);
            return true;
        }
        OfferFileChoice(loop, e, *path);
        return true;  // offered; the chooser may stay open (a refused name)
    };
    steps_.push_back(std::move(step));
}

std::string ScriptedUser::Describe(const Step& step) {
    switch (step.kind) {
        case ModalEntry::Kind::kDialog:
            return "dialog " + std::to_string(step.id) + ": " + step.what;
        case ModalEntry::Kind::kMessageBox:
            return "message box " + std::to_string(step.id) + ": " + step.what;
        case ModalEntry::Kind::kFileChooser:
            return "file chooser: " + step.what;
    }
    return step.what;
}

std::string ScriptedUser::NextStep() const {
    return steps_.empty() ? "(none)" : Describe(steps_.front());
}

namespace {

// A dialog whose OK and Cancel (those it has) are all disabled is busy with a request; so is a
// dialog without either whose push buttons are all disabled (a player stopping).
bool AwaitsTheProgram(const ModalEntry& entry) {
    if (entry.kind != ModalEntry::Kind::kDialog || entry.dialog == nullptr) return false;
    const DialogModel& d = *entry.dialog;
    bool any = false;
    for (const int id : {kIdOk, kIdCancel}) {
        // A missing button says nothing either way; a single enabled one means the user could
        // still act.
        if (!d.Has(id)) continue;
        if (d.IsEnabled(id)) return false;
        any = true;
    }
    // Once OK or Cancel was found, and found disabled, the other push buttons are not consulted.
    if (any) return true;
    for (const int id : d.ControlIds()) {
        if (d.State(id).kind != ControlKind::kPushButton) continue;
        if (d.IsEnabled(id)) return false;
        any = true;
    }
    // Still false if the dialog has no push button at all, so such a dialog does not count as
    // busy.
    return any;
}

}  // namespace

ScriptedUser::Outcome ScriptedUser::Act(EventLoop& loop, ModalEntry* top) {
    if (!top) return Outcome::kNoStep;
    // Act may be called many times for the same box while a step waits, so the serial makes sure
    // it is recorded once.
    if (top->kind == ModalEntry::Kind::kMessageBox && top->serial != lastBoxSeen_ && top->box) {
        seen_.push_back(*top->box);
        lastBoxSeen_ = top->serial;
    }
    const int topId = top->kind == ModalEntry::Kind::kDialog ? top->templateId
                      : top->kind == ModalEntry::Kind::kMessageBox
                          ? (top->box ? top->box->stringId : 0)
                          : 0;
    // Both kind and id must agree, since a dialog template and a message box string can have the
    // same number.
    if (steps_.empty() || steps_.front().kind != top->kind || steps_.front().id != topId) {
        // For example, after the last step for a dialog the front step may expect a message box:
        // the dialog still on top is known, so time passes until the box appears. A modal no step
        // has matched gets no such patience.
        if (known_.contains(top->serial) && !steps_.empty()) return Outcome::kWaiting;
        // The user has done their part and the dialog waits for the receiver (its buttons locked):
        // time passes until it ends.
        if (known_.contains(top->serial) && AwaitsTheProgram(*top)) return Outcome::kWaiting;
        // Unlike the two checks above, this one also covers a dialog that no step has touched.
        if (top->kind == ModalEntry::Kind::kDialog && runsByItself_.contains(top->templateId)) {
            return Outcome::kWaiting;
        }
        if (top->kind == ModalEntry::Kind::kMessageBox) {
            // Reached only if the front step is not meant for this box, so a scripted answer takes
            // precedence over a standing one.
            auto standing = standing_.find(topId);
            if (standing != standing_.end()) {
                loop.EndModal(*top, standing->second);
                return Outcome::kActed;
            }
        }
        return Outcome::kNoStep;
    }
    Step& step = steps_.front();
    // Marked before the readiness test, so a modal counts as known even while its first step is
    // waiting.
    known_.insert(top->serial);
    if (step.ready && !step.ready(*top)) return Outcome::kWaiting;
    // The step leaves the queue before its action runs, so NextStep already names the following
    // one. A refused step is gone as well, which is why its description is saved in refused_.
    Step taken = std::move(step);
    steps_.pop_front();
    if (!taken.act(loop, *top)) {
        refused_ = Describe(taken);
        return Outcome::kRefused;
    }
    return Outcome::kActed;
}

}  // namespace vadoreru
