// Templates of the VBS table transfer: the file, direction and tables chosen; the transfer itself.
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

std::vector<DialogTemplate> TableTemplates() {
    std::vector<DialogTemplate> all;
    // TitledTemplate adds no buttons, so the body brings its own, and OK is enabled from the
    // start. RadioButtons pairs ids with texts by position and starts the group at Send, so Send
    // and Receive exclude each other, while the two table boxes can be checked independently.
    all.push_back(TitledTemplate(
        dlg::kSendReceiveVbsTables, "Send/Receive VBS Tables",
        Column({Group("VBS Tables File:",
                      {Row({Edit(ctl::kVbsTablesFileEdit),
                            PushButton(ctl::kVbsTablesSelectFile, "&Select...")})}),
                Row({Group("Operation:", RadioButtons({ctl::kVbsTablesSend, ctl::kVbsTablesReceive},
                                                      {"S&end", "&Receive"})),
                     Group("VBS Tables:", {CheckBox(ctl::kVbsTablesSiteRef, "Site Re&f"),
                                           CheckBox(ctl::kVbsTablesAlmanac, "&Almanac")})}),
                Buttons({OkButton(), CancelButton()})})));
    // Cancel is the only button and also the default, so Enter cancels the transfer too.
    all.push_back(TitledTemplate(
        dlg::kVbsTablesTransfer, "Sending/Receiving VBS Tables",
        Column({ProgressBar(ctl::kVbsTablesProgress), Buttons({CancelButton().Default()})})));
    return all;
}

}  // namespace vadoreru
