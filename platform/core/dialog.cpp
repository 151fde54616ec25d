/*
 * Runs a dialog's logic over its control model. The model reports control events and close
 * requests to the dialog as its sink, and DoModal stays in the event loop until EndDialog supplies
 * a result. Message boxes go through the same loop with an entry of their own.
 */
#include "platform/core/dialog.h"

#include "platform/core/event_loop.h"

namespace vadoreru {

Dialog::Dialog(EventLoop& loop, const DialogTemplate& tmpl, WindowId owner)
    : Window(loop), model_(tmpl), owner_(owner) {
    model_.SetSink(this);
}

Dialog::~Dialog() {
    model_.SetSink(nullptr);
}

int Dialog::DoModal() {
    // Starting from a fresh entry keeps the ended mark and the result of an earlier run out of
    // this one.
    entry_ = ModalEntry{};
    entry_.kind = ModalEntry::Kind::kDialog;
    entry_.window = Id();
    entry_.owner = owner_;
    entry_.templateId = model_.Template().id;
    entry_.dialog = &model_;
    running_ = true;
    if (!OnInitDialog()) {
        running_ = false;
        return modal_result::kCancel;
    }
    // The logic may already have ended the dialog while initialising (a failed post, say).
    int result = entry_.result;
    if (!entry_.ended) result = Loop().RunModal(entry_);
    running_ = false;
    return result;
}

void Dialog::EndDialog(int result) {
    if (!running_) return;
    if (Loop().EndDialog(Id(), result)) return;
    // Not on the modal stack yet: still initialising.
    entry_.ended = true;
    entry_.result = result;
}

void Dialog::LockButtons(bool lock) {
    locked_ = lock;
    for (int id : {kIdOk, kIdCancel}) {
        // A dialog may lack either button, and Enable throws for a number the model does not have.
        if (model_.Has(id)) model_.Enable(id, !lock);
    }
}

void Dialog::OnControlEvent(int id, ControlEvent event) {
    if (event == ControlEvent::kClicked && id == kIdOk) {
        OnOK();
    } else if (event == ControlEvent::kClicked && id == kIdCancel) {
        OnCancel();
    } else {
        OnControl(id, event);
    }
}

void Dialog::OnCloseRequested() {
    if (locked_) {
        OnCloseWhileLocked();
    } else {
        OnCancel();
    }
}

int ShowMessageBox(EventLoop& loop, WindowId owner, const MessageBoxRequest& request) {
    ModalEntry entry;
    entry.kind = ModalEntry::Kind::kMessageBox;
    entry.owner = owner;
    // The entry holds only a pointer, which stays valid because RunModal returns before the
    // caller's request goes away.
    entry.box = &request;
    return loop.RunModal(entry);
}

}  // namespace vadoreru
