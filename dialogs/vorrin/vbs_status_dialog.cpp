// VBS/VRC Status: which NMEA sentences the receiver decodes and whether its VBS/VRC solution has
// the time, an almanac and its sites, refreshed at every status tick.
#include <array>
#include <string>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/monitor_dialog.h"
#include "dialogs/vbs_sites.h"
#include "dialogs/vorrin/vbs_status_flags.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The controls of the flags, in the order VbsStatusFlags gives them.
constexpr std::array kFlagControls{ctl::kVbsStatusGga,  ctl::kVbsStatusGll,  ctl::kVbsStatusGsa,
                                   ctl::kVbsStatusVtg,  ctl::kVbsStatusTime, ctl::kVbsStatusAlmanac,
                                   ctl::kVbsStatusSites};
static_assert(kFlagControls.size() == kVbsStatusKeys.size());

class CVrnVBSStatusDlg final : public MonitorDialog {
  public:
    explicit CVrnVBSStatusDlg(CVrnRecBaseView& owner) : MonitorDialog(owner, dlg::kVbsStatus) {}

  protected:
    void Query() override {
        SendCommand(family::kVorrin, vorrin::kVersionTimes, kQuery, group_tag::kDialogQuery, false);
    }

    bool ShowValues(CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        const auto flags = VbsStatusFlags(group.GetAt(0).reply.View());
        for (std::size_t i = 0; i < flags.size(); ++i)
            Controls().SetText(kFlagControls[i], std::string(1, flags[i]));
        return true;
    }

    int ErrorString() const override { return str::kCouldNotGetVbsStatusFlags; }
};

}  // namespace

int RunVbsStatus(CVrnRecBaseView& view, int /*command*/) {
    CVrnVBSStatusDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
