#pragma once

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// A dialog that shows a changing receiver value. The receiver view ticks it at each status tick
// while no group is executing; it asks again at every tick, with its buttons usable. Done (the
// Cancel button, Escape, the close box) only asks to close: the dialog ends at the next tick or
// reply, so no reply ever arrives at a dialog that has gone.
class MonitorDialog : public CVrnReceiver {
  public:
    using CVrnReceiver::CVrnReceiver;
    bool IsMonitor() const override { return !Recording(); }
    bool CloseRequested() const { return closeRequested_; }

  protected:
    // Posts the query (lock false).
    virtual void Query() = 0;
    // Shows the values of a completed query; false when the reply cannot be read.
    virtual bool ShowValues(CVrnCmdArray& group) = 0;
    // The dialog's error message.
    virtual int ErrorString() const = 0;

    void OnCancel() override { RequestClose(); }
    void OnCloseWhileLocked() override { RequestClose(); }
    void OnTick() override;
    void OnReply(int result, CVrnCmdArray& group) override;

  private:
    void RequestClose();

    bool closeRequested_ = false;
};

}  // namespace vadoreru
