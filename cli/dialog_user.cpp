/*
 * Plays one request in the first dialog that opens, with nobody at a window. Present records the
 * modal and, for that first dialog, turns the request into steps for the scripted user; Offer then
 * hands the top modal to those steps, from idle tasks and from a retry timer. Message boxes that
 * no step covers are answered from a queue in command-line order. Trouble goes through Fail or
 * straight to EndEverything, which cancels the open modals and leaves the reason in a member for
 * the caller to read once the dialog has returned.
 */
#include "cli/dialog_user.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/macro_verbs.h"
#include "commands/wire_text.h"
#include "dialogs/monitor_dialog.h"
#include "dialogs/vrn_receiver.h"
#include "platform/core/event_loop.h"

namespace vadoreru {

namespace {

// How often a waiting step is tried again, the link checked and a stall looked for.
constexpr int kRetryTimer = 1;
// Also bounds how late a lost link or a stall is noticed: at 50 ms the checks in OnTimer come
// about twenty times a second.
constexpr int kRetryMs = 50;

// AnswerBox asks this before it ends a box, so that the code that opened the box never gets a
// result its buttons cannot give: "yes" to an OK/Cancel box is refused here.
bool Fits(MessageBoxRequest::Buttons buttons, int answer) {
    using B = MessageBoxRequest::Buttons;
    switch (buttons) {
        case B::kOk:
            return answer == modal_result::kOk;
        case B::kOkCancel:
            return answer == modal_result::kOk || answer == modal_result::kCancel;
        case B::kYesNo:
            return answer == modal_result::kYes || answer == modal_result::kNo;
        case B::kYesNoCancel:
            return answer == modal_result::kYes || answer == modal_result::kNo ||
                   answer == modal_result::kCancel;
        case B::kRetryCancel:
            return answer == modal_result::kCancel;
    }
    return false;
}

// Wording for AnswerBox's complaint about an answer that Fits has refused.
std::string_view Choices(MessageBoxRequest::Buttons buttons) {
    using B = MessageBoxRequest::Buttons;
    switch (buttons) {
        case B::kOk:
            return "ok";
        case B::kOkCancel:
            return "ok or cancel";
        case B::kYesNo:
            return "yes or no";
        case B::kYesNoCancel:
            return "yes, no or cancel";
        case B::kRetryCancel:
            return "retry or cancel";
    }
    return "?";
}

// Why a user could not work the control now.
std::string WhyNot(const DialogModel& dialog, int id) {
    // The causes are tested in a fixed order and the first one wins, so a control that is both
    // hidden and disabled is told as hidden. The last text is left for a refusal that the
    // control's own state does not explain.
    const ControlState& c = dialog.State(id);
    std::string what = "control " + std::to_string(id);
    if (!c.visible) return what + " is hidden";
    if (!c.enabled) return what + " is disabled";
    if (c.readOnly) return what + " is read-only";
    return what + " cannot be used now (the group around it is disabled)";
}

// Lists what --choose could have named, quoted and separated by commas: its entries: "A", "B".
std::string EntryList(const DialogModel& dialog, int id) {
    const int count = dialog.GetCount(id);
    if (count == 0) return "it has no entries";
    std::string list = "its entries:";
    for (int i = 0; i < count; ++i)
        list += (i == 0 ? " \"" : ", \"") + dialog.GetItemText(id, i) + "\"";
    return list;
}

// An entry by its whole text or, for rows in columns ("001<tab>Name"), by its first column;
// letter case does not matter, as when a user types into a list.
int EntryPosition(const DialogModel& d, int id, std::string_view text) {
    // The whole text goes first, so an entry that matches completely wins over an earlier row that
    // matches only in its first column.
    const int whole = d.FindStringExact(id, text);
    if (whole >= 0) return whole;
    const auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // tolower is undefined for negative values, which a plain char above 127 can be; hence
            // the casts.
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (int i = 0; i < d.GetCount(id); ++i) {
        const std::string entry = d.GetItemText(id, i);
        const std::size_t tab = entry.find('\t');
        // Entries without a tab cannot match here. With "001<tab>Name", the text "001" finds the
        // row and "Name" does not; of several rows with the same first column the first is taken.
        if (tab != std::string::npos && same(std::string_view(entry).substr(0, tab), text))
            return i;
    }
    return -1;
}

}  // namespace

DialogUser::DialogUser(EventLoop& loop, ScriptedUser& user, const DialogRequest& request,
                       std::int64_t stallMs, std::ostream& err)
    : Window(loop),
      user_(user),
      request_(request),
      stallMs_(stallMs),
      err_(err),
      answers_(request.answers.begin(), request.answers.end()) {
    loop.SetPresenter(this);
}

// The loop holds a bare pointer to this object, so it has to be taken back before the object goes.
DialogUser::~DialogUser() {
    Loop().SetPresenter(nullptr);
}

void DialogUser::NoteProgress() {
    lastProgressMs_ = Loop().GetClock().NowMs();
}

// The stall clock is reset before the timer starts, since lastProgressMs_ begins at 0 and the
// first tick would otherwise measure from there.
void DialogUser::Present(ModalEntry& entry) {
    NoteProgress();
    if (entry.kind == ModalEntry::Kind::kMessageBox && entry.box) {
        messages_.push_back(entry.box->text);
        err_ << "vadoreru-cli: " << (caption_.empty() ? "" : EscapeForTerminal(caption_) + ": ")
             << EscapeForTerminal(entry.box->text) << "\n";
    }
    // The first dialog that opens is the one the request is for.
    if (entry.kind == ModalEntry::Kind::kDialog && dialogSerial_ == 0) StartScript(entry);
    Loop().SetTimer(Id(), kRetryTimer, kRetryMs);
    // Worked from the loop once the modal runs, never inside the call that opens it.
    OfferLater(entry.serial);
}

void DialogUser::OfferLater(std::uint64_t serial) {
    // The modal is named by its serial and not by a pointer, because it may be gone when the task
    // runs. The weak pointer is tested before this is touched.
    Loop().PostIdleTask([this, serial, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) Offer(serial);
    });
}

