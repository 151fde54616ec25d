#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/tools/attribute_log_run.h"
#include "dialogs/vrn_receiver.h"
#include "tools/attribute_chart.h"

namespace vadoreru {

class SettingsStore;

// "Receiver Attribute Logging": the attributes, the interval, the file and the Append box. The
// settings (section "Logging", 32-bit values as 16-bit halves) are read when it opens and kept on
// Start Logging, whether the values pass their checks or not.
class CVrnLoggingDlg final : public CVrnReceiver {
  public:
    explicit CVrnLoggingDlg(CVrnRecBaseView& owner);
    // What Start Logging accepted.
    const AttributeLogSettings& Settings() const { return settings_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnControl(int id, ControlEvent event) override;

  private:
    void ChooseFile();
    void StoreSettings(std::uint32_t mask, std::uint32_t minutes, std::uint32_t seconds,
                       bool append);

    AttributeLogSettings settings_;
    std::uint32_t storedMask_ = 2;
    // The file the chooser already asked to replace (with Append unticked).
    std::string overwriteConfirmed_;
};

// "Logging...": runs the log, shows the latest values, a busy indicator and a chart of the
// numeric values over the run (the last hour unless another span is chosen; pausing the chart
// holds its picture while the points are still collected); "Stop Logging" ends it after the cycle
// in flight. Every cycle is also told to onCycle (the tests).
class CVrnLogStopDlg final : public CVrnReceiver, public AttributeLogRun::Listener {
  public:
    CVrnLogStopDlg(CVrnRecBaseView& owner, AttributeLogSettings settings);
    ~CVrnLogStopDlg() override;

    void SetOnCycle(std::function<void(const LogCycle&)> onCycle) { onCycle_ = std::move(onCycle); }
    const AttributeLogRun* Run() const { return run_.get(); }
    const AttributeChart& Chart() const { return chart_; }

  protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnControl(int id, ControlEvent event) override;
    void OnCloseWhileLocked() override { OnCancel(); }
    void OnTimer(int timerId) override;

    // The log's reports (AttributeLogRun::Listener).
    void OnCycle(const LogCycle& cycle) override;
    void OnEnded(int failureString, const std::string& arg1, const std::string& arg2) override;

  private:
    void AdvanceBusyIndicator();
    void DrawChart();

    AttributeLogSettings settings_;
    std::unique_ptr<AttributeLogRun> run_;
    AttributeChart chart_;
    std::function<void(const LogCycle&)> onCycle_;
    int busyStep_ = 0;
};

// The controls of the attributes' check boxes (by bit) and of the five values shown.
extern const std::array<int, 10> kLogAttributeBoxes;
extern const std::array<int, kShownAttributeCount> kLogShownValues;

}  // namespace vadoreru
