// HP Output Formats: which messages the HP GPS receiver produces, NMEA sentences or the binary
// MONITOR output, and whether Q5 positions are reported as Q2. OK and Cancel are both locked while
// a group is out, so a second OK cannot send a second set and a second HPRESETGPS.
#include <string>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/hp/hp_controls.h"
#include "dialogs/hp/hp_values.h"
#include "dialogs/query_set_dialog.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

int NmeaBox(std::size_t position) {
    return ctl::kHpOutputGga + static_cast<int>(position);
}

class CHPOutputDlg final : public QuerySetDialog {
  public:
    explicit CHPOutputDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kHpOutputFormats, str::kCouldNotGetSetHpOutputMessages) {}

  protected:
    void ShowDefaults() override { Show({}); }

    void SendQuery() override {
        SendOwnGroup({{vorrin::kHpOutput, kQuery}, {vorrin::kHpOutputQ5AsQ2, kQuery}}, false,
                     group_tag::kDialogQuery);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 2) return false;
        Show(HpOutputsOfReplies(group.GetAt(0).reply.Text(), group.GetAt(1).reply.Text()));
        return true;
    }

    void SendSet() override {
        const HpOutputs chosen = Read();
        const std::string outputs = HpOutputPayload(chosen);
        const std::string q5 = HpQ5Payload(chosen);
        SendOwnGroup({{vorrin::kHpOutput, outputs},
                      {vorrin::kHpOutputQ5AsQ2, q5},
                      {vorrin::kHpSendSettings, kQuery}},
                     false, group_tag::kDialogSet);
    }

    void OnControl(int id, ControlEvent event) override {
        if (event != ControlEvent::kClicked) return;
        if (id == ctl::kHpNmeaFormats || id == ctl::kHpBinaryFormats) RefreshEnabled();
    }

  private:
    void Show(const HpOutputs& outputs) {
        DialogModel& c = Controls();
        c.SetRadioIndex(ctl::kHpNmeaFormats, outputs.mode);
        for (std::size_t i = 0; i < outputs.nmea.size(); ++i)
            c.SetCheck(NmeaBox(i), outputs.nmea[i]);
        c.SetCheck(ctl::kHpOutputMonitor, outputs.monitor);
        c.SetCheck(ctl::kHpForceQ5AsQ2, outputs.forceQ5);
        RefreshEnabled();
    }

    HpOutputs Read() const {
        const DialogModel& c = Controls();
        HpOutputs outputs;
        outputs.mode = c.GetRadioIndex(ctl::kHpNmeaFormats);
        for (std::size_t i = 0; i < outputs.nmea.size(); ++i)
            outputs.nmea[i] = c.GetCheck(NmeaBox(i));
        outputs.monitor = c.GetCheck(ctl::kHpOutputMonitor);
        outputs.forceQ5 = c.GetCheck(ctl::kHpForceQ5AsQ2);
        return outputs;
    }

    // The NMEA boxes belong to the NMEA mode and MONITOR to the binary mode; a disabled box
    // keeps its check mark.
    void RefreshEnabled() {
        DialogModel& c = Controls();
        const int mode = c.GetRadioIndex(ctl::kHpNmeaFormats);
        for (std::size_t i = 0; i < kHpNmeaOutputs.size(); ++i)
            c.Enable(NmeaBox(i), mode == 0);
        c.Enable(ctl::kHpOutputMonitor, mode == 1);
    }
};

}  // namespace

int RunHpOutputs(CVrnRecBaseView& view, int /*command*/) {
    CHPOutputDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
