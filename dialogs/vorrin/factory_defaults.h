#pragma once

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// Asks before returning the receiver to its factory settings. A Vorrin asks "[Y/N] " itself and
// is answered "Y" in the same group, so the dialog ends with OK only once the receiver has
// confirmed; a Zemba takes its one sentence. Other families are sent nothing.
class CVrnFDDlg final : public CVrnReceiver {
  public:
    explicit CVrnFDDlg(CVrnRecBaseView& owner);

  protected:
    void OnOK() override;
    void OnReply(int result, CVrnCmdArray& group) override;
};

}  // namespace vadoreru
