#include "dialogs/vorrin/config_report.h"

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/vorrin/catalogue.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

std::string ReportText(std::string_view reply) {
    std::string text;
    text.reserve(reply.size() + reply.size() / 16);
    for (const char c : reply) {
        text += c;
        if (c == '\r') text += '\n';
    }
    return text;
}

CVrnConfigDlg::CVrnConfigDlg(CVrnRecBaseView& owner)
    : CVrnReceiver(owner, dlg::kConfigurationReport) {}

bool CVrnConfigDlg::OnInitDialog() {
    if (Recording()) {
        // Nothing to report while recording a macro: Done is all there is.
        LockButtons(false);
        return true;
    }
    SendCommand(family::kVorrin, vorrin::kConfiguration, kQuery, group_tag::kDialogQuery, true);
    return true;
}

void CVrnConfigDlg::OnReply(int result, CVrnCmdArray& group) {
    if (IsFailure(result) || group.GetCount() < 1) return FailWith(str::kCouldNotGetConfiguration);
    // The whole reply, from its bytes: a long report is not cut at the text view's 2048
    // characters.
    Controls().SetText(ctl::kConfigurationEdit, ReportText(group.GetAt(0).reply.View()));
    LockButtons(false);
}

int RunConfigurationReport(CVrnRecBaseView& view, int /*command*/) {
    CVrnConfigDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
