#pragma once

#include "platform/core/dialog_model.h"
#include "platform/core/modal.h"
#include "platform/core/window.h"

namespace vadoreru {

// A modal dialog: a window with controls built from a template, running its own loop from
// DoModal until EndDialog. Subclasses are the dialogs' logic; they never touch widgets, only the
// model, so the same logic runs on screen and under the scripted user.
class Dialog : public Window, private DialogModel::Sink {
  public:
    Dialog(EventLoop& loop, const DialogTemplate& tmpl, WindowId owner);
    ~Dialog() override;

    // Runs the dialog; returns the result given to EndDialog (Cancel when the owner went away).
    int DoModal();
    void EndDialog(int result);
    bool IsRunning() const { return running_; }

    DialogModel& Controls() { return model_; }
    const DialogModel& Controls() const { return model_; }
    WindowId Owner() const { return owner_; }

    // Disables OK and Cancel (those the dialog has) while a request is in flight; Escape and the
    // close box are blocked as well. Unlocking enables them again.
    void LockButtons(bool lock);
    bool ButtonsLocked() const { return locked_; }

  protected:
    // Called before the dialog shows; false ends it at once with Cancel.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(modal_result::kOk); }
    virtual void OnCancel() { EndDialog(modal_result::kCancel); }
    // A control other than OK and Cancel was used.
    virtual void OnControl(int id, ControlEvent event) {
        (void)id;
        (void)event;
    }
    // Escape or the close box while the buttons are locked; ignored unless a dialog says otherwise
    // (a monitor dialog treats it as "close when you can").
    virtual void OnCloseWhileLocked() {}

  private:
    void OnControlEvent(int id, ControlEvent event) override;
    void OnCloseRequested() override;

    DialogModel model_;
    WindowId owner_;
    ModalEntry entry_;
    bool running_ = false;
    bool locked_ = false;
};

// Shows a message box owned by owner and returns the button chosen.
int ShowMessageBox(EventLoop& loop, WindowId owner, const MessageBoxRequest& request);

}  // namespace vadoreru
