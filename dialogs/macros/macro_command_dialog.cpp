/*
 * Lets the user pick a macro command by name and type its parameters. OnInitDialog fills the
 * drop-down list and shows the values given to the constructor; OnOK stores the user's choice in
 * the same members. The caller reads them through Selection and Parameters after DoModal has
 * returned kOk.
 */
#include "dialogs/macros/macro_command_dialog.h"

#include "commands/command_table.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

// Takes the starting values: a position in the macro command table and the parameter text. The
// template must exist, since the result of the lookup is dereferenced directly.
CVrnMacroCmdDlg::CVrnMacroCmdDlg(EventLoop& loop, WindowId owner, int selection,
                                 std::string parameters)
    : Dialog(loop, *FindDialogTemplate(dlg::kMacroCommand), owner),
      selection_(selection),
      parameters_(std::move(parameters)) {}

bool CVrnMacroCmdDlg::OnInitDialog() {
    // In list order, so a position in the drop-down list is a position in the command list.
    for (int i = 0; i < MacroCommandCount(); ++i)
        Controls().AddString(ctl::kMacroCommandName, std::string(MacroCommandAt(i).name));
    // Must follow the filling loop, since the position refers to an entry that has to be in the
    // list.
    Controls().SetCurSel(ctl::kMacroCommandName, selection_);
    Controls().SetText(ctl::kMacroCommandParameters, parameters_);
    Controls().SetFocus(ctl::kMacroCommandName);
    return true;
}

void CVrnMacroCmdDlg::OnOK() {
    const int chosen = Controls().GetCurSel(ctl::kMacroCommandName);
    // Without a chosen command the dialog stays open and the stored values are unchanged.
    if (chosen < 0) {
        ShowStringMessage(Loop(), Id(), str::kValueMustBeSelected,
                          MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk);
        return;
    }
    // Both members are set before EndDialog, so the caller finds the new values once the dialog
    // has closed.
    selection_ = chosen;
    parameters_ = Controls().GetText(ctl::kMacroCommandParameters);
    EndDialog(modal_result::kOk);
}

}  // namespace vadoreru
