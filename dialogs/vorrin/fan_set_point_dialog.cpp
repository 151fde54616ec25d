// Fan Set Points: the temperatures at which the module's fan starts and stops. The fan must not
// stop above the temperature at which it starts.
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

constexpr double kLowestSetPoint = 0;
constexpr double kHighestSetPoint = 80;

// Shown as the receiver is told them, to hundredths, so an unchanged value is written back as it
// was read.
std::string Degrees(double value) {
    return FormatC("%.2f", value);
}

class CVrnFanSetPointDlg final : public QuerySetDialog {
  public:
    explicit CVrnFanSetPointDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kFanSetPoints, str::kCouldNotGetSetFanSetpoints) {}

  protected:
    void ShowDefaults() override {
        Controls().SetText(ctl::kFanStartEdit, Degrees(65.0));
        Controls().SetText(ctl::kFanStopEdit, Degrees(55.0));
    }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kFanSetpoints, kQuery, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        double start = 0;
        double stop = 0;
        if (ScanC(group.GetAt(0).reply.Text(), "%lf , %lf", &start, &stop) != 2) return false;
        Controls().SetText(ctl::kFanStartEdit, Degrees(start));
        Controls().SetText(ctl::kFanStopEdit, Degrees(stop));
        return true;
    }

    void SendSet() override {
        const std::optional<double> start =
            ReadNumber(*this, ctl::kFanStartEdit, kLowestSetPoint, kHighestSetPoint);
        if (!start) return;
        const std::optional<double> stop =
            ReadNumber(*this, ctl::kFanStopEdit, kLowestSetPoint, kHighestSetPoint);
        if (!stop) return;
        if (*stop > *start) {
            ShowMessage(str::kFanStartBelowStop, MessageBoxRequest::Icon::kInformation);
            Controls().SetFocus(ctl::kFanStartEdit);
            return;
        }
        SendCommand(family::kVorrin, vorrin::kFanSetpoints,
                    FormatC("= %.2lf, %.2lf", *start, *stop), group_tag::kDialogSet, true);
    }
};

}  // namespace

int RunFanSetPoints(CVrnRecBaseView& view, int /*command*/) {
    CVrnFanSetPointDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
