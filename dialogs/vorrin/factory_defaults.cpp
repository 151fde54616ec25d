#include "dialogs/vorrin/factory_defaults.h"

#include <new>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/vorrin/catalogue.h"
#include "dialogs/vorrin/view_line_steps.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

CVrnFDDlg::CVrnFDDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kFactoryDefaults) {}

void CVrnFDDlg::OnOK() {
    // A macro is recorded for its own family; live, the connected receiver's family decides.
    const int family = Recording() ? OwnerView().MacroFamily() : OwnerView().FamilyCode();
    const int tag = group_tag::kDialogQuery;
    if (family == family::kZemba) {
        SendCommand(family::kZemba, zemba::kFactoryDefaults, kQuery, tag, true);
        return;
    }
    if (family != family::kVorrin) return;  // nothing to send: the dialog stays
    SendBuilt(
        [&] {
            auto group = NewGroup();
            // "FD" ends on the receiver's question; "Y" answers it, and only its answer means
            // the settings were restored.
            group->Add(Command(vorrin::kFactoryDefaults, kQuery));
            group->Add(Command(vorrin::kFactoryDefaultsConfirmation, kQuery));
            return group;
        },
        tag, true);
}

void CVrnFDDlg::OnReply(int result, CVrnCmdArray& /*group*/) {
    if (IsFailure(result)) return FailWith(str::kCouldNotSetFactoryDefaults);
    if (!Recording()) OwnerView().SetPollPhase(0);
    EndDialog(modal_result::kOk);
}

int RunFactoryDefaults(CVrnRecBaseView& view, int /*command*/) {
    CVrnFDDlg dialog(view);
    const int result = view.RunDialog(dialog);
    // A Vorrin speaks at its factory line setting from now on: the PC follows it.
    if (result == modal_result::kOk && !view.IsMacroView() &&
        view.FamilyCode() == family::kVorrin) {
        ReopenAtFactoryLine(view);
    }
    return result;
}

}  // namespace vadoreru
