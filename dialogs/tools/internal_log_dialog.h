#pragma once

#include <string>

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// The receiver's internal log: read whole when the dialog opens ("MTLOG READ", wrapped in
// maintenance mode up to firmware 02.05.04), shown in a read-only box and saved to a file on
// request.
class CVrnMTLogDlg final : public CVrnReceiver {
  public:
    explicit CVrnMTLogDlg(CVrnRecBaseView& owner);

    // The log as shown (CR LF line ends); empty until read.
    const std::string& LogText() const { return text_; }

  protected:
    bool OnInitDialog() override;
    void OnControl(int id, ControlEvent event) override;
    void OnReply(int result, CVrnCmdArray& group) override;

  private:
    void SaveAs();

    std::string text_;
};

// The group tag of the clear and initialise commands: the receiver view's own request, whose
// refusal makes it identify the receiver again.
inline constexpr int kInternalLogActionTag = 6;

// Whether a failed read was cut off at the long answers' bound, rather than damaged.
bool CutOffAtBulkBound(const CVrnCmd& command);

}  // namespace vadoreru
