#pragma once

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// The receiver's configuration report: asked once when the dialog opens and shown whole in a
// read-only box; Done is usable once it has come.
class CVrnConfigDlg final : public CVrnReceiver {
  public:
    explicit CVrnConfigDlg(CVrnRecBaseView& owner);

  protected:
    bool OnInitDialog() override;
    void OnReply(int result, CVrnCmdArray& group) override;
};

// The report as the box shows it: every line of the receiver's text (ended by CR) ends in CR LF.
std::string ReportText(std::string_view reply);

}  // namespace vadoreru
