#pragma once

#include "dialogs/monitor_dialog.h"

namespace vadoreru {

// The antenna tracking voltage, asked again at every status tick: the reply shown as it comes.
class CVrnMTATVDlg final : public MonitorDialog {
  public:
    explicit CVrnMTATVDlg(CVrnRecBaseView& owner);

  protected:
    void Query() override;
    bool ShowValues(CVrnCmdArray& group) override;
    int ErrorString() const override;
};

// The receiver's temperature now and the lowest and highest since the last reset, asked again at
// every status tick. "Reset" starts the minimum and maximum afresh (or closes the dialog once
// Done was pressed).
class CVrnMTTempDlg final : public MonitorDialog {
  public:
    explicit CVrnMTTempDlg(CVrnRecBaseView& owner);

  protected:
    void Query() override;
    bool ShowValues(CVrnCmdArray& group) override;
    int ErrorString() const override;
    void OnOK() override;
};

}  // namespace vadoreru