void DialogUser::OnTimer(int timerId) {
    if (timerId != kRetryTimer) return;
    ModalEntry* top = Loop().TopModal();
    // The timer stops itself once no modal is left; Present starts it again for the next one.
    if (top == nullptr) {
        Loop().KillTimer(Id(), kRetryTimer);
        return;
    }
    // Comes before the stall test, so that a lost link is told as such and not as a step that
    // never became possible.
    if (abort_ && abort_()) {
        aborted_ = true;
        EndEverything();
        return;
    }
    // A group in flight is the engine's to finish (it answers every group, if only with a
    // time-out); any other wait is the user's, and it has a limit.
    if (const auto* dialog = dynamic_cast<const CVrnReceiver*>(Loop().Find(dialogWindow_))) {
        // The reply count catches a group that was sent and answered between two ticks: nothing is
        // in flight at either of them, yet the dialog has moved on.
        if (dialog->GroupsInFlight() > 0 || dialog->RepliesReceived() != repliesSeen_) {
            repliesSeen_ = dialog->RepliesReceived();
            NoteProgress();
        }
    }
    // With a limit of 10000 ms a wait of exactly 10000 goes on, and the first tick after it fails
    // with "10 s".
    if (Loop().GetClock().NowMs() - lastProgressMs_ > stallMs_) {
        Fail("nothing happened for " + FormatC("%g", static_cast<double>(stallMs_) / 1000) +
             " s (next step: " + user_.NextStep() + ")");
        return;
    }
    Offer(0);
}

void DialogUser::Offer(std::uint64_t serial) {
    ModalEntry* top = Loop().TopModal();
    // Serial 0 means whatever modal is on top. Another serial must still be the top one, so a task
    // posted for a box that has closed since cannot act on the dialog beneath it.
    if (top == nullptr || top->ended || (serial != 0 && top->serial != serial)) return;
    switch (user_.Act(Loop(), top)) {
        case ScriptedUser::Outcome::kActed:
            NoteProgress();
            // The step may have opened or ended a modal, so the next offer looks up the top again
            // instead of naming this one.
            OfferLater(0);
            return;
        case ScriptedUser::Outcome::kWaiting:
            return;  // the timer comes back
        case ScriptedUser::Outcome::kNoStep:
            AnswerWithoutStep(*top);
            return;
        case ScriptedUser::Outcome::kRefused:
            Fail("a user could not " + user_.RefusedStep());
            return;
    }
}

