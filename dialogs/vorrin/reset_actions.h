#pragma once

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// "Reset the Vorrin receiver?": the reset, then the echo off again (a reset turns it on). The
// status is read afresh afterwards.
class CVrnMTResetDlg final : public CVrnReceiver {
  public:
    explicit CVrnMTResetDlg(CVrnRecBaseView& owner);

  protected:
    void OnOK() override;
    void OnReply(int result, CVrnCmdArray& group) override;
};

// "Reset all VBS (Reference Sites and Almanac Tables) information?".
class CVrnMTVBSResetDlg final : public CVrnReceiver {
  public:
    explicit CVrnMTVBSResetDlg(CVrnRecBaseView& owner);

  protected:
    void OnOK() override;
    void OnReply(int result, CVrnCmdArray& group) override;
};

}  // namespace vadoreru
