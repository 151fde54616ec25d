#pragma once

#include <string>

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// "Software Download": the file to download (picked with "Select...", remembered as the
// "Download" setting "FileName") and, for a Vorrin, whether the receiver switches to it
// afterwards ("AutoSwitch").
class CVrnDownloadDlg final : public CVrnReceiver {
  public:
    explicit CVrnDownloadDlg(CVrnRecBaseView& owner);

    const std::string& Path() const { return path_; }
    bool AutoSwitch() const { return autoSwitch_; }

  protected:
    bool OnInitDialog() override;
    void OnControl(int id, ControlEvent event) override;
    void OnOK() override;

  private:
    bool VorrinFamily();

    std::string path_;
    bool autoSwitch_ = true;
};

}  // namespace vadoreru