void DialogUser::StartScript(ModalEntry& dialog) {
    // A serial other than 0 also tells Present that the request has its dialog, so a dialog opened
    // later gets no script.
    dialogSerial_ = dialog.serial;
    dialogWindow_ = dialog.window;
    templateId_ = dialog.templateId;
    if (dialog.dialog == nullptr) return;
    const DialogTemplate& tmpl = dialog.dialog->Template();
    caption_ = tmpl.title;
    // Nothing is done in a dialog the command line does not fit.
    if (std::string why = CheckRequestFits(tmpl, request_); !why.empty()) {
        usageError_ = std::move(why);
        EndEverything();
        return;
    }
    ScriptedUser::DialogSteps steps = user_.InDialog(templateId_);
    const auto look = [this](const DialogModel& d) { controls_ = ViewControls(d); };
    steps.WaitUntil("the dialog has read the receiver",
                    [this](const DialogModel&) { return Settled(false); });
    // A first look before the changes, so that Controls() has something to show if one of them
    // fails; the look after the changes replaces it.
    steps.Inspect(look);
    for (const DialogChange& change : request_.changes) {
        steps.Do(change.Describe(), [this, change](DialogModel& d) {
            if (std::optional<std::string> why = Apply(change, d))
                Fail(change.Describe() + ": " + *why);
            return true;  // a refusal is told by Fail, never by the scripted user
        });
    }
    steps.Inspect(look);
    const int button = request_.Button();
    const std::string press = "press button " + std::to_string(button);
    steps.Do(press, [this, button, press](DialogModel& d) {
        if (!d.UserClick(button)) Fail("cannot " + press + ": " + WhyNot(d, button));
        return true;
    });
    // Here Settled(true) becomes true when the dialog is idle but still open. If the button closes
    // the dialog, this wait is never met and the step after it does not run.
    steps.WaitUntil("the dialog has ended", [this](const DialogModel&) { return Settled(true); });
    steps.Do("end the dialog", [this, button](DialogModel& d) {
        const auto* dialog = dynamic_cast<const CVrnReceiver*>(Loop().Find(dialogWindow_));
        // A dialog that stays open on OK by design is closed with Cancel, as a user would do.
        // Otherwise, or if that click is refused, staying open is a failure.
        if (button == kIdOk && dialog != nullptr && dialog->StaysOpenOnOk() &&
            d.UserClick(kIdCancel))
            return true;
        Fail("the dialog \"" + caption_ + "\" stayed open after button " + std::to_string(button) +
             " was pressed");
        return true;
    });
}

