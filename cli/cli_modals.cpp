/*
 * Each modal the loop presents is answered later by an idle task, which asks the scripted user to
 * act on it. If the user does nothing, the modal is cancelled, and the text of the first one is
 * kept for the end of the run.
 */
#include "cli/cli_modals.h"

namespace vadoreru {

CliModals::CliModals(EventLoop& loop, ScriptedUser& user) : loop_(loop), user_(user) {
    loop_.SetPresenter(this);
}

CliModals::~CliModals() {
    loop_.SetPresenter(nullptr);
}

void CliModals::Present(ModalEntry& entry) {
    // Answered from the loop once the modal runs, never inside the call that opens it.
    const std::uint64_t serial = entry.serial;
    loop_.PostIdleTask([this, serial, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) Answer(serial);
    });
}

void CliModals::Answer(std::uint64_t serial) {
    ModalEntry* top = loop_.TopModal();
    // Between posting and running, the modal may have ended or been covered by another, so the
    // serial must still match the top one.
    if (!top || top->serial != serial || top->ended) return;
    const ScriptedUser::Outcome outcome = user_.Act(loop_, top);
    if (outcome == ScriptedUser::Outcome::kActed) return;
    if (!unanswered_) {
        unanswered_ = top->kind == ModalEntry::Kind::kMessageBox && top->box ? top->box->text
                                                                             : top->Describe();
    }
    loop_.EndModal(*top, modal_result::kCancel);
}

}  // namespace vadoreru
