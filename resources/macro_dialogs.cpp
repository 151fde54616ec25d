// Templates of the macro window's form and the macro dialogs: a command typed into the macro
// window, and choosing and playing a macro on the connected receiver.
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

std::vector<DialogTemplate> MacroTemplates() {
    std::vector<DialogTemplate> all;

    // The macro window: the commands in playing order beside the buttons that edit them, the title
    // below.
    DialogTemplate form;
    form.id = dlg::kMacroForm;
    form.formView = true;
    form.body =
        Column({Label("Current Macro"),
                Row({ListBox(ctl::kMacroCommandList).DoubleClicks().HorizontalScroll().FixedPitch(),
                     Column({PushButton(ctl::kMacroAddButton, "&Add"),
                             PushButton(ctl::kMacroRemoveButton, "&Remove"),
                             PushButton(ctl::kMacroEditButton, "&Edit"),
                             PushButton(ctl::kMacroMoveFirstButton, "Move &First"),
                             PushButton(ctl::kMacroMoveUpButton, "Move &Up"),
                             PushButton(ctl::kMacroMoveDownButton, "Move &Down"),
                             PushButton(ctl::kMacroMoveLastButton, "Move &Last"), Stretch()})}),
                Group("Macro Title:", {Edit(ctl::kMacroTitleEdit).Limit(30)})});
    all.push_back(std::move(form));

    all.push_back(TitledTemplate(
        dlg::kMacroCommand, "Macro Command:",
        Column({Grid({Row({Label("Command Name:"), ComboList(ctl::kMacroCommandName)}),
                      Row({Label("Parameters:"), Edit(ctl::kMacroCommandParameters)})}),
                Buttons({OkButton(), CancelButton()})})));

    all.push_back(
        TitledTemplate(dlg::kSelectMacroFile, "Select Macro File",
                       Column({Group("Select Macro File to Play:",
                                     {Row({Edit(ctl::kMacroFileName).ReadOnly(),
                                           PushButton(ctl::kSelectMacroFileButton, "Select...")})}),
                               Buttons({OkButton(), CancelButton()})})));

    all.push_back(TitledTemplate(
        dlg::kPlayMacro, "Play Macro",
        Column({Label(ctl::kMacroTitleText, ""), Label("Output:"),
                ListBox(ctl::kMacroOutputList).HorizontalScroll(), ProgressBar(ctl::kMacroProgress),
                Buttons({PushButton(ctl::kPlayMacroButton, "Play").Default(),
                         PushButton(ctl::kMacroPlayerCancel, "Cancel")})})));
    return all;
}

}  // namespace vadoreru
