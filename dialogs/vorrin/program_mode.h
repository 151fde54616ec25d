#pragma once

#include <string>

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// Hands the receiver's line to its internal GPS or FM module for programming. The receiver asks
// for confirmation, which goes with the command. The receiver view owns the group's answer: once
// it has come the receiver speaks no more commands and the view closes its document. The dialog
// ends as soon as the group is posted.
class CVrnPMDlg final : public CVrnReceiver {
  public:
    explicit CVrnPMDlg(CVrnRecBaseView& owner);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string Payload();
};

}  // namespace vadoreru
