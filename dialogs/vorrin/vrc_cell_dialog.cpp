// VRC Cell Selection: the virtual reference cell the receiver works in when no GPS tells it
// where it is.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vbs_sites.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

class CVrnVRCEnableDlg final : public QuerySetDialog {
  public:
    explicit CVrnVRCEnableDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kVrcCellSelection, str::kCouldNotGetSetVrcCell) {}

  protected:
    // Cell 1.
    void ShowDefaults() override { Controls().SetRadioIndex(ctl::kFirstVrcCellRadio, 0); }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kEnabledVrcCell, kQuery, group_tag::kDialogQuery,
                    true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        int cell = 0;
        if (ScanC(group.GetAt(0).reply.Text(), "%d", &cell) != 1) return false;
        // Cell 0 (none enabled) or one beyond the buttons checks no button.
        const int position = cell >= 1 && cell <= ctl::kVrcCellRadioCount ? cell - 1 : -1;
        Controls().SetRadioIndex(ctl::kFirstVrcCellRadio, position);
        FocusRadio(*this, ctl::kFirstVrcCellRadio, position);
        return true;
    }

    void SendSet() override {
        // No button checked writes cell 0.
        const int position = Controls().GetRadioIndex(ctl::kFirstVrcCellRadio);
        SendCommand(family::kVorrin, vorrin::kEnabledVrcCell, FormatC("=%d", position + 1),
                    group_tag::kDialogSet, true);
    }
};

}  // namespace

int RunVrcCellSelection(CVrnRecBaseView& view, int /*command*/) {
    CVrnVRCEnableDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