// An empty result means the change is made or was not needed; otherwise it holds the reason, which
// the step in StartScript hands to Fail.
std::optional<std::string> DialogUser::Apply(const DialogChange& change, DialogModel& d) const {
    const int id = change.control;
    switch (change.kind) {
        case DialogChange::Kind::kSet:
            if (!d.UserSetText(id, change.text)) return WhyNot(d, id);
            return std::nullopt;
        case DialogChange::Kind::kCheck:
        case DialogChange::Kind::kUncheck: {
            const bool wanted = change.kind == DialogChange::Kind::kCheck;
            // Already as asked: a user would leave it.
            if (d.GetCheck(id) == wanted) return std::nullopt;
            // A click flips the box, so it is right only when the state differs. The test above
            // also lets a disabled box pass when it already is as asked.
            if (!d.UserClick(id)) return WhyNot(d, id);
            return std::nullopt;
        }
        case DialogChange::Kind::kClick:
            if (!d.UserClick(id)) return WhyNot(d, id);
            return std::nullopt;
        case DialogChange::Kind::kChoose: {
            const ControlState& c = d.State(id);
            // Tested before the lookup, so a disabled list is told as disabled and not as lacking
            // the entry.
            if (!c.enabled || !c.visible) return WhyNot(d, id);
            const int position = EntryPosition(d, id, change.text);
            if (position < 0) {
                return "control " + std::to_string(id) + " has no entry \"" + change.text + "\" (" +
                       EntryList(d, id) + ")";
            }
            // In a list box that takes several selections each --choose adds one, as a Ctrl+click.
            std::vector<int> chosen = c.multiSelect ? d.GetSelItems(id) : std::vector<int>{};
            // With entries 0 and 2 selected, choosing 3 gives 0, 2, 3 and choosing 2 again changes
            // nothing. In a single-selection list the vector starts empty, so the result is just
            // the new entry.
            if (std::find(chosen.begin(), chosen.end(), position) == chosen.end()) {
                chosen.push_back(position);
            }
            if (!d.UserSelectItems(id, chosen)) return WhyNot(d, id);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool DialogUser::Settled(bool pressed) const {
    const ModalEntry* top = Loop().TopModal();
    // False while a message box or another dialog covers the request's dialog, so the script waits
    // until that is dealt with.
    if (top == nullptr || top->serial != dialogSerial_ || top->ended) return false;
    const auto* dialog = dynamic_cast<const CVrnReceiver*>(Loop().Find(dialogWindow_));
    // A dialog that is not a receiver dialog has no groups to wait for.
    if (dialog == nullptr) return true;
    if (dialog->GroupsInFlight() > 0) return false;
    // Locked buttons after OK: the dialog is still at work (waiting to reopen the port).
    if (pressed && dialog->ButtonsLocked()) return false;
    if (const auto* monitor = dynamic_cast<const MonitorDialog*>(dialog);
        monitor && monitor->IsMonitor()) {
        // Before the button a monitor needs at least one reply, or the changes would meet controls
        // without values. After it, only a monitor that was not asked to close counts as settled.
        return pressed ? !monitor->CloseRequested() : monitor->RepliesReceived() > 0;
    }
    return true;
}

void DialogUser::AnswerWithoutStep(ModalEntry& entry) {
    if (entry.kind == ModalEntry::Kind::kMessageBox && entry.box) {
        AnswerBox(entry);
        return;
    }
    if (entry.serial == dialogSerial_) {
        Fail("the dialog \"" + caption_ + "\" is open with nothing left to do in it");
        return;
    }
    Fail("the command line says nothing about the " + entry.Describe());
}

void DialogUser::AnswerBox(ModalEntry& entry) {
    const MessageBoxRequest& box = *entry.box;
    // A box with OK alone only tells something: a user reads it and goes on.
    if (box.buttons == MessageBoxRequest::Buttons::kOk) {
        // Takes nothing from the answer queue, so --answer values are counted against real
        // questions only.
        Loop().EndModal(entry, modal_result::kOk);
        NoteProgress();
        return;
    }
    if (answers_.empty()) {
        // The first question left open is kept; cancelling the stack may bring up others that
        // merely follow from it.
        if (!unanswered_) unanswered_ = box.text;
        EndEverything();
        return;
    }
    const int answer = answers_.front();
    // A misfit stays in the queue and is not tried on a later box: the whole run ends here.
    if (!Fits(box.buttons, answer)) {
        Fail("--answer " + std::string(AnswerName(answer)) + " does not answer \"" + box.text +
             "\" (answer " + std::string(Choices(box.buttons)) + ")");
        return;
    }
    answers_.pop_front();
    Loop().EndModal(entry, answer);
    NoteProgress();
}

void DialogUser::Fail(std::string why) {
    // Only the first reason is kept, as later ones may be mere consequences of ending the modals.
    if (!stepFailure_) stepFailure_ = std::move(why);
    EndEverything();
}

void DialogUser::EndEverything() {
    // The stack's own copy: ending a modal does not pop it at once, but stay safe.
    const std::vector<ModalEntry*> stack = Loop().ModalStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        Loop().EndModal(**it, modal_result::kCancel);
}

}  // namespace vadoreru
