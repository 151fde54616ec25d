// RTCM Type 3 Message Output: how often the receiver puts out the reference station's position
// (RTCM message type 3); an interval of 0 turns the message off.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Seconds, a signed 32-bit number on the receiver.
constexpr IntegerField kIntervalSeconds{0, 2147483647, 0, 2147483647};

// The interval in an MTRTCM3 answer: "OFF" (the message is not sent) is 0, otherwise the number
// of seconds. Nothing when the answer is neither.
std::optional<long long> IntervalOfReply(std::string_view reply) {
    if (reply.starts_with("OFF")) return 0;
    const std::optional<long long> seconds = ParseWholeNumber(reply);
    if (!seconds || *seconds < kIntervalSeconds.low || *seconds > kIntervalSeconds.high) {
        return std::nullopt;
    }
    return seconds;
}

class CVrnRTCMT3Dlg final : public QuerySetDialog {
  public:
    explicit CVrnRTCMT3Dlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kRtcmType3, str::kCouldNotGetSetRtcmType3Interval) {}

  protected:
    void ShowDefaults() override { ShowInterval(0); }

    void SendQuery() override {
        SendMaintCommand(vorrin::kRtcmType3Output, kQuery, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        const int at = QueriedIndex();
        if (at >= group.GetCount()) return false;
        const std::optional<long long> interval = IntervalOfReply(group.GetAt(at).reply.Text());
        if (!interval) return false;
        ShowInterval(*interval);
        return true;
    }

    // Clearing the box turns the message off; ticking it lets the interval be typed.
    void OnControl(int id, ControlEvent event) override {
        if (id != ctl::kRtcm3Enabled || event != ControlEvent::kClicked) return;
        const bool enabled = Controls().GetCheck(ctl::kRtcm3Enabled);
        if (!enabled) Controls().SetText(ctl::kRtcm3IntervalEdit, "0");
        Controls().Enable(ctl::kRtcm3IntervalEdit, enabled);
    }

    void SendSet() override {
        const std::optional<long long> interval =
            ReadInteger(*this, ctl::kRtcm3IntervalEdit, kIntervalSeconds);
        if (!interval) return;
        SendMaintCommand(vorrin::kRtcmType3Output, FormatC("=%ld", static_cast<long>(*interval)),
                         group_tag::kDialogSet, true);
    }

  private:
    void ShowInterval(long long seconds) {
        Controls().SetCheck(ctl::kRtcm3Enabled, seconds != 0);
        Controls().SetText(ctl::kRtcm3IntervalEdit, FormatC("%lld", seconds));
        Controls().Enable(ctl::kRtcm3IntervalEdit, seconds != 0);
    }
};

}  // namespace

int RunRtcmType3(CVrnRecBaseView& view, int /*command*/) {
    CVrnRTCMT3Dlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
