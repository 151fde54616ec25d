/*
 * Takes a settings dialog from its defaults through the query to the set, leaving the values
 * themselves to the derived class. The tag of the answered group tells OnReply which of the two
 * steps has finished.
 */
#include "dialogs/query_set_dialog.h"

#include <new>

#include "commands/group_messages.h"
#include "engine/vorrin/maint_group.h"
#include "resources/string_ids.h"

namespace vadoreru {

QuerySetDialog::QuerySetDialog(CVrnRecBaseView& owner, int templateId, int errorString)
    : CVrnReceiver(owner, templateId), errorString_(errorString) {}

bool QuerySetDialog::OnInitDialog() {
    ShowDefaults();
    // No query goes out while recording, so no reply will come to unlock the buttons; OK is
    // enabled here instead.
    if (Recording()) {
        Controls().Enable(kIdOk, true);
        return true;
    }
    PrepareLive();
    SendQuery();
    return true;
}

bool QuerySetDialog::SendOwnGroup(std::span<const GroupCommand> commands, bool maintenance,
                                  int tag) {
    return SendBuilt(
        [&] {
            auto group = maintenance ? BuildMaintGroup() : NewGroup();
            int at = maintenance ? vorrin::kMaintInsertAt : 0;
            // The position advances with each insert, so the commands keep their order, ahead of
            // whatever followed the insertion point.
            for (const GroupCommand& c : commands)
                group->InsertAt(at++, Command(c.code, c.payload));
            return group;
        },
        tag, true);
}

void QuerySetDialog::OnOK() {
    SendSet();
}

void QuerySetDialog::OnReply(int result, CVrnCmdArray& group) {
    if (IsFailure(result)) return FailWith(errorString_);
    if (group.tag == group_tag::kDialogSet) {
        if (!Recording()) AfterLiveSet();
        return EndDialog(modal_result::kOk);
    }
    if (!ShowQueried(group)) return FailWith(errorString_);
    LockButtons(false);
}

}  // namespace vadoreru
